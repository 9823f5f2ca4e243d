#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The settings and social road (Classes/Roads/README.md, Classes/Roads/SettingsAndSocial.txt) and its relaunch on
// a German device, offline (Classes/Roads/SettingsGerman.txt): the options reached from the sign-in screen, its credits
// roll, invite and news panels, the sign-in screen's Share (signing in first), then the sign-in screen and the
// options again in German. The checks read the kept runs in build/roads/settings-and-social and -de.
namespace
{
// The options' music switch (on), the overlay's BACK face, the sign-in button's face, the invite's FACEBOOK face,
// the news panel's READ MORE face and its CLOSE accent, an option row's bullet.
const Rgb kSwitchOn{230, 70, 37}, kBack{41, 150, 222}, kSignIn{247, 105, 74}, kWhite{255, 255, 255},
    kReadMore{66, 77, 90}, kClose{239, 81, 49}, kDot{90, 97, 115};

bool ReadAll(const KeptRoad& road, std::initializer_list<std::pair<const char*, FramePicture*>> captures)
{
    bool read = true;
    for (const auto& [name, picture] : captures)
        read = road.Capture(name, *picture) && read;
    return read;
}
} // namespace

TEST(SettingsRoad, TheOptionsCreditsInviteNewsAndShareAreReachedByTaps)
{
    const KeptRoad& road = Road("settings-and-social");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture options, credits, invite, news, signin, share;
    ASSERT_TRUE(ReadAll(road, {{"ss-options", &options}, {"ss-credits", &credits}, {"ss-invite", &invite},
                               {"ss-news", &news}, {"ss-signin", &signin}, {"ss-share", &share}}))
        << road.log;

    EXPECT_GT(CountNear(options, 290, 186, 350, 206, kSwitchOn, 60), 200) << "the options' music switch, on";
    ExpectSquare(options, 110, 59, 2, kBack, "the overlay's BACK on the options", 12, 12);
    // The credits roll's lines cross the picture below its title, above the panel's BACK.
    EXPECT_GT(CountNear(credits, 300, 400, 660, 520, kWhite, 40), 300) << "the credits roll's lines";
    // The invite panel's title and its FACEBOOK row; the news panel's two buttons.
    EXPECT_GT(CountNear(invite, 390, 185, 570, 205, kWhite, 40), 100) << "INVITE FRIENDS";
    EXPECT_GT(CountNear(invite, 380, 335, 580, 365, kWhite, 40), 150) << "FACEBOOK";
    // Side by side under the banner: READ MORE left of CLOSE, nothing of either below them.
    ExpectSquare(news, 380, 300, 2, kReadMore, "the news' READ MORE", 12, 12);
    EXPECT_GT(CountNear(news, 500, 320, 660, 350, kClose, 24), 500) << "the news' CLOSE beside READ MORE";
    EXPECT_LT(CountNear(news, 300, 370, 660, 420, kClose, 24), 50) << "nothing stacked under them";
    // The options' four rows: a bullet beside the version and the account, none by the two empty rows of a
    // player signed in neither to the social network nor to Game Center.
    ExpectSquare(options, 320, 320, 1, kDot, "the version row's bullet", 12, 12);
    ExpectSquare(options, 320, 344, 1, kDot, "the account row's bullet", 12, 12);
    EXPECT_LT(CountNear(options, 310, 358, 330, 404, kDot, 12), 3) << "no bullet without a text";
    // The sign-in screen's Sign in, then Share: it signs in first (the button says Sign out) and offers the dialog.
    ExpectSquare(signin, 380, 120, 2, kSignIn, "the Sign in button", 12, 12);
    EXPECT_FALSE(Near(share.At(380, 120), kSignIn, 12, 12)) << "signed in: " << Describe(share.At(380, 120));
    EXPECT_EQ(1u, CountLines(road.log, "Social sign-in: signed in")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "Social dialog: feed")) << road.log;
}

TEST(SettingsRoad, ARelaunchOnAGermanDeviceShowsTheOptionsInGerman)
{
    const KeptRoad& english = Road("settings-and-social");
    const KeptRoad& road = Road("settings-and-social-de");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture options, englishOptions;
    ASSERT_TRUE(road.Capture("de-options", options) && english.Capture("ss-options", englishOptions)) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "LocalisationManager: loaded the table localisation_de")) << road.log;
    EXPECT_EQ(0u, CountLines(road.log, "LocalisationManager: loaded the table localisation_en")) << road.log;
    EXPECT_GT(CountNear(options, 290, 186, 350, 206, kSwitchOn, 60), 200) << "the German options' music switch";
    // The overlay's ZURÜCK is wider than its BACK.
    EXPECT_GT(CountNear(options, 20, 30, 200, 62, kWhite, 40), CountNear(englishOptions, 20, 30, 200, 62, kWhite, 40) + 40)
        << "ZURÜCK in place of BACK";
}
