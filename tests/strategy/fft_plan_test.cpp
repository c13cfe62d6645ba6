/*
 * Checks FftPlan against results worked out directly from the definitions. The one-dimensional
 * test gives the same signal to naiveDft and to the plan; the two-dimensional test multiplies two
 * spectra and compares what comes back with a convolution found by indexing. Data is interleaved,
 * real part at 2k and imaginary part at 2k + 1, and the plan works in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "strategy/fft_plan.h"

namespace {

// Neither direction is scaled here, so the plan's inverse must not divide by n either.
std::vector<std::complex<double>> naiveDft(const std::vector<float>& data, int n, bool inverse)
{
    std::vector<std::complex<double>> out(n);
    const double sign = inverse ? 1.0 : -1.0;
    for (int k = 0; k < n; ++k)
        for (int t = 0; t < n; ++t)
            out[k] += std::complex<double>(data[2 * t], data[2 * t + 1]) *
                      std::polar(1.0, sign * 2.0 * M_PI * k * t / n);
    return out;
}

std::vector<float> signal(int n, int salt)
{
    std::vector<float> data(2 * n);
    for (int t = 0; t < n; ++t) {
        data[2 * t] = static_cast<float>(std::sin(0.37 * t * salt) + 0.1 * (t % 5));
        data[2 * t + 1] = static_cast<float>(std::cos(1.3 * t + salt));
    }
    return data;
}

TEST(FftPlanTest, MatchesTheDefinitionInBothDirections)
{
    for (int n : {2, 4, 8, 64, 256}) {
        for (bool inverse : {false, true}) {
            std::vector<float> data = signal(n, n);
            // Taken first, because the plan overwrites data.
            const auto expected = naiveDft(data, n, inverse);
            FftPlan plan(n);
            inverse ? plan.inverse(data.data()) : plan.forward(data.data());
            for (int k = 0; k < n; ++k) {
                EXPECT_NEAR(data[2 * k], expected[k].real(), 1e-3)
                    << n << " " << inverse << " " << k;
                EXPECT_NEAR(data[2 * k + 1], expected[k].imag(), 1e-3)
                    << n << " " << inverse << " " << k;
            }
        }
    }
}

// The 2-D pair leaves the spectrum transposed: a product of two spectra taken back must be
// the circular convolution, whatever the layout in between.
TEST(FftPlanTest, TwoDimensionalPairConvolvesCircularly)
{
    const int n = 8;
    std::vector<float> a(2 * n * n, 0.0f), b(2 * n * n, 0.0f);
    for (int k = 0; k < n * n; ++k)
        a[2 * k] = static_cast<float>((k * 7) % 11);
    // A kernel with two spikes: one at (1, 0) of weight 2, one at (7, 2) (that is (-1, 2)).
    b[2 * (0 * n + 1)] = 2.0f;
    b[2 * (2 * n + 7)] = 1.0f;
    // Marks the rows of b that hold a spike; the other six are zero.
    std::vector<bool> rowsOfB(n, false);
    rowsOfB[0] = rowsOfB[2] = true;
    FftPlan plan(n);
    plan.forward2d(a.data(), {});
    plan.forward2d(b.data(), rowsOfB);
    for (size_t k = 0; k < a.size(); k += 2) {
        const float re = a[k] * b[k] - a[k + 1] * b[k + 1];
        const float im = a[k] * b[k + 1] + a[k + 1] * b[k];
        a[k] = re;
        a[k + 1] = im;
    }
    plan.inverse2d(a.data(), {}, {});
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Rebuilds a's starting value, since a now holds the result. Adding n before the
            // remainder keeps negative indices in range: -1 becomes 7.
            auto source = [&](int sx, int sy) {
                const int k = ((sy + n) % n) * n + (sx + n) % n;
                return static_cast<float>((k * 7) % 11);
            };
            // At (0, 0) this is 2 * 5 + 2 = 12, from k = 7 and k = 49.
            const float expected = 2.0f * source(x - 1, y) + source(x + 1, y - 2);
            // The round trip is unscaled, so a factor of n * n = 64 is divided out.
            EXPECT_NEAR(a[2 * (y * n + x)] / (n * n), expected, 1e-3) << x << "," << y;
        }
    }
}

}  // namespace
