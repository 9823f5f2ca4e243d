#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The car delivery road (Classes/Roads/README.md, Classes/Roads/CarDelivery.txt): after the first race on an
// account granting 20000 cash, the Hatch bought with cash from Arden's car list outside the guided steps; its
// delivery pop-up, CLOSE, and the level-up panel the purchase's points opened once it closed.
namespace
{
const Rgb kPanelFace{24, 36, 49};
const Rgb kButtonRed{231, 69, 41};
} // namespace

TEST(CarDeliveryRoad, TheDeliveryPopupComesUpAndTheLevelUpPanelOnlyAfterItsClose)
{
    const KeptRoad& road = Road("car-delivery");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    for (const char* stage : {"the delivery", "the delivery closed"})
        EXPECT_GE(StageSeconds(road.log, stage), 0) << stage;
    FramePicture delivery, closed;
    ASSERT_TRUE(road.Capture("cd-delivery", delivery) && road.Capture("cd-closed", closed));
    // The delivery's window below its text, FINISH NOW lit right of CLOSE.
    EXPECT_GT(CountNear(delivery, 170, 320, 790, 400, kPanelFace, 12), 30000) << "the delivery's window";
    EXPECT_GT(CountNear(delivery, 530, 470, 750, 490, kButtonRed, 40), 3000) << "its FINISH NOW";
    // Then the level-up panel's CONTINUE where the delivery's window had its FINISH NOW.
    EXPECT_GT(CountNear(closed, 500, 430, 640, 460, kButtonRed, 40), 2500) << "the level-up panel's CONTINUE";
    EXPECT_LT(CountNear(closed, 660, 470, 750, 490, kButtonRed, 40), 100) << "FINISH NOW gone";
}

// The Hatch paid in cash and on its way (not yet in the garage), the starter still current; the purchase's
// achievement (31) reported.
TEST(CarDeliveryRoad, TheCarIsPaidAndOnItsWayWithItsAchievement)
{
    const KeptRoad& road = Road("car-delivery");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    const std::string save = road.Saves("anon");
    EXPECT_EQ("12000", SaveValue(save, "PrimarySpent")) << save;
    EXPECT_EQ("0", SaveValue(save, "SecondarySpent")) << save;
    const std::string arrivals = SaveValue(save, "PendingArrivals");
    EXPECT_NE(std::string::npos, arrivals.find("\"c\":\"hatch\"")) << arrivals;
    EXPECT_NE(std::string::npos, arrivals.find("\"w\":300.0")) << "the tier's five minutes\n" << arrivals;
    EXPECT_EQ(std::string::npos, SaveValue(save, "Garage").find("\"carKey\":\"hatch\"")) << save;
    EXPECT_EQ("\"starter\"", SaveValue(save, "CurrentCarKey")) << save;
    const std::string achievements = SaveValue(save, "AchievementProgress");
    const size_t record = achievements.find("\"i\":31,");
    ASSERT_NE(std::string::npos, record) << achievements;
    const size_t status = achievements.find("\"s\":", record);
    ASSERT_NE(std::string::npos, status) << achievements;
    EXPECT_NE('0', achievements[status + 4]) << achievements;
}

// After the level-up panel, Kestrel's car list on the same road: the Coupe's gold price, more than the 3 gold
// of the career, asks the not-enough question (CANCEL and STORE); CANCEL leaves the car list with its price,
// nothing bought.
TEST(CarDeliveryRoad, ACarPriceBeyondTheGoldAsksTheNotEnoughQuestion)
{
    const KeptRoad& road = Road("car-delivery");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture list, question, cancelled;
    ASSERT_TRUE(road.Capture("cd-kestrel", list) && road.Capture("cd-not-enough", question) &&
                road.Capture("cd-not-enough-cancelled", cancelled));
    const Rgb kPrice{231, 170, 41}, kCancel{41, 48, 66}, kBackLit{99, 186, 239};
    for (const FramePicture* frame : {&list, &cancelled})
    {
        EXPECT_GT(CountNear(*frame, 740, 495, 880, 510, kPrice, 20), 1500) << "the Coupe's price";
        EXPECT_GT(CountNear(*frame, 20, 5, 200, 40, kBackLit, 40), 1000) << "BACK lit";
    }
    EXPECT_GT(CountNear(question, 530, 478, 750, 492, kButtonRed, 30), 2000) << "the question's STORE";
    EXPECT_GT(CountNear(question, 210, 478, 430, 492, kCancel, 12), 2000) << "its CANCEL";
    EXPECT_LT(CountNear(question, 20, 5, 200, 40, kBackLit, 40), 100) << "BACK dimmed under the question";
    ASSERT_EQ(1u, road.saves.count("a1000001")) << "the account's career";
    EXPECT_EQ("0", SaveValue(road.saves.at("a1000001"), "SecondarySpent")) << road.saves.at("a1000001");
}
