#pragma once

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

// A player run's output as lines, and where the device's creation banner stands in it (the line count when
// it is missing).
struct PlayerDeviceBanner
{
    std::vector<std::string> lines;
    size_t banner = 0;

    PlayerDeviceBanner(const std::string& output, const std::string& bannerLine)
    {
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        while (banner < lines.size() && lines[banner] != bannerLine)
            ++banner;
    }
    // The line `offset` after the banner (empty past the output).
    const std::string& After(size_t offset) const
    {
        static const std::string kNone;
        return banner + offset < lines.size() ? lines[banner + offset] : kNone;
    }
    // The renderer and vendor lines Mesa's software rasteriser prints after the banner.
    void ExpectMesaRenderer() const
    {
        EXPECT_EQ(0u, After(1).rfind("Renderer: llvmpipe", 0)) << After(1);
        EXPECT_EQ("Vendor:   Mesa/X.org", After(2));
    }
};
