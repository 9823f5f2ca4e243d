#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>

// The paint shop's purchases on the customise road (Classes/Roads/Customise.txt), pixels of the 960 x 640
// capture, after the first race's 1449 cash and on the account's 100 gold: the STRIPES livery's cash price
// (3000) asks the not-enough question, whose CANCEL leaves the offer; the STAR livery's gold price asks
// first, and the question's CANCEL buys nothing until the price is pressed again and bought.
namespace
{
const Rgb kRedButton{222, 65, 33}, kDarkButton{41, 48, 66}, kPriceFace{231, 170, 41};
} // namespace

TEST(PaintShopPurchaseRoad, TheCashPriceBeyondTheCashAndACancelledQuestionBuyNothing)
{
    const KeptRoad& road = Road("customise");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture stripes, notEnough, star, cancelled;
    ASSERT_TRUE(road.Capture("cu-stripes-offer", stripes) && road.Capture("cu-not-enough", notEnough) &&
                road.Capture("cu-livery-offer", star) && road.Capture("cu-livery-cancelled", cancelled))
        << road.log;
    // Each offer's one price button in its window left of the car.
    for (const FramePicture* frame : {&stripes, &star, &cancelled})
        EXPECT_GT(CountNear(*frame, 170, 255, 280, 268, kPriceFace, 20), 1000) << "the offer's price button";
    // The not-enough question over the offer, with its CANCEL and STORE; no price button left to press.
    EXPECT_GT(CountNear(notEnough, 530, 478, 750, 492, kRedButton, 20), 2000) << "the question's STORE";
    EXPECT_GT(CountNear(notEnough, 210, 478, 430, 492, kDarkButton, 12), 2000) << "its CANCEL";
    EXPECT_LT(CountNear(notEnough, 170, 255, 280, 268, kPriceFace, 20), 100)
        << "the price under the question";
    // After the purchase question's CANCEL no question is left over the offer and nothing is taken off.
    EXPECT_LT(CountNear(cancelled, 500, 445, 660, 462, kRedButton, 20), 100)
        << "no question's BUY after CANCEL";
    const Rgb kBackLit{99, 186, 239};
    EXPECT_LT(CountNear(notEnough, 20, 5, 200, 40, kBackLit, 40), 100) << "BACK dimmed under the question";
    EXPECT_GT(CountNear(cancelled, 20, 5, 200, 40, kBackLit, 40), 1000) << "BACK lit again after CANCEL";
    ASSERT_EQ(1u, road.saves.count("a1000001")) << "the account's career";
    const std::string save = road.saves.at("a1000001");
    EXPECT_EQ("0", SaveValue(save, "PrimarySpent")) << save;
    // The STAR livery bought once after the second press: its five gold and the plate's five.
    EXPECT_EQ("10", SaveValue(save, "SecondarySpent")) << save;
}

// The application left and back while the event list is up: the list shows its tier again, its tiles where
// they were, and the Friend race tapped after it is raced (its line-up).
TEST(PaintShopPurchaseRoad, TheEventListShowsItsTierAgainAfterTheApplicationComesBack)
{
    const KeptRoad& road = Road("customise");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture back, lineup;
    ASSERT_TRUE(road.Capture("cu-events-active", back) && road.Capture("cu-lineup", lineup)) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "-> applicationDidResignActive()")) << road.log;
    const Rgb kClassTop{40, 170, 80}, kFriendTop{16, 89, 140};
    EXPECT_GT(CountNear(back, 40, 125, 160, 140, kClassTop, 40), 600) << "the Class series tile";
    EXPECT_GT(CountNear(back, 530, 128, 650, 140, kFriendTop, 30), 600) << "the Friend race tile";
    EXPECT_LT(CountNear(lineup, 530, 128, 650, 140, kFriendTop, 30), 100) << "the race's line-up after it";
}

// The list's energy tip on the same road, with 8 of 10 entries and 90 gold: the race entries panel's REFILL
// asks its gold price first, CANCEL fills nothing and the overlay's BACK returns to the list; on the Friend
// race's card the second round's tab, not yet open, keeps the first round chosen, and its first tab keeps it
// too.
TEST(PaintShopPurchaseRoad, TheRefillsQuestionIsCancelledAndTheCardKeepsItsOpenRound)
{
    const KeptRoad& road = Road("customise");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture panel, question, back, round2, round1;
    ASSERT_TRUE(road.Capture("cu-refill", panel) && road.Capture("cu-refill-question", question) &&
                road.Capture("cu-refill-back", back) && road.Capture("cu-card-round2", round2) &&
                road.Capture("cu-card-round1", round1))
        << road.log;
    const Rgb kRefill{231, 73, 41}, kQuestionButton{222, 60, 33}, kQuestionCancel{41, 48, 57};
    EXPECT_GT(CountNear(panel, 140, 430, 420, 450, kRefill, 20), 3000) << "the panel's REFILL";
    EXPECT_GT(CountNear(question, 500, 445, 660, 462, kQuestionButton, 20), 1500) << "the question's BUY";
    EXPECT_GT(CountNear(question, 300, 445, 460, 462, kQuestionCancel, 12), 1500) << "the question's CANCEL";
    // Back on the list: its tiles, no panel over them.
    const Rgb kClassTop{40, 170, 80};
    EXPECT_GT(CountNear(back, 40, 125, 160, 140, kClassTop, 40), 600) << "the list after BACK";
    EXPECT_LT(CountNear(back, 140, 430, 420, 450, kRefill, 20), 100) << "no REFILL after BACK";
    // The first round's tab underlined on the card after each tap, the others not.
    const Rgb kTabLine{255, 77, 41};
    for (const FramePicture* frame : {&round2, &round1})
    {
        EXPECT_GT(CountNear(*frame, 715, 346, 795, 350, kTabLine, 20), 120) << "the first round chosen";
        EXPECT_LT(CountNear(*frame, 790, 346, 920, 350, kTabLine, 20), 20) << "no other round chosen";
    }
    // Nothing filled: the entries the two races left, and no gold for the refill.
    ASSERT_EQ(1u, road.saves.count("a1000001")) << "the account's career";
    EXPECT_EQ("10", SaveValue(road.saves.at("a1000001"), "SecondarySpent")) << road.saves.at("a1000001");
}

// The number plate typed and its price question's CANCEL: the hub again with no question over it and the
// plate's gold kept; typed again, the plate is bought once.
TEST(PaintShopPurchaseRoad, ThePlatesCancelledQuestionKeepsTheGoldAndTheSecondTryBuysIt)
{
    const KeptRoad& road = Road("customise");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture cancelled;
    ASSERT_TRUE(road.Capture("cu-plate-cancelled", cancelled)) << road.log;
    const Rgb kRowFace{16, 24, 33}, kBackLit{99, 186, 239}, kQuestionButton{222, 60, 33};
    EXPECT_GT(CountNear(cancelled, 345, 150, 615, 230, kRowFace, 16), 10000) << "the hub's rows";
    EXPECT_GT(CountNear(cancelled, 20, 5, 200, 40, kBackLit, 40), 1000) << "BACK lit, no question up";
    EXPECT_LT(CountNear(cancelled, 200, 420, 760, 500, kQuestionButton, 20), 100) << "no question's buttons";
    ASSERT_EQ(1u, road.saves.count("a1000001")) << "the account's career";
    const std::string save = road.saves.at("a1000001");
    EXPECT_NE(std::string::npos, save.find("\"name\":\"KV 2030\"")) << save;
    EXPECT_EQ("10", SaveValue(save, "SecondarySpent")) << "one plate and one livery\n" << save;
}
