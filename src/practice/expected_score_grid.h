#pragma once

#include <cstddef>
#include <vector>

// A player's expected score per dart for every aim point of the board square: w x h cells
// over [-1, 1] x [-1, 1] board radii (row by row from the top, y downwards), and the
// headline figures that go with it.
struct ExpectedScoreGrid {
    int w = 0;
    int h = 0;
    std::vector<float> values;  // w * h, row-major
    float bestX = 0.0f;         // the best aim point, in board radii from the centre
    float bestY = 0.0f;
    float bestValue = 0.0f;
    float t20Value = 0.0f;   // aiming at the middle of the treble 20
    float bullValue = 0.0f;  // aiming at the centre

    // Sized once, so that refilling it later allocates nothing.
    void resize(int width, int height)
    {
        w = width;
        h = height;
        values.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f);
    }
    float at(int column, int row) const
    {
        return values[static_cast<std::size_t>(row) * w + column];
    }
    float& at(int column, int row) { return values[static_cast<std::size_t>(row) * w + column]; }
    // The value of the cell holding a point (board radii), the nearest edge's off the grid.
    float valueNear(float x, float y) const
    {
        auto index = [](float v, int n) {
            const int i = static_cast<int>((v + 1.0f) * 0.5f * static_cast<float>(n));
            return i < 0 ? 0 : i >= n ? n - 1 : i;
        };
        return w > 0 && h > 0 ? at(index(x, w), index(y, h)) : 0.0f;
    }
    // The middle of a cell in board radii.
    float cellX(int column) const
    {
        return -1.0f + (2.0f * static_cast<float>(column) + 1.0f) / static_cast<float>(w);
    }
    float cellY(int row) const
    {
        return -1.0f + (2.0f * static_cast<float>(row) + 1.0f) / static_cast<float>(h);
    }
};
