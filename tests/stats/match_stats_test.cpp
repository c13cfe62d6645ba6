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
    EXPECT_DOUBLE_EQ(stats.game(0).firstNineAverage(), 281.0 / 3.0);
    EXPECT_DOUBLE_EQ(stats.game(0).checkoutPercentage(), 50.0);
    EXPECT_DOUBLE_EQ(stats.game(1).checkoutPercentage(), 0.0);  // no checkout dart: no division
}

TEST(MatchStats, RunningTotalsWithinATurnAndAfterABust)
{
    MatchStats stats;
    // 301 double out, player 1 at 121 after a 180; then T20 and T19 leave 4.
    playGame({301, false, true}, {{"T20", "T20", "T20"}, {"M", "M", "M"}, {"T20", "T19"}}, &stats);
    EXPECT_EQ(stats.tally(0).turnTotal(), 117);
    EXPECT_EQ(stats.game(0).points, 297);
    EXPECT_EQ(stats.game(0).lastTurnTotal, 180);  // the turn in progress is not over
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
    EXPECT_EQ(one.bestLegDarts, 6);
    EXPECT_EQ(one.darts, 10 + 10 + 6 + 12);
    EXPECT_EQ(one.points, 301 + 116 + 101 + 301);
    EXPECT_EQ(one.checkoutDarts, 2 + 0 + 4 + 3);
    EXPECT_EQ(one.checkoutHits, 3);
    EXPECT_EQ(one.oneEighties, 1);
    EXPECT_EQ(one.tonForties, 1);
    EXPECT_EQ(one.tons, 1);
    EXPECT_DOUBLE_EQ(one.threeDartAverage(), 3.0 * 819 / 38);
    EXPECT_DOUBLE_EQ(one.firstNineAverage(), 3.0 * (281 + 115 + 101 + 251) / (9 + 9 + 6 + 7));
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
    EXPECT_EQ(stats.record(0).bestLegDarts, 6);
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
