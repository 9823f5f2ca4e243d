#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <gtest/gtest.h>

// The sign-in screen's header on the settings and social road (Classes/Roads/SettingsAndSocial.txt) and its German
// relaunch, pixels of the 960 x 640 captures.

// The sign-in screen's header: the hint's "+" beside "Race your friends", not left of Sign in; the News badge over
// the News button while the news is unread, gone once its presentation has been played through, and still gone
// after the German relaunch of the same save.
TEST(SignInHeader, TheNewsBadgeGoesOnceTheNewsIsReadAndThePlusStandsByItsHint)
{
    const KeptRoad& road = Road("settings-and-social");
    const KeptRoad& german = Road("settings-and-social-de");
    ASSERT_TRUE(road.played) << road.Missing();
    ASSERT_TRUE(german.played) << german.Missing();
    FramePicture signin, read, relaunch;
    ASSERT_TRUE(road.Capture("ss-signin", signin) && road.Capture("ss-news-read", read)) << road.log;
    ASSERT_TRUE(german.Capture("de-signin", relaunch)) << german.log;
    const Rgb kBadge{255, 200, 60}, kHint{140, 150, 168}, kWhite{255, 255, 255};
    EXPECT_GT(CountNear(signin, 655, 115, 682, 140, kBadge, 60), 150) << "the badge of the unread news";
    EXPECT_LT(CountNear(read, 655, 115, 682, 140, kBadge, 60), 10) << "no badge once the news is read";
    EXPECT_LT(CountNear(relaunch, 655, 115, 682, 140, kBadge, 60), 10) << "no badge after the relaunch";
    EXPECT_GT(CountNear(signin, 375, 150, 392, 170, kHint, 30), 12) << "the hint's + beside its text";
    EXPECT_LT(CountNear(signin, 272, 60, 296, 82, kWhite, 40), 3) << "nothing left of Sign in";
}
