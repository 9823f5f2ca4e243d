#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <gtest/gtest.h>

// The customise road's panels (Classes/Roads/Customise.txt), pixels of the 960 x 640 capture: the paint shop
// (cu-paint) and the number plate being typed (cu-plate).
namespace
{
const Rgb kShareFace{58, 65, 78}, kWhite{255, 255, 255}, kRing{250, 140, 20}, kPlateText{40, 40, 40};
} // namespace

// SHARE stands below the header, not beside its title; the liveries' labels are whole above the screen's edge.
TEST(CustomisePanels, ThePaintShopKeepsShareOutOfTheHeaderAndItsLabelsOnScreen)
{
    const KeptRoad& road = Road("customise");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture paint;
    ASSERT_TRUE(road.Capture("cu-paint", paint)) << road.log;
    EXPECT_LT(CountNear(paint, 580, 5, 680, 75, kShareFace, 12), 100) << "no SHARE in the header";
    EXPECT_GT(CountNear(paint, 800, 95, 900, 160, kShareFace, 12), 800) << "SHARE below the header";
    EXPECT_GT(CountNear(paint, 400, 600, 900, 630, kWhite, 40), 600) << "the liveries' labels";
    EXPECT_LT(CountNear(paint, 400, 630, 900, 640, kWhite, 40), 50) << "no label cut at the bottom edge";
}

// The dimmer veils the whole screen behind the plate (the showroom's ring dimmed below the centre too), and the
// plate shows the text typed so far.
TEST(CustomisePanels, TheNumberPlateDimsTheWholeScreenAndShowsTheTypedText)
{
    const KeptRoad& road = Road("customise");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture plate;
    ASSERT_TRUE(road.Capture("cu-plate", plate)) << road.log;
    EXPECT_LT(CountNear(plate, 200, 380, 760, 560, kRing, 50), 100) << "the ring below the centre dimmed";
    EXPECT_GT(CountNear(plate, 330, 180, 630, 240, kPlateText, 30), 2000) << "the typed text on the plate";
}

// The STAR livery once bought (cu-livery-owned): its window says it is owned and ends under that line, not in an
// empty frame made for price buttons that covers the car.
TEST(CustomisePanels, TheOwnedLiverysWindowEndsUnderItsMessage)
{
    const KeptRoad& road = Road("customise");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture owned;
    ASSERT_TRUE(road.Capture("cu-livery-owned", owned)) << road.log;
    const Rgb kWindowFace{24, 35, 47};
    EXPECT_GT(CountNear(owned, 350, 195, 610, 220, kWhite, 60), 600) << "the owned message";
    EXPECT_LT(CountNear(owned, 280, 280, 680, 345, kWindowFace, 8), 2000) << "no empty window below the message";
}
