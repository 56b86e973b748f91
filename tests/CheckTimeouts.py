#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a test of a build tree has no time limit (ctest's TIMEOUT property): a hanging test
must fail on its own instead of stalling the whole run.

Usage: CheckTimeouts.py CTEST TEST_DIR
"""
import json
import subprocess
import sys

ctest, test_dir = sys.argv[1:3]
listing = subprocess.run([ctest, "--show-only=json-v1", "--test-dir", test_dir],
                         capture_output=True, text=True)
if listing.returncode != 0:
    sys.exit(f"ctest could not list the tests of {test_dir}:\n{listing.stderr}")
tests = json.loads(listing.stdout)["tests"]
unlimited = [t["name"] for t in tests
             if not any(p["name"] == "TIMEOUT" and float(p["value"]) > 0
                        for p in t.get("properties", []))]
for name in unlimited:
    print(f"{name}: no TIMEOUT")
print(f"{len(tests) - len(unlimited)} of {len(tests)} tests have a time limit")
sys.exit(1 if unlimited or not tests else 0)
