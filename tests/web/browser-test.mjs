// The exported web page in a real browser (Debian's chromium, headless,
// driven over its DevTools pipe): the page opened from file: shows the
// figure; a point dragged with the mouse and another with a finger end where
// the pointer left them (asked through the player's API) and the picture
// changes where the figure is; a damaged figure shows its message in place
// of its picture while the rest of its page works; no console errors.
// Screenshots at phone, tablet and desktop widths go to WORK/shots.
//
//   node browser-test.mjs --cli veltragon-cli --web-dir build-web --source . --work DIR
// Exit 0 pass, 1 fail, 77 skipped (no chromium or no emscripten here).
import { spawnSync, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync, copyFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { findChromium, launchChromium } from './cdp.mjs';
import { decodePng, changedPixels } from './png.mjs';

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const webDir = resolve(args['web-dir']), source = resolve(args.source), work = resolve(args.work);
const playerScript = join(webDir, 'veltragon-player.js');
const hasEmscripten = spawnSync('sh', ['-c', 'command -v em++'], { stdio: 'ignore' }).status === 0;
if (!findChromium()) { console.log('SKIP: chromium is not installed (tools/install-deps installs it)'); process.exit(77); }
if (!existsSync(playerScript)) {
  if (!hasEmscripten) { console.log('SKIP: emscripten is not installed (tools/install-deps installs it)'); process.exit(77); }
  console.error(`${playerScript} is missing: build the web player first (tools/build-web)`);
  process.exit(1);
}

rmSync(work, { recursive: true, force: true });
mkdirSync(join(work, 'shots'), { recursive: true });
const failures = [];
const started = Date.now();
const log = (text) => console.log(`[${((Date.now() - started) / 1000).toFixed(1)} s] ${text}`);
const check = (ok, what) => { if (!ok) failures.push(what); return ok; };

// The pages: the exported one, and a page of two players, one of them given a damaged figure.
const euler = join(work, 'euler-line.html');
execFileSync(args.cli, ['export', join(source, 'examples/euler-line.qx4'), euler], { stdio: 'inherit' });
const layered = {};
for (const name of ['bench-50-independent', 'limacon']) {
  layered[name] = join(work, `${name}.html`);
  execFileSync(args.cli, ['export', join(source, `examples/${name}.qx4`), layered[name]], { stdio: 'inherit' });
}
const semicircle = join(work, 'angle-in-a-semicircle.html');
execFileSync(args.cli, ['export', join(source, 'examples/angle-in-a-semicircle.qx4'), semicircle], { stdio: 'inherit' });
copyFileSync(playerScript, join(work, 'veltragon-player.js'));
const good = readFileSync(join(source, 'examples/triangle-centres.qx4'));
const damaged = Buffer.from(good.subarray(0, Math.floor(good.length * 0.6)));
damaged.write('#!', 40, 'latin1');
writeFileSync(join(work, 'damaged.html'), `<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>壊れた図</title></head><body>
<h1>壊れた図のあるページ</h1>
<p><button id="counter" type="button">数える</button> <span id="count">0</span></p>
<div style="display:flex;gap:16px">
<div id="broken" style="width:480px;height:400px"></div>
<div id="fine" style="width:480px;height:400px"></div>
</div>
<script src="veltragon-player.js"></script>
<script>
  const bytes = (b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
  Veltragon.mount(document.getElementById('broken'), { bytes: bytes('${damaged.toString('base64')}'), name: 'broken.qx4' });
  Veltragon.mount(document.getElementById('fine'), { bytes: bytes('${good.toString('base64')}'), name: 'fine.qx4' });
  document.getElementById('counter').addEventListener('click', () => {
    const c = document.getElementById('count'); c.textContent = String(Number(c.textContent) + 1);
  });
</script></body></html>
`);

const VIEWS = [
  { name: 'phone', width: 390, height: 844, deviceScaleFactor: 3, mobile: true, touch: true },
  { name: 'tablet', width: 820, height: 1180, deviceScaleFactor: 2, mobile: true, touch: true },
  { name: 'desktop', width: 1280, height: 800, deviceScaleFactor: 1, mobile: false, touch: false },
];

// Waits for every player of the page to be ready and painted; the players' state.
async function ready(page) {
  await page.waitFor('window.Veltragon && Veltragon.players.length > 0');
  await page.evaluate('Promise.all(Veltragon.players.map((p) => p.ready)).then(() => true)');
  await page.settle();
}
const players = (page) => page.evaluate(`Veltragon.players.map((p) => {
  const r = p.canvas.getBoundingClientRect();
  return { error: p.error, canvas: { x: r.left, y: r.top, width: r.width, height: r.height }, points: p.points() };
})`);

// Drags a draggable point (free, or with `bound` one on a line or circle,
// not one of `used`) of player `index` by (dx, dy) CSS px with the mouse or a
// finger. A free point must end under the pointer; the world coordinates
// must follow; the screen must change inside the figure and nowhere else.
async function dragPoint(page, index, used, dx, dy, how, bound = false) {
  const before = (await players(page))[index];
  const c = before.canvas;
  const inView = (x, y) => x > 10 && x < c.width - 10 && y > 10 && y < c.height - 10 &&
    c.x + x < page.view.width - 5 && c.y + y < page.view.height - 5 && c.x + x > 5 && c.y + y > 5;
  const candidates = before.points.filter((p) => p.exists && p.draggable && p.bound === bound && !used.includes(p.index) &&
    inView(p.pixelX, p.pixelY) && inView(p.pixelX + dx, p.pixelY + dy));
  if (!check(candidates.length > 0, `${how}: no ${bound ? 'bound' : 'free'} point to drag in view`)) return null;
  const point = candidates[0];
  used.push(point.index);
  const from = { x: c.x + point.pixelX, y: c.y + point.pixelY };
  const to = { x: from.x + dx, y: from.y + dy };
  const shotBefore = page.lastShot || decodePng(await page.screenshot());
  if (how === 'touch') await page.touchDrag(from, to);
  else await page.mouseDrag(from, to);
  await page.settle();
  const after = (await players(page))[index];
  const moved = after.points.find((p) => p.index === point.index);
  const ratio = page.view.deviceScaleFactor;
  const png = await page.screenshot();
  const shotAfter = page.lastShot = decodePng(png);
  page.lastPng = png;
  const inside = changedPixels(shotBefore, shotAfter, { x: after.canvas.x * ratio, y: after.canvas.y * ratio, width: after.canvas.width * ratio, height: after.canvas.height * ratio });
  const all = changedPixels(shotBefore, shotAfter);
  const label = `${how} drag of ${bound ? 'bound ' : ''}point ${point.index} (${point.name}) on ${page.view.width} px`;
  if (!bound) {
    check(Math.abs(moved.pixelX - (point.pixelX + dx)) < 1.5 && Math.abs(moved.pixelY - (point.pixelY + dy)) < 1.5,
      `${label}: ends at pixel (${moved.pixelX}, ${moved.pixelY}), not under the pointer at (${point.pixelX + dx}, ${point.pixelY + dy})`);
    check(Math.sign(moved.x - point.x) === Math.sign(dx) && Math.sign(moved.y - point.y) === -Math.sign(dy),
      `${label}: world coordinates went from (${point.x}, ${point.y}) to (${moved.x}, ${moved.y})`);
  } else {
    check(Math.hypot(moved.x - point.x, moved.y - point.y) > 0.1, `${label}: stayed at (${moved.x}, ${moved.y})`);
  }
  check(inside > 200, `${label}: only ${inside} screen pixels of the figure changed`);
  check(all === inside, `${label}: ${all - inside} pixels changed outside the figure`);
  log(`${label}: (${point.x.toFixed(3)}, ${point.y.toFixed(3)}) -> (${moved.x.toFixed(3)}, ${moved.y.toFixed(3)}), ${inside} device pixels of the figure changed`);
  return { before: before.points, after: after.points, point: moved };
}

// Pixels of the figure area that are not the background's colour.
async function drawnPixels(page, index) {
  page.lastPng = await page.screenshot();
  const shot = page.lastShot = decodePng(page.lastPng);
  const c = (await players(page))[index].canvas, r = page.view.deviceScaleFactor;
  const bg = (x, y) => { const i = (y * shot.width + x) * 4; return shot.rgba.readUIntBE(i, 3); };
  const x0 = Math.ceil(c.x * r) + 2, y0 = Math.ceil(c.y * r) + 2, x1 = Math.floor((c.x + c.width) * r) - 2, y1 = Math.floor((c.y + c.height) * r) - 2;
  const background = bg(x0, y1);
  let n = 0;
  for (let y = y0; y < y1; ++y) for (let x = x0; x < x1; ++x) n += bg(x, y) !== background;
  return n;
}

const browser = await launchChromium();
log('browser started');
try {
  for (const view of VIEWS) {
    const page = await browser.newPage(view);
    await page.goto(pathToFileURL(euler).href);
    await ready(page);
    log(`${view.name}: page ready`);
    const [state] = await players(page);
    check(state.error === null, `${view.name}: the exported page shows a message: ${state.error}`);
    check(state.canvas.width <= view.width && state.canvas.width > view.width * 0.5,
      `${view.name}: the figure is ${state.canvas.width} px wide in a ${view.width} px page`);
    check(await drawnPixels(page, 0) > 500, `${view.name}: the figure area is blank`);
    writeFileSync(join(work, 'shots', `euler-${view.name}.png`), page.lastPng);
    const used = [];
    if (view.touch) {
      await dragPoint(page, 0, used, -25, 30, 'touch');
      await dragPoint(page, 0, used, 20, -15, 'touch');
    } else {
      await dragPoint(page, 0, used, 60, 40, 'mouse');
      await dragPoint(page, 0, used, -40, 25, 'mouse');
    }
    writeFileSync(join(work, 'shots', `euler-${view.name}-dragged.png`), page.lastPng);
    check(page.errors.length === 0, `${view.name}: console errors: ${page.errors.join(' | ')}`);
    await page.close();
  }

  // A bound point slides along its circle: P on the circle over the diameter AB.
  {
    const page = await browser.newPage(VIEWS[2]);
    await page.goto(pathToFileURL(semicircle).href);
    await ready(page);
    const drag = await dragPoint(page, 0, [], 40, -60, 'mouse', true);
    if (drag) {
      const onCircle = (points) => {
        const a = points.find((p) => p.name === 'A'), b = points.find((p) => p.name === 'B'), p = points.find((q) => q.index === drag.point.index);
        return Math.hypot(p.x - (a.x + b.x) / 2, p.y - (a.y + b.y) / 2) - Math.hypot(a.x - b.x, a.y - b.y) / 2;
      };
      check(Math.abs(onCircle(drag.before)) < 1e-9 && Math.abs(onCircle(drag.after)) < 1e-9,
        `bound point: off its circle by ${onCircle(drag.before)} before and ${onCircle(drag.after)} after the drag`);
    }
    check(page.errors.length === 0, `semicircle page: console errors: ${page.errors.join(' | ')}`);
    await page.close();
  }

  // Drag frames are put together from retained layers (the rows that do not
  // move; the traces drawn so far) and the moving rows. Mid-drag the picture
  // must be the one the whole drawing gives once the button is let go.
  for (const [name, traces] of [['bench-50-independent', false], ['limacon', true]]) {
    const page = await browser.newPage(VIEWS[2]);
    await page.goto(pathToFileURL(layered[name]).href);
    await ready(page);
    if (traces) await page.evaluate(`Veltragon.players[0].element.querySelector('button[aria-pressed]').click(), true`);
    const [state] = await players(page);
    const c = state.canvas;
    const point = state.points.find((p) => p.exists && p.draggable && !p.bound && p.pixelX > 60 && p.pixelX < c.width - 60 &&
      p.pixelY > 60 && p.pixelY < c.height - 60);
    if (!check(point, `${name}: no point to drag`)) { await page.close(); continue; }
    const from = { x: c.x + point.pixelX, y: c.y + point.pixelY };
    await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: from.x, y: from.y, button: 'none', buttons: 0 });
    await page.mouse('mousePressed', from.x, from.y);
    for (let i = 1; i <= 6; ++i) {
      await page.mouse('mouseMoved', from.x + 7 * i, from.y + 4 * i);
      await page.settle();
    }
    const midPng = await page.screenshot();
    const mid = decodePng(midPng);
    writeFileSync(join(work, 'shots', `${name}-mid-drag.png`), midPng);
    await page.mouse('mouseReleased', from.x + 42, from.y + 24);
    await page.settle();
    const png = await page.screenshot();
    const whole = decodePng(png);
    writeFileSync(join(work, 'shots', `${name}-layered.png`), png);
    const area = { x: c.x, y: c.y, width: c.width, height: c.height };
    // Moving rows are laid over the still ones, where the whole drawing puts
    // some still rows over them: where lines cross, the anti-aliased edges
    // blend in the other order (a few levels), and where names overlap the
    // other one is on top. The moved point's drag mark shows only mid-drag.
    const differ = changedPixels(mid, whole, area, 64);
    const moved = (await players(page))[0].points.find((p) => p.index === point.index);
    check(Math.abs(moved.pixelX - point.pixelX - 42) < 1.5, `${name}: point ${point.name} did not follow the drag`);
    check(differ <= 400, `${name}: the drag frame differs from the whole picture in ${differ} pixels`);
    log(`${name}${traces ? ' with traces' : ''}: drag frame and whole picture differ in ${differ} pixels`);
    check(page.errors.length === 0, `${name}: console errors: ${page.errors.join(' | ')}`);
    await page.close();
  }

  // The damaged figure: its message in its place, the page and the other figure working.
  const page = await browser.newPage(VIEWS[2]);
  await page.goto(pathToFileURL(join(work, 'damaged.html')).href);
  await ready(page);
  const [broken, fine] = await players(page);
  const shown = await page.evaluate(`(() => {
    const box = document.getElementById('broken'), alert = box.querySelector('[role=alert]');
    return { text: alert ? alert.textContent : '', visible: !!alert && alert.getBoundingClientRect().height > 0 && getComputedStyle(alert).display !== 'none',
             canvasHidden: getComputedStyle(Veltragon.players[0].canvas).visibility === 'hidden' };
  })()`);
  check(broken.error && /[\u3040-\u30ff\u4e00-\u9fff]/.test(broken.error), `damaged figure: no Japanese message (${broken.error})`);
  check(shown.visible && shown.text === broken.error, `damaged figure: the message is not shown in its place (${JSON.stringify(shown)})`);
  check(shown.canvasHidden, 'damaged figure: its picture is still shown');
  check(fine.error === null, `damaged page: the other figure shows a message: ${fine.error}`);
  log(`damaged figure shows: ${broken.error}`);
  const counter = await page.evaluate(`JSON.stringify(document.getElementById('counter').getBoundingClientRect())`).then(JSON.parse);
  await page.mouse('mousePressed', counter.x + counter.width / 2, counter.y + counter.height / 2);
  await page.mouse('mouseReleased', counter.x + counter.width / 2, counter.y + counter.height / 2);
  check(await page.evaluate(`document.getElementById('count').textContent`) === '1', 'damaged page: the button beside it does not work');
  await dragPoint(page, 1, [], 30, 30, 'mouse');
  writeFileSync(join(work, 'shots', 'damaged-desktop.png'), page.lastPng);
  check(page.errors.length === 0, `damaged page: console errors: ${page.errors.join(' | ')}`);
  await page.close();
} catch (e) {
  failures.push(`stopped: ${e.stack}`);
} finally {
  await browser.close();
}

console.log(`screenshots: ${join(work, 'shots')}`);
if (failures.length) {
  console.error('FAIL\n' + failures.join('\n'));
  process.exit(1);
}
console.log('PASS');
