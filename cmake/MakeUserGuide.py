#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the user guide that Help > User Guide opens: the README's "Using Quillmark" section as
one HTML page, with the pictures it shows copied beside it so that the page works wherever the
folder goes (the build tree, the installed share/quillmark/guide). A guide in another language,
written from the English one section for section, goes into a folder of that language's code
(guide/de/index.html), where the program looks for it when it speaks that language.

Usage: MakeUserGuide.py CMARK OUT_DIR README [LANGUAGE=GUIDE_MARKDOWN]...
"""
import html
import re
import shutil
import subprocess
import sys
from pathlib import Path

# Per language: the heading of the section that is the guide, and the page's title.
LANGUAGES = {
    "en": ("## Using Quillmark", "Quillmark User Guide"),
    "de": ("## Quillmark benutzen", "Quillmark-Benutzerhandbuch"),
}

STYLE = """
body { font-family: "DejaVu Sans", sans-serif; line-height: 1.5; max-width: 50em;
       margin: 2em auto; padding: 0 1em; color: #222; }
h1, h2 { color: #1a3d6d; }
h2 { border-bottom: 1px solid #ccd; padding-bottom: 0.2em; margin-top: 2em; }
code, pre { font-family: "DejaVu Sans Mono", monospace; background: #f3f3f6; }
pre { padding: 0.6em 0.8em; overflow-x: auto; }
img { max-width: 100%; border: 1px solid #ddd; }
table { border-collapse: collapse; }
th, td { border: 1px solid #ccd; padding: 0.2em 0.5em; vertical-align: top; text-align: left; }
nav li { margin: 0.1em 0; }
"""

FENCE = re.compile(r"^(```|~~~)")
HEADING = re.compile(r"<h2>(.*?)</h2>")
LOCAL_REF = re.compile(r'(?:src|href)="([^"#:]+)(?:#[^"]*)?"')


def guide_markdown(readme: str, section: str) -> str:
    """The section's Markdown, its headings one level up: the page's title is its only h1."""
    lines = []
    inside = fenced = False
    for line in readme.split("\n"):
        if FENCE.match(line):
            fenced = not fenced
        elif not fenced and line.startswith("## "):
            if inside:
                break
            inside = line.rstrip() == section
            continue
        if inside:
            lines.append(line[1:] if not fenced and line.startswith("###") else line)
    if not lines:
        sys.exit(f"the guide's source has no section '{section}'")
    return "\n".join(lines)


def slug(text: str) -> str:
    text = html.unescape(re.sub(r"<[^>]+>", "", text)).lower()
    for letter, spelt in (("ä", "ae"), ("ö", "oe"), ("ü", "ue"), ("ß", "ss")):
        text = text.replace(letter, spelt)
    return re.sub(r"[^a-z0-9]+", "-", text).strip("-")


def make_page(source: Path, language: str, cmark: str, out: Path) -> None:
    section, title = LANGUAGES[language]
    body = subprocess.run([cmark], input=guide_markdown(source.read_text(encoding="utf-8"), section),
                          capture_output=True, text=True, check=True).stdout

    # Anchors for the headings, and a contents list that leads to them.
    contents = []

    def anchor(match: re.Match) -> str:
        contents.append(f'<li><a href="#{slug(match.group(1))}">{match.group(1)}</a></li>')
        return f'<h2 id="{slug(match.group(1))}">{match.group(1)}</h2>'

    body = HEADING.sub(anchor, body)

    out.mkdir(parents=True, exist_ok=True)
    for ref in sorted(set(LOCAL_REF.findall(body))):
        name = html.unescape(ref)
        if not (source.parent / name).is_file():
            sys.exit(f"{source}: the guide refers to {name}, which does not exist")
        (out / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source.parent / name, out / name)

    page = (f'<!DOCTYPE html>\n<html lang="{language}">\n<head>\n<meta charset="utf-8">\n'
            f'<meta name="viewport" content="width=device-width, initial-scale=1">\n'
            f"<title>{title}</title>\n<style>{STYLE}</style>\n</head>\n<body>\n"
            f"<h1>{title}</h1>\n<nav>\n<ul>\n" + "\n".join(contents) + "\n</ul>\n</nav>\n"
            f"{body}</body>\n</html>\n")
    (out / "index.html").write_text(page, encoding="utf-8")


def main() -> int:
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    cmark, out = sys.argv[1], Path(sys.argv[2])
    guides = [("en", Path(sys.argv[3]))]
    for argument in sys.argv[4:]:
        language, _, source = argument.partition("=")
        if language not in LANGUAGES or language == "en" or not source:
            print(f"{argument}: not LANGUAGE=GUIDE_MARKDOWN of a language in {sorted(LANGUAGES)}",
                  file=sys.stderr)
            return 2
        guides.append((language, Path(source)))

    # A fresh folder, so that a picture a guide no longer shows does not linger in it.
    shutil.rmtree(out, ignore_errors=True)
    for language, source in guides:
        make_page(source, language, cmark, out if language == "en" else out / language)
    return 0


if __name__ == "__main__":
    sys.exit(main())
