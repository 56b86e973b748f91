#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The one list of what Quillmark needs to build, run, test, benchmark and fuzz
# on Debian 12. Idempotent: returns at once when everything is installed.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config python3
  clang-14 libclang-rt-14-dev
  # llvm-symbolizer, which gives the fuzzers' reports their function names
  llvm-14
  qt6-base-dev qt6-svg-dev libgl-dev
  # lupdate and lrelease (the .ts files into the .qm built into the program) and their CMake
  # functions; Qt's own German (qtbase_de.qm) for the standard dialogs, a runtime dependency too
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  libjpeg62-turbo-dev
  libcsv-dev
  # quillmark-ppd print hands its PDF to CUPS through libcups; the printing tests run a CUPS
  # scheduler of their own (cupsd, with lpadmin and cupsdisable to set up its queues), never the
  # machine's. No PDF printer driver: cups-pdf reads only the system's configuration.
  libcups2-dev cups-daemon cups-client
  # Tape printers: Debian's drivers for the tape models (their PPD generators and raster
  # filters), and the filters that take a PDF to them (pdftopdf, gs, foomatic-rip, CUPS's pstops)
  printer-driver-ptouch printer-driver-dymo cups-filters ghostscript cups
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # Liberation Sans stands in for the drawing's "Arial"; DejaVu Sans is the windows' sans serif,
  # which with Liberation alone falls to Liberation Mono
  fonts-liberation fonts-dejavu-core
  xvfb xauth xdotool x11-apps imagemagick
  mupdf-tools
  clang-format
  # the user guide, HTML made from the README's Markdown
  cmark
  # the Debian package (cpack, dpkg-shlibdeps) and the checks of the desktop files
  dpkg-dev file desktop-file-utils libxml2-utils shared-mime-info
  # Debian's checks of the package and its AppStream metadata
  lintian appstream
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
