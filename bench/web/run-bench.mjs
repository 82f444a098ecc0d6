// The web player's speed, measured in one headless Chromium:
//  1. the drag update and the whole frame against JSXGraph 1.13 on the same
//     K-unit figure (bench-page.js), alternating, medians of runs;
//  2. the time to the first picture of an exported page opened from disk
//     (a fresh browser context per trial);
//  3. the player files' sizes, raw and gzip-compressed.
// Needs the web player (tools/build-web), veltragon-cli and `npm ci` here.
//   node bench/web/run-bench.mjs [--web-dir build-web] [--cli build/src/app/veltragon-cli]
//                                [--runs 7] [--trials 9] [--K 50] [--renderer svg|canvas] [--labels 1]
// Three comparisons: no names on either side, ours with names against JSXGraph without, and with
// --labels 1 names on both sides.
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launchChromium } from '../../tests/web/cdp.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const webDir = resolve(args['web-dir'] || join(root, 'build-web'));
const cli = resolve(args.cli || join(root, 'build/src/app/veltragon-cli'));
const runs = Number(args.runs || 7), trials = Number(args.trials || 9), K = Number(args.K || 50);
const jsx = join(here, 'node_modules/jsxgraph/distrib');
for (const [path, hint] of [[join(webDir, 'veltragon-player.js'), 'tools/build-web'], [join(webDir, 'veltragon-bench.js'), 'tools/build-web'], [cli, 'tools/build (or pass --cli)'],
  [join(jsx, 'jsxgraphcore.js'), `cd ${here} && npm ci`]]) {
  if (!existsSync(path)) { console.error(`${path} is missing: ${hint}`); process.exit(1); }
}
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };
const work = mkdtempSync(join(tmpdir(), 'vt-web-bench-'));
const f2 = (v) => v.toFixed(2), f3 = (v) => v.toFixed(3);

// ---- 3. sizes ----
const sizes = [];
for (const name of readdirSync(webDir).filter((n) => /^veltragon-player\.(js|wasm)$/.test(n)).sort()) {
  const bytes = readFileSync(join(webDir, name));
  sizes.push({ name, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length });
}
const total = sizes.reduce((t, s) => ({ raw: t.raw + s.raw, gzip: t.gzip + s.gzip }), { raw: 0, gzip: 0 });

