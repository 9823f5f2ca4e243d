#pragma once

// Checks shared by the playability roads' tests: what a player reads of a figure drawn in a region, whether a
// part of the screen is drawn or left dark, and the car with its room behind the garage's menus.

#include "Classes/Tests/FrameRegions.h"

#include <algorithm>
#include <string>
#include <vector>

// The pixels of the rectangle brighter than the threshold in every channel: the light text drawn there.
inline std::vector<bool> LightMask(const FramePicture& frame, int x0, int y0, int x1, int y1, int threshold)
{
    std::vector<bool> mask;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t* p = frame.At(x, y);
            mask.push_back(p[0] > threshold && p[1] > threshold && p[2] > threshold);
        }
    return mask;
}

inline int CountSet(const std::vector<bool>& mask)
{
    return int(std::count(mask.begin(), mask.end(), true));
}

// How many pixels two masks of one rectangle set apart.
inline int MaskDifference(const std::vector<bool>& a, const std::vector<bool>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n;
}

// Pixels of the rectangle lighter than near-black (some channel above the threshold): a picture drawn there,
// not an empty screen.
inline int CountDrawn(const FramePicture& frame, int x0, int y0, int x1, int y1, int threshold)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t* p = frame.At(x, y);
            n += std::max({int(p[0]), int(p[1]), int(p[2])}) > threshold ? 1 : 0;
        }
    return n;
}

// The garage's car in its room behind the menus: the room's floor and wall left of the menu column, and the
// starter's red paint on either side of the column.
inline void ExpectCarInItsRoom(const FramePicture& garage, const std::string& what)
{
    EXPECT_GT(CountDrawn(garage, 0, 100, 330, 560, 40), 40000) << what << ": the room left of the menu";
    int red = 0;
    for (int y = 200; y < 560; ++y)
        for (int x = 100; x < 900; ++x)
        {
            const uint8_t* p = garage.At(x, y);
            red += p[0] > 120 && p[0] > 2 * p[1] && p[0] > 2 * p[2] ? 1 : 0;
        }
    EXPECT_GT(red, 3000) << what << ": the car's paint";
}

// The box around the pixels of the rectangle near a colour, from the rows and columns holding at least two of
// them; empty (top > bottom) when none does.
struct LitBox
{
    int top = 1, bottom = 0, left = 1, right = 0;
    int Height() const { return bottom - top + 1; }
    int Width() const { return right - left + 1; }
};

inline LitBox BoxNear(const FramePicture& frame, int x0, int y0, int x1, int y1, Rgb c, int tolerance)
{
    LitBox box;
    box.top = y1;
    box.left = x1;
    box.bottom = y0 - 1;
    box.right = x0 - 1;
    for (int y = y0; y < y1; ++y)
        if (CountNear(frame, x0, y, x1, y + 1, c, tolerance) >= 2)
        {
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    for (int x = x0; x < x1; ++x)
        if (CountNear(frame, x, y0, x + 1, y1, c, tolerance) >= 2)
        {
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
        }
    return box;
}

inline std::string Describe(const LitBox& box)
{
    return "x " + std::to_string(box.left) + "-" + std::to_string(box.right) + ", y " +
           std::to_string(box.top) + "-" + std::to_string(box.bottom);
}
