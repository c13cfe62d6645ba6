"""The menu in the real window: the options chosen with the keys reach "darts.ini"."""

import unittest

import harness
from harness import GameRun, ini_values


class MenuTest(unittest.TestCase):
    def test_game_type_and_double_out_chosen_with_keys_are_saved_by_exit(self):
        run = GameRun()
        self.addCleanup(run.cleanup)
        run.start()
        run.wait_window()
        run.key("Down", "Return", "Return")         # Game type: 501 -> 701 -> 901
        run.key("Return", "Return", "Return")       # ... -> 301 -> 501 -> 701
        run.key("Down", "Down", "space")            # Double out: no -> yes
        run.key("Up", "Up", "Up", "Up")             # wraps round to Exit
        run.screenshot("/tmp/tarvelin-e2e-menu.png")
        run.key("Return")
        self.assertEqual(0, run.wait_exit())
        values = ini_values(run.read("darts.ini").decode())
        self.assertEqual("701", values[("GAME", "maxPoints")])
        self.assertEqual("1", values[("GAME", "doubleOut")])
        self.assertEqual("0", values[("GAME", "doubleIn")])
        self.assertEqual("2", values[("GAME", "difficulty")])

    def test_resume_applies_nothing_and_the_close_button_keeps_the_file(self):
        run = GameRun(files={"darts.ini": "[GAME]\nmaxPoints = 901\n"})
        self.addCleanup(run.cleanup)
        run.start()
        run.wait_window()
        run.key("Down", "Return")                    # Game type: 901 -> 301, not applied
        run.key("Down", "Down", "Down", "Down", "Return")  # Resume
        run.press_close_button()
        self.assertEqual(0, run.wait_exit())
        self.assertEqual("901", ini_values(run.read("darts.ini").decode())[("GAME", "maxPoints")])


if __name__ == "__main__":
    harness.main()
