// The player's drag frames while traces grow: one move of a point per
// animation frame along a circle, with traces on, in one headless Chromium
// page; prints the median main-thread time of the frames in each hundred.
// The traces' picture is kept between frames, so the cost should not grow
// with the number of traced positions.
//   node bench/web/trace-frames.mjs [--player build-web/veltragon-player.js]
//                                   [--figure examples/limacon.qx4] [--frames 600]
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { launchChromium } from '../../tests/web/cdp.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const player = resolve(args.player || join(root, 'build-web/veltragon-player.js'));
const figure = resolve(args.figure || join(root, 'examples/limacon.qx4'));
const frames = Number(args.frames || 600);
const work = mkdtempSync(join(tmpdir(), 'vt-trace-bench-'));
copyFileSync(player, join(work, 'veltragon-player.js'));
writeFileSync(join(work, 'page.html'), `<!DOCTYPE html><html><head><meta charset="utf-8">
<style>html,body{margin:0} #f{width:1280px;height:800px}</style></head><body><div id="f"></div>
<script src="veltragon-player.js"></script><script>
const bytes = Uint8Array.from(atob('${readFileSync(figure).toString('base64')}'), (c) => c.charCodeAt(0));
window.result = Veltragon.mount(document.getElementById('f'), { bytes, name: 'figure.qx4' }).ready.then(async (p) => {
  p.element.querySelector('button[aria-pressed]').click();
  const c = p.canvas, r = c.getBoundingClientRect();
  const a = p.points().find((q) => q.draggable && !q.bound);
  const send = (type, x, y) => c.dispatchEvent(new PointerEvent(type, { pointerId: 1, pointerType: 'mouse', isPrimary: true,
    bubbles: true, cancelable: true, clientX: r.left + x, clientY: r.top + y, button: type === 'pointermove' ? -1 : 0, buttons: type === 'pointerup' ? 0 : 1 }));
  send('pointerdown', a.pixelX, a.pixelY);
  const busy = [];
  await new Promise((done) => {
    const mc = new MessageChannel();
    let i = 0, t0 = 0;
    const move = () => send('pointermove', a.pixelX + 40 * Math.sin(i / 15), a.pixelY + 40 * (1 - Math.cos(i / 15)));
    mc.port1.onmessage = () => {
      busy.push(performance.now() - t0);
      if (++i === ${frames}) { done(); return; }
      requestAnimationFrame(() => { t0 = performance.now(); mc.port2.postMessage(0); });
      move();
    };
    requestAnimationFrame(() => { t0 = performance.now(); mc.port2.postMessage(0); });
    move();
  });
  send('pointerup', a.pixelX, a.pixelY);
  const median = (v) => { const s = [...v].sort((x, y) => x - y); return s[s.length >> 1]; };
  const out = [];
  for (let k = 0; k + 100 <= busy.length; k += 100) out.push(median(busy.slice(k, k + 100)).toFixed(2));
  return out.join(' ');
});
</script></body></html>`);
const browser = await launchChromium();
try {
  const page = await browser.newPage({ width: 1280, height: 800 });
  await page.goto(pathToFileURL(join(work, 'page.html')).href);
  console.log(`median frame (ms) per hundred frames, traces on, ${figure.split('/').pop()}: ${await page.evaluate('window.result')}`);
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
