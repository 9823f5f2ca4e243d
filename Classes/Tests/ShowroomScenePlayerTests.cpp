// The menu level's scene dressing in the real player, on a bundle whose level 0 is the menu level: the
// backdrop's lamps show their own atlas cells, its sky stays dark above them, and the tiled floor is lit.
#include "Classes/Tests/FramePicture.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
namespace fs = std::filesystem;

struct Mean
{
    double r = 0, g = 0, b = 0;
};

// The mean colour of the 5 x 5 pixels around the brightest pixel of a window (a lamp's core).
Mean BrightestCore(const FramePicture& frame, int x0, int y0, int x1, int y1)
{
    int bx = x0, by = y0, best = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t* p = frame.At(x, y);
            const int sum = p[0] + p[1] + p[2];
            if (sum > best)
            {
                best = sum;
                bx = x;
                by = y;
            }
        }
    Mean m;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
        {
            const uint8_t* p = frame.At(bx + dx, by + dy);
            m.r += p[0] / 25.0;
            m.g += p[1] / 25.0;
            m.b += p[2] / 25.0;
        }
    return m;
}

Mean Region(const FramePicture& frame, int x0, int y0, int x1, int y1)
{
    Mean m;
    const double n = double(x1 - x0) * double(y1 - y0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t* p = frame.At(x, y);
            m.r += p[0] / n;
            m.g += p[1] / n;
            m.b += p[2] / n;
        }
    return m;
}

// Captures at the frames given (frame, name), read back in that order.
std::vector<FramePicture> Capture(const std::vector<std::pair<int, std::string>>& shots)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-scene-script-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(script);
        for (const auto& shot : shots)
            out << shot.first << " capture " << shot.second << "\n";
    }
    std::vector<FramePicture> frames(shots.size());
    const CommandResult run = RunPlayerInOwnBundle(
        "showroom-scene",
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 2\nframeCount = 60\n"
        "frameClock = 0.0166667\n"
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLES_DIR) / "scene-frontend" / "Data",
        [&](const fs::path& root)
        {
            for (size_t i = 0; i < shots.size(); ++i)
            {
                const fs::path png = root / "Sandbox" / "Documents" / (shots[i].second + ".png");
                EXPECT_TRUE(ReadFramePNG(png, frames[i])) << shots[i].second;
                KeepCaptures(root, {shots[i].second + ".png"});
            }
        });
    fs::remove(script);
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("LightmapSwitcher:")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("ParallaxRig:")) << run.output;
    return frames;
}
} // namespace

TEST(ShowroomScenePlayer, TheLevelOpensFromItsVeilOntoTheBackdropsCellsAndTheLitFloor)
{
    const std::vector<FramePicture> frames =
        Capture({{2, "showroom-scenery-opening"}, {50, "showroom-scenery"}});
    const FramePicture& opening = frames[0];
    const FramePicture& frame = frames[1];
    ASSERT_EQ(960, opening.width);
    ASSERT_EQ(960, frame.width);
    ASSERT_EQ(640, frame.height);
    // The four lamps hang in a row above the horizon (Content/levels/Frontend.json), cells 3, 4, 5 and 8 of
    // the backdrop atlas: red, gold, blue and violet cores.
    const Mean red = BrightestCore(frame, 150, 140, 300, 260);
    const Mean gold = BrightestCore(frame, 320, 140, 470, 260);
    const Mean blue = BrightestCore(frame, 490, 140, 640, 260);
    const Mean violet = BrightestCore(frame, 660, 140, 810, 260);
    EXPECT_GT(red.r, red.g + 60) << "cell 3";
    EXPECT_GT(red.r, red.b + 60) << "cell 3";
    EXPECT_GT(gold.r, gold.b + 60) << "cell 4";
    EXPECT_GT(gold.g, gold.b + 30) << "cell 4";
    EXPECT_GT(blue.b, blue.r + 60) << "cell 5";
    EXPECT_GT(violet.b, violet.g + 60) << "cell 8";
    EXPECT_GT(violet.r, violet.g + 30) << "cell 8";
    // The sky of cell 0 at the top left: the dark theme's background, not the camera's clear colour alone.
    const Mean sky = Region(frame, 20, 20, 120, 80);
    EXPECT_LT(std::max({sky.r, sky.g, sky.b}), 60.0);
    EXPECT_GT(sky.b, sky.r) << "the sky's blue-grey";
    // The floor in front of the camera is lit by the scenery's lights.
    const Mean floor = Region(frame, 100, 560, 400, 620);
    EXPECT_GT(floor.r + floor.g + floor.b, 45.0) << floor.r << "," << floor.g << "," << floor.b;
    // Two frames in, the level's fade still veils it: the red lamp's core is far dimmer, and the fade is gone
    // (its object inactive) by frame 50, 0.6 s later.
    const Mean veiled = BrightestCore(opening, 150, 140, 300, 260);
    EXPECT_LT(veiled.r, red.r - 40) << veiled.r << " against " << red.r;
}
