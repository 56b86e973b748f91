#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A print server of the tests' own: a CUPS scheduler with its own configuration, spool, logs and
socket in FOLDER, never the machine's. Its queues take PDF and hand it unchanged to the tests'
backend, which writes each job as FOLDER/jobs/QUEUE-JOB.pdf:

    quillmark-pdf        the default queue
    quillmark-second     another one
    quillmark-stopped    stopped (cupsdisable): takes jobs and holds them
    quillmark-rejecting  rejects jobs (cupsreject)

and three tape printers with Debian's own drivers, whose jobs (the printer's commands) the same
backend writes as FOLDER/jobs/QUEUE-JOB.prn:

    quillmark-tape180    a 180 dpi tape model of the ptouch driver (128 pins)
    quillmark-tape360    a 360 dpi tape model of the ptouch driver (560 pins)
    quillmark-tapedymo   a tape model of the dymo driver (180 dpi)

Only processes with CUPS_SERVER=FOLDER/cups.sock see it.

Usage: PrivateCups.py start FOLDER SOURCE_DIR
       PrivateCups.py stop FOLDER
"""
import grp
import os
import pwd
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

DEADLINE = 30  # seconds for the server to come up or go
QUEUES = ("quillmark-pdf", "quillmark-second", "quillmark-stopped", "quillmark-rejecting")
SCHEME = "quillmark-test"
# The tape queues and the drivers' own PPD generators that make their PPDs.
TAPE_QUEUES = {
    "quillmark-tape180": ("ptouch", "ptouch:0/ppd/ptouch-driver/Brother-PT-P700-ptouch-pt.ppd"),
    "quillmark-tape360": ("ptouch", "ptouch:0/ppd/ptouch-driver/Brother-PT-P900W-ptouch-pt.ppd"),
    "quillmark-tapedymo": ("dymo", "dymo:0/cups/model/lm450.ppd"),
}
# The scheduler and its administration commands live in sbin, which a user's PATH may lack.
os.environ["PATH"] = os.environ.get("PATH", "") + ":/usr/sbin:/sbin"


def socket_path(folder: Path) -> Path:
    return folder / "cups.sock"


def server_user() -> tuple[str, str]:
    """The user and group the scheduler runs jobs as: lp when it runs as root, else ourselves."""
    if os.getuid() == 0:
        return "lp", "lp"
    user = pwd.getpwuid(os.getuid())
    return user.pw_name, grp.getgrgid(user.pw_gid).gr_name


def write_configuration(folder: Path, source: Path) -> None:
    user, group = server_user()
    for sub in ("spool/temp", "cache", "log", "state", "ppd", "bin/backend", "jobs"):
        (folder / sub).mkdir(parents=True, exist_ok=True)
    # The jobs run as the server's user, which must enter the folder and write the jobs there.
    for path in [folder, *folder.rglob("*")]:
        if path.is_dir():
            path.chmod(0o755)
    (folder / "jobs").chmod(0o1777)
    backend = folder / "bin" / "backend" / SCHEME
    shutil.copyfile(source / "TestBackend.sh", backend)
    # As root, a backend only its owner may run is run as root: it can then write the jobs
    # wherever the checkout lies, also under a home folder the print system's own user cannot
    # enter. As another user, every job runs as that user anyway.
    backend.chmod(0o700 if os.getuid() == 0 else 0o755)
    # The scheduler's own programs (the filters, if any) stay the system's.
    for sub in ("filter", "daemon", "notifier", "cgi-bin", "monitor", "driver"):
        if Path("/usr/lib/cups", sub).exists():
            (folder / "bin" / sub).symlink_to(Path("/usr/lib/cups", sub))
    (folder / "cups-files.conf").write_text(f"""FileDevice Yes
User {user}
Group {group}
SystemGroup {group if os.getuid() else "root"}
ServerRoot {folder}
ServerBin {folder}/bin
StateDir {folder}/state
CacheDir {folder}/cache
RequestRoot {folder}/spool
TempDir {folder}/spool/temp
AccessLog {folder}/log/access_log
ErrorLog {folder}/log/error_log
PageLog {folder}/log/page_log
Printcap {folder}/state/printcap
Sandboxing Relaxed
""")
    (folder / "cupsd.conf").write_text(f"""Listen {socket_path(folder)}
