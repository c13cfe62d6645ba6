#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/match_stats.h"
#include "stats/stats_overlay.h"
#include "support/played_game.h"

namespace {

std::vector<std::string> hudLines(StatsOverlay& overlay)
{
    std::vector<std::string> lines;
    for (int i = 0; i < StatsOverlay::HUD_LINES; ++i)
        lines.emplace_back(overlay.hudLine(i));
    return lines;
}

TEST(StatsOverlay, HudLinesFollowTheGameTurnByTurn)
{
    // One overlay through a game: its kept lines must change with every dart and turn.
    struct Step {
        std::vector<std::vector<std::string>> turns;
        std::vector<std::string> lines;
    };
    const Step steps[] = {
        {{},
         {"          P1     P2", "avg     0.00   0.00", "darts      0      0",
          "last       0      0"}},
        {{{"T20", "T20"}},
         {"          P1     P2", "avg   180.00   0.00", "darts      2      0",
          "last       0      0"}},
        {{{"T20", "T20", "T20"}, {"S1", "M", "S5"}},
         {"          P1     P2", "avg   180.00   6.00", "darts      3      3",
          "last     180      6"}},
        // 121 left; S20, T20 leave 41, and D20 busts it back to 121: darts, no points.
        {{{"T20", "T20", "T20"}, {"S1", "M", "S5"}, {"S20", "T20", "D20"}},
         {"          P1     P2", "avg    90.00   6.00", "darts      6      3",
          "last       0      6"}},
    };
    for (const Step& step : steps) {
        MatchStats stats;
        StatsOverlay overlay(stats);
        playGame({301, false, true}, step.turns, &stats);
        EXPECT_EQ(step.lines, hudLines(overlay));
    }

    MatchStats stats;
    StatsOverlay overlay(stats);
    EXPECT_EQ(steps[0].lines, hudLines(overlay));
    // The same overlay, told of the whole game afterwards, shows its end, not its start.
    playGame({301, false, true}, steps[3].turns, &stats);
    EXPECT_EQ(steps[3].lines, hudLines(overlay));
}

// Before, a practice session showed "avg 0.00" whatever was hit (the score stands still
// there) and an empty column for a player 2 who never throws.
TEST(StatsOverlay, PracticeCountsWhatEachDartHitForPlayerOneAlone)
{
    MatchStats stats(true);
    StatsOverlay overlay(stats);
    stats.gameStarted({501, false, true});
    const std::vector<std::vector<std::string>> turns = {{"T20", "T20", "T20"}, {"S1", "M", "S5"}};
    for (std::size_t t = 0; t < turns.size(); ++t) {
        for (std::size_t d = 0; d < turns[t].size(); ++d) {
            DartEvent dart;
            dart.turn = static_cast<int>(t) + 1;
            dart.dart = static_cast<int>(d) + 1;
            dart.landing = landingOf(turns[t][d]);
            dart.scoreBefore = dart.scoreAfter = 501;
            stats.dartThrown(dart);
        }
        stats.turnEnded(0);
    }
    const std::vector<std::string> expected = {"          P1", "avg    93.00", "darts      6",
                                               "last       6"};
    EXPECT_EQ(expected, hudLines(overlay));
}

TEST(StatsOverlay, SummaryAfterAWinHasBothPlayersFigures)
{
    MatchStats stats;
    StatsOverlay overlay(stats);
    // 301 double out: player 1 scores 180 and 81, then finishes 40 with a miss, S20 and D10
    // (9 darts, three of them at a finishable score, one hit); player 2 scores 60 and 121.
    playGame({301, false, true},
             {{"T20", "T20", "T20"},
              {"S20", "S20", "S20"},
              {"T20", "S1", "S20"},
              {"T20", "T20", "S1"},
              {"M", "S20", "D10"}},
             &stats);
    // Darts at a double: at 40 the miss and the S20 (D20), at 20 the D10 that won.
    const std::vector<std::string> expected = {
        "             P1     P2", "3-dart   100.33  90.50", "first 9  100.33  90.50",
        "darts         9      6", "checkout  33.3%   0.0%", "100+          0      1",
        "140+          0      0", "180           1      0", "highest     180    121",
        "at dbl      1/3      -", "D20         0/2      -", "D10         1/1      -",
        "session  100.33  90.50",
    };
    ASSERT_EQ(overlay.summaryLines(), static_cast<int>(expected.size()));
    for (int i = 0; i < overlay.summaryLines(); ++i)
        EXPECT_EQ(expected[i], std::string(overlay.summaryLine(i))) << "line " << i;
    EXPECT_EQ(std::string(overlay.summaryLine(overlay.summaryLines())), "");
}

// The doubles thrown at most, at most four, the higher first among equals; the session's
// average counts every leg seen, where the summary's figures are the match's.
TEST(StatsOverlay, SummaryListsTheDoublesThrownAtMostAndTheSession)
{
    MatchStats stats;
    StatsOverlay overlay(stats);
    // A game before the match: 101 straight out, won in three darts.
    playGame({101, false, false}, {{"T20", "T7", "S20"}}, &stats);
    stats.matchStarted(MatchFormat{});
    // 101 double out, player 1's darts at a double: D20 at 40 twice, D10, D5, D2 three
    // times, D1 twice; the last one wins.
    playGame({101, false, true},
             {{"T20", "S1", "M"},  // 40 left, then a miss at 40
              {"M", "M", "M"},
              {"S20", "S10", "S5"},  // at 40, 20 and 10: 5 left
              {"M", "M", "M"},
              {"S1", "M", "M"},  // 5 is no finish; then at 4 twice
              {"M", "M", "M"},
              {"S2", "M", "D1"}},  // at 4, then at 2 twice: out
             &stats);
    ASSERT_EQ(overlay.summaryLines(), StatsOverlay::FIGURE_LINES + 4 + 1);
    EXPECT_EQ(std::string(overlay.summaryLine(StatsOverlay::FIGURE_LINES - 1)),
              "at dbl      1/9      -");
    // D5 and D10 had one dart each: the higher of them is the fourth shown.
    const char* const doubles[] = {"D2          0/3      -", "D20         0/2      -",
                                   "D1          1/2      -", "D10         0/1      -"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::string(overlay.summaryLine(StatsOverlay::FIGURE_LINES + i)), doubles[i]);
    // The match: 101 in 12 darts; the session both games, 202 in 15.
    EXPECT_EQ(std::string(overlay.summaryLine(1)), "3-dart    25.25   0.00");
    EXPECT_EQ(std::string(overlay.summaryLine(StatsOverlay::FIGURE_LINES + 4)),
              "session   40.40   0.00");
}

}  // namespace
