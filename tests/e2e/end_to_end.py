#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real program in a real window under Xvfb, as a user would.

Usage: end_to_end.py PROGRAM PANEL SCENARIO ARTIFACTS

design    New from a bundled panel, a text and a bar placed with the mouse, Save, quit, start
          again, Open; checks what is shown and what was written.
hints     the help window's Hint moves the real pointer to the command's button and runs it.
zoom      the zoom box applies exactly the typed number; "Screen", typed in any case, fits the
          panel to the window, also each panel chosen with New or opened afterwards.
keyboard  the New dialog from the keyboard alone, on a folder with a single panel.
quit      closing the main window ends the program while the splash or the help window shows.
scale     at QT_SCALE_FACTOR=2 the window fits the screen and the view scrolls as its scroll bar
          shows.
labels    Import Labels from a CSV sheet by keyboard, saved as quillmark-ppd fill writes the same
          sheet; then Fill Ports by keyboard alone.
editing   an edit dialog refuses a bad length and keeps it selected; a field grabbed off its
          centre moves by the pointer's snapped distance; a rubber band selects, Delete removes,
          Undo and Redo walk the saved file back and forth to the byte; Ctrl+wheel zooms around
          the pointer; Escape on the save question keeps the program open.
print     File > Print through the print dialog onto the tests' private print server (CUPS_SERVER,
          its jobs' PDFs in QM_PRINT_JOBS): the dialog starts with the printer last used, and the
          queue gets the printout with that printer's calibration, which quillmark-ppd stored.
failure   fails on purpose, to show what a failing step leaves behind.

