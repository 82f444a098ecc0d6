// The browser build of the core against the desktop build: every example
// figure, the hostile files of tests/data and random figures (benchmark
// generator and random constructions) are read, recomputed, dragged, stepped
// and varied in both (tests/web/TableRun.cpp), and the tables and traces after
// each part are compared. The shipped player module must also place every
// point of every figure where the desktop build does.
//
// What must agree: every existence flag, binding, swap flag, count and name
// exactly; every real either bit for bit or within 1e-12 of the larger of its
// magnitude and 1. Addition, multiplication, division and square root are
// exact IEEE operations in both builds (no fused multiply-add on either), so
// figures built from those alone come out bit-identical; but sin, cos, tan,
// atan, pow and hypot come from two different C libraries (GNU libc on the
// desktop, musl in the browser build), each within about an ulp of the true
// value but not always the same ulp, and the figures that rotate, measure
// angles or place points on circles differ in the last bits.
//
//   node compare-core.mjs --native web_tables --web-dir build-web --source . --work DIR [--random N] [--seed S]
// Exit 0 pass, 1 fail, 77 skipped (no emscripten on this machine).
import { spawnSync, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, basename, resolve } from 'node:path';

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const webDir = resolve(args['web-dir']);
const tablesModule = join(webDir, 'veltragon-tables.js');
const playerModule = join(webDir, 'veltragon-core.js');
const hasEmscripten = spawnSync('sh', ['-c', 'command -v em++'], { stdio: 'ignore' }).status === 0;
if (!existsSync(tablesModule)) {
  if (!hasEmscripten) {
    console.log('SKIP: emscripten is not installed (tools/install-deps installs it)');
    process.exit(77);
  }
  console.error(`${tablesModule} is missing: build the web player first (tools/build-web)`);
  process.exit(1);
}

// The figures.
const work = resolve(args.work);
rmSync(work, { recursive: true, force: true });
mkdirSync(join(work, 'random'), { recursive: true });
const count = Number(args.random || 12), seed = Number(args.seed || 18);
execFileSync(args.native, ['make', join(work, 'random'), String(count), String(seed)], { stdio: 'inherit' });
const qx4In = (dir) => readdirSync(dir).filter((f) => f.endsWith('.qx4')).sort().map((f) => join(dir, f));
const files = [...qx4In(join(args.source, 'examples')), ...qx4In(join(args.source, 'tests/data')), ...qx4In(join(work, 'random'))];

