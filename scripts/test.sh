#!/usr/bin/env bash
# Installs what is missing, builds Quillmark and runs every test through ctest, first in a plain
# build, then in one with AddressSanitizer and UndefinedBehaviorSanitizer; then fuzzes the readers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
root="$PWD"

bash scripts/build.sh build
(cd build && ctest --output-on-failure -j2)

bash scripts/build.sh build-asan -DQM_SANITIZE=ON -DQM_BUILD_BENCH=OFF
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-asan && ctest --output-on-failure -j2)

# Fuzz both file readers for about a minute each; a fault fails the run and keeps its input.
bash scripts/fuzz.sh 60
