#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a source file does not open with the project's licence line: in C++ its first line,
in CMake, Python and shell files their first line or the one after a '#!' line. Other files (panel
definitions, fuzz inputs, pictures) are left alone.

Usage: CheckLicenceHeaders.py ROOT PATH...
PATHs are relative to ROOT; folders are searched through.
"""
import sys
from pathlib import Path

LICENCE = "GPL-3.0-or-later"
CPP_LINE = f"// SPDX-License-Identifier: {LICENCE}"
HASH_LINE = f"# SPDX-License-Identifier: {LICENCE}"


def expected_line(path: Path, first_line: str) -> str | None:
    """The line the file must carry, or None for a file that is not source."""
    if path.suffix in (".cpp", ".h"):
        return CPP_LINE
    if path.suffix in (".cmake", ".py", ".sh") or path.name == "CMakeLists.txt":
        return HASH_LINE
    if first_line.startswith("#!"):  # a script without an extension, such as .ci/run
        return HASH_LINE
    return None


def fault(path: Path) -> tuple[bool, str | None]:
    """Whether the file is source, and what is wrong with its licence line if anything."""
    lines = path.read_bytes().decode("utf-8", errors="replace").split("\n")
    want = expected_line(path, lines[0])
    if want is None:
        return False, None
    index = 1 if want == HASH_LINE and lines[0].startswith("#!") else 0
    if index < len(lines) and lines[index] == want:
        return True, None
    return True, f"line {index + 1} is not '{want}'"


def source_files(root: Path, paths: list[str]):
    for name in paths:
        path = root / name
        if path.is_dir():
            yield from sorted(p for p in path.rglob("*") if p.is_file())
        else:
            yield path


def main(argv: list[str]) -> int:
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    root = Path(argv[1])
    checked = 0
    faults = 0
    for path in source_files(root, argv[2:]):
        if not path.exists():
            print(f"{path.relative_to(root)}: missing")
            checked += 1
            faults += 1
            continue
        source, problem = fault(path)
        checked += source
        if problem:
            print(f"{path.relative_to(root)}: {problem}")
            faults += 1
    print(f"{faults} of {checked} source files lack the licence line")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
