"""Practice in the real window: the target marked on board and pad, real throws recorded in
the history as practice with their target, and the aim map saved as a PNG from the history
without a window (or how many more darts it needs)."""

import os
import sqlite3
import struct
import subprocess
import tempfile
import shutil
import unittest
import zlib

import harness
from harness import GameRun

CYAN = (0, 255, 255)
# The treble 20's middle is board (240, 119); on the pad (160 wide at (480, 240), a third of
# the board) it is (560, 280).
BOARD_T20_BOX = (210, 100, 271, 140)
PAD_T20_BOX = (548, 271, 573, 289)
PAD_T20 = (560, 280)
BOARD_T6_BOX = (330, 220, 371, 261)  # another treble, outlined only when it is the target

# The history's first schema version, as the game writes it.
SCHEMA = """
CREATE TABLE games (id INTEGER PRIMARY KEY, started_at TEXT NOT NULL, max_points INTEGER NOT NULL,
 double_in INTEGER NOT NULL, double_out INTEGER NOT NULL,
 rim1 INTEGER NOT NULL, rim2 INTEGER NOT NULL, rim3 INTEGER NOT NULL,
 rim4 INTEGER NOT NULL, rim5 INTEGER NOT NULL, rim6 INTEGER NOT NULL,
 mode TEXT NOT NULL CHECK (mode IN ('match', 'practice')), practice_target TEXT,
 player1 TEXT NOT NULL, player2 TEXT, winner INTEGER);
CREATE TABLE darts (game INTEGER NOT NULL REFERENCES games (id), player INTEGER NOT NULL,
 turn INTEGER NOT NULL, dart INTEGER NOT NULL, x REAL NOT NULL, y REAL NOT NULL,
 ring TEXT NOT NULL, sector INTEGER NOT NULL, points INTEGER NOT NULL,
 score_before INTEGER NOT NULL, score_after INTEGER NOT NULL, bust INTEGER NOT NULL,
 PRIMARY KEY (game, player, turn, dart)) WITHOUT ROWID;
CREATE TABLE game_players (game INTEGER NOT NULL REFERENCES games (id), player INTEGER NOT NULL,
 name TEXT NOT NULL, darts INTEGER NOT NULL, points INTEGER NOT NULL,
 first_nine_darts INTEGER NOT NULL, first_nine_points INTEGER NOT NULL,
 checkout_darts INTEGER NOT NULL, checkout_hits INTEGER NOT NULL, tons INTEGER NOT NULL,
 ton_forties INTEGER NOT NULL, one_eighties INTEGER NOT NULL, highest_turn INTEGER NOT NULL,
 won INTEGER NOT NULL, PRIMARY KEY (name, game, player)) WITHOUT ROWID;
CREATE INDEX practice_games_by_player ON games (player1) WHERE mode = 'practice';
PRAGMA user_version = 1;
"""


def seed_practice(path, name, count, target="T20"):
    """`count` practice darts of `name` around the treble 20, spread both ways."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    db = sqlite3.connect(path)
    if db.execute("PRAGMA user_version").fetchone()[0] == 0:
        db.executescript(SCHEMA)
    cur = db.execute("INSERT INTO games (started_at, max_points, double_in, double_out, rim1, rim2, rim3,"
                     " rim4, rim5, rim6, mode, practice_target, player1) VALUES"
                     " ('2026-01-01T00:00:00Z', 501, 0, 0, 3, 7, 48, 53, 88, 93, 'practice', ?, ?)",
                     (target, name))
    game = cur.lastrowid
    offsets = [(0.0, 0.0), (0.03, -0.02), (-0.04, 0.01), (0.02, 0.04), (-0.01, -0.05), (0.05, 0.02)]
    for i in range(count):
        dx, dy = offsets[i % len(offsets)]
        dx *= 1 + (i // len(offsets)) * 0.3
        db.execute("INSERT INTO darts VALUES (?, 0, ?, ?, ?, ?, 'single', 20, 20, 501, 501, 0)",
                   (game, i // 3 + 1, i % 3 + 1, dx, -0.505 + dy))
    db.commit()
    db.close()


def png_size(data):
    """Width and height of a well-formed 8-bit RGB PNG whose pixels all decompress."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG signature"
    pos, chunks, idat = 8, [], b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        assert zlib.crc32(kind + body) & 0xFFFFFFFF == crc, "bad CRC in %s" % kind
        chunks.append(kind)
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 2), "not 8-bit RGB"
        if kind == b"IDAT":
            idat += body
        pos += 12 + length
    assert chunks[0] == b"IHDR" and chunks[-1] == b"IEND", chunks
    raw = zlib.decompress(idat)
    assert len(raw) == height * (1 + 3 * width), "pixel data of the wrong size"
    return width, height, raw


