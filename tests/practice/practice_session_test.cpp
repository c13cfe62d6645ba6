/*
 * Feeds darts, turn ends and take-backs to a practice session and checks its counts, its estimate
 * of the player's error and the moments at which it asks for a map. The planted source counts its
 * calls and keeps the last error and grid it was given. A map needs thirty darts with some spread
 * and at least one dart since the last map, and comes when the turn ends or when a dart numbered 3
 * arrives.
 */
#include "practice/practice_session.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/headless.h"
#include "support/planted_expected_scores.h"

namespace {

// Percents of the board's radius; the treble's middle lies at (48 + 53) / 2 = 50.5%, the 0.505 in
// the tests below.
const int RIMS[6] = {3, 7, 48, 53, 88, 93};

Target target(const char* text)
{
    const std::optional<Target> t = Target::parse(text);
    EXPECT_TRUE(t.has_value()) << text;
    return t.value_or(Target{});
}

// Leaves the dart's number at its default, so with these events a map waits for turnEnded.
DartEvent dartAt(float x, float y)
{
    DartEvent e;
    e.boardX = x;
    e.boardY = y;
    return e;
}

// Three darts a turn around (x, y), spread so the estimate has a density.
void throwTurns(PracticeSession& session, int turns, float x, float y)
{
    static const float OFFSETS[6][2] = {{0.02f, 0.0f},    {-0.01f, 0.03f}, {0.0f, -0.04f},
                                        {-0.03f, -0.01f}, {0.01f, 0.05f},  {0.02f, -0.02f}};
    for (int t = 0; t < turns; ++t) {
        for (int d = 0; d < 3; ++d) {
            // Turn 0 takes offsets 0 to 2, turn 1 takes 3 to 5, turn 2 starts over. A call for one
            // turn uses just the first three, which do not lie on one line, so even they spread
            // both ways.
            const float* o = OFFSETS[(3 * t + d) % 6];
            session.dartThrown(dartAt(x + o[0], y + o[1]));
        }
        session.turnEnded(0);
    }
}

class PracticeSessionTest : public ::testing::Test {
protected:
    void SetUp() override { startHeadless(640, 480, 32); }
    // New for each test, so calls starts afresh, and it outlives the sessions that point to it.
    PlantedExpectedScores source;
};

TEST_F(PracticeSessionTest, MeasuresTheMissAgainstItsOwnTarget)
{
    PracticeSession session(target("T20"), RIMS, 480, &source);
    EXPECT_NEAR(session.aimX(), 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(session.aimY(), -0.505f);
    // Every dart 0.05 right of and 0.02 below the treble 20.
    for (int i = 0; i < 4; ++i)
        session.dartThrown(dartAt(0.05f, -0.485f));
    EXPECT_EQ(session.dartsThrown(), 4);
    EXPECT_EQ(session.estimate().count(), 4);
    EXPECT_NEAR(session.estimate().biasX(), 0.05, 1e-6);
    // Positive is down the board: -0.485 - (-0.505) = 0.02.
    EXPECT_NEAR(session.estimate().biasY(), 0.02, 1e-6);
    // Thirty darts are needed, and four are in.
    EXPECT_EQ(session.estimate().dartsNeeded(), 26);
}

TEST_F(PracticeSessionTest, AMapIsMadeAtTheEndOfATurnFromThirtyDartsOnAndOnlyWhenNew)
{
    PracticeSession session(target("T20"), RIMS, 480, &source);
    throwTurns(session, 9, 0.0f, -0.5f);  // 27 darts
    EXPECT_EQ(source.calls, 0);
    EXPECT_FALSE(session.mapReady());

    session.dartThrown(dartAt(0.0f, -0.5f));
    session.dartThrown(dartAt(0.01f, -0.52f));
    session.dartThrown(dartAt(-0.02f, -0.49f));
    EXPECT_EQ(source.calls, 0) << "a map is made at the end of a turn, not while darts fly";
    session.turnEnded(0);
    EXPECT_EQ(source.calls, 1);
    EXPECT_TRUE(session.mapReady());
    EXPECT_EQ(source.lastError.count(), 30);
    EXPECT_EQ(session.grid().w, 480);
    EXPECT_EQ(session.grid().h, 480);
    EXPECT_FLOAT_EQ(session.grid().bestValue, source.bestValue);

    // No dart has come since the last map, so neither call asks the source; refreshMap still
    // returns true because the map it has is current.
    session.turnEnded(0);
    EXPECT_TRUE(session.refreshMap());
    EXPECT_EQ(source.calls, 1) << "nothing new to map";

    // The address of the grid's storage; a reallocation on the second map would hand the source
    // another one.
    const float* values = session.grid().values.data();
    throwTurns(session, 1, 0.0f, -0.5f);
    EXPECT_EQ(source.calls, 2);
    EXPECT_EQ(source.lastError.count(), 33);
    EXPECT_EQ(source.lastValues, values) << "the grid is refilled in place";
}

TEST_F(PracticeSessionTest, EarlierDartsCountTowardTheMap)
{
    PracticeSession session(target("BULL"), RIMS, 240, &source);
    PracticeDart earlier[25];
    for (int i = 0; i < 25; ++i) {
        earlier[i].x = 0.01f * (i % 5);
        earlier[i].y = 0.02f * (i % 3) - 0.5f;
        // Each dart is measured from the aim it was thrown at, so these count as small misses
        // although the session's target is the bull.
        earlier[i].aimY = -0.505f;  // they were thrown at the treble 20
    }
    session.addEarlierDarts(earlier, 25);
    EXPECT_EQ(session.dartsThrown(), 0);
    EXPECT_EQ(session.estimate().dartsNeeded(), 5);
    throwTurns(session, 2, 0.0f, 0.0f);
    EXPECT_EQ(session.dartsThrown(), 6);
    // 25 + 3 = 28 darts are too few after the first turn; the second makes 31.
    EXPECT_TRUE(session.mapReady());
    EXPECT_EQ(source.lastError.count(), 31);
}

TEST_F(PracticeSessionTest, NoMapWithoutASpreadASourceOrASuccess)
{
    struct Case {
        const char* what;
        bool withSource;
        bool succeed;
        bool spread;
        // Eleven turns make 33 darts. Thirty are reached with the tenth, so a source that fails is
        // asked after the tenth and again after the eleventh: 2 calls.
        int calls;
    } const cases[] = {
        {"all darts on one point", true, true, false, 0},
        {"no source", false, true, true, 0},
        {"the source fails", true, false, true, 2},  // asked again at each turn with new darts
    };
    for (const Case& c : cases) {
        PlantedExpectedScores planted;
        planted.succeed = c.succeed;
        // planted is declared before the session, so it is destroyed after it.
        PracticeSession session(target("D16"), RIMS, 240, c.withSource ? &planted : nullptr);
        for (int t = 0; t < 11; ++t) {
            if (c.spread) {
                throwTurns(session, 1, 0.3f, 0.7f);
            } else {
                for (int d = 0; d < 3; ++d)
                    session.dartThrown(dartAt(0.3f, 0.7f));
                session.turnEnded(0);
            }
        }
        // Being ready is a matter of the number of darts alone; it holds even for darts on one
        // point, which give no map.
        EXPECT_TRUE(session.estimate().ready()) << c.what;
        EXPECT_FALSE(session.mapReady()) << c.what;
        EXPECT_EQ(planted.calls, c.calls) << c.what;
        // The picture exists whenever there is a source, even if no map was ever made for it.
        EXPECT_EQ(session.picture() != nullptr, c.withSource) << c.what;
    }
}

TEST_F(PracticeSessionTest, KeepsItsDartsWithoutGrowingAndCountsPastThem)
{
    PracticeSession session(target("S5"), RIMS, 240, nullptr);
    // Taken before the first dart, so this also shows that the storage is reserved when the
    // session is made.
    const PracticeDart* storage = session.darts().data();
    const int total = PRACTICE_SESSION_CAPACITY + 50;
    for (int i = 0; i < total; ++i)
        session.dartThrown(dartAt(0.001f * (i % 7), 0.001f * (i % 11)));
    EXPECT_EQ(session.darts().data(), storage) << "a dart must not reallocate the storage";
    EXPECT_EQ(static_cast<int>(session.darts().size()), PRACTICE_SESSION_CAPACITY);
    EXPECT_EQ(session.dartsThrown(), total);
    EXPECT_EQ(session.estimate().count(), total);
    // The sixth dart is still in its place: the earliest darts are kept, and those past the
    // capacity only go into the counts and the estimate.
    EXPECT_FLOAT_EQ(session.darts()[5].x, 0.005f);
    EXPECT_FLOAT_EQ(session.darts()[5].aimX, session.aimX());
}

}  // namespace

// With take-backs the turn's end is told after the pause, in which the map is shown: it is
// made at the third dart, and a dart taken back leaves the estimate as it found it.
TEST_F(PracticeSessionTest, TheMapComesWithTheThirdDartAndATakenBackDartLeavesNoTrace)
{
    PracticeSession session(target("T20"), RIMS, 480, &source);
    throwTurns(session, 9, 0.0f, -0.5f);  // 27 darts
    const float spots[3][2] = {{0.0f, -0.5f}, {0.01f, -0.52f}, {-0.02f, -0.49f}};
    for (int d = 0; d < 3; ++d) {
        DartEvent e = dartAt(spots[d][0], spots[d][1]);
        // The number marks the third dart as the turn's last; no turnEnded follows in this test.
        e.dart = d + 1;
        session.dartThrown(e);
    }
    EXPECT_EQ(source.calls, 1) << "the third dart ends the darts of the turn";
    EXPECT_TRUE(session.mapReady());

    const double biasX = session.estimate().biasX();
    const double covXY = session.estimate().covXY();
    DartEvent far = dartAt(0.4f, 0.3f);
    far.dart = 1;
    // Two back from 30 leaves 28, the far dart makes 29, and taking it back gives 28 again.
    session.dartTakenBack(0);
    session.dartTakenBack(0);
    session.dartThrown(far);
    // Makes sure the far dart really moved the estimate, so that its removal is worth checking.
    ASSERT_NE(biasX, session.estimate().biasX());
    session.dartTakenBack(0);
    EXPECT_EQ(28, session.dartsThrown());
    EXPECT_EQ(28u, session.darts().size());
    EXPECT_EQ(28, session.estimate().count());
    // With the second and third dart thrown again the session holds the same thirty as when biasX
    // and covXY were noted. A trace of the far dart in the estimate would show in the comparison.
    session.dartThrown(dartAt(spots[1][0], spots[1][1]));
    session.dartThrown(dartAt(spots[2][0], spots[2][1]));
    EXPECT_DOUBLE_EQ(biasX, session.estimate().biasX()) << "the same darts, the same estimate";
    EXPECT_DOUBLE_EQ(covXY, session.estimate().covXY());
}
