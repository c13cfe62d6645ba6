"""A turn played with the generated pictures, fonts and sounds in the working directory:
the score board shows the scores in its own digits."""

import os
import unittest

import harness
from harness import GameRun, read_tga, shows_text

BULL = (560, 320)            # the pad's centre is the board's centre
TRIPLE_TWENTY = (560, 280)   # board (240, 120): half the radius straight up
MASK = harness.MASK
X0 = 480 + 12


class AssetsPlayTest(unittest.TestCase):
    def setUp(self):
        if not harness.ASSETS or not os.path.isdir(harness.ASSETS):
            self.fail("the generated assets are missing: build the tarvelin_assets target")
        self.digits = read_tga(os.path.join(harness.ASSETS, "numbers.tga"))
        self.glyph = len(self.digits[0]) // 10
        self.run_ = GameRun(with_assets=True, files={"darts.ini": "[GAME]\nmaxPoints = 301\n"})
        self.addCleanup(self.run_.cleanup)
        self.run_.start()
        self.run_.wait_window()

    def shows_number(self, screen, n, x, y):
        """True when the glyphs of n's three digits stand at (x, y), one pixel apart."""
        for k, d in enumerate((n // 100, n // 10 % 10, n % 10)):
            left = x + k * (self.glyph + 1)
            for gy, row in enumerate(self.digits):
                for gx in range(self.glyph):
                    colour = row[d * self.glyph + gx]
                    if colour != MASK and screen.at(left + gx, y + gy) != colour:
                        return False
        return True

    def assert_numbers(self, score1, points, total, score2):
        # The score board is 160 x 120 at (480, 0): fields 40 wide, numbers at row 1's top + 4.
        fields = list(enumerate((score1, points, total, score2)))
        try:
            s = self.run_.wait_for(lambda s: all(self.shows_number(s, n, 480 + 40 * k + 6, 34)
                                                 for k, n in fields), timeout=5.0, what="the numbers")
        except AssertionError:
            s = self.run_.pixels()
        for k, n in fields:
            self.assertTrue(self.shows_number(s, n, 480 + 40 * k + 6, 30 + 4), "%03d in field %d" % (n, k))
        return s

    def test_a_turn_shows_its_scores_in_the_score_board_digits(self):
        r = self.run_
        r.key("Return")  # New game
        self.assert_numbers(301, 0, 0, 301)
        r.throw(*BULL)
        self.assert_numbers(251, 50, 50, 301)
        r.throw(*TRIPLE_TWENTY)
        self.assert_numbers(191, 60, 110, 301)
        r.throw(*BULL)
        s = self.assert_numbers(141, 50, 160, 301)
        # The text display is not drawn as well, over the graphical score board.
        self.assertFalse(shows_text(s, X0, 10, "Player 1: 141"))
        self.assertFalse(shows_text(s, X0 + 12, 34, "points = 50", (255, 255, 0)))
        r.screenshot("/tmp/tarvelin-e2e-assets-turn.png")


if __name__ == "__main__":
    harness.main()
