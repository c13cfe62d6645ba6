/*
 * Plays the hand-worked games without attaching running statistics, then computes each player's
 * figures from the stored darts and compares them with the same expectations the running
 * statistics must meet, allowing for a last turn that was never completed.
 */
#include <gtest/gtest.h>

#include "stats/game_stats.h"
#include "stats/worked_games.h"
#include "support/played_game.h"

namespace {

TEST(GameStats, StoredDartsGiveTheWorkedFigures)
{
    for (const WorkedGame& worked : workedGames()) {
        const PlayedGame game = playGame(worked.rules, worked.turns);
        for (int p = 0; p < 2; ++p) {
            SCOPED_TRACE(std::string(worked.what) + ", player " + std::to_string(p + 1));
            const PlayerGameStats s = gameStats(worked.rules, game.darts, p);
            const Expected& e = worked.players[p];
            // Stored darts have no turn in progress: the last turn counts as over.
            const bool lastTurnOpen = worked.turns.size() % 2 == static_cast<size_t>(p + 1) % 2 &&
                                      worked.turns.back().size() < 3 && game.winner < 0;
            EXPECT_EQ(s.darts, e.darts);
            EXPECT_EQ(s.points, e.points);
            // Of the worked games only the second ends this way: 7 turns is odd, so the last is
            // player 1's, and it holds one dart with no winner. Player 1's 3 expected turns become
            // 4 here.
            EXPECT_EQ(s.turns, e.turns + (lastTurnOpen ? 1 : 0));
            EXPECT_EQ(s.firstNineDarts, e.firstNineDarts);
            EXPECT_EQ(s.firstNinePoints, e.firstNinePoints);
            EXPECT_EQ(s.highestTurn, e.highestTurn);
            EXPECT_EQ(s.checkoutDarts, e.checkoutDarts);
            EXPECT_EQ(s.checkoutHits, e.checkoutHits);
            EXPECT_EQ(s.tons, e.tons);
            EXPECT_EQ(s.tonForties, e.tonForties);
            EXPECT_EQ(s.oneEighties, e.oneEighties);
            EXPECT_EQ(s.won, e.won);
        }
    }
}

}  // namespace
