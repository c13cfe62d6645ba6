"""Two games on one display play each other online over loopback, each by real drags in its
own window: a whole leg of 301, straight out, directly and through the relay. Each window
shows the other player's darts land, and both histories hold the same darts, each naming the other "(online)".
The match is also set up on both setup pages, with the address typed there, and survives
either side killed mid-turn and started again."""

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
from harness import GameRun, ini_values, shows_text, current_player, shows_next_player
from test_setup_page import line_shows, FIRST_LINE_Y, LINE_STEP, START, ONLINE, ADDRESS, BACK, YELLOW

WHITE, ALARM = (255, 255, 255), (255, 96, 64)
BULL = (560, 320)   # the pad's centre is the board's centre
SINGLE_1 = (567, 297)  # a single 1, between the outer bull and the triple ring
T20 = (560, 280)   # 40 pad pixels above the bull: half the board's radius, in the treble
MISS = (482, 242)  # the pad's top-left corner: a point off the board
# Cricket's marks table, under the online label in the strip.
MARKS_BOX = (480, 100, 640, 200)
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

    def setup_ini(self):
        with open(os.path.join(self.env["XDG_CONFIG_HOME"], "tarvelin", "setup.ini")) as f:
            return ini_values(f.read())

    def type_text(self, text):
        """Types on the setup page as a person does, one key a character."""
        names = {".": "period", ":": "colon"}
        self.key(*[names.get(c, c) for c in text])

    def shows_centred(self, screen, text, y):
        return shows_text(screen, 320 - 4 * len(text), y, text)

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
    def set_up_on_page(self, run, name_line_downs, name, online_steps, where):
        """Tab opens the page: the player's name typed on its line, the way online stepped
        on its line, where to meet typed on the next, then Start."""
        run.move(10, 10)
        run.key("Tab")
        run.wait_for(lambda s: line_shows(s, START, "Start", YELLOW), what="the setup page")
        run.key(*["Down"] * name_line_downs, *["BackSpace"] * 8)
        run.type_text(name)
        # X01 leaves out the target's line on the way down to Online.
        run.key(*["Down"] * (ONLINE - 1 - name_line_downs), *["Return"] * online_steps, "Down")
        run.type_text(where)
        run.wait_for(lambda s: line_shows(s, ADDRESS, ("Port - " if online_steps == 1 else "Address - ")
                                          + where + "_", YELLOW), what="the address typed")
        run.screenshot("/tmp/tarvelin-online-page-%s.png" % name)
        run.key("Down", "Down")
        run.wait_for(lambda s: line_shows(s, START, "Start", YELLOW), what="Start chosen")
        run.key("Return")

    def test_a_match_set_up_on_both_setup_pages_with_the_address_typed(self):
        port = free_port()
        self.host = h = OnlineRun([])
        self.join = j = OnlineRun([])
        for r in (h, j):
            self.addCleanup(r.cleanup)
        h.start()
        h.wait_window()
        harness.xdotool("windowmove", h.window, 640, 0)
        time.sleep(0.3)
        self.set_up_on_page(h, 1, "Ann", 1, str(port))
        waiting = "Waiting for a player on port %d" % port
        h.wait_for(lambda s: h.shows_centred(s, waiting, 240), what="the host waiting")
        h.screenshot("/tmp/tarvelin-online-page-waiting.png")
        j.start()
        j.wait_window()
        self.set_up_on_page(j, 3, "Bob", 2, "127.0.0.1:%d" % port)
        # Both names on both sides, and the host's setup on the joiner's before a dart.
        for r, here, there in ((h, "1: Ann (here)", "2: Bob (online)"), (j, "2: Bob (here)", "1: Ann (online)")):
            r.wait_for(lambda s: r.shows_label(s, here) and r.shows_label(s, there),
                       what="both names on %s" % here)
        j.wait_for(lambda s: j.shows_label(s, "X01 301"), what="the host's setup on the joiner's side")
        j.screenshot("/tmp/tarvelin-online-page-joined.png")
        self.scores = [301, 301]
        self.turn(h, j, 0, [BULL] * 3)
        self.turn(j, h, 1, [BULL] * 3)
        h.screenshot("/tmp/tarvelin-online-page-played.png")
        self.assertEqual("host", h.setup_ini()[("setup", "online")])
        self.assertEqual(str(port), h.setup_ini()[("setup", "port")])
        self.assertEqual("join", j.setup_ini()[("setup", "online")])
        self.assertEqual("127.0.0.1:%d" % port, j.setup_ini()[("setup", "address")])
        self.assertEqual("Bob", j.setup_ini()[("setup", "player2")])
        for r in (h, j):
            r.press_close_button()
        for r in (h, j):
            self.assertEqual(0, r.wait_exit(), r.stderr)
            self.assertEqual(15, len(ini_values(r.read("darts.ini").decode())),
                             "darts.ini keeps its fifteen keys and no more")
        self.assertEqual(6, len(h.darts()))
        self.assertEqual(h.darts(), j.darts())
        self.assertEqual([("Ann", "Bob (online)")], h.names())

    def test_a_wait_given_up_or_unanswered_leaves_the_page_open_saying_why(self):
        r = OnlineRun([])
        self.addCleanup(r.cleanup)
        r.start()
        r.wait_window()
        port, nobody = free_port(), free_port()
        self.set_up_on_page(r, 1, "Ann", 1, str(port))
        r.wait_for(lambda s: r.shows_centred(s, "Waiting for a player on port %d" % port, 240),
                   what="the host waiting")
        # The game looks at Escape once a poll: held as a person holds it.
        r.hold_key("Escape", 0.3)
        note_y = FIRST_LINE_Y + (BACK + 1) * LINE_STEP + 8 + 4  # under the page's panel

        def says(text, way):
            return lambda s: (shows_text(s, 320 - 4 * len(text), note_y, text, ALARM)
                              and line_shows(s, ONLINE, "Online - " + way))
        r.wait_for(says("no one came, and the wait was given up", "host"),
                   what="the page saying the wait was given up")
        # Now joining where nobody hosts: the page says so when the call goes unanswered.
        # Hosting leaves out player 2's two lines, and X01 the target's.
        r.key(*["Down"] * (ONLINE - 3), "Return", "Down")
        r.type_text("127.0.0.1:%d" % nobody)
        r.key("Down", "Down", "Return")
        r.wait_for(says("no answer from 127.0.0.1:%d" % nobody, "join"), timeout=30,
                   what="the page saying no one answered")
        r.screenshot("/tmp/tarvelin-online-unanswered.png")
        r.press_close_button()
        self.assertEqual(0, r.wait_exit(), r.stderr)
        self.assertEqual("join", r.setup_ini()[("setup", "online")])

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

    def start_relay(self):
        """A relay of its own on loopback; its address."""
        port = free_port()
        self.relay = subprocess.Popen([os.path.join(os.path.dirname(harness.GAME), "tarvelin-relay"),
                                       "--port", str(port)], stdin=subprocess.DEVNULL,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.addCleanup(self.stop_relay)
        return "127.0.0.1:%d" % port

    def stop_relay(self):
        if self.relay.poll() is None:
            self.relay.terminate()
            self.relay.wait(timeout=10)
        self.relay.stderr.close()

    def test_a_leg_of_301_played_through_the_relay_with_a_room_code(self):
        address = self.start_relay()
        self.start_pair(["--host-room", "club-7", "--relay", address],
                        ["--join-room", "club-7", "--relay", address])
        self.play_leg()
        self.stop_relay()
        self.assertEqual(0, self.relay.returncode)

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

    def kill_the_host_mid_turn_and_start_it_again(self, host_args, join_args):
        self.start_pair(host_args, join_args)
        h, j = self.host, self.join
        self.scores = [301, 301]
        self.turn(h, j, 0, [BULL] * 3)
        self.turn(j, h, 1, [BULL] * 3)
        self.turn(h, j, 0, [BULL])
        h.proc.kill()
        h.proc.wait()
        j.wait_for(lambda s: j.shows_label(s, "Connection to Ann", ALARM), timeout=15,
                   what="the joiner saying the connection is lost")
        # The same command again: the joiner hands it the match it kept, which it throws
        # again, and it goes on from the turn's second dart.
        h.start()
        h.find_window()
        harness.xdotool("windowmove", h.window, 640, 0)
        h.wait_for(lambda s: shows_scores(s, 101, 151) and current_player(s) == 0, timeout=30,
                   what="the host's match taken up where it was")
        j.wait_for(lambda s: not j.shows_label(s, "Connection to Ann", ALARM), what="the joiner playing on")
        h.screenshot("/tmp/tarvelin-online-host-resumed.png")
        self.turn(h, j, 0, [BULL, BULL], first=False)
        self.turn(j, h, 1, [BULL])

    def test_the_host_killed_mid_turn_and_started_again_resumes_at_the_same_dart(self):
        port = free_port()
        self.kill_the_host_mid_turn_and_start_it_again(["--host", str(port)],
                                                       ["--join", "127.0.0.1:%d" % port])

    def test_the_host_killed_and_started_again_in_its_room_at_the_relay_resumes(self):
        address = self.start_relay()
        self.kill_the_host_mid_turn_and_start_it_again(
            ["--host-room", "club-8", "--relay", address], ["--join-room", "club-8", "--relay", address])

    def test_the_hosts_cricket_and_legs_are_the_match_on_both_sides(self):
        port = free_port()
        self.start_pair(["--host", str(port), "--game", "cricket", "--legs", "2"],
                        ["--join", "127.0.0.1:%d" % port])
        h, j = self.host, self.join
        j.wait_for(lambda s: j.shows_label(s, "Cricket, first to 2"), what="the host's game on the joiner's side")
        for thrower, watcher, player, targets, points in ((h, j, 0, [T20, T20, MISS], 60),
                                                          (j, h, 1, [T20, MISS, MISS], 0)):
            for side in (thrower, watcher):
                side.wait_for(lambda s: current_player(s) == player and not shows_next_player(s),
                              timeout=15, what="player %d's turn" % (player + 1))
            for target in targets:
                thrower.throw(*target)
            line = "Player %d: %d" % (player + 1, points)
            watcher.wait_for(lambda s: shows_text(s, X0, 10 + 10 * player, line), what=line)
            # The marks as the thrower's own table shows them, pixel for pixel.
            x0, y0, x1, y1 = MARKS_BOX

            def table(s):
                return [s.at(x, y) for y in range(y0, y1) for x in range(x0, x1)]
            watcher.wait_for(lambda s: table(s) == table(thrower.pixels()), what="the same marks")
        j.screenshot("/tmp/tarvelin-online-cricket.png")
        for r in (h, j):
            r.wait_for(lambda s: current_player(s) == 0 and not shows_next_player(s), what="the next turn")
            r.press_close_button()
        for r in (h, j):
            self.assertEqual(0, r.wait_exit(), r.stderr)
        self.assertEqual(6, len(h.darts()))
        self.assertEqual(h.darts(), j.darts())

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
