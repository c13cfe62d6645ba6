"""Whole games played with real mouse drags and keys in the real window, without assets:
the text score display, the drawn board, the substitute darts and mark."""

import unittest

import harness
from harness import GameRun, shows_text

WHITE, YELLOW, GREEN = (255, 255, 255), (255, 255, 0), (0, 255, 0)
BULL = (560, 320)          # the pad's centre is the board's centre
TRIPLE_SIX = (600, 320)    # board (360, 240)
TRIPLE_ELEVEN = (520, 320)  # board (120, 240)
SINGLE_ONE = (566, 301)    # board (258, 183)
X0 = 480 + 12
# The menu's panel is 120 x 58 at (260, 211) with the library's font; its bottom-right
# corner lies beyond the reach of every drifting line.
PANEL_SPOT = (378, 267)


def shows_next_player(screen):
    # The dart resting at (506, 440) may turn its sprite over the first two letters.
    return shows_text(screen, X0 + 12, 480 - 30, "Next player...", from_column=16)


class PlayTest(unittest.TestCase):
    def setUp(self):
        # The longest throw window (12 ticks) leaves room for a busy machine.
        self.run_ = GameRun(files={"darts.ini": "[GAME]\nmaxPoints = 301\ndifficulty = 0\n"})
        self.addCleanup(self.run_.cleanup)
        self.run_.start()
        self.run_.wait_window()

    def shows_scores(self, s, p1, p2, points, total, current):
        return (shows_text(s, X0, 10, "Player 1: %d" % p1) and shows_text(s, X0, 20, "Player 2: %d" % p2)
                and shows_text(s, X0 + 12, 34, "points = %d" % points, YELLOW)
                and shows_text(s, X0 + 12, 48, "total = %d" % total, YELLOW)
                and s.at(X0 - 6, 14 if current == 0 else 24) == GREEN)

    def assert_scores(self, p1, p2, points, total, current):
        # Waits for the whole display first, then names the part that is wrong.
        try:
            s = self.run_.wait_for(lambda s: self.shows_scores(s, p1, p2, points, total, current),
                                   timeout=5.0, what="the scores")
        except AssertionError:
            s = self.run_.pixels()
        self.assertTrue(shows_text(s, X0, 10, "Player 1: %d" % p1), "Player 1: %d" % p1)
        self.assertTrue(shows_text(s, X0, 20, "Player 2: %d" % p2), "Player 2: %d" % p2)
        self.assertTrue(shows_text(s, X0 + 12, 34, "points = %d" % points, YELLOW), "points = %d" % points)
        self.assertTrue(shows_text(s, X0 + 12, 48, "total = %d" % total, YELLOW), "total = %d" % total)
        self.assertEqual(GREEN, s.at(X0 - 6, 14 if current == 0 else 24))
        self.assertNotEqual(GREEN, s.at(X0 - 6, 24 if current == 0 else 14))
        return s

    def turn(self, *targets):
        for target in targets:
            self.run_.throw(*target)

    def wait_for_next_player(self):
        # The pause is two seconds; the deadline leaves room for a busy machine.
        self.run_.wait_for(lambda s: not shows_next_player(s), timeout=10.0, what="the next player")

    def test_a_whole_game_with_a_bust_and_a_win(self):
        r = self.run_
        with_menu = r.pixels().at(*PANEL_SPOT)
        r.key("Return")  # New game
        s = self.assert_scores(301, 301, 0, 0, current=0)
        # The menu was over the scene: its panel blended half and half over the board.
        blended = tuple((b + p) // 2 for b, p in zip(s.at(*PANEL_SPOT), (128, 128, 144)))
        for got, want in zip(with_menu, blended):
            self.assertLessEqual(abs(got - want), 3, "panel at %s: %s" % (PANEL_SPOT, with_menu))

        r.throw(*BULL)
        s = self.assert_scores(251, 301, 50, 50, current=0)
        self.assertEqual(GREEN, s.at(240, 240), "the mark on the bull")
        r.throw(*TRIPLE_SIX)
        self.assert_scores(233, 301, 18, 68, current=0)
        r.throw(*TRIPLE_ELEVEN)
        s = self.assert_scores(200, 301, 33, 101, current=0)
        self.assertTrue(shows_next_player(s))
        r.screenshot("/tmp/tarvelin-e2e-pause.png")

        self.wait_for_next_player()
        s = self.assert_scores(200, 301, 0, 0, current=1)
        self.assertFalse(shows_next_player(s))
        self.assertNotEqual(GREEN, s.at(240, 240), "the board was repainted without marks")
        for x in (506, 559, 612):
            self.assertEqual((0, 255, 255), s.at(x, 440), "dart back in the holder at %d" % x)

        self.turn(TRIPLE_SIX, TRIPLE_SIX, TRIPLE_SIX)
        self.wait_for_next_player()
        self.turn(BULL, BULL, BULL)  # 200 - 150 = 50
        self.assert_scores(50, 247, 50, 150, current=0)
        self.wait_for_next_player()
        self.turn(TRIPLE_SIX, TRIPLE_SIX, TRIPLE_SIX)
        self.wait_for_next_player()

        r.throw(*TRIPLE_ELEVEN)  # 50 - 33 = 17
        r.throw(*BULL)           # overshoots: back to 50, the turn is over
        s = self.assert_scores(50, 193, 50, 83, current=0)
        self.assertTrue(shows_next_player(s), "a bust ends the turn")
        self.wait_for_next_player()
        self.turn(TRIPLE_SIX, TRIPLE_SIX, TRIPLE_SIX)
        self.wait_for_next_player()

        s = self.assert_scores(50, 139, 0, 0, current=0)
        spots = ((194, 215), (446, 265), (192, 215), (447, 265))
        under = [s.at(x, y) for x, y in spots]
        r.throw(*BULL, landing=False)  # exactly 50: player 1 wins

        def panel_shown(s):
            return all(s.at(x, y) != below for (x, y), below in zip(spots[:2], under[:2]))

        s = r.wait_for(panel_shown, what="the game-over panel")
        r.screenshot("/tmp/tarvelin-e2e-gameover.png")
        # The 254 x 52 panel at (193, 214), blended half and half over the final frame;
        # the pixels just outside it are the frame's own.
        for (x, y), below in zip(spots[:2], under[:2]):
            blended = tuple((b + p) // 2 for b, p in zip(below, (128, 128, 144)))
            for got, want in zip(s.at(x, y), blended):
                self.assertLessEqual(abs(got - want), 3, "panel at (%d, %d): %s" % (x, y, s.at(x, y)))
        for (x, y), below in zip(spots[2:], under[2:]):
            self.assertEqual(below, s.at(x, y), "outside the panel at (%d, %d)" % (x, y))

        r.key("space")
        self.assert_scores(301, 301, 0, 0, current=0)

    def test_escape_opens_the_menu_and_resume_goes_on(self):
        r = self.run_
        r.key("Return")
        r.throw(*BULL)
        self.assert_scores(251, 301, 50, 50, current=0)
        before = r.pixels().at(*PANEL_SPOT)
        r.hold_key("Escape")
        r.wait_for(lambda s: s.at(*PANEL_SPOT) != before, what="the menu's panel over the board")
        r.key("Down", "Down", "Down", "Down", "Down", "Return")  # Resume
        s = r.wait_for(lambda s: s.at(*PANEL_SPOT) == before, what="the menu to go")
        self.assertEqual(before, s.at(*PANEL_SPOT), "the board as it was, mark and all")
        self.assert_scores(251, 301, 50, 50, current=0)
        r.throw(*BULL)
        self.assert_scores(201, 301, 50, 100, current=0)
        r.press_close_button()
        self.assertEqual(0, r.wait_exit())


if __name__ == "__main__":
    harness.main()
