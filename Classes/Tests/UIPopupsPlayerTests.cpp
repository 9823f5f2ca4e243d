#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The pop-up window in the real player: the pop-up rig of Content/tests/ui/popups at 960 x 640 (200 pixels a
// unit) shows the window prefab of Content/ui as a one-button notice over the rig's dark home screen. The
// window is 3.2 x 2 units around the centre, its corners 24 pixels; the single button, 1.2 x 0.4 units, is
// centred on x 0 with its centre 0.72 units below the window's. The input script captures the window, taps
// the button, captures the closed window, and captures the frames scene the rig loads after it.
namespace
{
namespace fs = std::filesystem;

// The style's colours: the backdrop ("background"), the window's fill ("surfaceHigh").
const Rgb kBackdrop{11, 14, 20}, kWindow{31, 37, 49};

// The window's rectangle and the centred button's, in pixels.
const int kLeft = 160, kTop = 120, kRight = 800, kBottom = 520;
const int kButtonY = 464, kButtonHalfWidth = 120;

// Points (the screen scale is 2).
std::string InputScript()
{
    return "30 capture popups-window\n"
           "36 touch-began 0 240 232\n"
           "38 touch-ended 0\n"
           "50 capture popups-closed\n"
           "110 capture popups-frames\n";
}

bool IsButtonFace(const uint8_t* p)
{
    // The primary button's gradient: orange-red, far from the window and the backdrop.
    return p[0] > 190 && p[1] > 40 && p[1] < 130 && p[2] < 100;
}

void ExpectButtonFace(const FramePicture& frame, int x, int y, const std::string& what)
{
    EXPECT_TRUE(IsButtonFace(frame.At(x, y)))
        << what << " at " << x << "," << y << " is " << Describe(frame.At(x, y));
}

TEST(UIPopupsPlayer, TheWindowShowsItsFrameAndCentredButtonAndATapClosesIt)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-ui-popups-script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << InputScript();
    FramePicture window, closed, frames;
    const CommandResult run = RunPlayerInOwnBundle(
        "ui-popups",
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 2\nframeCount = 115\n"
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "popups-window.png", window));
            EXPECT_TRUE(ReadFramePNG(documents / "popups-closed.png", closed));
            EXPECT_TRUE(ReadFramePNG(documents / "popups-frames.png", frames));
            std::error_code code;
            fs::create_directories("captures", code);
            for (const char* name : {"popups-window.png", "popups-closed.png", "popups-frames.png"})
                fs::copy_file(documents / name, fs::path("captures") / name,
                              fs::copy_options::overwrite_existing, code);
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_EQ((std::vector<std::string>{"ui-popups"}), LinesAfterPrefix(run.output, "ui-popups shown "));
    EXPECT_EQ(1u, LinesAfterPrefix(run.output, "ui-popups second button").size()) << "one tap, one call";
    ASSERT_EQ(960, window.width);
    ASSERT_EQ(640, window.height);

    // The button centred on x 0: its face left and right of the label, its rectangle's sides on the window.
    for (int dx : {-100, -70, 70, 100})
        ExpectButtonFace(window, 480 + dx, kButtonY, "popups-window: the centred button");
    ExpectSquare(window, 480 - kButtonHalfWidth - 20, kButtonY, 6, kWindow,
                 "popups-window: left of the button");
    ExpectSquare(window, 480 + kButtonHalfWidth + 20, kButtonY, 6, kWindow,
                 "popups-window: right of the button");
    ExpectSquare(window, 250, kButtonY, 6, kWindow, "popups-window: no first button");

    // The frame: its fill inside each rounded corner (the mirrored ones too) and along the sides, the
    // backdrop just outside the corners' curve and outside the window.
    const int inX[2] = {kLeft + 12, kRight - 13}, inY[2] = {kTop + 12, kBottom - 13};
    const int outX[2] = {kLeft + 1, kRight - 2}, outY[2] = {kTop + 1, kBottom - 2};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
        {
            const std::string corner =
                std::string(j ? "lower " : "upper ") + (i ? "right" : "left") + " corner";
            ExpectSquare(window, inX[i], inY[j], 2, kWindow, "popups-window: inside the " + corner);
            ExpectSquare(window, outX[i], outY[j], 0, kBackdrop, "popups-window: outside the " + corner);
        }
    ExpectSquare(window, kLeft + 60, 320, 20, kWindow, "popups-window: the frame's left part");
    ExpectSquare(window, kRight - 60, 320, 20, kWindow, "popups-window: the frame's right part");
    ExpectSquare(window, 100, 320, 20, kBackdrop, "popups-window: left of the window");
    ExpectSquare(window, 480, 560, 20, kBackdrop, "popups-window: below the window");

    // Closed: the window's rectangle holds the backdrop.
    for (int x : {kLeft + 12, 250, 480, 710, kRight - 13})
        for (int y : {kTop + 12, 320, kButtonY, kBottom - 13})
            ExpectSquare(closed, x, y, 4, kBackdrop, "popups-closed");
}
} // namespace
