#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"
#include "Classes/Tests/ShippedPlay.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The stats panel (11) and the invite panel (31) in the real player on the shipped bundle against the simulator,
// on the default phone at 960 x 640 pixels with a frame clock of 0.05 s: the start's message is closed, the
// sign-in screen's first row (Stats, points 240,165) is tapped and the panel is captured; its Back (240,267)
// returns to the sign-in screen, whose list is dragged up to its options row; the options' Invite (288,246)
// opens the invite panel, captured; its Back (285,292) returns to the options, whose Credits (192,282) open the
// full-screen picture (21), captured. The taps reach the rows, not the showroom behind them.
namespace
{
namespace fs = std::filesystem;

// The style's colours: the panel's surface and the sign-in row's card.
const Rgb kSurfaceHigh{24, 36, 49};
// The full-screen picture's art: its top edge (the style's surface), its bottom edge (the background) and its
// accent glow in the middle.
const Rgb kPictureTop{16, 24, 33}, kPictureBottom{8, 12, 16}, kPictureGlow{123, 44, 33};
const Rgb kBackFace{49, 154, 222};

struct PanelsRun
{
    CommandResult run;
    FramePicture signIn, stats, invite, picture;
    bool read = false;
};

const PanelsRun& PanelsPlay()
{
    static PanelsRun* run = nullptr;
    if (run != nullptr)
        return *run;
    run = new PanelsRun;
    const fs::path root = fs::temp_directory_path() / ("vantle-panels-" + std::to_string(::getpid()));
    const fs::path bundle = CopyBundle(root, VANTLE_BUNDLE_DIR, fs::path(VANTLE_BUNDLE_DIR) / "vantle-player");
    const fs::path script = root / "panels.txt";
    {
        std::ofstream out(script);
        out << "170 touch-began 0 190 228\n173 touch-ended 0\n"
               "200 capture panels-signin\n"
               "210 touch-began 0 240 165\n213 touch-ended 0\n" // the Stats row
               "250 capture panels-stats\n"
               "260 touch-began 0 240 267\n263 touch-ended 0\n" // the panel's Back
               "290 touch-began 0 240 300\n";                  // the list dragged up
        for (int i = 1; i <= 35; ++i)
            out << 290 + i << " touch-moved 0 240 " << 300 - 8 * i << "\n";
        out << "331 touch-ended 0\n"
               "380 touch-began 0 240 202\n382 touch-ended 0\n" // the options row
               "430 touch-began 0 288 246\n432 touch-ended 0\n" // the options' Invite
               "480 capture panels-invite\n"
               "490 touch-began 0 285 292\n492 touch-ended 0\n" // the invite panel's Back
               "530 touch-began 0 192 282\n532 touch-ended 0\n"  // the options' Credits
               "570 capture panels-picture\n";
    }
    run->run = PlayWithScript(bundle, script, "--frames 580");
    const fs::path documents = bundle / "Sandbox" / "Documents";
    run->read = ReadFramePNG(documents / "panels-signin.png", run->signIn) &&
                ReadFramePNG(documents / "panels-stats.png", run->stats) &&
                ReadFramePNG(documents / "panels-invite.png", run->invite) &&
                ReadFramePNG(documents / "panels-picture.png", run->picture);
    KeepCaptures(bundle, {"panels-signin.png", "panels-stats.png", "panels-invite.png", "panels-picture.png"});
    fs::remove_all(root);
    return *run;
}

TEST(PanelsPlayer, TheSignInScreensStatsRowOpensTheStatsPanelInTheShippedGame)
{
    const PanelsRun& run = PanelsPlay();
    ASSERT_EQ(0, run.run.status) << run.run.output;
    ASSERT_TRUE(run.read) << run.run.output;
    ASSERT_EQ(960, run.stats.width);
    ASSERT_EQ(640, run.stats.height);
    // Shown at the start and again when the stats panel's Back pops it.
    EXPECT_EQ(2u, CountLines(run.run.output, "SocialSignInScreen: sign-in screen shown")) << run.run.output;
    for (const char* fault : {"Exception", "NullReference", "no screen prefab", "StatsPanel: no current"})
        EXPECT_EQ(0u, CountLines(run.run.output, fault)) << fault << "\n" << run.run.output;
    // The panel's surface below its last row, where the sign-in screen showed its list's first row's card.
    EXPECT_FALSE(Near(run.signIn.At(600, 460), kSurfaceHigh, 4, 2)) << Describe(run.signIn.At(600, 460));
    ExpectSquare(run.stats, 600, 460, 6, kSurfaceHigh, "the stats panel's surface");
    ExpectSquare(run.stats, 296, 300, 6, kSurfaceHigh, "the panel's left side");
}

TEST(PanelsPlayer, TheOptionsInviteOpensTheInvitePanelInTheShippedGame)
{
    const PanelsRun& run = PanelsPlay();
    ASSERT_EQ(0, run.run.status) << run.run.output;
    ASSERT_TRUE(run.read) << run.run.output;
    for (const char* fault : {"InvitePanel", "no button prefab"})
        EXPECT_EQ(0u, CountLines(run.run.output, fault)) << fault << "\n" << run.run.output;
    // The invite panel's surface left of its Back button and at its top right, over the showroom.
    ExpectSquare(run.invite, 320, 585, 6, kSurfaceHigh, "the invite panel's surface by its Back");
    ExpectSquare(run.invite, 640, 175, 6, kSurfaceHigh, "the invite panel's top right");
    EXPECT_FALSE(Near(run.stats.At(320, 585), kSurfaceHigh, 4, 2)) << Describe(run.stats.At(320, 585));
}

TEST(PanelsPlayer, TheOptionsCreditsShowTheFullScreenPictureOverTheWholeScreen)
{
    const PanelsRun& run = PanelsPlay();
    ASSERT_EQ(0, run.run.status) << run.run.output;
    ASSERT_TRUE(run.read) << run.run.output;
    // The invite panel's Back returned to the options, where Credits opened the picture.
    EXPECT_EQ(0u, CountLines(run.run.output, "no button prefab")) << run.run.output;
    // The picture reaches every corner of the screen: nothing of the showroom or the options is left.
    // The header stays above it with its back button at the top left, which leaves the picture like any panel.
    ExpectSquare(run.picture, 20, 100, 6, kPictureTop, "the picture's left edge below the header");
    ExpectSquare(run.picture, 940, 20, 6, kPictureTop, "the picture's top right corner");
    ExpectSquare(run.picture, 40, 58, 4, kBackFace, "the header's back button", 12, 12);
    ExpectSquare(run.picture, 20, 620, 6, kPictureBottom, "the picture's bottom left corner");
    ExpectSquare(run.picture, 480, 200, 6, kPictureGlow, "the picture's glow");
}
} // namespace
