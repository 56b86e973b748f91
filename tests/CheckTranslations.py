#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that translation files (.ts) are complete: every message translated, none left
unfinished, vanished or obsolete, each translation with the same placeholders (%1 ... %99) as its
source, and a menu accelerator (&) where the source has one, and only one.

Usage: CheckTranslations.py [--lupdate LUPDATE --include DIR --sources DIR...] FILE.ts...
With --lupdate, each file is first brought up to date with the sources in a copy (the file itself
is left alone), so that a text added to the program without a translation is found too.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

PLACEHOLDER = re.compile(r"%(\d{1,2})")


def accelerators(text):
    """The characters marked with '&', '&&' being a literal ampersand."""
    return re.findall(r"&([^&])", text.replace("&&", ""))


def check(path, shown_name):
    faults = []
    root = ElementTree.parse(path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            where = f"{shown_name}: {name}: {source!r}"
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "missing"
            if kind in ("unfinished", "vanished", "obsolete", "missing"):
                faults.append(f"{where} is {kind}")
                continue
            text = translation.text or ""
            if not text:
                faults.append(f"{where} has an empty translation")
                continue
            if set(PLACEHOLDER.findall(source)) != set(PLACEHOLDER.findall(text)):
                faults.append(f"{where}: placeholders differ in {text!r}")
            if len(accelerators(source)) != len(accelerators(text)):
                faults.append(f"{where}: accelerators differ in {text!r}")
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate")
    parser.add_argument("--sources", action="append", default=[])
    parser.add_argument("--include", action="append", default=[])
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    faults = []
    with tempfile.TemporaryDirectory() as work:
        for ts in args.files:
            checked = ts
            if args.lupdate:
                checked = os.path.join(work, os.path.basename(ts))
                shutil.copyfile(ts, checked)
                result = subprocess.run([args.lupdate, "-silent", "-locations", "none",
                                         "-extensions", "cpp,h",
                                         *(f"-I{d}" for d in args.include), *args.sources,
                                         "-ts", checked],
                                        capture_output=True, text=True)
                if result.returncode != 0:
                    faults.append(f"{ts}: lupdate failed: {result.stderr.strip()}")
                    continue
            faults += check(checked, os.path.basename(ts))
    for fault in faults:
        print(fault)
    print(f"{len(faults)} translation fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
