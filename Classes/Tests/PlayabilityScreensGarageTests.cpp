#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/PlayabilityChecks.h"

#include <gtest/gtest.h>

// The every screen garage road (Classes/Roads/EveryScreenGarage.txt): on its first visit to the event list,
// with the energy tip up in the board's middle, a swipe to the locked second tier and one back (captures
// eg-events-locked-first, eg-events-back-first); after the Friend race, its details and the result's share
// pop-up (eg-details, eg-share). Pixels of the 960 x 640 captures.
namespace
{
const Rgb kWhite{255, 255, 255};
// The tip's face: "Need more energy? Tap here".
const Rgb kTipFace{33, 40, 49};
} // namespace

// The locked tier's page shows its lock, its title and its hint with nothing over them: the energy tip, which
// hangs where the lock's panel stands, is gone while that page is shown, and back on the first tier's page.
TEST(PlayabilityScreensGarage, TheEnergyTipLeavesTheLockedTiersPanelClear)
{
    const KeptRoad& road = Road("every-screen-garage");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture locked, back;
    ASSERT_TRUE(road.Capture("eg-events-locked-first", locked) && road.Capture("eg-events-back-first", back))
        << road.log;
    // The tip's right end stands beside the lock's panel, over the page's green.
    EXPECT_LT(CountNear(locked, 566, 262, 600, 340, kTipFace, 3), 50) << "the tip beside the lock's panel";
    const LitBox title = BoxNear(locked, 240, 280, 500, 306, kWhite, 40);
    EXPECT_GE(title.Width(), 160) << "the lock's title whole: " << Describe(title);
    const LitBox hint = BoxNear(locked, 260, 334, 480, 350, Rgb{190, 196, 205}, 70);
    EXPECT_GE(hint.Width(), 120) << "the lock's hint whole: " << Describe(hint);
    EXPECT_GT(CountNear(back, 370, 262, 590, 340, kTipFace, 3), 5000) << "the tip again on the first tier";
}

// The share pop-up after a won race (eg-share) says the reward a share earns: a line between its message and
// its buttons with the amount in the cash's highlight colour.
TEST(PlayabilityScreensGarage, TheSharePopUpSaysTheRewardItPays)
{
    const KeptRoad& road = Road("every-screen-garage");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture share;
    ASSERT_TRUE(road.Capture("eg-share", share)) << road.log;
    const Rgb kCash{180, 219, 250};
    EXPECT_GT(CountNear(share, 300, 338, 660, 386, kCash, 30), 30) << "the reward's amount";
    EXPECT_GT(CountNear(share, 300, 338, 660, 386, kWhite, 40), 30) << "the reward's line";
}

// The won race's details (eg-details) stand on the menus' backdrop in the race level, as its result does, not
// on the race camera's flat blue round the table's window.
TEST(PlayabilityScreensGarage, TheRacesDetailsStandOnTheBackdrop)
{
    const KeptRoad& road = Road("every-screen-garage");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture details;
    ASSERT_TRUE(road.Capture("eg-details", details)) << road.log;
    const Rgb kFlatBlue{74, 130, 206};
    EXPECT_LT(CountNear(details, 0, 80, 960, 640, kFlatBlue, 30), 200)
        << "the race camera's flat blue below the header";
    EXPECT_GT(CountDrawn(details, 0, 80, 18, 620, 20) + CountDrawn(details, 942, 80, 960, 620, 20), 10000)
        << "the backdrop beside the window";
}
