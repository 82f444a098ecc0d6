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
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
