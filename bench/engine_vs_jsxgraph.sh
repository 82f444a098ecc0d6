#!/bin/sh
# Our drag update against JSXGraph's board.update() in Node on the K = 50
# figure, alternating the two, RUNS rounds; prints each round and the
# medians (wall-clock time of one update, microseconds) and their ratio.
#   bench/engine_vs_jsxgraph.sh BUILD_DIR [RUNS=7] [JSXGRAPH_DIR]
set -eu
build=$1
runs=${2:-7}
here=$(cd "$(dirname "$0")" && pwd)
jsx=${3:-$here/web/node_modules/jsxgraph}
ours=""
theirs=""
for r in $(seq 1 "$runs"); do
  o=$("$build/bench/bench_recompute" --benchmark_filter='DragUpdate/50$' --benchmark_min_time=0.3 \
        --benchmark_format=csv 2>/dev/null | awk -F, '/DragUpdate\/50"/ {print $3}')
  t=$(node "$here/jsxgraph_node_update.cjs" 50 1 "$jsx" | awk '{print $3 * 1000}')
  echo "round $r: ours ${o} us, JSXGraph ${t} us"
  ours="$ours $o"
  theirs="$theirs $t"
done
median() { echo "$@" | tr ' ' '\n' | grep . | sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
mo=$(median $ours)
mt=$(median $theirs)
echo "median: ours $mo us, JSXGraph $mt us, ratio $(echo "$mt $mo" | awk '{printf "%.0f", $1 / $2}')x"
