#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"
#include "Classes/Tests/ShippedPlay.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The race-event list (screen 2) in the real player on the shipped bundle, as ./run plays it
// (support/play.sh, the default phone of Classes/Device.txt at 960 x 640 pixels, a frame clock of 0.05 s),
// driven from the garage's race entry by taps where the controls are drawn (points; the screen scale is 2):
// the server message is closed, the sign-in list is dragged to its play row, the first guided prompt's pop-up
// in the garage is closed with OK, the garage list is dragged to its RACE row, which opens the list on the
// current tier's page (capture events-tier); a swipe to the left shows the next tier's page, locked (capture
// events-next); a swipe back, a tap on the tier ladder's tile (the first event the starter car may enter: the
// card's own event asks for other cars) and a tap on the card's race button enter it, and the presentation
// takes the start (capture events-presentation). The regions checked: each tier's page picture in the strip,
// the lit page dot, the first-visit notice's text, the presentation's first card. The career saved after the
// entry holds the energy lowered once by the cost.
namespace
{
namespace fs = std::filesystem;

// The art: tier 1's page picture (grey road) and tier 2's (green), both under the list's shade, the race
// button's face; the page dots' grey art, tinted by tier 1's and tier 2's
// colours when lit.
const Rgb kTierOnePicture{66, 73, 82}, kTierTwoPicture{16, 85, 57}, kRaceButton{235, 77, 45},
    kRaceButtonDimmed{41, 44, 49}, kDotUnlit{90, 97, 115}, kDotTierOne{66, 0, 0}, kDotTierTwo{82, 52, 0};

// The page dots' row: dot i at x 192 + 24 i, y 607; a dot's disc is 12 pixels wide, the lit one's 16.
int DotX(int i)
{
    return 192 + 24 * i;
}

// The pixels of the rectangle that are near white (text on the dark frames).
int CountWhite(const FramePicture& frame, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Near(frame.At(x, y), Rgb{255, 255, 255}, 40, 40))
                ++n;
    return n;
}

// The lit dot in its colour and wider than the unlit one beside it (7 pixels off its centre: inside a lit
// disc, outside an unlit one).
void ExpectLitDot(const FramePicture& frame, int lit, int unlit, Rgb colour, const std::string& what)
{
    ExpectSquare(frame, DotX(lit), 607, 3, colour, what + ": the lit dot", 8, 8);
    ExpectSquare(frame, DotX(unlit), 607, 3, kDotUnlit, what + ": an unlit dot", 8, 8);
    EXPECT_TRUE(Near(frame.At(DotX(lit) - 7, 607), colour, 8, 8))
        << what << ": the lit dot is larger, " << Describe(frame.At(DotX(lit) - 7, 607));
    EXPECT_FALSE(Near(frame.At(DotX(unlit) - 7, 607), kDotUnlit, 8, 8))
        << what << ": the unlit dot is smaller, " << Describe(frame.At(DotX(unlit) - 7, 607));
}

struct EventListRun
{
    CommandResult run;
    FramePicture tier, next, presentation;
    bool read = false;
    std::string save;
};

// A finger drawn up the garage list by 240 points, from the frame on.
void DragGarageList(std::ostream& out, int frame)
{
    out << frame << " touch-began 0 240 270\n";
    for (int i = 1; i <= 30; ++i)
        out << frame + i << " touch-moved 0 240 " << 270 - 8 * i << "\n";
    out << frame + 36 << " touch-ended 0\n";
}

const EventListRun& EventListRunOnce()
{
    static EventListRun* run = nullptr;
    if (run != nullptr)
        return *run;
    run = new EventListRun;
    const fs::path root = fs::temp_directory_path() / ("vantle-events-" + std::to_string(::getpid()));
    const fs::path bundle =
        CopyBundle(root, VANTLE_BUNDLE_DIR, fs::path(VANTLE_BUNDLE_DIR) / "vantle-player");
    const fs::path script = root / "events.txt";
    {
        std::ofstream out(script);
        out << kCloseTheTeamsMessage;
        DragSignInList(out, 240);
        DragSignInList(out, 300);
        out << "370 touch-began 0 240 290\n372 touch-ended 0\n"  // the play row
               "430 touch-began 0 240 233\n432 touch-ended 0\n"; // OK on the first guided prompt's pop-up
        DragGarageList(out, 470);
        DragGarageList(out, 520);
        DragGarageList(out, 570);
        out << "620 touch-began 0 240 225\n622 touch-ended 0\n" // the RACE row
               "700 capture events-tier\n"
               "720 touch-began 0 300 150\n721 touch-moved 0 250 150\n722 touch-moved 0 180 150\n"
               "723 touch-moved 0 100 150\n724 touch-ended 0\n" // swipe left
               "780 capture events-next\n"
               "800 touch-began 0 100 150\n801 touch-moved 0 150 150\n802 touch-moved 0 220 150\n"
               "803 touch-moved 0 300 150\n804 touch-ended 0\n" // swipe right
               "860 touch-began 0 130 155\n862 touch-ended 0\n" // the tier ladder's tile
               "910 touch-began 0 408 303\n912 touch-ended 0\n" // the race button on the card
               "1000 capture events-presentation\n";
    }
    run->run = PlayWithScript(bundle, script, "--frames 1010");
    const fs::path documents = bundle / "Sandbox" / "Documents";
    run->read = ReadFramePNG(documents / "events-tier.png", run->tier) &&
                ReadFramePNG(documents / "events-next.png", run->next) &&
                ReadFramePNG(documents / "events-presentation.png", run->presentation);
    KeepCaptures(bundle, {"events-tier.png", "events-next.png", "events-presentation.png"});
    run->save = DumpSaves(bundle, "anon");
    fs::remove_all(root);
    return *run;
}

