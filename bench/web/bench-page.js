// Runs in the benchmark page (run-bench.mjs builds it): our player and
// JSXGraph on the same K-unit figure, one after the other, each measured the
// same way; prints RESULT lines on the console, then DONE.
//   update: 100 moves of point A (25 times a 0.5-unit square), no rendering
//           in between: ours is the engine's drag step (veltragon-bench.js:
//           the point placed, everything depending on it evaluated),
//           JSXGraph's is setPosition and board.update(). Also shown: ours
//           with the frame's drawing calls recorded (the player's drag step).
//   frame:  one move per animation frame; from the frame's first
//           requestAnimationFrame callback to after that frame's style,
//           layout and paint (a message posted from the callback). Ours is
//           the player's own path: a pointer event, its frame callback with
//           the drag step, the painting of the batch on the canvas.
(function () {
  'use strict';
  const q = new URLSearchParams(location.search);
  const RUNS = Number(q.get('runs') || 7), WARMUP = Number(q.get('warmup') || 3), K = Number(q.get('K') || 50);
  const out = (s) => console.log(s);
  const median = (a) => { const s = [...a].sort((x, y) => x - y); return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };
  const nextFrame = () => new Promise((r) => requestAnimationFrame(r));
  const STEP = 0.5, CYCLE = [[0, STEP], [STEP, STEP], [STEP, 0], [0, 0]];
  const PATH = [];
  for (let r = 0; r < 25; r++) for (const d of CYCLE) PATH.push(d);

  const oursBox = document.getElementById('ours'), theirsBox = document.getElementById('theirs');
  function show(which) {
    oursBox.style.display = which === 'ours' ? 'block' : 'none';
    theirsBox.style.display = which === 'theirs' ? 'block' : 'none';
  }

  // ---- ours: the mounted player for frames, a core instance of its own for updates ----
  let player, canvas, oursA, oursScale;
  let M, h, pressAt;
  function decode(b64) { const s = atob(b64); const b = new Uint8Array(s.length); for (let i = 0; i < s.length; i++) b[i] = s.charCodeAt(i); return b; }
  function withBytes(bytes, call) { const p = M._malloc(bytes.length); M.HEAPU8.set(bytes, p); try { return call(p, bytes.length); } finally { M._free(p); } }
  function corePoints() {
    M._vt_points(h);
    const ptr = M._vt_result();
    return new TextDecoder().decode(M.HEAPU8.slice(ptr, ptr + M._vt_result_length())).split('\n').filter(Boolean).map((l) => l.split('\t').map(Number));
  }
  async function setUpOurs(bytes) {
    show('ours');
    // Point names shown (names=1) or hidden (文字表示 off).
    player = Veltragon.mount(oursBox, { bytes, name: 'bench.qx4', names: q.get('names') === '1' });
    await player.ready;
    if (player.error) throw new Error(player.error);
    await nextFrame(); await nextFrame();
    canvas = player.canvas;
    const pts = player.points();
    oursA = pts.find((p) => p.index === 1);
    const far = pts.find((p) => p.exists && Math.abs(p.x - oursA.x) > 1);
    oursScale = (far.pixelX - oursA.pixelX) / (far.x - oursA.x);  // CSS px per unit
    // The same figure in a core instance of its own, at the canvas's size.
    M = await VeltragonCore({ wasmBinary: decode(window.VeltragonWasm) });
    h = M._vt_new();
    M._vt_resize(h, canvas.clientWidth, canvas.clientHeight);
    M._vt_set_names(h, q.get('names') === '1' ? 1 : 0);
    const name = new TextEncoder().encode('bench.qx4');
    if (!withBytes(bytes, (p, n) => withBytes(name, (q2, m) => M._vt_load(h, p, n, q2, m)))) throw new Error('load failed');
    M._vt_draw(h);
    const a = corePoints().find((f) => f[0] === 1);
    pressAt = { x: a[3], y: a[4] };
  }
  // The engine alone, on its own copy of the figure.
  let E, ex0, ey0;
  async function setUpEngine(bytes) {
    E = await VeltragonBench();
    const p = E._malloc(bytes.length);
    E.HEAPU8.set(bytes, p);
    if (!E._vtb_load(p, bytes.length)) throw new Error('the engine module refused the figure');
    E._free(p);
    ex0 = E._vtb_x(1); ey0 = E._vtb_y(1);
  }
  function engineUpdateRun() {
    E._vtb_start(1);
    const t0 = performance.now();
    for (let i = 0; i < 100; i++) { const [dx, dy] = PATH[i]; E._vtb_move(ex0 + dx, ey0 + dy); }
    return (performance.now() - t0) / 100;
  }
  function oursUpdateRun() {
    if (!M._vt_press(h, pressAt.x, pressAt.y, 10)) throw new Error('point A not under the press');
    const t0 = performance.now();
    for (let i = 0; i < 100; i++) {
      const [dx, dy] = PATH[i];
      M._vt_drag(h, pressAt.x + dx * oursScale, pressAt.y - dy * oursScale);
      M._vt_ops(h);  // the page takes each frame, as the player does
    }
    const t1 = performance.now();
    M._vt_release(h);
    return (t1 - t0) / 100;
  }
  function pointer(type, x, y) {
    const r = canvas.getBoundingClientRect();
    canvas.dispatchEvent(new PointerEvent(type, { pointerId: 1, pointerType: 'mouse', isPrimary: true, bubbles: true, cancelable: true,
      clientX: r.left + x, clientY: r.top + y, button: type === 'pointermove' ? -1 : 0, buttons: type === 'pointerup' ? 0 : 1 }));
  }

  // ---- theirs ----
  let board, fig, A, x0, y0;
  function setUpTheirs() {
    show('theirs');
    board = JXG.JSXGraph.initBoard('theirs', { renderer: q.get('renderer') || 'svg', boundingbox: [-20, 20, 20, -20], axis: false, grid: false,
      showNavigation: false, showCopyright: false });
    fig = buildFigure(board, K);
    A = fig.A1; x0 = A.X(); y0 = A.Y();
  }
  function theirsMove(i) {
    const [dx, dy] = PATH[i % 100];
    A.setPosition(JXG.COORDS_BY_USER, [x0 + dx, y0 + dy]);
    board.update(A);
  }
  function theirsUpdateRun() {
    const t0 = performance.now();
    for (let i = 0; i < 100; i++) theirsMove(i);
    return (performance.now() - t0) / 100;
  }

  // One move per frame for 100 frames: the mean main-thread time of a frame
  // with a move and the mean interval between frames.
  function frameRun(which) {
    return new Promise((resolve) => {
      const mc = new MessageChannel();
      const busy = [];
      let i = 0, t0 = 0, first = 0;
      if (which === 'ours') pointer('pointerdown', oursA.pixelX, oursA.pixelY);
      function queueMove() {
        // Ours: the player takes the event now and does the work in its own
        // frame callback, which runs after `onFrame` below in the next frame.
        if (which === 'ours') { const [dx, dy] = PATH[i]; pointer('pointermove', oursA.pixelX + dx * oursScale, oursA.pixelY - dy * oursScale); }
      }
      function onFrame() {
        t0 = performance.now();
        if (i === 0) first = t0;
        if (which === 'theirs') theirsMove(i);
        mc.port2.postMessage(0);
      }
      mc.port1.onmessage = () => {
        busy.push(performance.now() - t0);
        i++;
        if (i === 100) {
          const period = (performance.now() - first) / 100;
          if (which === 'ours') pointer('pointerup', oursA.pixelX, oursA.pixelY);
          resolve({ busy: busy.reduce((a, b) => a + b) / busy.length, period });
          return;
        }
        requestAnimationFrame(onFrame);
        queueMove();
      };
      requestAnimationFrame(onFrame);
      queueMove();
    });
  }

  async function main() {
    out(`INFO ua=${navigator.userAgent} viewport=${innerWidth}x${innerHeight} dpr=${devicePixelRatio} jsxgraph=${JXG.version} K=${K}`);
    const bytes = decode(document.getElementById('figure').textContent);
    await setUpOurs(bytes);
    await setUpEngine(bytes);
    setUpTheirs();
    const r = { oursUpdate: [], theirsUpdate: [], oursDrawnUpdate: [], oursFrame: [], theirsFrame: [], oursPeriod: [], theirsPeriod: [] };
    for (let run = 0; run < WARMUP + RUNS; run++) {
      const order = run % 2 ? ['theirs', 'ours'] : ['ours', 'theirs'];
      for (const which of order) {
        show(which);
        await nextFrame(); await nextFrame();
        const u = which === 'ours' ? engineUpdateRun() : theirsUpdateRun();
        const drawn = which === 'ours' ? oursUpdateRun() : 0;
        await nextFrame(); await nextFrame();
        const f = await frameRun(which);
        if (run >= WARMUP) {
          r[which + 'Update'].push(u);
          if (which === 'ours') r.oursDrawnUpdate.push(drawn);
          r[which + 'Frame'].push(f.busy);
          r[which + 'Period'].push(f.period);
        }
      }
    }
    const after = player.points().find((p) => p.index === 1);
    const engineErr = Math.hypot(E._vtb_x(1) - ex0, E._vtb_y(1) - ey0);
    const theirsErr = Math.hypot(A.X() - x0, A.Y() - y0);
    const m = Object.fromEntries(Object.entries(r).map(([k, v]) => [k, median(v)]));
    out(`RESULT ${JSON.stringify({ K, runs: RUNS, ...m, updateRatio: m.theirsUpdate / m.oursUpdate, frameRatio: m.theirsFrame / m.oursFrame,
      periodRatio: m.theirsPeriod / m.oursPeriod, oursBackAtStart: Math.max(engineErr, Math.hypot(after.x - oursA.x, after.y - oursA.y)), theirsBackAtStart: theirsErr,
      canvas: [canvas.clientWidth, canvas.clientHeight] })}`);
    out(`DETAIL ${JSON.stringify(r)}`);
    out('DONE');
  }
  main().catch((e) => { out('ERROR ' + e.stack); out('DONE'); });
})();
