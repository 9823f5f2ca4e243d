#pragma once

// The car stat panel's bars in a capture of the car stat screen (Content/tests/ui/cars/levels/CarStats.json).
// Its rig prints each bar's track rectangle in frame pixels, y from the top:
//   "ui-cars stat bar <row> track <left> <top> <right> <bottom> value <v> of <m>"
// A bar's fill is the panel's neutral colour along the track's middle row; it starts at the track's left
// edge and spans v / m of the track's width.

#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

struct StatBarReport
{
    int row = 0, left = 0, top = 0, right = 0, bottom = 0;
    double value = 0, maximum = 0;
};

// The neutral fill colour of the shipped panel (the style's "energy", #38B6FF).
const Rgb kStatBarFill = {0x38, 0xB6, 0xFF};

inline std::vector<StatBarReport> StatBarReports(const std::string& output)
{
    std::vector<StatBarReport> bars;
    for (const std::string& line : LinesAfterPrefix(output, "ui-cars stat bar "))
    {
        std::istringstream in(line);
        StatBarReport bar;
        std::string track, valueWord, ofWord;
        in >> bar.row >> track >> bar.left >> bar.top >> bar.right >> bar.bottom >> valueWord >> bar.value >>
            ofWord >> bar.maximum;
        if (in && track == "track" && valueWord == "value" && ofWord == "of")
            bars.push_back(bar);
    }
    return bars;
}

// Each of the four bars' fill begins at its track's left edge and spans value / maximum of its width, within
// a few pixels (the fill's width is rounded to a hundredth of a unit, its ends are smoothed).
inline void ExpectStatBarFills(const FramePicture& frame, const std::string& output, int tolerance = 3)
{
    const std::vector<StatBarReport> bars = StatBarReports(output);
    ASSERT_EQ(4u, bars.size()) << "the rig reports the four bars";
    for (const StatBarReport& bar : bars)
    {
        ASSERT_GT(bar.maximum, 0) << "bar " << bar.row;
        ASSERT_TRUE(bar.left >= 4 && bar.right + 4 < frame.width && bar.top >= 0 && bar.bottom < frame.height)
            << "bar " << bar.row << " lies in the frame";
        const int y = (bar.top + bar.bottom) / 2;
        int first = -1, last = -1;
        for (int x = bar.left - 4; x <= bar.right + 4; ++x)
            if (Near(frame.At(x, y), kStatBarFill, 12, 8))
            {
                if (first < 0)
                    first = x;
                last = x;
            }
        ASSERT_GE(first, 0) << "bar " << bar.row << " shows its fill";
        const double expected = (bar.right - bar.left) * std::min(1.0, bar.value / bar.maximum);
        EXPECT_NEAR(bar.left, first, tolerance) << "bar " << bar.row << "'s fill starts at the track";
        EXPECT_NEAR(expected, last - first + 1, tolerance)
            << "bar " << bar.row << ": " << bar.value << " of " << bar.maximum;
    }
}
