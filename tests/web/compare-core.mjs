// The browser build of the core against the desktop build: every example
// figure, the hostile files of tests/data and random figures (benchmark
// generator and random constructions) are read, recomputed, dragged and
// stepped in both (tests/web/TableRun.cpp), and the tables after each part
// must be bit-identical. The shipped player module must also place every
// point of every figure exactly where the desktop build does.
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
const count = Number(args.random || 8), seed = Number(args.seed || 18);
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
async function instantiate(path, exportName) {
  const factory = require(path);
  const create = typeof factory === 'function' ? factory : factory[exportName];
  return create({ print: () => {}, printErr: (t) => console.error(`[wasm] ${t}`) });
}
function withBytes(M, bytes, use) {
  const ptr = M._malloc(Math.max(1, bytes.length));
  M.HEAPU8.set(bytes, ptr);
  try { return use(ptr, bytes.length); } finally { M._free(ptr); }
}

const bits = (hex) => { const b = Buffer.from(hex, 'hex'); return b.readDoubleBE(0); };
function describe(nativeLine, wasmLine) {
  const a = nativeLine.split(' '), b = wasmLine.split(' ');
  const out = [];
  for (let i = 0; i < Math.max(a.length, b.length); ++i) {
    if (a[i] === b[i]) continue;
    if (/^[0-9a-f]{16}$/.test(a[i] || '') && /^[0-9a-f]{16}$/.test(b[i] || '')) {
      const x = bits(a[i]), y = bits(b[i]);
      const ulps = Number(BigInt.asIntN(64, BigInt('0x' + a[i])) - BigInt.asIntN(64, BigInt('0x' + b[i])));
      out.push(`field ${i}: ${x} vs ${y} (${Math.abs(ulps)} ulp)`);
    } else {
      out.push(`field ${i}: ${a[i]} vs ${b[i]}`);
    }
  }
  return out.join('; ');
}

const failures = [];
let compared = 0, sections = 0, reals = 0;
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
  const text = expected.toString('latin1');
  sections += (text.match(/^== /gm) || []).length;
  reals += (text.match(/ [0-9a-f]{16}/g) || []).length;
  if (Buffer.compare(expected, wasm) === 0) continue;
  const e = expected.toString('utf8').split('\n'), w = wasm.toString('utf8').split('\n');
  let heading = '', shown = 0;
  const lines = [];
  for (let i = 0; i < Math.max(e.length, w.length) && shown < 5; ++i) {
    if ((e[i] || '').startsWith('== ')) heading = e[i];
    if (e[i] === w[i]) continue;
    ++shown;
    lines.push(`  ${heading} | ${(e[i] || '').split(' ').slice(0, 2).join(' ')}: ${describe(e[i] || '', w[i] || '')}`);
  }
  failures.push(`${name}: the browser build differs\n${lines.join('\n')}`);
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
      if ((Number(flags) & 1) && (Number(x) !== want.x || Number(y) !== want.y)) {
        failures.push(`${name}: the player puts point ${index} at (${x}, ${y}), the desktop build at (${want.x}, ${want.y})`);
      }
      ++playerChecked;
    }
    core._vt_delete(player);
  }
} else {
  failures.push(`${playerModule} is missing: build the web player (tools/build-web)`);
}

console.log(`${compared} figures (${files.length - count * 2} shipped and hostile, ${count * 2} random), ${sections} table states, ${reals} reals compared bit for bit; ${playerChecked} points checked in the player module`);
if (failures.length) {
  console.error(failures.join('\n'));
  process.exit(1);
}
console.log('PASS: the browser build gives bit-identical tables');
