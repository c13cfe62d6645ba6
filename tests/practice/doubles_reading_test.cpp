#include "practice/doubles_reading.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const int RIMS[6] = {3, 7, 48, 53, 88, 93};
const double MM_PER_UNIT = 170.0 / 0.93;
const double PI = 3.14159265358979323846;

struct Error {
    double xx, xy, yy;  // board radii squared
    double bx, by;
};

ScatterEstimate estimateOf(const Error& e)
{
    // Four darts along the covariance's Cholesky axes give exactly its sample covariance.
    const double l11 = std::sqrt(e.xx);
    const double l21 = e.xy / l11;
    const double l22 = std::sqrt(e.yy - l21 * l21);
    const double k = std::sqrt(1.5);
    auto dart = [&](double z1, double z2) {
        return PracticeDart{static_cast<float>(e.bx + k * l11 * z1),
                            static_cast<float>(e.by + k * (l21 * z1 + l22 * z2)), 0.0f, 0.0f};
    };
    const PracticeDart darts[4] = {dart(1, 0), dart(-1, 0), dart(0, 1), dart(0, -1)};
    return ScatterEstimate::fromDarts(darts, 4);
}

// The chance that a dart aimed at the middle of double `sector` lands in it: the normal
// density integrated over the double's ring and its sector by the midpoint rule in polar
// coordinates, independently of the game's quadrature.
double integrated(const Error& e, int sector)
{
    int k = 0;
    while (sectorValues[k] != sector)
        ++k;
    const double middle = 18.0 * k * PI / 180.0;
    const double r0 = RIMS[4] / 100.0;
    const double r1 = RIMS[5] / 100.0;
    const double aimR = (r0 + r1) / 2.0;
    const double ax = aimR * std::cos(middle) + e.bx;
    const double ay = aimR * std::sin(middle) + e.by;
    const double det = e.xx * e.yy - e.xy * e.xy;
    const double ixx = e.yy / det;
    const double ixy = -e.xy / det;
    const double iyy = e.xx / det;
    const double norm = 1.0 / (2.0 * PI * std::sqrt(det));
    const int nr = 400;
    const int nt = 400;
    const double dr = (r1 - r0) / nr;
    const double dt = (18.0 * PI / 180.0) / nt;
    double sum = 0.0;
    for (int i = 0; i < nr; ++i) {
        const double r = r0 + (i + 0.5) * dr;
        for (int j = 0; j < nt; ++j) {
            const double t = middle - 9.0 * PI / 180.0 + (j + 0.5) * dt;
            const double dx = r * std::cos(t) - ax;
            const double dy = r * std::sin(t) - ay;
            sum += norm * std::exp(-0.5 * (ixx * dx * dx + 2 * ixy * dx * dy + iyy * dy * dy)) * r;
        }
    }
    return sum * dr * dt;
}

}  // namespace

TEST(DoublesReadingTest, HitRatesAtTheDoublesMiddlesAgreeWithAnIntegralOfTheError)
{
    auto mm2 = [](double mm) { return mm * mm / (MM_PER_UNIT * MM_PER_UNIT); };
    const struct {
        const char* what;
        Error error;
    } cases[] = {
        {"tight and round", {mm2(6.0), 0.0, mm2(6.0), 0.0, 0.0}},
        {"wide, tilted, biased low left",
         {mm2(18.0), mm2(8.0), mm2(14.0), -4.0 / MM_PER_UNIT, 6.0 / MM_PER_UNIT}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DoublesReading reading = DoublesReading::of(estimateOf(c.error), RIMS);
        for (int sector = 1; sector <= 20; ++sector)
            EXPECT_NEAR(reading.hitRate[sector], integrated(c.error, sector), 0.01)
                << "D" << sector;
        // A visit of three darts finishes at least as often as its first dart does.
        EXPECT_EQ(reading.bestLeave.ring, Ring::Double);
        EXPECT_GE(reading.leaveChance, reading.hitRate[reading.bestLeave.sector]);
        EXPECT_LE(reading.leaveChance, 1.0);
    }
}

TEST(DoublesReadingTest, ABiasSidewaysFavoursTheDoublesItRunsAlong)
{
    // Darts that land well right of the aim hit the doubles at the top and bottom, whose
    // ring runs sideways, more often than those at the sides, whose ring it crosses.
    const Error e{1e-5, 0.0, 1e-5, 15.0 / MM_PER_UNIT, 0.0};
    const DoublesReading reading = DoublesReading::of(estimateOf(e), RIMS);
    EXPECT_GT(reading.hitRate[20], 0.5);
    EXPECT_GT(reading.hitRate[3], 0.5);
    EXPECT_LT(reading.hitRate[6], 0.05);
    EXPECT_LT(reading.hitRate[11], 0.05);
}
