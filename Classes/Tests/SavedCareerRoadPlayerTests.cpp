#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The saved-career road (Classes/Roads/README.md, Classes/Roads/SavedCareer.txt): a fresh device whose
// account answer carries the career the first road saved (one race run and won). The offer of the career
// found online, KEEP MINE and its question, BACK to the offer, RESTORE and its question, YES; the game starts
// again on it.
namespace
{
const Rgb kButtonRed{231, 69, 41};
const Rgb kButtonGrey{49, 56, 69};
} // namespace

// The offer names both careers' cars and the online one's date; each choice asks again before it acts, and
// going back shows the offer again.
TEST(SavedCareerRoad, TheOfferAsksBeforeEachChoiceAndBackShowsItAgain)
{
    const KeptRoad& road = Road("saved-career");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(2u, CountLines(road.log, "\nPopupManager: SavedCareerOffer")) << road.log;
    EXPECT_EQ(2u, CountLines(road.log, "\nPopupManager: SavedCareerConfirm")) << road.log;
    FramePicture offer, again, keep, restore;
    ASSERT_TRUE(road.Capture("sv-offer", offer) && road.Capture("sv-offer-again", again) &&
                road.Capture("sv-confirm-keep", keep) && road.Capture("sv-confirm-restore", restore));
    // KEEP MINE grey left of RESTORE red on the offer, both times; YES grey left of BACK red on each
    // question.
    for (const FramePicture* picture : {&offer, &again, &keep, &restore})
    {
        EXPECT_GT(CountNear(*picture, 300, 400, 460, 460, kButtonGrey, 30), 2000) << "the left button";
        EXPECT_GT(CountNear(*picture, 500, 400, 660, 460, kButtonRed, 40), 3000) << "the right button";
    }
}

// RESTORE and YES: the online career written as the account's, the choice posted to the account service, the
// downloaded file gone and the game restarted once with the restore's reason.
TEST(SavedCareerRoad, TheRestoredCareerIsTheOneFoundOnline)
{
    const KeptRoad& road = Road("saved-career");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(
        1u, CountLines(road.log,
                       "\nAssetSystemManager: the downloaded career of 'a1000001' replaces the current one"))
        << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "\nGameReset: reset with reason 3")) << road.log;
    EXPECT_EQ(std::string::npos, road.log.find("the current career is kept")) << road.log;
    EXPECT_EQ(1u, CountLines(road.requests, "downloaded career restored")) << road.requests;
    EXPECT_EQ(0u, CountLines(road.requests, "downloaded career declined")) << road.requests;
    const std::string save = road.Saves("anon");
    EXPECT_EQ("1", SaveValue(save, "RacesRun")) << save;
    EXPECT_EQ("1", SaveValue(save, "RacesWon")) << save;
    EXPECT_NE("0", SaveValue(save, "PrimaryEarned")) << save;
}
