#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The tier finale's SHARE on the tier won road (Classes/Roads/TierWon.txt), pixels of the 960 x 640 capture:
// the pop-up asking to share over the finale, its TWITTER; the tweet sheet sent with the tier the finale
// opened; the share's reward paid once, after which the finale's SHARE offers no reward and CONTINUE goes on.
TEST(TierFinaleShareRoad, TheFinalesTweetNamesTheOpenedTierAndIsRewarded)
{
    const KeptRoad& road = Road("tier-won");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture before, choice, after;
    ASSERT_TRUE(road.Capture("tier-finale", before) && road.Capture("tier-finale-share", choice) &&
                road.Capture("tier-finale-shared", after))
        << road.log;
    const Rgb kTwitter{222, 60, 33}, kFacebook{41, 48, 57}, kCash{180, 219, 250}, kContinue{231, 65, 33};
    EXPECT_GT(CountNear(choice, 500, 445, 660, 462, kTwitter, 20), 1500) << "TWITTER";
    EXPECT_GT(CountNear(choice, 300, 445, 460, 462, kFacebook, 12), 1500) << "FACEBOOK";
    // The finale's SHARE with its reward's amount before, without it once paid; CONTINUE beside it.
    EXPECT_GT(CountNear(before, 400, 525, 425, 545, kCash, 40), 20) << "the share reward's amount";
    EXPECT_LT(CountNear(after, 400, 525, 425, 545, kCash, 40), 3) << "no reward left to share for";
    for (const FramePicture* frame : {&before, &after})
        EXPECT_GT(CountNear(*frame, 560, 545, 700, 558, kContinue, 24), 1000) << "the finale's CONTINUE";

    EXPECT_EQ(1u, CountLines(road.log, "Compose sheet: tweet")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "Finished with Tweet Composer: sent")) << road.log;
    EXPECT_NE(std::string::npos, road.requests.find("[\"text\",\"I unlocked tier 2 in #Vantle!\"]"))
        << road.requests;
    ASSERT_EQ(1u, road.saves.count("a1000001")) << "the account's career";
    const std::string save = road.saves.at("a1000001");
    EXPECT_EQ("1", SaveValue(save, "StoreCounterA")) << "one tweet shared\n" << save;
    EXPECT_EQ("1", SaveValue(save, "AllowanceCountE")) << "one share reward in its interval\n" << save;
}
