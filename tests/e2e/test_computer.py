"""A game against the computer (--computer 3) played from the outside: player 1 throws with
real drags, the computer throws through the same holder and pad in the real window, without
assets (the text score display, the drawn board, the substitute darts and marks). And a game
of 301 against level 5 played to the computer's win."""

import functools
import os
import shutil
import sqlite3
import subprocess
import tempfile
import time
import unittest

import harness
from harness import (GameRun, ini_values, miss_until_result, shows_text, current_player,
                     shows_next_player)

WHITE, YELLOW, CYAN = (255, 255, 255), (255, 255, 0), (0, 255, 255)
BULL = (560, 320)  # the pad's centre is the board's centre
X0 = 480 + 12
HOLDER_RESTS = ((506, 440), (559, 440), (612, 440))
# The menu's panel is 120 x 58 at (260, 211); its bottom-right corner lies beyond the reach
# of every drifting line.
PANEL_SPOT = (378, 267)
LEVEL = 3

# Reading a score tries many numbers: each one's rows come from the oracle only once.
harness.library_text = functools.lru_cache(maxsize=None)(harness.library_text)




def green_on_board(screen):
    """The pixels of the marks: the drawn board itself has no pure green."""
    data, width = screen.data, screen.width
    count = 0
    for y in range(480):
        row = data[y * width * 4:(y * width + 480) * 4]
        blues, greens, reds = row[0::4], row[1::4], row[2::4]
        count += sum(1 for b, g, r in zip(blues, greens, reds) if g == 255 and b == 0 and r == 0)
    return count


def resting_darts(screen):
    return sum(1 for x, y in HOLDER_RESTS if screen.at(x, y) == CYAN)


def strip(screen):
    """The HUD strip right of the board (scores, pad, holder, darts) as bytes."""
    w = screen.width
    return b"".join(screen.data[(y * w + 480) * 4:(y * w + w) * 4] for y in range(screen.height))


def read_number(screen, x, y, template, candidates, colour=WHITE):
    for n in candidates:
        if shows_text(screen, x, y, template % n, colour):
            return n
    return None


