#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <gtest/gtest.h>

// The entry packs left from the won race's result on the every screen garage road
// (Classes/Roads/EveryScreenGarage.txt), pixels of the 960 x 640 capture, with the 8 gold of the career: the
// 3 entries' price (8) asks before it buys, CANCEL buys nothing; the 5 entries' (12) is more than the gold
// and offers the store instead, CANCEL leaves the three packs offered as before.
namespace
{
const Rgb kRedButton{222, 62, 33}, kDarkButton{41, 48, 60}, kPackBlue{41, 150, 222}, kPackRed{231, 56, 74};
} // namespace

TEST(EntryPacksRoad, EachDearerPackAsksFirstAndCancelBuysNothing)
{
    const KeptRoad& road = Road("every-screen-garage");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture packs, confirm, notEnough, store, after;
    ASSERT_TRUE(road.Capture("eg-entry-packs", packs) && road.Capture("eg-packs-confirm", confirm) &&
                road.Capture("eg-packs-not-enough", notEnough) && road.Capture("eg-packs-store", store) &&
                road.Capture("eg-packs-after", after))
        << road.log;
    // The price question over the packs: CANCEL and BUY side by side inside its window, over the middle pack.
    EXPECT_GT(CountNear(confirm, 500, 445, 660, 462, kRedButton, 20), 1500) << "the question's BUY";
    EXPECT_GT(CountNear(confirm, 300, 445, 460, 462, kDarkButton, 12), 1500) << "the question's CANCEL";
    EXPECT_LT(CountNear(confirm, 370, 445, 590, 480, kPackRed, 20), 100)
        << "the middle pack under the question";
    // The store question in place of a price question: its CANCEL and STORE, the dearest pack under it.
    EXPECT_GT(CountNear(notEnough, 530, 478, 750, 492, kRedButton, 20), 2000) << "the store question's STORE";
    EXPECT_GT(CountNear(notEnough, 210, 478, 430, 492, kDarkButton, 12), 2000) << "its CANCEL";
    EXPECT_LT(CountNear(notEnough, 370, 445, 590, 480, kPackRed, 20), 100) << "the packs under the question";
    // The store's gold page: a price button under each of its three packs, none of the entry packs.
    const Rgb kStorePrice{33, 178, 99};
    for (int x : {100, 390, 680})
        EXPECT_GT(CountNear(store, x, 480, x + 180, 495, kStorePrice, 20), 2000)
            << "a gold pack's price at " << x;
    EXPECT_LT(CountNear(store, 370, 465, 590, 478, kPackRed, 20), 100) << "no entry pack on the store";
    // Back from the store the three packs are offered as before the taps, no question over them.
    for (const FramePicture* frame : {&packs, &after})
    {
        EXPECT_GT(CountNear(*frame, 100, 465, 320, 478, kPackBlue, 20), 2000) << "the 1 entry pack";
        EXPECT_GT(CountNear(*frame, 370, 465, 590, 478, kPackRed, 20), 2000) << "the 3 entries pack";
        EXPECT_GT(CountNear(*frame, 640, 465, 860, 478, kPackRed, 20), 2000) << "the 5 entries pack";
    }
    // Nothing bought: no gold spent in the career.
    ASSERT_EQ(1u, road.saves.count("a1000001")) << "the account's career";
    EXPECT_EQ("0", SaveValue(road.saves.at("a1000001"), "SecondarySpent")) << road.saves.at("a1000001");
}
