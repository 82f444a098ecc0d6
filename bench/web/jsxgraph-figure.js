// The K-unit benchmark figure (bench/BenchFigure.h) built in JSXGraph 1.13,
// with full lines where ours has full lines and no labels (unless asked): triangle ABC, its
// sides, circumcircle and centre O, incircle and centre, orthocentre H,
// centroid, the line OH, the perpendicular from C to AB with its foot, the two
// intersections of OH with the circumcircle, then A, B, C rotated by 10 degrees
// about O start the next unit.
// A fresh attribute object for every element: JSXGraph writes element defaults (straightFirst/Last of a segment) into it.
// With ?labels=1 on the page every point shows its name, as ours do.
const nl = () => ({ withLabel: new URLSearchParams(location.search).get('labels') === '1' });
function funcPoint(board, parents, f) {
    const p = board.create('point', [() => f(...parents)], nl());
    for (const qq of parents) qq.addChild(p);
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
function buildFigure(board, K) {
    const fig = { points: [], lines: [], circles: [] };
    const P = (p) => (fig.points.push(p), p), L = (l) => (fig.lines.push(l), l), Ci = (c) => (fig.circles.push(c), c);
    board.suspendUpdate();
    let A = P(board.create('point', [-3, -2], nl())), B = P(board.create('point', [4, -1], nl())), C = P(board.create('point', [0, 4], nl()));
    fig.A1 = A;
    for (let i = 1; i <= K; i++) {
        const ab = L(board.create('segment', [A, B], nl()));
        L(board.create('segment', [B, C], nl()));
        L(board.create('segment', [C, A], nl()));
        const circ = Ci(board.create('circumcircle', [A, B, C], { ...nl(), center: nl() }));
        const O = P(circ.center);
        const inc = Ci(board.create('incircle', [A, B, C], { ...nl(), center: nl() }));
        P(inc.center);
        const H = P(funcPoint(board, [A, B, C], orthocentre));
        P(funcPoint(board, [A, B, C], centroid));
        const euler = L(board.create('line', [O, H], nl()));
        const perp = L(board.create('perpendicular', [ab, C], nl()));
        P(board.create('intersection', [perp, ab, 0], nl()));
        P(board.create('intersection', [euler, circ, 0], nl()));
        P(board.create('intersection', [euler, circ, 1], nl()));
        const rot = board.create('transform', [Math.PI / 18, O], { type: 'rotate' });
        [A, B, C] = [A, B, C].map((X) => P(board.create('point', [X, rot], nl())));
    }
    board.unsuspendUpdate();
    const want = { points: 3 + 10 * K, lines: 5 * K, circles: 2 * K };
    for (const k of Object.keys(want)) if (fig[k].length !== want[k]) throw new Error(`${k}: ${fig[k].length} != ${want[k]}`);
    fig.total = fig.points.length + fig.lines.length + fig.circles.length;
    return fig;
}
function state(fig) {
    const s = [];
    for (const p of fig.points) s.push(p.X(), p.Y());
    for (const l of fig.lines) s.push(...l.stdform.slice(0, 3));
    for (const c of fig.circles) s.push(c.center.X(), c.center.Y(), c.Radius());
    return s;
}