// The desktop build's tables, per file.
const native = execFileSync(args.native, ['run', ...files], { maxBuffer: 1 << 30 });
const nativeBy = new Map();
{
  const text = native.toString('latin1');  // byte for byte
  for (const part of text.split(/^### /m).slice(1)) {
    const nl = part.indexOf('\n');
    nativeBy.set(part.slice(0, nl), Buffer.from(part.slice(nl + 1), 'latin1'));
  }
}

const require = createRequire(import.meta.url);
// A module of build-web; its .wasm, when it has one beside it, is handed over
// as bytes (the loader's own fetch does not work in Node 20).
async function instantiate(path, exportName) {
  const factory = require(path);
  const create = typeof factory === 'function' ? factory : factory[exportName];
  const options = { print: () => {}, printErr: (t) => console.error(`[wasm] ${t}`) };
  const wasm = path.replace(/\.js$/, '.wasm');
  if (existsSync(wasm)) options.wasmBinary = readFileSync(wasm);
  return create(options);
}
function withBytes(M, bytes, use) {
  const ptr = M._malloc(Math.max(1, bytes.length));
  M.HEAPU8.set(bytes, ptr);
  try { return use(ptr, bytes.length); } finally { M._free(ptr); }
}

// Reals agree when they are the same double, or differ by at most
// TOLERANCE relative to the larger of them and 1 (see the notes at the top).
const TOLERANCE = 1e-12;
const bits = (hex) => Buffer.from(hex, 'hex').readDoubleBE(0);
const isReal = (token) => /^[0-9a-f]{16}$/.test(token);
const closeEnough = (x, y) => Number.isFinite(x) && Number.isFinite(y) && Math.abs(x - y) <= TOLERANCE * Math.max(1, Math.abs(x), Math.abs(y));
const stats = { reals: 0, identical: 0, maxRelative: 0, where: '', identicalFigures: 0 };

// The differences between the two runs of one figure, at most `limit` described.
function compareRuns(name, expected, actual, limit = 6) {
  const e = expected.split('\n'), a = actual.split('\n');
  const problems = [];
  let heading = '';
  if (e.length !== a.length) problems.push(`${e.length} lines against ${a.length}`);
  for (let i = 0; i < Math.min(e.length, a.length) && problems.length < limit; ++i) {
    if (e[i].startsWith('== ')) heading = e[i].slice(3);
    const x = e[i].split(' '), y = a[i].split(' ');
    if (e[i] === a[i]) {
      for (const t of x) if (isReal(t)) { ++stats.reals; ++stats.identical; }
      continue;
    }
    const fields = [];
    if (x.length !== y.length) fields.push(`${x.length} fields against ${y.length}`);
    for (let k = 0; k < Math.min(x.length, y.length); ++k) {
      if (isReal(x[k]) && isReal(y[k])) {
        ++stats.reals;
        if (x[k] === y[k]) { ++stats.identical; continue; }
        const u = bits(x[k]), v = bits(y[k]);
        const relative = Math.abs(u - v) / Math.max(1, Math.abs(u), Math.abs(v));
        if (relative > stats.maxRelative) { stats.maxRelative = relative; stats.where = `${name}, ${heading}, ${x[0]} ${x[1]}`; }
        if (!closeEnough(u, v)) fields.push(`field ${k}: ${u} against ${v}`);
      } else if (x[k] !== y[k]) {
        fields.push(`field ${k}: ${x[k]} against ${y[k]}`);
      }
    }
    if (fields.length) problems.push(`${heading} | ${x.slice(0, 2).join(' ')}: ${fields.join('; ')}`);
  }
  return problems;
}

const failures = [];
let compared = 0, sections = 0;
const tables = await instantiate(tablesModule, 'VeltragonTables');
for (const file of files) {
  const name = basename(file);
  const bytes = readFileSync(file);
  const wasm = withBytes(tables, bytes, (ptr, length) => {
    const nameBytes = Buffer.from(name, 'utf8');
    return withBytes(tables, nameBytes, (namePtr, nameLength) => {
      const out = tables._vtt_run(ptr, length, namePtr, nameLength);
      return Buffer.from(tables.HEAPU8.subarray(out, out + tables._vtt_length()));
    });
  });
  const expected = nativeBy.get(name);
  ++compared;
  sections += (expected.toString('latin1').match(/^== /gm) || []).length;
  if (Buffer.compare(expected, wasm) === 0) ++stats.identicalFigures;
  const problems = compareRuns(name, expected.toString('utf8'), wasm.toString('utf8'));
  if (problems.length) failures.push(`${name}: the browser build differs (desktop against browser)\n  ${problems.join('\n  ')}`);
}

// The shipped player module: every point where the desktop build puts it.
let playerChecked = 0;
if (existsSync(playerModule)) {
  const core = await instantiate(playerModule, 'VeltragonCore');
  const result = () => Buffer.from(core.HEAPU8.subarray(core._vt_result(), core._vt_result() + core._vt_result_length())).toString('utf8');
  for (const file of files) {
    const name = basename(file);
    const loaded = nativeBy.get(name).toString('utf8').split('\n== ')[0];
    if (loaded.startsWith('refused')) continue;
    const nativePoints = new Map();
    for (const line of loaded.split('\n')) {
      const f = line.split(' ');
      if (f[0] === 'P') nativePoints.set(Number(f[1]), { chk: Number(f[2]), x: bits(f[3]), y: bits(f[4]) });
    }
    const player = core._vt_new();
    const ok = withBytes(core, readFileSync(file), (ptr, length) => withBytes(core, Buffer.from(name), (np, nl) => core._vt_load(player, ptr, length, np, nl)));
    if (!ok) { failures.push(`${name}: the player refused it: ${result()}`); core._vt_delete(player); continue; }
    core._vt_points(player);
    for (const line of result().split('\n').filter(Boolean)) {
      const [index, x, y, , , flags] = line.split('\t');
      const want = nativePoints.get(Number(index));
      if (!want) { failures.push(`${name}: the player shows point ${index}, which the desktop build lacks`); continue; }
      if ((Number(flags) & 1) && !(closeEnough(Number(x), want.x) && closeEnough(Number(y), want.y))) {
        failures.push(`${name}: the player puts point ${index} at (${x}, ${y}), the desktop build at (${want.x}, ${want.y})`);
      }
      ++playerChecked;
    }
    core._vt_delete(player);
  }
} else {
  failures.push(`${playerModule} is missing: build the web player (tools/build-web)`);
}

console.log(`${compared} figures (${files.length - count * 2} shipped and hostile, ${count * 2} random), ${sections} table states; ` +
  `${stats.identicalFigures} figures bit-identical throughout; ${stats.reals} reals, ${stats.identical} of them bit-identical; ` +
  `largest relative difference ${stats.maxRelative.toExponential(2)}${stats.where ? ` (${stats.where})` : ''}; ${playerChecked} points checked in the player module`);
if (failures.length) {
  console.error(failures.join('\n'));
  process.exit(1);
}
console.log(`PASS: every integer, name and flag equal, every real equal or within ${TOLERANCE} relative`);
