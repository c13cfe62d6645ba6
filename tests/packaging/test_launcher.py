"""The installed launcher, with a stand-in for the game that records where and how it was
started: the directories it prepares, the links it makes, the settings it moves, and paths
with spaces, quotes and dollars in them. The stand-in hands the launcher's question about
the command line to the real game, whose answer the launcher follows."""

import argparse
import os
import pwd
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

LAUNCHER = None
GAME = None
SHIPPED = ["mark.tga", "pad.tga", "dart.tga", "holder.tga", "cursor.tga", "score1.tga", "score2.tga",
           "numbers.tga", "font.dat", "sounds.dat", "caller.dat"]

# Its working directory on the first line, then one argument a line. FAKE_PLAN stands in
# for the real game's answer where that would name the real home.
FAKE_GAME = """#!/bin/sh
if [ "$1" = --launch-plan ]; then
  if [ -n "${FAKE_PLAN-}" ]; then printf '%s\\n' "$FAKE_PLAN"; exit 0; fi
  exec "$REAL_GAME" "$@"
fi
{ pwd -P; for a in "$@"; do printf '%s\\n' "$a"; done; } > "$RECORD"
"""

# As root, the launcher is run without the power to write where the permissions say no.
UNPRIVILEGED = ["setpriv", "--bounding-set=-dac_override,-dac_read_search"] if os.geteuid() == 0 else []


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

    def run_launcher(self, *args, env=None, record=None, unprivileged=False):
        full = {"PATH": os.environ["PATH"], "HOME": self.home, "RECORD": record or self.record,
                "REAL_GAME": GAME}
        full.update(env or {})
        full = {k: v for k, v in full.items() if v is not None}
        command = (UNPRIVILEGED if unprivileged else []) + [self.launcher, *args]
        return subprocess.Popen(command, cwd=self.start_dir, env=full, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)

    def recorded(self, record=None):
        with open(record or self.record) as f:
            lines = f.read().split("\n")[:-1]
        # Where the game was told to play; where it was started when it was told nothing.
        if lines[1:2] == ["--play-in"]:
            return {"cwd": lines[2], "argv": lines[3:], "started in": lines[0]}
        return {"cwd": lines[0], "argv": lines[1:], "started in": lines[0]}

    def launch(self, *args, env=None, unprivileged=False):
        out = self.run_launcher(*args, env=env, unprivileged=unprivileged)
        stderr = out.communicate()[1]
        self.assertEqual(out.returncode, 0, stderr)
        return self.recorded()

    def refused(self, *args, env=None, unprivileged=False):
        """The launcher's exit status and its stderr, the game not started."""
        out = self.run_launcher(*args, env=env, unprivileged=unprivileged)
        stderr = out.communicate()[1]
        self.assertFalse(os.path.exists(self.record), "the game was started")
        self.assertRegex(stderr, r"^tarvelin: [^\n]+\n$", "one line")
        return out.returncode, stderr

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
                self.assertEqual(seen["started in"], self.start_dir)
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
            (["--aim-map", "--png", "map.png"], ["--aim-map", "--png", "map.png"]),
            (["--aim-map", "--png", "/tmp/x y.png"], ["--aim-map", "--png", "/tmp/x y.png"]),
            (["--player2", "Ann $HOME `x`"], ["--player2", "Ann $HOME `x`"]),
        ]
        for given, passed in cases:
            with self.subTest(given=given):
                self.assertEqual(self.launch(*given)["argv"], passed)

    def test_help_version_and_report_prepare_nothing(self):
        # The export's file is named where the player starts it: the game runs there.
        for args in (["--help"], ["--version"], ["--hints", "--help"], ["--report", "Ann"],
                     ["--export", "darts.csv", "Ann"]):
            with self.subTest(args=args):
                seen = self.launch(*args)
                self.assertEqual(seen["argv"], args)
                self.assertEqual(seen["cwd"], self.start_dir)
                self.assertFalse(os.path.exists(self.home))

    def test_a_command_line_the_game_refuses_prepares_nothing(self):
        # "--help" here is --player1's forgotten value, not a request for help.
        cases = [
            (["--player1", "--help"], '--player1 needs a name, not "--help"'),
            (["--practice", "T20", "--computer", "3"], "--computer and --practice do not go together"),
            (["--png", "map.png"], "--png needs --aim-map"),
            (["--bogus"], '"--bogus" is not an option'),
        ]
        for args, said in cases:
            with self.subTest(args=args):
                status, stderr = self.refused(*args)
                self.assertEqual(status, 2)
                self.assertIn(said, stderr)
                self.assertFalse(os.path.exists(self.home))
                self.assertEqual(os.listdir(self.start_dir), [])

    def test_two_first_starts_at_once_both_play_and_the_settings_move_once(self):
        config = os.path.join(self.home, ".config", "tarvelin")
        own = os.path.join(self.home, ".local", "share", "tarvelin")
        for round in range(6):
            with self.subTest(round=round):
                shutil.rmtree(self.home, ignore_errors=True)
                self.write(os.path.join(own, "darts.ini"), "[GAME]\nmaxPoints = 701\n")
                records = [os.path.join(self.root, "record %d" % i) for i in range(2)]
                starts = [self.run_launcher(record=r) for r in records]
                for start in starts:
                    stderr = start.communicate()[1]
                    self.assertEqual((start.returncode, stderr), (0, ""))
                for record in records:
                    self.assertEqual(self.recorded(record)["cwd"], config)
                    os.remove(record)
                self.assertEqual(self.read(os.path.join(config, "darts.ini")), "[GAME]\nmaxPoints = 701\n")
                self.assertFalse(os.path.exists(os.path.join(own, "darts.ini")))
                for name in SHIPPED:
                    self.assertEqual(self.read(os.path.join(config, name)), "shipped " + name)

    def test_homes_as_the_game_sees_them(self):
        # The game's own answer: a home that is not absolute, or none, is the password
        # database's, so nothing is made relative to where the launcher was started.
        users = pwd.getpwuid(os.getuid()).pw_dir
        for home in ("relative home", None):
            with self.subTest(home=home):
                env = {"PATH": os.environ["PATH"]}
                if home is not None:
                    env["HOME"] = home
                out = subprocess.run([GAME, "--launch-plan"], env=env, cwd=self.start_dir,
                                     capture_output=True, text=True)
                self.assertEqual(out.stdout.split("\n"), ["files", users + "/.config/tarvelin",
                                                          users + "/.local/share/tarvelin", ""])
        # The launcher plays where the game says, whatever HOME holds.
        plays_in = os.path.join(self.root, "the game's own config", "tarvelin")
        own = os.path.join(self.root, "the game's own data", "tarvelin")
        plan = "\n".join(["files", plays_in, own])
        for home in ("relative home", None):
            with self.subTest(home=home, plan=plan):
                seen = self.launch(env={"HOME": home, "FAKE_PLAN": plan})
                self.assertEqual(seen["cwd"], plays_in)
                self.assertEqual(os.listdir(self.start_dir), [])
        # And with no home at all, one line says what to do.
        os.remove(self.record)
        status, stderr = self.refused(env={"HOME": None, "FAKE_PLAN": "files\n\n"})
        self.assertEqual(status, 1)
        self.assertIn("set HOME or XDG_CONFIG_HOME", stderr)

    def test_a_read_only_config_folder(self):
        config = os.path.join(self.home, ".config", "tarvelin")
        own = os.path.join(self.home, ".local", "share", "tarvelin")
        self.launch()
        os.chmod(config, 0o555)
        self.addCleanup(os.chmod, config, 0o755)
        # Everything in place already: nothing to write, and the game plays.
        self.assertEqual(self.launch(unprivileged=True)["cwd"], config)
        os.remove(self.record)
        # A link to change: one line saying what to do, and no game.
        self.write(os.path.join(own, "pad.tga"), "my pad")
        status, stderr = self.refused(unprivileged=True)
        self.assertEqual(status, 1)
        self.assertIn("make that folder writable, or set XDG_CONFIG_HOME", stderr)
        # A config folder that cannot be made at all.
        self.write(os.path.join(self.root, "a file"), "")
        status, stderr = self.refused(env={"XDG_CONFIG_HOME": os.path.join(self.root, "a file")})
        self.assertEqual(status, 1)
        self.assertIn("set XDG_CONFIG_HOME to a folder you can write", stderr)

    def test_a_file_name_that_is_a_link_to_a_folder_is_replaced_not_followed(self):
        config = os.path.join(self.home, ".config", "tarvelin")
        folder = os.path.join(self.root, "a folder")
        os.makedirs(folder)
        os.makedirs(config)
        os.symlink(folder, os.path.join(config, "pad.tga"))
        self.launch()
        self.assertEqual(os.listdir(folder), [])
        self.assertEqual(self.read(os.path.join(config, "pad.tga")), "shipped pad.tga")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--launcher", required=True)
    parser.add_argument("--game", required=True)
    args, rest = parser.parse_known_args()
    LAUNCHER = args.launcher
    GAME = os.path.abspath(args.game)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
