"""The Windows build plays the Linux build online over loopback under one display, each by
real drags in its own window: directly with the Windows game hosting, and through the
Windows relay with the Linux game hosting a room. Each side sees the other's darts score,
and both histories hold the same darts.

    windows_online.py --game stage/tarvelin.exe --assets ASSETS --wine /usr/lib/wine/wine64
                      --linux-game LINUX_BUILD/tarvelin [--prefix DIR]
"""

import os
import socket
import sqlite3
import subprocess
import time
import unittest

import harness
import wine_run
from harness import GameRun, find_windows, read_tga, shows_number
from wine_run import WineRun

BULL = (560, 320)  # the pad's centre is the board's centre
SINGLE_1 = (567, 297)  # a single 1, between the outer bull and the triple ring
INI = "[GAME]\ndifficulty = 0\nmaxPoints = 301\ndoubleIn = 0\ndoubleOut = 0\n"


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def new_window(run, timeout=60):
    """The run's window, whatever it shows yet (a host waiting shows a line of text)."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        if run.proc.poll() is not None:
            raise AssertionError("the game exited with %s" % run.proc.returncode)
        for w in find_windows("Tarvelin"):
            if w not in run.before:
                run.window = w
                return w
        time.sleep(0.1)
    raise AssertionError("no window titled Tarvelin appeared")


def darts(path):
    db = sqlite3.connect(path)
    try:
        return db.execute("SELECT d.player, d.turn, d.dart, d.ring, d.sector, d.points,"
                          " d.score_after FROM darts d ORDER BY d.turn, d.player, d.dart").fetchall()
    finally:
        db.close()


class WindowsOnlineTest(unittest.TestCase):
    def setUp(self):
        self.digits = read_tga(os.path.join(harness.ASSETS, "numbers.tga"))
        self.glyph = len(self.digits[0]) // 10

    def linux_run(self, args):
        run = GameRun(with_assets=True, files={"darts.ini": INI}, args=args)
        run.game = wine_run.main.options["--linux-game"]
        run.timeout_picture = "/tmp/tarvelin-e2e-windows-online-linux-timeout.png"
        self.addCleanup(run.cleanup)
        return run

    def windows_run(self, args):
        run = WineRun(files={"darts.ini": INI}, args=args)
        self.addCleanup(run.cleanup)
        return run

    def shows_scores(self, run, first, second):
        """Both players' scores on the graphical score board: fields 40 wide from (480, 0),
        the first and the last of its top row."""
        return run.wait_for(lambda s: shows_number(s, self.digits, self.glyph, first, 486, 34)
                            and shows_number(s, self.digits, self.glyph, second, 606, 34),
                            timeout=20.0, what="the scores %d and %d" % (first, second))

    @staticmethod
    def throw_on_turn(run, target, timeout=40.0):
        """Throws once the holder gives a dart: on the other's turn and in the pause between
        turns the local pointer may not show, and a grab takes nothing."""
        deadline = time.time() + timeout
        holder = (559, 440)
        while time.time() < deadline:
            try:
                run.move(*holder)
                run.wait_for(lambda s: run.shows_pointer(s, *holder), timeout=2.0,
                             what="the pointer over the holder")
                run.button_down()
            except AssertionError:
                continue
            try:
                run.wait_for(lambda s: not run.shows_pointer(s, *holder), timeout=1.5,
                             what="a dart in hand")
            except AssertionError:
                run.button_up()
                time.sleep(0.3)
                continue
            run.move(*target)
            run.button_up()
            run.wait_for(lambda s: run.shows_pointer(s, *target),
                         what="the dart landing on (%d, %d)" % target)
            return
        run.screenshot("/tmp/tarvelin-e2e-windows-online-no-dart.png")
        raise AssertionError("the holder gave no dart within %s s "
                             "(/tmp/tarvelin-e2e-windows-online-no-dart.png)" % timeout)

    def start_pair(self, host, join):
        host.start()
        new_window(host)
        # Side by side, so that each drag lands in its own window.
        harness.xdotool("windowmove", host.window, 640, 0)
        time.sleep(0.3)
        join.start()
        deadline = time.time() + 30
        while True:
            try:
                new_window(join)
                break
            except AssertionError:
                # A joiner that comes before the host is in its room is told so and ends;
                # as a person would, it is started again.
                if "no one is waiting in room" not in join.output() or time.time() > deadline:
                    raise
                join.start()
        for side in (host, join):
            self.shows_scores(side, 301, 301)

    def exchange(self, host, join):
        """The host throws a bull and a single 1, the joiner two bulls; each sees the
        other's darts score."""
        for target in (BULL, SINGLE_1):
            self.throw_on_turn(host, target)
        self.throw_on_turn(host, BULL)
        self.shows_scores(join, 301 - 101, 301)
        host.screenshot("/tmp/tarvelin-e2e-windows-online-host.png")
        for _ in range(3):
            self.throw_on_turn(join, BULL)
        self.shows_scores(host, 200, 151)
        join.screenshot("/tmp/tarvelin-e2e-windows-online-join.png")
        for side in (host, join):
            side.press_close_button()
        for side in (host, join):
            self.assertEqual(0, side.wait_exit(timeout=40))
        played = darts(host.history_path())
        self.assertEqual([50, 1, 50, 50, 50, 50], [d[5] for d in played])
        self.assertEqual([0, 0, 0, 1, 1, 1], [d[0] for d in played])
        self.assertEqual(played, darts(join.history_path()))

    def test_the_windows_game_hosts_and_the_linux_game_joins(self):
        port = free_port()
        host = self.windows_run(["--host", str(port), "--player1", "Ann"])
        join = self.linux_run(["--join", "127.0.0.1:%d" % port, "--player2", "Bob"])
        self.start_pair(host, join)
        self.exchange(host, join)

    def test_through_the_windows_relay_the_linux_game_hosts_a_room(self):
        port = free_port()
        relay = WineRun(program="tarvelin-relay.exe", args=["--port", str(port)])
        self.addCleanup(relay.cleanup)
        relay.start()
        # It says so once it listens.
        deadline = time.time() + 30
        while "listening on port %d" % port not in relay.output() and time.time() < deadline:
            self.assertIsNone(relay.proc.poll(), relay.output())
            time.sleep(0.2)
        self.assertIn("listening on port %d" % port, relay.output())
        address = "127.0.0.1:%d" % port
        host = self.linux_run(["--host-room", "club-7", "--relay", address, "--player1", "Ann"])
        join = self.windows_run(["--join-room", "club-7", "--relay", address, "--player2", "Bob"])
        self.start_pair(host, join)
        self.exchange(host, join)
        relay.proc.kill()
        relay.proc.wait(timeout=wine_run.WINE_TOOL_SECONDS)


if __name__ == "__main__":
    wine_run.main(options=["--linux-game"])
