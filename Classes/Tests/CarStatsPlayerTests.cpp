#include "Classes/Tests/PlayerBundleRun.h"
#include "Classes/Tests/StatBarRegions.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

// The car stat screen in the real player at 960 x 640 (200 pixels a unit): the shipped services on the
// sample cars, the coupe rated and shown with its base stats, and the banner naming it. The capture leaves
// in the test's captures folder.
namespace
{
namespace fs = std::filesystem;

TEST(CarStatsPlayer, EachStatBarIsFilledToItsValueOverTheMaximumAndTheBannerShowsTheCarsTier)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-car-stats-script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << "80 capture cars-stats\n150 capture cars-stats-preview\n";
    FramePicture frame;
    FramePicture preview;
    const CommandResult run = RunPlayerInOwnBundle(
        "car-stats",
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 2\nframeCount = 160\n"
        "frameClock = 0.0166667\n"
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path capture = bundle / "Sandbox" / "Documents" / "cars-stats.png";
            EXPECT_TRUE(ReadFramePNG(capture, frame));
            // The rig asks at frame 100 for the engine's third level against what is fitted.
            const fs::path later = bundle / "Sandbox" / "Documents" / "cars-stats-preview.png";
            EXPECT_TRUE(ReadFramePNG(later, preview));
            KeepCaptures(bundle, {"cars-stats.png", "cars-stats-preview.png"});
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_EQ(960, frame.width);
    ExpectStatBarFills(frame, run.output);
    EXPECT_EQ(std::string::npos, run.output.find("Exception")) << run.output;

    // The preview of the engine's third level: the power row keeps its base value's length, its last part in
    // the second stat colour (a rise where higher is better), at least the change's width over the maximum.
    const std::vector<StatBarReport> bars = StatBarReports(run.output);
    ASSERT_FALSE(bars.empty());
    ASSERT_EQ(960, preview.width);
    const StatBarReport& power = bars[0];
    const Rgb rise = {0x2F, 0xD6, 0x7B};
    const int y = (power.top + power.bottom) / 2;
    int first = -1, blueEnd = -1, greenFirst = -1, last = -1;
    for (int x = power.left - 4; x <= power.right + 4; ++x)
    {
        const bool blue = Near(preview.At(x, y), kStatBarFill, 12, 8);
        const bool green = Near(preview.At(x, y), rise, 12, 8);
        if ((blue || green) && first < 0)
            first = x;
        if (blue)
            blueEnd = x;
        if (green && greenFirst < 0)
            greenFirst = x;
        if (blue || green)
            last = x;
    }
    ASSERT_GE(greenFirst, 0) << "the power row shows its change";
    EXPECT_GT(greenFirst, blueEnd - 2) << "the change follows the fill";
    const double width = power.right - power.left;
    EXPECT_NEAR(width * power.value / power.maximum, last - first + 1, 3) << "the power row's length";
    const std::string previewLine = "stat preview engine 0 to 3";
    EXPECT_NE(std::string::npos, run.output.find(previewLine)) << run.output;
    EXPECT_GE(last - greenFirst + 1, 8) << "the change piece and the right cap";

    // The banner's badge: the coupe's tier plate in the tier's colour above the clip line (design pixel 40),
    // at the banner's place (-1.15, 1.48) in units: pixel (250, 24).
    const Rgb club = {0xE7, 0x86, 0x00};
    bool plate = false;
    for (int x = 230; x <= 270 && !plate; ++x)
        plate = Near(frame.At(x, 24), club, 40, 40);
    EXPECT_TRUE(plate) << "the tier plate at (250, 24) is " << Describe(frame.At(250, 24));
}
} // namespace
