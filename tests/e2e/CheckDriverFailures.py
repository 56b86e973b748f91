#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The end-to-end driver fails clearly: at once, naming the X server, when that server exits
before it runs; and with a screenshot in the artifacts folder when a step fails.

Usage: CheckDriverFailures.py DRIVER PROGRAM PANEL ARTIFACTS
"""
import os
import shutil
import subprocess
import sys
import time

driver, program, panel, artifacts = sys.argv[1:5]
faults = []


def run(scenario, **env):
    started = time.monotonic()
    result = subprocess.run([sys.executable, driver, program, panel, scenario, artifacts],
                            env=dict(os.environ, **env), capture_output=True, text=True,
                            timeout=120)
    return result.returncode, result.stdout + result.stderr, time.monotonic() - started


code, said, took = run("design", QM_XVFB=shutil.which("false"))
if code == 0 or "exited with code 1" not in said or took > 10:
    faults.append(f"an X server that exits: exit code {code} after {took:.1f} s, saying:\n{said}")

shot = os.path.join(artifacts, "failure-failure.png")
if os.path.exists(shot):
    os.remove(shot)
code, said, _ = run("failure")
with open(shot, "rb") if os.path.exists(shot) else open(os.devnull, "rb") as f:
    is_png = f.read(8) == b"\x89PNG\r\n\x1a\n"
if code == 0 or not is_png or shot not in said:
    faults.append(f"a failing step: exit code {code}, screenshot {shot} "
                  f"{'written' if is_png else 'missing'}, saying:\n{said}")

for fault in faults:
    print("FAULT:", fault)
print(f"{2 - len(faults)} of 2 failures reported as they should be")
sys.exit(1 if faults else 0)
