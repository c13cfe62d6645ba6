#include <gtest/gtest.h>

#include <algorithm>

#include "stats/match_stats.h"
#include "stats/worked_games.h"
#include "support/played_game.h"

namespace {

void expectFigures(const PlayerGameStats& s, const Expected& e, const std::string& where)
{
    SCOPED_TRACE(where);
    EXPECT_EQ(s.darts, e.darts);
    EXPECT_EQ(s.points, e.points);
    EXPECT_EQ(s.turns, e.turns);
    EXPECT_EQ(s.firstNineDarts, e.firstNineDarts);
    EXPECT_EQ(s.firstNinePoints, e.firstNinePoints);
    EXPECT_EQ(s.lastTurnTotal, e.lastTurnTotal);
    EXPECT_EQ(s.highestTurn, e.highestTurn);
    EXPECT_EQ(s.checkoutDarts, e.checkoutDarts);
    EXPECT_EQ(s.checkoutHits, e.checkoutHits);
    EXPECT_EQ(s.tons, e.tons);
    EXPECT_EQ(s.tonForties, e.tonForties);
    EXPECT_EQ(s.oneEighties, e.oneEighties);
    EXPECT_EQ(s.won, e.won);
}

TEST(MatchStats, WorkedGamesGiveEachPlayersFigures)
{
    for (const WorkedGame& worked : workedGames()) {
        MatchStats stats;
        playGame(worked.rules, worked.turns, &stats);
        for (int p = 0; p < 2; ++p)
            expectFigures(stats.game(p), worked.players[p],
                          std::string(worked.what) + ", player " + std::to_string(p + 1));
    }
}

TEST(MatchStats, AveragesOfTheFirstWorkedGame)
{
    MatchStats stats;
    playGame(workedGames()[0].rules, workedGames()[0].turns, &stats);
    EXPECT_DOUBLE_EQ(stats.game(0).threeDartAverage(), 90.3);  // 301 in 10 darts
    // The first three turns score 180, 0 for the bust and 101, which makes 281 over nine darts, or
    // 281 / 3 per three darts.
    EXPECT_DOUBLE_EQ(stats.game(0).firstNineAverage(), 281.0 / 3.0);
    // One hit from two checkout darts: the S3 thrown at 4 and the D10 thrown at 20.
    EXPECT_DOUBLE_EQ(stats.game(0).checkoutPercentage(), 50.0);
    EXPECT_DOUBLE_EQ(stats.game(1).checkoutPercentage(), 0.0);  // no checkout dart: no division
}

TEST(MatchStats, RunningTotalsWithinATurnAndAfterABust)
{
    MatchStats stats;
    // 301 double out, player 1 at 121 after a 180; then T20 and T19 leave 4.
    playGame({301, false, true}, {{"T20", "T20", "T20"}, {"M", "M", "M"}, {"T20", "T19"}}, &stats);
    EXPECT_EQ(stats.tally(0).turnTotal(), 117);
    // Points include the turn in progress: 180 + 117 = 297. The bust below must take the 117 back
    // out.
    EXPECT_EQ(stats.game(0).points, 297);
    EXPECT_EQ(stats.game(0).lastTurnTotal, 180);  // the turn in progress is not over
    // This dart is built by hand so that the figures can be read just before and just after it. S3
    // at 4 would leave 1, which is a bust under double out, so the score returns to the 121 the
    // turn began with.
    DartEvent bust;
    bust.player = 0;
    bust.turn = 2;
    bust.dart = 3;
    bust.landing = landingOf("S3");
    bust.scoreBefore = 4;
    bust.scoreAfter = 121;
    bust.bust = true;
    stats.dartThrown(bust);
    stats.turnEnded(0);
    // The busted turn loses its points but keeps its darts: 297 falls back to 180 while the count
    // reaches 6.
    EXPECT_EQ(stats.game(0).points, 180);
    EXPECT_EQ(stats.game(0).darts, 6);
    EXPECT_EQ(stats.game(0).lastTurnTotal, 0);
    EXPECT_EQ(stats.game(0).checkoutDarts, 1);  // the dart at 4
}

TEST(MatchStats, RecordOverASetOfGames)
{
    MatchStats stats;
    for (const WorkedGame& worked : workedGames())
        playGame(worked.rules, worked.turns, &stats);
    // The unfinished second game counts once the third starts; the last counts once won.
    const PlayerRecord& one = stats.record(0);
    EXPECT_EQ(one.games, 4);
    EXPECT_EQ(one.wins, 3);
    EXPECT_EQ(one.bestLegDarts, 8);  // 6 thrown, a bust of one dart counting three
    EXPECT_EQ(one.darts, 10 + 10 + 8 + 14);
    EXPECT_EQ(one.points, 301 + 116 + 101 + 301);
    EXPECT_EQ(one.checkoutDarts, 2 + 0 + 4 + 3);
    EXPECT_EQ(one.checkoutHits, 3);
    EXPECT_EQ(one.oneEighties, 1);
    EXPECT_EQ(one.tonForties, 1);
    EXPECT_EQ(one.tons, 1);
    EXPECT_DOUBLE_EQ(one.threeDartAverage(), 3.0 * 819 / 42);
    EXPECT_DOUBLE_EQ(one.firstNineAverage(), 3.0 * (281 + 115 + 101 + 251) / (9 + 9 + 8 + 9));
    const PlayerRecord& two = stats.record(1);
    EXPECT_EQ(two.games, 4);
    EXPECT_EQ(two.wins, 0);
    EXPECT_EQ(two.bestLegDarts, 0);
    EXPECT_EQ(two.tonForties, 2);
}

TEST(MatchStats, AGameWithoutDartsIsNoGame)
{
    MatchStats stats;
    stats.gameStarted({501, false, false});
    stats.gameStarted({501, false, false});
    playGame({301, false, false}, {{"T20"}}, &stats);  // player 2 never threw
    // The one-dart game has no winner, so it enters the record only when another game starts.
    stats.gameStarted({501, false, false});
    EXPECT_EQ(stats.record(0).games, 1);
    EXPECT_EQ(stats.record(1).games, 0);
}

TEST(MatchStats, WinToldBeforeTheTurnEnds)
{
    MatchStats stats;
    const WorkedGame& worked = workedGames()[2];
    PlayedGame game = playGame(worked.rules, worked.turns);
    stats.gameStarted(worked.rules);
    for (size_t i = 0; i < game.darts.size(); ++i) {
        const DartEvent& d = game.darts[i];
        stats.dartThrown(d);
        const bool last = i + 1 == game.darts.size();
        if (last)
            stats.gameWon(d.player);
        if (last || game.darts[i + 1].player != d.player)
            stats.turnEnded(d.player);
    }
    expectFigures(stats.game(0), worked.players[0], "won first");
    EXPECT_EQ(stats.record(0).games, 1);
    EXPECT_EQ(stats.record(0).bestLegDarts, 8);
}

// The match's figures add up its legs; a new match starts from nothing, and a leg left
// unfinished when it starts still counts in the match it was played in.
TEST(MatchStats, AMatchAddsUpItsLegs)
{
    MatchStats stats;
    stats.matchStarted({2, 0});
    playGame(workedGames()[0].rules, workedGames()[0].turns, &stats);
    playGame(workedGames()[2].rules, workedGames()[2].turns, &stats);
    for (int p = 0; p < 2; ++p) {
        const Expected& a = workedGames()[0].players[p];
        const Expected& b = workedGames()[2].players[p];
        const PlayerGameStats& m = stats.match(p);
        SCOPED_TRACE(p);
        EXPECT_EQ(m.darts, a.darts + b.darts);
        EXPECT_EQ(m.points, a.points + b.points);
        EXPECT_EQ(m.turns, a.turns + b.turns);
        EXPECT_EQ(m.firstNineDarts, a.firstNineDarts + b.firstNineDarts);
        EXPECT_EQ(m.firstNinePoints, a.firstNinePoints + b.firstNinePoints);
        EXPECT_EQ(m.checkoutDarts, a.checkoutDarts + b.checkoutDarts);
        EXPECT_EQ(m.checkoutHits, a.checkoutHits + b.checkoutHits);
        EXPECT_EQ(m.tons, a.tons + b.tons);
        EXPECT_EQ(m.tonForties, a.tonForties + b.tonForties);
        EXPECT_EQ(m.oneEighties, a.oneEighties + b.oneEighties);
        EXPECT_EQ(m.highestTurn, std::max(a.highestTurn, b.highestTurn));
        EXPECT_EQ(m.lastTurnTotal, b.lastTurnTotal);
        EXPECT_EQ(m.won, b.won);
    }

    playGame(workedGames()[1].rules, workedGames()[1].turns, &stats);  // not won
    const int before = stats.match(1).darts;
    stats.matchStarted({2, 0});
    EXPECT_EQ(stats.match(0).darts, 0);
    EXPECT_EQ(stats.match(1).darts, 0);
    EXPECT_EQ(stats.record(1).darts, before + workedGames()[1].players[1].darts);
}

}  // namespace

