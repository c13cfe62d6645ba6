"""A turn played with the generated pictures, fonts and sounds in the working directory:
the score board shows the scores in its own digits."""

import os
import struct
import time
import unittest

import harness
from harness import GameRun

BULL = (560, 320)            # the pad's centre is the board's centre
TRIPLE_TWENTY = (560, 280)   # board (240, 120): half the radius straight up
MASK = (255, 0, 255)


def read_tga(path):
    """An uncompressed 24-bit TGA as rows of (r, g, b), top row first."""
    with open(path, "rb") as f:
        data = f.read()
    id_length, _, image_type = data[0], data[1], data[2]
    width, height, depth, descriptor = struct.unpack("<HHBB", data[12:18])
    assert image_type == 2 and depth == 24, "expected an uncompressed 24-bit picture"
    pixels = data[18 + id_length:]
    rows = []
    for y in range(height):
        start = y * width * 3
        rows.append([(pixels[start + 3 * x + 2], pixels[start + 3 * x + 1], pixels[start + 3 * x])
                     for x in range(width)])
    if not descriptor & 0x20:  # stored bottom row first
        rows.reverse()
    return rows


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
        time.sleep(0.15)
        s = self.run_.pixels()
        # The score board is 160 x 120 at (480, 0): fields 40 wide, numbers at row 1's top + 4.
        for k, n in enumerate((score1, points, total, score2)):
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
        # No text display under the graphical score board.
        self.assertFalse(self.shows_number(s, 999, 486, 34))
        r.screenshot("/tmp/tarvelin-e2e-assets-turn.png")


if __name__ == "__main__":
    harness.main()
