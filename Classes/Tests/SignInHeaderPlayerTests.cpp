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
    EXPECT_GT(CountNear(signin, 745, 93, 772, 120, kBadge, 60), 150) << "the badge of the unread news";
    EXPECT_LT(CountNear(read, 745, 93, 772, 120, kBadge, 60), 10) << "no badge once the news is read";
    EXPECT_LT(CountNear(relaunch, 745, 93, 772, 120, kBadge, 60), 10) << "no badge after the relaunch";
    EXPECT_GT(CountNear(signin, 375, 202, 392, 222, kHint, 30), 12) << "the hint's + beside its text";
    EXPECT_LT(CountNear(signin, 272, 120, 296, 142, kWhite, 40), 3) << "nothing left of Sign in";
}

// The sign-in screen's STATS in German (de-stats): its title in the panel and in the header, and each row's rule drawn inside the panel's frame,
// none of it past the frame's edges.
TEST(SignInHeader, TheStatsRulesStayInsideTheirPanel)
{
    const KeptRoad& german = Road("settings-and-social-de");
    ASSERT_TRUE(german.played) << german.Missing();
    FramePicture stats;
    ASSERT_TRUE(german.Capture("de-stats", stats)) << german.log;
    const Rgb kRule{33, 40, 49}, kWhite{255, 255, 255};
    EXPECT_GT(CountNear(stats, 420, 185, 540, 210, kWhite, 60), 200) << "the panel's title";
    EXPECT_GT(CountNear(stats, 450, 28, 510, 58, kWhite, 60), 150) << "the header's title";
    int outside = 0;
    for (int y = 257; y <= 467; y += 30)
        for (int row = y; row <= y + 1; ++row)
        {
            EXPECT_GT(CountNear(stats, 300, row, 660, row + 1, kRule, 4), 300) << "the rule at row " << row;
            outside += CountNear(stats, 225, row, 272, row + 1, kRule, 4) + CountNear(stats, 690, row, 735, row + 1, kRule, 4);
        }
    EXPECT_LT(outside, 20) << "the rules past the panel's edges";
}

// The sign-in screen's Sign in, Share and News stand below the header (ss-signin), clear of the level star and the
// counters drawn in it.
TEST(SignInHeader, TheSignInButtonsStandBelowTheHeader)
{
    const KeptRoad& road = Road("settings-and-social");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture signin;
    ASSERT_TRUE(road.Capture("ss-signin", signin)) << road.log;
    const Rgb kSignInFace{239, 81, 49}, kButtonFace{58, 65, 78};
    EXPECT_LT(CountNear(signin, 250, 0, 500, 78, kSignInFace, 40), 100) << "no Sign in over the level star";
    EXPECT_LT(CountNear(signin, 520, 0, 760, 78, kButtonFace, 12), 100) << "no Share or News over the counters";
    EXPECT_GT(CountNear(signin, 320, 95, 440, 160, kSignInFace, 40), 3000) << "Sign in below the header";
    EXPECT_GT(CountNear(signin, 520, 95, 740, 160, kButtonFace, 12), 1500) << "Share and News below it";
}
