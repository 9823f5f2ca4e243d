#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The game services signed in as another player (Classes/Roads/GameServicesPlayer.txt): the relaunch of the
// every screen road's sandbox, whose account is linked to the first player, on a device whose game-services
// player is G:2000000002. The notice says so once, with its texts from the tables; its OK asks for the other
// player's account and restarts the game, which comes back to the sign-in screen.
TEST(GameServicesPlayerRoad, TheNoticeOfAnotherPlayerRestartsTheGameWithThatPlayersAccount)
{
    const KeptRoad& road = Road("game-services-player");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture notice, after;
    ASSERT_TRUE(road.Capture("gp-notice", notice) && road.Capture("gp-after", after)) << road.log;
    const Rgb kAccent{239, 81, 49}, kWhite{255, 255, 255}, kSignIn{247, 105, 74};
    EXPECT_GT(CountNear(notice, 400, 232, 560, 250, kWhite, 40), 200) << "GAME CENTER";
    EXPECT_GT(CountNear(notice, 280, 292, 680, 324, kWhite, 60), 400) << "the notice's two lines";
    EXPECT_GT(CountNear(notice, 400, 400, 560, 460, kAccent, 30), 4000) << "its OK";
    EXPECT_GT(CountNear(notice, 452, 424, 508, 452, kWhite, 40), 150) << "OK";
    EXPECT_LT(CountNear(notice, 410, 424, 450, 452, kWhite, 40), 10)
        << "nothing before OK (no missing key's ###)";

    EXPECT_EQ(1u, CountLines(road.log, "PopupManager: GameServicesPlayerChanged")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "GameReset: reset with reason 7")) << road.log;
    EXPECT_NE(std::string::npos, road.requests.find("[\"pid\",\"G:2000000002\"],[\"name\",\"Rival\"]"))
        << "the other player's account asked for\n"
        << road.requests;
    // After the restart: the sign-in screen, signed out of the social network, under the new account's
    // message.
    ExpectSquare(after, 380, 120, 2, kSignIn, "Sign in", 12, 12);
    EXPECT_EQ(1u, CountLines(road.log, "PopupManager: server_message")) << road.log;
}
