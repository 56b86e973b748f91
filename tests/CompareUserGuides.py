#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a translated user guide is not the English one section for section: the same
sections at the same levels in the same order, and in each section the same pictures (the same
files, in the same order), the same commands in its code blocks (their comments may be
translated), and as many list items and table rows. Headings and prose are the translation's own.

Usage: CompareUserGuides.py ENGLISH_HTML TRANSLATED_HTML
"""
import hashlib
import re
import sys
from html.parser import HTMLParser
from pathlib import Path
from urllib.parse import unquote

# A comment of a shell line or of a file shown: "# ..." after spaces, or a whole line of it.
COMMENT = re.compile(r"(^|\s+)# .*$")


class Section:
    def __init__(self, level: int, heading: str):
        self.level, self.heading = level, heading
        self.pictures = []  # the pictures' bytes, hashed
        self.code = []  # each code block's lines without their comments
        self.items = 0
        self.rows = 0


class Guide(HTMLParser):
    """The page's sections below its title; the contents list (nav) is not part of any."""

    def __init__(self, page: Path):
        super().__init__()
        self.page = page
        self.sections = [Section(1, "")]  # what comes before the first heading
        self.missing = []
        self._heading = None  # level while inside a heading
        self._text = ""
        self._nav = self._pre = False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "nav":
            self._nav = True
        elif self._nav:
            return
        elif re.fullmatch(r"h[2-6]", tag):
            self._heading, self._text = int(tag[1]), ""
        elif tag == "img":
            picture = self.page.parent / unquote(attrs.get("src") or "")
            if picture.is_file():
                self.sections[-1].pictures.append(hashlib.sha256(picture.read_bytes()).hexdigest())
            else:
                self.missing.append(attrs.get("src"))
        elif tag == "pre":
            self._pre, self._text = True, ""
        elif tag == "li":
            self.sections[-1].items += 1
        elif tag == "tr":
            self.sections[-1].rows += 1

    def handle_endtag(self, tag):
        if tag == "nav":
            self._nav = False
        elif self._heading and tag == f"h{self._heading}":
            self.sections.append(Section(self._heading, self._text.strip()))
            self._heading = None
        elif tag == "pre" and self._pre:
            lines = [COMMENT.sub("", line).rstrip() for line in self._text.split("\n")]
            self.sections[-1].code.append([line for line in lines if line])
            self._pre = False

    def handle_data(self, data):
        if self._heading or self._pre:
            self._text += data


def read(page: Path) -> Guide:
    guide = Guide(page)
    guide.feed(page.read_text(encoding="utf-8"))
    return guide


def differences(english: Guide, other: Guide) -> list[str]:
    found = [f"{other.page}: the picture {src} is missing" for src in other.missing]
    outline = [s.level for s in english.sections]
    if outline != [s.level for s in other.sections]:
        found.append(f"the sections differ: {len(english.sections) - 1} in English "
                     f"({', '.join(s.heading for s in english.sections[1:])}), "
                     f"{len(other.sections) - 1} translated "
                     f"({', '.join(s.heading for s in other.sections[1:])})")
        return found
    for mine, theirs in zip(english.sections, other.sections):
        name = f"'{mine.heading}' / '{theirs.heading}'" if mine.heading else "the introduction"
        if len(mine.pictures) != len(theirs.pictures):
            found.append(f"{name}: {len(mine.pictures)} pictures in English, "
                         f"{len(theirs.pictures)} translated")
        elif mine.pictures != theirs.pictures:
            found.append(f"{name}: the pictures are not the same files in the same order")
        if len(mine.code) != len(theirs.code):
            found.append(f"{name}: {len(mine.code)} code blocks in English, "
                         f"{len(theirs.code)} translated")
        else:
            for number, (a, b) in enumerate(zip(mine.code, theirs.code), 1):
                if a != b:
                    line = next((f"'{x}' / '{y}'" for x, y in zip(a, b) if x != y),
                                f"{len(a)} / {len(b)} lines")
                    found.append(f"{name}: code block {number} differs: {line}")
        if (mine.items, mine.rows) != (theirs.items, theirs.rows):
            found.append(f"{name}: {mine.items} list items and {mine.rows} table rows in "
                         f"English, {theirs.items} and {theirs.rows} translated")
    return found


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    pages = [Path(argument) for argument in sys.argv[1:]]
    for page in pages:
        if not page.is_file():
            print(f"{page}: missing")
            return 1
    found = differences(read(pages[0]), read(pages[1]))
    for difference in found:
        print(difference)
    print(f"{len(found)} difference(s) between the guides" if found else
          "the guides match section for section")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
