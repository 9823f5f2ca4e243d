#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <gtest/gtest.h>

// The every screen garage road's event list (Classes/Roads/EveryScreenGarage.txt): a swipe to the left shows
// the second tier, locked for a career that has not finished the first; one to the right brings the first
// tier back.
TEST(EventListSwipeRoad, ASwipeShowsTheNextTierAndOneBackTheFirst)
{
    const KeptRoad& road = Road("every-screen-garage");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture before, next, back;
    ASSERT_TRUE(road.Capture("eg-events-4", before) && road.Capture("eg-events-next-tier", next) &&
                road.Capture("eg-events-first-tier", back))
        << road.log;
    const Rgb kWhite{255, 255, 255}, kClassTop{40, 170, 80}, kLock{150, 160, 175};
    // The second tier's locked panel with its lock and title where the first tier draws its tiles.
    EXPECT_GT(CountNear(next, 270, 280, 460, 305, kWhite, 40), 400) << "Tier 2 is locked";
    EXPECT_GT(CountNear(next, 130, 295, 170, 340, kLock, 30), 300) << "the lock";
    EXPECT_LT(CountNear(next, 40, 125, 160, 140, kClassTop, 40), 100) << "the first tier's Class series tile";
    // Back on the first tier: its tiles as before the swipes, no locked panel.
    for (const FramePicture* frame : {&before, &back})
        EXPECT_GT(CountNear(*frame, 40, 125, 160, 140, kClassTop, 40), 600) << "the Class series tile";
    EXPECT_LT(CountNear(back, 130, 295, 170, 340, kLock, 30), 100)
        << "the locked panel's lock after the swipe back";
}
