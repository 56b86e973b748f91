#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and fuzzes the .ppd, .ppf and label sheet (.csv) readers
# for a bounded time each, from the seeds in fuzz/corpus/ and a working corpus that grows from run
# to run. An input that crashes, leaks, allocates too much or hangs is kept in
# tests/fuzz-regressions/<target>/, where the replay test of the ordinary build runs it from then
# on; the script then fails.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
root="$PWD"
dir=build-fuzz

if [ ! -f "$dir/build.ninja" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$dir" -G Ninja -DQM_BUILD_FUZZ=ON \
    -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$dir" -j"$(nproc)" --target fuzz-ppd fuzz-ppf fuzz-csv

# A smaller quarantine than ASan's 256 MB leaves the RSS limit for what the input makes.
export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=64"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=0
for target in ppd ppf csv; do
  work="$dir/fuzz-corpus/$target"
  found="$dir/fuzz-found/$target"
  regressions="tests/fuzz-regressions/$target"
  log="$dir/fuzz-$target.log"
  mkdir -p "$work" "$found" "$regressions"
  rm -f "$found"/*
  status=0
  # An allocation over 64 MB or a resident size over 512 MB counts as a fault, as does an input
  # that takes more than 10 s.
  "$dir/fuzz/fuzz-$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
    -rss_limit_mb=512 -malloc_limit_mb=64 -print_final_stats=1 \
    -artifact_prefix="$found/" "$work" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  kept=0
  for input in "$found"/*; do
    [ -e "$input" ] || continue
    cp "$input" "$regressions/"
    echo "fuzz-$target: kept $regressions/$(basename "$input")"
    kept=1
  done
  if [ "$status" -ne 0 ] || [ "$kept" -ne 0 ]; then
    echo "fuzz-$target: FAILED (exit $status), see $log"
    grep -E "ERROR|SUMMARY|runtime error" "$log" | head -20 || true
    failed=1
  else
    echo "fuzz-$target: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}')" \
      "inputs in ${seconds} s, no fault"
  fi
done
exit "$failed"
