#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <gtest/gtest.h>

// The tier's car offer on the offer lost road (Classes/Roads/OfferLost.txt), pixels of the 960 x 640 capture:
// DECLINE asks first, and its RECONSIDER goes on as ACCEPT does, to the choice of the store or the stake
// race; the stake race's question has RACE and BACK, and BACK returns to the offer, which is still offered.
namespace
{
const Rgb kLit{231, 166, 33}, kPlain{41, 48, 66}, kWhite{255, 255, 255};

// The window's left and right buttons: which of them is lit.
void ExpectButtons(const FramePicture& frame, bool leftLit, const char* what)
{
    EXPECT_GT(CountNear(frame, 220, 535, 440, 548, leftLit ? kLit : kPlain, 20), 2000)
        << what << ": the left button";
    EXPECT_GT(CountNear(frame, 520, 535, 740, 548, leftLit ? kPlain : kLit, 20), 2000)
        << what << ": the right button";
}
} // namespace

TEST(OfferChoicesRoad, DeclineAndTheStakesBackLeadBackToTheOffer)
{
    const KeptRoad& road = Road("offer-lost");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture offer, decline, choice, stake, again;
    ASSERT_TRUE(road.Capture("ol-offer", offer) && road.Capture("ol-decline", decline) &&
                road.Capture("ol-choice", choice) && road.Capture("ol-stake", stake) &&
                road.Capture("ol-offer-again", again))
        << road.log;
    // The offer: DECLINE beside ACCEPT lit, with the car's picture; the same after the stake's BACK.
    for (const FramePicture* frame : {&offer, &again})
    {
        ExpectButtons(*frame, false, "the offer");
        EXPECT_GT(CountNear(*frame, 390, 205, 570, 275, kWhite, 20), 5000) << "the offer's car";
    }
    // The decline question's RECONSIDER lit; the choice after it (STORE lit), the stake's RACE lit beside
    // BACK.
    ExpectButtons(decline, true, "the decline question");
    ExpectButtons(choice, true, "the choice");
    ExpectButtons(stake, true, "the stake race's question");
    for (const FramePicture* frame : {&decline, &choice, &stake})
        EXPECT_LT(CountNear(*frame, 390, 205, 570, 275, kWhite, 20), 1000) << "no car over the questions";
}
