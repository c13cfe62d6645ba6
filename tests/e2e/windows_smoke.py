"""The Windows build under Wine, driven through the same harness as on Linux: the window,
the graphical score board, a dart on the bull, the menu's Exit writing "darts.ini", the
close button, and a damaged "font.dat" refused by its child while the game plays on.

    windows_smoke.py --game stage/tarvelin.exe --assets ASSETS --wine /usr/lib/wine/wine64 [--prefix DIR]

The runs share a Wine prefix: with --prefix the tests' own (whose application data folders
the runs empty), else one made for this test program and removed after it.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import harness
from harness import GameRun, find_windows, ini_values, read_tga, xdotool

BULL = (560, 320)  # the pad's centre is the board's centre
WINE = None
PREFIX = None


class WineRun(GameRun):
    """A run of the Windows program under Wine, in a prefix shared by the runs of one test
    program; its application data folders are emptied before each run."""

    def __init__(self, **kw):
        super().__init__(with_assets=True, wrapper=[WINE], record=False, **kw)
        self.env["WINEPREFIX"] = PREFIX
        # Wine's errors stay: a failure shows them.
        self.env["WINEDEBUG"] = "fixme-all"
        self.env["WINEDLLOVERRIDES"] = "mscoree,mshtml="
        # There is no sound card here, and on Windows the library refuses to start without
        # one; ALSA's null device, under Wine's own ALSA driver, stands in for it.
        self.env["HOME"] = self.home
        with open(os.path.join(self.home, ".asoundrc"), "w") as f:
            f.write("pcm.!default {\n    type null\n}\n")
        for folder in (self.local_folder(), self.roaming_folder()):
            shutil.rmtree(folder, ignore_errors=True)

    def users_folder(self):
        users = os.path.join(PREFIX, "drive_c", "users")
        names = [n for n in os.listdir(users) if n != "Public"]
        return os.path.join(users, names[0])

    def local_folder(self):
        return os.path.join(self.users_folder(), "AppData", "Local", "Tarvelin")

    def roaming_folder(self):
        return os.path.join(self.users_folder(), "AppData", "Roaming", "Tarvelin")

    def passed_checks(self):
        try:
            with open(os.path.join(self.local_folder(), "passed-datafile-checks")) as f:
                return [line for line in f.read().split("\n") if line]
        except OSError:
            return []

    # Wine takes keys from the X server's own input, as a person types them, into the
    # window that has the focus; a key sent to the window alone does not reach it.
    def key(self, *names, delay=0.15):
        xdotool("windowfocus", "--sync", self.window, check=False)
        for name in names:
            xdotool("key", name)
            time.sleep(delay)

    def hold_key(self, name, seconds=0.2):
        xdotool("windowfocus", "--sync", self.window, check=False)
        xdotool("keydown", name)
        time.sleep(seconds)
        xdotool("keyup", name)
        time.sleep(0.15)

    # The Wine services that the game's start brings up inherit its output and hold it open
    # after the game has ended, so it goes to a file rather than a pipe; the game's own end
    # is the process's.
    def start(self):
        self.before = set(find_windows("Tarvelin"))
        self.log = os.path.join(self.bin, "wine.log")
        with open(self.log, "wb") as log:
            self.proc = subprocess.Popen(self.wrapper + [self.game] + self.args, cwd=self.dir, env=self.env,
                                         stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        return self

    def output(self, lines=30):
        with open(self.log, errors="replace") as f:
            return "".join(f.readlines()[-lines:])

    def wait_exit(self, timeout=40):
        try:
            self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            shown = self.window in find_windows("Tarvelin")
            subprocess.run(["import", "-window", "root", "/tmp/tarvelin-e2e-windows-exit.png"],
                           check=False, capture_output=True)
            self.save_backtrace("/tmp/tarvelin-e2e-windows-exit-threads.txt")
            self.proc.kill()
            self.proc.wait()
            raise AssertionError("the game did not exit within %s s; its window is %s "
                                 "(/tmp/tarvelin-e2e-windows-exit.png, its threads in "
                                 "/tmp/tarvelin-e2e-windows-exit-threads.txt); Wine wrote:\n%s"
                                 % (timeout, "still shown" if shown else "gone", self.output()))
        self.stdout = self.stderr = ""
        return self.proc.returncode

    def save_backtrace(self, path):
        """Where each of the game's threads waits, as Wine's debugger sees it."""
        info = subprocess.run([WINE, "winedbg", "--command", "info process"], env=self.env,
                              capture_output=True, text=True, timeout=60).stdout
        ids = [line.split()[0].lstrip("=") for line in info.splitlines() if "tarvelin" in line]
        if ids:
            trace = subprocess.run([WINE, "winedbg"], env=self.env, capture_output=True, text=True,
                                   input="attach 0x%s\nbt all\ndetach\nquit\n" % ids[0], timeout=60)
            with open(path, "w") as f:
                f.write(trace.stdout + trace.stderr)

    def wait_passed_checks(self, count, timeout=15.0):
        deadline = time.time() + timeout
        while len(self.passed_checks()) != count and time.time() < deadline:
            time.sleep(0.2)
        return len(self.passed_checks())


def shows_number(screen, digits, glyph, n, x, y):
    """True when the glyphs of n's three digits stand at (x, y), one pixel apart."""
    for k, d in enumerate((n // 100, n // 10 % 10, n % 10)):
        left = x + k * (glyph + 1)
        for gy, row in enumerate(digits):
            for gx in range(glyph):
                colour = row[d * glyph + gx]
                if colour != harness.MASK and screen.at(left + gx, y + gy) != colour:
                    return False
    return True


class WindowsSmokeTest(unittest.TestCase):
    def setUp(self):
        self.digits = read_tga(os.path.join(harness.ASSETS, "numbers.tga"))
        self.glyph = len(self.digits[0]) // 10

    def start(self, **kw):
        run = WineRun(**kw)
        self.addCleanup(run.cleanup)
        run.start()
        run.wait_window(timeout=60)
        return run

    def wait_numbers(self, run, *numbers):
        # The score board is 160 x 120 at (480, 0): fields 40 wide, numbers at row 1's top + 4.
        return run.wait_for(lambda s: all(shows_number(s, self.digits, self.glyph, n, 480 + 40 * k + 6, 34)
                                          for k, n in enumerate(numbers)),
                            timeout=15.0, what="the numbers %s" % (numbers,))

    def test_a_dart_on_the_bull_and_exit_writes_the_settings(self):
        run = self.start(files={"darts.ini": "[GAME]\nmaxPoints = 501\n"})
        run.key("Return")  # New game
        self.wait_numbers(run, 501, 0, 0, 501)
        run.throw(*BULL)
        self.wait_numbers(run, 451, 50, 50, 501)
        run.screenshot("/tmp/tarvelin-e2e-windows-bull.png")
        self.assertEqual(2, run.wait_passed_checks(2), "both datafiles passed their checks")
        run.hold_key("Escape")  # the game looks at Escape once a tick
        time.sleep(1.0)  # the menu's lines drift in; keys count once they are in place
        run.key("Up", "Return")  # Exit
        self.assertEqual(0, run.wait_exit())
        values = ini_values(run.read("darts.ini").decode())
        self.assertEqual("501", values[("GAME", "maxPoints")])
        self.assertEqual(15, len(values))

    def test_a_damaged_font_is_refused_and_the_close_button_ends_the_game(self):
        with open(os.path.join(harness.ASSETS, "font.dat"), "rb") as f:
            font = f.read()
        run = self.start(files={"font.dat": font[:len(font) // 2]})
        run.key("Return")  # New game: the game plays on with the library's font
        self.wait_numbers(run, 501, 0, 0, 501)
        self.assertEqual(1, run.wait_passed_checks(1), "only sounds.dat passed")
        run.press_close_button()
        self.assertEqual(0, run.wait_exit())
        self.assertIn(("GAME", "maxPoints"), ini_values(run.read("darts.ini").decode()))


def take_option(args, name):
    """Removes `name VALUE` from args and returns VALUE, or None."""
    if name not in args:
        return None
    i = args.index(name)
    value = args[i + 1]
    del args[i:i + 2]
    return value


def main():
    global WINE, PREFIX
    args = list(sys.argv)
    WINE = take_option(args, "--wine")
    PREFIX = take_option(args, "--prefix")
    sys.argv = args
    argv = harness.parse_args()
    if not os.environ.get("DISPLAY"):
        print("DISPLAY is not set: the end-to-end tests need an X server")
        sys.exit(1)
    own_prefix = not PREFIX or not os.path.isdir(os.path.join(PREFIX, "drive_c"))
    if own_prefix:
        PREFIX = tempfile.mkdtemp(prefix="tarvelin-wine-")
    wineserver = os.path.join(os.path.dirname(WINE), "wineserver")
    try:
        if own_prefix:
            env = dict(os.environ, WINEPREFIX=PREFIX, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
            subprocess.run([WINE, "wineboot", "--init"], env=env, check=True, capture_output=True)
            subprocess.run([wineserver, "--wait"], env=env)
        passed = unittest.main(argv=argv, verbosity=2, exit=False).result.wasSuccessful()
    finally:
        # A shared prefix may be serving the unit tests beside this one; its server ends
        # by itself once they are done.
        if own_prefix:
            subprocess.run([wineserver, "--kill"], env=dict(os.environ, WINEPREFIX=PREFIX))
            shutil.rmtree(PREFIX, ignore_errors=True)
    sys.exit(0 if passed else 1)


if __name__ == "__main__":
    main()
