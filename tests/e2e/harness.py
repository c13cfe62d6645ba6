"""Drives the real game in a real window: start it in a working directory of its own,
find its window, move the mouse, press keys, read pixels, press the close button."""

import argparse
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

from Xlib import X, display as xdisplay, protocol

GAME = None
ASSETS = None
ORACLE = None
PART = ""

# Every run that plays records its ticks (--record); the recordings of a failing test are
# kept here (docs/testing.md), the others removed when the test ends.
KEPT_RECORDINGS = os.environ.get("TARVELIN_E2E_RECORDINGS",
                                 os.path.join(tempfile.gettempdir(), "tarvelin-e2e-recordings"))
_recording_dir = None
_recordings_made = 0
_test_recordings = []
# Command lines that play no session have nothing to record.
_NOT_RECORDED = {"--help", "--version", "--report", "--export", "--aim-map", "--checkout",
                 "--launch-plan", "--replay", "--record", "--host", "--join", "--host-room",
                 "--join-room", "--relay"}


def _recording_path():
    global _recording_dir, _recordings_made
    if _recording_dir is None:
        _recording_dir = tempfile.mkdtemp(prefix="tarvelin-e2e-rec-")
        # A run as another user (runuser) records too.
        os.chmod(_recording_dir, 0o1777)
    _recordings_made += 1
    path = os.path.join(_recording_dir, "run-%d.tvr" % _recordings_made)
    _test_recordings.append(path)
    return path


class KeepingResult(unittest.TextTestResult):
    """Keeps the recordings of a failing test's runs and removes those of a passing one."""

    def startTest(self, test):
        _test_recordings.clear()
        self._failed = False
        super().startTest(test)

    def addFailure(self, test, err):
        self._failed = True
        super().addFailure(test, err)

    def addError(self, test, err):
        self._failed = True
        super().addError(test, err)

    def stopTest(self, test):
        super().stopTest(test)
        for i, path in enumerate(_test_recordings):
            if not os.path.exists(path):
                continue
            if self._failed:
                os.makedirs(KEPT_RECORDINGS, exist_ok=True)
                kept = os.path.join(KEPT_RECORDINGS, "%s-%d.tvr" % (test.id(), i))
                shutil.move(path, kept)
                self.stream.writeln("the recording of %s is kept: %s (tarvelin --replay %s)"
                                    % (test.id(), kept, kept))
            else:
                os.remove(path)
        _test_recordings.clear()


def parse_args():
    """Takes --game, --assets, --oracle and --part off the command line and leaves the rest
    to unittest."""
    global GAME, ASSETS, ORACLE, PART
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--game", required=True)
    parser.add_argument("--assets", default="")
    parser.add_argument("--oracle", default="")
    parser.add_argument("--part", default="")
    args, rest = parser.parse_known_args()
    GAME = os.path.abspath(args.game)
    ASSETS = args.assets
    ORACLE = args.oracle
    PART = args.part
    return [sys.argv[0]] + rest


def part_of(suite, part):
    """The tests of part "K/N" of a suite: every N-th in the order of their names, from the
    K-th on, so that a long file runs as N processes side by side and its N parts together
    run each of its tests once."""
    try:
        k, n = (int(x) for x in part.split("/"))
    except ValueError:
        raise ValueError("a part is K/N, as 2/3: not %r" % part) from None
    if not 1 <= k <= n:
        raise ValueError("part %d/%d is not one of its %d" % (k, n, n))
    tests = []

    def flatten(tests_or_suite):
        for test in tests_or_suite:
            if isinstance(test, unittest.TestSuite):
                flatten(test)
            else:
                tests.append(test)
    flatten(suite)
    tests.sort(key=lambda test: test.id())
    picked = tests[k - 1::n]
    if not picked:
        raise ValueError("part %s has none of the %d tests" % (part, len(tests)))
    return unittest.TestSuite(picked)


class PartLoader(unittest.TestLoader):
    """Loads only the tests of the part given on the command line."""

    def loadTestsFromModule(self, module, *args, **kwargs):
        return part_of(super().loadTestsFromModule(module, *args, **kwargs), PART)