Every wait polls for what it expects (a window, a caption, a file, pixels on the screen) until
a deadline. A failing step names itself and saves a screenshot of the whole screen in ARTIFACTS.
The X server is the one named by QM_XVFB (default Xvfb).
"""
import os
import re
import resource
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import urllib.parse
import xml.etree.ElementTree as ElementTree

PROGRAM, PANEL, SCENARIO, ARTIFACTS = sys.argv[1:5]
PROGRAM, PANEL, ARTIFACTS = (os.path.abspath(p) for p in (PROGRAM, PANEL, ARTIFACTS))
PANELS = os.path.dirname(PANEL)
PANEL_NAME = os.path.basename(PANEL)
WIDTH, HEIGHT = 1280, 800
DEADLINE = 20.0  # seconds any one awaited change may take, also on a busy machine
GREY = (128, 128, 128)

ENV = dict(os.environ)
ENV.pop("QT_QPA_PLATFORM", None)
ENV.pop("QT_SCALE_FACTOR", None)
ENV.pop("DISPLAY", None)  # set to our own server's once it runs
# The program in the language of the source, whatever the machine's desktop speaks: the steps
# look for its English texts.
ENV.update(LANGUAGE="en", LANG="C.UTF-8", LC_ALL="C.UTF-8")
STARTED = []
XVFB = None
STEP = "starting"


def step(name):
    global STEP
    STEP = name


def fail(message):
    print(f"FAIL in step '{STEP}': {message}")
    if XVFB is not None and XVFB.poll() is None and "DISPLAY" in ENV:
        os.makedirs(ARTIFACTS, exist_ok=True)
        shot = os.path.join(ARTIFACTS, f"{SCENARIO}-failure.png")
        result = subprocess.run(["import", "-window", "root", shot], env=ENV,
                                capture_output=True)
        if result.returncode == 0:
            print("screenshot of the failure:", shot)
        else:
            print("no screenshot:", result.stderr.decode().strip())
    sys.exit(1)


def wait_for(what, probe, deadline=DEADLINE, interval=0.05):
    """Polls probe until it returns something true, and returns that. what names the awaited
    state; a callable gives that name when the wait fails, with what is seen then."""
    end = time.monotonic() + deadline
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            fail(f"waited {deadline:.0f} s for {what() if callable(what) else what}")
        time.sleep(interval)


# ---- the X server ----

def start_xvfb(width, height):
    """A display of our own on a number the server picks and names through -displayfd once it is
    ready; fails at once, with what the server said, if the server ends."""
    global XVFB
    program = os.environ.get("QM_XVFB", "Xvfb")
    read_end, write_end = os.pipe()
    log = tempfile.TemporaryFile()
    try:
        # -noreset: by default the server resets whenever its last client leaves, and a client
        # that connects during the reset is turned away.
        XVFB = subprocess.Popen([program, "-displayfd", str(write_end), "-screen", "0",
                                 f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"],
                                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=log)
    except OSError as error:
        fail(f"the X server {program!r} could not be started: {error}")
    os.close(write_end)
    announced, end = b"", time.monotonic() + DEADLINE
    while not announced.endswith(b"\n") and XVFB.poll() is None:
        ready, _, _ = select.select([read_end], [], [], 0.1)
        chunk = os.read(read_end, 16) if ready else b""
        if ready and not chunk:
            XVFB.wait(timeout=DEADLINE)  # closed without a word: the server is ending
        announced += chunk
        if time.monotonic() > end:
            fail(f"the X server {program!r} named no display within {DEADLINE:.0f} s")
    os.close(read_end)
    if not announced.endswith(b"\n"):
        code = XVFB.poll()
        log.seek(0)
        said = log.read().decode(errors="replace").strip().splitlines()[-5:]
        XVFB = None
        fail(f"the X server {program!r} exited with code {code} before it was ready: "
             f"{' | '.join(said) or 'it said nothing'}")
    ENV["DISPLAY"] = ":" + announced.decode().strip()
    wait_for(f"the X server on {ENV['DISPLAY']} to accept clients",
             lambda: subprocess.run(["xdotool", "getdisplaygeometry"], env=ENV,
                                    capture_output=True).returncode == 0)


# ---- looking at the screen ----

def xdo(*args, check=True):
    result = subprocess.run(["xdotool", *args], env=ENV, capture_output=True, text=True)
    if check and result.returncode != 0:
        fail(f"xdotool {' '.join(args)}: {result.stderr.strip()}")
    return result.stdout.strip()


def find_windows(name):
    """The visible windows whose names match the regular expression."""
    return xdo("search", "--onlyvisible", "--name", name, check=False).split()


def find_window(name):
    """The first visible window whose name matches the regular expression, or None."""
    ids = find_windows(name)
    return ids[0] if ids else None


def wait_window(name, deadline=DEADLINE):
    return wait_for(f"a window named {name!r}", lambda: find_window(name), deadline)


def wait_gone(name):
    wait_for(f"the window named {name!r} to close", lambda: find_window(name) is None)


def window_rect(window):
    """Left, top, width and height of a window on the screen."""
    values = dict(line.split("=") for line in
                  xdo("getwindowgeometry", "--shell", window).splitlines())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def title(window):
    return xdo("getwindowname", window, check=False)


def wait_title(expected):
    def probe():
        window = find_window("^Quillmark")
        return window and title(window) == expected
    wait_for(lambda: f"the caption {expected!r} (it is "
             f"{title(find_window('^Quillmark') or '')!r})", probe)


def pointer():
    values = dict(line.split("=") for line in xdo("getmouselocation", "--shell").splitlines())
    return int(values["X"]), int(values["Y"])


class Shot:
    """One capture of the whole screen (xwd's dump of the root window)."""

    def __init__(self):
        dump = subprocess.run(["xwd", "-root", "-silent"], env=ENV, capture_output=True).stdout
        if len(dump) < 100:
            fail("no screen capture")
        header = struct.unpack(">25I", dump[:100])
        self.width, self.height = header[4], header[5]
        self.line, self.size = header[12], header[11] // 8
        self.lsb_first = header[7] == 0
        self.data = dump[header[0] + header[19] * 12:]
        if self.size not in (3, 4) or len(self.data) < self.line * self.height:
            fail("unexpected screen capture format")
        # Where red, green and blue lie within a pixel's bytes.
        self.rgb = (2, 1, 0) if self.lsb_first else (self.size - 3, self.size - 2, self.size - 1)

    def pixel(self, x, y):
        i = y * self.line + x * self.size
        r, g, b = self.rgb
        return self.data[i + r], self.data[i + g], self.data[i + b]

    def find(self, rgb, test=lambda x, y: True):
        """The first pixel of a colour, in reading order, that also passes test."""
        pattern = bytes(reversed(rgb)) if self.lsb_first else bytes(rgb)
        lead = min(self.rgb)
        at = self.data.find(pattern)
        while at >= 0:
            y, rest = divmod(at - lead, self.line)
            if rest % self.size == 0:
                x = rest // self.size
                if y < self.height and x < self.width and test(x, y):
                    return x, y
            at = self.data.find(pattern, at + 1)
        return None

    def run(self, x, y, rgb):
        """How many pixels of a colour follow from (x, y) to the right."""
        n = 0
        while x + n < self.width and self.pixel(x + n, y) == rgb:
            n += 1
        return n


def panel_origin(shot, scale=1):
    """The top-left corner of the grey front plate, or None."""
    inset = 5 * scale
    return shot.find(GREY, lambda x, y: x + inset < shot.width and y + inset < shot.height
                     and shot.pixel(x + inset, y + inset) == GREY)


def wait_panel(scale=1):
    return wait_for("the panel on the screen", lambda: panel_origin(Shot(), scale))


def plate_width():
    shot = Shot()
    origin = panel_origin(shot)
    return shot.run(origin[0], origin[1], GREY) if origin else 0  # the top row: no label row yet


def outline_width(panel):
    """OutlineRight - OutlineLeft of a bundled panel, from the description beside it."""
    with open(os.path.splitext(panel)[0] + ".panel") as description:
        for line in description:
            fields = line.split("#")[0].split()
            if fields and fields[0] == "outline":
                return float(fields[4]) - float(fields[2])
    fail(f"no outline in the description of {panel}")


def pixels_at_zoom(zoom, millimetres):
    return round(zoom / 25 * millimetres)  # halves to even, as the view rounds


# ---- the program ----

class Program:
    def __init__(self, workdir, scale=1, limits=None, args=(), env=None):
        step("start the program")
        env = {**ENV, **(env or {})}
        if scale != 1:
            env["QT_SCALE_FACTOR"] = str(scale)
        self.scale = scale
        try:
            self.process = subprocess.Popen([PROGRAM, *args], cwd=workdir, env=env,
                                            preexec_fn=limits)
        except OSError as error:
            fail(f"{PROGRAM} could not be started: {error}")
        STARTED.append(self.process)

        def main_window():
            if self.process.poll() is not None:
                fail(f"the program ended with exit code {self.process.returncode} before its "
                     "main window showed")
            # Its own: another instance may show a window of that name too.
            ids = xdo("search", "--all", "--onlyvisible", "--pid", str(self.process.pid),
                      "--name", "^Quillmark", check=False).split()
            return ids[0] if ids else None

        self.main = wait_for("the main window", main_window)

    def splash(self):
        """The start picture while it shows: a window of 400 x 250 logical pixels."""
        for window in self.windows():
            if window != self.main and window_rect(window)[2:] == (400 * self.scale,
                                                                   250 * self.scale):
                return window
        return None

    def hide_splash(self):
        step("hide the start picture")
        splash = self.splash()
        if splash:
            left, top, width, height = window_rect(splash)
            xdo("mousemove", str(left + width // 2), str(top + height // 2), "click", "1")
            wait_for("the start picture to hide", lambda: self.splash() is None)

    def focus(self, window=None):
        xdo("windowfocus", "--sync", window or self.main)

    def command(self, *keys):
        """Keys pressed in the main window."""
        self.focus()
        xdo("key", *keys)

    def windows(self):
        return set(xdo("search", "--onlyvisible", "--pid", str(self.process.pid),
                       check=False).split())

    def menu(self, menu_key, item_key):
        """Opens a menu of the menu bar and chooses an item by its key."""
        shown = self.windows()
        self.command(menu_key)
        menu = wait_for("the menu to open", lambda: self.windows() - shown)
        xdo("key", item_key)
        wait_for("the menu to close", lambda: not (self.windows() & menu))

    def dialog(self, name, *keys, text=None):
        """Waits for a dialog, focuses it, types text and presses keys in it."""
        window = wait_window(name)
        self.focus(window)
        if text is not None:
            xdo("type", "--delay", "20", text)
        if keys:
            xdo("key", *keys)
        return window

    def wait_end(self, why):
        try:
            code = self.process.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            fail(f"the program still runs {DEADLINE:.0f} s after {why}")
        if code != 0:
            fail(f"the program ended with exit code {code} after {why}")


def choose_panel(program, name):
    step(f"New with {name}")
    program.command("ctrl+n")
    program.dialog("^New Patchpanel$", "Return", text=name[:10])  # typing selects the entry
    wait_gone("^New Patchpanel$")
    wait_title(f"Quillmark - [{name}]")


def new_design(work, name=PANEL_NAME):
    """The program started in work with a new design on a panel: the program and the top-left
    corner of the panel on the screen."""
    program = Program(work)
    program.hide_splash()
    choose_panel(program, name)
    return program, wait_panel()


def open_document(program, path):
    step(f"Open {os.path.basename(path)}")
    program.command("ctrl+o")
    program.dialog("^Load Patchpanel$", "Return", text=path)
    wait_gone("^Load Patchpanel$")


def write_document(path, panel):
    """An empty version 2 document of a panel."""
    name = panel.encode()
    with open(path, "wb") as f:
        f.write(b"H" + struct.pack("<i", 2) + bytes(92) + struct.pack("<i", len(name)) + name)


def at_mm(origin, x_mm, y_mm):
    """The screen point of a point on the panel at zoom 100, 4 pixels a millimetre."""
    return origin[0] + round(x_mm * 4), origin[1] + round(y_mm * 4)


def click_mm(origin, x_mm, y_mm):
    xdo("mousemove", *map(str, at_mm(origin, x_mm, y_mm)), "click", "1")


def region(shot, x, y, radius):
    return [shot.pixel(x + dx, y + dy) for dy in range(-radius, radius + 1)
            for dx in range(-radius, radius + 1)]


def place(program, origin, menu_key, x_mm, y_mm, dialog, text=None):
    step(f"place a figure with Edit > {menu_key} at {x_mm}, {y_mm} mm")
    point = at_mm(origin, x_mm, y_mm)
    before = region(Shot(), *point, 12)
    program.menu("alt+e", menu_key)
    click_mm(origin, x_mm, y_mm)
    program.dialog(dialog, "Return", text=text)
    wait_gone(dialog)
    wait_for("the new figure on the screen", lambda: region(Shot(), *point, 12) != before)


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


# ---- the scenarios ----

def run_design(work):
    document = os.path.join(work, "design.ppf")

    # First run: a new design with a text and a bar, saved.
    program, origin = new_design(work)
    place(program, origin, "t", 89.3, 11, "^Edit Text$", "Uplink")  # over port 3 of the row
    place(program, origin, "b", 121.3, 11, "^Edit Bar$")  # over port 5
    before = Shot()
    step("Save")
    program.command("ctrl+s")
    program.dialog("^Save Patchpanel$", "Return", text=document)
    wait_title(f"Quillmark - [design.ppf] - [{PANEL_NAME}]")
    step("Exit")
    program.command("alt+F4")
    program.wait_end("Exit with the design saved")

    step("read the saved document")
    with open(document, "rb") as f:
        path, figures = records(f.read())
    if path != os.path.join(work, PANEL_NAME):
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
    program = Program(work)
    program.hide_splash()
    open_document(program, document)
    wait_title(f"Quillmark - [design.ppf] - [{PANEL_NAME}]")
    step("compare the opened design with the saved one")

    def differing():
        after = Shot()
        origin2 = panel_origin(after)
        if not origin2:
            return None
        count = 0
        for y in range(0, 40 * 4):
            for x in range(0, 150 * 4):
                a = before.pixel(origin[0] + x, origin[1] + y)
                b = after.pixel(origin2[0] + x, origin2[1] + y)
                if a != b and a != (255, 0, 0):  # the selection marks are gone after a load
                    count += 1
        return count, after, origin2

    last = [None]

    def same():
        last[0] = differing()
        return last[0] if last[0] is not None and last[0][0] == 0 else None

    _, after, origin2 = wait_for(
        lambda: f"the opened design to look as saved ({last[0][0] if last[0] else 'all'} "
        "pixels of the panel differ after opening the saved design)", same, interval=0.1)
    text_px = at_mm(origin2, 89.3, 11)
    dark = sum(1 for dx in range(-30, 31) for dy in range(-8, 9)
               if sum(after.pixel(text_px[0] + dx, text_px[1] + dy)) < 200)
    if dark < 20:
        fail("the text is not drawn")
    step("Exit")
    program.command("alt+F4")
    program.wait_end("Exit")


def run_hints(work):
    program = Program(work)
    program.hide_splash()
    step("open the help window")
    program.menu("alt+h", "Return")  # the first item of the Help menu: HowTo
    help_window = wait_window("^How To \\.\\.\\.$")
    left, top, width, height = window_rect(help_window)

    def click_help(x, y):
        xdo("mousemove", str(left + x), str(top + y), "click", "1")

    fwd, hint = (width - 37 + 12, 8 + 60), (8 + 170, height - 38 + 12)
    step("Hint of question 2: New")
    click_help(*fwd)
    click_help(*hint)
    dialog = wait_window("^New Patchpanel$")
    x, y = pointer()
    main_left, main_top, main_width, _ = window_rect(program.main)
    if not (main_left <= x < main_left + main_width and main_top <= y < main_top + 60):
        fail(f"the pointer ended at {x},{y}, not on the tool bar")
    program.focus(dialog)
    xdo("type", "--delay", "20", PANEL_NAME[:10])
    xdo("key", "Return")
    wait_title(f"Quillmark - [{PANEL_NAME}]")
    origin = wait_panel()

    step("Hint of question 4: the text tool")
    click_help(*fwd)
    click_help(*fwd)
    click_help(*hint)
    # The pointer travels to the tool button, rests, and the button is clicked some 0.8 s after
    # it arrived; until then a click on the label makes nothing.
    wait_for("the pointer on the tool bar",
             lambda: main_top <= pointer()[1] < main_top + 60, interval=0.1)

    def click_until_dialog():
        click_mm(origin, 89.3, 11)
        end = time.monotonic() + 0.5
        while time.monotonic() < end:
            if find_window("^Edit Text$"):
                return True
            time.sleep(0.05)
        return False

    wait_for("the Edit Text dialog after a click with the text tool", click_until_dialog,
             interval=0)
    program.dialog("^Edit Text$", "Escape")
    wait_gone("^Edit Text$")
    program.process.kill()


def run_zoom(work):
    for name in ("19in-1U-24port.ppd", "10in-1U-12port.ppd"):
        shutil.copy(os.path.join(PANELS, name), work)
    wide, narrow = (outline_width(os.path.join(PANELS, n))
                    for n in ("19in-1U-24port.ppd", "10in-1U-12port.ppd"))
    document = os.path.join(work, "wide.ppf")
    write_document(document, os.path.join(work, "19in-1U-24port.ppd"))

    program, _ = new_design(work, "19in-1U-24port.ppd")
    window_width = window_rect(program.main)[2]

    def expect_width(what, millimetres, zoom):
        expected = pixels_at_zoom(zoom, millimetres)
        wait_for(lambda: f"{what}: the plate {expected} pixels wide (zoom {zoom}; it is "
                 f"{plate_width()})", lambda: abs(plate_width() - expected) <= 1)

    def fit(millimetres):
        return round((window_width - 40) * 25 / millimetres)

    step("type into the zoom box")
    program.command("Tab")  # from the view to the zoom box, which selects its text
    for typed in ("15", "5", "7"):
        step(f"type {typed!r} into the zoom box")
        if typed != "15":
            xdo("key", "ctrl+a")
        xdo("type", "--delay", "50", typed)
        expect_width(f"typed {typed}", wide, int(typed))
    step("type 'screen' into the zoom box")
    xdo("key", "ctrl+a")
    xdo("type", "--delay", "50", "screen")
    expect_width("typed screen", wide, fit(wide))

    choose_panel(program, "10in-1U-12port.ppd")
    expect_width("New with Screen shown", narrow, fit(narrow))
    open_document(program, document)
    wait_title("Quillmark - [wide.ppf] - [19in-1U-24port.ppd]")
    expect_width("Open with Screen shown", wide, fit(wide))
    program.process.kill()


def run_keyboard(work):
    program = Program(work)
    program.hide_splash()
    step("Enter in the New dialog with nothing selected")
    program.command("ctrl+n")
    dialog = program.dialog("^New Patchpanel$", "Return")
    error = wait_window("^Error$")
    program.focus(error)
    xdo("key", "Return")
    wait_gone("^Error$")
    step("Down and Enter in the New dialog")
    program.focus(dialog)
    xdo("key", "Down", "Return")

    def chosen():
        if find_window("^Error$"):
            fail("Down and Enter said \"No File Selected\"")
        return title(program.main) == f"Quillmark - [{PANEL_NAME}]"

    wait_for("the chosen panel in the caption", chosen)
    wait_panel()

    # A design made and saved with the keys alone: not one mouse event from here on.
    document = os.path.join(work, "keys.ppf")
    step("New Text from the menu, the port cursor to port 3, Enter")
    program.menu("alt+e", "t")
    program.command(*["Right"] * 4, "Return")  # ports and midpoints: port 3 is the fifth stop
    program.dialog("^Edit Text$", "Return", text="Uplink")
    wait_gone("^Edit Text$")
    step("the new text one port right with the arrows, then let go with Escape")
    program.command("Right", "Right", "Escape")
    step("Select from the menu: the cursor followed the text, Enter selects it, the arrows move it")
    program.menu("alt+e", "Return")  # the first item: Select
    program.command("Return", "Right", "Right")
    step("Save")
    program.command("ctrl+s")
    program.dialog("^Save Patchpanel$", "Return", text=document)
    wait_title(f"Quillmark - [keys.ppf] - [{PANEL_NAME}]")
    wait_written(document)
    with open(document, "rb") as f:
        _, figures = records(f.read())
    texts = [(round(values[0], 1), line1) for kind, values, line1 in figures if kind == "T"]
    if texts != [(121.3, b"Uplink")] or len(figures) != 1:
        fail(f"the keys made {figures}, not one text \"Uplink\" at port 5 (121.3 mm)")
    program.process.kill()


def run_quit(work):
    program = Program(work)
    step("close the main window while the start picture shows")
    if not program.splash():
        fail("the start picture had gone before the main window could be closed")
    program.command("alt+F4")
    program.wait_end("its main window closed while the start picture showed")

    program = Program(work)
    program.hide_splash()
    step("close the main window while the help window shows")
    program.menu("alt+h", "Return")
    wait_window("^How To \\.\\.\\.$")
    program.command("alt+F4")
    program.wait_end("its main window closed while the help window showed")


def run_scale(work):
    scale = 2
    document = os.path.join(work, "design.ppf")
    write_document(document, os.path.join(work, PANEL_NAME))
    program = Program(work, scale)
    program.hide_splash()
    step("the window on the screen")
    left, top, width, height = window_rect(program.main)
    if left < 0 or top < 0 or left + width > WIDTH or top + height > HEIGHT:
        fail(f"the main window ({width}x{height} at {left},{top}) does not fit the "
             f"{WIDTH}x{HEIGHT} screen")
    open_document(program, document)
    wait_title(f"Quillmark - [design.ppf] - [{PANEL_NAME}]")
    origin = wait_panel(scale)
    # The view's width at zoom 100 with its margins: 10 pixels left of it, 10 right of the panel.
    content = 10 + pixels_at_zoom(100, outline_width(PANEL)) + 10

    def scroll_bar():
        """(track left, track right, thumb left, thumb width, y) of the horizontal scroll bar, in
        the middle row of the rows near the window's bottom that hold one white run (the thumb)
        beside the groove."""
        shot, rows = Shot(), []
        for y in range(top + height - 1, top + height // 2, -1):
            runs, x = [], left
            while x < left + width:
                n = shot.run(x, y, shot.pixel(x, y))
                runs.append((x, n, shot.pixel(x, y)))
                x += n
            long = [r for r in runs if r[1] >= 20 * scale]
            white = [r for r in long if r[2] == (255, 255, 255)]
            other = {r[2] for r in long if r[2] != (255, 255, 255)}
            if (len(white) == 1 and len(other) == 1 and len(long) <= 3
                    and sum(r[1] for r in long) > width * 0.8):
                rows.append((min(r[0] for r in long), max(r[0] + r[1] for r in long),
                             white[0][0], white[0][1], y))
            elif rows:
                break
        return rows[len(rows) // 2] if len(rows) > 2 else None

    step("the scroll bar after opening")
    bar = wait_for("the horizontal scroll bar", scroll_bar)
    track_left, track_right, thumb_left, thumb_width, bar_y = bar
    viewport = width - 2 * scale  # the scroll box's frame
    expected = (track_right - track_left) * viewport / (content * scale)
    if abs(thumb_left - track_left) > 2 * scale:
        fail(f"the thumb starts at {thumb_left - track_left} in its track while the view shows "
             "the panel's left edge")
    if abs(thumb_width - expected) > 0.1 * expected:
        fail(f"the thumb is {thumb_width} pixels wide; the visible part of the view makes it "
             f"{expected:.0f}")
    if origin[0] - left != 10 * scale + scale:
        fail(f"the panel starts {origin[0] - left} pixels into the window")

    step("drag the thumb to the right end")
    grab = thumb_left + thumb_width // 2
    xdo("mousemove", str(grab), str(bar_y), "mousedown", "1")
    xdo("mousemove", str(grab + (track_right - track_left) // 2), str(bar_y))
    xdo("mousemove", str(track_right + 40), str(bar_y), "mouseup", "1")

    def at_right_end():
        now = scroll_bar()
        return now if now and abs(now[2] + now[3] - now[1]) <= 2 * scale else None

    now = wait_for("the thumb at the right end of its track", at_right_end)
    if abs(now[3] - thumb_width) > 2:
        fail(f"the thumb changed its width from {thumb_width} to {now[3]} while scrolling")
    shot = Shot()
    edge = (left + scale + viewport - 10 * scale - 1, origin[1] + scale)
    if shot.pixel(*edge) != GREY or shot.pixel(edge[0] + 2 * scale, edge[1]) == GREY:
        fail("the panel's right edge is not 10 pixels before the view's right edge")
    if shot.pixel(left + scale + 2, origin[1] + scale) != GREY:
        fail("the panel does not fill the view's left edge after scrolling to the right")
    program.process.kill()


def wait_written(path, since=0):
    """Waits for path to exist with a modification time, in nanoseconds, after since."""
    wait_for(f"{os.path.basename(path)} to be written",
             lambda: os.path.exists(path) and os.stat(path).st_mtime_ns > since)


def run_labels(work):
    panel = os.path.join(work, PANEL_NAME)
    sheet = os.path.join(work, "ports.csv")
    with open(sheet, "w", encoding="utf-8") as f:
        f.write('row;port;text;fill\n1;1;Uplink;#FFC0C0\n1;2;"AP; hall";#FFC0C0\n1;3;B\u00fcro;\n')
    document = os.path.join(work, "labels.ppf")

    program, origin = new_design(work)
    step("Import Labels")
    program.command("ctrl+i")
    program.dialog("^Import Labels$", "Return", text=sheet)
    wait_gone("^Import Labels$")

    # Ports 1 and 2 share one pink field: pink between them at the strip's top edge.
    def between():
        return Shot().pixel(*at_mm(origin, 65.3, 7.5))

    wait_for("the shared field between ports 1 and 2", lambda: between() == (255, 192, 192))
    step("Save")
    program.command("ctrl+s")
    program.dialog("^Save Patchpanel$", "Return", text=document)
    wait_title(f"Quillmark - [labels.ppf] - [{PANEL_NAME}]")
    wait_written(document)

    step("quillmark-ppd fill")
    tool = os.path.join(os.path.dirname(PROGRAM), "quillmark-ppd")
    filled = os.path.join(work, "filled.ppf")
    result = subprocess.run([tool, "fill", panel, sheet, filled], capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"quillmark-ppd fill: {result.stderr.strip()}")
    with open(document, "rb") as a, open(filled, "rb") as b:
        if a.read() != b.read():
            fail("the imported design saves other figures than quillmark-ppd fill writes")

    # Fill Ports with the keyboard alone: a prefix, Enter; every port gets its label, the three
    # imported ones replaced.
    step("Fill Ports")
    saved = os.stat(document).st_mtime_ns
    program.menu("alt+e", "f")
    program.dialog("^Fill Ports$", "Return", text="X-")
    wait_gone("^Fill Ports$")
    step("Save the filled design")
    program.command("ctrl+s")
    wait_written(document, saved)

    def texts():
        with open(document, "rb") as f:
            _, figures = records(f.read())
        return sorted(t for k, _, t in figures if k == "T")

    expected = sorted(f"X-{n}".encode() for n in range(1, 25))
    wait_for("the filled labels in the saved file", lambda: texts() == expected)
    step("Exit")
    program.command("alt+F4")
    program.wait_end("Exit with the design saved")


def drag_mm(origin, from_mm, to_mm):
    """Press at one point, move on through the middle and let go at another."""
    def at(x_mm, y_mm):
        return map(str, at_mm(origin, x_mm, y_mm))
    middle = ((from_mm[0] + to_mm[0]) / 2, (from_mm[1] + to_mm[1]) / 2)
    xdo("mousemove", *at(*from_mm), "mousedown", "1")
    xdo("mousemove", *at(*middle))
    xdo("mousemove", *at(*to_mm), "mouseup", "1")


def run_editing(work):
    document = os.path.join(work, "editing.ppf")
    program, origin = new_design(work)

    # A background field over port 3: its dialog refuses "abc" with a message over it, and
    # afterwards has the refused length selected, so that what is typed next replaces it.
    step("a length the field's dialog refuses")
    program.menu("alt+e", "g")
    click_mm(origin, 89.3, 11)
    dialog = program.dialog("^Edit Background Field$", "ctrl+a")
    xdo("type", "--delay", "20", "abc")
    xdo("key", "Return")
    wait_for("the message over the dialog",
             lambda: len(find_windows("^Edit Background Field$")) == 2)
    xdo("key", "Return")
    wait_for("the message to close",
             lambda: find_windows("^Edit Background Field$") == [dialog])
    wait_for("the dialog to have the keyboard again", lambda: xdo("getwindowfocus") == dialog)
    step("a length typed over the refused one")
    xdo("type", "--delay", "20", "48")
    xdo("key", "Return")
    wait_gone("^Edit Background Field$")
    place(program, origin, "t", 89.3, 11, "^Edit Text$", "Uplink")
    program.menu("alt+e", "Return")  # Select, the first item

    def save(first=False):
        since = os.stat(document).st_mtime_ns if os.path.exists(document) else 0
        program.command("ctrl+s")
        if first:
            program.dialog("^Save Patchpanel$", "Return", text=document)
        wait_written(document, since)
        with open(document, "rb") as f:
            return f.read()

    step("save the placed figures")
    placed = save(first=True)
    figures = records(placed)[1]
    if [k for k, _, _ in figures] != ["C", "T"] or figures[0][1][2] != 48.0:
        fail(f"placed {figures}, not a field 48 mm long and a text")

    step("drag the field by a point 13 mm right of its centre, one port pitch on")
    drag_mm(origin, (102.3, 11), (118.3, 11))
    moved = save()
    field = records(moved)[1][0][1]
    if abs(field[0] - 105.3) > 1e-9 or field[1] != 11.0:
        fail(f"the field went to {field[:2]}, not one pitch on to (105.3, 11)")

    step("a rubber band from the empty plate above the strip, then Delete")
    drag_mm(origin, (60, 3), (125, 13))
    program.command("Delete")
    deleted = save()
    if records(deleted)[1]:
        fail(f"the band and Delete left {records(deleted)[1]}")

    for keys, expected, what in [("ctrl+z", moved, "undo the delete"),
                                 ("ctrl+z", placed, "undo the move"),
                                 ("ctrl+y", moved, "redo the move"),
                                 ("ctrl+shift+z", deleted, "redo the delete"),
                                 ("ctrl+z", moved, "undo the delete again")]:
        step(what)
        program.command(keys)
        if save() != expected:
            fail("the saved file differs from the one saved at that step")

    # With the pointer over the plate 20 mm in, left of the strip: Ctrl+wheel zooms to 150 and
    # back, and the plate's point under the pointer stays there, so the grey from the pointer to
    # the strip grows from 29.3 mm at 4 pixels to 6 pixels a millimetre.
    step("Ctrl+wheel")
    pointer_at = (origin[0] + 80, origin[1] + 44)
    xdo("mousemove", *map(str, pointer_at))

    def to_strip():
        return Shot().run(*pointer_at, GREY)

    if abs(to_strip() - 117) > 2:
        fail(f"{to_strip()} grey pixels from the pointer to the strip at zoom 100")
    xdo("keydown", "ctrl", "click", "4", "keyup", "ctrl")
    wait_for(lambda: f"176 grey pixels from the pointer to the strip (it is {to_strip()})",
             lambda: abs(to_strip() - 176) <= 2)
    xdo("keydown", "ctrl", "click", "5", "keyup", "ctrl")
    wait_for(lambda: f"117 grey pixels again (it is {to_strip()})",
             lambda: abs(to_strip() - 117) <= 2)

    step("Escape on the save question")
    program.command("ctrl+z")
    program.command("alt+F4")
    program.dialog("^Confirm$", "Escape")
    wait_gone("^Confirm$")
    step("the save question again: the program still runs; No ends it")
    program.command("alt+F4")
    program.dialog("^Confirm$", "n")
    program.wait_end("No on the save question")
    with open(document, "rb") as f:
        if f.read() != moved:
            fail("No on the save question wrote the document")


def full_disk():
    """In the program's process before it starts: no file may grow past 64 bytes, less than any
    document, as on a full disk; a write past it fails instead of ending the process."""
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (64, 64))


def run_closing(work):
    document = os.path.join(work, "full.ppf")
    program = Program(work, limits=full_disk)
    program.hide_splash()
    choose_panel(program, PANEL_NAME)
    origin = wait_panel()
    place(program, origin, "b", 121.3, 11, "^Edit Bar$")
    step("close, answer Yes and save onto the full disk")
    program.command("alt+F4")
    program.dialog("^Confirm$", "y")
    program.dialog("^Save Patchpanel$", "Return", text=document)
    step("the failed save is reported and the window stays with the design")
    program.dialog("^Quill Mark$", "Return")
    wait_gone("^Quill Mark$")
    if program.process.poll() is not None:
        fail(f"the program ended (exit code {program.process.returncode}) after a failed save")
    if find_window("^Quillmark") != program.main:
        fail("the main window has gone after a failed save")
    if os.path.exists(document) or [n for n in os.listdir(work) if n.startswith(".quillmark-")]:
        fail("the failed save left a file behind")
    step("close again and answer No")
    program.command("alt+F4")
    program.dialog("^Confirm$", "n")
    program.wait_end("No on the save question")


def run_argument(work):
    """quillmark FILE, as the file manager starts it through the desktop entry's %f."""
    document = os.path.join(work, "given.ppf")
    write_document(document, os.path.join(work, PANEL_NAME))
    program = Program(work, args=[document])
    step("the document given opens at start")
    wait_title(f"Quillmark - [given.ppf] - [{PANEL_NAME}]")
    program.command("alt+F4")
    program.wait_end("Exit after opening the given document")

    program = Program(work, args=[PANEL_NAME])  # relative to the folder it starts in
    step("a panel definition given starts a new design")
    wait_title(f"Quillmark - [{PANEL_NAME}]")
    program.command("alt+F4")
    program.wait_end("Exit with the new design unchanged")

    program = Program(work, args=[os.path.join(work, "missing.ppf")])
    step("a missing file is reported and the window starts empty")
    program.dialog("^Quill Mark$", "Return")
    wait_gone("^Quill Mark$")
    wait_title("Quillmark")
    program.command("alt+F4")
    program.wait_end("Exit after the missing file")


def no_recovery_question(why):
    step(f"no recovery question: {why}")
    time.sleep(2)
    if find_window("^Recover Unsaved Work$"):
        fail(f"Recover Unsaved Work shows, though {why}")


def choose(program, key):
    """Picks a choice of the one copy in Recover Unsaved Work by its key, then OK."""
    window = program.dialog("^Recover Unsaved Work$")
    time.sleep(0.3)  # keys typed before its first paint are lost
    program.focus(window)
    xdo("key", key)
    time.sleep(0.3)
    program.focus(window)
    xdo("key", "Return")


def run_recovery(work):
    """Designs changed and never saved survive the program being killed."""
    panel = os.path.join(work, PANEL_NAME)
    recovery = os.path.join(ENV["XDG_DATA_HOME"], "quillmark", "recovery")

    # An opened document with labels imported, killed: the file stays as it was, the labels come
    # back, and Save writes them into it.
    document = os.path.join(work, "rack.ppf")
    write_document(document, panel)
    with open(document, "rb") as f:
        before = f.read()
    sheet = os.path.join(work, "ports.csv")
    with open(sheet, "w", encoding="utf-8") as f:
        f.write("row,port,text\n1,3,Uplink\n")
    program = Program(work)
    program.hide_splash()
    open_document(program, document)
    wait_title(f"Quillmark - [rack.ppf] - [{PANEL_NAME}]")
    step("Import Labels")
    program.command("ctrl+i")
    program.dialog("^Import Labels$", "Return", text=sheet)
    wait_gone("^Import Labels$")
    step("wait past the recovery copy's 5 s, then kill the program")
    time.sleep(8)
    program.process.kill()
    program.process.wait()
    with open(document, "rb") as f:
        if f.read() != before:
            fail("the document on disk changed without a save")

    program = Program(work)
    step("the next start offers the design; Restore is the default")
    program.dialog("^Recover Unsaved Work$", "Return")
    wait_gone("^Recover Unsaved Work$")
    wait_title(f"Quillmark - [rack.ppf*] - [{PANEL_NAME}]")  # restored work is unsaved work
    step("Save writes the imported labels into the document")
    program.command("ctrl+s")
    wait_for("the document to be saved", lambda: open(document, "rb").read() != before)
    _, figures = records(open(document, "rb").read())
    if [f[2] for f in figures if f[0] == "T"] != [b"Uplink"]:
        fail(f"the saved design holds {figures}, not the imported label")
    program.command("alt+F4")
    program.wait_end("Exit with the restored design saved")
    program = Program(work)
    no_recovery_question("the restored design was saved")
    program.command("alt+F4")
    program.wait_end("Exit")

    # An untitled design, while its instance runs and after: never taken by a second instance,
    # kept by Later, gone with Discard.
    first, origin = new_design(work)
    place(first, origin, "t", 89.3, 11, "^Edit Text$", "Patch")
    time.sleep(8)
    second = Program(work)
    no_recovery_question("the instance that wrote the copy still runs")
    second.command("alt+F4")
    second.wait_end("Exit of the second instance")
    first.process.kill()
    first.process.wait()

    program = Program(work)
    step("Later keeps the copy")
    choose(program, "alt+l")
    wait_gone("^Recover Unsaved Work$")
    wait_title("Quillmark")
    program.command("alt+F4")
    program.wait_end("Exit after Later")
    program = Program(work)
    step("offered again; Discard deletes it")
    choose(program, "alt+d")
    wait_gone("^Recover Unsaved Work$")
    program.command("alt+F4")
    program.wait_end("Exit after Discard")
    program = Program(work)
    no_recovery_question("the copy was discarded")
    program.command("alt+F4")
    program.wait_end("Exit")

    # A copy that cannot be read: reported and set aside, not deleted.
    with open(os.path.join(recovery, "broken.json"), "w") as f:
        f.write("{ not json")
    with open(os.path.join(recovery, "broken.ppf"), "wb") as f:
        f.write(b"H")
    program = Program(work)
    step("a damaged copy is reported")
    program.dialog("^Error$", "Return")
    wait_gone("^Error$")
    no_recovery_question("the only copy is damaged")
    if not os.path.exists(os.path.join(recovery, "broken.json.damaged")) or \
            not os.path.exists(os.path.join(recovery, "broken.ppf.damaged")):
        fail(f"the damaged copy was not set aside: {sorted(os.listdir(recovery))}")
    program.command("alt+F4")
    program.wait_end("Exit")

    # The two paths that once lost work: No on the save question and then Escape in the file
    # dialog, and a file named on the command line after Restore.
    first, origin = new_design(work)
    place(first, origin, "t", 89.3, 11, "^Edit Text$", "Kept")
    step("No on the save question, then Escape in Open's file dialog: the design stays")
    first.command("ctrl+o")
    first.dialog("^Confirm$", "n")
    first.dialog("^Load Patchpanel$", "Escape")
    wait_gone("^Load Patchpanel$")
    wait_title(f"Quillmark* - [{PANEL_NAME}]")
    step("wait past the recovery copy's 5 s, then kill the program")
    time.sleep(8)
    first.process.kill()
    first.process.wait()
    given = os.path.join(work, "given.ppf")
    write_document(given, panel)
    program = Program(work, args=[given])
    step("its copy is offered; after Restore, the file given asks the save question first")
    program.dialog("^Recover Unsaved Work$", "Return")
    wait_gone("^Recover Unsaved Work$")
    program.dialog("^Confirm$", "Escape")
    wait_gone("^Confirm$")
    wait_title(f"Quillmark* - [{PANEL_NAME}]")
    step("closing asks about the restored design too")
    program.command("alt+F4")
    program.dialog("^Confirm$", "n")
    program.wait_end("No on the save question")


def pdf_frames(pdf):
    """The page size of the first page of a PDF and the frames on it (the closed paths stroked
    with the 0.3 mm pen), as (width, height) in millimetres, read with mutool."""
    trace = subprocess.run(["mutool", "trace", pdf], capture_output=True, text=True, timeout=60)
    page = ElementTree.fromstring(trace.stdout).find("page")
    if page is None:
        fail(f"{pdf} has no page")
    mm = 25.4 / 72
    box = [float(v) for v in page.get("mediabox").split()]
    frames = []
    for path in page.iter("stroke_path"):
        a, b, c, d, e, f = (float(v) for v in path.get("transform").split())
        if abs(float(path.get("linewidth")) * (a * a + b * b) ** 0.5 * mm - 0.3) > 0.01:
            continue
        points = [(a * float(p.get("x")) + c * float(p.get("y")) + e,
                   b * float(p.get("x")) + d * float(p.get("y")) + f)
                  for p in path if p.tag in ("moveto", "lineto")]
        if len(points) == 4:
            xs, ys = [x for x, _ in points], [y for _, y in points]
            pen = float(path.get("linewidth")) * (a * a + b * b) ** 0.5
            frames.append(((max(xs) - min(xs) + pen) * mm, (max(ys) - min(ys) + pen) * mm))
    return ((box[2] - box[0]) * mm, (box[3] - box[1]) * mm), frames


def run_tool(work, *args):
    """quillmark-ppd beside the program, in the test's folder; a failure fails the step."""
    tool = os.path.join(os.path.dirname(PROGRAM), "quillmark-ppd")
    result = subprocess.run([tool, *args], cwd=work, env=ENV, capture_output=True, text=True,
                            timeout=DEADLINE)
    if result.returncode != 0:
        fail(f"quillmark-ppd {' '.join(args)}: {result.stderr}")
    return result.stdout


def lone_row_document(work, height):
    """lone.ppf: one label row 230 mm wide and Height high, with texts at ports 1 and 10."""
    with open(os.path.join(work, "lone.panel"), "w") as f:
        f.write("outline 0 0 30 245\nradius 3\ncolumn-grid 15 20 10\nport-rows 22\n"
                f"label 5 230 {height}\nlabel-rows 3\n")
    with open(os.path.join(work, "lone.csv"), "w") as f:
        f.write("row,port,text\n1,1,A1\n1,10,A10\n")
    run_tool(work, "lone.panel", "lone.ppd")
    run_tool(work, "fill", "lone.ppd", "lone.csv", "lone.ppf")


def keep_settings(text):
    """Adds lines to the program's settings file, as the program keeps them."""
    folder = os.path.join(ENV["XDG_CONFIG_HOME"], "Quillmark")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "quillmark.conf"), "a") as f:
        f.write(text)


def print_as_started(program):
    """File > Print, and Print in the print dialog as it starts."""
    program.command("ctrl+p")
    program.dialog("^Print$", "Return")
    wait_gone("^Print$")


def run_print(work):
    jobs = os.environ["QM_PRINT_JOBS"]

    step("a design of one label row, 230 x 12 mm, and a calibration of 98 % across")
    lone_row_document(work, 12)
    run_tool(work, "calibration", "--printer", "quillmark-second", "--x-scale", "98")
    # The printer last used, as the program keeps it; not the print server's default.
    keep_settings("\n[Printing]\nLastPrinter=quillmark-second\n")

    before = set(os.listdir(jobs))
    program = Program(work, args=["lone.ppf"])
    wait_title("Quillmark - [lone.ppf] - [lone.ppd]")
    step("File > Print, and Print in the print dialog as it starts")
    print_as_started(program)
    new = wait_for("the job's PDF from the queue",
                   lambda: sorted(f for f in os.listdir(jobs)
                                  if f.endswith(".pdf") and f not in before))
    if len(new) != 1 or not new[0].startswith("quillmark-second-"):
        fail(f"the jobs are {new}, not one on quillmark-second")
    step("the queue got A4 landscape, the frame 98 % of 231 mm across and 13 mm down")
    (width, height), frames = pdf_frames(os.path.join(jobs, new[0]))
    # A4 as Qt sizes paper, in whole points: 842 x 595.
    if abs(width - 842 * 25.4 / 72) > 0.01 or abs(height - 595 * 25.4 / 72) > 0.01:
        fail(f"the page is {width:.2f} x {height:.2f} mm")
    if len(frames) != 1 or abs(frames[0][0] - 226.38) > 0.05 or abs(frames[0][1] - 13.0) > 0.05:
        fail(f"the frames measure {frames}")
    program.command("alt+F4")
    program.wait_end("Exit after printing")


def run_tape(work):
    jobs = os.environ["QM_PRINT_JOBS"]

    def new_jobs(before):
        return wait_for("the printer's commands from the tape queue",
                        lambda: sorted(f for f in os.listdir(jobs)
                                       if f.endswith(".prn") and f not in before))

    step("a design of one label row, 230 x 8 mm, for the 180 dpi tape printer with 12 mm tape")
    lone_row_document(work, 8)
    keep_settings("\n[Printing]\nLastPrinter=quillmark-tape180\n\n[TapeWidth]\nquillmark-tape180=12\n")

    before = set(os.listdir(jobs))
    program = Program(work, args=["lone.ppf"])
    wait_title("Quillmark - [lone.ppf] - [lone.ppd]")
    step("File > Print, and Print in the print dialog as it starts")
    print_as_started(program)
    new = new_jobs(before)
    if len(new) != 1 or not new[0].startswith("quillmark-tape180-"):
        fail(f"the jobs are {new}, not one on quillmark-tape180")
    step("the tool prints the same on the same tape")
    before = set(os.listdir(jobs))
    run_tool(work, "print", "lone.ppf", "--printer", "quillmark-tape180")
    tool_jobs = new_jobs(before)
    with open(os.path.join(jobs, new[0]), "rb") as a, open(os.path.join(jobs, tool_jobs[0]), "rb") as b:
        if a.read() != b.read():
            fail(f"{new[0]} and {tool_jobs[0]} differ")
    program.command("alt+F4")
    program.wait_end("Exit after printing")


def run_panels(work):
    jobs = os.environ["QM_PRINT_JOBS"]
    bundled = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                           "panels", "10in-1U-12port.ppd")
    elsewhere = os.path.join(work, "elsewhere")
    os.makedirs(elsewhere)
    keep_settings("\n[Printing]\nLastPrinter=quillmark-second\n")

    program = Program(elsewhere)  # a folder without any panel definition
    wait_title("Quillmark")
    program.hide_splash()
    step("File > New Panel Definition: a 10-inch panel with 12 ports, from the keys alone")
    program.menu("alt+f", "d")
    program.dialog("^Panel Definition$")
    for key, text in (("alt+m", "ten12"), ("alt+n", "Aaa ten-inch test panel"),
                      ("alt+w", "254"), ("alt+h", "44.45"), ("alt+a", "5.5"),
                      ("alt+f", "41.75"), ("alt+p", "15.5"), ("alt+c", "12"), ("alt+r", "27.5"),
                      ("alt+l", "34"), ("alt+t", "186"), ("alt+g", "8"), ("alt+s", "7")):
        xdo("key", key, "ctrl+a")
        xdo("type", "--delay", "10", text)
    xdo("key", "alt+v")
    wait_gone("^Panel Definition$")
    own = os.path.join(ENV["XDG_DATA_HOME"], "quillmark", "panels")
    step("the panel is in the user's panels, its definition the tool's byte for byte")
    with open(os.path.join(own, "ten12.ppd"), "rb") as a, open(bundled, "rb") as b:
        if a.read() != b.read():
            fail("ten12.ppd differs from the bundled 10in-1U-12port.ppd")
    with open(os.path.join(own, "ten12.panel")) as f:
        if not f.readline().startswith("# Aaa ten-inch test panel"):
            fail("ten12.panel does not begin with its description")

    step("File > New from Library: a design on it")
    program.menu("alt+f", "b")
    # Typing the start of its description finds it in the list.
    program.dialog("^New from Library$", "Return", text="Aaa")
    wait_gone("^New from Library$")
    wait_for("the design on ten12.ppd", lambda: "[ten12.ppd]" in title(program.main))
    step("File > Print: the frame is the strip of the description and 0.5 mm around it")
    before = set(os.listdir(jobs))
    print_as_started(program)
    new = wait_for("the job's PDF from the queue",
                   lambda: sorted(f for f in os.listdir(jobs)
                                  if f.endswith(".pdf") and f not in before))
    (_, _), frames = pdf_frames(os.path.join(jobs, new[0]))
    if len(frames) != 1 or abs(frames[0][0] - 187.0) > 0.05 or abs(frames[0][1] - 9.0) > 0.05:
        fail(f"the frames measure {frames}, not 187 x 9 mm")
    program.command("alt+F4")
    program.wait_end("Exit after printing")


def run_guide(work):
    """F1 opens the guide in the windows' language: the desktop's opener, xdg-open, is one of
    the test's own that notes the page it was given."""
    bin_dir = os.path.join(work, "bin")
    os.makedirs(bin_dir)
    opened = os.path.join(work, "opened")
    with open(os.path.join(bin_dir, "xdg-open"), "w") as script:
        script.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{opened}"\n')
    os.chmod(os.path.join(bin_dir, "xdg-open"), 0o755)
    path = bin_dir + os.pathsep + ENV.get("PATH", "")
    for language, title in (("de", "Quillmark-Benutzerhandbuch"), ("en", "Quillmark User Guide")):
        program = Program(work, env={"LANGUAGE": language, "PATH": path})
        program.hide_splash()
        step(f"F1 in the program in '{language}'")
        if os.path.exists(opened):
            os.remove(opened)
        program.command("F1")
        with_page = wait_for("the browser to be given the guide",
                             lambda: os.path.exists(opened) and open(opened).read().strip())
        url = urllib.parse.urlsplit(with_page)
        page = urllib.parse.unquote(url.path)
        if url.scheme != "file" or not os.path.isfile(page):
            fail(f"the browser was given {with_page}, not a page of the guide")
        with open(page, encoding="utf-8") as f:
            found = re.search(r"<title>(.*?)</title>", f.read())
        if not found or found.group(1) != title:
            fail(f"F1 in '{language}' opened {page}, titled {found and found.group(1)!r}")
        program.command("alt+F4")
        program.wait_end(f"Exit after F1 in '{language}'")


def run_failure(work):
    program = Program(work)
    step("a step that fails on purpose")
    wait_for("something that never comes", lambda: False, deadline=0.2)


def main():
    step("start the X server")
    start_xvfb(WIDTH, HEIGHT)
    work = tempfile.mkdtemp()
    # The program's settings and recovery copies in folders of the test's own, never the user's.
    for name, folder in (("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                         ("XDG_CACHE_HOME", "cache")):
        ENV[name] = os.path.join(work, "." + folder)
    try:
        shutil.copy(PANEL, work)
        scenarios = {"design": run_design, "hints": run_hints, "zoom": run_zoom,
                     "keyboard": run_keyboard, "quit": run_quit, "scale": run_scale,
                     "labels": run_labels, "editing": run_editing, "closing": run_closing,
                     "argument": run_argument, "recovery": run_recovery,
                     "print": run_print, "tape": run_tape, "panels": run_panels, "guide": run_guide,
                     "failure": run_failure}
        if SCENARIO not in scenarios:
            fail(f"no scenario {SCENARIO!r}")
        scenarios[SCENARIO](work)
        print(f"{SCENARIO}: 1 passed, 0 failed")
    finally:
        for process in STARTED:
            if process.poll() is None:
                process.kill()
                process.wait()
        if XVFB is not None:
            XVFB.terminate()
            XVFB.wait()
        shutil.rmtree(work, ignore_errors=True)


main()
