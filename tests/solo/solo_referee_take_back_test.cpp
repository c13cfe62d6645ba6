#include "solo/solo_referee.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/beds.h"

namespace {

std::string viewOf(const SoloReferee& game)
{
    const SoloView v = game.rules().view();
    return std::to_string(v.target) + " " + std::to_string(v.round) + " " +
           std::to_string(v.score) + " " + std::to_string(v.darts) + " " +
           std::to_string(v.best) + (v.over ? " over" : "");
}

struct Case {
    GameKind kind;
    const char* visits;  // visits before, each of three darts
    const char* visit;   // the visit in play, whose darts are taken back
};

}  // namespace

// Each dart of the visit in play, taken back last first, leaves the game as it found it,
// in each of the three games alone; a dart thrown again then counts as if it were the first.
TEST(SoloRefereeTakeBack, EachDartTakenBackLeavesTheGameItFound)
{
    const Case cases[] = {
        {GameKind::AroundTheClock, "S1 S2 MISS", "S3 T4 S5"},
        {GameKind::Bobs27, "D1 MISS MISS", "MISS D2 D2"},
        {GameKind::OneTwoOne, "T20 T20 MISS", "S1 D20 MISS"},
    };
    for (const Case& c : cases) {
        SoloReferee game(c.kind);
        SCOPED_TRACE(SoloReferee::title(c.kind));
        game.startGame();
        int number = 0;
        for (const Landing& landing : beds(c.visits)) {
            DartOutcome counted;
            counted.dart = ++number;
            game.throwDart(0, landing, counted);
        }
        std::vector<std::string> seen;
        number = 0;
        for (const Landing& landing : beds(c.visit)) {
            seen.push_back(viewOf(game));
            DartOutcome counted;
            counted.dart = ++number;
            game.throwDart(0, landing, counted);
        }
        ASSERT_NE(seen.front(), viewOf(game));
        for (std::size_t i = seen.size(); i-- > 0;) {
            const long revision = game.revision();
            ASSERT_TRUE(game.takeBack(0));
            EXPECT_EQ(seen[i], viewOf(game)) << "dart " << i + 1;
            EXPECT_NE(revision, game.revision());
        }
        EXPECT_FALSE(game.takeBack(0)) << "nothing of the visit before";
        EXPECT_FALSE(game.takeBack(1)) << "no second player";
    }
}
