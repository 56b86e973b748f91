#!/usr/bin/env bash
# Installs what is missing, builds Quillmark and starts it where the bundled panels are, so that
# the first New lists them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
cd data/panels
exec ../../build/quillmark
