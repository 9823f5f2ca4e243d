#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"
#include "Classes/Tests/PlayabilityChecks.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>

// The first road (Classes/Roads/README.md): the first event's presentation through its tour before its Race
// button (captures ev-presentation, ev-presentation-2 to 4, ev-presentation-late), and the result of its race
// (race-result) with the figures the race measured. Pixels of the 960 x 640 captures.
namespace
{
const Rgb kWhite{255, 255, 255};

double Seconds(const std::smatch& m, int i)
{
    return std::stod(m[i].str());
}
} // namespace

// Every frame of the presentation's tour stands on the menus' backdrop: the screen's lower left, below the
// cards and beside the Race button, is drawn, not left black; and the entry's change label does not hang on.
TEST(PlayabilityFirstRoad, ThePresentationStandsOnABackdropThroughItsTour)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    for (const char* name : {"ev-presentation", "ev-presentation-2", "ev-presentation-3", "ev-presentation-4",
                             "ev-presentation-late"})
    {
        FramePicture frame;
        ASSERT_TRUE(road.Capture(name, frame)) << name;
        EXPECT_GT(CountDrawn(frame, 0, 400, 300, 640, 24), 50000) << name << ": the backdrop below the cards";
    }
    // The entry's "-2" shown when the race was entered is gone by the end of the tour: under the header's
    // energy figure nothing light is left.
    FramePicture late;
    ASSERT_TRUE(road.Capture("ev-presentation-late", late));
    EXPECT_LT(CountNear(late, 895, 78, 946, 102, Rgb{114, 204, 255}, 60), 10)
        << "a change label under the figure";
}

// The won result's five labels are all lit (RACE AGAIN and ENTRY PACKS work, so they are not drawn disabled),
// and the screen stands on the backdrop, not on the race camera's flat blue.
TEST(PlayabilityFirstRoad, TheResultLightsTheLabelsOfButtonsThatWorkOverTheBackdrop)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture result;
    ASSERT_TRUE(road.Capture("race-result", result)) << road.log;
    const int labels[] = {70, 250, 430, 610, 790};
    for (int i = 0; i < 5; ++i)
        EXPECT_GT(CountNear(result, labels[i], 600, labels[i] + 100, 620, kWhite, 40), 80)
            << "button " << i << " lit";
    const Rgb kFlatBlue{74, 130, 206};
    EXPECT_LT(CountNear(result, 0, 0, 960, 85, kFlatBlue, 30), 200) << "the flat blue above the window";
    EXPECT_GT(CountDrawn(result, 0, 0, 960, 85, 24), 20000) << "the backdrop above the window";
}

// The result's 0-60 and 1/8-mile figures are the race's own: the time the car reached 60 mph and the time it
// passed the eighth mile, as the race recorded them, which sit in order inside the quarter.
TEST(PlayabilityFirstRoad, TheResultsSplitsAreTheTimesTheRaceMeasured)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    std::smatch run, shown;
    const std::string number = "([0-9]+\\.[0-9]+)";
    ASSERT_TRUE(std::regex_search(road.log, run,
                                  std::regex("RaceStateRacing: the player's run: 30 mph at " + number +
                                             " s, 60 mph at " + number + " s, 1/8 mile at " + number +
                                             " s, 1/4 mile at " + number + " s")))
        << road.log;
    ASSERT_TRUE(std::regex_search(road.log, shown,
                                  std::regex("RaceResultScreen: the player's figures: 0-60 mph " + number +
                                             " s, 1/8 mile " + number + " s")))
        << road.log;
    EXPECT_EQ(run[2].str(), shown[1].str()) << "0-60 mph";
    EXPECT_EQ(run[3].str(), shown[2].str()) << "the eighth mile";
    const double thirty = Seconds(run, 1), sixty = Seconds(run, 2), eighth = Seconds(run, 3),
                 quarter = Seconds(run, 4);
    EXPECT_LT(thirty, sixty);
    EXPECT_LT(sixty, quarter);
    EXPECT_GT(eighth, 0.5 * quarter) << "the eighth mile takes more than half the quarter's time";
    EXPECT_LT(eighth, 0.8 * quarter);
}

