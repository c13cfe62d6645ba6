"""The desktop files, the manual page, the README and the game's own --help and --version:
the validators that read them (each when it is installed) and their agreement."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import unittest

ARGS = None


def tool(name):
    path = shutil.which(name)
    if not path:
        raise unittest.SkipTest("%s is not installed (scripts/setup.sh installs it)" % name)
    return path


def run(*argv):
    return subprocess.run(list(argv), capture_output=True, text=True)


class ValidatorTest(unittest.TestCase):
    def test_desktop_entry(self):
        out = run(tool("desktop-file-validate"), ARGS.desktop)
        self.assertEqual((out.returncode, out.stdout + out.stderr), (0, ""))

    def test_metainfo(self):
        out = run(tool("appstreamcli"), "validate", "--no-net", "--pedantic", ARGS.metainfo)
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)

    def test_manual_page_reads_without_warnings(self):
        env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
        out = subprocess.run([tool("man"), "--warnings", "-E", "UTF-8", "-l", ARGS.man],
                             capture_output=True, text=True, env=env)
        self.assertEqual(out.returncode, 0)
        self.assertEqual(out.stderr, "")
        self.assertIn("OPTIONS", out.stdout)


class AgreementTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(ARGS.man, encoding="utf-8") as f:
            cls.man = f.read()
        cls.help = run(ARGS.game, "--help").stdout

    def man_options(self):
        """The options that the manual page's OPTIONS section lists, one per .TP item."""
        section = self.man.split(".SH OPTIONS", 1)[1].split(".SH ", 1)[0]
        items = re.findall(r"^\.TP\n\.B[IR]? (\S+)", section, re.M)
        return sorted(item.replace("\\-", "-") for item in items)

    def test_manual_page_lists_exactly_the_options_of_help(self):
        listed = self.help.split("These are refused together", 1)[0]
        from_help = sorted(re.findall(r"^  (--[a-z0-9-]+)", listed, re.M))
        self.assertGreater(len(from_help), 0)
        self.assertEqual(self.man_options(), from_help)

    def test_manual_page_refuses_together_what_help_does(self):
        def pairs(lines):
            return sorted(line.strip().replace("\\-", "-") for line in lines)
        from_help = self.help.split("These are refused together:\n", 1)[1].splitlines()
        section = self.man.split("These are refused together", 1)[1]
        from_man = section.split(".nf\n", 1)[1].split("\n.fi", 1)[0].splitlines()
        self.assertGreater(len(from_help), 0)
        self.assertEqual(pairs(from_man), pairs(from_help))

    def test_every_option_of_the_manual_page_is_accepted(self):
        values = {"--game": ["cricket"], "--computer": ["3"], "--player1": ["Ann"], "--player2": ["Bob"], "--practice": ["T20"],
                  "--legs": ["2"], "--sets": ["2"], "--export": ["-"],
                  "--png": ["map.png", "--aim-map"], "--regulation": ["--aim-map"], "--checkout": ["40"],
                  "--double": ["D16", "--hints"],
                  "--darts": ["2", "--checkout", "40"], "--straight-out": ["--checkout", "40"],
                  "--join": ["127.0.0.1:27960"], "--host-room": ["club", "--relay", "127.0.0.1"],
                  "--join-room": ["club", "--relay", "127.0.0.1"],
                  "--relay": ["127.0.0.1", "--join-room", "club"],
                  "--record": ["game.tvr"], "--replay": ["game.tvr"], "--headless": ["--replay", "game.tvr"]}
        for option in self.man_options():
            with self.subTest(option=option):
                argv = [ARGS.game, option] + values.get(option, []) + ["--version"]
                out = run(*argv)
                self.assertEqual(out.returncode, 0, out.stderr)

    def test_versions_agree(self):
        version = run(ARGS.game, "--version").stdout.split()[-1]
        self.assertRegex(self.man, r'\.TH TARVELIN 6 "[^"]+" "tarvelin %s"' % re.escape(version))
        with open(ARGS.metainfo, encoding="utf-8") as f:
            self.assertIn('<release version="%s"' % version, f.read())

    def test_help_the_manual_page_and_the_desktop_entry_say_how_to_reach_the_setup_page(self):
        self.assertRegex(self.help.split("\n\n", 1)[0], r"Tab in the menu opens the setup page")
        controls = self.man.split(".SH CONTROLS", 1)[1].split(".SH ", 1)[0]
        self.assertRegex(controls, r"\.TP\n\.B Tab\nIn the menu, opens the setup page\.")
        self.assertIn("Tab in the menu opens the setup page", self.man.split(".SH OPTIONS", 1)[0])
        self.assertIn("$XDG_CONFIG_HOME/tarvelin/setup.ini", self.man)
        with open(ARGS.desktop, encoding="utf-8") as f:
            entry = f.read()
        actions = re.search(r"^Actions=(.*)$", entry, re.M).group(1).split(";")
        self.assertIn("setup", actions)
        self.assertRegex(entry, r"\[Desktop Action setup\]\nName=[^\n]*Tab in the Menu")

    def test_readme_names_exactly_the_options_of_help(self):
        with open(ARGS.readme, encoding="utf-8") as f:
            readme = f.read()
        listed = self.help.split("These are refused together", 1)[0]
        from_help = set(re.findall(r"^  (--[a-z0-9-]+)", listed, re.M))
        # Options as the README writes them: in code, alone or with their values.
        from_readme = set(re.findall(r"`(?:tarvelin )?(--[a-z0-9-]+)[^`]*`", readme))
        self.assertGreater(len(from_help), 0)
        self.assertEqual(sorted(from_readme), sorted(from_help))

    def test_every_script_the_readme_runs_is_there(self):
        with open(ARGS.readme, encoding="utf-8") as f:
            scripts = set(re.findall(r"bash (scripts/[\w.-]+)", f.read()))
        self.assertIn("scripts/run.sh", scripts)
        self.assertIn("scripts/test.sh", scripts)
        root = os.path.dirname(os.path.abspath(ARGS.readme))
        for script in sorted(scripts):
            with self.subTest(script=script):
                self.assertTrue(os.path.isfile(os.path.join(root, script)))

    def test_every_desktop_action_starts_with_options_the_game_accepts(self):
        with open(ARGS.desktop, encoding="utf-8") as f:
            lines = f.read().splitlines()
        execs = [line.split("=", 1)[1] for line in lines if line.startswith("Exec=")]
        self.assertGreater(len(execs), 1)
        for line in execs:
            with self.subTest(exec=line):
                options = line.split()[1:]
                out = run(ARGS.game, *options, "--version")
                self.assertEqual(out.returncode, 0, out.stderr)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    for name in ("--game", "--desktop", "--metainfo", "--man", "--readme"):
        parser.add_argument(name, required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
