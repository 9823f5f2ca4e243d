#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>

// The settings and social road's invites (Classes/Roads/SettingsAndSocial.txt): the invite panel's E-MAIL and
// MESSAGE, each sheet sent, each rewarded with race entries by a pop-up whose OK adds them.
TEST(InviteRoad, AMailAndAMessageSentAreEachRewardedWithARaceEntry)
{
    const KeptRoad& road = Road("settings-and-social");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    const Rgb kAccent{239, 81, 49}, kWhite{255, 255, 255};
    for (const char* capture : {"ss-invite-mail", "ss-invite-message"})
    {
        FramePicture popup;
        ASSERT_TRUE(road.Capture(capture, popup)) << road.log;
        EXPECT_GT(CountNear(popup, 400, 400, 560, 460, kAccent, 30), 4000) << capture << ": the pop-up's OK";
        EXPECT_GT(CountNear(popup, 340, 300, 620, 316, kWhite, 60), 250) << capture << ": the reward's text, \"1 race entry\"";
        EXPECT_GT(CountNear(popup, 440, 232, 520, 250, kWhite, 40), 150) << capture << ": INVITES";
    }
    const size_t mail = road.log.find("Compose sheet: mail");
    const size_t message = road.log.find("Compose sheet: message");
    ASSERT_NE(std::string::npos, mail) << road.log;
    ASSERT_NE(std::string::npos, message) << road.log;
    EXPECT_LT(mail, message);
    EXPECT_EQ(1u, CountLines(road.log, "Compose sheet: mail")) << road.log;
    // The full allowance of 10 and one entry for each invite rewarded: the mail, the message, and later on
    // the road the FACEBOOK invite and two messages more (the fourth message of the day earns none).
    const std::string save = road.saves.count("a1000001") ? road.saves.at("a1000001") : "";
    EXPECT_EQ("15", SaveValue(save, "Energy")) << save;
}
