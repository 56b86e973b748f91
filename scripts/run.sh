#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Quillmark (the program only, not its tests and benchmarks) and
# starts it where the bundled panels are, so that the first New lists them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
QM_TARGET=quillmark bash scripts/build.sh build
cd data/panels
exec ../../build/quillmark
