"""Two games on one display play each other online over loopback, each by real drags in its
own window: a whole leg of 301, straight out, directly and through the relay. Each window
shows the other player's darts land, and both histories hold the same darts, each naming the other "(online)"."""

import functools
import os
import random
import select
import socket
import sqlite3
import subprocess
import threading
import time
import unittest

import harness
from harness import GameRun, shows_text, current_player, shows_next_player

WHITE, ALARM = (255, 255, 255), (255, 96, 64)
BULL = (560, 320)   # the pad's centre is the board's centre
SINGLE_1 = (567, 297)  # a single 1, between the outer bull and the triple ring
POINTS = {BULL: 50, SINGLE_1: 1}
X0 = 480 + 12
LABEL_X = 482  # the HUD's free area at 640 x 480, inside its margin
INI = "[GAME]\ndifficulty = 0\nmaxPoints = 301\ndoubleIn = 0\ndoubleOut = 0\n"

harness.library_text = functools.lru_cache(maxsize=None)(harness.library_text)


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def green_on_board(screen):
    """The pixels of the marks: the drawn board itself has no pure green."""
    data, width = screen.data, screen.width
    count = 0
    for y in range(480):
        row = data[y * width * 4:(y * width + 480) * 4]
        count += sum(1 for b, g, r in zip(row[0::4], row[1::4], row[2::4]) if g == 255 and b == 0 and r == 0)
    return count




def shows_scores(screen, first, second):
    return (shows_text(screen, X0, 10, "Player 1: %d" % first)
            and shows_text(screen, X0, 20, "Player 2: %d" % second))


class LossyProxy(threading.Thread):
    """Stands between the joiner and the host on loopback and drops, delays (so reorders)
    and duplicates their UDP packets, from a fixed seed and at most `budget` times."""

    def __init__(self, host_port, seed=26, budget=300):
        super().__init__(daemon=True)
        self.host = ("127.0.0.1", host_port)
        self.outside = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.outside.bind(("127.0.0.1", 0))
        self.port = self.outside.getsockname()[1]
        self.inside = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.inside.bind(("127.0.0.1", 0))
        self.joiner = None
        self.random = random.Random(seed)
        self.budget = budget
        self.later = []  # (when, socket, bytes, address)
        self.done = {"dropped": 0, "delayed": 0, "duplicated": 0}
        self.stopping = False

    def forward(self, data, out, address):
        r = self.random.random()
        if self.budget > 0 and r < 0.3:
            self.budget -= 1
            if r < 0.1:
                self.done["dropped"] += 1
                return
            if r < 0.15:
                self.done["duplicated"] += 1
                out.sendto(data, address)
            else:
                self.done["delayed"] += 1
            self.later.append((time.time() + self.random.uniform(0.02, 0.12), out, data, address))
            return
        out.sendto(data, address)

    def run(self):
        while not self.stopping:
            ready, _, _ = select.select([self.outside, self.inside], [], [], 0.005)
            for sock in ready:
                data, address = sock.recvfrom(65536)
                if sock is self.outside:
                    self.joiner = address
                    self.forward(data, self.inside, self.host)
                elif self.joiner:
                    self.forward(data, self.outside, self.joiner)
            now = time.time()
            due = [item for item in self.later if item[0] <= now]
            self.later = [item for item in self.later if item[0] > now]
            for _, sock, data, address in due:
                sock.sendto(data, address)

    def stop(self):
        self.stopping = True
        self.join(timeout=5)
        self.outside.close()
        self.inside.close()


