#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the program under Xvfb: the time from process start until the splash window shows
# its picture and until the main window is shown, and the peak resident memory (VmHWM) one second
# after that. Several runs; the medians are printed.
# Usage: scripts/startup-bench.sh [RUNS] [PROGRAM]   (defaults: 7, build/quillmark)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-7}"
program="$(realpath "${2:-build/quillmark}")"
[ -x "$program" ] || { echo "no program at $program; build it first" >&2; exit 1; }

# A display of our own, on a number the server picks as free, with a black root window so that
# an unpainted window shows black.
# -noreset keeps the server from resetting, and turning clients away, whenever its last client
# leaves.
fifo="$(mktemp -u)"
xvfb_log="$(mktemp)"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -br -nolisten tcp -noreset 3>"$fifo" >/dev/null \
  2>"$xvfb_log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$fifo" "$xvfb_log"' EXIT
if ! read -r number <"$fifo" || [ -z "$number" ]; then
  echo "Xvfb exited before it named its display: $(tail -n 3 "$xvfb_log" | tr '\n' ' ')" >&2
  exit 1
fi
display=":$number"

DISPLAY="$display" python3 - "$program" "$runs" <<'EOF'
import os, signal, statistics, struct, subprocess, sys, time

program, runs = sys.argv[1], int(sys.argv[2])
panels = os.path.join(os.getcwd(), "data", "panels")

def visible_windows(pid):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                         capture_output=True, text=True).stdout
    return [w for w in out.split() if w]

def name(window):
    return subprocess.run(["xdotool", "getwindowname", window],
                          capture_output=True, text=True).stdout.strip()

def painted(window):
    # The window's pixels as xwd dumps them: painted once they are more than a few colours.
    dump = subprocess.run(["xwd", "-silent", "-id", window], capture_output=True).stdout
    if len(dump) < 100:
        return False
    header = struct.unpack(">25I", dump[:100])
    start = header[0] + header[19] * 12
    pixels = dump[start:]
    step = max(4, (len(pixels) // 4 // 4096) * 4)
    return len({pixels[i:i + 4] for i in range(0, len(pixels) - 3, step)}) > 16

def one_run():
    start = time.monotonic()
    proc = subprocess.Popen([program], cwd=panels, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    splash = main = None
    try:
        while main is None and time.monotonic() - start < 30:
            for window in visible_windows(proc.pid):
                title = name(window)
                if title.startswith("Quillmark"):
                    main = main or time.monotonic() - start
                elif splash is None and painted(window):
                    splash = time.monotonic() - start
        time.sleep(1.0)
        if proc.poll() is not None:
            sys.exit(f"{program} ended with exit code {proc.returncode} during start-up")
        if main is None:
            sys.exit(f"{program} showed no main window within 30 s")
        with open(f"/proc/{proc.pid}/status") as status:
            fields = dict(line.split(":", 1) for line in status)
        peak_kib = int(fields["VmHWM"].split()[0])
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    return splash, main, peak_kib

results = [one_run() for _ in range(runs)]
for i, (splash, main, peak) in enumerate(results, 1):
    s = f"{splash * 1000:7.0f} ms" if splash is not None else "   none   "
    m = f"{main * 1000:7.0f} ms" if main is not None else "   none   "
    print(f"run {i}: splash painted {s}, main window shown {m}, peak RSS {peak / 1024:6.1f} MiB")

def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None

splash, main = median([r[0] for r in results]), median([r[1] for r in results])
peak = median([r[2] for r in results])
print(f"median of {runs}: splash painted {splash * 1000:.0f} ms, "
      f"main window shown {main * 1000:.0f} ms, peak RSS {peak / 1024:.1f} MiB")
EOF
