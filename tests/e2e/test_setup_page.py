"""The setup page in the real window, without assets (the library's 8-pixel font for every
line): Tab in the menu opens it, keys set up a match against the computer, its Start plays
that match, the next start opens the page on it again, and Escape returns to the menu as it
was."""

import os
import shutil
import tempfile
import time
import unittest

import harness
from harness import GameRun, ini_values, shows_text, current_player

WHITE, YELLOW, DIMMED = (255, 255, 255), (255, 255, 0), (168, 168, 184)
BULL = (560, 320)
X0 = 480 + 12
# The page at 640 x 480 in the library's font: a row of 10 pixels a line from y 165, the
# lines centred on x 320.
FIRST_LINE_Y, LINE_STEP, CENTRE_X = 165, 10, 320
(START, PLAYER1, PLAYER2, OPPONENT, GAME, TARGET, LEGS, SETS, HINTS, STATS, CALLER, ONLINE, ADDRESS,
 ROOM, BACK) = range(15)


def line_shows(screen, line, text, colour=WHITE):
    return shows_text(screen, CENTRE_X - 4 * len(text), FIRST_LINE_Y + line * LINE_STEP, text, colour)



class SetupRun(GameRun):
    """A run whose configuration folder is shared with the runs after it."""

    def __init__(self, config, args=(), **kwargs):
        # The longest throw window (12 ticks) for the person's drags on a busy machine.
        super().__init__(env={"XDG_CONFIG_HOME": config}, args=["--no-history", *args],
                         files={"darts.ini": "[GAME]\ndifficulty = 0\n"}, **kwargs)

    def open_page(self):
        # Away from the lines: the page shows the pointer, which would cover a letter.
        self.move(10, 10)
        self.key("Tab")
        return self.wait_for(lambda s: line_shows(s, START, "Start", YELLOW), what="the setup page")


