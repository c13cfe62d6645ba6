"""The three solo games played to their ends in the real window without assets, by real
drags aimed through the pad at the beds each game asks for: Around the Clock from 1 to the
bull, Bob's 27 out below zero, and 121's ten attempts. Player 1 throws every visit, the
panel beside the board shows the game's state, the result replaces the winner's line, and
the history keeps each game with its result."""

import sqlite3
import unittest

import harness
from harness import GameRun, shows_text, current_player, pad_point, shows_result

WHITE, YELLOW = (255, 255, 255), (255, 255, 0)
X0 = 480 + 12
# The panel's lines, a line of the library's font each, from the top of the free area.
PANEL_X, PANEL_Y, PANEL_LINE = 480 + 2, 60 + 2, 10  # inside the layout's margins
# The text display's line for player 2, which a game played alone leaves out.
PLAYER2_LINE = (X0, 20, 640, 28)


def panel_shows(screen, line, text, colour=WHITE):
    return shows_text(screen, PANEL_X, PANEL_Y + line * PANEL_LINE, text, colour)


class SoloTest(unittest.TestCase):
    def start(self, game):
        # The longest throw window for the drags on a busy machine.
        self.run_ = GameRun(files={"darts.ini": "[GAME]\ndifficulty = 0\n"},
                            args=["--game", game, "--player1", "Ann"])
        self.addCleanup(self.run_.cleanup)
        self.run_.start()
        self.run_.wait_window()
        self.run_.key("Return")  # New game

    def play(self, beds, ends=False):
        """Throws each bed; when the last dart `ends` the game, its landing is not awaited
        (the result shows instead)."""
        r = self.run_
        for i, bed in enumerate(beds):
            r.throw(*pad_point(bed), landing=not ends or i + 1 < len(beds))

    def finish(self, result, shot):
        r = self.run_
        s = r.wait_for(lambda s: shows_result(s, result), what="the result \"%s\"" % result)
        r.screenshot(shot)
        self.assertNotEqual(current_player(s), 1, "player 2 never threw")
        self.assertEqual(0, s.count(WHITE, PLAYER2_LINE), "no score for a player 2 who is not there")
        r.key("space")  # a fresh game after the result
        r.wait_for(lambda s: not shows_result(s, result), what="a fresh game")
        r.press_close_button()
        self.assertEqual(0, r.wait_exit())
        db = sqlite3.connect(r.history_path())
        try:
            games = db.execute("SELECT game, mode, player1, player2, winner, result FROM games"
                               " ORDER BY id").fetchall()
            darts = db.execute("SELECT player, turn, dart, ring, sector, score_before, score_after,"
                               " bust FROM darts ORDER BY turn, dart").fetchall()
        finally:
            db.close()
        return games, darts

    def test_around_the_clock_from_1_to_the_bull(self):
        self.start("around-the-clock")
        r = self.run_
        r.wait_for(lambda s: panel_shows(s, 0, "Around the Clock", YELLOW) and panel_shows(s, 1, "Target 1"),
                   what="the panel aiming at 1")
        beds = ["S%d" % n for n in range(1, 21)] + ["MISS", "BULL"]
        self.play(beds[:4])
        r.wait_for(lambda s: panel_shows(s, 1, "Target 5") and panel_shows(s, 2, "Visit 2")
                   and panel_shows(s, 3, "Darts 4") and shows_text(s, X0, 10, "Player 1: 5"),
                   what="four numbers hit, 5 to aim at")
        self.play(beds[4:], ends=True)
        games, darts = self.finish("Round in 22 darts", "/tmp/tarvelin-e2e-solo-clock.png")
        self.assertEqual([("around-the-clock", "solo", "Ann", None, 0, 22)], games)
        self.assertEqual(22, len(darts))
        self.assertTrue(all(d[0] == 0 for d in darts))
        self.assertEqual([(d[3], d[4]) for d in darts[:20]], [("single", n) for n in range(1, 21)])
        self.assertEqual(("bull", 25, 0), (darts[-1][3], darts[-1][5], darts[-1][6]))
        self.assertEqual((8, 1), darts[-1][1:3], "the bull, the 22nd dart, is the 8th visit's first")

    def test_bobs_27_out_below_zero(self):
        self.start("bobs-27")
        r = self.run_
        self.play(["D1", "MISS", "MISS"])
        r.wait_for(lambda s: shows_text(s, X0, 10, "Player 1: 29") and panel_shows(s, 1, "Target D2")
                   and panel_shows(s, 2, "Round 2 of 21") and panel_shows(s, 3, "Score 29"),
                   what="D1 hit: 29, on to D2")
        self.play(["MISS"] * 15, ends=True)
        games, darts = self.finish("Final score -11", "/tmp/tarvelin-e2e-solo-bobs.png")
        self.assertEqual([("bobs-27", "solo", "Ann", None, 0, -11)], games)
        self.assertEqual(18, len(darts))
        self.assertEqual((0, 1, 1, "double", 1, 27, 29, 0), darts[0])
        self.assertEqual([29, 25, 19, 11, 1, -11], [d[6] for d in darts if d[2] == 3],
                         "each round's end: D1 hit, then 4, 6, 8, 10 and 12 off")

    def test_121_ten_attempts(self):
        self.start("121")
        r = self.run_
        checkouts = {121: "T20 T19 D2", 122: "T20 T18 D4", 123: "T20 T19 D3", 124: "T20 T20 D2",
                     125: "T20 T19 D4", 126: "T20 T18 D6", 127: "T20 T19 D5", 128: "T20 T20 D4"}
        self.play(checkouts[121].split())
        r.wait_for(lambda s: panel_shows(s, 1, "Target 122") and panel_shows(s, 2, "Attempt 2 of 10")
                   and panel_shows(s, 4, "Best 121") and shows_text(s, X0, 10, "Player 1: 122"),
                   what="121 finished, 122 next")
        # 2 left after two trebles, a bust on the third; two missed visits fail the attempt.
        self.play(["T20", "T20", "T20"] + ["MISS"] * 6)
        r.wait_for(lambda s: panel_shows(s, 1, "Target 121") and panel_shows(s, 2, "Attempt 3 of 10"),
                   what="back to 121")
        beds = []
        for target in range(121, 129):
            beds += checkouts[target].split()
        self.play(beds, ends=True)
        games, darts = self.finish("Best finish 128", "/tmp/tarvelin-e2e-solo-121.png")
        self.assertEqual([("121", "solo", "Ann", None, 0, 128)], games)
        self.assertEqual(3 + 9 + 24, len(darts))
        self.assertEqual([(2, 3, "triple", 20, 2, 122)], [d[1:7] for d in darts if d[7]],
                         "the one bust: the second visit's third dart, from 2 back to 122")
        self.assertEqual(("double", 4, 8, 0), darts[-1][3:7], "the last dart: D4 from 8")


if __name__ == "__main__":
    harness.main()