def own_display():
    """Starts an Xvfb of this test's own and points DISPLAY at it, so that test files can run
    side by side without sharing a pointer; the server ends with the test."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        print("Xvfb did not start")
        sys.exit(1)
    os.environ["DISPLAY"] = ":" + number.decode()
    import atexit
    atexit.register(lambda: (server.terminate(), server.wait()))


def main():
    argv = parse_args()
    if os.environ.get("TARVELIN_E2E_OWN_DISPLAY") == "1":
        own_display()
    if not os.environ.get("DISPLAY"):
        print("DISPLAY is not set: the end-to-end tests need an X server (scripts/test.sh starts Xvfb)")
        sys.exit(1)
    try:
        unittest.main(argv=argv, verbosity=2,
                      testLoader=PartLoader() if PART else unittest.defaultTestLoader,
                      testRunner=unittest.TextTestRunner(resultclass=KeepingResult, verbosity=2))
    finally:
        if _recording_dir:
            shutil.rmtree(_recording_dir, ignore_errors=True)


def xdotool(*args, check=True):
    return subprocess.run(["xdotool", *map(str, args)], check=check, capture_output=True, text=True).stdout


def find_windows(name):
    out = xdotool("search", "--onlyvisible", "--name", "^%s$" % name, check=False)
    return [int(w) for w in out.split()]


class GameRun:
    """One run of the game in a fresh working directory."""

    # One a test file: the files run side by side, and one's picture would replace another's.
    timeout_picture = os.path.join(tempfile.gettempdir(), "tarvelin-e2e-timeout-%d.png" % os.getpid())

    def __init__(self, with_assets=False, files=None, env=None, real_message_box=False, wrapper=None, args=None,
                 record=True):
        self.wrapper = wrapper or []
        self.args = list(args or [])
        # First, so that a command line refused stays refused for its own reason.
        self.recording = None
        if record and not _NOT_RECORDED.intersection(a.split("=")[0] for a in self.args):
            self.recording = _recording_path()
            self.args = ["--record", self.recording] + self.args
        self.dir = tempfile.mkdtemp(prefix="tarvelin-e2e-")
        self.bin = tempfile.mkdtemp(prefix="tarvelin-e2e-bin-")
        # The history and anything else the game keeps goes here, never into the real home.
        self.home = tempfile.mkdtemp(prefix="tarvelin-e2e-home-")
        self.message_log = os.path.join(self.bin, "message.txt")
        if with_assets and ASSETS and os.path.isdir(ASSETS):
            for name in os.listdir(ASSETS):
                shutil.copy(os.path.join(ASSETS, name), self.dir)
        for name, content in (files or {}).items():
            mode = "wb" if isinstance(content, bytes) else "w"
            with open(os.path.join(self.dir, name), mode) as f:
                f.write(content)
        self.env = dict(os.environ)
        if not real_message_box:
            # A stand-in for xmessage that records the text instead of waiting for OK.
            script = os.path.join(self.bin, "xmessage")
            with open(script, "w") as f:
                f.write('#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s"\n' % self.message_log)
            os.chmod(script, 0o755)
            self.env["PATH"] = self.bin + os.pathsep + self.env["PATH"]
        self.env["XDG_DATA_HOME"] = os.path.join(self.home, "data")
        self.env["XDG_CONFIG_HOME"] = os.path.join(self.home, "config")
        self.env["XDG_CACHE_HOME"] = os.path.join(self.home, "cache")
        self.env.update(env or {})
        self.game = GAME
        self.proc = None
        self.window = None
        self._display = None
        self._pointer = None

    # --- process -----------------------------------------------------------
    def start(self):
        # The library sets no _NET_WM_PID, so the game's window is the one that is new.
        self.before = set(find_windows("Tarvelin"))
        self.proc = subprocess.Popen(self.wrapper + [self.game] + self.args, cwd=self.dir, env=self.env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        return self

    def wait_exit(self, timeout=20):
        try:
            out, err = self.proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            out, err = self.proc.communicate()
            raise AssertionError("the game did not exit within %s s" % timeout)
        self.stdout, self.stderr = out.decode(errors="replace"), err.decode(errors="replace")
        return self.proc.returncode

    def output(self):
        """What the game wrote to its standard output and error, once it has ended."""
        return "%s %s" % (self.proc.stdout.read().decode(errors="replace"),
                          self.proc.stderr.read().decode(errors="replace"))

    def cleanup(self):
        if self.proc and self.proc.poll() is None:
            # A game still running here is one whose test failed: it is closed as a player
            # closes it, so that it writes its recording whole, and killed only if it stays.
            if self.window:
                try:
                    self.press_close_button()
                    self.proc.wait(timeout=5)
                except Exception:
                    pass
            if self.proc.poll() is None:
                self.proc.kill()
                self.proc.wait()
        if self._display:
            self._display.close()
            self._display = None
        shutil.rmtree(self.dir, ignore_errors=True)
        shutil.rmtree(self.bin, ignore_errors=True)
        shutil.rmtree(self.home, ignore_errors=True)

    def message(self):
        """What the game showed in its message box, if anything."""
        try:
            with open(self.message_log) as f:
                return f.read()
        except OSError:
            return ""

    def history_path(self):
        return os.path.join(self.env["XDG_DATA_HOME"], "tarvelin", "history.sqlite3")

    def path(self, name):
        return os.path.join(self.dir, name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    # --- window ------------------------------------------------------------
    def wait_window(self, timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.proc.poll() is not None:
                raise AssertionError("the game exited with %s before showing its window: %s %s"
                                     % (self.proc.returncode, self.message(), self.output()))
            for w in find_windows("Tarvelin"):
                if w not in self.before:
                    self.window = w
                    self.wait_for(lambda s: s.colours_on_grid() > 1, max(deadline - time.time(), 1.0),
                                  "the first frame")
                    return w
            time.sleep(0.1)
        raise AssertionError("no window titled Tarvelin appeared")

    def wait_for(self, condition, timeout=10.0, what="the screen to change"):
        """Reads the screen until condition(screen) holds and returns that screen; fails
        after `timeout` seconds (long, for a busy machine: only a failure waits it out),
        leaving the last screen in `timeout_picture`."""
        deadline = time.time() + timeout
        while True:
            screen = self.pixels()
            if condition(screen):
                return screen
            if time.time() > deadline:
                subprocess.run(["import", "-window", str(self.window), self.timeout_picture],
                               check=False, capture_output=True)
                raise AssertionError("waited %.1f s in vain for %s (%s)" % (timeout, what, self.timeout_picture))
            if self.proc.poll() is not None:
                raise AssertionError("the game exited with %s while waiting for %s"
                                     % (self.proc.returncode, what))
            time.sleep(0.02)

    def pointer(self):
        """The pointer picture as rows of (r, g, b), None where it is see-through."""
        if self._pointer is None:
            # The shipped "cursor.tga" shows; anything else there is missing or damaged, and
            # the game shows the library's arrow instead.
            shipped = os.path.join(ASSETS or "", "cursor.tga")
            cursor = self.path("cursor.tga")
            same = False
            if ASSETS and os.path.isfile(shipped) and os.path.isfile(cursor):
                with open(shipped, "rb") as f:
                    same = self.read("cursor.tga") == f.read()
            if same:
                self._pointer = [[None if c == MASK else c for c in row] for row in read_tga(cursor)]
            else:
                self._pointer = [[ARROW_COLOURS.get(ch) for ch in row] for row in LIBRARY_ARROW]
        return self._pointer

    def shows_pointer(self, screen, x, y):
        """True when the pointer is drawn with its top-left at (x, y) (to within the colour
        depth's rounding)."""
        for dy, row in enumerate(self.pointer()):
            for dx, colour in enumerate(row):
                # Drawn clipped at the window's edges like any sprite.
                if colour is None or x + dx >= screen.width or y + dy >= screen.height:
                    continue
                got = screen.at(x + dx, y + dy)
                if any(abs(g - c) > 8 for g, c in zip(got, colour)):
                    return False
        return True

    def geometry(self):
        out = xdotool("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=") for line in out.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def press_close_button(self):
        """What a window manager sends when its close button is pressed."""
        d = self.xdisplay()
        win = d.create_resource_object("window", self.window)
        wm_protocols = d.intern_atom("WM_PROTOCOLS")
        wm_delete = d.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=win, client_type=wm_protocols,
                                             data=(32, [wm_delete, X.CurrentTime, 0, 0, 0]))
        win.send_event(event, event_mask=X.NoEventMask)
        d.flush()

    def xdisplay(self):
        if not self._display:
            self._display = xdisplay.Display()
        return self._display

    # --- input ---------------------------------------------------------------
    def move(self, x, y):
        xdotool("mousemove", "--window", self.window, x, y)

    def button_down(self):
        xdotool("mousedown", 1)

    def button_up(self):
        xdotool("mouseup", 1)

    def key(self, *names, delay=0.08):
        for name in names:
            xdotool("key", "--window", self.window, name)
            time.sleep(delay)

    def hold_key(self, name, seconds=0.1):
        """A key held as a person holds it: the game polls some keys once a tick."""
        xdotool("keydown", "--window", self.window, name)
        time.sleep(seconds)
        xdotool("keyup", "--window", self.window, name)
        time.sleep(0.05)

    def point_at(self, x, y, what="the pointer over the holder"):
        """Moves the pointer to (x, y) until the game shows it there: a move made while the
        window is still settling may be lost. Returns that screen."""
        def there(screen):
            if self.shows_pointer(screen, x, y):
                return True
            self.move(x, y)
            return False
        return self.wait_for(there, what=what)

    def throw(self, pad_x, pad_y, holder=(559, 440), landing=True):
        """Grabs a dart in the holder, drags it onto the pad and lets go there. The pointer
        gives way to the dart in hand and comes back when the dart has landed; without
        `landing` (the winning dart, after which the game-over screen shows) that last
        wait is the caller's."""
        self.point_at(*holder)
        self.button_down()
        self.wait_for(lambda s: not self.shows_pointer(s, *holder), what="a dart in hand")
        # The throw window is a quarter of a second at the most: the move and the release go
        # in one call, as one process started is the slowest step on a busy machine.
        xdotool("mousemove", "--window", self.window, pad_x, pad_y, "mouseup", 1)
        if landing:
            self.wait_for(lambda s: self.shows_pointer(s, pad_x, pad_y),
                          what="the dart landing from (%d, %d)" % (pad_x, pad_y))

    # --- screen --------------------------------------------------------------
    def pixels(self):
        """The window's contents as rows of (r, g, b)."""
        d = self.xdisplay()
        win = d.create_resource_object("window", self.window)
        geo = win.get_geometry()
        img = win.get_image(0, 0, geo.width, geo.height, X.ZPixmap, 0xFFFFFFFF)
        data = img.data
        if isinstance(data, str):
            data = data.encode("latin-1")
        return Screen(data, geo.width, geo.height)

    def screenshot(self, path):
        subprocess.run(["import", "-window", str(self.window), path], check=True)


