#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a test program with only the fonts that scripts/install-deps.sh installs, as on a fresh
machine set up with it, whatever else this machine has.

Usage: CheckInstalledFonts.py INSTALL_DEPS WORK_DIR PROGRAM [ARGUMENT...]

The font packages are the fonts-* entries of the script's list; their font files are linked into
WORK_DIR/fonts and a fontconfig configuration that knows only those (with the system's usual
aliases, such as what "sans-serif" means) is given to PROGRAM.
"""
import os
import re
import shutil
import subprocess
import sys

install_deps, work, program = sys.argv[1:4]

with open(install_deps) as script:
    listed = re.search(r"^PACKAGES=\((.*?)^\)", script.read(), re.M | re.S)
if not listed:
    sys.exit(f"no PACKAGES=( ... ) list in {install_deps}")
words = [w for line in listed.group(1).splitlines() for w in line.split("#")[0].split()]
packages = [w for w in words if w.startswith("fonts-")]
if not packages:
    sys.exit(f"{install_deps} installs no font package")

fonts = os.path.join(work, "fonts")
shutil.rmtree(work, ignore_errors=True)
os.makedirs(fonts)
for package in packages:
    files = subprocess.run(["dpkg", "-L", package], capture_output=True, text=True)
    if files.returncode != 0:
        sys.exit(f"{package} is listed in {install_deps} but not installed: run that script")
    folder = os.path.join(fonts, package)
    os.makedirs(folder)
    for path in files.stdout.split():
        if path.lower().endswith((".ttf", ".otf", ".ttc", ".pfb")) and os.path.isfile(path):
            os.symlink(path, os.path.join(folder, os.path.basename(path)))

config = os.path.join(work, "fonts.conf")
with open(config, "w") as f:
    f.write(f"""<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>{fonts}</dir>
  <cachedir>{os.path.join(work, "cache")}</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
""")

print("fonts of", ", ".join(packages))
env = dict(os.environ, FONTCONFIG_FILE=config, QT_QPA_PLATFORM="offscreen")
sys.exit(subprocess.run([program, *sys.argv[4:]], env=env).returncode)