class PracticeRun(GameRun):
    """A run with arguments and a home of its own, so the history lands in a temporary folder."""

    def __init__(self, home, args, **kwargs):
        env = {"HOME": home, "XDG_DATA_HOME": os.path.join(home, "data"),
               "XDG_CONFIG_HOME": os.path.join(home, "config")}
        super().__init__(env=env, **kwargs)
        self.practice_args = list(args)

    def start(self):
        self.before = set(harness.find_windows("Tarvelin"))
        self.proc = subprocess.Popen([self.game] + self.practice_args, cwd=self.dir, env=self.env,
                                     stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        return self


class PracticeTest(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="tarvelin-e2e-practice-")
        self.addCleanup(shutil.rmtree, self.home, True)
        self.history = os.path.join(self.home, "data", "tarvelin", "history.sqlite3")

    def start(self, *args):
        # The longest throw window (12 ticks) leaves room for a busy machine.
        run = PracticeRun(self.home, args, files={"darts.ini": "[GAME]\ndifficulty = 0\n"})
        self.addCleanup(run.cleanup)
        run.start()
        run.wait_window()
        return run

    def bare(self, *args):
        env = dict(os.environ, HOME=self.home, XDG_DATA_HOME=os.path.join(self.home, "data"))
        env.pop("DISPLAY", None)  # no window is needed, nor any display
        return subprocess.run([harness.GAME, *args], cwd=self.home, env=env,
                              capture_output=True, text=True, timeout=60)

    def aim_map_png(self, name, path, *more):
        return self.bare("--aim-map", name, "--png", path, *more)

    def test_the_target_is_marked_and_real_throws_are_recorded_as_practice(self):
        r = self.start("--practice", "t20", "--player1", "Ann")
        r.key("Return")  # New game
        s = r.wait_for(lambda s: s.count(CYAN, BOARD_T20_BOX) > 40, what="the treble 20 outlined")
        self.assertGreater(s.count(CYAN, PAD_T20_BOX), 10, "the treble 20 outlined on the pad")
        self.assertEqual(0, s.count(CYAN, BOARD_T6_BOX), "only the target is outlined")
        r.screenshot("/tmp/tarvelin-e2e-practice-target.png")

        for _ in range(3):
            r.throw(*PAD_T20)
        # The turn is written when it ends, with the third dart.
        def recorded():
            if not os.path.exists(self.history):
                return []
            db = sqlite3.connect(self.history)
            try:
                return db.execute("SELECT g.mode, g.practice_target, g.player1, g.player2, d.ring, d.sector,"
                                  " d.score_before, d.score_after FROM games g JOIN darts d ON d.game = g.id"
                                  " ORDER BY d.turn, d.dart").fetchall()
            except sqlite3.Error:
                return []
            finally:
                db.close()
        r.wait_for(lambda s: len(recorded()) == 3, what="three darts in the history")
        for mode, target, player1, player2, ring, sector, before, after in recorded():
            self.assertEqual(("practice", "t20", "Ann", None), (mode, target, player1, player2))
            self.assertEqual(("triple", 20), (ring, sector))
            self.assertEqual((501, 501), (before, after))

        r.press_close_button()
        self.assertEqual(0, r.wait_exit())

    def test_aim_map_png_from_the_history_or_how_many_more_darts(self):
        seed_practice(self.history, "Ann", 30)
        seed_practice(self.history, "Bob", 12, target="BULL")
        png = os.path.join(self.home, "ann.png")
        done = self.aim_map_png("Ann", png)
        self.assertEqual(0, done.returncode, done.stderr)
        with open(png, "rb") as f:
            width, height, raw = png_size(f.read())
        self.assertEqual((640, 480), (width, height))
        rows = [raw[y * (1 + 3 * width) + 1:(y + 1) * (1 + 3 * width)] for y in range(0, height, 60)]
        self.assertGreater(len({row[x:x + 3] for row in rows for x in range(0, 3 * width, 90)}), 8,
                           "a heat map, not a flat picture")

        done = self.aim_map_png("Bob", os.path.join(self.home, "bob.png"))
        self.assertEqual(1, done.returncode)
        self.assertIn("18 more", done.stderr)
        self.assertTrue(done.stderr.startswith("tarvelin: "), done.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.home, "bob.png")))

        done = self.aim_map_png("Nobody", os.path.join(self.home, "nobody.png"))
        self.assertEqual(1, done.returncode)
        self.assertIn("30 more", done.stderr)


    def test_the_regulation_board_beside_and_the_spread_by_session_in_the_report(self):
        seed_practice(self.history, "Ann", 45)
        seed_practice(self.history, "Ann", 30)
        pictures = []
        for more in ([], ["--regulation"]):
            png = os.path.join(self.home, "ann%d.png" % len(more))
            done = self.aim_map_png("Ann", png, *more)
            self.assertEqual(0, done.returncode, done.stderr)
            with open(png, "rb") as f:
                width, height, raw = png_size(f.read())
            self.assertEqual((640, 480), (width, height))
            pictures.append(raw)
        # The right half of the top: the strip beside the one map, the second map beside two.
        stride = 1 + 3 * 640
        right = [bytes(raw[y * stride + 1 + 3 * 300:y * stride + 1 + 3 * 460]) for raw in pictures
                 for y in (120,)]
        self.assertNotEqual(right[0], right[1], "the regulation board's map stands beside the game's")

        done = self.bare("--report", "Ann")
        self.assertEqual(0, done.returncode, done.stderr)
        lines = done.stdout.splitlines()
        self.assertIn("Practice spread by session, oldest first (mm, one standard deviation):", lines)
        ann = [line for line in lines if line.startswith("  Ann: ")]
        self.assertEqual(1, len(ann), done.stdout)
        self.assertRegex(ann[0], r"^  Ann: \d+\.\d  \d+\.\d mm, (\d+\.\d mm (narrower|wider)|no change)"
                                 r" over 2 sessions$")


if __name__ == "__main__":
    harness.main()
