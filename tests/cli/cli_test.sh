#!/bin/sh
# End-to-end checks of veltragon-cli on the shipped examples and on broken
# files: exit statuses, output, and that nothing is written on failure.
set -u
CLI=$1
EXAMPLES=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
passes=0
check() {  # description, command...
  desc=$1; shift
  if "$@" >/dev/null; then echo "ok: $desc"; passes=$((passes + 1)); else echo "FAILED: $desc"; failures=$((failures + 1)); fi
}

check "report prints the step list" sh -c "'$CLI' report '$EXAMPLES/triangle-centres.qx4' | grep -q '作図手続き数 :  19'"
check "check passes a good figure" "$CLI" check "$EXAMPLES/triangle-centres.qx4"
printf '3\r\n"PNEW"\r\n' > "$WORK/truncated.qx4"
check "check fails a truncated figure" sh -c "! '$CLI' check '$WORK/truncated.qx4' 2>/dev/null"
check "report fails on a missing file" sh -c "! '$CLI' report '$WORK/none.qx4' 2>/dev/null"
check "recompute writes a readable figure" sh -c "'$CLI' recompute '$EXAMPLES/bench-5-units.qx4' -o '$WORK/out.qx4' && '$CLI' check '$WORK/out.qx4' >/dev/null"
cp "$EXAMPLES/triangle-centres.qx4" "$WORK/keep.qx4"
check "a failed recompute leaves the target as it was" sh -c "! '$CLI' recompute '$WORK/truncated.qx4' -o '$WORK/keep.qx4' 2>/dev/null && cmp -s '$EXAMPLES/triangle-centres.qx4' '$WORK/keep.qx4'"
check "bench reports the figure's counts" sh -c "'$CLI' bench '$EXAMPLES/bench-5-units.qx4' | grep -q 'steps 78'"
check "unknown commands print the usage and exit 2" sh -c "out=\$('$CLI' frobnicate x 2>&1); [ \$? -eq 2 ] && echo \"\$out\" | grep -q 使い方"
if "$CLI" export "$EXAMPLES/triangle-centres.qx4" "$WORK/tri.svg" 2>/dev/null; then
  check "export writes an SVG" grep -q "<svg" "$WORK/tri.svg"
  check "export writes a PNG" sh -c "'$CLI' export '$EXAMPLES/triangle-centres.qx4' '$WORK/tri.png' 2>/dev/null && head -c 4 '$WORK/tri.png' | grep -q PNG"
  check "export writes a tikzpicture in units of 2 cm" sh -c "'$CLI' export '$EXAMPLES/bench-5-units.qx4' '$WORK/b5.tex' --scale 2 --fit figure 2>/dev/null && grep -q 'begin{tikzpicture}.x=2cm, y=2cm' '$WORK/b5.tex' && tail -n 1 '$WORK/b5.tex' | grep -q 'end{tikzpicture}'"
  check "TikZ code says which engines take Japanese names" sh -c "'$CLI' export '$EXAMPLES/triangle-centres.qx4' '$WORK/tri.tex' 2>/dev/null && grep -q LuaLaTeX '$WORK/tri.tex' && grep -q '∠CAB' '$WORK/tri.tex'"
  check "export frames the whole figure" sh -c "'$CLI' export '$EXAMPLES/triangle-centres.qx4' '$WORK/whole.pdf' --fit figure --scale 1 2>/dev/null && head -c 4 '$WORK/whole.pdf' | grep -q PDF"
  for bad in "--scale 0" "--scale -2" "--scale abc" "--scale 1e9" "--scale" "--fit page" "--fit"; do
    check "export refuses $bad and keeps the target" sh -c "! '$CLI' export '$EXAMPLES/triangle-centres.qx4' '$WORK/tri.svg' $bad 2>/dev/null && grep -q '<svg' '$WORK/tri.svg'"
  done
  # With a LaTeX engine at hand, exported figures compile (names in ASCII here:
  # Japanese names need LuaLaTeX or pLaTeX/upLaTeX with Japanese fonts).
  if command -v pdflatex >/dev/null 2>&1 && kpsewhich tikz.sty >/dev/null 2>&1; then
    for fit in view figure; do
      "$CLI" export "$EXAMPLES/bench-5-units.qx4" "$WORK/fig-$fit.tex" --fit $fit --axes 2>/dev/null
      printf '\\documentclass{article}\n\\usepackage{tikz}\n\\begin{document}\n\\input{fig-%s.tex}\n\\end{document}\n' $fit > "$WORK/doc-$fit.tex"
      check "exported TikZ ($fit) compiles with pdflatex" sh -c "cd '$WORK' && pdflatex -interaction=nonstopmode -halt-on-error doc-$fit.tex </dev/null && test -s doc-$fit.pdf"
    done
  else
    echo "skipped: no pdflatex with TikZ; the TikZ code is checked for its structure by the core tests"
  fi
fi

# Web pages need the player (tools/build-web); without it the export says so
# and writes nothing.
if "$CLI" export "$EXAMPLES/euler-line.qx4" "$WORK/euler.html" 2>"$WORK/html.err"; then
  check "a web page carries the player and the figure" sh -c "grep -q 'VeltragonCore' '$WORK/euler.html' && grep -q 'data-veltragon-inline=\"veltragon-figure\"' '$WORK/euler.html'"
  check "--player-dir writes the player once, the page links it" sh -c "'$CLI' export '$EXAMPLES/limacon.qx4' '$WORK/site/l.html' --player-dir '$WORK/site/p' && test -s '$WORK/site/p/veltragon-player.js' && grep -q 'src=\"p/veltragon-player.js\"' '$WORK/site/l.html' && ! grep -q VeltragonCore '$WORK/site/l.html'"
  check "a web page of a broken figure is not written" sh -c "! '$CLI' export '$WORK/truncated.qx4' '$WORK/broken.html' 2>/dev/null && test ! -e '$WORK/broken.html'"
else
  check "without the web player the page is refused with its reason" sh -c "grep -q tools/build-web '$WORK/html.err' && test ! -e '$WORK/euler.html'"
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