class Screen:
    def __init__(self, data, width, height):
        self.data, self.width, self.height = data, width, height

    def at(self, x, y):
        i = (y * self.width + x) * 4
        b, g, r = self.data[i], self.data[i + 1], self.data[i + 2]
        return (r, g, b)

    def count(self, colour, box):
        x0, y0, x1, y1 = box
        return sum(1 for y in range(y0, y1) for x in range(x0, x1) if self.at(x, y) == colour)

    def colours_on_grid(self, steps=8):
        """How many colours an even grid of points over the screen shows."""
        return len({self.at(self.width * i // steps, self.height * j // steps)
                    for i in range(steps) for j in range(steps)})


MASK = (255, 0, 255)
# The library's own arrow, which the game shows without "cursor.tga".
LIBRARY_ARROW = [
    "BB..............",
    "BWB.............",
    "BWWB............",
    "BWWWB...........",
    "BWWWWB..........",
    "BWWWWWB.........",
    "BWWWWWWB........",
    "BWWWWWWWB.......",
    "BWWWWWWWWB......",
    "BWWWWWBBB.......",
    "BWWBWWB.........",
    "BWB.BWWB........",
    ".B..BWWB........",
    ".....BWWB.......",
    ".....BWWB.......",
    "......BB........",
]
ARROW_COLOURS = {"B": (0, 0, 0), "W": (255, 255, 255)}


def read_tga(path):
    """An uncompressed 24- or 32-bit TGA as rows of (r, g, b), top row first."""
    with open(path, "rb") as f:
        data = f.read()
    id_length, image_type = data[0], data[2]
    width, height, depth, descriptor = struct.unpack("<HHBB", data[12:18])
    assert image_type == 2 and depth in (24, 32), "expected an uncompressed true-colour picture"
    step = depth // 8
    pixels = data[18 + id_length:]
    rows = []
    for y in range(height):
        start = y * width * step
        rows.append([(pixels[start + step * x + 2], pixels[start + step * x + 1], pixels[start + step * x])
                     for x in range(width)])
    if not descriptor & 0x20:  # stored bottom row first
        rows.reverse()
    return rows


def library_text(text):
    """Rows of '#'/'.' for how the library's built-in font draws the text."""
    out = subprocess.run([ORACLE, text], check=True, capture_output=True, text=True).stdout
    return out.split()


def shows_text(screen, x, y, text, colour=(255, 255, 255), from_column=0):
    """True when the screen shows exactly the text's lit pixels in the colour at (x, y),
    looking only from `from_column` on (where something drawn later may cover the start)."""
    for row, line in enumerate(library_text(text)):
        for col, ch in enumerate(line):
            if col < from_column:
                continue
            lit = screen.at(x + col, y + row) == colour
            if lit != (ch == "#"):
                return False
    return True

# The text score display's left edge at 640 x 480; the current player's line has a green
# marker left of it, and the pause's "Next player..." stands at the strip's foot.
TEXT_X0 = 480 + 12


def current_player(screen):
    """0 or 1 by the text display's marker; None when neither line has it."""
    if screen.at(TEXT_X0 - 6, 14) == (0, 255, 0):
        return 0
    if screen.at(TEXT_X0 - 6, 24) == (0, 255, 0):
        return 1
    return None


def shows_next_player(screen):
    # A dart resting at (506, 440) may turn its sprite over the first two letters.
    return shows_text(screen, TEXT_X0 + 12, 480 - 30, "Next player...", from_column=16)



def ini_values(text):
    """Parses a written darts.ini into {(section, key): value}."""
    values, section = {}, None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1]
        elif "=" in line and section:
            k, v = line.split("=", 1)
            values[(section, k.strip())] = v.strip()
    return values


