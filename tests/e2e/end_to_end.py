#!/usr/bin/env python3
"""Drives the real program in a real window under Xvfb, as a user would.

design: New from a bundled panel, a text and a bar placed with the mouse, Save, quit, start
again, Open, and checks what is shown and what was written.
hints: the help window's Hint moves the real pointer to the command's button and runs it.
editing: an edit dialog refuses a bad value and keeps its place, a field dragged by a point off
its centre moves by the pointer's snapped distance, a rubber band selects, Delete, Undo and Redo
walk the saved file back and forth to the byte, Ctrl+wheel zooms, and Escape on the save question
keeps the program open.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

PROGRAM, PANEL, SCENARIO = sys.argv[1], sys.argv[2], sys.argv[3]
WIDTH, HEIGHT = 1280, 800
GREY = (128, 128, 128)


def fail(message):
    print("FAIL:", message)
    shot = os.path.join(tempfile.gettempdir(), "quillmark-e2e-failure.png")
    subprocess.run(["import", "-window", "root", shot], env=ENV, check=False)
    print("screen at the failure:", shot)
    sys.exit(1)


def free_display():
    for n in range(90, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return f":{n}"
    fail("no free X display")


def xdo(*args, check=True):
    result = subprocess.run(["xdotool", *args], env=ENV, capture_output=True, text=True)
    if check and result.returncode != 0:
        fail(f"xdotool {' '.join(args)}: {result.stderr.strip()}")
    return result.stdout.strip()


def wait_window(name, timeout=15):
    deadline = time.time() + timeout
    while time.time() < deadline:
        ids = xdo("search", "--onlyvisible", "--name", name, check=False).split()
        if ids:
            return ids[0]
        time.sleep(0.1)
    fail(f"no window named {name!r} appeared")


def screenshot():
    raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=ENV,
                         capture_output=True, check=True).stdout
    if len(raw) != WIDTH * HEIGHT * 3:
        fail("unexpected screenshot size")
    return raw


def pixel(raw, x, y):
    i = (y * WIDTH + x) * 3
    return tuple(raw[i:i + 3])


def panel_origin(raw):
    """The top-left corner of the grey front plate."""
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if pixel(raw, x, y) == GREY and pixel(raw, x + 5, y + 5) == GREY:
                return x, y
    fail("the panel is not on the screen")


def focus_main():
    xdo("windowfocus", wait_window("^Quillmark"))
    time.sleep(0.2)


def start(workdir):
    process = subprocess.Popen([PROGRAM], cwd=workdir, env=ENV)
    STARTED.append(process)
    wait_window("^Quillmark")
    time.sleep(0.5)
    xdo("mousemove", str(WIDTH // 2), str(HEIGHT // 2), "click", "1")  # a click hides the splash
    time.sleep(0.3)
    return process


def click_mm(origin, x_mm, y_mm):
    xdo("mousemove", str(origin[0] + round(x_mm * 4)), str(origin[1] + round(y_mm * 4)),
        "click", "1")


def place(origin, menu_key, x_mm, y_mm, dialog, text=None):
    focus_main()
    xdo("key", "alt+e")
    time.sleep(0.3)
    xdo("key", menu_key)
    time.sleep(0.3)
    click_mm(origin, x_mm, y_mm)
    xdo("windowfocus", wait_window(dialog))
    if text:
        xdo("type", text)
    xdo("key", "Return")
    time.sleep(0.4)


def records(data):
    """The figure records of a version 2 document: (kind, body)."""
    if data[0:1] != b"H" or struct.unpack_from("<i", data, 1)[0] != 2:
        fail("not a version 2 document")
    n = struct.unpack_from("<i", data, 97)[0]
    path = data[101:101 + n].decode()
    pos, out = 101 + n, []
    while pos < len(data):
        kind = data[pos:pos + 1]
        pos += 1
        if kind == b"T":
            k = struct.unpack_from("<i", data, pos + 32)[0]
            line1 = data[pos + 36:pos + 36 + k]
            m = struct.unpack_from("<i", data, pos + 36 + k)[0]
            out.append(("T", struct.unpack_from("<ddd", data, pos), line1))
            pos += 40 + k + m
        elif kind == b"B":
            out.append(("B", struct.unpack_from("<ddddd", data, pos), None))
            pos += 48
        elif kind == b"C":
            out.append(("C", struct.unpack_from("<dddd", data, pos), None))
            pos += 40
        else:
            fail(f"unknown record {kind!r}")
    return path, out


def choose_panel():
    focus_main()
    xdo("key", "ctrl+n")
    xdo("windowfocus", wait_window("^New Patchpanel$"))
    xdo("type", os.path.basename(PANEL)[:6])  # selects the entry by its name
    xdo("key", "Return")
    time.sleep(0.5)


def window_rect(window):
    """Left, top, width and height of a window on the screen."""
    out = xdo("getwindowgeometry", "--shell", window)
    values = dict(line.split("=") for line in out.splitlines())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def run_hints(work):
    program = start(work)
    focus_main()
    xdo("key", "alt+h")
    time.sleep(0.3)
    xdo("key", "Return")  # the first item of the Help menu: HowTo
    help_window = wait_window("^How To \\.\\.\\.$")
    left, top, width, height = window_rect(help_window)

    def click_help(x, y):
        xdo("mousemove", str(left + x), str(top + y), "click", "1")
        time.sleep(0.2)

    fwd, hint = (width - 37 + 12, 8 + 60), (8 + 170, height - 38 + 12)
    click_help(*fwd)  # question 2: how to make a new panel
    click_help(*hint)
    dialog = wait_window("^New Patchpanel$", timeout=5)
    x, y = (int(v) for v in xdo("getmouselocation", "--shell").splitlines()[0:2]
            for v in [v.split("=")[1]])
    main_left, main_top, main_width, _ = window_rect(wait_window("^Quillmark"))
    if not (main_left <= x < main_left + main_width and main_top <= y < main_top + 60):
        fail(f"the pointer ended at {x},{y}, not on the tool bar")
    xdo("windowfocus", dialog)
    xdo("type", os.path.basename(PANEL)[:6])
    xdo("key", "Return")
    time.sleep(0.5)
    origin = panel_origin(screenshot())

    click_help(*fwd)
    click_help(*fwd)  # question 4: how to add a text
    click_help(*hint)
    time.sleep(2.5)  # the pointer travels, the button goes down and is clicked
    click_mm(origin, 89.3, 11)
    text_dialog = wait_window("^Edit Text$", timeout=5)
    xdo("windowfocus", text_dialog)
    xdo("key", "Escape")
    time.sleep(0.3)
    program.kill()
    print("hints: 1 passed, 0 failed")


def run_design(work):
    panel_name = os.path.basename(PANEL)
    document = os.path.join(work, "design.ppf")

    # First run: a new design with a text and a bar, saved.
    program = start(work)
    choose_panel()
    origin = panel_origin(screenshot())
    place(origin, "t", 89.3, 11, "^Edit Text$", "Uplink")   # over port 3 of the label row
    place(origin, "b", 121.3, 11, "^Edit Bar$")              # over port 5
    before = screenshot()
    focus_main()
    xdo("key", "ctrl+s")
    xdo("windowfocus", wait_window("^Save Patchpanel$"))
    xdo("type", document)
    xdo("key", "Return")
    for _ in range(50):
        if os.path.exists(document):
            break
        time.sleep(0.1)
    time.sleep(0.3)
    focus_main()
    xdo("key", "alt+F4")
    try:
        if program.wait(timeout=20) != 0:
            fail(f"the program ended with {program.returncode}")
    except subprocess.TimeoutExpired:
        fail("the program did not end on Exit after saving")

    # What was written.
    with open(document, "rb") as f:
        path, figures = records(f.read())
    if path != os.path.join(work, panel_name):
        fail(f"the document names the panel {path!r}")
    kinds = [k for k, _, _ in figures]
    if kinds != ["B", "T"]:
        fail(f"records {kinds}, expected a bar then a text")
    bar, text = figures[0][1], figures[1][1]
    if (bar[0], bar[1]) != (121.3, 11.0) or (text[0], text[1]) != (89.3, 11.0):
        fail(f"figures at {bar[:2]} and {text[:2]}, not on the snapped points")
    if figures[1][2] != b"Uplink":
        fail(f"text {figures[1][2]!r}")

    # Second run: open it again; the same design is shown.
    program = start(work)
    focus_main()
    xdo("key", "ctrl+o")
    xdo("windowfocus", wait_window("^Load Patchpanel$"))
    xdo("type", document)
    xdo("key", "Return")
    time.sleep(0.8)
    title = xdo("getwindowname", wait_window("^Quillmark"))
    if title != f"Quillmark - [design.ppf] - [{panel_name}]":
        fail(f"caption {title!r}")
    after = screenshot()
    origin2 = panel_origin(after)
    differing = 0
    for y in range(0, 40 * 4):
        for x in range(0, 150 * 4):
            a = pixel(before, origin[0] + x, origin[1] + y)
            b = pixel(after, origin2[0] + x, origin2[1] + y)
            if a != b and a != (255, 0, 0):  # the selection marks are gone after a load
                differing += 1
    if differing:
        fail(f"{differing} pixels of the panel differ after opening the saved design")
    text_px = (origin2[0] + round(89.3 * 4), origin2[1] + round(11 * 4))
    dark = sum(1 for dx in range(-30, 31) for dy in range(-8, 9)
               if sum(pixel(after, text_px[0] + dx, text_px[1] + dy)) < 200)
    if dark < 20:
        fail("the text is not drawn")
    focus_main()
    xdo("key", "alt+F4")
    if program.wait(timeout=20) != 0:
        fail(f"the program ended with {program.returncode}")
    print("design: 1 passed, 0 failed")


def drag_mm(origin, from_mm, to_mm):
    """A press at one point, a move and a release at another, as a hand would drag."""
    def px(p):
        return str(origin[0] + round(p[0] * 4)), str(origin[1] + round(p[1] * 4))
    xdo("mousemove", *px(from_mm), "mousedown", "1")
    time.sleep(0.2)
    mid = ((from_mm[0] + to_mm[0]) / 2, (from_mm[1] + to_mm[1]) / 2)
    xdo("mousemove", *px(mid))
    time.sleep(0.2)
    xdo("mousemove", *px(to_mm))
    time.sleep(0.2)
    xdo("mouseup", "1")
    time.sleep(0.3)


def wait_windows(name, count, timeout=10):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if len(xdo("search", "--onlyvisible", "--name", name, check=False).split()) == count:
            return
        time.sleep(0.1)
    fail(f"not {count} windows named {name!r}")


def longest_grey_run(raw):
    """The tallest stretch of the grey front plate in any column: the plate's height on screen."""
    best = 0
    for x in range(0, WIDTH, 4):
        run = 0
        for y in range(HEIGHT):
            run = run + 1 if pixel(raw, x, y) == GREY else 0
            best = max(best, run)
    return best


