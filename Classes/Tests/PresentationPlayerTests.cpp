#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"
#include "Classes/Tests/ShippedPlay.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

// The news presentation in the real player on a copy of the shipped bundle with a fresh sandbox, offline, on
// the default phone (960 x 640 pixels, screen scale 2, a frame clock of 0.05 s). The shipped game data carry
// news record 101 (two entries on card 0, one on card 2). From the sign-in screen (28) the input script taps
// the news button, captures presentation-news while the first message waits for the continue button, taps
// continue three times and captures presentation-back once the presentation has left and 28 shows again. The
// run's bundle stays in the build folder (presentation-player/bundle), its captures in the sandbox's Documents.
namespace
{
namespace fs = std::filesystem;

// Points of the UI camera: 200 pixels a unit around the screen's centre.
int PixelX(float x)
{
    return static_cast<int>(480.0f + x * 200.0f + 0.5f);
}

int PixelY(float y)
{
    return static_cast<int>(320.0f - y * 200.0f + 0.5f);
}

struct PresentationRun
{
    CommandResult run;
    FramePicture signIn, news, back;
    bool read = false;
    std::string save;
};

const PresentationRun& NewsRun()
{
    static PresentationRun* result = nullptr;
    if (result != nullptr)
        return *result;
    result = new PresentationRun;
    const fs::path root = fs::path(VANTLE_BUILD_DIR) / "presentation-player";
    const fs::path bundle = CopyBundle(root, VANTLE_BUNDLE_DIR, fs::path(VANTLE_BUNDLE_DIR) / "vantle-player");
    const fs::path script = root / "script.txt";
    // The news button lies at (0.6, 0.86) units, (300, 74) points; continue at (0.55, -1.3), (295, 290).
    std::ofstream(script) << "280 capture presentation-signin\n"
                             "290 touch-began 0 345 63\n"
                             "292 touch-ended 0\n"
                             "340 capture presentation-news\n"
                             "350 touch-began 0 295 290\n"
                             "352 touch-ended 0\n"
                             "400 touch-began 0 295 290\n"
                             "402 touch-ended 0\n"
                             "450 touch-began 0 295 290\n"
                             "452 touch-ended 0\n"
                             "520 capture presentation-back\n";
    result->run = PlayWithScript(bundle, script, "--offline --frames 530");
    const fs::path documents = bundle / "Sandbox" / "Documents";
    result->read = ReadFramePNG(documents / "presentation-signin.png", result->signIn) &&
                   ReadFramePNG(documents / "presentation-news.png", result->news) &&
                   ReadFramePNG(documents / "presentation-back.png", result->back);
    KeepCaptures(bundle, {"presentation-signin.png", "presentation-news.png", "presentation-back.png"});
    result->save = DumpSaves(bundle);
    return *result;
}

size_t Count(const std::string& output, const std::string& text)
{
    size_t count = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + text.size()))
        ++count;
    return count;
}

// The message frame's pieces and tab, the continue button's face.
const Rgb kFrameEdge{57, 69, 90}, kTab{24, 36, 49}, kContinue{66, 166, 231};

TEST(PresentationPlayer, TheNewsWaitsForContinueAndThreeContinuesLeaveItForTheSignInScreenWithTheNewsSeen)
{
    const PresentationRun& run = NewsRun();
    ASSERT_EQ(0, run.run.status) << run.run.output;
    ASSERT_TRUE(run.read) << run.run.output;
    ASSERT_EQ(960, run.news.width);
    ASSERT_EQ(640, run.news.height);
    for (const char* fault : {"Exception", "NullReference", "no screen prefab", "RaceEventPresentation:"})
        EXPECT_EQ(0u, Count(run.run.output, fault)) << fault << "\n" << run.run.output;
    // Card 0's frame ends where the highlight puts it, at the cards' scale s = 1.2: the first anchor
    // (-2.05, 0.1) + (w / 2, 0) + s (-(1.03 + 0.32) / 2, -0.12), w = 960 / 200 units, a frame 1.35 s wide.
    // Its edge line, drawn at that scale, is the third column past it.
    const float w = 960.0f / 200.0f, s = 1.2f, half = 1.35f * s * 0.5f;
    const float centre = -2.05f + w * 0.5f - half, right = centre + half, middle = 0.1f - 0.12f * s;
    for (float y : {middle + 0.22f * s, middle, middle - 0.23f * s})
        ExpectSquare(run.news, PixelX(right) + 3, PixelY(y), 0, kFrameEdge, "the frame's right edge", 16, 16);
    // The message tab unrolled to its right, under the message.
    ExpectSquare(run.news, PixelX(right + 0.6f), PixelY(middle + 0.3f * s), 3, kTab, "the message tab", 12,
                 12);
    // The continue button at (0.55, -1.3).
    ExpectSquare(run.news, PixelX(0.55f - 0.44f), PixelY(-1.3f), 2, kContinue, "the continue button's left face", 16, 16);
    EXPECT_FALSE(Near(run.signIn.At(PixelX(0.55f - 0.44f), PixelY(-1.3f)), kContinue, 16, 16))
        << "no continue button on the sign-in screen";

    // Three continues later the presentation has left for the sign-in screen, and the news is seen.
    EXPECT_EQ(2u, Count(run.run.output, "SocialSignInScreen: sign-in screen shown")) << run.run.output;
    // The sign-in screen's own colours, where it draws them before the tap: its rows, news and sign-in buttons.
    for (const auto& at : {std::pair<int, int>{480, 330}, {480, 540}, {600, 150}, {380, 70}, {480, 620}})
    {
        const uint8_t* before = run.signIn.At(at.first, at.second);
        EXPECT_TRUE(Near(run.back.At(at.first, at.second), Rgb{before[0], before[1], before[2]}, 12, 12))
            << at.first << "," << at.second << ": " << Describe(run.back.At(at.first, at.second)) << " against "
            << Describe(before);
    }
    EXPECT_FALSE(Near(run.back.At(PixelX(0.55f - 0.44f), PixelY(-1.3f)), kContinue, 16, 16)) << "continue is gone";
    EXPECT_NE(std::string::npos, run.save.find("SeenEventIds = [101]")) << run.save;
}
} // namespace
