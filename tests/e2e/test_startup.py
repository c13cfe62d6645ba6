"""Start-up, the close button, the settings file and the start-up failures, seen from outside."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

import harness
from harness import GameRun, ini_values

ALL_KEYS = [("GENERAL", k) for k in ("w", "h", "bpp", "fullscreen", "fps")] + \
           [("GAME", k) for k in ("difficulty", "maxPoints", "doubleIn", "doubleOut")] + \
           [("BOARD", "rim%d" % i) for i in range(1, 7)]


class StartupTest(unittest.TestCase):
    def run_game(self, **kw):
        run = GameRun(**kw)
        self.addCleanup(run.cleanup)
        return run.start()

    def test_close_button_ends_the_game_and_writes_all_fifteen_keys(self):
        run = self.run_game()
        run.wait_window()
        _, _, w, h = run.geometry()
        self.assertEqual((640, 480), (w, h))
        run.press_close_button()
        self.assertEqual(0, run.wait_exit())
        values = ini_values(run.read("darts.ini").decode())
        self.assertEqual(sorted(ALL_KEYS), sorted(values))
        self.assertEqual("501", values[("GAME", "maxPoints")])
        self.assertEqual("93", values[("BOARD", "rim6")])

    def test_settings_files_the_game_copes_with(self):
        cases = {
            "empty": "",
            "only one rim": "[BOARD]\nrim6 = 90\n",
            "text for numbers": "[GENERAL]\nw = wide\nfps = fast\n[GAME]\nmaxPoints = lots\n",
            "fps zero": "[GENERAL]\nfps = 0\n",
            "fps negative": "[GENERAL]\nfps = -50\n",
            "difficulty -4": "[GAME]\ndifficulty = -4\n",
            "stray bytes": b"[GAME]\nmaxPoints = 701\xe9\ndoubleOut = 1\n\xfd\xbf\xbf\xbf\xbf\xbf\n",
        }
        for name, content in cases.items():
            with self.subTest(name):
                run = self.run_game(files={"darts.ini": content})
                run.wait_window()
                run.press_close_button()
                self.assertEqual(0, run.wait_exit())
                values = ini_values(run.read("darts.ini").decode("latin-1"))
                for key in ALL_KEYS:
                    self.assertIn(key, values)
                self.assertNotEqual("0", values[("GENERAL", "fps")])
                if name == "only one rim":
                    self.assertEqual("90", values[("BOARD", "rim6")])
                if name == "text for numbers":
                    self.assertEqual("501", values[("GAME", "maxPoints")])

    def test_a_settings_file_that_cannot_be_written_is_no_error(self):
        run = GameRun()
        self.addCleanup(run.cleanup)
        os.mkdir(run.path("darts.ini"))
        run.start()
        run.wait_window()
        run.press_close_button()
        self.assertEqual(0, run.wait_exit())
        self.assertTrue(os.path.isdir(run.path("darts.ini")))

    def test_a_working_directory_that_cannot_be_written_is_no_error(self):
        if os.geteuid() != 0 or not shutil.which("runuser"):
            self.skipTest("needs root and runuser to play as a user who may not write there")
        run = GameRun(files={"darts.ini": "[GAME]\nmaxPoints = 701\n"},
                      wrapper=["runuser", "-u", "nobody", "--"])
        self.addCleanup(run.cleanup)
        # The game and its directory are readable by that user; the directory is not writable.
        game_copy = os.path.join(run.bin, "tarvelin")
        shutil.copy(harness.GAME, game_copy)
        run.game = game_copy
        for path in (run.bin, game_copy):
            os.chmod(path, 0o755)
        os.chmod(run.path("darts.ini"), 0o644)
        os.chmod(run.dir, 0o555)
        run.start()
        run.wait_window()
        run.key("Return")  # New game
        run.throw(560, 320)
        run.press_close_button()
        self.assertEqual(0, run.wait_exit())
        self.assertEqual(b"[GAME]\nmaxPoints = 701\n", run.read("darts.ini"))
        self.assertEqual(["darts.ini"], sorted(os.listdir(run.dir)))

    def test_datafiles_that_passed_their_check_are_not_checked_again(self):
        if not shutil.which("strace"):
            self.skipTest("needs strace to count the processes the game starts")
        cache = tempfile.mkdtemp(prefix="tarvelin-e2e-cache-")
        self.addCleanup(shutil.rmtree, cache, True)
        listed = os.path.join(cache, "tarvelin", "passed-datafile-checks")

        def children_of_a_start(change_font=False):
            run = GameRun(with_assets=True, env={"XDG_CACHE_HOME": cache})
            self.addCleanup(run.cleanup)
            if change_font:
                with open(run.path("font.dat"), "ab") as f:
                    f.write(b"\0")
            log = os.path.join(run.bin, "strace.log")
            run.wrapper = ["strace", "-f", "-qq", "-o", log, "-e", "trace=clone,clone3,fork,vfork"]
            run.start()
            run.wait_window()
            run.press_close_button()
            self.assertEqual(0, run.wait_exit())
            with open(log) as f:
                # Threads are clones too; a process is a clone without CLONE_THREAD.
                return sum(1 for line in f if "clone" in line and "CLONE_THREAD" not in line)

        self.assertEqual(2, children_of_a_start(), "font.dat and sounds.dat are checked")
        with open(listed) as f:
            self.assertEqual(2, len(f.read().split()))
        self.assertEqual(0, children_of_a_start(), "both passed before")
        self.assertEqual(1, children_of_a_start(change_font=True), "a changed font.dat is checked")
        with open(listed) as f:
            self.assertEqual(3, len(f.read().split()))

    def test_no_display_reports_the_library_and_leaves_the_file_alone(self):
        original = b"[GAME]\nmaxPoints = 901\n; the player's own notes\n"
        # No X server listens at :1999: the scripts pick their displays far below it.
        cases = {"unset": (None, "no display: DISPLAY is not set"),
                 "nobody there": (":1999", 'the display ":1999" could not be opened')}
        for name, (display, line) in cases.items():
            with self.subTest(name):
                run = GameRun(files={"darts.ini": original})
                self.addCleanup(run.cleanup)
                if display is None:
                    del run.env["DISPLAY"]
                else:
                    run.env["DISPLAY"] = display
                run.start()
                self.assertEqual(1, run.wait_exit())
                self.assertIn("Error initializing Allegro!", run.stdout + run.message())
                self.assertIn("tarvelin: %s\n" % line, run.stderr)
                self.assertEqual(original, run.read("darts.ini"))

    def test_a_start_survives_another_program_leaving_the_display(self):
        # A server left without clients resets and drops a connection still being set up:
        # before the game held one of its own, some 7 in 100 of these starts failed, and one
        # or more of these 40 nineteen times in twenty.
        run = GameRun(files={"darts.ini": "[GENERAL]\nw = 480\nh = 480\n"})
        self.addCleanup(run.cleanup)
        starts = 40
        for _ in range(starts):
            other = subprocess.Popen(["xdotool", "getmouselocation"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
            game = subprocess.run([harness.GAME], cwd=run.dir, env=run.env, stdin=subprocess.DEVNULL,
                                  capture_output=True, timeout=60)
            other.wait(timeout=60)
            self.assertEqual(1, game.returncode)
        # The square mode fails only after the library started: every start got that far.
        self.assertEqual(starts, run.message().count("Error initializing graphics mode!"))

    def test_screen_modes_the_layout_cannot_use_fail_cleanly(self):
        modes = {"too wide": (100000, 480), "negative": (-5, 480), "zero": (0, 0),
                 "huge": (100000, 100000), "square": (480, 480), "tall": (480, 640)}
        for name, (w, h) in modes.items():
            with self.subTest(name):
                run = self.run_game(files={"darts.ini": "[GENERAL]\nw = %d\nh = %d\n" % (w, h)})
                self.assertEqual(1, run.wait_exit())
                self.assertIn("Error initializing graphics mode!", run.message())

    def test_the_real_message_box_is_shown_and_dismissed(self):
        run = self.run_game(files={"darts.ini": "[GENERAL]\nw = 480\nh = 480\n"}, real_message_box=True)
        self.assertTrue(harness.dismiss_message_boxes(timeout=10), "no message box appeared")
        self.assertEqual(1, run.wait_exit())


if __name__ == "__main__":
    harness.main()
