#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The comeback road (Classes/Roads/README.md, Classes/Roads/Comeback.txt): the first road's career started again
// with the device's clock four days on. The checks read the kept run in build/roads/comeback.
namespace
{
const Rgb kFace{33, 36, 49};
const Rgb kOkRed{239, 77, 41};
const Rgb kWhite{247, 247, 255};
} // namespace

TEST(ComebackRoad, APlayerBackAfterThreeDaysGetsTheRewardOnceOverTheSignInScreen)
{
    const KeptRoad& road = Road("comeback");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(1u, CountLines(road.log, "NotificationManager: a comeback reward is due (A)")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "PopupManager: ComebackPrompt")) << road.log;

    FramePicture popup, after;
    ASSERT_TRUE(road.Capture("comeback-popup", popup)) << road.log;
    EXPECT_GT(CountNear(popup, 250, 250, 710, 380, kFace, 12), 30000) << "the pop-up's face";
    EXPECT_GT(CountNear(popup, 390, 228, 570, 255, kWhite, 30), 300) << "its title";
    EXPECT_GT(CountNear(popup, 390, 395, 570, 465, kOkRed, 40), 5000) << "its OK";
    ASSERT_TRUE(road.Capture("comeback-after", after)) << road.log;
    EXPECT_LT(CountNear(after, 390, 395, 570, 465, kOkRed, 40), 100) << "OK closed it";

    // The reward is the first road's career's gold of its tier, claimed once; its race count starts again and,
    // with no race since, no next reward is due.
    const KeptRoad& first = Road("first");
    const std::string before = first.saves.at("a1000001"), save = road.saves.at("a1000001");
    EXPECT_EQ("0", SaveValue(before, "SecondaryEarned")) << before;
    EXPECT_EQ("60", SaveValue(save, "SecondaryEarned")) << save;
    EXPECT_EQ(SaveValue(before, "PrimaryEarned"), SaveValue(save, "PrimaryEarned")) << save;
    EXPECT_EQ("1", SaveValue(save, "ComebackClaims")) << save;
    EXPECT_EQ("0", SaveValue(save, "ComebackRaceCount")) << save;
    EXPECT_EQ("209", SaveValue(save, "ComebackDueDate").substr(1, 3)) << save;
}