// The presentation's cards and texts are drawn at a size a player reads, where the player looks: after the
// tour (ev-presentation-late) the message frame's red rule is wider than the old strip's 266 pixels, the kept
// card's label stands below the old strip's row, and that label, the message on the frame's tab and the
// series caption under the frame are text at least 12 to 13 pixels high, every one inside the screen and the
// caption above the Race button; during the tour (ev-presentation) the cards' labels and the caption are as
// large.
TEST(PlayabilityFirstRoad, ThePresentationsCardsAndCaptionsAreDrawnAtAReadableSize)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture tour, late;
    ASSERT_TRUE(road.Capture("ev-presentation", tour) && road.Capture("ev-presentation-late", late))
        << road.log;
    const LitBox rule = BoxNear(late, 0, 250, 960, 420, Rgb{240, 80, 50}, 40);
    EXPECT_GE(rule.Width(), 300) << "the frame's rule: " << Describe(rule);
    EXPECT_GE(rule.left, 8) << "inside the screen: " << Describe(rule);
    const LitBox label = BoxNear(late, 0, 290, 240, 345, kWhite, 60);
    EXPECT_GE(label.Height(), 13) << "the card's label: " << Describe(label);
    EXPECT_GE(label.top, 300) << "below the old row: " << Describe(label);
    EXPECT_GE(label.left, 8) << "inside the screen: " << Describe(label);
    const LitBox message = BoxNear(late, 575, 195, 960, 240, kWhite, 60);
    EXPECT_GE(message.Height(), 12) << "the message: " << Describe(message);
    EXPECT_LE(message.right, 945) << "the message inside the screen: " << Describe(message);
    const LitBox caption = BoxNear(late, 250, 470, 700, 538, kWhite, 60);
    EXPECT_GE(caption.Height(), 13) << "the series caption: " << Describe(caption);
    EXPECT_LT(caption.bottom, 538) << "above the Race button: " << Describe(caption);
    const LitBox tourLabels = BoxNear(tour, 0, 300, 700, 345, kWhite, 60);
    EXPECT_GE(tourLabels.Height(), 13) << "the tour's labels: " << Describe(tourLabels);
    const LitBox tourCaption = BoxNear(tour, 640, 380, 960, 480, kWhite, 60);
    EXPECT_GE(tourCaption.Height(), 13) << "the tour's series caption: " << Describe(tourCaption);
    EXPECT_LE(tourCaption.right, 950) << "inside the screen: " << Describe(tourCaption);
}

// The tour's first stop (ev-tour-first early in it, ev-tour-first-late as it ends): the card's caption stands
// still, centred below the cards and whole inside the screen, while the strip scrolls on; it does not scroll
// off the left edge with the cards.
TEST(PlayabilityFirstRoad, TheToursCaptionStandsCentredWhileTheCardsScroll)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    for (const char* name : {"ev-tour-first", "ev-tour-first-late"})
    {
        FramePicture frame;
        ASSERT_TRUE(road.Capture(name, frame)) << name;
        // Below the cards and their series label, above the screen's bottom edge.
        const LitBox caption = BoxNear(frame, 0, 458, 960, 640, kWhite, 60);
        ASSERT_GE(caption.Width(), 100) << name << ": the caption " << Describe(caption);
        EXPECT_GE(caption.Height(), 12) << name << ": " << Describe(caption);
        EXPECT_GE(caption.left, 8) << name << ": inside the screen " << Describe(caption);
        EXPECT_LE(caption.right, 952) << name << ": inside the screen " << Describe(caption);
        EXPECT_NEAR((caption.left + caption.right) / 2, 480, 30) << name << ": centred " << Describe(caption);
    }
}

// The list's first card is a Maker series event for Kestrel cars only (ev-list): for the starter its RACE
// button is drawn disabled, its label grey on the disabled face, with the requirement's line beside it saying
// why; the card the player races (the Tier ladder's, ev-card) shows the same button lit.
TEST(PlayabilityFirstRoad, ACardTheCarCannotRaceDimsItsRaceButton)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture list, card;
    ASSERT_TRUE(road.Capture("ev-list", list) && road.Capture("ev-card", card)) << road.log;
    const Rgb kRaceFace{239, 77, 49};
    // The button's face and its label, at the card's foot.
    EXPECT_LT(CountNear(list, 700, 578, 935, 632, kRaceFace, 30), 300) << "the lit face of a dead button";
    EXPECT_LT(CountNear(list, 760, 595, 870, 620, kWhite, 40), 30) << "the lit label of a dead button";
    EXPECT_GT(CountDrawn(list, 700, 578, 935, 632, 30), 8000) << "the disabled button is drawn";
    EXPECT_GT(CountNear(list, 740, 538, 890, 556, kWhite, 60), 60) << "the requirement's line";
    EXPECT_GT(CountNear(card, 700, 578, 935, 632, kRaceFace, 30), 5000) << "a card that can be raced";
    EXPECT_GT(CountNear(card, 760, 595, 870, 620, kWhite, 40), 150) << "its lit label";
}