namespace {

// A first nine of 291 in seven thrown darts: 180, 111 and a bust on the first dart of the
// third turn, which counts three darts and no points.
TEST(MatchStats, ABustTurnCountsThreeDartsAndNoPoints)
{
    MatchStats stats;
    playGame({301, false, true},
             {{"T20", "T20", "T20"}, {"M", "M", "M"}, {"T20", "T17", "M"}, {"M", "M", "M"},
              {"T20"},  // 10 left: a bust at once
              {"M", "M", "M"}, {"M", "D5"}},
             &stats);
    const PlayerGameStats& ann = stats.game(0);
    EXPECT_EQ(ann.firstNineDarts, 9);
    EXPECT_EQ(ann.firstNinePoints, 291);
    EXPECT_DOUBLE_EQ(ann.firstNineAverage(), 97.0);
    // The winning turn counts the two darts it took.
    EXPECT_EQ(ann.darts, 11);
    EXPECT_DOUBLE_EQ(ann.threeDartAverage(), 3.0 * 301 / 11);
    EXPECT_EQ(ann.turns, 4);
    EXPECT_EQ(ann.lastTurnTotal, 10);
}

// Which doubles each worked game's players threw at as checkout darts, and what they hit.
TEST(MatchStats, DartsAtEachDoubleAndItsHits)
{
    struct AtDouble {
        int sector, darts, hits;
    };
    const std::vector<AtDouble> expected[] = {
        {{2, 1, 0}, {10, 1, 1}},  // S3 at 4 busts, D10 at 20 wins
        {},                       // double in, straight out, never in reach
        {},                       // straight out: 21 and 20 finish with a single too
        {{20, 2, 1}, {10, 1, 0}},  // at 40 twice (S20, then the winning D20), at 20 once
    };
    for (size_t g = 0; g < workedGames().size(); ++g) {
        const WorkedGame& worked = workedGames()[g];
        SCOPED_TRACE(worked.what);
        MatchStats stats;
        playGame(worked.rules, worked.turns, &stats);
        const PlayerGameStats& ann = stats.game(0);
        int darts = 0;
        for (int d = 1; d <= 20; ++d) {
            int wantDarts = 0;
            int wantHits = 0;
            for (const AtDouble& e : expected[g])
                if (e.sector == d) {
                    wantDarts = e.darts;
                    wantHits = e.hits;
                }
            EXPECT_EQ(ann.doubleDarts[d], wantDarts) << "D" << d;
            EXPECT_EQ(ann.doubleHits[d], wantHits) << "D" << d;
            darts += wantDarts;
        }
        EXPECT_EQ(ann.dartsAtDoubles(), darts);
        EXPECT_EQ(stats.game(1).dartsAtDoubles(), 0);
    }
    // The session adds them up.
    MatchStats stats;
    for (const WorkedGame& worked : workedGames())
        playGame(worked.rules, worked.turns, &stats);
    EXPECT_EQ(stats.record(0).doubleDarts[10], 2);
    EXPECT_EQ(stats.record(0).doubleHits[10], 1);
    EXPECT_EQ(stats.record(0).doubleDarts[20], 2);
}

}  // namespace
