"""The scoring aids in the real window: the checkout hint and the statistics in the HUD's
free area, and the history every game leaves behind it."""

import csv
import io
import os
import signal
import sqlite3
import subprocess
import unittest

import harness
from harness import GameRun, ini_values, shows_text

YELLOW, GREEN = (255, 255, 0), (0, 255, 0)
# Pad points and the board points they map to (every pad pixel is three board pixels,
# the pad's centre is the board's): all aimed at sector 20 and 1 on the default rims.
TREBLE_TWENTY = (560, 280)  # board (240, 120): 50% of the radius
SINGLE_TWENTY = (560, 263)  # board (240, 69): 71%
DOUBLE_TWENTY = (560, 248)  # board (240, 24): 90%
SINGLE_ONE = (566, 301)     # board (258, 183)
X0 = 480 + 12
# The free area of the text display runs from y 60 down to the pad at y 240; a panel alone
# in it stands at its top left, inside its margins.
HINT_X, HINT_Y = 480 + 2, 60 + 2
ROUTE_X, ROUTE_Y = HINT_X + 8, HINT_Y + 10
STATS_X, STATS_Y = 480 + 2, 60 + 2
# How the board scores the throws above: ring, sector, points.
EXPECTED_LANDINGS = {TREBLE_TWENTY: ("triple", 20, 60), SINGLE_TWENTY: ("single", 20, 20),
                     DOUBLE_TWENTY: ("double", 20, 40), SINGLE_ONE: ("single", 1, 1)}


def shows_next_player(screen):
    return shows_text(screen, X0 + 12, 480 - 30, "Next player...", from_column=16)


def hint_area_blank(screen):
    """Nothing lit where the hint goes (two lines of the 8-pixel font, the strip wide)."""
    return all(screen.at(x, y) == (0, 0, 0) for y in range(HINT_Y, ROUTE_Y + 8) for x in range(482, 638))


class AidsRun:
    """Plays turns in a game started with the given options and darts.ini."""

    def __init__(self, test, args, ini="[GAME]\nmaxPoints = 301\ndifficulty = 0\n", **kwargs):
        self.test = test
        self.run = GameRun(files={"darts.ini": ini}, args=args, **kwargs)
        test.addCleanup(self.run.cleanup)

    def start(self):
        self.run.start()
        self.run.wait_window()
        self.run.key("Return")  # New game
        return self

    def turn(self, *targets, last=True):
        for target in targets:
            self.run.throw(*target)
        if last:
            self.wait_for_next_player()

    def wait_for_next_player(self):
        r = self.run
        r.wait_for(shows_next_player, timeout=10.0, what="the pause after the turn")
        r.wait_for(lambda s: not shows_next_player(s), timeout=10.0, what="the next player")

    def wait_scores(self, p1, p2, also=lambda s: True, what=""):
        """Waits for the scores (and whatever else `also` asks of the same screen): the
        presenter copies a frame in parts, so a screen read once may be half of one."""
        return self.run.wait_for(lambda s: shows_text(s, X0, 10, "Player 1: %d" % p1)
                                 and shows_text(s, X0, 20, "Player 2: %d" % p2) and also(s),
                                 timeout=10.0, what="scores %d and %d %s" % (p1, p2, what))


class HintTest(unittest.TestCase):
    def test_the_route_follows_the_darts_left(self):
        a = AidsRun(self, ["--hints"], "[GAME]\nmaxPoints = 301\ndoubleOut = 1\ndifficulty = 0\n").start()
        r = a.run
        a.turn(TREBLE_TWENTY, TREBLE_TWENTY, TREBLE_TWENTY)
        s = a.wait_scores(121, 301, hint_area_blank)
        self.assertTrue(hint_area_blank(s), "no finish from 301")
        a.turn(SINGLE_ONE, SINGLE_ONE, SINGLE_ONE)
        s = a.wait_scores(121, 298, lambda s: shows_text(s, HINT_X, HINT_Y, "Checkout"))
        self.assertTrue(shows_text(s, HINT_X, HINT_Y, "Checkout"), "a route from 121 with three darts")
        r.throw(*SINGLE_ONE)
        r.wait_for(lambda s: shows_text(s, X0, 10, "Player 1: 120")
                   and shows_text(s, HINT_X, HINT_Y, "Set up"),
                   timeout=5.0, what="what to leave at 120 with two darts")
        a.turn(SINGLE_TWENTY, SINGLE_TWENTY)  # 80
        a.turn(SINGLE_ONE, SINGLE_ONE, SINGLE_ONE)
        s = a.wait_scores(80, 295, lambda s: shows_text(s, HINT_X, HINT_Y, "Checkout"))
        self.assertTrue(shows_text(s, HINT_X, HINT_Y, "Checkout"))
        r.throw(*SINGLE_TWENTY)
        r.throw(*SINGLE_TWENTY)
        s = r.wait_for(lambda s: shows_text(s, X0, 10, "Player 1: 40") and shows_text(s, ROUTE_X, ROUTE_Y, "D20", GREEN),
                       timeout=5.0, what="D20 at 40 with one dart")
        r.screenshot("/tmp/tarvelin-e2e-hint-d20.png")
        r.throw(*SINGLE_ONE, landing=False)  # 39: no double finishes it, and the turn is over
        s = a.wait_scores(39, 295, hint_area_blank)
        self.assertTrue(hint_area_blank(s), "nothing once the turn is over")
        a.wait_for_next_player()
        # 39 with three darts has a route again, for the same player only on their turn.
        s = a.wait_scores(39, 295, hint_area_blank)
        self.assertTrue(hint_area_blank(s), "player 2 has no finish from 295")
        r.press_close_button()
        self.assertEqual(0, r.wait_exit())



