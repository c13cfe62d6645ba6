"""The folders of src/ against their order in src/layers.txt: every include of the sources,
both systems' files, names the file's own folder or one below it; the notes give the same
order; the build compiles each folder against just those folders, so that an include of a
folder above fails to compile; no folder's library needs a symbol that only a library
above it defines; and the match engine reads no Allegro header nor the settings' global."""

import argparse
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import unittest

SRC = None
NOTES = None
COMPILE_COMMANDS = None
LIBRARIES = None

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]')


def read_layers(path):
    """The order, from the top down: a list of lines, each a list of folders."""
    with open(path) as f:
        return [line.split() for line in f if line.strip() and not line.startswith("#")]


def below(layers, folder):
    """The folders that `folder` may include besides its own."""
    for depth, line in enumerate(layers):
        if folder in line:
            return [lower for line in layers[depth + 1:] for lower in line]
    return None


def sources_of(src, folder):
    """The files of a folder and of the folders in it, as paths from src, in order."""
    found = []
    for root, _, names in os.walk(os.path.join(src, folder)):
        found += [os.path.relpath(os.path.join(root, name), src) for name in names]
    return sorted(found)


def include_faults(src, layers):
    """Each include that reaches a folder the order does not put below the file's own, as
    (path from src, line number, what it includes); and the folders the order leaves out."""
    folders = sorted(name for name in os.listdir(src) if os.path.isdir(os.path.join(src, name)))
    unplaced = [folder for folder in folders if below(layers, folder) is None]
    faults = []
    for folder in folders:
        allowed = below(layers, folder)
        if allowed is None:
            continue
        for path in sources_of(src, folder):
            with open(os.path.join(src, path), errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    included = match.group(1)
                    # A path up and out of the folder is found beside the file, where the
                    # build's include folders cannot stop it.
                    if included.startswith("../"):
                        faults.append((path, number, included))
                        continue
                    top = included.split("/")[0]
                    if "/" in included and top in folders and top != folder and top not in allowed:
                        faults.append((path, number, included))
    return faults, unplaced


def symbol_faults(defined, used, layers):
    """Each symbol that a folder's library takes from the library of a folder not below it,
    as (user, definer, symbol): a declaration written by hand gets past the include folders.
    `defined` and `used` map each folder to the symbols its library defines and needs."""
    definer = {}
    for folder, symbols in defined.items():
        for symbol in symbols:
            definer.setdefault(symbol, folder)
    faults = []
    for folder in sorted(used):
        allowed = below(layers, folder) or []
        for symbol in sorted(used[folder]):
            owner = definer.get(symbol)
            if owner and owner != folder and owner not in allowed:
                faults.append((folder, owner, symbol))
    return faults


def library_symbols(path):
    """The symbols a static library defines (code and data, not inline copies) and needs."""
    def listed(*flags):
        out = subprocess.run(["nm", "-C", *flags, path], capture_output=True, text=True,
                             check=True).stdout
        return [line.split(None, 2) for line in out.splitlines() if line.strip()]
    defined = {parts[2] for parts in listed("-g", "--defined-only")
               if len(parts) == 3 and parts[1] in "TDBR"}
    used = {parts[1] for parts in listed("-u") if len(parts) == 2 and parts[0] == "U"}
    return defined, used


def write(root, path, text):
    os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
    with open(os.path.join(root, path), "w") as f:
        f.write(text)


class OrderCheckTest(unittest.TestCase):
    """The check itself, on a small tree with one fault of each kind."""

    def test_each_kind_of_fault_is_found_and_nothing_else(self):
        with tempfile.TemporaryDirectory() as root:
            layers = [["top"], ["left", "right"], ["bottom"]]
            files = {
                "top/game.cpp": '#include "left/l.h"\n#include "bottom/b.h"\n#include <vector>\n',
                "left/l.h": '#pragma once\n#include "bottom/b.h"\n',
                "left/l.cpp": '#include "left/l.h"\n// #include "top/game.h" in a comment\n'
                              '  #  include "right/r.h"\n',
                "right/r.h": '#include <top/game.h>\n',
                "bottom/b.cpp": '#include "bottom/b.h"\n#include "../top/game.h"\n',
                "bottom/b.h": '#include "top/game.h"\n',
                "bottom/deeper/d.h": '#include "bottom/b.h"\n#include "left/l.h"\n',
                "outside/o.cpp": '#include "top/game.h"\n',
            }
            for path, text in files.items():
                write(root, path, text)
            faults, unplaced = include_faults(root, layers)
        self.assertEqual(faults, [
            ("bottom/b.cpp", 2, "../top/game.h"),
            ("bottom/b.h", 1, "top/game.h"),
            ("bottom/deeper/d.h", 2, "left/l.h"),
            ("left/l.cpp", 3, "right/r.h"),
            ("right/r.h", 1, "top/game.h"),
        ])
        self.assertEqual(unplaced, ["outside"])


    def test_a_symbol_taken_from_above_is_found_and_one_from_below_is_not(self):
        layers = [["top"], ["left", "right"], ["bottom"]]
        defined = {"top": {"Game::run()"}, "left": {"left()"}, "right": {"right()"},
                   "bottom": {"bottom()"}}
        used = {"top": {"left()", "bottom()"}, "left": {"bottom()", "right()"},
                "bottom": {"Game::run()", "printf"}}
        self.assertEqual(symbol_faults(defined, used, layers), [
            ("bottom", "top", "Game::run()"),
            ("left", "right", "right()"),
        ])


class SourcesTest(unittest.TestCase):
    def setUp(self):
        self.layers = read_layers(os.path.join(SRC, "layers.txt"))

    def test_every_folder_is_in_the_order_once(self):
        placed = [folder for line in self.layers for folder in line]
        folders = sorted(name for name in os.listdir(SRC) if os.path.isdir(os.path.join(SRC, name)))
        self.assertEqual(sorted(placed), folders)

    def test_no_source_includes_a_folder_above_its_own(self):
        faults, unplaced = include_faults(SRC, self.layers)
        self.assertEqual(faults, [])
        self.assertEqual(unplaced, [])

    def test_the_architecture_notes_give_the_same_order(self):
        with open(NOTES) as f:
            text = f.read()
        match = re.search(r"in this order:\n\n(.*?)\.\n", text, re.S)
        self.assertIsNotNone(match, "the notes' order is not where it was")
        written = [[folder.strip().strip("`").rstrip("/") for folder in line.split(",")]
                   for line in match.group(1).replace("\n", " ").split(";")]
        self.assertEqual(written, self.layers)


class BuildTest(unittest.TestCase):
    """What the compiler is given, from the build's compile_commands.json."""

    def setUp(self):
        self.layers = read_layers(os.path.join(SRC, "layers.txt"))
        with open(COMPILE_COMMANDS) as f:
            entries = json.load(f)
        # One command per folder: the unit that includes each of the folder's headers.
        self.commands = {}
        for entry in entries:
            match = re.search(r"/layers/([a-z_]+)/headers\.cpp$", entry["file"])
            if match:
                self.commands[match.group(1)] = entry

    def arguments(self, entry, source):
        """The entry's compiler and flags, preprocessing `source` instead of compiling its own."""
        words = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
        kept = []
        skip = False
        for word in words:
            if skip:
                skip = False
            elif word == "-o":
                skip = True
            elif word != "-c" and word != entry["file"]:
                kept.append(word)
        return kept + ["-E", source, "-o", os.devnull]

    def include_folder(self, entry):
        words = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
        folders = [word[2:] for word in words if word.startswith("-I") and "/layers/" in word]
        self.assertEqual(len(folders), 1, words)
        return folders[0]

    def preprocess(self, entry, include):
        with tempfile.TemporaryDirectory() as root:
            probe = os.path.join(root, "probe.cpp")
            with open(probe, "w") as f:
                f.write('#include "%s"\n' % include)
            return subprocess.run(self.arguments(entry, probe), cwd=entry["directory"],
                                  capture_output=True, text=True)

    def header_of(self, folder):
        return folder + "/" + sorted(name for name in os.listdir(os.path.join(SRC, folder))
                                     if name.endswith(".h"))[0]

    def test_no_library_takes_a_symbol_from_a_folder_above(self):
        defined = {}
        used = {}
        for name in sorted(os.listdir(LIBRARIES)):
            match = re.fullmatch(r"libtarvelin_([a-z_]+)\.a", name)
            if match:
                defined[match.group(1)], used[match.group(1)] = \
                    library_symbols(os.path.join(LIBRARIES, name))
        self.assertGreaterEqual(len(defined), len(self.commands))
        self.assertEqual(symbol_faults(defined, used, self.layers), [])

    def test_each_folder_sees_its_own_and_those_below_alone(self):
        placed = [folder for line in self.layers for folder in line]
        # A folder the system's build leaves out (no online play on Windows) has no command.
        self.assertGreaterEqual(len(self.commands), len(placed) - 1)
        for folder, entry in sorted(self.commands.items()):
            with self.subTest(folder=folder):
                seen = sorted(os.listdir(self.include_folder(entry)))
                self.assertEqual(seen, sorted([folder] + below(self.layers, folder)))

    def included_files(self, entry, source):
        """Every file the preprocessor reads for `source` with the entry's flags."""
        words = self.arguments(entry, source)[:-4] + ["-M", source]
        out = subprocess.run(words, cwd=entry["directory"], capture_output=True, text=True)
        self.assertEqual(out.returncode, 0, out.stderr)
        return out.stdout.replace("\\\n", " ").split()[1:]

    def test_the_match_engine_knows_no_library_and_no_global_settings(self):
        engine = self.commands["engine"]
        sources = sorted(os.path.join(SRC, "engine", name)
                         for name in os.listdir(os.path.join(SRC, "engine"))
                         if name.endswith((".cpp", ".h")))
        self.assertTrue(any(path.endswith("match_engine.cpp") for path in sources))
        for source in sources:
            with self.subTest(source=source):
                read = self.included_files(engine, source)
                self.assertEqual([path for path in read if "allegro" in path.lower()], [])
        # The check sees the library where it is: the board's header draws with it.
        board = self.included_files(self.commands["board"], os.path.join(SRC, "board", "board.h"))
        self.assertTrue(any("allegro" in path.lower() for path in board))
        # A hand-written declaration would get past the includes, not past the linker's list.
        _, used = library_symbols(os.path.join(LIBRARIES, "libtarvelin_engine.a"))
        self.assertNotIn("settings", used)
        # Nor does any other folder's: the settings are a value the game hands out.
        for name in sorted(os.listdir(LIBRARIES)):
            if name.startswith("libtarvelin_") and name.endswith(".a"):
                with self.subTest(library=name):
                    defined, used = library_symbols(os.path.join(LIBRARIES, name))
                    self.assertNotIn("settings", used | defined)
        # The list is what the linker sees: the board's library takes the library's rand.
        _, used = library_symbols(os.path.join(LIBRARIES, "libtarvelin_board.a"))
        self.assertIn("rand", used)

    def test_the_compiler_refuses_an_include_of_the_folder_just_above(self):
        for depth, line in enumerate(self.layers[1:], 1):
            above = self.layers[depth - 1][0]
            for folder in line:
                if folder not in self.commands:
                    continue
                with self.subTest(folder=folder, includes=above):
                    own = self.preprocess(self.commands[folder], self.header_of(folder))
                    self.assertEqual(own.returncode, 0, own.stderr)
                    refused = self.preprocess(self.commands[folder], self.header_of(above))
                    self.assertNotEqual(refused.returncode, 0)
                    self.assertIn(self.header_of(above), refused.stderr)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--src", required=True)
    parser.add_argument("--notes", required=True)
    parser.add_argument("--compile-commands", required=True)
    parser.add_argument("--libraries", required=True)
    args, rest = parser.parse_known_args()
    SRC = os.path.abspath(args.src)
    NOTES = args.notes
    COMPILE_COMMANDS = args.compile_commands
    LIBRARIES = args.libraries
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
