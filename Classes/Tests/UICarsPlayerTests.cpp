#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"
#include "Classes/Tests/StatBarRegions.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

// The car cards in the real player: the car-card level of Content/tests/ui/cars at 960 x 640 (200 pixels a
// unit), a 4 x 2 page of cards on the sample cars. The input script captures the page, taps the first card,
// waits 0.2 s (the card grows over 0.15 s) and captures again. Each card's car picture is found by the colour
// of the car's body on the row through the picture's centre: the tapped card's is 115 % as wide, the others'
// are unchanged. Then the level moves on to the car stat screen, which is captured too: each stat bar's fill
// covers its value's share of the maximum along the bar's track.
namespace
{
namespace fs = std::filesystem;

// The body colour of the car picture.
const Rgb kBody = {0x5A, 0x63, 0x74};

struct Picture
{
    std::string car;
    int x = 0, y = 0;
};

// "card Card 0 starter picture 150 134 0.80" for each card, by card name.
std::map<std::string, Picture> Pictures(const std::string& output)
{
    std::map<std::string, Picture> pictures;
    for (const std::string& line : LinesAfterPrefix(output, "ui-cars card "))
    {
        std::istringstream in(line);
        std::string card, index, word;
        Picture p;
        in >> card >> index >> p.car >> word >> p.x >> p.y;
        pictures[card + " " + index] = p;
    }
    return pictures;
}

// The width in pixels of the body colour's run on row y within 130 pixels of x, 0 when there is none.
int BodyWidth(const FramePicture& frame, int x, int y)
{
    int left = -1, right = -1;
    for (int px = std::max(0, x - 130); px <= std::min(frame.width - 1, x + 130); ++px)
        if (Near(frame.At(px, y), kBody, 10, 8))
        {
            if (left < 0)
                left = px;
            right = px;
        }
    return left < 0 ? 0 : right - left + 1;
}

TEST(UICarsPlayer, ATappedCardsPictureGrowsToOneHundredFifteenPercentAndTheOthersStay)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-ui-cars-script-" + std::to_string(::getpid()) + ".txt");
    // Points (the screen scale is 2): the first card's centre is at (75, 75).
    std::ofstream(script) << "30 capture cars-grid\n32 touch-began 0 75 75\n33 touch-ended 0\n"
                             "45 capture cars-tapped\n100 capture cars-stats\n";
    FramePicture grid, tapped, stats;
    const CommandResult run = RunPlayerInOwnBundle(
        "ui-cars",
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 2\nframeCount = 105\n"
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "cars-grid.png", grid));
            EXPECT_TRUE(ReadFramePNG(documents / "cars-tapped.png", tapped));
            EXPECT_TRUE(ReadFramePNG(documents / "cars-stats.png", stats));
            KeepCaptures(bundle, {"cars-grid.png", "cars-tapped.png", "cars-stats.png"});
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_EQ((std::vector<std::string>{"Card 0 starter"}), LinesAfterPrefix(run.output, "ui-cars selected "));
    const std::map<std::string, Picture> pictures = Pictures(run.output);
    ASSERT_EQ(8u, pictures.size()) << run.output;
    ASSERT_EQ(960, grid.width);
    ASSERT_EQ(640, grid.height);
    ASSERT_EQ(960, tapped.width);

    for (const auto& [card, p] : pictures)
    {
        const int before = BodyWidth(grid, p.x, p.y), after = BodyWidth(tapped, p.x, p.y);
        if (p.car == "empty")
        {
            EXPECT_EQ(0, before) << card << ": an empty card shows no car";
            continue;
        }
        // The body spans 116 of the picture's 128 texels; the picture is 0.8 units (160 pixels) wide.
        EXPECT_NEAR(145, before, 3) << card << " (" << p.car << ") before the tap";
        if (card == "Card 0")
            EXPECT_NEAR(1.15, double(after) / before, 0.02) << card << ": " << before << " then " << after;
        else
            EXPECT_NEAR(before, after, 1) << card << " (" << p.car << ") is not tapped";
    }

    ASSERT_EQ(960, stats.width);
    ExpectStatBarFills(stats, run.output);
}
} // namespace
