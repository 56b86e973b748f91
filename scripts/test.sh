#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, checks the formatting of every C++ file, builds Quillmark and runs
# every test through ctest, first in a plain build, then checks its Debian package with lintian and
# appstreamcli, fuzzes the file readers, then runs every test again in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
unset QM_TARGET  # every target, whatever the shell had set
root="$PWD"

# Every C++ file as the repository's .clang-format lays it out.
find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run -Werror

# Warnings are errors here; the sanitizers' build below keeps them warnings, as GCC warns there of
# paths that only its instrumentation adds.
bash scripts/build.sh build -DQM_WERROR=ON
(cd build && ctest --output-on-failure -j2)

# The Debian package as Debian judges it: lintian, and AppStream's validator on its metadata. An
# error or a warning fails; data/debian/lintian-overrides gives the reason for each override.
rm -rf build/package
cpack -G DEB --config build/CPackConfig.cmake -B build/package >/dev/null
deb="$(echo build/package/quillmark_*.deb)"
lintian --fail-on error,warning "$deb"
dpkg-deb -x "$deb" build/package/root
appstreamcli validate --no-net --pedantic build/package/root/usr/share/metainfo/*.metainfo.xml

# About a minute each; a fault fails the run and names the input it found, under build-fuzz/.
bash scripts/fuzz.sh 60

bash scripts/build.sh build-asan -DQM_SANITIZE=ON -DQM_BUILD_BENCH=OFF
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-asan && ctest --output-on-failure -j2)
