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
// window is 3.2 x 2.22 units, from 1.22 above the centre to 1 below it (with no header bar over the rig it is
// not lowered), its corners 24 pixels; the single button, 1.2 x 0.4 units, is centred on x 0 with its centre
// 0.72 units below the centre. The input script captures the window, taps
// the button, captures the closed window, and captures the frames scene the rig loads after it.
namespace
{
namespace fs = std::filesystem;

// The style's colours: the backdrop ("background"), the window's fill ("surfaceHigh").
const Rgb kBackdrop{11, 14, 20}, kWindow{31, 37, 49};

// The window's rectangle and the centred button's, in pixels.
const int kLeft = 160, kTop = 76, kRight = 800, kBottom = 520;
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

// One run of the player for the tests below: its output and the three captures.
class UIPopupsPlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const fs::path script =
            fs::temp_directory_path() / ("vantle-ui-popups-script-" + std::to_string(::getpid()) + ".txt");
        std::ofstream(script) << InputScript();
        run = new CommandResult(RunPlayerInOwnBundle(
            "ui-popups",
            "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 2\nframeCount = 115\n"
            "frameClock = 0.0166667\n"
            "inputScript = " +
                script.string() + "\n",
            fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
            [](const fs::path& bundle)
            {
                const fs::path documents = bundle / "Sandbox" / "Documents";
                read = ReadFramePNG(documents / "popups-window.png", window) &&
                       ReadFramePNG(documents / "popups-closed.png", closed) &&
                       ReadFramePNG(documents / "popups-frames.png", frames);
                KeepCaptures(bundle, {"popups-window.png", "popups-closed.png", "popups-frames.png"});
            }));
        fs::remove(script);
    }

    static void TearDownTestSuite()
    {
        delete run;
        run = nullptr;
    }

    void SetUp() override
    {
        ASSERT_EQ(0, run->status) << run->output;
        ASSERT_TRUE(read) << "the three captures";
        ASSERT_EQ(960, window.width);
        ASSERT_EQ(640, window.height);
    }

    static CommandResult* run;
    static bool read;
    static FramePicture window, closed, frames;
};

CommandResult* UIPopupsPlayer::run = nullptr;
bool UIPopupsPlayer::read = false;
FramePicture UIPopupsPlayer::window, UIPopupsPlayer::closed, UIPopupsPlayer::frames;

TEST_F(UIPopupsPlayer, TheWindowShowsItsFrameAndCentredButtonAndATapClosesIt)
{
    EXPECT_EQ((std::vector<std::string>{"ui-popups"}), LinesAfterPrefix(run->output, "ui-popups shown "));
    EXPECT_EQ(1u, LinesAfterPrefix(run->output, "ui-popups second button").size()) << "one tap, one call";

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

// The frames scene's mirror frame, 2 x 1 units centred at (-1.2, 0.85) with corner textures 32 pixels square
// (the pop-up frame's corner pieces of the interface art) at their natural size: its corner sprites cover
// (40, 50), (408, 50), (40, 218) and (408, 218), 32 x 32 each. Inside each, 24 pixels in from the frame's
// outer corner on both axes, lies the corner's fill, a dark blue-grey; just outside the rectangle, the
// backdrop.
TEST_F(UIPopupsPlayer, TheMirrorFramesCornerSpritesLieAtTheirPixels)
{
    const struct
    {
        int x, y, inX, inY, outX, outY;
        const char* name;
    } corners[] = {{40, 50, 24, 24, -4, 16, "top-left"},
                   {408, 50, 7, 24, 35, 16, "top-right"},
                   {40, 218, 24, 7, -4, 16, "bottom-left"},
                   {408, 218, 7, 7, 35, 16, "bottom-right"}};
    for (const auto& c : corners)
    {
        const uint8_t* fill = frames.At(c.x + c.inX, c.y + c.inY);
        EXPECT_TRUE(fill[2] > fill[0] && fill[2] >= 25 && fill[2] <= 60 && fill[0] <= 40)
            << "popups-frames: the " << c.name << " corner's fill at " << c.x + c.inX << "," << c.y + c.inY
            << " is " << Describe(fill);
        ExpectSquare(frames, c.x + c.outX, c.y + c.outY, 1, kBackdrop,
                     std::string("popups-frames: beside the ") + c.name + " corner", 10, 6);
    }
}
} // namespace
