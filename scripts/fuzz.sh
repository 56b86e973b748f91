#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang and fuzzes the .ppd, .ppf and label sheet (.csv) readers
# for a bounded time each, from the seeds in fuzz/corpus/ and a working corpus that grows from run
# to run. An input that crashes, leaks, allocates too much or hangs is left in
# build-fuzz/fuzz-found/<target>/ and named, and the script fails; the source tree is not touched.
# To keep such an input for the replay test of the ordinary build, copy it into
# tests/fuzz-regressions/<target>/ by hand.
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

# The sanitizers name functions and lines only through llvm-symbolizer (package llvm-14, which
# clang-14 only recommends). Make sure a report would be readable before fuzzing: the coverage
# printed for one seed must name the fuzz target's function and its source file.
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
if [ ! -x "$ASAN_SYMBOLIZER_PATH" ]; then
  echo "fuzz: no $ASAN_SYMBOLIZER_PATH; run scripts/install-deps.sh (package llvm-14)" >&2
  exit 1
fi
seed="$(find fuzz/corpus/ppd -type f | sort | head -1)"
probe="$("$dir/fuzz/fuzz-ppd" -runs=0 -print_coverage=1 "$seed" 2>&1 |
  grep -m1 'LLVMFuzzerTestOneInput' || true)"
if ! grep -q 'LLVMFuzzerTestOneInput .*FuzzPpdMain\.cpp:[0-9]' <<<"$probe"; then
  echo "fuzz: reports would not name functions and lines; the fuzz target shows as: $probe" >&2
  exit 1
fi

failed=0
for target in ppd ppf csv; do
  work="$dir/fuzz-corpus/$target"
  found="$dir/fuzz-found/$target"
  log="$dir/fuzz-$target.log"
  mkdir -p "$work" "$found"
  rm -f "$found"/*
  status=0
  # An allocation over 64 MB or a resident size over 512 MB counts as a fault, as does an input
  # that takes more than 10 s.
  "$dir/fuzz/fuzz-$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
    -rss_limit_mb=512 -malloc_limit_mb=64 -print_final_stats=1 \
    -artifact_prefix="$found/" "$work" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  inputs=0
  for input in "$found"/*; do
    [ -e "$input" ] || continue
    echo "fuzz-$target: found $input"
    inputs=$((inputs + 1))
  done
  if [ "$status" -ne 0 ] || [ "$inputs" -ne 0 ]; then
    echo "fuzz-$target: FAILED (exit $status), $inputs input(s) found, see $log"
    grep -E "ERROR|SUMMARY|runtime error|^    #[0-9]+ " "$log" | head -30 || true
    echo "fuzz-$target: to replay an input in every build, copy it into" \
      "tests/fuzz-regressions/$target/"
    failed=1
  else
    echo "fuzz-$target: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}')" \
      "inputs in ${seconds} s, no fault"
  fi
done
exit "$failed"