TEST(EventListPlayer, TheTierPagesSwipeAndTheFirstEventIsEnteredOnceIntoThePresentation)
{
    const EventListRun& r = EventListRunOnce();
    ASSERT_EQ(0, r.run.status) << r.run.output;
    ASSERT_TRUE(r.read) << r.run.output;
    ASSERT_EQ(960, r.tier.width);
    ASSERT_EQ(640, r.tier.height);
    for (const char* fault : {"Exception", "NullReference", "no screen prefab", "RaceEventListPanel: no"})
        EXPECT_EQ(std::string::npos, r.run.output.find(fault)) << fault << "\n" << r.run.output;
    // The current tier (1): its page's grey picture beside the card; the card first chosen is a Maker series
    // event the starter cannot race, so the race button at the card's foot is dimmed.
    ExpectSquare(r.tier, 630, 290, 6, kTierOnePicture, "tier 1's page picture", 8, 10);
    ExpectSquare(r.tier, 760, 607, 3, kRaceButtonDimmed, "the dimmed race button", 16, 12);
    EXPECT_FALSE(Near(r.tier.At(630, 290), kTierTwoPicture, 24, 24)) << Describe(r.tier.At(630, 290));
    ExpectLitDot(r.tier, 0, 1, kDotTierOne, "tier 1");
    // The tip in the board's free middle, its text drawn on its frame.
    EXPECT_GT(CountWhite(r.tier, 365, 270, 595, 330), 300) << "the tip's text";
    // The next tier (2), locked: its green picture where tier 1's was, no race button.
    ExpectSquare(r.next, 630, 290, 6, kTierTwoPicture, "tier 2's page picture", 8, 10);
    EXPECT_FALSE(Near(r.next.At(760, 607), kRaceButton, 24, 24)) << Describe(r.next.At(760, 607));
    ExpectLitDot(r.next, 1, 0, kDotTierTwo, "tier 2");
    // The presentation over the list: neither page nor button shows; its first card's captions in a row below
    // the header, the tour past the first, three of them on the screen a card's length apart.
    EXPECT_FALSE(Near(r.presentation.At(630, 290), kTierOnePicture, 24, 24))
        << Describe(r.presentation.At(630, 290));
    EXPECT_FALSE(Near(r.presentation.At(760, 607), kRaceButton, 24, 24))
        << Describe(r.presentation.At(760, 607));
    for (int caption = 0; caption < 3; ++caption)
        EXPECT_GT(CountWhite(r.presentation, 60 + 221 * caption, 310, 215 + 221 * caption, 335), 40)
            << "the first card's caption " << caption + 1;
    // One entry, handed over once, to the presentation.
    EXPECT_EQ(1u, CountLines(r.run.output, "RaceEventListPanel: entered '")) << r.run.output;
    EXPECT_EQ(1u, CountLines(r.run.output, "RaceEventListPanel: handed over to the presentation"))
        << r.run.output;
    EXPECT_EQ(0u, CountLines(r.run.output, "RaceEventListPanel: handed over to the race start"))
        << r.run.output;
    // The signed-in career holds the energy lowered once by the entered event's cost (the ladder's 2): 10
    // to 8.
    EXPECT_EQ(1u, CountLines(r.run.output, "RaceEventListPanel: entered 'EVENT_T0_LADDER_0' for 2 energy"))
        << r.run.output;
    EXPECT_NE(std::string::npos, r.save.find("\nEnergy = 8\n")) << r.save;
}
} // namespace
