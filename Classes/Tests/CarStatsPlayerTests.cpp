#include "Classes/Tests/PlayerBundleRun.h"
#include "Classes/Tests/StatBarRegions.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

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
    std::ofstream(script) << "80 capture cars-stats\n";
    FramePicture frame;
    const CommandResult run = RunPlayerInOwnBundle(
        "car-stats",
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 2\nframeCount = 90\n"
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path capture = bundle / "Sandbox" / "Documents" / "cars-stats.png";
            EXPECT_TRUE(ReadFramePNG(capture, frame));
            std::error_code code;
            fs::create_directories("captures", code);
            fs::copy_file(capture, fs::path("captures") / "cars-stats.png",
                          fs::copy_options::overwrite_existing, code);
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_EQ(960, frame.width);
    ExpectStatBarFills(frame, run.output);
    EXPECT_EQ(std::string::npos, run.output.find("Exception")) << run.output;

    // The banner's badge: the coupe's tier plate in the tier's colour above the clip line (design pixel 40),
    // at the banner's place (-1.15, 1.48) in units: pixel (250, 24).
    const Rgb club = {0xE7, 0x86, 0x00};
    bool plate = false;
    for (int x = 230; x <= 270 && !plate; ++x)
        plate = Near(frame.At(x, 24), club, 40, 40);
    EXPECT_TRUE(plate) << "the tier plate at (250, 24) is " << Describe(frame.At(250, 24));
}
} // namespace