def history_rows(path):
    db = sqlite3.connect(path)
    try:
        games = db.execute("SELECT max_points, double_in, double_out, mode, player1, player2, winner"
                           " FROM games ORDER BY id").fetchall()
        darts = db.execute("SELECT player, turn, dart, ring, sector, points, score_before, score_after, bust"
                           " FROM darts ORDER BY game, turn, player, dart").fetchall()
    finally:
        db.close()
    return games, darts


class StatsAndHistoryTest(unittest.TestCase):
    def assert_darts(self, darts, thrown):
        """The rows are the throws in order, as the board scored them, with each player's
        score running on from 301 without a gap."""
        self.assertEqual(len(thrown), len(darts), darts)
        score = {0: 301, 1: 301}
        for row, (player, turn, dart, target) in zip(darts, thrown):
            ring, sector, points = EXPECTED_LANDINGS[target]
            self.assertEqual((player, turn, dart, ring, sector, points), row[:6], row)
            self.assertEqual(score[player], row[6], "score chain at %s" % (row,))
            self.assertEqual(score[player] - points, row[7], row)
            self.assertEqual(0, row[8])
            score[player] = row[7]

    def test_a_won_game_shows_its_summary_and_leaves_its_darts(self):
        a = AidsRun(self, ["--stats", "--player1", "Ann", "--player2", "Bob"]).start()
        r = a.run
        a.turn(TREBLE_TWENTY, TREBLE_TWENTY, TREBLE_TWENTY)
        s = a.wait_scores(121, 301, lambda s: shows_text(s, STATS_X, STATS_Y + 30, "last     180      0", YELLOW))
        self.assertTrue(shows_text(s, STATS_X, STATS_Y, "         Ann    Bob"), "the columns headed by the names")
        self.assertTrue(shows_text(s, STATS_X, STATS_Y + 10, "avg   180.00   0.00", YELLOW))
        self.assertTrue(shows_text(s, STATS_X, STATS_Y + 20, "darts      3      0", YELLOW))
        self.assertTrue(shows_text(s, STATS_X, STATS_Y + 30, "last     180      0", YELLOW))
        a.turn(SINGLE_ONE, SINGLE_ONE, SINGLE_ONE)
        s = a.wait_scores(121, 298, lambda s: shows_text(s, STATS_X, STATS_Y + 10, "avg   180.00   3.00", YELLOW))
        self.assertTrue(shows_text(s, STATS_X, STATS_Y + 10, "avg   180.00   3.00", YELLOW))
        r.screenshot("/tmp/tarvelin-e2e-stats.png")
        r.throw(*TREBLE_TWENTY)
        r.throw(*TREBLE_TWENTY)
        r.throw(*SINGLE_ONE, landing=False)  # 121 exactly: Ann wins

        # The summary beside the result panel (254 wide at x 193): right of it, with room for
        # fifteen lines (eleven shown: no double was thrown at, straight out), centred on it.
        summary = (451, 240 - 80)
        s = r.wait_for(lambda s: shows_text(s, summary[0] + 6, summary[1] + 6 + 10,
                                           "3-dart   150.50   3.00"),
                       timeout=5.0, what="the summary beside the result")
        r.screenshot("/tmp/tarvelin-e2e-summary.png")
        for row, text in enumerate(("first 9  150.50   3.00", "darts         6      3",
                                    "checkout 100.0%   0.0%", "100+          1      0",
                                    "140+          0      0", "180           1      0",
                                    "highest     180      3", "at dbl        -      -",
                                    "session  150.50   3.00"), start=2):
            self.assertTrue(shows_text(s, summary[0] + 6, summary[1] + 6 + 10 * row, text), text)

        games, darts = history_rows(r.history_path())
        self.assertEqual([(301, 0, 0, "match", "Ann", "Bob", 0)], games)
        self.assert_darts(darts, [(0, 1, 1, TREBLE_TWENTY), (0, 1, 2, TREBLE_TWENTY), (0, 1, 3, TREBLE_TWENTY),
                                  (1, 1, 1, SINGLE_ONE), (1, 1, 2, SINGLE_ONE), (1, 1, 3, SINGLE_ONE),
                                  (0, 2, 1, TREBLE_TWENTY), (0, 2, 2, TREBLE_TWENTY), (0, 2, 3, SINGLE_ONE)])

        r.key("space")  # a new game, left before a dart: nothing more in the history
        a.wait_scores(301, 301)
        r.press_close_button()
        self.assertEqual(0, r.wait_exit())
        self.assertEqual(1, len(history_rows(r.history_path())[0]))

        report = subprocess.run([harness.GAME, "--report", "Ann"], env=r.env, capture_output=True, text=True,
                                timeout=20)
        self.assertEqual(0, report.returncode, report.stderr)
        lines = [" ".join(line.split()) for line in report.stdout.splitlines()]
        self.assertEqual("Ann", lines[0])
        for line in ("games 1 1 1", "wins 1 1 1", "three-dart average 150.50 150.50 150.50",
                     "180 1 1 1", "best leg (darts) 6 6 6",
                     "A bust turn is three darts and no points; the first nine, a leg's first 3 turns."):
            self.assertIn(line, lines)

    def test_the_history_exported_as_csv_reads_back_as_its_rows(self):
        name = 'Zoë "Z", Jr'
        a = AidsRun(self, ["--player1", name, "--player2", "Bob"]).start()
        r = a.run
        a.turn(TREBLE_TWENTY, TREBLE_TWENTY, TREBLE_TWENTY)
        a.turn(SINGLE_ONE, SINGLE_ONE, SINGLE_ONE)
        a.turn(TREBLE_TWENTY, TREBLE_TWENTY, TREBLE_TWENTY)  # 121, 61, 1, then a bust
        a.wait_scores(121, 298)
        r.press_close_button()
        self.assertEqual(0, r.wait_exit())

        db = sqlite3.connect(r.history_path())
        try:
            rows = db.execute(
                "SELECT g.id, CASE d.player WHEN 0 THEN g.player1 ELSE g.player2 END, d.player,"
                " d.turn, d.dart, d.x, d.y, d.ring, d.sector, d.points, d.score_before,"
                " d.score_after, d.bust, g.rim6 FROM darts d JOIN games g ON g.id = d.game"
                " ORDER BY g.id, d.turn, d.player, d.dart").fetchall()
        finally:
            db.close()
        self.assertEqual(9, len(rows))
        self.assertEqual(1, rows[-1][12], "the last dart bust")
        before = sorted(os.listdir(os.path.dirname(r.history_path())))

        def exported(*args):
            out = subprocess.run([harness.GAME, "--export"] + list(args), env=r.env, cwd=r.home,
                                 capture_output=True, timeout=20)
            self.assertEqual(0, out.returncode, out.stderr)
            self.assertEqual(b"", out.stderr)
            return out.stdout

        def read_back(data):
            records = list(csv.DictReader(io.StringIO(data.decode("utf-8"), newline="")))
            self.assertTrue(data.endswith(b"\r\n"))
            return records

        def check(records, expected):
            self.assertEqual(len(expected), len(records))
            for record, row in zip(records, expected):
                game, player, seat, turn, dart, x, y, ring, sector, points, before_, after, bust, rim6 = row
                self.assertEqual((str(game), "1", "1", str(turn), str(dart), player, str(seat + 1), ""),
                                 (record["game"], record["set"], record["leg"], record["turn"],
                                  record["dart"], record["player"], record["seat"], record["aim"]))
                self.assertAlmostEqual(x, float(record["x"]), places=6)
                self.assertAlmostEqual(y, float(record["y"]), places=6)
                self.assertAlmostEqual(x * 170 * 100 / rim6, float(record["x_mm"]), delta=0.005)
                self.assertAlmostEqual(y * 170 * 100 / rim6, float(record["y_mm"]), delta=0.005)
                self.assertEqual((ring, str(sector), str(points), str(before_), str(after), str(bust),
                                  "301 straight out", "x01", ""),
                                 (record["ring"], record["sector"], record["points"], record["score_before"],
                                  record["score_after"], record["bust"], record["rules"], record["game_kind"],
                                  record["match"]))

        records = read_back(exported("-"))
        self.assertEqual(["game", "started_at", "set", "leg", "turn", "dart", "player", "seat", "aim", "x", "y",
                          "x_mm", "y_mm", "ring", "sector", "points", "score_before", "score_after", "bust",
                          "rules", "game_kind", "match"], list(records[0].keys()))
        check(records, rows)

        # To a file named relative to where it is started, one player's darts alone.
        self.assertEqual(b"", exported("zoe.csv", name))
        with open(os.path.join(r.home, "zoe.csv"), "rb") as f:
            check(read_back(f.read()), [row for row in rows if row[1] == name])
        self.assertEqual(before, sorted(os.listdir(os.path.dirname(r.history_path()))),
                         "the history is only read")

    def test_a_kill_in_the_middle_of_a_turn_loses_only_that_turn(self):
        a = AidsRun(self, []).start()
        r = a.run
        a.turn(TREBLE_TWENTY, TREBLE_TWENTY, TREBLE_TWENTY)
        a.turn(SINGLE_ONE, SINGLE_ONE, SINGLE_ONE)
        r.throw(*TREBLE_TWENTY)
        a.wait_scores(61, 298)
        r.proc.send_signal(signal.SIGKILL)
        r.proc.wait()
        games, darts = history_rows(r.history_path())
        self.assertEqual([(301, 0, 0, "match", "Player 1", "Player 2", None)], games)
        self.assert_darts(darts, [(0, 1, 1, TREBLE_TWENTY), (0, 1, 2, TREBLE_TWENTY), (0, 1, 3, TREBLE_TWENTY),
                                  (1, 1, 1, SINGLE_ONE), (1, 1, 2, SINGLE_ONE), (1, 1, 3, SINGLE_ONE)])

    def test_a_termination_signal_ends_the_game_as_the_close_button_does(self):
        # Before, each of these ended the game at once: the 501 chosen in the menu was lost.
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(sig.name):
                a = AidsRun(self, [])
                r = a.run
                r.start()
                r.wait_window()
                r.key("Down", "Return", "Up", "Return")  # Game type 301 -> 501, New game
                a.turn(TREBLE_TWENTY, TREBLE_TWENTY, TREBLE_TWENTY)
                a.wait_scores(321, 501)
                r.proc.send_signal(sig)
                self.assertEqual(0, r.wait_exit())
                self.assertEqual("501", ini_values(r.read("darts.ini").decode())[("GAME", "maxPoints")])
                games, darts = history_rows(r.history_path())
                self.assertEqual([(501, 0, 0, "match", "Player 1", "Player 2", None)], games)
                self.assertEqual(3, len(darts))

    def test_no_history_leaves_no_file(self):
        a = AidsRun(self, ["--no-history"]).start()
        r = a.run
        a.turn(TREBLE_TWENTY, TREBLE_TWENTY, TREBLE_TWENTY)
        r.press_close_button()
        self.assertEqual(0, r.wait_exit())
        self.assertFalse(os.path.exists(os.path.dirname(r.history_path())))
        self.assertNotIn("tarvelin:", r.stderr)


