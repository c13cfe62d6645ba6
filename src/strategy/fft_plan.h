#pragma once

#include <vector>

// A radix-2 fast Fourier transform of one power-of-two size, on interleaved complex floats
// (re, im, re, im, ...). Written here rather than taken from a library: the aim map needs
// only square power-of-two transforms, and the game keeps to the libraries it has.
class FftPlan {
public:
    explicit FftPlan(int size);  // size: a power of two, at least 2

    int size() const { return size_; }
    // In place, unscaled: inverse(forward(x)) is size * x.
    void forward(float* data) const { transform(data, false); }
    void inverse(float* data) const { transform(data, true); }

    // A size x size array, row after row. forward2d leaves the spectrum transposed (kx
    // along the rows' index), which is all a pointwise product needs and saves a transpose;
    // inverse2d takes that layout back. Both skip the input rows not flagged in nonZero
    // (they must be zero; empty: none skipped); inverse2d transforms only the output rows
    // flagged in wanted (empty: all) and leaves the others undefined.
    void forward2d(float* data, const std::vector<bool>& nonZero) const;
    void inverse2d(float* data, const std::vector<bool>& nonZero,
                   const std::vector<bool>& wanted) const;

    static int nextPowerOfTwo(int n);

private:
    void transform(float* data, bool inverse) const;
    void transpose(float* data) const;

    int size_;
    std::vector<int> bitReversed_;
    std::vector<float> twiddles_;  // exp(-2 pi i k / size) for k < size / 2, interleaved
};
