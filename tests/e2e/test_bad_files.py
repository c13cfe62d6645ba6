"""Damaged files in the working directory cost no more than missing ones: the real game
starts, shows its window, plays a dart and ends on the close button, for every case."""

import unittest

import harness
from bad_files_corpus import corpus
from harness import GameRun


class BadFilesTest(unittest.TestCase):
    def test_every_damaged_file_is_survived(self):
        cases = corpus(harness.ASSETS)
        self.assertGreater(len(cases), 8)
        for label, files in cases:
            with self.subTest(label):
                run = GameRun(with_assets=True, files=files)
                try:
                    run.start()
                    run.wait_window()
                    run.key("Return")  # New game
                    before = run.pixels().at(240, 240)
                    run.throw(560, 320)  # the pad's centre: the bull
                    run.wait_for(lambda s: s.at(240, 240) != before, what="a mark on the bull")
                    self.assertIsNone(run.proc.poll(), "the game ended by itself")
                    run.press_close_button()
                    self.assertEqual(0, run.wait_exit())
                finally:
                    run.cleanup()


if __name__ == "__main__":
    harness.main()
