#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The level-up panel's SHARE on the lost road (Classes/Roads/LostAndPaused.txt): the pop-up asking to share
// over the panel with its reward, TWITTER, the tweet sheet sent with the level's text; the share's reward
// paid once, after which the panel's SHARE offers no reward.
TEST(LevelUpShareRoad, TheTweetOfTheLevelUpIsSentAndRewarded)
{
    const KeptRoad& road = Road("lost");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture before, choice, after;
    ASSERT_TRUE(road.Capture("lost-levelup", before) && road.Capture("lost-share", choice) &&
                road.Capture("lost-shared", after))
        << road.log;
    const Rgb kAccent{239, 81, 49}, kWhite{255, 255, 255}, kCash{180, 219, 250};
    // The pop-up: its title, the reward line and TWITTER lit beside FACEBOOK.
    EXPECT_GT(CountNear(choice, 440, 232, 520, 250, kWhite, 40), 150) << "SHARE";
    EXPECT_GT(CountNear(choice, 488, 354, 530, 368, kCash, 40), 20) << "the reward's amount";
    EXPECT_GT(CountNear(choice, 500, 400, 660, 460, kAccent, 30), 4000) << "TWITTER";
    // The panel's SHARE with its reward's amount before, without it once the reward is paid.
    EXPECT_GT(CountNear(before, 420, 420, 462, 456, kCash, 30), 40) << "the share reward's amount";
    EXPECT_LT(CountNear(after, 420, 420, 462, 456, kCash, 30), 5) << "no reward left to share for";
    EXPECT_GT(CountNear(after, 500, 400, 640, 470, kAccent, 24), 2000) << "the panel back with its CONTINUE";

    EXPECT_EQ(1u, CountLines(road.log, "Compose sheet: tweet")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "Finished with Tweet Composer: sent")) << road.log;
    EXPECT_NE(std::string::npos, road.requests.find("[\"kind\",\"tweet\"]")) << road.requests;
    EXPECT_NE(std::string::npos,
              road.requests.find("[\"text\",\"I just reached driver level 2 in #Vantle!\"]"))
        << road.requests;
    const std::string save = road.saves.count("a1000001") ? road.saves.at("a1000001") : "";
    EXPECT_EQ("1", SaveValue(save, "StoreCounterA")) << "one tweet shared\n" << save;
    EXPECT_EQ("1", SaveValue(save, "AllowanceCountE")) << "one share reward in its interval\n" << save;
}

// The race entries panel's INVITE opens the invite panel with its three ways to invite (lost-invite); the
// overlay's BACK leads back to the race entries (lost-invite-back).
TEST(RaceEntriesInviteRoad, TheRaceEntriesInviteOpensTheInvitePanelAndBackReturnsToThem)
{
    const KeptRoad& road = Road("lost");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture invite, back;
    ASSERT_TRUE(road.Capture("lost-invite", invite) && road.Capture("lost-invite-back", back)) << road.log;
    const Rgb kAccent{239, 81, 49}, kWhite{255, 255, 255}, kFace{58, 65, 78};
    EXPECT_GT(CountNear(invite, 395, 186, 565, 204, kWhite, 40), 300) << "INVITE FRIENDS";
    EXPECT_GT(CountNear(invite, 320, 310, 640, 375, kAccent, 30), 10000) << "FACEBOOK";
    EXPECT_GT(CountNear(invite, 320, 390, 640, 530, kFace, 16), 6000) << "E-MAIL and MESSAGE";
    EXPECT_LT(CountNear(invite, 380, 110, 590, 140, kWhite, 60), 50) << "no RACE ENTRIES title over it";
    EXPECT_GT(CountNear(back, 380, 110, 590, 140, kWhite, 60), 800) << "RACE ENTRIES again";
}
