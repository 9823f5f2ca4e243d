#include "Runtime/Geometry/Heightmap.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr float kMaxSample = 32766.0f;
}

float Heightmap::GetHeight(int x, int y) const
{
    if (width < 1 || height < 1 || samples.size() < size_t(width) * size_t(height))
        return 0.0f;
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return float(samples[size_t(x) * size_t(height) + size_t(y)]) * (scale.y / kMaxSample);
}

float Heightmap::GetInterpolatedHeight(float u, float v) const
{
    if (width < 1 || height < 1)
        return 0.0f;
    if (!std::isfinite(u) || !std::isfinite(v))
        return GetHeight(0, 0);
    // Held on the grid, so that a point off it reads the nearest edge instead of extrapolating.
    const float fx = std::clamp(u * float(width - 1), 0.0f, float(width - 1));
    const float fy = std::clamp(v * float(height - 1), 0.0f, float(height - 1));
    // Truncated in 64 bits: the float of a huge grid's last column can round past the int range.
    const int ix = int(std::min<int64_t>(int64_t(fx), width - 1));
    const int iy = int(std::min<int64_t>(int64_t(fy), height - 1));
    const float dx = fx - float(ix), dy = fy - float(iy);
    const float h00 = GetHeight(ix, iy), h11 = GetHeight(ix + 1, iy + 1);
    if (dx > dy)
    {
        const float h10 = GetHeight(ix + 1, iy);
        return h00 + (h10 - h00) * dx + (h11 - h10) * dy;
    }
    const float h01 = GetHeight(ix, iy + 1);
    return h00 + (h11 - h01) * dx + (h01 - h00) * dy;
}
