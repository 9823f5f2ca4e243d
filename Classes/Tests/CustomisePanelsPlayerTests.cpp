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
    EXPECT_GT(CountNear(owned, 60, 192, 260, 214, kWhite, 60), 300) << "the owned message";
    EXPECT_LT(CountNear(owned, 10, 250, 310, 330, kWindowFace, 8), 2000) << "no empty window below the message";
}

// The STAR livery tried on (cu-livery-offer): its offer stands beside the car, left of it, so the car wearing
// it stays in view; the gold price on its button and the livery's win bonus go with the offer, none of it at the
// top of the screen; each livery's tile shows the car in that livery, not a bare badge.
TEST(CustomisePanels, TheLiveryOfferLeavesTheCarInViewAndTheTilesShowTheCar)
{
    const KeptRoad& road = Road("customise");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture offer;
    ASSERT_TRUE(road.Capture("cu-livery-offer", offer)) << road.log;
    const uint8_t kBlue[3] = {31, 82, 191};
    int blue = 0;
    for (int y = 200; y < 290; ++y)
        for (int x = 360; x < 590; ++x)
            blue += ShowsPaint(offer.At(x, y), kBlue) ? 1 : 0;
    EXPECT_GT(blue, 230 * 90 / 4) << "the car in view: " << Describe(offer.At(475, 245));
    const Rgb kWindowFace{24, 35, 47}, kGold{245, 196, 95}, kBonusGold{255, 207, 74};
    EXPECT_GT(CountNear(offer, 10, 180, 310, 300, kWindowFace, 10), 15000) << "the offer's window left of the car";
    // Read from the car's roof down: the showroom's wall above the car is close to the window's face.
    EXPECT_LT(CountNear(offer, 330, 230, 640, 300, kWindowFace, 10), 500) << "none of it over the car";
    EXPECT_GT(CountNear(offer, 170, 222, 280, 270, kGold, 30), 1500) << "the gold price's button";
    EXPECT_GT(CountNear(offer, 100, 310, 220, 355, kBonusGold, 40), 60) << "the win bonus under the offer";
    EXPECT_LT(CountNear(offer, 400, 85, 560, 140, kBonusGold, 40), 10) << "no win bonus at the top";
    // Each tile's picture is the starter's own, in its red paint.
    const auto red = [](const uint8_t* p) { return p[0] > 100 && p[0] > 3 * p[1] && p[0] > 3 * p[2]; };
    const char* tiles[] = {"STANDARD", "STAR", "STRIPES"};
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(CountWhere(offer, 220 + 180 * i, 480, 380 + 180 * i, 570, red), 800)
            << tiles[i] << ": the car's picture on its tile";
}
