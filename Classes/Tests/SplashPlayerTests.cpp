#include "Classes/Tests/FramePicture.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

// The splash level (three flat-coloured 100 x 100 sprites under an orthographic camera of one world unit
// per pixel) in the real player: a capture in the middle of each sprite's hold shows that sprite at full
// alpha over its rectangle and nothing of the other two, and the next level says "splash done" once the
// 6.7 s of the sequence have passed.
namespace
{
namespace fs = std::filesystem;

struct SplashRgb
{
    int r, g, b;
};

// The frame is 16-bit (5-6-5).
bool SplashSame(const uint8_t* pixel, SplashRgb c)
{
    const int r = c.r >> 3, g = c.g >> 2, b = c.b >> 3;
    return pixel[0] == ((r << 3) | (r >> 2)) && pixel[1] == ((g << 2) | (g >> 4)) &&
           pixel[2] == ((b << 3) | (b >> 2));
}

struct SplashRect
{
    int x, y; // top-left on the screen
    SplashRgb colour;
};
const SplashRect kSplashRects[3] = {{10, 40, {255, 0, 0}}, {110, 190, {0, 255, 0}}, {210, 340, {0, 0, 255}}};
const SplashRgb kSplashBackground{64, 64, 64};

// Counts the pixels of a rectangle (2 pixels in from its edges) that do not have the colour.
int SplashMismatches(const FramePicture& frame, const SplashRect& rect, SplashRgb colour)
{
    int wrong = 0;
    for (int y = rect.y + 2; y < rect.y + 98; y += 4)
        for (int x = rect.x + 2; x < rect.x + 98; x += 4)
            wrong += SplashSame(frame.At(x, y), colour) ? 0 : 1;
    return wrong;
}
} // namespace

TEST(SplashPlayer, EachSpriteShowsAloneInItsHoldAndTheNextLevelFollowsTheSequence)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-splash-script-" + std::to_string(::getpid()) + ".txt");
    // A frame-exact clock of 30 frames a second (a loaded machine changes nothing): 1.0, 3.4 and 5.8 s.
    std::ofstream(script) << "30 capture splash-1\n102 capture splash-2\n174 capture splash-3\n";
    FramePicture captures[3];
    const CommandResult run = RunPlayerInOwnBundle(
        "splash",
        "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 1\nframeCount = 240\n"
        "frameClock = 0.0333333\n"
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            std::vector<std::string> names;
            for (int i = 0; i < 3; ++i)
            {
                names.push_back("splash-" + std::to_string(i + 1) + ".png");
                EXPECT_TRUE(ReadFramePNG(bundle / "Sandbox" / "Documents" / names[i], captures[i]))
                    << names[i];
            }
            KeepCaptures(bundle, names);
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    for (int shown = 0; shown < 3; ++shown)
    {
        ASSERT_EQ(320, captures[shown].width);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(0, SplashMismatches(captures[shown], kSplashRects[i],
                                          i == shown ? kSplashRects[i].colour : kSplashBackground))
                << "splash-" << shown + 1 << ", rectangle " << i + 1;
    }
    // The sequence's eleven phases each end at most one frame late in game time (the project's time
    // advances at most 1/30 s a frame); the next level, loaded in the background for as many frames as
    // the machine needs, starts after the sequence's end.
    const std::vector<std::string> ended = LinesAfterPrefix(run.output, "splash sequence done ");
    ASSERT_EQ(1u, ended.size()) << run.output;
    const size_t at = ended[0].find(" at ");
    ASSERT_NE(std::string::npos, at) << ended[0];
    const double sequence = std::stod(ended[0].substr(0, at));
    EXPECT_GE(sequence, 6.7);
    EXPECT_LE(sequence, 6.7 + 11.0 / 30.0 + 0.001);
    const std::vector<std::string> done = LinesAfterPrefix(run.output, "splash done ");
    ASSERT_EQ(1u, done.size()) << run.output;
    EXPECT_GE(std::stod(done[0]), std::stod(ended[0].substr(at + 4)));
}