def run_editing(work):
    document = os.path.join(work, "editing.ppf")
    program = start(work)
    choose_panel()
    origin = panel_origin(screenshot())

    # A background field over port 3. The dialog refuses "abc", names the field and keeps it
    # selected, so that what is typed next replaces it.
    focus_main()
    xdo("key", "alt+e")
    time.sleep(0.3)
    xdo("key", "g")
    time.sleep(0.3)
    click_mm(origin, 89.3, 11)
    dialog = wait_window("^Edit Background Field$")
    xdo("windowfocus", dialog)
    xdo("key", "ctrl+a")
    xdo("type", "abc")
    xdo("key", "Return")
    wait_windows("^Edit Background Field$", 2)  # the dialog and the message over it
    xdo("key", "Return")
    wait_windows("^Edit Background Field$", 1)
    time.sleep(0.3)
    xdo("type", "48")
    xdo("key", "Return")
    wait_windows("^Edit Background Field$", 0)
    place(origin, "t", 89.3, 11, "^Edit Text$", "Uplink")
    focus_main()
    xdo("key", "alt+e")
    time.sleep(0.3)
    xdo("key", "Return")  # Select, the first item
    time.sleep(0.3)

    def save():
        focus_main()
        xdo("key", "ctrl+s")
        if not os.path.exists(document):
            xdo("windowfocus", wait_window("^Save Patchpanel$"))
            xdo("type", document)
            xdo("key", "Return")
        time.sleep(0.6)
        with open(document, "rb") as f:
            return f.read()

    def key(*keys):
        focus_main()
        for k in keys:
            xdo("key", k)
            time.sleep(0.3)

    placed = save()
    _, figures = records(placed)
    if [k for k, _, _ in figures] != ["C", "T"] or figures[0][1][2] != 48.0:
        fail(f"placed {figures}")

    # The field, not selected, grabbed 13 mm right of its centre and dragged one port pitch.
    drag_mm(origin, (102.3, 11), (118.3, 11))
    moved = save()
    field = records(moved)[1][0][1]
    if abs(field[0] - 105.3) > 1e-9 or field[1] != 11.0:
        fail(f"the field went to {field[:2]}, not one pitch on to (105.3, 11)")

    # A rubber band from the empty plate above the strip takes both; Delete is one step.
    drag_mm(origin, (60, 3), (125, 13))
    key("Delete")
    deleted = save()
    if records(deleted)[1]:
        fail("the band and Delete left figures")

    walk = [("ctrl+z", moved, "undo delete"), ("ctrl+z", placed, "undo move"),
            ("ctrl+y", moved, "redo move"), ("ctrl+shift+z", deleted, "redo delete"),
            ("ctrl+z", moved, "undo delete again")]
    for keys, expected, what in walk:
        key(keys)
        if save() != expected:
            fail(f"after {what} the saved file differs from the one saved then")

    # Ctrl+wheel over the view zooms to 150 and back.
    before = longest_grey_run(screenshot())
    xdo("mousemove", str(origin[0] + 400), str(origin[1] + 100))
    xdo("keydown", "ctrl", "click", "4", "keyup", "ctrl")
    time.sleep(0.6)
    zoomed = longest_grey_run(screenshot())
    if abs(zoomed - before * 1.5) > 3:
        fail(f"the plate is {zoomed} pixels high after Ctrl+wheel, {before} before")
    xdo("keydown", "ctrl", "click", "5", "keyup", "ctrl")
    time.sleep(0.6)

    # Changed again; Escape on the save question keeps the program, No then ends it.
    key("ctrl+z")
    key("alt+F4")
    xdo("windowfocus", wait_window("^Confirm$"))
    xdo("key", "Escape")
    time.sleep(1.0)
    if program.poll() is not None:
        fail("Escape on the save question ended the program")
    wait_windows("^Confirm$", 0)
    key("alt+F4")
    xdo("windowfocus", wait_window("^Confirm$"))
    xdo("key", "n")
    try:
        if program.wait(timeout=20) != 0:
            fail(f"the program ended with {program.returncode}")
    except subprocess.TimeoutExpired:
        fail("No on the save question did not end the program")
    with open(document, "rb") as f:
        if f.read() != moved:
            fail("No saved the document")
    print("editing: 1 passed, 0 failed")


def main():
    display = free_display()
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten",
                             "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ENV["DISPLAY"] = display
    work = tempfile.mkdtemp()
    try:
        for _ in range(50):
            if os.path.exists(f"/tmp/.X11-unix/X{display[1:]}"):
                break
            time.sleep(0.1)
        shutil.copy(PANEL, work)
        {"design": run_design, "hints": run_hints, "editing": run_editing}[SCENARIO](work)
    finally:
        for process in STARTED:
            if process.poll() is None:
                process.kill()
        xvfb.terminate()
        shutil.rmtree(work, ignore_errors=True)


STARTED = []
ENV = dict(os.environ)
ENV.pop("QT_QPA_PLATFORM", None)
main()
