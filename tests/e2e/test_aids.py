"""The scoring aids in the real window: the checkout hint and the statistics in the HUD's
free area, and the history every game leaves behind it."""

import os
import signal
import sqlite3
import subprocess
import time
import unittest

import harness
from harness import GameRun, shows_text

WHITE, YELLOW, GREEN = (255, 255, 255), (255, 255, 0), (0, 255, 0)
# Pad points and the board points they map to (every pad pixel is three board pixels,
# the pad's centre is the board's): all aimed at sector 20 and 1 on the default rims.
TREBLE_TWENTY = (560, 280)  # board (240, 120): 50% of the radius
SINGLE_TWENTY = (560, 263)  # board (240, 69): 71%
DOUBLE_TWENTY = (560, 248)  # board (240, 24): 90%
SINGLE_ONE = (566, 301)     # board (258, 183)
X0 = 480 + 12
# The free area of the text display runs from y 60 down to the pad at y 240.
HINT_X, HINT_Y = 480 + 6, 60 + 6
ROUTE_X, ROUTE_Y = HINT_X + 8, HINT_Y + 10
STATS_X, STATS_Y = 480 + 4, 240 - 4 - 38
# Only the winner's last dart and rows: how the board scores the throws above.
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

    def wait_scores(self, p1, p2):
        return self.run.wait_for(lambda s: shows_text(s, X0, 10, "Player 1: %d" % p1)
                                 and shows_text(s, X0, 20, "Player 2: %d" % p2),
                                 timeout=5.0, what="scores %d and %d" % (p1, p2))


class HintTest(unittest.TestCase):
    def test_the_route_follows_the_darts_left(self):
        a = AidsRun(self, ["--hints"], "[GAME]\nmaxPoints = 301\ndoubleOut = 1\ndifficulty = 0\n").start()
        r = a.run
        a.turn(TREBLE_TWENTY, TREBLE_TWENTY, TREBLE_TWENTY)
        s = a.wait_scores(121, 301)
        self.assertTrue(hint_area_blank(s), "no finish from 301")
        a.turn(SINGLE_ONE, SINGLE_ONE, SINGLE_ONE)
        s = a.wait_scores(121, 298)
        self.assertTrue(shows_text(s, HINT_X, HINT_Y, "Checkout"), "a route from 121 with three darts")
        r.throw(*SINGLE_ONE)
        r.wait_for(lambda s: shows_text(s, X0, 10, "Player 1: 120") and hint_area_blank(s),
                   timeout=5.0, what="no hint at 120 with two darts")
        a.turn(SINGLE_TWENTY, SINGLE_TWENTY)  # 80
        a.turn(SINGLE_ONE, SINGLE_ONE, SINGLE_ONE)
        s = a.wait_scores(80, 295)
        self.assertTrue(shows_text(s, HINT_X, HINT_Y, "Checkout"))
        r.throw(*SINGLE_TWENTY)
        r.throw(*SINGLE_TWENTY)
        s = r.wait_for(lambda s: shows_text(s, X0, 10, "Player 1: 40") and shows_text(s, ROUTE_X, ROUTE_Y, "D20", GREEN),
                       timeout=5.0, what="D20 at 40 with one dart")
        r.screenshot("/tmp/tarvelin-e2e-hint-d20.png")
        r.throw(*SINGLE_ONE, landing=False)  # 39: no double finishes it, and the turn is over
        s = a.wait_scores(39, 295)
        self.assertTrue(hint_area_blank(s), "nothing once the turn is over")
        a.wait_for_next_player()
        # 39 with three darts has a route again, for the same player only on their turn.
        s = a.wait_scores(39, 295)
        self.assertTrue(hint_area_blank(s), "player 2 has no finish from 295")
        r.press_close_button()
        self.assertEqual(0, r.wait_exit())


if __name__ == "__main__":
    harness.main()