def dismiss_message_boxes(timeout=5):
    """The library shows start-up errors with xmessage on X11; press its button."""
    deadline = time.time() + timeout
    found = False
    while time.time() < deadline:
        wins = find_windows("xmessage")
        if wins:
            for w in wins:
                xdotool("windowactivate", "--sync", w, check=False)
                xdotool("key", "--window", w, "Return", check=False)
            found = True
            time.sleep(0.3)
        elif found:
            return True
        else:
            time.sleep(0.1)
    return found


def shows_number(screen, digits, glyph, n, x, y):
    """True when the glyphs of n's three digits stand at (x, y), one pixel apart."""
    for k, d in enumerate((n // 100, n // 10 % 10, n % 10)):
        left = x + k * (glyph + 1)
        for gy, row in enumerate(digits):
            for gx in range(glyph):
                colour = row[d * glyph + gx]
                if colour != MASK and screen.at(left + gx, y + gy) != colour:
                    return False
    return True


# --- aiming and the result, without assets at 640 x 480 ------------------------------------
MISS = (482, 242)  # the pad's top-left corner: a point off the board
# The board's sectors clockwise from the right, 18 degrees each, and its default rims in
# percent of the radius: bull, outer bull, treble in and out, double in and out.
SECTORS = [6, 10, 15, 2, 17, 3, 19, 7, 16, 8, 11, 14, 9, 12, 5, 20, 1, 18, 4, 13]
RIMS = (3, 7, 48, 53, 88, 93)
# The pad: 160 pixels at (480, 240) over the board of 480 (radius 240) at the left.
PAD_X, PAD_Y, PAD_SIZE, BOARD = 480, 240, 160, 480


def scored(pad_x, pad_y):
    """The bed the game scores a release at (pad_x, pad_y), as its pad and board do."""
    bx = (pad_x - PAD_X) * BOARD // PAD_SIZE - BOARD // 2
    by = (pad_y - PAD_Y) * BOARD // PAD_SIZE - BOARD // 2
    d = int(math.sqrt(bx * bx + by * by)) * 100 // (BOARD // 2)
    if d < RIMS[0]:
        return "BULL"
    if d < RIMS[1]:
        return "OUTER"
    if d >= RIMS[5]:
        return "MISS"
    ring = "T" if RIMS[2] <= d < RIMS[3] else "D" if d >= RIMS[4] else "S"
    angle = math.degrees(math.atan2(by, bx)) % 360
    return ring + str(SECTORS[int((angle + 9) // 18) % 20])


def pad_point(bed):
    """The pad pixel nearest the middle of `bed` ("S5", "D16", "T20", "OUTER", "BULL") that
    the game scores as that bed."""
    if bed == "MISS":
        return MISS
    if bed in ("BULL", "OUTER"):
        radius, angle = (0.0 if bed == "BULL" else 0.05), 0.0
    else:
        radius = {"S": 0.3, "T": 0.505, "D": 0.905}[bed[0]]
        angle = math.radians(18 * SECTORS.index(int(bed[1:])))
    cx = BOARD / 2 + radius * BOARD / 2 * math.cos(angle)
    cy = BOARD / 2 + radius * BOARD / 2 * math.sin(angle)
    ideal = (PAD_X + cx * PAD_SIZE / BOARD, PAD_Y + cy * PAD_SIZE / BOARD)
    near = [(round(ideal[0]) + dx, round(ideal[1]) + dy) for dx in range(-3, 4) for dy in range(-3, 4)]
    hits = [p for p in near if scored(*p) == bed]
    assert hits, bed
    return min(hits, key=lambda p: (p[0] - ideal[0]) ** 2 + (p[1] - ideal[1]) ** 2)


def result_at(text):
    """Where the result's line starts on the game-over panel: centred, 232 down."""
    return 320 - 4 * len(text), 214 + 10 + 8


def shows_result(screen, text):
    """The result's line (the winner, or a solo game's result) in whatever colour the
    result's font has."""
    x, y = result_at(text)
    rows = library_text(text)
    first = next((r, c) for r, line in enumerate(rows) for c, ch in enumerate(line) if ch == "#")
    colour = screen.at(x + first[1], y + first[0])
    return colour != (0, 0, 0) and shows_text(screen, x, y, text, colour)


def persons_turn(run, screen, result):
    """Player 1 to throw, seen on two screens a moment apart (a computer's turn that has
    just begun shows player 1's marker until its first frame)."""
    def ready(s):
        return current_player(s) == 0 and not shows_next_player(s) and not shows_result(s, result)
    if not ready(screen):
        return False
    time.sleep(0.1)
    return ready(run.pixels())


def miss_until_result(run, result, timeout=300):
    """Player 1 misses every turn of theirs until the result shows; gives the screen and
    the turns missed."""
    deadline = time.time() + timeout
    turns = 0
    while time.time() < deadline:
        s = run.pixels()
        if shows_result(s, result):
            return s, turns
        if persons_turn(run, s, result):
            for _ in range(3):
                run.throw(*MISS)
            turns += 1
            # The pause may be over before a busy machine's next screen: the other's turn,
            # or their win, shows the person's turn is over as well.
            run.wait_for(lambda s: shows_next_player(s) or current_player(s) == 1
                         or shows_result(s, result), what="the person's turn to end")
        time.sleep(0.05)
    raise AssertionError("no result \"%s\" within %d s" % (result, timeout))
