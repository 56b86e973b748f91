#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the bundled panel definitions from their descriptions.
# Usage: scripts/make-panels.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
tool="${1:-build}/quillmark-ppd"
for d in data/panels/*.panel; do
  "$tool" "$d" "${d%.panel}.ppd"
done
