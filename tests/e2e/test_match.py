"""Matches of legs, and of sets, played with real mouse drags and keys in the real window,
without assets: the throw alternates from leg to leg and from set to set, and only the last
leg ends in the result."""

import sqlite3
import unittest

import harness
from harness import GameRun, shows_text

WHITE, GREEN = (255, 255, 255), (0, 255, 0)
BULL = (560, 320)   # the pad's centre is the board's centre
MISS = (482, 242)   # the pad's top-left corner: a point off the board
X0 = 480 + 12
# The free part of the strip is 160 x 180 at (480, 60) under the text score display; the
# legs' score is one line of the library's font centred across it, at its top inside the
# margin, under the sets' line (a line's pitch is 10), or under the computer's label.
SCORE_LINE_YS = (60 + 2, 60 + 2 + 10, 60 + 2 + 10 + 1)
# Two spots of the game-over panel (254 x 52 at (193, 214)) and the frame under them.
PANEL_SPOTS = ((194, 215), (446, 265))


def shows_match_score(screen, legs0, legs1):
    text = "Legs %d - %d" % (legs0, legs1)
    return any(shows_text(screen, 560 - 4 * len(text), y, text) for y in SCORE_LINE_YS)


def shows_sets(screen, sets0, sets1):
    """The sets' line, above the legs' one."""
    text = "Sets %d - %d" % (sets0, sets1)
    return shows_text(screen, 560 - 4 * len(text), SCORE_LINE_YS[0], text)


def legs_and_matches(run):
    """Each game of the history as (match, set, leg, winner), and each match as (id, legs,
    sets, winner), in the order they were played."""
    db = sqlite3.connect(run.history_path())
    try:
        games = db.execute("SELECT match, set_number, leg, winner FROM games ORDER BY id").fetchall()
        matches = db.execute("SELECT id, legs, sets, winner FROM matches").fetchall()
    finally:
        db.close()
    return games, matches


class MatchTest(unittest.TestCase):
    def start(self, *args):
        # Legs from 50: one bull wins one. The longest throw window leaves room for a busy
        # machine.
        self.run_ = GameRun(files={"darts.ini": "[GAME]\nmaxPoints = 50\ndifficulty = 0\n"},
                            args=list(args))
        self.addCleanup(self.run_.cleanup)
        self.run_.start()
        self.run_.wait_window()
        # "Resume": "New game" would apply the menu's game type, which offers no 50.
        self.run_.key("Down", "Down", "Down", "Down", "Down", "Return")

    def wait_for_leg(self, legs0, legs1, thrower):
        """The leg starts from 50 for both with `thrower` to throw, the score as given."""
        def ready(s):
            return (shows_text(s, X0, 10, "Player 1: 50") and shows_text(s, X0, 20, "Player 2: 50")
                    and s.at(X0 - 6, 14 if thrower == 0 else 24) == GREEN
                    and shows_match_score(s, legs0, legs1))
        return self.run_.wait_for(ready, timeout=10.0,
                                  what="leg %d-%d with player %d to throw" % (legs0, legs1, thrower + 1))

    def lose_turn(self):
        for _ in range(3):
            self.run_.throw(*MISS)

    def win_match(self, winner, s):
        under = [s.at(x, y) for x, y in PANEL_SPOTS]
        self.run_.throw(*BULL, landing=False)
        s = self.run_.wait_for(lambda s: all(s.at(x, y) != u for (x, y), u in zip(PANEL_SPOTS, under)),
                               what="the result")
        self.assertTrue(shows_text(s, X0, 10 if winner == 0 else 20, "Player %d: 0" % (winner + 1)))
        return s

    def test_won_two_nil_with_the_throw_alternating(self):
        self.start("--legs", "2")
        r = self.run_
        self.wait_for_leg(0, 0, thrower=0)
        r.throw(*BULL)  # player 1 wins the first leg; no result yet
        self.wait_for_leg(1, 0, thrower=1)
        self.lose_turn()
        s = self.wait_for_leg(1, 0, thrower=0)
        s = self.win_match(0, s)
        self.assertTrue(shows_match_score(s, 2, 0))
        r.screenshot("/tmp/tarvelin-e2e-match-2-0.png")
        r.key("space")  # a new match, player 1 to throw
        self.wait_for_leg(0, 0, thrower=0)

    def test_won_two_one_by_the_player_who_threw_second(self):
        self.start("--legs", "2")
        r = self.run_
        self.wait_for_leg(0, 0, thrower=0)
        r.throw(*BULL)
        self.wait_for_leg(1, 0, thrower=1)
        r.throw(*BULL)
        self.wait_for_leg(1, 1, thrower=0)
        self.lose_turn()
        s = self.wait_for_leg(1, 1, thrower=1)
        s = self.win_match(1, s)
        self.assertTrue(shows_match_score(s, 1, 2))
        r.screenshot("/tmp/tarvelin-e2e-match-2-1.png")
        # Each leg is a game of the match, numbered in its one set; the match has its winner.
        games, matches = legs_and_matches(r)
        self.assertEqual(games, [(1, 1, 1, 0), (1, 1, 2, 1), (1, 1, 3, 1)])
        self.assertEqual(matches, [(1, 2, 0, 1)])

    def test_sets_won_two_nil_with_the_throw_alternating_by_set(self):
        # Sets of one leg each: the set's one leg shows who opens it.
        self.start("--sets", "2", "--legs", "1")
        r = self.run_
        s = self.wait_for_leg(0, 0, thrower=0)
        self.assertTrue(shows_sets(s, 0, 0))
        r.throw(*BULL)  # player 1 wins the first set; no result yet
        s = self.wait_for_leg(0, 0, thrower=1)
        self.assertTrue(shows_sets(s, 1, 0), "the set won, and player 2 opens the next")
        self.lose_turn()
        s = self.wait_for_leg(0, 0, thrower=0)
        s = self.win_match(0, s)
        self.assertTrue(shows_sets(s, 2, 0))
        self.assertTrue(harness.shows_result(s, "Player 1 is the winner!"), "the match's winner")
        r.press_close_button()
        self.assertEqual(0, r.wait_exit())
        games, matches = legs_and_matches(r)
        self.assertEqual([(1, 1, 1, 0), (1, 2, 1, 0)], games)
        self.assertEqual([(1, 1, 2, 0)], matches)

    def test_the_computer_throws_first_in_the_leg_after_the_one_it_did_not_start(self):
        self.start("--legs", "2", "--computer", "5")
        r = self.run_
        self.wait_for_leg(0, 0, thrower=0)
        r.throw(*BULL)
        self.wait_for_leg(1, 0, thrower=1)

        # Its darts land: a score other than 50, the leg, or (all of them busting or off the
        # board) the throw back with player 1.
        def computer_threw(s):
            return (not shows_text(s, X0, 20, "Player 2: 50") or shows_match_score(s, 1, 1)
                    or s.at(X0 - 6, 14) == GREEN)
        r.wait_for(computer_threw, timeout=15.0, what="the computer's first dart")


if __name__ == "__main__":
    harness.main()