class HistoryTroubleTest(unittest.TestCase):
    """A history that cannot be written is said on stderr; the game plays on."""

    def play_a_turn_and_close(self, a, lines_said=1):
        r = a.run
        a.turn(TREBLE_TWENTY, TREBLE_TWENTY, TREBLE_TWENTY)
        a.wait_scores(121, 301)
        r.throw(*SINGLE_ONE)
        a.wait_scores(121, 300)
        r.press_close_button()
        self.assertEqual(0, r.wait_exit())
        lines = [line for line in r.stderr.splitlines() if line.startswith("tarvelin: history:")]
        self.assertEqual(lines_said, len(lines), r.stderr)
        return lines[0]

    def test_a_damaged_history(self):
        a = AidsRun(self, [])
        path = a.run.history_path()
        os.makedirs(os.path.dirname(path))
        damaged = b"this is not a database, " * 200
        with open(path, "wb") as f:
            f.write(damaged)
        a.start()
        self.play_a_turn_and_close(a)
        with open(path, "rb") as f:
            self.assertEqual(damaged, f.read(), "a damaged history is left as it was")

    def test_a_history_locked_by_another_program(self):
        a = AidsRun(self, [])
        path = a.run.history_path()
        os.makedirs(os.path.dirname(path))
        holder = sqlite3.connect(path, isolation_level=None)
        self.addCleanup(holder.close)
        holder.execute("CREATE TABLE other (x)")
        holder.execute("BEGIN EXCLUSIVE")
        a.start()
        # A lock passes: the turn is kept to be written later, and counted when the game
        # ends first.
        line = self.play_a_turn_and_close(a, lines_said=2)
        self.assertIn(path, line)
        self.assertIn("busy", line)
        self.assertIn("1 turn was not recorded (busy)", a.run.stderr)
        holder.execute("ROLLBACK")
        tables = [t for (t,) in holder.execute("SELECT name FROM sqlite_master WHERE type = 'table'")]
        self.assertEqual(["other"], tables, "nothing written behind the lock")


if __name__ == "__main__":
    harness.main()
