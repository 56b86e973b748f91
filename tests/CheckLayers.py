#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a source file includes a header of a layer above its own, or when a program that
stands below the windows links Qt Widgets.

Usage: CheckLayers.py SRC_DIR [BINARY...]
"""
import re
import subprocess
import sys
from pathlib import Path

# Lowest first. A file may include headers of its own folder and of any lower layer; folders of one
# rank stand side by side, so neither includes the other (formats/ and print/, labels/ and
# document/, the command-line tool cli/ and view/).
RANK = {"core": 0, "canvas": 1, "model": 2, "formats": 3, "print": 3, "labels": 4, "document": 4,
        "cli": 5, "view": 5, "ui": 6}
# The windows stand on the layers below them, never on the command-line tool.
APART = {("ui", "cli")}
WINDOW_LIBRARIES = ("libQt6Widgets", "libQt6PrintSupport")

INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z_]+)/[^"]+"', re.M)


def check_includes(src: Path) -> list[str]:
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        layer = path.relative_to(src).parts[0]
        if layer not in RANK:
            faults.append(f"{path}: folder '{layer}' is not a layer")
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            target = match.group(1)
            if target == layer:
                continue
            line = text.count("\n", 0, match.start()) + 1
            if target not in RANK:
                faults.append(f"{path}:{line}: includes from unknown folder '{target}'")
            elif (layer, target) in APART:
                faults.append(f"{path}:{line}: {layer}/ includes {match.group(0).split()[-1]}, "
                              f"a header of the command-line tool")
            elif RANK[target] >= RANK[layer]:
                faults.append(f"{path}:{line}: {layer}/ includes {match.group(0).split()[-1]}, "
                              f"a header of a layer that is not below it")
    return faults


def check_binary(binary: str) -> list[str]:
    out = subprocess.run(["readelf", "-d", binary], capture_output=True, text=True, check=True)
    needed = re.findall(r"\(NEEDED\).*\[(.+)\]", out.stdout)
    return [f"{binary}: links {lib}, a library of the windows"
            for lib in needed if lib.startswith(WINDOW_LIBRARIES)]


def main() -> int:
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    faults = check_includes(Path(sys.argv[1]))
    for binary in sys.argv[2:]:
        faults += check_binary(binary)
    for fault in faults:
        print(fault)
    print(f"{len(faults)} layering fault(s)" if faults else "layers hold")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