class SetupPageTest(unittest.TestCase):
    def setUp(self):
        self.config = tempfile.mkdtemp(prefix="tarvelin-e2e-config-")
        self.addCleanup(shutil.rmtree, self.config, ignore_errors=True)
        self.setup_ini = os.path.join(self.config, "tarvelin", "setup.ini")

    def start(self, *args):
        run = SetupRun(self.config, args)
        self.addCleanup(run.cleanup)
        run.start()
        run.wait_window()
        return run

    def test_a_match_against_the_computer_is_set_up_started_and_kept(self):
        r = self.start()
        s = r.open_page()
        self.assertTrue(line_shows(s, PLAYER2, "Player 2 - person"))
        self.assertTrue(line_shows(s, GAME, "Game - X01 501"))
        self.assertTrue(line_shows(s, TARGET, "Target - T20", DIMMED), "practice's target left out")
        r.screenshot("/tmp/tarvelin-e2e-setup-page.png")

        r.key("Down", *["BackSpace"] * 8, "A", "n", "n")
        r.key("Down", "Return", "Down")
        s = r.wait_for(lambda s: line_shows(s, OPPONENT, "Level - 3", YELLOW), what="the computer's level")
        self.assertTrue(line_shows(s, PLAYER1, "Player 1 - Ann"))
        self.assertTrue(line_shows(s, PLAYER2, "Player 2 - computer"))
        r.screenshot("/tmp/tarvelin-e2e-setup-computer.png")

        r.key("Up", "Up", "Up", "Return")  # Start
        s = r.wait_for(lambda s: not line_shows(s, START, "Start", YELLOW) and current_player(s) == 0,
                       what="the match to start")
        self.assertTrue(shows_text(s, X0, 20, "Player 2: 501"))
        for _ in range(3):
            r.throw(*BULL)
        r.wait_for(lambda s: shows_text(s, X0, 10, "Player 1: 351"), what="player 1's turn")
        r.wait_for(lambda s: current_player(s) == 1, timeout=10.0, what="the computer's turn")
        # Its darts come without the mouse: the pointer stays where the person left it.
        r.move(10, 10)

        def computer_scored(s):
            return any(shows_text(s, X0, 20, "Player 2: %d" % n) for n in range(500, 320, -1))
        r.wait_for(computer_scored, timeout=20.0, what="the computer to score")
        r.screenshot("/tmp/tarvelin-e2e-setup-scored.png")
        r.wait_for(lambda s: current_player(s) == 0, timeout=20.0, what="the turn back to player 1")
        r.screenshot("/tmp/tarvelin-e2e-setup-played.png")

        with open(self.setup_ini) as f:
            kept = ini_values(f.read())
        self.assertEqual("Ann", kept[("setup", "player1")])
        self.assertEqual("3", kept[("setup", "computer")])
        self.assertEqual("x01", kept[("setup", "game")])
        r.press_close_button()
        self.assertEqual(0, r.wait_exit())
        self.assertEqual(15, len(ini_values(r.read("darts.ini").decode())),
                         "darts.ini keeps its fifteen keys and no more")

        # The next start opens the page on the same setup.
        r2 = self.start()
        s = r2.open_page()
        self.assertTrue(line_shows(s, PLAYER1, "Player 1 - Ann"))
        self.assertTrue(line_shows(s, PLAYER2, "Player 2 - computer"))
        self.assertTrue(line_shows(s, OPPONENT, "Level - 3"))

    def test_escape_on_the_page_returns_to_the_menu_as_it_was(self):
        r = self.start()
        r.key("Down", "Return")  # the menu's Game type: 501 -> 701, its selection on that line
        s = r.open_page()
        self.assertTrue(line_shows(s, GAME, "Game - X01 701"), "the rules the menu shows")
        # A click steps a line; Escape keeps it on the page only, unsaved.
        r.move(CENTRE_X, FIRST_LINE_Y + HINTS * LINE_STEP + 4)
        r.point_at(CENTRE_X, FIRST_LINE_Y + HINTS * LINE_STEP + 4, what="the pointer on Hints")
        # Held as a person holds a click: the game looks at the button once a tick.
        r.button_down()
        time.sleep(0.15)
        r.button_up()
        r.move(10, 10)
        r.wait_for(lambda s: line_shows(s, HINTS, "Hints - yes", YELLOW), what="the click on Hints")
        r.key("Escape")
        s = r.wait_for(lambda s: not line_shows(s, START, "Start") and not line_shows(s, START, "Start", YELLOW),
                       what="the menu again")
        r.screenshot("/tmp/tarvelin-e2e-setup-back.png")
        # The menu's selection is still on Game type: five lines down is Exit, which applies
        # the game type it still shows.
        r.key("Down", "Down", "Down", "Down", "Down", "Return")
        self.assertEqual(0, r.wait_exit())
        values = ini_values(r.read("darts.ini").decode())
        self.assertEqual("701", values[("GAME", "maxPoints")])
        self.assertEqual(15, len(values))
        self.assertFalse(os.path.exists(self.setup_ini), "only Start keeps a setup")

    def test_the_command_line_presets_the_page_and_new_game_plays_it_as_today(self):
        r = self.start("--computer", "2")
        s = r.open_page()
        self.assertTrue(line_shows(s, PLAYER2, "Player 2 - computer"))
        self.assertTrue(line_shows(s, OPPONENT, "Level - 2"))
        r.key("Down", "Down", "Return")  # a person on the page, not started
        r.wait_for(lambda s: line_shows(s, PLAYER2, "Player 2 - person", YELLOW), what="the person")
        r.key("Escape")
        r.key("Return")  # New game: the computer of the command line
        for _ in range(3):
            r.throw(*BULL)
        r.wait_for(lambda s: current_player(s) == 1, timeout=10.0, what="player 2's turn")
        r.move(10, 10)
        r.wait_for(lambda s: not shows_text(s, X0, 20, "Player 2: 501"), timeout=20.0,
                   what="the computer of --computer 2 to throw")
        self.assertFalse(os.path.exists(self.setup_ini))


if __name__ == "__main__":
    harness.main()
