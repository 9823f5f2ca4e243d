#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The stats panel (11) and the invite panel (31) on the panels road (Classes/Roads/Panels.txt: the real
// player on the shipped bundle against the simulator), on the default phone at 960 x 640 pixels with a frame
// clock of 0.05 s: the start's message is closed, the sign-in screen's first row (Stats, points 240,165) is
// tapped and the panel is captured; its Back (240,267) returns to the sign-in screen, whose list is dragged
// up to its options row; the options' Invite (154,266) opens the invite panel, captured; its Back (285,292)
// returns to the options, whose Credits (240,266) open the full-screen picture (21), captured. The taps reach
// the rows, not the showroom behind them.
namespace
{
// The style's colours: the panel's surface and the sign-in row's card.
const Rgb kSurfaceHigh{24, 36, 49};
// The full-screen picture's art: its top edge (the style's surface), its bottom edge (the background) and its
// accent glow in the middle.
const Rgb kPictureTop{16, 24, 33}, kPictureBottom{8, 12, 16}, kPictureGlow{123, 44, 33};
const Rgb kBackFace{49, 154, 222};

struct PanelsRun
{
    explicit PanelsRun(const KeptRoad& kept) : road(kept) {}
    const KeptRoad& road;
    FramePicture signIn, stats, invite, picture;
    bool read = false;
};

// The panels road's kept run (ctest's road.panels plays it once for the three tests).
PanelsRun PanelsPlay()
{
    PanelsRun run(Road("panels"));
    run.read = run.road.Capture("panels-signin", run.signIn) && run.road.Capture("panels-stats", run.stats) &&
               run.road.Capture("panels-invite", run.invite) &&
               run.road.Capture("panels-picture", run.picture);
    return run;
}

// The road was played and ended cleanly.
void ExpectPlayed(const PanelsRun& run)
{
    ASSERT_TRUE(run.road.played) << run.road.Missing();
    ASSERT_EQ(0, run.road.status) << run.road.log;
    ASSERT_TRUE(run.read) << run.road.log;
}
} // namespace

TEST(PanelsPlayer, TheSignInScreensStatsRowOpensTheStatsPanelInTheShippedGame)
{
    const PanelsRun run = PanelsPlay();
    ASSERT_NO_FATAL_FAILURE(ExpectPlayed(run));
    ASSERT_EQ(960, run.stats.width);
    ASSERT_EQ(640, run.stats.height);
    // Shown at the start and again when the stats panel's Back pops it.
    EXPECT_EQ(2u, CountLines(run.road.log, "SocialSignInScreen: sign-in screen shown")) << run.road.log;
    for (const char* fault : {"Exception", "NullReference", "no screen prefab", "StatsPanel: no current"})
        EXPECT_EQ(0u, CountLines(run.road.log, fault)) << fault << "\n" << run.road.log;
    // The panel's surface below its last row, where the sign-in screen showed its list's first row's card.
    EXPECT_FALSE(Near(run.signIn.At(600, 460), kSurfaceHigh, 4, 2)) << Describe(run.signIn.At(600, 460));
    ExpectSquare(run.stats, 600, 460, 6, kSurfaceHigh, "the stats panel's surface");
    ExpectSquare(run.stats, 296, 300, 6, kSurfaceHigh, "the panel's left side");
}

TEST(PanelsPlayer, TheOptionsInviteOpensTheInvitePanelInTheShippedGame)
{
    const PanelsRun run = PanelsPlay();
    ASSERT_NO_FATAL_FAILURE(ExpectPlayed(run));
    for (const char* fault : {"InvitePanel", "no button prefab"})
        EXPECT_EQ(0u, CountLines(run.road.log, fault)) << fault << "\n" << run.road.log;
    // The invite panel's surface left of its Back button and at its top right, over the showroom.
    ExpectSquare(run.invite, 320, 585, 6, kSurfaceHigh, "the invite panel's surface by its Back");
    ExpectSquare(run.invite, 640, 175, 6, kSurfaceHigh, "the invite panel's top right");
    EXPECT_FALSE(Near(run.stats.At(320, 585), kSurfaceHigh, 4, 2)) << Describe(run.stats.At(320, 585));
}

TEST(PanelsPlayer, TheOptionsCreditsShowTheFullScreenPictureOverTheWholeScreen)
{
    const PanelsRun run = PanelsPlay();
    ASSERT_NO_FATAL_FAILURE(ExpectPlayed(run));
    // The invite panel's Back returned to the options, where Credits opened the picture.
    EXPECT_EQ(0u, CountLines(run.road.log, "no button prefab")) << run.road.log;
    // The picture reaches every corner of the screen: nothing of the showroom or the options is left.
    // The header stays above it with its back button at the top left, which leaves the picture like any panel.
    ExpectSquare(run.picture, 20, 100, 6, kPictureTop, "the picture's left edge below the header");
    ExpectSquare(run.picture, 940, 20, 6, kPictureTop, "the picture's top right corner");
    ExpectSquare(run.picture, 40, 58, 4, kBackFace, "the header's back button", 12, 12);
    ExpectSquare(run.picture, 20, 620, 6, kPictureBottom, "the picture's bottom left corner");
    ExpectSquare(run.picture, 480, 440, 6, kPictureGlow, "the picture's glow below its title banner");
}
