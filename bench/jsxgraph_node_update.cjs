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

const nl = () => ({ withLabel: false });
function funcPoint(parents, f) {
    const p = board.create('point', [() => f(...parents)], nl());
    for (const q of parents) q.addChild(p);
    p.setParents(parents);
    return p;
}
function orthocentre(A, B, C) {
    const a1 = C.X() - B.X(), b1 = C.Y() - B.Y(), c1 = a1 * A.X() + b1 * A.Y();
    const a2 = C.X() - A.X(), b2 = C.Y() - A.Y(), c2 = a2 * B.X() + b2 * B.Y();
    const det = a1 * b2 - a2 * b1;
    return [(c1 * b2 - c2 * b1) / det, (a1 * c2 - a2 * c1) / det];
}
const centroid = (A, B, C) => [(A.X() + B.X() + C.X()) / 3, (A.Y() + B.Y() + C.Y()) / 3];

board.suspendUpdate();
let A = board.create('point', [-3, -2], nl()), B = board.create('point', [4, -1], nl()), C = board.create('point', [0, 4], nl());
const A1 = A;
let elements = 3;
for (let i = 1; i <= K; i++) {
    const ab = board.create('segment', [A, B], nl());
    board.create('segment', [B, C], nl());
    board.create('segment', [C, A], nl());
    const circ = board.create('circumcircle', [A, B, C], { ...nl(), center: nl() });
    board.create('incircle', [A, B, C], { ...nl(), center: nl() });
    const H = funcPoint([A, B, C], orthocentre);
    funcPoint([A, B, C], centroid);
    const euler = board.create('line', [circ.center, H], nl());
    const perp = board.create('perpendicular', [ab, C], nl());
    board.create('intersection', [perp, ab, 0], nl());
    board.create('intersection', [euler, circ, 0], nl());
    board.create('intersection', [euler, circ, 1], nl());
    const rot = board.create('transform', [Math.PI / 18, circ.center], { type: 'rotate' });
    [A, B, C] = [A, B, C].map((X) => board.create('point', [X, rot], nl()));
    elements += 17;
}
board.unsuspendUpdate();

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