const browser = await launchChromium();
try {
  // ---- 1. against JSXGraph ----
  copyFileSync(join(jsx, 'jsxgraphcore.js'), join(work, 'jsxgraphcore.js'));
  copyFileSync(join(jsx, 'jsxgraph.css'), join(work, 'jsxgraph.css'));
  copyFileSync(join(webDir, 'veltragon-player.js'), join(work, 'veltragon-player.js'));
  copyFileSync(join(webDir, 'veltragon-bench.js'), join(work, 'veltragon-bench.js'));
  copyFileSync(join(here, 'jsxgraph-figure.js'), join(work, 'jsxgraph-figure.js'));
  copyFileSync(join(here, 'bench-page.js'), join(work, 'bench-page.js'));
  const figure = join(work, `bench-${K}.qx4`);
  if (K === 50) copyFileSync(join(root, 'examples/bench-50-units.qx4'), figure);
  else throw new Error('only K = 50 has a shipped figure (examples/bench-50-units.qx4)');
  writeFileSync(join(work, 'bench.html'), `<!DOCTYPE html>
<html><head><meta charset="utf-8"><link rel="stylesheet" href="jsxgraph.css">
<style>html,body{margin:0;padding:0;overflow:hidden} #ours,#theirs{position:absolute;left:0;top:0;width:1280px;height:800px;margin:0;border:0}</style>
<script src="jsxgraphcore.js"></script><script src="veltragon-player.js"></script><script src="veltragon-bench.js"></script></head>
<body><div id="ours"></div><div id="theirs" class="jxgbox"></div>
<script id="figure" type="application/octet-stream">${readFileSync(figure).toString('base64')}</script>
<script src="jsxgraph-figure.js"></script><script src="bench-page.js"></script></body></html>
`);
  // The same picture on both sides: no point names (JSXGraph's peer figure has no labels; ours with 文字表示
  // off); ours with its names against JSXGraph without; with --labels 1 also names on both sides (slow:
  // JSXGraph's labels are HTML elements).
  const variants = [['plain', 0, 0], ['oursNamed', 1, 0], ...(args.labels === '1' ? [['labelled', 1, 1]] : [])];
  const results = {};
  for (const [key, names, labels] of variants) {
    const page = await browser.newPage({ width: 1280, height: 800, deviceScaleFactor: 1 });
    if (args.verbose) browser.on((method, params) => { if (method === 'Runtime.consoleAPICalled') console.log('  page:', params.args.map((a) => a.value ?? a.description).join(' ')); else if (method === 'Runtime.exceptionThrown') console.log('  page exception:', JSON.stringify(params.exceptionDetails).slice(0, 600)); });
    const done = page.waitForEvent('Runtime.consoleAPICalled', (p) => p.args[0] && p.args[0].value === 'DONE', 30 * 60 * 1000);
    await page.goto(pathToFileURL(join(work, 'bench.html')).href + `?K=${K}&runs=${runs}&renderer=${args.renderer || 'svg'}&labels=${labels}&names=${names}`);
    await done;
    for (const line of page.console) if (/^log: (INFO|DETAIL|ERROR)/.test(line)) console.log(line.slice(5));
    const resultLine = page.console.find((l) => l.startsWith('log: RESULT '));
    if (!resultLine) throw new Error('the benchmark page gave no result:\n' + page.console.join('\n') + page.errors.join('\n'));
    const r = JSON.parse(resultLine.slice('log: RESULT '.length));
    await page.close();
    results[key] = r;
  }
  const r = results.plain;

  // ---- 2. first picture ----
  const hook = `(() => {
    const P = CanvasRenderingContext2D.prototype; let seen = false;
    for (const m of ['fillRect', 'strokeRect', 'stroke', 'fill', 'fillText', 'strokeText']) {
      const f = P[m];
      P[m] = function (...a) {
        if (!seen) {
          seen = true; window.__vtFirstDraw = performance.now();
          const mc = new MessageChannel();
          mc.port1.onmessage = () => { window.__vtFirstPicture = performance.now(); };
          requestAnimationFrame(() => mc.port2.postMessage(0));
        }
        return f.apply(this, a);
      };
    }
  })();`;
  const firstPicture = {};
  for (const example of ['euler-line', 'bench-50-units']) {
    const html = join(work, `${example}.html`);
    execFileSync(cli, ['export', join(root, 'examples', `${example}.qx4`), html]);
    const times = [], draws = [];
    for (let t = 0; t < trials; t++) {
      const p = await browser.newPage({ width: 1280, height: 800, beforeLoad: hook }, { fresh: true });
      await p.goto(pathToFileURL(html).href);
      times.push(await p.waitFor('window.__vtFirstPicture'));
      draws.push(await p.evaluate('window.__vtFirstDraw'));
      await p.close();
    }
    firstPicture[example] = { pageBytes: statSync(html).size, presented: median(times), firstDraw: median(draws), first: times[0], max: Math.max(...times) };
  }

  const report = (title, x) => {
    console.log(title);
    console.log(`  drag update   ours ${f3(x.oursUpdate)} ms   JSXGraph ${f3(x.theirsUpdate)} ms   ratio ${f2(x.updateRatio)}x`);
    console.log(`  ours with the frame's drawing calls recorded (the player's drag step): ${f3(x.oursDrawnUpdate)} ms, ratio ${f2(x.theirsUpdate / x.oursDrawnUpdate)}x`);
    console.log(`  whole frame   ours ${f3(x.oursFrame)} ms   JSXGraph ${f3(x.theirsFrame)} ms   ratio ${f2(x.frameRatio)}x   (rAF to after paint)`);
    console.log(`  frame period  ours ${f3(x.oursPeriod)} ms   JSXGraph ${f3(x.theirsPeriod)} ms`);
    console.log(`  back at the start after the path: ours ${x.oursBackAtStart.toExponential(1)}, JSXGraph ${x.theirsBackAtStart.toExponential(1)}`);
  };
  console.log(`\nK = ${K} unit figure, ${runs} runs of 100 moves (median), Chromium headless, 1280x800, dpr 1`);
  report('The same picture, no point names on either side:', r);
  report('Ours with every point\'s name, JSXGraph without:', results.oursNamed);
  const l = results.labelled;
  if (l) report('Every point\'s name on both sides:', l);
  for (const [example, v] of Object.entries(firstPicture)) {
    console.log(`first picture of ${example}.html (${(v.pageBytes / 1024).toFixed(0)} KB, from disk, fresh context, ${trials} trials): ` +
      `median ${f2(v.presented)} ms after navigation start (first drawing call ${f2(v.firstDraw)} ms), first trial ${f2(v.first)} ms, slowest ${f2(v.max)} ms`);
  }
  for (const s of sizes) console.log(`size ${s.name}: ${(s.raw / 1024).toFixed(1)} KB raw, ${(s.gzip / 1024).toFixed(1)} KB gzip -9`);
  console.log(`size of the player files: ${(total.raw / 1024).toFixed(1)} KB raw, ${(total.gzip / 1024).toFixed(1)} KB gzip -9`);
  console.log('RESULT ' + JSON.stringify({ ...r, oursNamed: results.oursNamed, labelled: l, firstPicture, sizes }));
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
