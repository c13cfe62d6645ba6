"""The Windows program under Wine, driven through the end-to-end harness: a run of it, the
Wine prefix the runs share, and the start of a test program of them.

    PROGRAM --game stage/tarvelin.exe --assets ASSETS --wine /usr/lib/wine/wine64 [--prefix DIR]

With --prefix the runs use the tests' own prefix (whose application data folders each run
empties), else one made for this test program and removed after it.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import harness
from harness import GameRun, find_windows, xdotool

WINE = None
# How Wine is started: with the address space's layout fixed where the system allows it, since
# Wine's loader wants one fixed address that a randomized layout can have taken already.
LAUNCH = []
PREFIX = None
# Every wait on Wine has a bound, so that a Wine that hangs fails the test instead.
WINE_TOOL_SECONDS = 60


def wine_env(**extra):
    env = dict(os.environ, WINEPREFIX=PREFIX, WINEDLLOVERRIDES="mscoree,mshtml=")
    env.update(extra)
    return env


def users_folder():
    """The prefix's folder of the user Wine runs as."""
    users = os.path.join(PREFIX, "drive_c", "users")
    names = [n for n in os.listdir(users) if n != "Public"]
    return os.path.join(users, names[0])


class WineRun(GameRun):
    """A run of the Windows program under Wine, in a prefix shared by the runs of one test
    program; its application data folders are emptied before each run."""

    timeout_picture = "/tmp/tarvelin-e2e-windows-timeout.png"

    def __init__(self, program=None, **kw):
        super().__init__(with_assets=True, wrapper=[*LAUNCH], record=False, **kw)
        if program:
            self.game = os.path.join(os.path.dirname(harness.GAME), program)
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

    def local_folder(self):
        return os.path.join(users_folder(), "AppData", "Local", "Tarvelin")

    def roaming_folder(self):
        return os.path.join(users_folder(), "AppData", "Roaming", "Tarvelin")

    def history_path(self):
        return os.path.join(self.roaming_folder(), "history.sqlite3")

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

    def wait_window(self, timeout=60):
        try:
            return super().wait_window(timeout)
        except AssertionError as e:
            raise AssertionError("%s; %s" % (e, self.diagnose("start")))

    def wait_exit(self, timeout=40):
        try:
            self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            shown = self.window in find_windows("Tarvelin")
            found = self.diagnose("exit")
            self.proc.kill()
            self.proc.wait()
            raise AssertionError("the game did not exit within %s s; its window is %s; %s"
                                 % (timeout, "still shown" if shown else "gone", found))
        self.stdout = self.stderr = ""
        return self.proc.returncode

    def diagnose(self, when):
        """Leaves the screen and where each thread of the game's processes waits, as Wine's
        debugger sees it, in /tmp, and says where, with the end of what Wine wrote."""
        picture = "/tmp/tarvelin-e2e-windows-%s.png" % when
        threads = "/tmp/tarvelin-e2e-windows-%s-threads.txt" % when
        subprocess.run(["import", "-window", "root", picture], check=False, capture_output=True,
                       timeout=WINE_TOOL_SECONDS)
        try:
            info = subprocess.run([*LAUNCH, "winedbg", "--command", "info process"], env=self.env,
                                  capture_output=True, text=True, timeout=WINE_TOOL_SECONDS).stdout
            ids = [line.split()[0].lstrip("=") for line in info.splitlines() if "tarvelin" in line]
            script = "".join("attach 0x%s\nbt all\ndetach\n" % i for i in ids) + "quit\n"
            trace = subprocess.run([*LAUNCH, "winedbg"], env=self.env, capture_output=True, text=True,
                                   input=script, timeout=WINE_TOOL_SECONDS)
            found = info + trace.stdout + trace.stderr
        except subprocess.TimeoutExpired:
            found = "Wine's debugger did not answer within %d s\n" % WINE_TOOL_SECONDS
        with open(threads, "w") as f:
            f.write(found)
        return "the screen in %s, the threads in %s; Wine wrote:\n%s" % (picture, threads, self.output())

    def wait_passed_checks(self, count, timeout=15.0):
        deadline = time.time() + timeout
        while len(self.passed_checks()) != count and time.time() < deadline:
            time.sleep(0.2)
        return len(self.passed_checks())


def take_option(args, name):
    """Removes `name VALUE` from args and returns VALUE, or None."""
    if name not in args:
        return None
    i = args.index(name)
    value = args[i + 1]
    del args[i:i + 2]
    return value


def main(options=()):
    """Runs the test program's tests in a Wine prefix; returns nothing, exits with their
    result. `options` are more `--name VALUE` options of the program's own, given back in
    a dict before the tests run through `main.options`."""
    global WINE, PREFIX
    args = list(sys.argv)
    WINE = take_option(args, "--wine")
    machine = os.uname().machine
    fixed = subprocess.run(["setarch", machine, "-R", "true"], capture_output=True).returncode == 0
    LAUNCH[:] = (["setarch", machine, "-R"] if fixed else []) + [WINE]
    PREFIX = take_option(args, "--prefix")
    main.options = {name: take_option(args, name) for name in options}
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
            env = wine_env(WINEDEBUG="-all")
            subprocess.run([*LAUNCH, "wineboot", "--init"], env=env, check=True, capture_output=True,
                           stdin=subprocess.DEVNULL, timeout=4 * WINE_TOOL_SECONDS)
            subprocess.run([wineserver, "--wait"], env=env, timeout=4 * WINE_TOOL_SECONDS)
        passed = unittest.main(argv=argv, verbosity=2, exit=False).result.wasSuccessful()
    finally:
        # A shared prefix may be serving the unit tests beside this one; its server ends
        # by itself once they are done.
        if own_prefix:
            subprocess.run([wineserver, "--kill"], env=wine_env(), timeout=WINE_TOOL_SECONDS)
            shutil.rmtree(PREFIX, ignore_errors=True)
    sys.exit(0 if passed else 1)
