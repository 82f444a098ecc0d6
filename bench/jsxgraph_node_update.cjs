// JSXGraph's board.update() on the K-unit benchmark figure in Node, with no
// renderer: the engine-only counterpart of our drag update (bench_recompute
// DragUpdate). The figure and the drag path are those of the peer page
// (../shared/peers/jsxgraph-k-units/page.js): 100 moves of A, 25 times a
// 0.5-unit square. Prints the median time of one update over each run.
//   node bench/jsxgraph_node_update.cjs [K=50] [RUNS=7] [JSXGRAPH_DIR]
// JSXGRAPH_DIR defaults to bench/web/node_modules/jsxgraph.
const path = require('node:path');
const K = Number(process.argv[2] || 50), RUNS = Number(process.argv[3] || 7);
const JXG = require(process.argv[4] || path.join(__dirname, 'web/node_modules/jsxgraph'));

const attributes = JXG.JSXGraph._setAttributes(
    { renderer: 'no', axis: false, grid: false, showNavigation: false, showCopyright: false, registerEvents: false },
    JXG.deepCopy(JXG.Options, {}, true));
const board = new JXG.Board('box', new JXG.NoRenderer(), '', [400, 400], 1, 1, 20, 20, 800, 800, attributes);

// The figure is built by the benchmark page's own builder (bench/web/
// jsxgraph-figure.js, a browser script): run here with no labels asked for.
globalThis.location = { search: '' };
require('node:vm').runInThisContext(require('node:fs').readFileSync(path.join(__dirname, 'web/jsxgraph-figure.js'), 'utf8'));
const A1 = buildFigure(board, K).A1;  // eslint-disable-line no-undef

const x0 = A1.X(), y0 = A1.Y();
const STEP = 0.5, CYCLE = [[0, STEP], [STEP, STEP], [STEP, 0], [0, 0]];
function drag(i) {
    const [dx, dy] = CYCLE[i % 4];
    A1.setPosition(JXG.COORDS_BY_USER, [x0 + dx, y0 + dy]);
    board.update(A1);
}
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };
for (let i = 0; i < 300; i++) drag(i);  // warm-up: let the JIT settle
for (let r = 0; r < RUNS; r++) {
    const per = [];
    for (let i = 0; i < 100; i++) {
        const t0 = process.hrtime.bigint();
        drag(i);
        per.push(Number(process.hrtime.bigint() - t0) / 1e6);
    }
    console.log(`K=${K} update_ms ${median(per).toFixed(4)}`);
}
