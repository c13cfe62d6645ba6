"""The installed game: staged with `cmake --install` under a DESTDIR, started through its
desktop entry's Exec line from an unrelated directory with HOME and the XDG directories in a
temporary folder. It plays with the shipped files, keeps its settings in the XDG config
directory, lets the player's own files win, and names its window as the entry expects."""

import configparser
import os
import shlex
import shutil
import subprocess
import tempfile
import unittest

import harness
import test_assets
from harness import GameRun

MASK = (255, 0, 255)
DESKTOP_ID = "org.tarvelin.Tarvelin.desktop"


def snapshot(root):
    """Every path under root with its size and modification time."""
    found = {}
    for base, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(base, name)
            st = os.lstat(path)
            found[os.path.relpath(path, root)] = (st.st_size, st.st_mtime_ns)
    return found


def desktop_entry(path):
    parser = configparser.RawConfigParser(interpolation=None, strict=True)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    return parser["Desktop Entry"]


class InstalledGameTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.build = os.path.dirname(harness.GAME)
        cls.root = tempfile.mkdtemp(prefix="tarvelin-install-")
        cls.stage = os.path.join(cls.root, "stage")
        env = dict(os.environ, DESTDIR=cls.stage)
        subprocess.run(["cmake", "--install", cls.build], env=env, check=True, capture_output=True)
        found = [os.path.join(base, DESKTOP_ID) for base, _, files in os.walk(cls.stage) if DESKTOP_ID in files]
        assert len(found) == 1, "one desktop entry installed, found %s" % found
        cls.entry = desktop_entry(found[0])
        cls.data = os.path.join(os.path.dirname(os.path.dirname(found[0])), "tarvelin")
        cls.before = snapshot(cls.stage)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="home-", dir=self.root)
        self.config = os.path.join(self.home, "config")
        self.own = os.path.join(self.home, "data", "tarvelin")
        os.makedirs(self.own)
        self.elsewhere = tempfile.mkdtemp(prefix="elsewhere-", dir=self.root)

    def start(self):
        argv = shlex.split(self.entry["Exec"])
        self.assertEqual(len(argv), 1, "the main entry starts the plain game")
        self.assertTrue(os.path.isabs(argv[0]), argv[0])
        env = {"HOME": self.home, "XDG_CONFIG_HOME": self.config,
               "XDG_DATA_HOME": os.path.join(self.home, "data"),
               "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
               "XDG_STATE_HOME": os.path.join(self.home, "state")}
        run = GameRun(env=env)
        self.addCleanup(run.cleanup)
        # The entry names the installed path; staged, it lies under DESTDIR.
        shutil.rmtree(run.dir)
        run.dir = self.elsewhere
        run.game = self.stage + argv[0]
        run.start()
        run.wait_window()
        return run

    def shows_number(self, screen, digits, n, x, y):
        return harness.shows_number(screen, digits, len(digits[0]) // 10, n, x, y)

    def close(self, run):
        run.press_close_button()
        self.assertEqual(run.wait_exit(), 0, run.stderr)
        self.assertEqual(os.listdir(self.elsewhere), [], "nothing written where the game was started")
        self.assertEqual(snapshot(self.stage), self.before, "nothing written into the installed tree")

    def test_plays_with_the_shipped_files_and_moves_the_old_settings(self):
        # Where scripts/run.sh kept the settings before, with a copy of a shipped picture.
        with open(os.path.join(self.own, "darts.ini"), "w") as f:
            f.write("[GAME]\nmaxPoints = 301\n")
        shutil.copy(os.path.join(self.data, "pad.tga"), self.own)
        run = self.start()

        wm_class = run.xdisplay().create_resource_object("window", run.window).get_wm_class()
        self.assertEqual(wm_class[1], self.entry["StartupWMClass"])
        hints = run.xdisplay().create_resource_object("window", run.window).get_wm_hints()
        icon = run.xdisplay().create_resource_object("pixmap", hints.icon_pixmap.id)
        self.assertEqual((icon.get_geometry().width, icon.get_geometry().height), (48, 48),
                         "the game's own icon, not the library's")

        run.key("Return")  # New game
        digits = test_assets.read_tga(os.path.join(self.data, "numbers.tga"))
        # The settings moved over: both players start from 301, shown in the shipped digits.
        run.wait_for(lambda s: all(self.shows_number(s, digits, n, 480 + 40 * k + 6, 34)
                                   for k, n in enumerate((301, 0, 0, 301))),
                     what="301, 0, 0 and 301 in the shipped digits")
        self.close(run)

        ini = os.path.join(self.config, "tarvelin", "darts.ini")
        self.assertTrue(os.path.isfile(ini) and not os.path.islink(ini))
        values = harness.ini_values(open(ini).read())
        self.assertEqual(len(values), 15)
        self.assertEqual(values[("GAME", "maxPoints")], "301")
        # Only the history, which the game keeps there, may stand where the old files were.
        left = [n for n in os.listdir(self.own) if not n.startswith("history.sqlite3")]
        self.assertEqual(left, [], "the old settings and the stale copy are gone")

    def test_a_picture_of_the_player_wins_over_the_shipped_one(self):
        # The shipped digits with red and blue swapped: unlike any other picture of the game.
        shipped = test_assets.read_tga(os.path.join(self.data, "numbers.tga"))
        own = [[(b, g, r) if (r, g, b) != MASK else MASK for (r, g, b) in row] for row in shipped]
        height, width = len(own), len(own[0])
        with open(os.path.join(self.own, "numbers.tga"), "wb") as f:
            f.write(bytes([0, 0, 2] + [0] * 9) + width.to_bytes(2, "little") + height.to_bytes(2, "little")
                    + bytes([24, 0x20]))
            f.write(bytes(c for row in own for (r, g, b) in row for c in (b, g, r)))
        run = self.start()
        run.key("Return")
        screen = run.wait_for(lambda s: self.shows_number(s, own, 501, 486, 34),
                              what="501 in the player's own digits")
        self.assertFalse(self.shows_number(screen, shipped, 501, 486, 34))
        self.close(run)
        self.assertTrue(os.path.isfile(os.path.join(self.own, "numbers.tga")), "the player's file is kept")


if __name__ == "__main__":
    harness.main()
