#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each fuzz/fuzz_* target
# for a short while over its seed corpus fuzz/corpus/<name>/ (name: the
# target without "fuzz_" and "_reader"). Exits non-zero when a target
# crashes, leaks or hangs; without clang it says so and succeeds.
#
#   fuzz/run-short.sh            # about 30 seconds per target
#   FUZZ_SECONDS=120 fuzz/run-short.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${VT_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-30}

if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
  echo "fuzz: clang not found, fuzz targets not run"
  exit 0
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVT_BUILD_FUZZERS=ON -DVT_BUILD_GUI=OFF -DVT_BUILD_TESTS=OFF -DVT_BUILD_BENCH=OFF >/dev/null
targets=()
for source in "$root"/fuzz/fuzz_*.cpp; do
  [ -e "$source" ] && targets+=("$(basename "$source" .cpp)")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no fuzz targets"
  exit 0
fi
cmake --build "$build" -j2 --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
ran=0
for target in "${targets[@]}"; do
  binary="$build/fuzz/$target"
  name=${target#fuzz_}
  name=${name%_reader}
  seeds="$root/fuzz/corpus/$name"
  mkdir -p "$work/$name" "$work/artifacts-$name"
  corpora=("$work/$name")  # new inputs go here, the seed folder stays as committed
  [ -d "$seeds" ] && corpora+=("$seeds")
  echo "fuzz: $target for ${seconds}s over ${seeds#$root/}"
  if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$work/artifacts-$name/" "${corpora[@]}" >"$work/$name.log" 2>&1; then
    failed=1
    echo "fuzz: $target FAILED"
    tail -n 40 "$work/$name.log"
    mkdir -p "$build/fuzz-failures"
    cp "$work/artifacts-$name"/* "$build/fuzz-failures/" 2>/dev/null || true
    echo "fuzz: failing inputs kept in $build/fuzz-failures/"
  else
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$work/$name.log" || true
  fi
  ran=$((ran + 1))
done

echo "fuzz: $ran target(s) run, $([ $failed = 0 ] && echo "no failure" || echo "failures found")"
exit $failed
