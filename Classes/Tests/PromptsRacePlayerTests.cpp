#include "Classes/Tests/FramePicture.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

// The race tutorial's early-shift tip in the real player: the prompts' introduction race test bundle at
// 960 x 640, whose test driver shifts up at 0.4 of each gear's rev-limit speed. The clock reads 0.05 s a
// frame, so the second early upshift (2-3) comes at frame 77 and freezes the race under the tip; the input
// script captures the tip, taps its button and captures the race running on. The introduction race is
// started by a guided prompt that lands with the prompts' steps, so the captures come from the test bundle.
namespace
{
namespace fs = std::filesystem;

constexpr int kWidth = 960, kHeight = 640;

// The share of the region's pixels that pass the test.
template <typename Test>
float Share(const FramePicture& f, int left, int top, int right, int bottom, Test test)
{
    int n = 0, all = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x, ++all)
            n += test(f.At(x, y)) ? 1 : 0;
    return float(n) / float(all);
}

bool Near(const uint8_t* p, int r, int g, int b, int tolerance)
{
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

// The window's dark frame colour, the race scene's green ground, the button's orange.
bool WindowFrame(const uint8_t* p)
{
    return Near(p, 24, 36, 49, 12);
}
bool Ground(const uint8_t* p)
{
    return Near(p, 24, 77, 33, 12);
}
bool ButtonOrange(const uint8_t* p)
{
    return p[0] > 200 && p[1] < 150 && p[0] - p[2] > 100;
}

TEST(PromptsRacePlayer, TheEarlyShiftTipStandsOverTheFrozenRaceUntilItsButtonIsTapped)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-prompts-race-script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << "90 capture prompts-race-tip\n"
                             "95 touch-began 0 240 232\n100 touch-ended 0\n"
                             "130 capture prompts-race-resumed\n";
    FramePicture tip, resumed;
    const CommandResult run = RunPlayerInOwnBundle(
        "prompts-race",
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 2\nframeCount = 140\n"
        "frameClock = 0.05\ninputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "prompts-race-tip.png", tip));
            EXPECT_TRUE(ReadFramePNG(documents / "prompts-race-resumed.png", resumed));
            KeepCaptures(bundle, {"prompts-race-tip.png", "prompts-race-resumed.png"});
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_EQ(kWidth, tip.width);
    ASSERT_EQ(kHeight, tip.height);
    ASSERT_EQ(kWidth, resumed.width);

    // The tip once, before the first capture, with its button where the script taps.
    const std::vector<std::string> tips = LinesAfterPrefix(run.output, "intro-race-test tip frame ");
    ASSERT_EQ(1u, tips.size()) << run.output;
    EXPECT_LT(std::atoi(tips[0].c_str()), 90) << tips[0];
    EXPECT_NE(std::string::npos, tips[0].find(" button 240 232 ")) << tips[0];

    // The window, 640 x 400 pixels at the centre: its frame below the text and its button.
    EXPECT_GE(Share(tip, 175, 320, 785, 410, WindowFrame), 0.95f) << "the window's frame";
    EXPECT_GE(Share(tip, 370, 440, 590, 490, ButtonOrange), 0.75f) << "its button (its label aside)";
    // After the tap the race is seen through where the window stood.
    EXPECT_GE(Share(resumed, 175, 320, 785, 410, Ground), 0.95f) << "the ground where the window stood";
    EXPECT_LE(Share(resumed, 370, 440, 590, 490, ButtonOrange), 0.01f) << "no button left";
}
} // namespace
