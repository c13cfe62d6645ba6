"""The installed launcher, with a stand-in for the game that records where and how it was
started: the directories it prepares, the links it makes, the settings it moves, and paths
with spaces, quotes and dollars in them."""

import argparse
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

LAUNCHER = None
SHIPPED = ["mark.tga", "pad.tga", "dart.tga", "holder.tga", "cursor.tga", "score1.tga", "score2.tga",
           "numbers.tga", "font.dat", "sounds.dat"]

# Its working directory on the first line, then one argument a line.
FAKE_GAME = """#!/bin/sh
{ pwd -P; for a in "$@"; do printf '%s\\n' "$a"; done; } > "$RECORD"
"""


class LauncherTest(unittest.TestCase):
    def setUp(self):
        # An odd name all the way down: the launcher must quote every path it touches.
        self.root = tempfile.mkdtemp(prefix="tarvelin launcher $HOME 'q' \"d\" ")
        self.addCleanup(shutil.rmtree, self.root, True)
        with open(LAUNCHER) as f:
            text = f.read()
        game = re.search(r'^game="\$here/(.*)"$', text, re.M).group(1)
        shipped = re.search(r'^shipped="\$here/(.*)"$', text, re.M).group(1)
        bindir = os.path.join(self.root, "prefix", "bin")
        os.makedirs(bindir)
        self.launcher = os.path.join(bindir, "tarvelin")
        shutil.copy(LAUNCHER, self.launcher)
        os.chmod(self.launcher, 0o755)
        self.game = os.path.normpath(os.path.join(bindir, game))
        self.shipped = os.path.normpath(os.path.join(bindir, shipped))
        os.makedirs(os.path.dirname(self.game))
        with open(self.game, "w") as f:
            f.write(FAKE_GAME)
        os.chmod(self.game, 0o755)
        os.makedirs(self.shipped)
        for name in SHIPPED:
            with open(os.path.join(self.shipped, name), "w") as f:
                f.write("shipped " + name)
        self.home = os.path.join(self.root, "home dir")
        self.start_dir = os.path.join(self.root, "started here")
        os.makedirs(self.start_dir)
        self.record = os.path.join(self.root, "record.json")

    def launch(self, *args, env=None):
        full = {"PATH": os.environ["PATH"], "HOME": self.home, "RECORD": self.record}
        full.update(env or {})
        out = subprocess.run([self.launcher, *args], cwd=self.start_dir, env=full, capture_output=True, text=True)
        self.assertEqual(out.returncode, 0, out.stderr)
        with open(self.record) as f:
            lines = f.read().split("\n")[:-1]
        return {"cwd": lines[0], "argv": lines[1:]}

    def write(self, path, text):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def read(self, path):
        with open(path) as f:
            return f.read()

    def test_where_the_game_runs_and_what_it_finds(self):
        cases = [
            # (environment, expected config dir relative to home)
            ({}, ".config/tarvelin"),
            ({"XDG_CONFIG_HOME": "relative/config"}, ".config/tarvelin"),
            ({"XDG_CONFIG_HOME": os.path.join("@home", "my $config")}, "my $config/tarvelin"),
        ]
        for env, expected in cases:
            with self.subTest(env=env):
                env = {k: v.replace("@home", self.home) for k, v in env.items()}
                shutil.rmtree(self.home, ignore_errors=True)
                seen = self.launch(env=env)
                config = os.path.join(self.home, expected)
                self.assertEqual(seen["cwd"], config)
                for name in SHIPPED:
                    self.assertEqual(self.read(os.path.join(config, name)), "shipped " + name)
                self.assertFalse(os.path.lexists(os.path.join(config, "board.tga")))
                self.assertEqual(os.listdir(self.start_dir), [])

    def test_the_players_own_files(self):
        config = os.path.join(self.home, ".config", "tarvelin")
        own = os.path.join(self.home, ".local", "share", "tarvelin")
        self.write(os.path.join(own, "pad.tga"), "my pad")
        self.write(os.path.join(own, "board.tga"), "my board")
        self.write(os.path.join(config, "dart.tga"), "a dart put beside the settings")
        self.launch()
        self.assertEqual(self.read(os.path.join(config, "pad.tga")), "my pad")
        self.assertEqual(self.read(os.path.join(config, "board.tga")), "my board")
        self.assertEqual(self.read(os.path.join(config, "dart.tga")), "a dart put beside the settings")
        self.assertFalse(os.path.islink(os.path.join(config, "dart.tga")))
        # Taken away again, the shipped picture comes back and the board picture goes.
        os.remove(os.path.join(own, "pad.tga"))
        os.remove(os.path.join(own, "board.tga"))
        self.launch()
        self.assertEqual(self.read(os.path.join(config, "pad.tga")), "shipped pad.tga")
        self.assertFalse(os.path.lexists(os.path.join(config, "board.tga")))

    def test_settings_move_from_the_old_place_once(self):
        config = os.path.join(self.home, ".config", "tarvelin")
        own = os.path.join(self.home, ".local", "share", "tarvelin")
        self.write(os.path.join(own, "darts.ini"), "[GAME]\nmaxPoints = 301\n")
        shutil.copy(os.path.join(self.shipped, "font.dat"), own)       # a copy the old run command made
        self.write(os.path.join(own, "sounds.dat"), "sounds of my own")  # not a copy: it stays
        self.launch()
        self.assertEqual(self.read(os.path.join(config, "darts.ini")), "[GAME]\nmaxPoints = 301\n")
        self.assertEqual(sorted(os.listdir(own)), ["sounds.dat"])
        self.assertEqual(self.read(os.path.join(config, "sounds.dat")), "sounds of my own")
        # Settings already in the new place are never replaced by old ones.
        self.write(os.path.join(own, "darts.ini"), "[GAME]\nmaxPoints = 901\n")
        self.launch()
        self.assertEqual(self.read(os.path.join(config, "darts.ini")), "[GAME]\nmaxPoints = 301\n")
        self.assertTrue(os.path.exists(os.path.join(own, "darts.ini")))

    def test_arguments(self):
        cases = [
            (["--computer", "3"], ["--computer", "3"]),
            (["--aim-map", "--png", "map.png"], ["--aim-map", "--png", os.path.join(self.start_dir, "map.png")]),
            (["--aim-map", "--png", "/tmp/x y.png"], ["--aim-map", "--png", "/tmp/x y.png"]),
            (["--player1", "--png", "--hints"], ["--player1", "--png", "--hints"]),
            (["--player2", "Ann $HOME `x`"], ["--player2", "Ann $HOME `x`"]),
        ]
        for given, passed in cases:
            with self.subTest(given=given):
                self.assertEqual(self.launch(*given)["argv"], passed)

    def test_help_and_version_prepare_nothing(self):
        for option in ("--help", "--version"):
            with self.subTest(option=option):
                seen = self.launch(option)
                self.assertEqual(seen["argv"], [option])
                self.assertFalse(os.path.exists(self.home))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--launcher", required=True)
    args, rest = parser.parse_known_args()
    LAUNCHER = args.launcher
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
