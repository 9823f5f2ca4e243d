#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The comeback tier road (Classes/Roads/README.md, Classes/Roads/ComebackTier.txt): on the offer lost road's
// save (tier one open, its car not won), the tier's offer raced and lost again and a Friend race won, the
// tenth race; then two days away. The checks read the kept run in build/roads/comeback-tier.
namespace
{
const Rgb kFace{33, 36, 49};
const Rgb kOkRed{239, 77, 41};
const Rgb kWhite{247, 247, 255};
} // namespace

// Ten races run with a tier open that no car of the garage is in: the tenth race's save dates the new tier's
// reward two days on; back after two days, its pop-up over the garage, once, and the reward claimed for tier
// one.
TEST(ComebackTierRoad, TheNewTiersRewardComesTwoDaysAfterTheTenthRace)
{
    const KeptRoad& road = Road("comeback-tier");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(1u, CountLines(road.log, "NotificationManager: a comeback reward is due (B);")) << road.log;
    EXPECT_EQ(0u, CountLines(road.log, "NotificationManager: a comeback reward is due (A")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "PopupManager: ComebackPrompt")) << road.log;

    FramePicture before, popup, after;
    ASSERT_TRUE(road.Capture("ct-garage-later", before) && road.Capture("ct-comeback", popup) &&
                road.Capture("ct-comeback-after", after))
        << road.log;
    EXPECT_LT(CountNear(before, 390, 395, 570, 465, kOkRed, 40), 100) << "no pop-up before the two days";
    EXPECT_GT(CountNear(popup, 250, 250, 710, 380, kFace, 12), 30000) << "the pop-up's face";
    EXPECT_GT(CountNear(popup, 390, 228, 570, 255, kWhite, 30), 300) << "its title";
    EXPECT_GT(CountNear(popup, 390, 395, 570, 465, kOkRed, 40), 5000) << "its OK";
    EXPECT_LT(CountNear(after, 390, 395, 570, 465, kOkRed, 40), 100) << "OK closed it";

    // The offer lost road's career had run eight races; the claim names tier one, counts one claim of the
    // kind, and leaves none possible (the next date out of reach).
    const std::string earlier = Road("offer-lost").saves.at("a1000001"), save = road.saves.at("a1000001");
    EXPECT_EQ("8", SaveValue(earlier, "RacesRun")) << earlier;
    EXPECT_EQ("0", SaveValue(earlier, "ComebackValueB")) << earlier;
    EXPECT_EQ("10", SaveValue(save, "ComebackValueB")) << save;
    EXPECT_EQ("1", SaveValue(save, "ComebackTier")) << save;
    EXPECT_EQ("1", SaveValue(save, "ComebackValueC")) << save;
    EXPECT_EQ("1", SaveValue(save, "ComebackClaims")) << save;
    EXPECT_EQ("20", SaveValue(save, "ComebackDate").substr(1, 2)) << save;
    EXPECT_LT("\"2031", SaveValue(save, "ComebackDate")) << save;
}

// A car bought from the showroom outside the guided steps: the delivery pop-up with CLOSE beside FINISH NOW,
// and its CLOSE asks for the player's rating, which a career asks once after a purchase.
TEST(ComebackTierRoad, TheBoughtCarsDeliveryPopupClosedAsksForARatingOnce)
{
    const KeptRoad& road = Road("comeback-tier");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture delivery, levelUp;
    ASSERT_TRUE(road.Capture("ct-delivery", delivery) && road.Capture("ct-levelup", levelUp)) << road.log;
    EXPECT_GT(CountNear(delivery, 210, 430, 430, 490, Rgb{49, 56, 69}, 30), 5000) << "CLOSE";
    EXPECT_GT(CountNear(delivery, 660, 430, 750, 490, Rgb{231, 69, 41}, 40), 2000) << "FINISH NOW";
    EXPECT_LT(CountNear(levelUp, 660, 430, 750, 490, Rgb{231, 69, 41}, 40), 100)
        << "the pop-up gone after CLOSE";

    const std::string earlier = Road("offer-lost").saves.at("a1000001"), save = road.saves.at("a1000001");
    EXPECT_EQ("false", SaveValue(earlier, "RatePromptDoneKind0")) << earlier;
    EXPECT_EQ("true", SaveValue(save, "RatePromptDoneKind0")) << save;
    EXPECT_EQ("false", SaveValue(save, "RatePromptDoneKind2")) << save;
    EXPECT_EQ("12000", SaveValue(save, "PrimarySpent")) << save;
    EXPECT_NE(std::string::npos, SaveValue(save, "PendingArrivals").find("\"c\":\"hatch\"")) << save;
}

// The first Boss race, a half mile, raced after the purchase: the career's best half-mile time is its time,
// the eleventh race.
TEST(ComebackTierRoad, TheBossRaceKeepsTheBestHalfMileTime)
{
    const KeptRoad& road = Road("comeback-tier");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    const std::string earlier = Road("offer-lost").saves.at("a1000001"), save = road.saves.at("a1000001");
    EXPECT_EQ("0", SaveValue(earlier, "BestTimeHalf")) << earlier;
    EXPECT_EQ("11", SaveValue(save, "RacesRun")) << save;
    const double half = std::stod(SaveValue(save, "BestTimeHalf"));
    EXPECT_GT(half, 18.0) << save;
    EXPECT_LT(half, 30.0) << save;
    EXPECT_LT(std::stod(SaveValue(save, "BestTimeQuarter")), half) << save;
}
