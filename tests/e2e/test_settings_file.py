"""The settings file under attack from outside the game: killed inside its exit write,
a size limit, links, special files, a file the player may not read, ring sizes that
cannot make a board. The old file is never lost, nothing hangs, the exit code stays 0."""

import os
import re
import shutil
import stat
import subprocess
import unittest

import harness
from harness import GameRun, ini_values

PLAYERS_FILE = b"# my settings\n[GAME]\nmaxPoints = 701\n[BOARD]\nrim6 = 90\n"


class SettingsFileTest(unittest.TestCase):
    def game(self, **kw):
        run = GameRun(**kw)
        self.addCleanup(run.cleanup)
        return run

    def start_and_close(self, run):
        run.start()
        run.wait_window()
        run.press_close_button()
        return run.wait_exit()

    def test_a_kill_inside_the_save_leaves_the_old_file_whole(self):
        if not shutil.which("strace"):
            self.skipTest("needs strace to stop the game inside its save")
        # Each step of the save in turn: the writes, the sync, the naming, the rename.
        steps = {"write": "write", "fsync": "fsync", "linkat": "linkat",
                 "rename": "rename,renameat,renameat2"}
        for name, calls in steps.items():
            with self.subTest(name):
                run = self.game(files={"darts.ini": PLAYERS_FILE})
                log = os.path.join(run.bin, "strace.log")
                # The library writes its complaints about a missing sound card before the
                # settings: a first run counts the game's writes up to the settings.
                when = self.settings_write_number(log) if name == "write" else 1
                run.wrapper = ["strace", "-f", "-qq", "-o", log, "-e", "trace=" + calls,
                               "-e", "inject=%s:signal=SIGKILL:when=%d" % (calls, when)]
                self.start_and_close(run)
                with open(log, errors="replace") as f:
                    trace = f.read()
                if name == "write":
                    # The kill landed on the settings, not on anything before them; with the
                    # library's threads running, strace may show the call cut in two.
                    self.assertRegex(trace, r'write\(\d+, "# my settings.*(= \?|<unfinished \.\.\.>)')
                self.assertIn("killed by SIGKILL", trace)
                self.assertEqual(PLAYERS_FILE, run.read("darts.ini"))
                stray = [n for n in os.listdir(run.dir) if n != "darts.ini"]
                # Only a kill between naming the new file and the rename leaves it behind.
                self.assertEqual(1 if name == "rename" else 0, len(stray), stray)
                # The next run saves as ever and clears what the killed one left.
                again = self.game()
                shutil.rmtree(again.dir)
                shutil.copytree(run.dir, again.dir)
                self.assertEqual(0, self.start_and_close(again))
                self.assertEqual("90", ini_values(again.read("darts.ini").decode())[("BOARD", "rim6")])
                self.assertEqual(["darts.ini"], os.listdir(again.dir))

    def settings_write_number(self, log):
        """How many writes the game's thread makes up to and including the settings."""
        run = self.game(files={"darts.ini": PLAYERS_FILE})
        run.wrapper = ["strace", "-f", "-qq", "-o", log, "-e", "trace=write"]
        self.assertEqual(0, self.start_and_close(run))
        with open(log, errors="replace") as f:
            calls = [re.match(r"(\d+) +write\(", line) and line for line in f]
        calls = [c for c in calls if c]
        settings = next(c for c in calls if "# my settings" in c)
        pid = settings.split()[0]
        mine = [c for c in calls if c.split()[0] == pid]
        return mine.index(settings) + 1

    def test_a_file_size_limit_fails_the_save_not_the_game(self):
        run = self.game(files={"darts.ini": PLAYERS_FILE}, wrapper=["prlimit", "--fsize=40", "--"])
        self.assertEqual(0, self.start_and_close(run))
        self.assertEqual(PLAYERS_FILE, run.read("darts.ini"))
        self.assertEqual(["darts.ini"], os.listdir(run.dir))
        # The sound library may have its say too; the game says one line for the settings.
        # The history is opened by a run's first dart, so a run that throws none has
        # nothing of it to say.
        lines = [l for l in run.stderr.splitlines() if l.startswith("tarvelin:")]
        saves = [l for l in lines if "darts.ini" in l]
        self.assertEqual(1, len(saves), run.stderr)
        self.assertIn("darts.ini not saved", saves[0])
        self.assertEqual([], [l for l in lines if l.startswith("tarvelin: history:")], run.stderr)

    def test_a_link_is_followed_and_stays_a_link(self):
        run = self.game()
        os.mkdir(run.path("real"))
        with open(run.path("real/mine.ini"), "wb") as f:
            f.write(PLAYERS_FILE)
        os.symlink("real/mine.ini", run.path("darts.ini"))
        self.assertEqual(0, self.start_and_close(run))
        self.assertTrue(os.path.islink(run.path("darts.ini")))
        text = run.read("real/mine.ini")
        self.assertTrue(text.startswith(b"# my settings\n"), text)
        values = ini_values(text.decode())
        self.assertEqual(15, len(values))
        self.assertEqual("701", values[("GAME", "maxPoints")])

    def test_special_files_neither_hang_nor_get_replaced(self):
        cases = {"a FIFO": lambda p: os.mkfifo(p),
                 "a link to /dev/zero": lambda p: os.symlink("/dev/zero", p),
                 "a link to /dev/urandom": lambda p: os.symlink("/dev/urandom", p)}
        for name, make in cases.items():
            with self.subTest(name):
                run = self.game()
                make(run.path("darts.ini"))
                before = os.lstat(run.path("darts.ini"))
                self.assertEqual(0, self.start_and_close(run))
                after = os.lstat(run.path("darts.ini"))
                self.assertEqual((before.st_mode, before.st_ino), (after.st_mode, after.st_ino))
                self.assertEqual(["darts.ini"], os.listdir(run.dir))

    def test_a_file_the_player_cannot_read_is_never_overwritten(self):
        if os.geteuid() != 0 or not shutil.which("runuser"):
            self.skipTest("needs root and runuser to play as a user who may not read the file")
        run = self.game(files={"darts.ini": PLAYERS_FILE}, wrapper=["runuser", "-u", "nobody", "--"])
        game_copy = os.path.join(run.bin, "tarvelin")
        shutil.copy(harness.GAME, game_copy)
        run.game = game_copy
        for path in (run.bin, game_copy):
            os.chmod(path, 0o755)
        os.chmod(run.path("darts.ini"), 0)
        # The directory is the player's to write in; only the file is out of reach.
        os.chmod(run.dir, 0o777)
        self.assertEqual(0, self.start_and_close(run))
        self.assertEqual(PLAYERS_FILE, run.read("darts.ini"))
        self.assertEqual(0, stat.S_IMODE(os.stat(run.path("darts.ini")).st_mode))
        self.assertEqual(["darts.ini"], os.listdir(run.dir))

    def test_ring_sizes_that_cannot_make_a_board_keep_their_defaults(self):
        cases = {"rim1 = -100": ("rim1", "3"), "rim5 = -100": ("rim5", "88"),
                 "rim6 = -2147483648": ("rim6", "93"), "rim2 = 2147483647": ("rim2", "7"),
                 "rim6 = 900000000": ("rim6", "93"), "rim3 = 100000000": ("rim3", "48")}
        for line, (key, default) in cases.items():
            with self.subTest(line):
                run = self.game(files={"darts.ini": "[BOARD]\n%s\n" % line})
                self.assertEqual(0, self.start_and_close(run))
                self.assertEqual(default, ini_values(run.read("darts.ini").decode())[("BOARD", key)])


if __name__ == "__main__":
    harness.main()
