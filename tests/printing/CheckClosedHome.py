#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The tests' print server works wherever the checkout lies: here it is started in a folder that
only its owner may enter (as a checkout under root's 0700 home is), a document is printed on it
with quillmark-ppd, and its job must arrive whole. As root, the server's jobs would otherwise run
as a user who cannot reach that folder.

Usage: CheckClosedHome.py QUILLMARK_PPD SOURCE_DIR
"""
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

DEADLINE = 30


def main() -> int:
    tool, source = Path(sys.argv[1]), Path(sys.argv[2])
    printing = source / "tests" / "printing"
    with tempfile.TemporaryDirectory(prefix="qm-home-") as temp:
        home = Path(temp) / "home"
        home.mkdir(mode=0o700)
        home.chmod(0o700)
        server = home / "srv"
        env = dict(os.environ, CUPS_SERVER=str(server / "cups.sock"), QT_QPA_PLATFORM="offscreen",
                   XDG_RUNTIME_DIR=temp)
        (home / "labels.csv").write_text("row,port,text\n1,1,Uplink\n")
        subprocess.run([str(tool), "fill", str(source / "data/panels/10in-1U-12port.ppd"),
                        str(home / "labels.csv"), str(home / "doc.ppf")], check=True, env=env)
        cups = [sys.executable, str(printing / "PrivateCups.py")]
        subprocess.run(cups + ["start", str(server), str(printing)], check=True)
        try:
            printed = subprocess.run([str(tool), "print", str(home / "doc.ppf")], env=env,
                                     capture_output=True, text=True, timeout=DEADLINE)
            if printed.returncode != 0:
                print(f"quillmark-ppd print failed: {printed.stderr}")
                return 1
            deadline = time.monotonic() + DEADLINE
            while time.monotonic() < deadline:
                jobs = list((server / "jobs").glob("quillmark-pdf-*.pdf"))
                if jobs and jobs[0].read_bytes().startswith(b"%PDF-"):
                    print(f"the job arrived whole: {jobs[0].name}")
                    return 0
                time.sleep(0.2)
            log = (server / "log" / "error_log")
            print("no job arrived from a server in a closed folder; its log:")
            print(log.read_text() if log.exists() else "(none)")
            return 1
        finally:
            subprocess.run(cups + ["stop", str(server)], check=False)


if __name__ == "__main__":
    sys.exit(main())
