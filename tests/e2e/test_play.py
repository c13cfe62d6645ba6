"""Whole games played with real mouse drags and keys in the real window, without assets:
the text score display, the drawn board, the substitute darts and mark."""

import time
import unittest

import harness
from harness import GameRun, shows_text

WHITE, YELLOW, GREEN = (255, 255, 255), (255, 255, 0), (0, 255, 0)
BULL = (560, 320)          # the pad's centre is the board's centre
TRIPLE_SIX = (600, 320)    # board (360, 240)
TRIPLE_ELEVEN = (520, 320)  # board (120, 240)
SINGLE_ONE = (566, 301)    # board (258, 183)
X0 = 480 + 12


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

    def screen(self):
        time.sleep(0.15)
        return self.run_.pixels()

    def assert_scores(self, p1, p2, points, total, current):
        s = self.screen()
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
        time.sleep(2.3)

    def test_a_whole_game_with_a_bust_and_a_win(self):
        r = self.run_
        s = self.screen()
        # The menu over the scene: its translucent panel lies in the middle.
        self.assertNotEqual(s.at(240, 5), s.at(320, 240 - 25))
        r.key("Return")  # New game
        self.assert_scores(301, 301, 0, 0, current=0)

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
        r.throw(*BULL)  # exactly 50: player 1 wins
        time.sleep(0.3)
        s = r.pixels()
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
        before = self.screen().at(300, 235)
        r.hold_key("Escape")
        s = self.screen()
        menu_pixel = s.at(300, 235)
        self.assertNotEqual(before, menu_pixel, "the menu's panel covers the board")
        r.key("Down", "Down", "Down", "Down", "Down", "Return")  # Resume
        s = self.screen()
        self.assertNotEqual(menu_pixel, s.at(320, 215))
        self.assert_scores(251, 301, 50, 50, current=0)
        r.throw(*BULL)
        self.assert_scores(201, 301, 50, 100, current=0)
        r.press_close_button()
        self.assertEqual(0, r.wait_exit())


if __name__ == "__main__":
    harness.main()
