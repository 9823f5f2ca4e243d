#pragma once

// Region checks of a captured frame. The frame is 16-bit (5-6-5): a colour shows within a step of its
// channels, so red and blue are allowed 8 and green 4 unless a test allows more.

#include "Classes/Tests/FramePicture.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

struct Rgb
{
    int r, g, b;
};

inline bool Near(const uint8_t* p, Rgb c, int redBlue = 8, int green = 4)
{
    return std::abs(p[0] - c.r) <= redBlue && std::abs(p[1] - c.g) <= green &&
           std::abs(p[2] - c.b) <= redBlue;
}

inline std::string Describe(const uint8_t* p)
{
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

// Pixels of the rectangle [x0, x1) x [y0, y1) for which the test (taking the pixel's RGBA bytes) holds.
template <typename Test> int CountWhere(const FramePicture& frame, int x0, int y0, int x1, int y1, Test test)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += test(frame.At(x, y)) ? 1 : 0;
    return n;
}

// Pixels of the rectangle [x0, x1) x [y0, y1) that show the colour within the tolerance in every channel.
inline int CountNear(const FramePicture& frame, int x0, int y0, int x1, int y1, Rgb c, int tolerance)
{
    return CountWhere(frame, x0, y0, x1, y1,
                      [&](const uint8_t* p) { return Near(p, c, tolerance, tolerance); });
}

// Every pixel of the square of side 2 * half around (x, y) shows the colour.
inline void ExpectSquare(const FramePicture& frame, int x, int y, int half, Rgb c, const std::string& what,
                         int redBlue = 8, int green = 4)
{
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx)
            ASSERT_TRUE(Near(frame.At(x + dx, y + dy), c, redBlue, green))
                << what << " at " << x + dx << "," << y + dy << " is " << Describe(frame.At(x + dx, y + dy));
}

// The pixel shows the paint, lit brighter or darker: a scale of the paint's colour within a margin.
inline bool ShowsPaint(const uint8_t* p, const uint8_t* paint)
{
    const double dot = double(p[0]) * paint[0] + double(p[1]) * paint[1] + double(p[2]) * paint[2];
    const double norm =
        double(paint[0]) * paint[0] + double(paint[1]) * paint[1] + double(paint[2]) * paint[2];
    const double scale = dot / norm;
    if (scale < 0.35 || scale > 1.6)
        return false;
    for (int i = 0; i < 3; ++i)
        if (std::abs(p[i] - scale * paint[i]) > 40)
            return false;
    return true;
}

// The message window's frame: its one-pixel edge line down both sides (x 238 and 723) at each of the rows.
inline void ExpectMessageWindowEdges(const FramePicture& frame, Rgb edge, std::initializer_list<int> rows,
                                     const std::string& what)
{
    for (int y : rows)
    {
        ExpectSquare(frame, 238, y, 0, edge, what + "'s left edge", 12, 12);
        ExpectSquare(frame, 723, y, 0, edge, what + "'s right edge", 12, 12);
    }
}
