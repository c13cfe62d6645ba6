"""Cricket played to its end in the real window without assets. Against the computer
(--game cricket --computer 5): player 1 throws by real drags, closes the 20 with a treble and
then misses; the computer closes all seven through the same holder and pad and wins. The
marks table shows beside the board, the result names the winner, and the history keeps the
game as Cricket without X01 figures. Between two people: player 1 closes all seven in three
visits while player 2 misses, and wins on points level at nought."""

import sqlite3
import unittest

import harness
from harness import (GameRun, MISS, current_player, miss_until_result, pad_point, shows_next_player,
                     shows_result, shows_text)

WHITE, YELLOW = (255, 255, 255), (255, 255, 0)
X0 = 480 + 12
T20 = pad_point("T20")
# The free part of the strip under the text score display, where the marks table is.
TABLE_BOX = (480, 60, 640, 240)
WINNER_TEXT = "Computer, level 5 wins"


def white_in_table(screen):
    return screen.count(WHITE, TABLE_BOX)


class CricketTest(unittest.TestCase):
    def setUp(self):
        # The longest throw window for the person's drags on a busy machine.
        self.run_ = GameRun(files={"darts.ini": "[GAME]\ndifficulty = 0\n"},
                            args=["--game", "cricket", "--computer", "5"])
        self.addCleanup(self.run_.cleanup)
        self.run_.start()
        self.run_.wait_window()

    def test_a_game_against_the_computer_to_its_end(self):
        r = self.run_
        r.key("Return")  # New game
        s = r.wait_for(lambda s: current_player(s) == 0 and shows_text(s, X0, 10, "Player 1: 0")
                       and shows_text(s, X0, 20, "Player 2: 0"), what="a new game, player 1 to throw")
        empty_table = white_in_table(s)

        r.throw(*T20)
        s = r.wait_for(lambda s: white_in_table(s) > empty_table + 20, what="the 20 closed in the table")
        self.assertTrue(shows_text(s, X0 + 12, 34, "points = 0", YELLOW), "closing marks score nothing")
        self.assertTrue(shows_text(s, X0, 10, "Player 1: 0"))
        r.throw(*MISS)
        r.throw(*MISS)
        r.wait_for(lambda s: current_player(s) == 1 and not shows_next_player(s), timeout=10.0,
                   what="the computer's turn")

        s, turns = miss_until_result(r, WINNER_TEXT)
        r.screenshot("/tmp/tarvelin-e2e-cricket-result.png")
        self.assertTrue(shows_text(s, X0, 10, "Player 1: 0"), "player 1 never scored")
        self.assertGreater(turns, 0)

        r.key("space")  # a new game, the table cleared
        r.wait_for(lambda s: current_player(s) == 0 and shows_text(s, X0, 20, "Player 2: 0")
                   and white_in_table(s) == empty_table, what="a fresh game after the result")
        r.press_close_button()
        self.assertEqual(0, r.wait_exit())

        db = sqlite3.connect(r.history_path())
        try:
            games = db.execute("SELECT game, mode, winner FROM games ORDER BY id").fetchall()
            self.assertEqual([("cricket", "match", 1)], games)
            darts = db.execute("SELECT player, ring, sector, score_before, score_after, bust"
                               " FROM darts ORDER BY turn, player, dart").fetchall()
            self.assertEqual((0, "triple", 20, 0, 0, 0), darts[0])
            self.assertTrue(all(d[1] == "miss" for d in darts if d[0] == 0 and d != darts[0]))
            self.assertEqual(0, db.execute("SELECT COUNT(*) FROM game_players").fetchone()[0],
                             "no X01 figures of a Cricket game")
            self.assertGreater(max(d[4] for d in darts if d[0] == 1), -1)
        finally:
            db.close()


class CricketTwoPeopleTest(unittest.TestCase):
    def test_a_game_between_two_people_to_its_end(self):
        r = GameRun(files={"darts.ini": "[GAME]\ndifficulty = 0\n"}, args=["--game", "cricket"])
        self.addCleanup(r.cleanup)
        r.start()
        r.wait_window()
        r.key("Return")  # New game
        visits = [(0, ["T20", "T19", "T18"]), (1, ["MISS"] * 3), (0, ["T17", "T16", "T15"]),
                  (1, ["MISS"] * 3), (0, ["BULL", "OUTER"])]
        for player, beds in visits:
            r.wait_for(lambda s: current_player(s) == player and not shows_next_player(s), timeout=10.0,
                       what="player %d to throw" % (player + 1))
            for bed in beds:
                # The outer bull closes the seventh number and wins: the result shows instead.
                r.throw(*pad_point(bed), landing=bed != "OUTER")
        s = r.wait_for(lambda s: shows_result(s, "Player 1 is the winner!"), what="player 1's win")
        r.screenshot("/tmp/tarvelin-e2e-cricket-two-people.png")
        self.assertTrue(shows_text(s, X0, 10, "Player 1: 0") and shows_text(s, X0, 20, "Player 2: 0"),
                        "closing marks score nothing, and player 2 closed none to score on")
        r.press_close_button()
        self.assertEqual(0, r.wait_exit())

        db = sqlite3.connect(r.history_path())
        try:
            games = db.execute("SELECT game, mode, winner FROM games").fetchall()
            darts = db.execute("SELECT player, ring, sector FROM darts ORDER BY turn, player, dart").fetchall()
        finally:
            db.close()
        self.assertEqual([("cricket", "match", 0)], games)
        misses = [(1, "miss", 0)] * 3
        self.assertEqual([(0, "triple", 20), (0, "triple", 19), (0, "triple", 18)] + misses
                         + [(0, "triple", 17), (0, "triple", 16), (0, "triple", 15)] + misses
                         + [(0, "bull", 0), (0, "outer", 0)], darts)


if __name__ == "__main__":
    harness.main()
