#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The livery offer on the first road (Classes/Roads/README.md): the first won event is 534, so the result
// screen's GARAGE brings the offer of a livery for the car (capture livery-offer), and its LEAVE the garage.
namespace
{
const Rgb kPanelFace{24, 36, 49};
const Rgb kPaintRed{239, 81, 49};
const Rgb kLeaveGrey{60, 66, 74};
const Rgb kWhite{255, 255, 255};
} // namespace

TEST(LiveryOfferRoad, TheFirstWonEventOffersALiveryOnTheWayToTheGarage)
{
    const KeptRoad& road = Road("first");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    ASSERT_EQ(1u, road.saves.count("a1000001")) << road.folder;
    EXPECT_EQ("[534]", SaveValue(road.saves.at("a1000001"), "CompletedEventIds")) << road.saves.at("a1000001");

    FramePicture offer;
    ASSERT_TRUE(road.Capture("livery-offer", offer)) << road.log;
    EXPECT_GT(CountNear(offer, 170, 220, 790, 410, kPanelFace, 12), 60000) << "the pop-up's face";
    EXPECT_GT(CountNear(offer, 340, 150, 620, 200, kWhite, 40), 1000) << "its title";
    EXPECT_GT(CountNear(offer, 520, 425, 760, 500, kPaintRed, 40), 5000) << "PAINT SHOP on the right";
    EXPECT_GT(CountNear(offer, 200, 425, 440, 500, kLeaveGrey, 20), 4000) << "LEAVE on the left";
    EXPECT_LT(CountNear(offer, 200, 425, 440, 500, kPaintRed, 40), 100) << "LEAVE is not the lit one";

    // LEAVE leaves the race for the garage, once.
    EXPECT_EQ(1u, CountLines(road.log, "MenuSceneStart: back from the race")) << road.log;
    EXPECT_GE(StageSeconds(road.log, "back home"), 0);
}
