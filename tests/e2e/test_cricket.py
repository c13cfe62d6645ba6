"""Cricket against the computer (--game cricket --computer 5) played to its end in the real
window without assets: player 1 throws by real drags, closes the 20 with a treble and then
misses; the computer closes all seven through the same holder and pad and wins. The marks
table shows beside the board, the result names the winner, and the history keeps the game
as Cricket without X01 figures."""

import sqlite3
import time
import unittest

import harness
from harness import GameRun, shows_text, current_player, shows_next_player

WHITE, YELLOW = (255, 255, 255), (255, 255, 0)
X0 = 480 + 12
T20 = (560, 280)   # 40 pad pixels above the bull: half the board's radius, in the treble
MISS = (482, 242)  # the pad's top-left corner: a point off the board
# The free part of the strip under the text score display, where the marks table is.
TABLE_BOX = (480, 60, 640, 240)
# The result's second line, centred on the 254 x 52 panel at (193, 214).
WINNER_TEXT = "Computer, level 5 wins"
WINNER_AT = (320 - 4 * len(WINNER_TEXT), 214 + 10 + 8)




def white_in_table(screen):
    return screen.count(WHITE, TABLE_BOX)


def shows_result(screen):
    """The winner's line in whatever colour the result's font has."""
    x, y = WINNER_AT
    rows = harness.library_text(WINNER_TEXT)
    first = next((r, c) for r, line in enumerate(rows) for c, ch in enumerate(line) if ch == "#")
    colour = screen.at(x + first[1], y + first[0])
    return shows_text(screen, x, y, WINNER_TEXT, colour)


class CricketTest(unittest.TestCase):
    def setUp(self):
        # The longest throw window for the person's drags on a busy machine.
        self.run_ = GameRun(files={"darts.ini": "[GAME]\ndifficulty = 0\n"},
                            args=["--game", "cricket", "--computer", "5"])
        self.addCleanup(self.run_.cleanup)
        self.run_.start()
        self.run_.wait_window()

    def persons_turn(self, s):
        """Player 1 to throw, seen on two screens a moment apart."""
        if current_player(s) != 0 or shows_next_player(s) or shows_result(s):
            return False
        time.sleep(0.1)
        s = self.run_.pixels()
        return current_player(s) == 0 and not shows_next_player(s) and not shows_result(s)

    def person_misses_a_turn(self):
        for _ in range(3):
            self.run_.throw(*MISS)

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

        deadline = time.time() + 300
        turns = 0
        while time.time() < deadline:
            s = r.pixels()
            if shows_result(s):
                break
            if self.persons_turn(s):
                self.person_misses_a_turn()
                turns += 1
                # The pause may be over before a busy machine's next screen: the computer's
                # turn, or its win, shows the person's turn is over as well.
                r.wait_for(lambda s: shows_next_player(s) or current_player(s) == 1
                           or shows_result(s), what="the person's turn to end")
            time.sleep(0.05)
        r.screenshot("/tmp/tarvelin-e2e-cricket-result.png")
        self.assertTrue(shows_result(s), "the computer won within the time")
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


if __name__ == "__main__":
    harness.main()