Browsing Off
LogLevel info
PreserveJobHistory Yes
PreserveJobFiles No
MaxJobs 0
<Policy default>
<Limit All>
Order Allow,Deny
Allow all
</Limit>
</Policy>
""")


def run(*args: str, folder: Path) -> None:
    env = dict(os.environ, CUPS_SERVER=str(socket_path(folder)))
    result = subprocess.run(args, env=env, capture_output=True, text=True, timeout=DEADLINE)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(args)}: {result.stderr.strip()}")


def answers(folder: Path) -> bool:
    env = dict(os.environ, CUPS_SERVER=str(socket_path(folder)))
    try:
        return subprocess.run(["lpstat", "-r"], env=env, capture_output=True, text=True,
                              timeout=5).stdout.startswith("scheduler is running")
    except subprocess.TimeoutExpired:
        return False


def ours(pid: int, folder: Path) -> bool:
    """True when the process is this folder's scheduler (a PID may have been used again)."""
    try:
        command = Path(f"/proc/{pid}/cmdline").read_bytes().split(b"\0")
    except OSError:
        return False
    return os.fsencode(folder / "cupsd.conf") in command


def stop(folder: Path) -> int:
    pid_file = folder / "cupsd.pid"
    if not pid_file.exists():
        return 0
    pid = int(pid_file.read_text())
    if ours(pid, folder):
        os.kill(pid, signal.SIGTERM)
        deadline = time.monotonic() + DEADLINE
        while ours(pid, folder) and time.monotonic() < deadline:
            time.sleep(0.1)
        if ours(pid, folder):
            os.kill(pid, signal.SIGKILL)
    pid_file.unlink()
    return 0


def start(folder: Path, source: Path) -> int:
    if len(os.fsencode(socket_path(folder))) >= 108:
        print(f"{socket_path(folder)}: too long for a socket; build in a shorter folder")
        return 1
    stop(folder)  # one left over from a run that was killed
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    write_configuration(folder, source)
    log = open(folder / "log" / "cupsd.out", "wb")
    server = subprocess.Popen(
        ["cupsd", "-f", "-c", str(folder / "cupsd.conf"), "-s", str(folder / "cups-files.conf")],
        stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    (folder / "cupsd.pid").write_text(str(server.pid))
    deadline = time.monotonic() + DEADLINE
    while not answers(folder):
        if server.poll() is not None or time.monotonic() > deadline:
            print((folder / "log" / "cupsd.out").read_text(errors="replace"))
            print("the private print server did not come up")
            stop(folder)
            return 1
        time.sleep(0.1)
    ppd = str(source / "TestPdfPrinter.ppd")
    for queue in QUEUES:
        run("lpadmin", "-p", queue, "-E", "-v", f"{SCHEME}:{folder / 'jobs'}", "-P", ppd,
            folder=folder)
    for queue, (generator, uri) in TAPE_QUEUES.items():
        tape_ppd = folder / f"{queue}.ppd"
        tape_ppd.write_bytes(subprocess.run([f"/usr/lib/cups/driver/{generator}", "cat", uri],
                                            check=True, capture_output=True,
                                            timeout=DEADLINE).stdout)
        run("lpadmin", "-p", queue, "-E", "-v", f"{SCHEME}:{folder / 'jobs'}", "-P",
            str(tape_ppd), folder=folder)
    run("lpadmin", "-d", QUEUES[0], folder=folder)
    run("cupsdisable", "-r", "stopped for the tests", "quillmark-stopped", folder=folder)
    run("cupsreject", "-r", "closed for the tests", "quillmark-rejecting", folder=folder)
    print(f"private print server {server.pid} on {socket_path(folder)}")
    return 0


def main(argv: list[str]) -> int:
    if len(argv) == 4 and argv[1] == "start":
        return start(Path(argv[2]).absolute(), Path(argv[3]).absolute())
    if len(argv) == 3 and argv[1] == "stop":
        return stop(Path(argv[2]).absolute())
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
