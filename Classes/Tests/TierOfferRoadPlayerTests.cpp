#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The tier offer road (Classes/Roads/README.md, Classes/Roads/TierOffer.txt): from the sandbox the tier won
// road kept under the tier's car offer, the offer race won; in the garage the offer of a car of the tier it
// opened, SHOW, BACK and the leave question's NO, the car bought with gold at the offer's percentage, DRIVE IT.
// The checks read the kept run in build/roads/tier-offer.
namespace
{
const Rgb kPanelFace{24, 36, 49};
const Rgb kButtonRed{231, 69, 41};
const Rgb kGoldButton{231, 170, 41};
} // namespace

TEST(TierOfferRoad, TheGarageOffersTheNewTiersCarAndItsListShowsTheOfferPrice)
{
    const KeptRoad& road = Road("tier-offer");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    for (const char* stage : {"offer result", "the offer won", "the tier offer", "the coupe current"})
        EXPECT_GE(StageSeconds(road.log, stage), 0) << stage;
    // The offer's window over the garage with SHOW lit; then the car list on the coupe with its gold price.
    FramePicture offer, list;
    ASSERT_TRUE(road.Capture("to-tier-offer", offer) && road.Capture("to-car-list", list));
    EXPECT_GT(CountNear(offer, 170, 320, 790, 400, kPanelFace, 12), 30000) << "the offer's window";
    EXPECT_GT(CountNear(offer, 530, 470, 750, 490, kButtonRed, 40), 3000) << "its SHOW";
    EXPECT_GT(CountNear(list, 740, 490, 880, 510, kGoldButton, 40), 2000) << "the coupe's gold price";
    EXPECT_EQ(1u, CountLines(road.log, "PopupManager: car_bought (priority 0)")) << road.log;
}

// The coupe (45000 cash, 20 gold) offered at 90 percent: bought for 18 gold outside the guided steps, in the
// garage and, after DRIVE IT, current and saved; the purchase's achievement (31) reported.
TEST(TierOfferRoad, TheOfferedCarIsBoughtAtItsPercentageMadeCurrentAndReportsItsAchievement)
{
    const KeptRoad& road = Road("tier-offer");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    const std::string save = road.Saves("anon");
    EXPECT_EQ("18", SaveValue(save, "SecondarySpent")) << save;
    EXPECT_EQ("0", SaveValue(save, "PrimarySpent")) << save;
    EXPECT_NE(std::string::npos, SaveValue(save, "Garage").find("\"carKey\":\"coupe\"")) << save;
    EXPECT_EQ("\"coupe\"", SaveValue(save, "CurrentCarKey")) << save;
    const std::string achievements = SaveValue(save, "AchievementProgress");
    const size_t record = achievements.find("\"i\":31,");
    ASSERT_NE(std::string::npos, record) << achievements;
    const size_t status = achievements.find("\"s\":", record);
    ASSERT_NE(std::string::npos, status) << achievements;
    EXPECT_NE('0', achievements[status + 4]) << achievements;
}

// BACK on the offer's car list before the car is bought asks whether to leave the offer (YES lit beside NO);
// NO keeps the list on the offer with its gold price. The car's colours stand left of the offer's window, its
// caption clear of them.
TEST(TierOfferRoad, BackBeforeBuyingAsksWhetherToLeaveTheOfferAndNoKeepsIt)
{
    const KeptRoad& road = Road("tier-offer");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture list, leave, stay;
    ASSERT_TRUE(road.Capture("to-car-list", list) && road.Capture("to-leave", leave) &&
                road.Capture("to-stay", stay));
    EXPECT_GT(CountNear(leave, 560, 450, 720, 485, kButtonRed, 40), 3000) << "the question's YES";
    EXPECT_LT(CountNear(stay, 560, 450, 720, 485, kButtonRed, 40), 100) << "the question gone after NO";
    EXPECT_GT(CountNear(stay, 740, 490, 880, 510, kGoldButton, 40), 2000) << "the offer's gold price again";
    const Rgb white{255, 255, 255}, swatchWhite{239, 235, 231};
    EXPECT_GT(CountNear(list, 110, 300, 190, 360, swatchWhite, 20), 2000) << "the white swatch";
    EXPECT_GT(CountNear(list, 600, 315, 840, 345, white, 30), 600) << "the offer's caption";
}
