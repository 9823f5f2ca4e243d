#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The guided tiers road (Classes/Roads/README.md, Classes/Roads/GuidedTiers.txt): a day after the tier offer road,
// on its save (the coupe of tier one bought): tier one's steps on the event list, the garage's upgrade offer taken,
// two races won and, after the second's advertisement, the advertisement offer. The checks read the kept run in
// build/roads/guided-tiers.
namespace
{
const Rgb kPanelFace{24, 36, 49};
const Rgb kButtonRed{231, 77, 41};

int WindowFace(const FramePicture& frame)
{
    return CountNear(frame, 200, 230, 760, 400, kPanelFace, 12);
}
} // namespace

// Once the first tier's series step is done, tier one's opening comes up over the event list (its pop-up, then
// its word on the coupe the player holds for the tier), not after five of its events are raced; then the list
// alone, the step counting tier one's events current.
TEST(GuidedTiersRoad, TierOnesOpeningComesUpOnTheEventListBeforeItsEventsAreCounted)
{
    const KeptRoad& road = Road("guided-tiers");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    for (const char* capture : {"gt-series", "gt-tier-open", "gt-tier-car"})
    {
        FramePicture frame;
        ASSERT_TRUE(road.Capture(capture, frame)) << capture;
        EXPECT_GT(WindowFace(frame), 60000) << capture << ": the window";
        EXPECT_GT(CountNear(frame, 370, 440, 590, 490, kButtonRed, 40), 3000) << capture << ": its OK";
    }
    FramePicture list;
    ASSERT_TRUE(road.Capture("gt-list", list));
    EXPECT_LT(WindowFace(list), 40000) << "the list with no pop-up over it";
    const std::string save = road.Saves("anon");
    const std::string steps = SaveValue(save, "CompletedPromptIds");
    EXPECT_NE(std::string::npos, steps.find(",10528,10511]")) << steps;
}

// The upgrade offer (the guided steps long past their twelfth): its window with UPGRADE, which opens the upgrades
// screen on the engine; the engine's first stage bought for its cash price and fitted, the other types untouched.
TEST(GuidedTiersRoad, TheUpgradeOfferLeadsToTheOfferedUpgradeAndItIsBought)
{
    const KeptRoad& road = Road("guided-tiers");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture offer;
    ASSERT_TRUE(road.Capture("gt-upgrade-offer", offer));
    EXPECT_GT(WindowFace(offer), 60000) << "the offer's window";
    EXPECT_GT(CountNear(offer, 530, 440, 750, 490, kButtonRed, 40), 3000) << "its UPGRADE";
    const std::string save = road.Saves("anon");
    EXPECT_EQ("1500", SaveValue(save, "PrimarySpent")) << save;
    EXPECT_EQ("true", SaveValue(save, "HasBoughtUpgrade")) << save;
    const std::string garage = SaveValue(save, "Garage");
    const size_t coupe = garage.find("\"carKey\":\"coupe\"");
    ASSERT_NE(std::string::npos, coupe) << garage;
    EXPECT_NE(std::string::npos,
              garage.find("\"upgrades\":[{\"owned\":1,\"fitted\":1},{\"owned\":0,\"fitted\":0},{\"owned\":0", coupe))
        << garage;
}

// The result's advertisements come from the content-unit network, loaded ahead of them: the first race's result
// shows one, the second's is refused so soon after, its GARAGE shows the next. Both closed by the network's close
// button, the garage then offers another; WATCH asks the advertising facade, which refuses within its gap.
TEST(GuidedTiersRoad, AfterTwoClosedAdvertisementsTheGarageOffersAnother)
{
    const KeptRoad& road = Road("guided-tiers");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(2u, CountLines(road.log, "Content unit: show")) << road.log;
    EXPECT_EQ(2u, CountLines(road.log, "Content unit: dismissed by the close button")) << road.log;
    EXPECT_EQ(2u, CountLines(road.requests, "\"path\":\"/ads/content/fill\"")) << road.requests;
    FramePicture offer, after;
    ASSERT_TRUE(road.Capture("gt-ad-offer", offer) && road.Capture("gt-garage", after));
    EXPECT_GT(WindowFace(offer), 60000) << "the advertisement offer's window";
    EXPECT_GT(CountNear(offer, 530, 440, 750, 490, kButtonRed, 40), 3000) << "its WATCH";
    EXPECT_LT(WindowFace(after), 20000) << "the garage after WATCH, no pop-up";
}
