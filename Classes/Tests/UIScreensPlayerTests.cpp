#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The screen framework in the real player: the menu rig of Content/tests/ui (UI camera, navigator, gesture
// objects, a home panel in red and screen 5 in green with a yellow marker as its slide object) at
// 960 x 640. The input script captures home at start, swipes (the rig pushes 5 on a swipe over home),
// captures screen 5, taps (the rig's back) and captures home again.
namespace
{
namespace fs = std::filesystem;

const Rgb kHome{255, 0, 0}, kScreen5{0, 255, 0}, kMarker{255, 255, 0};

// The centre and the four corners hold the screen's colour.
void ExpectScreen(const FramePicture& frame, Rgb c, const std::string& what)
{
    ASSERT_EQ(960, frame.width) << what;
    ASSERT_EQ(640, frame.height) << what;
    ExpectSquare(frame, 700, 480, 20, c, what + ": the centre");
    for (int x : {12, 947})
        for (int y : {12, 627})
            ExpectSquare(frame, x, y, 10, c, what + ": a corner");
}

// Points (the screen scale is 2): a swipe to the right across the middle, then a tap.
std::string InputScript()
{
    std::string s = "2 capture ui-screens-home\n4 touch-began 0 100 160\n";
    for (int i = 1; i <= 4; ++i)
        s += std::to_string(4 + i) + " touch-moved 0 " + std::to_string(100 + 60 * i) + " 160\n";
    s += "9 touch-ended 0\n20 capture ui-screens-5\n24 tap 1 240 200\n34 capture ui-screens-back\n";
    return s;
}

TEST(UIScreensPlayer, ASwipeShowsScreenFiveAndBackShowsHomeAgain)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-ui-screens-script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << InputScript();
    FramePicture home, five, back;
    const CommandResult run = RunPlayerInOwnBundle(
        "ui-screens",
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 2\nframeCount = 40\n"
        "frameClock = 0.0166667\n"
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "ui-screens-home.png", home));
            EXPECT_TRUE(ReadFramePNG(documents / "ui-screens-5.png", five));
            EXPECT_TRUE(ReadFramePNG(documents / "ui-screens-back.png", back));
            KeepCaptures(bundle, {"ui-screens-home.png", "ui-screens-5.png", "ui-screens-back.png"});
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_EQ((std::vector<std::string>{"5"}), LinesAfterPrefix(run.output, "ui-screens swipe pushes "));
    EXPECT_EQ((std::vector<std::string>{"5"}), LinesAfterPrefix(run.output, "ui-screens back from "));

    ExpectScreen(home, kHome, "ui-screens-home");
    ExpectScreen(five, kScreen5, "ui-screens-5");
    ExpectScreen(back, kHome, "ui-screens-back");
    // The marker (0.4 units square, 0.5 units above the centre; 200 pixels a unit) on screen 5 only.
    ExpectSquare(five, 480, 220, 30, kMarker, "ui-screens-5: the marker");
    ExpectSquare(home, 480, 220, 30, kHome, "ui-screens-home: no marker");
}
} // namespace