class ComputerRun(GameRun):
    """A run with arguments, and a home of its own so that nothing lands in the real one."""

    def __init__(self, args, **kwargs):
        self.home = tempfile.mkdtemp(prefix="tarvelin-e2e-home-")
        env = {"HOME": self.home, "XDG_DATA_HOME": os.path.join(self.home, "data"),
               "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
               "XDG_CACHE_HOME": os.path.join(self.home, "cache")}
        super().__init__(env=env, **kwargs)
        self.args = args

    def start(self):
        self.before = set(harness.find_windows("Tarvelin"))
        self.proc = subprocess.Popen(self.wrapper + [self.game] + self.args, cwd=self.dir, env=self.env,
                                     stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        return self

    def cleanup(self):
        super().cleanup()
        shutil.rmtree(self.home, ignore_errors=True)

    def home_files(self):
        return [os.path.join(d, f) for d, _, files in os.walk(self.home) for f in files]


class ComputerTest(unittest.TestCase):
    def setUp(self):
        # The longest throw window (12 ticks) for the person's drags on a busy machine; the
        # computer keeps within any window.
        self.run_ = ComputerRun(["--computer", str(LEVEL), "--no-history"],
                                files={"darts.ini": "[GAME]\ndifficulty = 0\n"})
        self.addCleanup(self.run_.cleanup)
        self.run_.start()
        self.run_.wait_window()

    def person_turn(self, score_after):
        """New game, then player 1 throws three bulls; waits for the computer's turn."""
        r = self.run_
        r.key("Return")  # New game
        for _ in range(3):
            r.throw(*BULL)
        r.wait_for(lambda s: shows_text(s, X0, 10, "Player 1: %d" % score_after), what="player 1's score")
        return r.wait_for(lambda s: current_player(s) == 1 and not shows_next_player(s), timeout=10.0,
                          what="the computer's turn")

    def wait_for_dart_in_hand(self):
        """Until the first dart it takes, the one resting rightmost, is carried off: no pixel
        of its 16 x 16 cross is left at the rest (the computer's pointer, which reaches for it,
        never covers the whole cross)."""
        x, y = HOLDER_RESTS[2]
        box = (x - 8, y - 8, x + 9, y + 9)
        return self.run_.wait_for(lambda s: s.count(CYAN, box) == 0, timeout=10.0,
                                  what="the computer to carry a dart")

    def test_the_computer_throws_three_darts_and_the_turn_comes_back(self):
        r = self.run_
        s = self.person_turn(351)
        self.assertEqual(0, green_on_board(s), "the board was repainted without marks")
        self.assertTrue(shows_text(s, X0, 20, "Player 2: 501"))
        self.assertEqual(3, resting_darts(s))

        # Each dart of the computer's adds a mark; the last one starts the pause. The computer
        # groups its darts closely: a mark may overlap earlier ones, which still adds green,
        # or, now and then, fall wholly on them, which adds none and cannot be seen.
        marks_seen = 0
        green = 0
        darts_left = 3
        deadline = time.time() + 20
        while time.time() < deadline:
            s = r.pixels()
            now = green_on_board(s)
            if now > green:
                marks_seen += 1
            green = now
            darts_left = min(darts_left, resting_darts(s))
            if shows_next_player(s):
                break
            time.sleep(0.02)
        r.screenshot("/tmp/tarvelin-e2e-computer-turn.png")
        self.assertTrue(shows_next_player(s), "the computer's turn ended")
        self.assertEqual(0, darts_left, "all three darts were taken from the holder")
        self.assertIn(marks_seen, (2, 3), "the darts landed on the board one after the other")

        score = read_number(s, X0, 20, "Player 2: %d", range(501, 320, -1))
        self.assertIsNotNone(score, "a score of 321 to 501 for player 2")
        self.assertLess(score, 501, "the computer scored")
        self.assertTrue(shows_text(s, X0 + 12, 48, "total = %d" % (501 - score), YELLOW),
                        "the turn's total is what it scored")
        self.assertEqual(1, current_player(s))

        s = r.wait_for(lambda s: current_player(s) == 0, timeout=10.0, what="the turn back to player 1")
        s = r.wait_for(lambda s: resting_darts(s) == 3 and green_on_board(s) == 0, timeout=5.0,
                       what="the darts back in the holder and the board clean")
        self.assertTrue(shows_text(s, X0, 10, "Player 1: 351"))
        self.assertTrue(shows_text(s, X0, 20, "Player 2: %d" % score))
        # Player 1 plays on with the mouse.
        r.throw(*BULL)
        r.wait_for(lambda s: shows_text(s, X0, 10, "Player 1: 301"), what="player 1's next dart")

    def test_escape_freezes_the_computers_throw_and_resume_continues_it(self):
        r = self.run_
        self.person_turn(351)
        board_before = r.pixels().at(*PANEL_SPOT)
        self.wait_for_dart_in_hand()
        r.hold_key("Escape")
        s = r.wait_for(lambda s: s.at(*PANEL_SPOT) != board_before, what="the menu's panel")
        frozen = strip(s)
        time.sleep(2.5)  # three computer darts' worth of time
        s = r.pixels()
        r.screenshot("/tmp/tarvelin-e2e-computer-menu.png")
        self.assertEqual(frozen, strip(s), "nothing moves right of the board while the menu is shown")
        self.assertIsNotNone(current_player(s))
        self.assertEqual(1, current_player(s))
        self.assertFalse(shows_next_player(s))

        r.key("Down", "Down", "Down", "Down", "Down", "Return")  # Resume
        r.wait_for(lambda s: strip(s) != frozen, what="the computer's hand to move again")
        s = r.wait_for(lambda s: shows_next_player(s) and resting_darts(s) == 0, timeout=15.0,
                       what="the computer to finish its turn after Resume")
        self.assertLess(read_number(s, X0, 20, "Player 2: %d", range(501, 320, -1)), 501)
        r.wait_for(lambda s: current_player(s) == 0, timeout=10.0, what="the turn back to player 1")

    def test_the_close_button_during_its_turn_ends_the_game(self):
        r = self.run_
        self.person_turn(351)
        self.wait_for_dart_in_hand()
        r.press_close_button()
        self.assertEqual(0, r.wait_exit())
        values = ini_values(r.read("darts.ini").decode())
        self.assertEqual(15, len(values), "the settings written, with no key for the computer")
        self.assertEqual("0", values[("GAME", "difficulty")])
        self.assertEqual([], r.home_files(), "with --no-history nothing is written to the home")


class ComputerGameTest(unittest.TestCase):
    def test_a_301_game_to_the_computers_win(self):
        r = GameRun(files={"darts.ini": "[GAME]\nmaxPoints = 301\ndifficulty = 0\n"},
                    args=["--computer", "5"])
        self.addCleanup(r.cleanup)
        r.start()
        r.wait_window()
        r.key("Return")  # New game, at the menu's 301
        r.wait_for(lambda s: current_player(s) == 0 and shows_text(s, X0, 20, "Player 2: 301"),
                   what="a game of 301, player 1 to throw")
        s, turns = miss_until_result(r, "Computer, level 5 wins", timeout=180)
        r.screenshot("/tmp/tarvelin-e2e-computer-won.png")
        self.assertGreater(turns, 0)
        self.assertTrue(shows_text(s, X0, 10, "Player 1: 301") and shows_text(s, X0, 20, "Player 2: 0"))
        r.press_close_button()
        self.assertEqual(0, r.wait_exit())

        db = sqlite3.connect(r.history_path())
        try:
            games = db.execute("SELECT game, mode, player2, max_points, winner FROM games").fetchall()
            darts = db.execute("SELECT player, ring, score_after FROM darts"
                               " ORDER BY turn, player, dart").fetchall()
        finally:
            db.close()
        self.assertEqual([("x01", "match", "Computer 5", 301, 1)], games)
        self.assertEqual({(0, "miss", 301)}, {d for d in darts if d[0] == 0})
        computers = [d for d in darts if d[0] == 1]
        self.assertGreaterEqual(len(computers), 6, "301 takes six darts at the least")
        self.assertEqual(0, computers[-1][2], "its last dart finished")


if __name__ == "__main__":
    harness.main()
