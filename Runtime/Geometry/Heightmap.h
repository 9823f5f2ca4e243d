#pragma once

#include "Runtime/Math/Vector3.h"
#include <cstdint>
#include <vector>

// A terrain's grid of signed 16-bit heights, stored column by column (sample (x, y) at x * height + y);
// 32766 is the full scale.y.
struct Heightmap
{
    std::vector<int16_t> samples;
    int32_t width = 0;
    int32_t height = 0;
    Vector3f scale = Vector3f(1, 1, 1);

    // The height of a sample, the coordinates clamped to the grid (0 for a grid under 1 x 1).
    float GetHeight(int x, int y) const;
    // The height at normalised grid coordinates over the triangle of the cell that holds them; a point
    // off the grid reads the nearest point of its edge, a non-finite coordinate sample (0, 0).
    float GetInterpolatedHeight(float u, float v) const;
};
