/*
 * Builds practice sessions whose spread is known beforehand and checks two results: the spread of
 * each session in millimetres, and the one-line summary of how those spreads change. The first
 * test compares numbers with a formula; the second compares whole strings, so wording, rounding
 * and spacing all count.
 */
#include "practice/spread_trend.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double MM_PER_UNIT = 170.0 / 0.93;

// `count` darts at the corners of a square round the aim: each axis's sample variance is
// then (count / (count - 1)) * half^2, which the test works out itself.
SessionDarts square(double halfMm, int count, double mmPerUnit = MM_PER_UNIT)
{
    // The variance formula is exact only when count is a multiple of four, so that each corner is
    // hit equally often and the mean error is zero.
    SessionDarts session;
    session.mmPerUnit = mmPerUnit;
    const float h = static_cast<float>(halfMm / mmPerUnit);
    const float corners[4][2] = {{h, h}, {-h, h}, {-h, -h}, {h, -h}};
    for (int i = 0; i < count; ++i)
        session.darts.push_back({0.1f + corners[i % 4][0], -0.5f + corners[i % 4][1], 0.1f, -0.5f});
    return session;
}

double spreadOf(double halfMm, int count)
{
    return halfMm * std::sqrt(static_cast<double>(count) / (count - 1));
}

}  // namespace

TEST(SpreadTrendTest, EachSessionsSpreadIsItsOwnInMillimetres)
{
    // The 8-dart session is dropped, so mm[2] belongs to the fourth one. That one has 170.0 mm to
    // the unit: scaled by MM_PER_UNIT instead, its 12.39 mm would come out near 13.33.
    const std::vector<double> mm = SpreadTrend::spreads(
        {square(20.0, 12), square(15.0, 40), square(10.0, 8), square(12.0, 16, 170.0)});
    ASSERT_EQ(mm.size(), 3u) << "eight darts are too few";
    EXPECT_NEAR(mm[0], spreadOf(20.0, 12), 1e-3);
    EXPECT_NEAR(mm[1], spreadOf(15.0, 40), 1e-3);
    EXPECT_NEAR(mm[2], spreadOf(12.0, 16), 1e-3) << "measured on its own board";
}

TEST(SpreadTrendTest, TheLineGivesTheSessionsAndTheChange)
{
    // Forty darts a session: each spread is the half side times 1.0126.
    auto sessions = [](std::initializer_list<double> halves) {
        std::vector<SessionDarts> out;
        // Dividing by the 1.0126 first makes each session's spread the number given: 24.0 is the
        // spread, not the half side.
        for (double h : halves)
            out.push_back(square(h / std::sqrt(40.0 / 39.0), 40));
        return out;
    };
    // Ten sessions are shown as the first, dots and the last seven, yet the change still runs from
    // first to last: 30.0 - 21.0 = 9.0.
    const struct {
        const char* what;
        std::vector<SessionDarts> sessions;
        const char* line;
    } cases[] = {
        {"none", {}, ""},
        {"one", sessions({21.0}), "21.0 mm in 1 session"},
        {"narrowing", sessions({24.0, 21.5, 19.9}), "24.0  21.5  19.9 mm, 4.1 mm narrower over 3 sessions"},
        {"widening", sessions({18.0, 19.2}), "18.0  19.2 mm, 1.2 mm wider over 2 sessions"},
        {"steady", sessions({18.0, 18.02}), "18.0  18.0 mm, no change over 2 sessions"},
        {"many", sessions({30, 29, 28, 27, 26, 25, 24, 23, 22, 21}),
         "30.0  ...  27.0  26.0  25.0  24.0  23.0  22.0  21.0 mm, 9.0 mm narrower over 10 sessions"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpreadTrend::line(c.sessions), c.line) << c.what;

    std::vector<SessionDarts> withShort = sessions({24.0, 20.0});
    // The short session goes in the middle, so the change must be taken across it, from 24.0 to
    // 20.0.
    withShort.insert(withShort.begin() + 1, square(5.0, 6));
    EXPECT_EQ(SpreadTrend::line(withShort),
              "24.0  20.0 mm, 4.0 mm narrower over 2 sessions (1 session of under 9 darts left out)");
}
