#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The settings and social road (Classes/Roads/README.md) signs in from the sign-in screen's Share: the reward the
// sign-in screen promised is paid into the signed-in career once, by the server game settings' amount.
TEST(SignInRewardRoad, TheFirstSignInPaysThePromisedGoldOnce)
{
    const KeptRoad& road = Road("settings-and-social");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(1u, CountLines(road.log, "iOSEvents: the sign-in reward of 5 paid")) << road.log;
    const std::string save = road.Saves("anon");
    EXPECT_EQ("5", SaveValue(save, "SecondaryEarned")) << save;
    EXPECT_EQ("true", SaveValue(save, "SavedFlagC")) << "the reward no longer pending\n" << save;
}
