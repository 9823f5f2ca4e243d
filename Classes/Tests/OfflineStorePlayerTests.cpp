#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <gtest/gtest.h>

// The store on the offline road (Classes/Roads/OfflineStore.txt): with no store to answer, the gold page ends its
// wait with the unavailable message, without the spinner; BACK and BACK lead to the garage.
TEST(OfflineStore, TheStoreWithoutItsServiceSaysItIsUnavailable)
{
    const KeptRoad& road = Road("offline");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture store, garage;
    ASSERT_TRUE(road.Capture("off-store", store) && road.Capture("off-garage", garage)) << road.log;
    const Rgb kWhite{255, 255, 255}, kStoreRed{239, 79, 45};
    // The message's line reaches further left than the waiting text did, and the spinner is gone.
    EXPECT_GT(CountNear(store, 270, 300, 400, 322, kWhite, 60), 60) << "the unavailable message";
    EXPECT_LT(CountNear(store, 455, 365, 505, 400, kWhite, 60), 5) << "no spinner once the wait has ended";
    EXPECT_GT(CountNear(garage, 300, 575, 410, 625, kStoreRed, 30), 2500) << "the garage's STORE after BACK";
}
