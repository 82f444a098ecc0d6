#!/bin/sh
# Writes the engine's results for a set of figures into folder OUT, to be
# compared between two builds with bench/compare_values.py:
#   bench/engine_values.sh BUILD_DIR OUT
# - OUT/cli/NAME.qx4: `veltragon-cli recompute -o` of every example, test
#   figure and fuzz seed, and of two generated large figures;
# - OUT/values/NAME.txt: every real at full precision after loading and
#   after drag updates (drag_values), the same files plus benchmark and
#   random figures.
set -eu
build=$1
out=$2
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out/cli" "$out/values" "$out/gen"
"$build/bench/make_examples" bound-chain 3000 "$out/gen/bound-chain-3000.qx4"
"$build/bench/make_examples" duplicate-writers 3000 "$out/gen/duplicate-writers-3000.qx4"
for f in "$root"/examples/*.qx4 "$root"/tests/data/*.qx4 "$root"/fuzz/corpus/*/*.qx4 "$out"/gen/*.qx4; do
  name=$(echo "$f" | sed "s|^$root/||; s|^$out/||; s|/|_|g; s|\.qx4$||")
  "$build/src/app/veltragon-cli" recompute "$f" -o "$out/cli/$name.qx4" 2>"$out/cli/$name.err" || true
  "$build/bench/drag_values" "$f" >"$out/values/$name.txt" 2>&1 || true
done
for k in 1 5 50; do "$build/bench/drag_values" --bench $k >"$out/values/bench-$k.txt"; done
for seed in $(seq 1 40); do "$build/bench/drag_values" --random $seed 60 >"$out/values/random-$seed.txt"; done
