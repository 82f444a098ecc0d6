// The figure player of a web page. Follows the core's loader (VeltragonCore)
// and the core's WebAssembly (VeltragonWasm, base64) in one script; see
// tools/build-web. Veltragon.mount(element, {url | text | bytes, names})
// shows a figure in an element (names: false starts with the point names
// hidden); elements with data-veltragon-src (an address) or
// data-veltragon-inline (the id of a script element holding the figure's
// bytes in base64) are mounted when the page has loaded, and
// data-veltragon-names="off" hides their names.
(function (root) {
  'use strict';
  var FONT = '"Noto Sans CJK JP", "Hiragino Sans", "Yu Gothic", Meiryo, sans-serif';
  var PX_PER_PT = 96 / 72;
  var utf8 = new TextDecoder('utf-8');
  var core = null;
  var measureContext = null;
  var clock = function () { return root.performance ? root.performance.now() : 0; };
  // Milliseconds from the page's start: the player's script running, the core ready.
  var timing = { script: clock(), core: 0 };

  function fontOf(points) { return (points * PX_PER_PT) + 'px ' + FONT; }

  function textWidth(text, points) {
    if (!measureContext) {
      if (typeof document === 'undefined') return -1;
      measureContext = document.createElement('canvas').getContext('2d');
    }
    measureContext.font = fontOf(points);
    return measureContext.measureText(text).width;
  }

  function decodeBase64(text) {
    var binary = atob(text.replace(/\s+/g, ''));
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function loadCore() {
    if (!core) {
      core = VeltragonCore({ wasmBinary: decodeBase64(root.VeltragonWasm), vtTextWidth: textWidth });
      core.then(function () { timing.core = clock(); });
    }
    return core;
  }

  // Bytes into the module's memory for one call.
  function withBytes(M, bytes, call) {
    var ptr = M._malloc(Math.max(bytes.length, 1));
    M.HEAPU8.set(bytes, ptr);
    try { return call(ptr, bytes.length); } finally { M._free(ptr); }
  }
  function withText(M, text, call) { return withBytes(M, new TextEncoder().encode(text), call); }
  function resultBytes(M) {
    var ptr = M._vt_result();
    return M.HEAPU8.slice(ptr, ptr + M._vt_result_length());
  }
  function resultText(M) { return utf8.decode(resultBytes(M)); }

  function el(tag, style, text) {
    var e = document.createElement(tag);
    for (var k in style) e.style[k] = style[k];
    if (text !== undefined) e.textContent = text;
    return e;
  }
  function button(label, title) {
    var b = el('button', { minWidth: '44px', minHeight: '44px', padding: '0 10px', margin: '2px',
      font: '15px ' + FONT, cursor: 'pointer' }, label);
    b.type = 'button';
    if (title) b.title = title;
    return b;
  }
  function hex(c) { return '#' + (0x1000000 + c).toString(16).slice(1); }

  // Centred on the pixel that holds c, then on whole device pixels (as the
  // desktop draws lines along the axes).
  function snap(c, width, ratio) {
    var device = (Math.floor(c) + 0.5) * ratio;
    var w = Math.max(1, Math.round(width * ratio));
    return (w % 2 === 1 ? Math.floor(device) + 0.5 : Math.round(device)) / ratio;
  }

  // The context of retained layer `index` (0 the traces' base, 1 the still
  // rows) of a surface: a canvas of the visible canvas's size, stacked under
  // it in the page, so that a frame shows a layer without copying it.
  function layerContext(surface, index) {
    var main = surface.ctx.canvas, c = surface.layers[index];
    if (!c) {
      var canvas = document.createElement('canvas');
      canvas.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%;pointer-events:none;visibility:hidden';
      canvas.setAttribute('aria-hidden', 'true');
      // Base under still under the visible canvas.
      main.parentNode.insertBefore(canvas, index === 0 && surface.layers[1] ? surface.layers[1].canvas : main);
      c = surface.layers[index] = canvas.getContext('2d');
    }
    if (c.canvas.width !== main.width || c.canvas.height !== main.height) {
      c.canvas.width = main.width;
      c.canvas.height = main.height;
    }
    return c;
  }

  // Shows the layers a frame put under the visible canvas (a whole frame
  // covers them: none).
  function showLayers(surface, shown) {
    for (var k = 0; k < surface.layers.length; k++) {
      var layer = surface.layers[k];
      var want = shown[k] ? 'visible' : 'hidden';
      if (layer && layer.canvas.style.visibility !== want) layer.canvas.style.visibility = want;
    }
  }

  // Paints the frame the core recorded onto the surface (its visible
  // context, its pixel ratio and its retained layers), setting a context's
  // state only when it changes.
  function paint(M, h, surface) {
    var ops = new Float64Array(M.HEAPU8.buffer, M._vt_ops(h), M._vt_ops_count(h));
    var tp = M._vt_text(h), texts = M.HEAPU8.subarray(tp, tp + M._vt_text_length(h));
    var ratio = surface.ratio, main = surface.ctx, ctx = null, shown = [false, false];
    var i = 0, n = ops.length, stroke, lw, dash, fill, font, baseline, join;
    var cssW = main.canvas.width / ratio, cssH = main.canvas.height / ratio;
    // Drawing goes to `target` from here, in CSS pixels.
    function use(target) {
      ctx = target;
      stroke = ''; lw = -1; dash = -1; fill = ''; font = -1; baseline = false; join = 'miter';
      ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
      ctx.lineCap = 'butt';
      ctx.lineJoin = 'miter';
    }
    use(main);
    function pen(color, width, dotted) {
      var s = hex(color);
      if (s !== stroke) { ctx.strokeStyle = s; stroke = s; }
      if (width !== lw) { ctx.lineWidth = width; lw = width; }
      var d = dotted ? width : 0;
      if (d !== dash) { ctx.setLineDash(dotted ? [width, 2 * width] : []); dash = d; }
      if (join !== 'miter') { ctx.lineJoin = 'miter'; join = 'miter'; }
    }
    function brush(color) {
      var s = hex(color);
      if (s !== fill) { ctx.fillStyle = s; fill = s; }
    }
    while (i < n) {
      var op = ops[i];
      if (op === 1) {
        brush(ops[i + 1]);
        ctx.fillRect(0, 0, ctx.canvas.width / ratio, ctx.canvas.height / ratio);
        i += 2;
      } else if (op === 2) {
        // Runs of lines of one pen go into one path.
        pen(ops[i + 5], ops[i + 6], ops[i + 7]);
        ctx.beginPath();
        var c = ops[i + 5], w = ops[i + 6], d = ops[i + 7];
        while (i < n && ops[i] === 2 && ops[i + 5] === c && ops[i + 6] === w && ops[i + 7] === d) {
          var x1 = ops[i + 1], y1 = ops[i + 2], x2 = ops[i + 3], y2 = ops[i + 4];
          var v = x1 === x2, hz = y1 === y2;
          ctx.moveTo(v ? snap(x1, w, ratio) : x1 + 0.5, hz ? snap(y1, w, ratio) : y1 + 0.5);
          ctx.lineTo(v ? snap(x2, w, ratio) : x2 + 0.5, hz ? snap(y2, w, ratio) : y2 + 0.5);
          i += 8;
        }
        ctx.stroke();
      } else if (op === 3) {
        pen(ops[i + 1], ops[i + 2], 0);
        var count = ops[i + 3];
        ctx.beginPath();
        for (var k = 0; k < count; k++) {
          var px = ops[i + 4 + 2 * k] + 0.5, py = ops[i + 5 + 2 * k] + 0.5;
          if (k === 0) ctx.moveTo(px, py); else ctx.lineTo(px, py);
        }
        ctx.stroke();
        i += 4 + 2 * count;
      } else if (op === 4) {
        var rw = ops[i + 6];
        var ax = snap(ops[i + 1], rw, ratio), ay = snap(ops[i + 2], rw, ratio);
        var bx = snap(ops[i + 3], rw, ratio), by = snap(ops[i + 4], rw, ratio);
        pen(ops[i + 5], rw, 0);
        if (ops[i + 7]) {
          brush(ops[i + 5]);
          ctx.fillRect(Math.min(ax, bx), Math.min(ay, by), Math.abs(bx - ax), Math.abs(by - ay));
        }
        ctx.strokeRect(Math.min(ax, bx), Math.min(ay, by), Math.abs(bx - ax), Math.abs(by - ay));
        i += 8;
      } else if (op === 5) {
        pen(ops[i + 5], ops[i + 6], 0);
        ctx.beginPath();
        ctx.ellipse(ops[i + 1] + 0.5, ops[i + 2] + 0.5, ops[i + 3], ops[i + 4], 0, 0, 2 * Math.PI);
        ctx.stroke();
        i += 7;
      } else if (op === 6) {
        var dw = ops[i + 4], half = Math.max(dw, 1) / 2;
        brush(ops[i + 3]);
        if (dw <= 1) {
          var sx = snap(ops[i + 1], dw, ratio), sy = snap(ops[i + 2], dw, ratio);
          ctx.fillRect(sx - half, sy - half, 2 * half, 2 * half);
          i += 5;
        } else {
          // Runs of dots of one colour and size go into one path.
          ctx.beginPath();
          var dc = ops[i + 3];
          while (i < n && ops[i] === 6 && ops[i + 3] === dc && ops[i + 4] === dw) {
            var cx = snap(ops[i + 1], dw, ratio), cy = snap(ops[i + 2], dw, ratio);
            ctx.moveTo(cx + half, cy);
            ctx.arc(cx, cy, half, 0, 2 * Math.PI);
            i += 5;
          }
          ctx.fill();
        }
      } else if (op === 7) {
        var text = utf8.decode(texts.subarray(ops[i + 5], ops[i + 5] + ops[i + 6]));
        var tx = Math.round(ops[i + 1]), ty = Math.round(ops[i + 2]), pt = ops[i + 4];
        // Past the right or bottom edge: nothing of it shows.
        if (tx >= cssW + 2 || ty >= cssH + 2) { i += 8; continue; }
        if (pt !== font) { ctx.font = fontOf(pt); font = pt; }
        if (!baseline) { ctx.textBaseline = 'top'; baseline = true; }
        if (ops[i + 7] >= 0) {
          if (dash !== 0) { ctx.setLineDash([]); dash = 0; }
          if (join !== 'round') { ctx.lineJoin = 'round'; join = 'round'; }
          var hs = hex(ops[i + 7]);
          if (hs !== stroke) { ctx.strokeStyle = stroke = hs; }
          if (lw !== 2) { ctx.lineWidth = lw = 2; }
          ctx.strokeText(text, tx, ty);
        }
        brush(ops[i + 3]);
        ctx.fillText(text, tx, ty);
        i += 8;
      } else if (op === 8) {
        var target = layerContext(surface, ops[i + 1]);
        if (ops[i + 2]) {
          target.setTransform(1, 0, 0, 1, 0, 0);
          target.clearRect(0, 0, target.canvas.width, target.canvas.height);
        }
        use(target);
        i += 4;
      } else if (op === 9) {
        use(main);
        i += 1;
      } else if (op === 10) {
        // The layer is shown under the visible canvas, which is emptied
        // where the layer is to replace every pixel.
        if (!ops[i + 2]) {
          main.setTransform(1, 0, 0, 1, 0, 0);
          main.clearRect(0, 0, main.canvas.width, main.canvas.height);
          main.setTransform(ratio, 0, 0, ratio, 0, 0);
          shown = [false, false];
        }
        layerContext(surface, ops[i + 1]);
        shown[ops[i + 1]] = true;
        i += 3;
      } else {
        break;  // an unknown operation ends the frame
      }
    }
    showLayers(surface, shown);
  }

  function mount(element, source) {
    var player = { element: element, error: null };
    var M = null, h = 0, cssW = 0, cssH = 0;
    var pointers = new Map(), mode = null, pendingDrag = null, needDraw = false, frame = 0;
    var pinch = null, last = null;

    element.textContent = '';
    var autoHeight = element.clientHeight < 160;
    var frameBox = el('div', { display: 'flex', flexDirection: 'column', width: '100%', height: '100%',
      boxSizing: 'border-box', border: '1px solid #bbb', background: '#f0f0f0', font: '15px ' + FONT });
    var bar = el('div', { display: 'flex', flexWrap: 'wrap', alignItems: 'center', background: '#e6e6e6' });
    var fitB = button('全体表示'), restoreB = button('最初に戻す'), namesB = button('文字表示', '点の名前を表示'),
      traceB = button('軌跡'), eraseB = button('消去', '軌跡を消去'), saveB = button('保存', '図形ファイル (.qx4) を保存');
    var buttons = [fitB, restoreB, namesB, traceB, eraseB, saveB];
    traceB.setAttribute('aria-pressed', 'false');
    buttons.forEach(function (b) { b.disabled = true; bar.appendChild(b); });
    function setPressed(b, on) {
      b.setAttribute('aria-pressed', on ? 'true' : 'false');
      b.style.background = on ? '#c8dcff' : '';
    }
    var numbersBox = el('div', { display: 'flex', flexWrap: 'wrap', alignItems: 'center' });
    var box = el('div', { position: 'relative', flex: '1 1 auto', minHeight: '120px', overflow: 'hidden' });
    var canvas = el('canvas', { position: 'absolute', left: '0', top: '0', width: '100%', height: '100%',
      touchAction: 'none', outline: 'none', display: 'block' });
    canvas.tabIndex = 0;
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', '図');
    var message = el('div', { position: 'absolute', inset: '0', padding: '16px', color: '#800000',
      background: '#fff', whiteSpace: 'pre-wrap', display: 'none' });
    message.setAttribute('role', 'alert');
    box.appendChild(canvas);
    box.appendChild(message);
    // What the engine says during a step (the desktop's message box), for a few seconds.
    var note = el('div', { position: 'absolute', right: '4px', bottom: '4px', padding: '2px 8px', color: '#800000',
      background: '#fff', border: '1px solid #c99', display: 'none' });
    note.setAttribute('role', 'status');
    box.appendChild(note);
    var noteTimer = 0;
    frameBox.appendChild(bar);
    frameBox.appendChild(numbersBox);
    frameBox.appendChild(box);
    element.appendChild(frameBox);
    // An element without a height of its own gets a picture in 4:3.
    if (autoHeight) box.style.flex = 'none';
    function fitHeight() {
      if (!autoHeight) return;
      var want = Math.round(Math.min(frameBox.clientWidth * 0.75, (root.innerHeight || 800) * 0.85)) + 'px';
      if (box.style.height !== want) box.style.height = want;
    }
    fitHeight();
    var ctx = canvas.getContext('2d');
    // The visible canvas and the retained layers the core draws drag frames from.
    var surface = { ctx: ctx, ratio: 1, layers: [] };

    function showMessage(text) {
      player.error = text;
      message.textContent = text;
      message.style.display = 'block';
      canvas.style.visibility = 'hidden';
    }
    // The frame on the canvas, and the engine's message if a step had one.
    function present() {
      paint(M, h, surface);
      M._vt_notice(h);
      var text = resultText(M);
      if (!text) return;
      note.textContent = text;
      note.style.display = 'block';
      clearTimeout(noteTimer);
      noteTimer = setTimeout(function () { note.style.display = 'none'; }, 4000);
    }
    function schedule() {
      if (!frame) frame = requestAnimationFrame(onFrame);
    }
    function onFrame() {
      frame = 0;
      if (!h) return;
      if (pendingDrag) {
        M._vt_drag(h, pendingDrag.x, pendingDrag.y);
        pendingDrag = null;
      } else if (needDraw) {
        M._vt_draw(h);
      } else {
        return;
      }
      needDraw = false;
      present();
    }
    function redraw() { needDraw = true; schedule(); }

    function resize() {
      var r = box.getBoundingClientRect();
      cssW = Math.max(2, Math.round(r.width));
      cssH = Math.max(2, Math.round(r.height));
      var ratio = surface.ratio = root.devicePixelRatio || 1;
      canvas.width = Math.round(cssW * ratio);
      canvas.height = Math.round(cssH * ratio);
      if (h) {
        M._vt_resize(h, cssW, cssH);
        M._vt_draw(h);
        paint(M, h, surface);
      }
    }
    var observer = new ResizeObserver(function () { fitHeight(); resize(); });
    observer.observe(box);
    observer.observe(frameBox);

    function numbers() {
      M._vt_numbers(h);
      return resultText(M).split('\n').filter(Boolean).map(function (line) {
        var f = line.split('\t');
        return { index: +f[0], value: +f[1], name: f.slice(2).join('\t') };
      });
    }
    function buildNumbers() {
      numbersBox.textContent = '';
      numbers().forEach(function (n) {
        var label = el('span', { margin: '0 4px 0 8px' }, (n.name || ('数値' + n.index)));
        var value = el('span', { minWidth: '4em', textAlign: 'center' });
        var down = button('▼', n.name + ' を減らす'), up = button('▲', n.name + ' を増やす');
        function show() {
          var now = numbers().filter(function (m) { return m.index === n.index; })[0];
          value.textContent = now ? String(Math.round(now.value * 1e6) / 1e6) : '';
        }
        function step(direction) { M._vt_vary(h, n.index, direction); present(); show(); }
        down.addEventListener('click', function () { step(-1); });
        up.addEventListener('click', function () { step(1); });
        show();
        [label, down, value, up].forEach(function (e) { numbersBox.appendChild(e); });
      });
    }

    function local(e) {
      var r = canvas.getBoundingClientRect();
      return { x: e.clientX - r.left, y: e.clientY - r.top };
    }
    function spread() {
      var ps = Array.from(pointers.values());
      return { x: (ps[0].x + ps[1].x) / 2, y: (ps[0].y + ps[1].y) / 2,
        d: Math.hypot(ps[0].x - ps[1].x, ps[0].y - ps[1].y) };
    }
    function endDrag() {
      if (mode !== 'drag') return;
      if (pendingDrag) { M._vt_drag(h, pendingDrag.x, pendingDrag.y); pendingDrag = null; }
      M._vt_release(h);
      present();
    }
    canvas.addEventListener('pointerdown', function (e) {
      if (!h) return;
      canvas.focus({ preventScroll: true });
      canvas.setPointerCapture(e.pointerId);
      var p = local(e);
      pointers.set(e.pointerId, p);
      e.preventDefault();
      if (pointers.size === 2) {
        endDrag();
        mode = 'pinch';
        pinch = spread();
      } else if (pointers.size === 1) {
        var tolerance = e.pointerType === 'mouse' ? 10 : 24;
        mode = e.button === 0 && M._vt_press(h, p.x, p.y, tolerance) ? 'drag' : 'pan';
        last = p;
      }
    });
    canvas.addEventListener('pointermove', function (e) {
      if (!pointers.has(e.pointerId)) return;
      var p = local(e);
      pointers.set(e.pointerId, p);
      if (mode === 'drag') {
        pendingDrag = p;
        schedule();
      } else if (mode === 'pan') {
        M._vt_pan(h, p.x - last.x, p.y - last.y);
        last = p;
        redraw();
      } else if (mode === 'pinch' && pointers.size === 2) {
        var now = spread();
        if (pinch.d > 0 && now.d > 0) M._vt_zoom(h, now.x, now.y, now.d / pinch.d);
        M._vt_pan(h, now.x - pinch.x, now.y - pinch.y);
        pinch = now;
        redraw();
      }
    });
    function pointerEnd(e) {
      if (!pointers.has(e.pointerId)) return;
      pointers.delete(e.pointerId);
      if (mode === 'drag') endDrag();
      if (pointers.size === 1 && mode === 'pinch') {
        mode = 'pan';
        last = Array.from(pointers.values())[0];
      } else if (pointers.size === 0) {
        mode = null;
      }
    }
    canvas.addEventListener('pointerup', pointerEnd);
    canvas.addEventListener('pointercancel', pointerEnd);
    canvas.addEventListener('wheel', function (e) {
      if (!h) return;
      // On a page that scrolls, the wheel scrolls it until the figure has been
      // clicked (or with Ctrl held), so that reading past a figure never zooms it.
      var page = document.scrollingElement;
      var scrolls = page && page.scrollHeight > page.clientHeight;
      if (scrolls && document.activeElement !== canvas && !e.ctrlKey) return;
      e.preventDefault();
      var p = local(e), lines = e.deltaMode === 1 ? 40 : e.deltaMode === 2 ? 800 : 1;
      M._vt_zoom(h, p.x, p.y, Math.pow(1.0015, -e.deltaY * lines));
      redraw();
    }, { passive: false });
    canvas.addEventListener('keydown', function (e) {
      if (!h || e.keyCode < 37 || e.keyCode > 40) return;
      if (M._vt_key(h, e.keyCode)) {
        e.preventDefault();
        present();
      }
    });

    fitB.addEventListener('click', function () { M._vt_fit(h); redraw(); });
    restoreB.addEventListener('click', function () {
      M._vt_restore(h);
      setPressed(traceB, false);
      M._vt_set_traces(h, 0);
      buildNumbers();
      redraw();
    });
    function showNames(on) {
      setPressed(namesB, on);
      M._vt_set_names(h, on ? 1 : 0);
    }
    namesB.addEventListener('click', function () {
      showNames(namesB.getAttribute('aria-pressed') !== 'true');
      redraw();
    });
    traceB.addEventListener('click', function () {
      var on = traceB.getAttribute('aria-pressed') !== 'true';
      M._vt_set_traces(h, on ? 1 : 0);
      setPressed(traceB, on);
    });
    eraseB.addEventListener('click', function () { M._vt_clear_traces(h); redraw(); });
    saveB.addEventListener('click', function () {
      var bytes = player.figureText();
      if (!bytes) return;
      var a = document.createElement('a');
      a.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      a.download = player.name || 'figure.qx4';
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(a.href); }, 1000);
    });

    // The figure is read for the area it will be shown in, so that a figure
    // larger than the area is shown whole.
    function start(load) {
      function area() {
        fitHeight();
        var r = box.getBoundingClientRect();
        return [Math.max(2, Math.round(r.width)), Math.max(2, Math.round(r.height))];
      }
      var first = area();
      M._vt_resize(h, first[0], first[1]);
      showNames(source.names !== false);
      if (!load()) { showMessage(resultText(M)); return; }
      buttons.forEach(function (b) { b.disabled = false; });
      buildNumbers();
      resize();  // framed again for the room the number buttons left
      // Milliseconds from the page's start to the first picture.
      player.firstPicture = clock();
    }

    // Only the figure's own address is fetched, and no more of it than a
    // figure file may hold.
    function fetchFigure(url, done) {
      withText(M, url, function (p, n) { M._vt_file_name(p, n); });
      var name = resultText(M);
      player.name = name;
      var max = M._vt_max_bytes();
      var refuse = function (reason) {
        withText(M, name, function (p, n) { M._vt_refusal(reason, p, n); });
        showMessage(resultText(M));
        done(null);
      };
      var xhr = new XMLHttpRequest();
      xhr.open('GET', url);
      xhr.responseType = 'arraybuffer';
      var tooLarge = false;
      xhr.onprogress = function (e) {
        if (e.loaded > max || (e.lengthComputable && e.total > max)) { tooLarge = true; xhr.abort(); refuse(1); }
      };
      xhr.onload = function () {
        if (tooLarge) return;
        if (xhr.status !== 0 && (xhr.status < 200 || xhr.status > 299)) { refuse(2); return; }
        var bytes = new Uint8Array(xhr.response || new ArrayBuffer(0));
        if (bytes.length > max) { refuse(1); return; }
        done(bytes, name);
      };
      xhr.onerror = function () { if (!tooLarge) refuse(2); };
      xhr.timeout = M._vt_timeout_ms();
      xhr.ontimeout = function () { refuse(4); };
      xhr.send();
    }

    player.ready = loadCore().then(function (module) {
      M = module;
      h = M._vt_new();
      source = source || {};
      if (source.bytes) {
        var bytes = source.bytes instanceof Uint8Array ? source.bytes : new Uint8Array(source.bytes);
        player.name = source.name || 'figure.qx4';
        start(function () {
          return withBytes(M, bytes, function (p, n) {
            return withText(M, player.name, function (q, m) { return M._vt_load(h, p, n, q, m); });
          });
        });
      } else if (typeof source.text === 'string') {
        player.name = source.name || 'figure.qx4';
        start(function () {
          return withText(M, source.text, function (p, n) {
            return withText(M, player.name, function (q, m) { return M._vt_load_text(h, p, n, q, m); });
          });
        });
      } else if (source.url && root.VeltragonFigures && typeof root.VeltragonFigures[source.url] === 'string') {
        // A figure the page carries already (a script that lists figures by
        // address), which works where the page may not fetch: opened from disk.
        withText(M, String(source.url), function (p, n) { M._vt_file_name(p, n); });
        player.name = resultText(M);
        var carried = decodeBase64(root.VeltragonFigures[source.url]);
        start(function () {
          return withBytes(M, carried, function (p, n) {
            return withText(M, player.name, function (q, m) { return M._vt_load(h, p, n, q, m); });
          });
        });
      } else if (source.url) {
        return new Promise(function (resolve) {
          fetchFigure(String(source.url), function (bytes) {
            if (bytes) {
              start(function () {
                return withBytes(M, bytes, function (p, n) {
                  return withText(M, player.name, function (q, m) { return M._vt_load(h, p, n, q, m); });
                });
              });
            }
            resolve();
          });
        });
      }
    }).then(function () { return player; });

    // The figure as the bytes of a figure file (code page 932), or null.
    player.figureText = function () {
      if (!h || player.error) return null;
      if (!M._vt_figure(h)) { root.alert(resultText(M)); return null; }
      return resultBytes(M);
    };
    // Every point: index, name, world x and y, position in CSS pixels of
    // the canvas, whether it exists, can be dragged and is bound.
    player.points = function () {
      if (!h) return [];
      M._vt_points(h);
      return resultText(M).split('\n').filter(Boolean).map(function (line) {
        var f = line.split('\t');
        return { index: +f[0], x: +f[1], y: +f[2], pixelX: +f[3], pixelY: +f[4], exists: (f[5] & 1) !== 0,
          draggable: (f[5] & 2) !== 0, bound: (f[5] & 4) !== 0, name: f.slice(6).join('\t') };
      });
    };
    player.numbers = function () { return h ? numbers() : []; };
    player.canvas = canvas;
    player.fit = function () { fitB.click(); };
    player.restore = function () { restoreB.click(); };
    player.destroy = function () {
      observer.disconnect();
      if (h) M._vt_delete(h);
      h = 0;
      element.textContent = '';
    };
    element.veltragonPlayer = player;
    Veltragon.players.push(player);
    return player;
  }

  var Veltragon = { mount: mount, players: [], timing: timing };
  root.Veltragon = Veltragon;

  function mountAll() {
    document.querySelectorAll('[data-veltragon-src], [data-veltragon-inline]').forEach(function (e) {
      if (e.veltragonPlayer) return;
      var inline = e.getAttribute('data-veltragon-inline');
      var name = e.getAttribute('data-veltragon-name') || undefined;
      var names = e.getAttribute('data-veltragon-names') !== 'off';
      if (inline) {
        var data = document.getElementById(inline);
        mount(e, { bytes: decodeBase64(data ? data.textContent : ''), name: name, names: names });
      } else {
        mount(e, { url: e.getAttribute('data-veltragon-src'), names: names });
      }
    });
  }
  if (typeof document !== 'undefined') {
    loadCore();  // the core compiles while the page goes on loading
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', mountAll);
    else mountAll();
  }
})(typeof window !== 'undefined' ? window : globalThis);