class OnlineRun(GameRun):
    def __init__(self, args):
        super().__init__(files={"darts.ini": INI}, args=args)

    def find_window(self, timeout=20):
        """The new window, whatever it shows yet (a host waiting shows a line of text)."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.proc.poll() is not None:
                raise AssertionError("the game exited with %s: %s" % (
                    self.proc.returncode, self.proc.stderr.read().decode(errors="replace")))
            for w in harness.find_windows("Tarvelin"):
                if w not in self.before:
                    self.window = w
                    return w
            time.sleep(0.1)
        raise AssertionError("no window titled Tarvelin appeared")

    @staticmethod
    def shows_label(screen, line, colour=WHITE):
        """The online label's line in the HUD's free area, under the score display."""
        return any(shows_text(screen, LABEL_X, y, line, colour) for y in range(50, 120))

    def darts(self):
        db = sqlite3.connect(self.history_path())
        try:
            return db.execute("SELECT d.player, d.turn, d.dart, d.ring, d.sector, d.points,"
                              " d.score_after, d.bust FROM darts d JOIN games g ON g.id = d.game"
                              " ORDER BY d.turn, d.player, d.dart").fetchall()
        finally:
            db.close()

    def names(self):
        db = sqlite3.connect(self.history_path())
        try:
            return db.execute("SELECT player1, player2 FROM games").fetchall()
        finally:
            db.close()


class OnlineTest(unittest.TestCase):
    def start_pair(self, host_args, join_args):
        self.host = OnlineRun(host_args + ["--player1", "Ann"])
        self.join = OnlineRun(join_args + ["--player2", "Bob"])
        for r in (self.host, self.join):
            self.addCleanup(r.cleanup)
        self.host.start()
        self.host.find_window()
        # Side by side, so that each drag lands in its own window; moved while the host
        # waits, before either draws its game.
        harness.xdotool("windowmove", self.host.window, 640, 0)
        time.sleep(0.3)
        self.join.start()
        self.join.wait_window()
        self.host.wait_for(lambda s: self.host.shows_label(s, "1: Ann (here)"), what="the host's label")
        self.join.wait_for(lambda s: self.join.shows_label(s, "2: Bob (here)"), what="the joiner's label")
        self.host.wait_for(lambda s: self.host.shows_label(s, "2: Bob (online)"), what="the host naming Bob")

    def turn(self, thrower, watcher, player, targets, first=True):
        """`thrower` throws at `targets` on its turn; `watcher` sees each dart land: its mark
        on the board (the first of the turn, unless the turn has begun) and the score it leaves."""
        # Both sides at the turn: each counts its own pause before it, and the watcher's board
        # is repainted at its end.
        for side in (thrower, watcher):
            side.wait_for(lambda s: current_player(s) == player and not shows_next_player(s),
                          timeout=15, what="player %d's turn" % (player + 1))
        for i, target in enumerate(targets):
            before = green_on_board(watcher.pixels())
            self.scores[player] -= POINTS[target]
            won = self.scores[player] == 0
            thrower.throw(*target, landing=not won)
            # The winning dart's result panel covers the bull's mark.
            if i == 0 and first and not won:
                watcher.wait_for(lambda s: green_on_board(s) != before, timeout=10,
                                 what="the other's first dart on the watching side")
            expected = "Player %d: %d" % (player + 1, self.scores[player])
            watcher.wait_for(lambda s: shows_text(s, X0, 10 + 10 * player, expected), timeout=10,
                             what="%r on the watching side" % expected)

    def play_leg(self):
        h, j = self.host, self.join
        self.scores = [301, 301]
        self.turn(h, j, 0, [BULL] * 3)
        h.screenshot("/tmp/tarvelin-online-host.png")
        j.screenshot("/tmp/tarvelin-online-join.png")
        self.turn(j, h, 1, [BULL] * 3)
        self.turn(h, j, 0, [BULL, BULL, SINGLE_1])
        self.turn(j, h, 1, [BULL] * 3)
        self.turn(h, j, 0, [BULL])
        for r in (h, j):
            r.wait_for(lambda s: shows_scores(s, 0, 1), what="the win on both sides")
        time.sleep(0.5)
        for r in (h, j):
            r.press_close_button()
        for r in (h, j):
            self.assertEqual(0, r.wait_exit(), r.stderr)
        darts = h.darts()
        self.assertEqual(13, len(darts))
        self.assertEqual(darts, j.darts())
        self.assertEqual([50, 50, 50, 50, 50, 1, 50], [d[5] for d in darts if d[0] == 0])
        self.assertEqual([50] * 6, [d[5] for d in darts if d[0] == 1])
        self.assertEqual((0, 3, 1), (darts[-1][0], darts[-1][1], darts[-1][2]))
        self.assertEqual(0, darts[-1][6])
        # Each records the other as a player from elsewhere.
        self.assertEqual([("Ann", "Bob (online)")], h.names())
        self.assertEqual([("Ann (online)", "Bob")], j.names())

    def test_a_leg_of_301_played_directly(self):
        port = free_port()
        self.start_pair(["--host", str(port)], ["--join", "127.0.0.1:%d" % port])
        self.play_leg()

    def test_a_leg_of_301_played_through_the_relay_with_a_room_code(self):
        port = free_port()
        relay = subprocess.Popen([os.path.join(os.path.dirname(harness.GAME), "tarvelin-relay"),
                                  "--port", str(port)], stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

        def stop_relay():
            relay.terminate()
            relay.wait(timeout=10)
        self.addCleanup(stop_relay)
        address = "127.0.0.1:%d" % port
        self.start_pair(["--host-room", "club-7", "--relay", address],
                        ["--join-room", "club-7", "--relay", address])
        self.play_leg()
        stop_relay()
        self.assertEqual(0, relay.returncode)

    def test_a_player_killed_mid_turn_comes_back_to_the_same_dart(self):
        port = free_port()
        self.start_pair(["--host", str(port)], ["--join", "127.0.0.1:%d" % port])
        h, j = self.host, self.join
        self.scores = [301, 301]
        self.turn(h, j, 0, [BULL] * 3)
        self.turn(j, h, 1, [BULL])
        j.proc.kill()
        j.proc.wait()
        h.wait_for(lambda s: h.shows_label(s, "Connection to Bob", ALARM), timeout=15,
                   what="the host saying the connection is lost")
        h.screenshot("/tmp/tarvelin-online-lost.png")
        # The same command again: the host sends the match so far, and it goes on from the
        # turn's second dart.
        j.start()
        j.wait_window()
        j.wait_for(lambda s: shows_scores(s, 151, 251) and current_player(s) == 1, timeout=15,
                   what="the match resumed where it was")
        h.wait_for(lambda s: not h.shows_label(s, "Connection to Bob", ALARM), what="the host playing on")
        self.turn(j, h, 1, [BULL, BULL], first=False)
        self.turn(h, j, 0, [BULL])
        j.screenshot("/tmp/tarvelin-online-resumed.png")

    def test_a_leg_of_301_through_a_network_that_drops_delays_and_duplicates(self):
        port = free_port()
        proxy = LossyProxy(port)
        proxy.start()
        self.addCleanup(proxy.stop)
        self.start_pair(["--host", str(port)], ["--join", "127.0.0.1:%d" % proxy.port])
        self.play_leg()
        # The network did what it was set to, and the match ended alike on both sides.
        for what, count in proxy.done.items():
            self.assertGreater(count, 0, what)


if __name__ == "__main__":
    harness.main()
