#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy with the repository's .clang-tidy over the sources of src/ (or the files given),
# with the compile commands of a build tree (build/ unless QM_BUILD_DIR says another). Not part of
# scripts/test.sh: it takes long, and a new check is added only once the code passes it.
# Usage: scripts/tidy.sh [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${QM_BUILD_DIR:-build}"
[ -f "$dir/compile_commands.json" ] || bash scripts/build.sh "$dir"
if [ "$#" -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(find src -name '*.cpp' | sort)
fi
printf '%s\0' "${files[@]}" |
  xargs -0 -n 8 -P "$(nproc)" clang-tidy -p "$dir" --quiet --warnings-as-errors='*'
