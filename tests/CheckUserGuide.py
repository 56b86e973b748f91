#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when the user guide page is not what Help > User Guide should open: a UTF-8 page titled
"Quillmark User Guide" (or the title given with --title) with the given headings and none of the headings given with --without
(a developer's section has no place in a user's guide), every local link and picture of which
resolves (the file beside the page, the anchor in the page).

Usage: CheckUserGuide.py GUIDE_HTML [--title TITLE] [HEADING...] [--without HEADING]...
"""
import sys
from html.parser import HTMLParser
from pathlib import Path
from urllib.parse import unquote, urlsplit


class Page(HTMLParser):
    def __init__(self):
        super().__init__()
        self.title = ""
        self.charset = None
        self.headings = []
        self.ids = set()
        self.refs = []  # (tag, attribute, value)
        self._open = None  # "title" or "h" while inside one
        self._text = ""

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.add(attrs["id"])
        if tag == "meta" and "charset" in attrs:
            self.charset = attrs["charset"].lower()
        for name in ("href", "src"):
            if attrs.get(name) is not None:
                self.refs.append((tag, name, attrs[name]))
        if tag == "title" or (len(tag) == 2 and tag[0] == "h" and tag[1].isdigit()):
            self._open, self._text = tag, ""

    def handle_endtag(self, tag):
        if tag != self._open:
            return
        if tag == "title":
            self.title = self._text.strip()
        else:
            self.headings.append(self._text.strip())
        self._open = None

    def handle_data(self, data):
        if self._open:
            self._text += data


def faults(guide: Path, title: str, headings: list[str], without: list[str]) -> list[str]:
    page = Page()
    page.feed(guide.read_text(encoding="utf-8"))
    found = []
    if page.title != title:
        found.append(f"the title is '{page.title}'")
    if page.charset != "utf-8":
        found.append(f"the page declares the charset '{page.charset}', not utf-8")
    for heading in headings:
        if heading not in page.headings:
            found.append(f"no heading '{heading}'")
    for heading in without:
        if heading in page.headings:
            found.append(f"the heading '{heading}' is for developers, not users")
    for tag, name, value in page.refs:
        url = urlsplit(value)
        if url.scheme in ("http", "https", "mailto"):
            continue
        if url.scheme or url.netloc:
            found.append(f"<{tag} {name}=\"{value}\"> is not a link within the guide")
        elif url.path and not (guide.parent / unquote(url.path)).is_file():
            found.append(f"<{tag} {name}=\"{value}\"> names a missing file")
        elif not url.path and url.fragment not in page.ids:
            found.append(f"<{tag} {name}=\"{value}\"> leads to no anchor of the page")
    return found


def main() -> int:
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    guide = Path(sys.argv[1])
    if not guide.is_file():
        print(f"{guide}: missing")
        return 1
    title, headings, without = "Quillmark User Guide", [], []
    arguments = sys.argv[2:]
    while arguments:
        if arguments[0] == "--without" and len(arguments) > 1:
            without.append(arguments[1])
            arguments = arguments[2:]
        elif arguments[0] == "--title" and len(arguments) > 1:
            title = arguments[1]
            arguments = arguments[2:]
        else:
            headings.append(arguments.pop(0))
    found = faults(guide, title, headings, without)
    for fault in found:
        print(f"{guide}: {fault}")
    print(f"{len(found)} fault(s) in the user guide" if found else "the user guide holds")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
