#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The UI toolkit in the real player: the UI level of Content/tests/uikit (a switcher of three flat-coloured
// panels, toggled and hover panels, a draggable control and its drop target, a relay surface showing a
// second camera's render texture) under an orthographic camera of one world unit per pixel on 480 x 320.
// The input script captures uikit-0 at frame 1, drags the control onto the target, and after the
// switcher's timed move holds a touch on the relay surface and captures uikit-1 while it is held.
namespace
{
namespace fs = std::filesystem;

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kYellow{255, 255, 0}, kCyan{0, 255, 255};
const Rgb kWhite{255, 255, 255}, kMagenta{255, 0, 255};

// Pixels from the top-left; the script's points are pixels (screen scale 1).
std::string InputScript()
{
    std::string s = "1 capture uikit-0\n4 touch-began 0 60 250\n";
    int frame = 5;
    for (int x = 70; x <= 190; x += 10)
        s += std::to_string(frame++) + " touch-moved 0 " + std::to_string(x) + " 250\n";
    s += std::to_string(frame) + " touch-ended 0\n";
    s += "95 touch-began 1 380 220\n100 capture uikit-1\n104 touch-ended 1\n";
    return s;
}

TEST(UIKitPlayer, TheDropTheSwitchersMoveAndTheRelayedPressShowInTheCaptures)
{
    const std::string tag = std::to_string(::getpid());
    const fs::path data = fs::temp_directory_path() / ("vantle-uikit-data-" + tag);
    const fs::path script = fs::temp_directory_path() / ("vantle-uikit-script-" + tag + ".txt");
    fs::remove_all(data);
    fs::create_directories(data);
    // The build's assemblies with the test probes its level names.
    fs::copy(VANTLE_TEST_MANAGED_DIR, data / "Managed", fs::copy_options::recursive);
    const CommandResult built = RunCommand(std::string(VANTLE_CONTENT_PATH) + " " + VANTLE_CONTENT_DIR + " " +
                                           data.string() + " --project tests/uikit/project.json");
    ASSERT_EQ(0, built.status) << built.output;

    std::ofstream(script) << InputScript();
    FramePicture before, held;
    const CommandResult run = RunPlayerInOwnBundle(
        "uikit",
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 1\nframeCount = 110\n"
        "frameClock = 0.0166667\n"
        "inputScript = " +
            script.string() + "\n",
        data,
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "uikit-0.png", before));
            EXPECT_TRUE(ReadFramePNG(documents / "uikit-1.png", held));
            KeepCaptures(bundle, {"uikit-0.png", "uikit-1.png"});
        });
    fs::remove(script);
    fs::remove_all(data);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_EQ(480, held.width);
    ASSERT_EQ(320, held.height);
    ASSERT_EQ(480, before.width);

    EXPECT_EQ((std::vector<std::string>{"Draggable on Drop Target"}),
              LinesAfterPrefix(run.output, "uikit drop accepted "));
    EXPECT_EQ((std::vector<std::string>{"Panel Green"}),
              LinesAfterPrefix(run.output, "uikit switcher shows "));
    EXPECT_EQ((std::vector<std::string>{"Relayed Button"}), LinesAfterPrefix(run.output, "uikit press "));

    // The switcher's panels fill (40..160, 60..140): the first's red, then the second's green.
    ExpectSquare(before, 100, 100, 35, kRed, "uikit-0: the first panel");
    ExpectSquare(held, 100, 100, 35, kGreen, "uikit-1: the second panel where the first was");
    // The draggable control (40 x 40) starts at (60, 250) and lies on the target (60 x 60 at (180, 250)).
    ExpectSquare(before, 60, 250, 15, kYellow, "uikit-0: the control");
    ExpectSquare(before, 180, 250, 25, kCyan, "uikit-0: the empty target");
    ExpectSquare(held, 180, 250, 15, kYellow, "uikit-1: the control on the target");
    ExpectSquare(held, 180, 250 + 26, 2, kCyan, "uikit-1: the target around it");
    ExpectSquare(held, 60, 250, 15, Rgb{66, 65, 66}, "uikit-1: the control's start is empty");
    // The toggled panel's cell (250..310, 40..80) is black with the label "menu" in the UI manager's font.
    int lit = 0;
    for (int y = 42; y < 78; ++y)
        for (int x = 252; x < 308; ++x)
            lit += before.At(x, y)[0] > 200 && before.At(x, y)[1] > 200 && before.At(x, y)[2] > 200;
    EXPECT_GT(lit, 40) << "the label's glyphs";
    EXPECT_TRUE(Near(before.At(252, 42), Rgb{0, 0, 0}));
    // The relay surface (300..460, 160..280) shows the relayed button: white, then pressed magenta.
    ExpectSquare(before, 380, 220, 25, kWhite, "uikit-0: the relayed button");
    ExpectSquare(held, 380, 220, 25, kMagenta, "uikit-1: the relayed button's pressed cell");
}
} // namespace
