#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The game's widgets in the real player: the widget level of Content/tests/ui/widgets at 960 x 640 (200
// pixels a unit), whose paged list holds 10 rows, each in its own colour, 0.8 units above the centre at a
// pitch of 0.9 units. The input script captures the start, drags the list 0.6 pitches to the left, waits a
// second and captures again.
namespace
{
namespace fs = std::filesystem;

// The rig's row colours, in row order.
const Rgb kRows[10] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},   {255, 255, 0}, {0, 255, 255},
                       {255, 0, 255}, {255, 128, 0}, {128, 0, 255}, {0, 128, 0},   {128, 128, 128}};

// The centre row and two rows either side of it, 180 pixels apart, on the list's line 160 pixels down.
void ExpectRows(const FramePicture& frame, int current, const std::string& what)
{
    ASSERT_EQ(960, frame.width) << what;
    ASSERT_EQ(640, frame.height) << what;
    for (int d = -2; d <= 2; ++d)
        ExpectSquare(frame, 480 + 180 * d, 160, 20, kRows[(current + d + 10) % 10],
                     what + ": the row " + std::to_string(d) + " from the centre", 9, 5);
}

// Points (the screen scale is 2): the drag starts on the centre row and moves 6 points a frame; its first
// movement counts twice (the drag's start and its first move), so 8 moves make 9 x 12 = 108 pixels, 0.6
// pitches.
std::string InputScript()
{
    std::string s = "3 capture widgets-start\n5 touch-began 0 240 80\n";
    for (int i = 1; i <= 8; ++i)
        s += std::to_string(5 + i) + " touch-moved 0 " + std::to_string(240 - 6 * i) + " 80\n";
    s += "14 touch-ended 0\n74 capture widgets-dragged\n";
    return s;
}

TEST(UIWidgetsPlayer, ADragOfSixTenthsPitchesBringsRowOneToTheCentre)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-ui-widgets-script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << InputScript();
    FramePicture start, dragged;
    const CommandResult run = RunPlayerInOwnBundle(
        "ui-widgets",
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 2\nframeCount = 80\n"
        "frameClock = 0.0166667\n"
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "widgets-start.png", start));
            EXPECT_TRUE(ReadFramePNG(documents / "widgets-dragged.png", dragged));
            KeepCaptures(bundle, {"widgets-start.png", "widgets-dragged.png"});
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_EQ((std::vector<std::string>{"Paged Row 0", "Paged Row 1"}),
              LinesAfterPrefix(run.output, "ui-widgets current "));

    ExpectRows(start, 0, "widgets-start");
    ExpectRows(dragged, 1, "widgets-dragged");
}
} // namespace
