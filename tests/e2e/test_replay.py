"""Taking back a dart in the real window, and a recorded game played back: headless to the
same history rows, kept apart from the player's, in a window to the same last frame."""

import os
import shutil
import sqlite3
import subprocess
import tempfile
import unittest

import harness
from harness import GameRun, shows_next_player, shows_text

WHITE, YELLOW = (255, 255, 255), (255, 255, 0)
BULL = (560, 320)
TRIPLE_SIX = (600, 320)
TRIPLE_ELEVEN = (520, 320)
X0 = 480 + 12
SETTINGS = {"darts.ini": "[GAME]\nmaxPoints = 301\ndifficulty = 0\n"}


def shows_scores(s, p1, total):
    return (shows_text(s, X0, 10, "Player 1: %d" % p1)
            and shows_text(s, X0 + 12, 48, "total = %d" % total, YELLOW))


def history_rows(path):
    """Every dart with its game's players and rules, without the ids and times of the run."""
    db = sqlite3.connect(path)
    try:
        return db.execute("SELECT g.player1, g.player2, g.max_points, g.double_in, g.double_out,"
                          " g.winner, d.player, d.turn, d.dart, d.x, d.y, d.ring, d.sector,"
                          " d.points, d.score_before, d.score_after, d.bust"
                          " FROM darts d JOIN games g ON d.game = g.id"
                          " ORDER BY g.id, d.turn, d.player, d.dart").fetchall()
    finally:
        db.close()


def replay_history_path(env):
    return os.path.join(env["XDG_CACHE_HOME"], "tarvelin", "replay-history.sqlite3")


def file_state(path):
    """The bytes and the time of the last change of a file, None when it is missing."""
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return f.read(), os.stat(path).st_mtime_ns


class TakeBackTest(unittest.TestCase):
    def test_a_dart_taken_back_is_thrown_again_and_only_the_second_is_kept(self):
        r = GameRun(files=SETTINGS, args=["--take-backs", "--player1", "Ann"])
        self.addCleanup(r.cleanup)
        r.start()
        r.wait_window()
        r.key("Return")
        r.throw(*BULL)
        r.throw(*TRIPLE_SIX)
        r.wait_for(lambda s: shows_scores(s, 233, 68), what="233 after the bull and the treble 6")
        r.hold_key("BackSpace")
        s = r.wait_for(lambda s: shows_scores(s, 251, 50), what="the treble 6 taken back")
        self.assertNotEqual((0, 255, 0), s.at(360, 240), "its mark is gone")
        self.assertEqual((0, 255, 0), s.at(240, 240), "the bull's stays")
        r.throw(*TRIPLE_ELEVEN)
        r.throw(*BULL)
        r.wait_for(lambda s: shows_scores(s, 168, 133), what="the turn thrown out")
        r.wait_for(lambda s: not shows_next_player(s), timeout=10.0, what="the next player")
        r.press_close_button()
        self.assertEqual(0, r.wait_exit())
        darts = [row[13:16] for row in history_rows(r.history_path())]
        self.assertEqual([(50, 301, 251), (33, 251, 218), (50, 218, 168)], darts)

    def test_a_game_won_after_a_dart_taken_back(self):
        # From 50, a bull wins: the treble 6 taken back leaves 50 for it.
        r = GameRun(files={"darts.ini": "[GAME]\nmaxPoints = 50\ndifficulty = 0\n"},
                    args=["--take-backs"])
        self.addCleanup(r.cleanup)
        r.start()
        r.wait_window()
        # "Resume": "New game" would apply the menu's game type, which offers no 50.
        r.key("Down", "Down", "Down", "Down", "Down", "Return")
        r.throw(*TRIPLE_SIX)
        r.wait_for(lambda s: shows_scores(s, 32, 18), what="32 after the treble 6")
        r.hold_key("BackSpace")
        r.wait_for(lambda s: shows_scores(s, 50, 0), what="the treble 6 taken back")
        r.throw(*BULL, landing=False)
        s = r.wait_for(lambda s: harness.shows_result(s, "Player 1 is the winner!"), what="player 1's win")
        self.assertTrue(shows_text(s, X0, 10, "Player 1: 0"))
        r.press_close_button()
        self.assertEqual(0, r.wait_exit())
        self.assertEqual([(0, 50, 50, 0)], [(row[5], row[13], row[14], row[15])
                                            for row in history_rows(r.history_path())],
                         "the won game, and its one dart kept")


