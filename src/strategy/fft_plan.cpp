/*
 * Runs in-place FFTs of one fixed size from two tables that the constructor fills and the
 * transforms only read. The 1-D transform puts its input in bit-reversed order, then merges blocks
 * of doubling length. The 2-D ones run it along rows, transpose, and run it along rows again, so
 * the columns too are read as contiguous memory. Nothing divides by the size, so forward2d
 * followed by inverse2d returns the data multiplied by size squared.
 */
#include "strategy/fft_plan.h"

#include <cmath>
#include <utility>

FftPlan::FftPlan(int size) : size_(size), bitReversed_(size), twiddles_(size)
{
    int bits = 0;
    while ((1 << bits) < size)
        ++bits;
    // Mirrors the index's low bits: with size 8, 3 (011) goes to 6 (110).
    for (int i = 0; i < size; ++i) {
        int r = 0;
        for (int b = 0; b < bits; ++b)
            r |= ((i >> b) & 1) << (bits - 1 - b);
        bitReversed_[i] = r;
    }
    for (int k = 0; k < size / 2; ++k) {
        const double angle = -2.0 * M_PI * k / size;
        const size_t re = 2 * static_cast<size_t>(k);
        twiddles_[re] = static_cast<float>(std::cos(angle));
        twiddles_[re + 1] = static_cast<float>(std::sin(angle));
    }
}

int FftPlan::nextPowerOfTwo(int n)
{
    // 0 and 1 also give 2, the smallest size allowed; 1000 gives 1024 and 1024 stays.
    int m = 2;
    while (m < n)
        m *= 2;
    return m;
}

void FftPlan::transform(float* data, bool inverse) const
{
    const size_t n = static_cast<size_t>(size_);
    for (size_t i = 0; i < n; ++i) {
        const size_t j = static_cast<size_t>(bitReversed_[i]);
        // Swaps each pair once; without the test the second visit would undo the first.
        if (i < j) {
            std::swap(data[2 * i], data[2 * j]);
            std::swap(data[2 * i + 1], data[2 * j + 1]);
        }
    }
    // The table holds the forward factors; flipping the sine conjugates them for the inverse.
    const float sign = inverse ? -1.0f : 1.0f;
    for (size_t half = 1; half < n; half *= 2) {
        // Shorter blocks step through the same table faster: n = 8 and half = 2 use entries 0 and
        // 2.
        const size_t stride = n / (2 * half);
        for (size_t start = 0; start < n; start += 2 * half) {
            float* a = data + 2 * start;
            float* b = a + 2 * half;
            for (size_t k = 0; k < half; ++k) {
                const float wr = twiddles_[2 * k * stride];
                const float wi = sign * twiddles_[2 * k * stride + 1];
                const float br = b[2 * k] * wr - b[2 * k + 1] * wi;
                const float bi = b[2 * k] * wi + b[2 * k + 1] * wr;
                b[2 * k] = a[2 * k] - br;
                b[2 * k + 1] = a[2 * k + 1] - bi;
                a[2 * k] += br;
                a[2 * k + 1] += bi;
            }
        }
    }
}

void FftPlan::transpose(float* data) const
{
    // In blocks, so that both the rows read and the rows written stay in the cache.
    const int n = size_;
    const int block = 32;
    for (int bj = 0; bj < n; bj += block) {
        for (int bi = bj; bi < n; bi += block) {
            for (int j = bj; j < bj + block && j < n; ++j) {
                for (int i = (bi == bj ? j + 1 : bi); i < bi + block && i < n; ++i) {
                    float* p = data + 2 * (static_cast<size_t>(j) * n + i);
                    float* q = data + 2 * (static_cast<size_t>(i) * n + j);
                    std::swap(p[0], q[0]);
                    std::swap(p[1], q[1]);
                }
            }
        }
    }
}

void FftPlan::forward2d(float* data, const std::vector<bool>& nonZero) const
{
    const size_t rowFloats = 2 * static_cast<size_t>(size_);
    for (int row = 0; row < size_; ++row)
        if (nonZero.empty() || nonZero[row])
            transform(data + row * rowFloats, false);
    transpose(data);
    // No row can be skipped here: after the transpose any row may hold non-zero values.
    for (int row = 0; row < size_; ++row)
        transform(data + row * rowFloats, false);
}

void FftPlan::inverse2d(float* data, const std::vector<bool>& nonZero,
                        const std::vector<bool>& wanted) const
{
    const size_t rowFloats = 2 * static_cast<size_t>(size_);
    for (int row = 0; row < size_; ++row)
        if (nonZero.empty() || nonZero[row])
            transform(data + row * rowFloats, true);
    transpose(data);
    for (int row = 0; row < size_; ++row)
        if (wanted.empty() || wanted[row])
            transform(data + row * rowFloats, true);
}
