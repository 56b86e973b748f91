#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the manual page of a program whose --help text is laid out as a manual already: headings
in capitals at the left margin, their text indented by four spaces. help2man would file every
such heading under its own DESCRIPTION and reflow the synopsis and the tables, so the page is made
here: running text is filled, anything laid out in columns or indented is kept as it is.

Usage: HelpToMan.py PROGRAM OUTPUT
"""
import re
import subprocess
import sys
from pathlib import Path

HEADING = re.compile(r"^[A-Z][A-Z ]*$")
INDENT = "    "


def roff(text: str) -> str:
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text.startswith((".", "'")) else text


def sections(help_text: str):
    """(heading, [body lines without the section's indent]) in order."""
    heading, body = None, []
    for line in help_text.rstrip("\n").split("\n"):
        if HEADING.match(line):
            if heading:
                yield heading, body
            heading, body = line, []
        elif heading:
            body.append(line[len(INDENT):] if line.startswith(INDENT) else line.strip())
    if heading:
        yield heading, body


def paragraphs(body: list[str]):
    block: list[str] = []
    for line in body + [""]:
        if line.strip():
            block.append(line)
        elif block:
            yield block
            block = []


def is_running_text(block: list[str], name: str) -> bool:
    # No indented line, no words lined up in columns, and not a list of command lines.
    if len(block) > 1 and all(line.startswith(name + " ") for line in block):
        return False
    return all(not line.startswith(" ") and "  " not in line for line in block)


def page(name: str, version: str, help_text: str) -> str:
    out = [
        f'.\\" Made from "{name} --help" by cmake/HelpToMan.py; edit the help text instead.',
        f'.TH {name.upper()} 1 "" "{version}" "User Commands"',
        # Left-aligned and unhyphenated, so that names and paths stay whole as in the help text.
        ".ad l",
        ".nh",
    ]
    for heading, body in sections(help_text):
        out.append(f'.SH "{heading}"')
        if heading == "NAME":
            # One line "name \- what it does", as whatis and lexgrog read it.
            out.append(roff(" ".join(line.strip() for line in body if line.strip())))
            continue
        for index, block in enumerate(paragraphs(body)):
            if index:
                out.append(".PP")
            if is_running_text(block, name):
                out.extend(roff(line) for line in block)
            else:
                out.append(".nf")
                out.extend(roff(line) for line in block)
                out.append(".fi")
    return "\n".join(out) + "\n"


def main(argv: list[str]) -> int:
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    program = Path(argv[1])

    def output_of(option: str) -> str:
        return subprocess.run([str(program), option], capture_output=True, text=True,
                              check=True).stdout

    help_text = output_of("--help")
    version = output_of("--version").strip()
    if not help_text.startswith("NAME\n"):
        print(f"{program} --help does not start with a NAME section", file=sys.stderr)
        return 1
    Path(argv[2]).write_text(page(program.name, version, help_text), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
