"""The Windows build under Wine, driven through the same harness as on Linux: the window,
the graphical score board, a dart on the bull, the menu's Exit writing "darts.ini", the
close button, and a damaged "font.dat" refused by its child while the game plays on.

    windows_smoke.py --game stage/tarvelin.exe --assets ASSETS --wine /usr/lib/wine/wine64 [--prefix DIR]
"""

import os
import time
import unittest

import harness
import wine_run
from harness import ini_values, read_tga, shows_number
from wine_run import WineRun

BULL = (560, 320)  # the pad's centre is the board's centre


class WindowsSmokeTest(unittest.TestCase):
    def setUp(self):
        self.digits = read_tga(os.path.join(harness.ASSETS, "numbers.tga"))
        self.glyph = len(self.digits[0]) // 10

    def start(self, **kw):
        run = WineRun(**kw)
        self.addCleanup(run.cleanup)
        run.start()
        run.wait_window(timeout=60)
        return run

    def wait_numbers(self, run, *numbers):
        # The score board is 160 x 120 at (480, 0): fields 40 wide, numbers at row 1's top + 4.
        return run.wait_for(lambda s: all(shows_number(s, self.digits, self.glyph, n, 480 + 40 * k + 6, 34)
                                          for k, n in enumerate(numbers)),
                            timeout=15.0, what="the numbers %s" % (numbers,))

    def test_a_dart_on_the_bull_and_exit_writes_the_settings(self):
        run = self.start(files={"darts.ini": "[GAME]\nmaxPoints = 501\n"})
        run.key("Return")  # New game
        self.wait_numbers(run, 501, 0, 0, 501)
        run.throw(*BULL)
        self.wait_numbers(run, 451, 50, 50, 501)
        run.screenshot("/tmp/tarvelin-e2e-windows-bull.png")
        self.assertEqual(2, run.wait_passed_checks(2), "both datafiles passed their checks")
        run.hold_key("Escape")  # the game looks at Escape once a tick
        time.sleep(1.0)  # the menu's lines drift in; keys count once they are in place
        run.key("Up", "Return")  # Exit
        self.assertEqual(0, run.wait_exit())
        values = ini_values(run.read("darts.ini").decode())
        self.assertEqual("501", values[("GAME", "maxPoints")])
        self.assertEqual(15, len(values))

    def test_a_damaged_font_is_refused_and_the_close_button_ends_the_game(self):
        with open(os.path.join(harness.ASSETS, "font.dat"), "rb") as f:
            font = f.read()
        run = self.start(files={"font.dat": font[:len(font) // 2]})
        run.key("Return")  # New game: the game plays on with the library's font
        self.wait_numbers(run, 501, 0, 0, 501)
        self.assertEqual(1, run.wait_passed_checks(1), "only sounds.dat passed")
        run.press_close_button()
        self.assertEqual(0, run.wait_exit())
        self.assertIn(("GAME", "maxPoints"), ini_values(run.read("darts.ini").decode()))


if __name__ == "__main__":
    wine_run.main()