class ReplayTest(unittest.TestCase):
    def test_a_recorded_game_replays_to_the_same_rows_and_the_same_last_frame(self):
        r = GameRun(files=SETTINGS, args=["--take-backs"])
        self.addCleanup(r.cleanup)
        r.start()
        r.wait_window()
        r.key("Return")
        r.throw(*BULL)
        r.throw(*TRIPLE_SIX)
        r.hold_key("BackSpace")
        r.wait_for(lambda s: shows_scores(s, 251, 50), what="the treble 6 taken back")
        for target in (TRIPLE_ELEVEN, BULL):
            r.throw(*target)
        r.wait_for(lambda s: not shows_next_player(s), timeout=10.0, what="the next player")
        for target in (TRIPLE_SIX, BULL):
            r.throw(*target)
        # Nothing moves now: the frame the replay must end on.
        last = r.wait_for(lambda s: shows_text(s, X0, 20, "Player 2: 233"), what="player 2's darts")
        r.press_close_button()
        self.assertEqual(0, r.wait_exit())
        played = history_rows(r.history_path())
        self.assertEqual(3, len(played))
        recording = os.path.join(r.bin, "game.tvr")
        shutil.copy(r.recording, recording)

        # Headless, in a folder of its own with no settings file: the recording's settings hold.
        # The player's history is the one the game was played into: a replay leaves it be,
        # and each replay starts its own afresh, so twice gives the rows of one run.
        home = tempfile.mkdtemp(prefix="tarvelin-e2e-replay-")
        self.addCleanup(shutil.rmtree, home, True)
        env = dict(r.env, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"))
        own = [file_state(r.history_path() + suffix) for suffix in ("", "-wal", "-shm")]
        for _ in range(2):
            out = subprocess.run([harness.GAME, "--replay", recording, "--headless"], cwd=home,
                                 env=env, capture_output=True, text=True, timeout=60)
            self.assertEqual(0, out.returncode, out.stderr)
            self.assertEqual(played, history_rows(replay_history_path(env)))
        self.assertEqual(own, [file_state(r.history_path() + suffix) for suffix in ("", "-wal", "-shm")],
                         "the player's history is not touched")
        self.assertEqual(played, history_rows(r.history_path()))
        self.assertEqual(["cache"], os.listdir(home), "neither darts.ini nor setup.ini is written")

        # In a window: the same last frame, held until a key.
        again = GameRun(args=["--replay", recording])
        self.addCleanup(again.cleanup)
        again.start()
        again.wait_window()
        again.wait_for(lambda s: s.data == last.data, timeout=30.0, what="the recording's last frame")
        self.assertIsNone(again.proc.poll(), "the last frame stays")
        # Another replay meanwhile keeps its rows apart, and leaves this one's be.
        out = subprocess.run([harness.GAME, "--replay", recording, "--headless"], cwd=again.dir,
                             env=again.env, capture_output=True, text=True, timeout=60)
        self.assertEqual(0, out.returncode, out.stderr)
        second = replay_history_path(again.env).replace(".sqlite3", "-2.sqlite3")
        self.assertIn("another replay is running; this one's rows go to %s" % second, out.stderr)
        self.assertEqual(played, history_rows(second))
        # The close button is seen whenever it comes; a key only once the replay is over.
        again.press_close_button()
        self.assertEqual(0, again.wait_exit())
        self.assertEqual(played, history_rows(replay_history_path(again.env)),
                         "the first replay's rows are whole after the second")
        self.assertFalse(os.path.exists(os.path.dirname(again.history_path())),
                         "a replay makes no history of the player's")

    def test_a_game_left_running_by_its_test_leaves_its_recording_whole(self):
        # What the harness keeps of a failing test: the game is still running when the test
        # gives up, and its recording must replay all the same.
        r = GameRun(files=SETTINGS)
        self.addCleanup(r.cleanup)
        r.start()
        r.wait_window()
        r.key("Return")
        for target in (BULL, TRIPLE_SIX, TRIPLE_ELEVEN):
            r.throw(*target)
        r.wait_for(lambda s: shows_text(s, X0, 10, "Player 1: 200"), what="the turn thrown")
        r.wait_for(lambda s: not shows_next_player(s), timeout=10.0, what="the next player")
        played = history_rows(r.history_path())
        self.assertEqual(3, len(played))
        r.cleanup()
        home = tempfile.mkdtemp(prefix="tarvelin-e2e-replay-")
        self.addCleanup(shutil.rmtree, home, True)
        env = dict(r.env, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"))
        out = subprocess.run([harness.GAME, "--replay", r.recording, "--headless"], cwd=home,
                             env=env, capture_output=True, text=True, timeout=60)
        self.assertEqual(0, out.returncode, out.stderr)
        self.assertEqual(played, history_rows(replay_history_path(env)))


if __name__ == "__main__":
    harness.main()
