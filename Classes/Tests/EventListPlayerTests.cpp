#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"
#include "Classes/Tests/ShippedPlay.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The race-event list (screen 2) in the real player on the shipped bundle, as ./run plays it (support/play.sh,
// the default phone of Classes/Device.txt, a frame clock of 0.05 s), driven from the garage's race entry by taps
// where the controls are drawn (points; the screen scale is 2): the server message is closed, the sign-in list
// is dragged to its play row, the garage list to its RACE row, which opens the list on the current tier's page
// (capture events-tier); a swipe to the left shows the next tier's page, locked (capture events-next); a swipe
// back and a tap on the first event's race button enter it, and Game UI 6's presentation takes the start
// (capture events-presentation). The career saved after the entry holds the energy lowered once by the cost.
//
// The phone is still the portrait one of main (640 x 960 pixels); the list's content is laid out for the
// landscape phone (960 x 640) the issue names, so the regions below are those the portrait frame shows of it.
namespace
{
namespace fs = std::filesystem;

// The art: tier 1's page picture (grey road) and tier 2's (green), the race button's face, the presentation's
// backdrop.
const Rgb kTierOnePicture{156, 166, 181}, kTierTwoPicture{41, 199, 115}, kRaceButton{231, 65, 33},
    kPresentationBackdrop{8, 12, 16};

struct EventListRun
{
    CommandResult run;
    FramePicture tier, next, presentation;
    bool read = false;
    std::string save;
};

// A finger drawn up the garage list by 280 points, from the frame on.
void DragGarageList(std::ostream& out, int frame)
{
    out << frame << " touch-began 0 160 380\n";
    for (int i = 1; i <= 35; ++i)
        out << frame + i << " touch-moved 0 160 " << 380 - 8 * i << "\n";
    out << frame + 41 << " touch-ended 0\n";
}

const EventListRun& EventListRunOnce()
{
    static EventListRun* run = nullptr;
    if (run != nullptr)
        return *run;
    run = new EventListRun;
    const fs::path root = fs::temp_directory_path() / ("vantle-events-" + std::to_string(::getpid()));
    const fs::path bundle = CopyBundle(root, VANTLE_BUNDLE_DIR, fs::path(VANTLE_BUNDLE_DIR) / "vantle-player");
    const fs::path script = root / "events.txt";
    {
        std::ofstream out(script);
        out << "160 touch-began 0 85 342\n163 touch-ended 0\n"; // the server message
        DragSignInList(out, 240);
        DragSignInList(out, 300);
        out << "370 touch-began 0 160 395\n372 touch-ended 0\n"; // the play row
        DragGarageList(out, 440);
        DragGarageList(out, 500);
        DragGarageList(out, 560);
        out << "620 touch-began 0 160 330\n622 touch-ended 0\n" // the RACE row
               "700 capture events-tier\n"
               "720 touch-began 0 300 200\n721 touch-moved 0 250 200\n722 touch-moved 0 180 200\n"
               "723 touch-moved 0 100 200\n724 touch-ended 0\n" // swipe left
               "780 capture events-next\n"
               "800 touch-began 0 100 200\n801 touch-moved 0 150 200\n802 touch-moved 0 220 200\n"
               "803 touch-moved 0 300 200\n804 touch-ended 0\n" // swipe right
               "860 touch-began 0 212 455\n862 touch-ended 0\n" // the race button on the card
               "960 capture events-presentation\n";
    }
    run->run = PlayWithScript(bundle, script, "--frames 980");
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
    ASSERT_EQ(640, r.tier.width);
    ASSERT_EQ(960, r.tier.height);
    for (const char* fault : {"Exception", "NullReference", "no screen prefab", "RaceEventListPanel: no"})
        EXPECT_EQ(std::string::npos, r.run.output.find(fault)) << fault << "\n" << r.run.output;
    // The current tier (1): its page's grey picture in the strip, the race button lit below the card.
    ExpectSquare(r.tier, 600, 180, 6, kTierOnePicture, "tier 1's page picture", 8, 10);
    ExpectSquare(r.tier, 280, 930, 3, kRaceButton, "the race button", 16, 12);
    EXPECT_FALSE(Near(r.tier.At(600, 180), kTierTwoPicture, 24, 24)) << Describe(r.tier.At(600, 180));
    // The next tier (2), locked: its green picture where tier 1's was, no race button.
    ExpectSquare(r.next, 600, 180, 6, kTierTwoPicture, "tier 2's page picture", 8, 10);
    EXPECT_FALSE(Near(r.next.At(280, 930), kRaceButton, 24, 24)) << Describe(r.next.At(280, 930));
    // The presentation: its dark backdrop over the list; neither page nor button shows.
    ExpectSquare(r.presentation, 600, 180, 6, kPresentationBackdrop, "the presentation's backdrop");
    ExpectSquare(r.presentation, 280, 930, 3, kPresentationBackdrop, "the presentation's backdrop");
    // One entry, handed over once, to the presentation.
    EXPECT_EQ(1u, CountLines(r.run.output, "RaceEventListPanel: entered '")) << r.run.output;
    EXPECT_EQ(1u, CountLines(r.run.output, "RaceEventListPanel: handed over to the presentation")) << r.run.output;
    EXPECT_EQ(0u, CountLines(r.run.output, "RaceEventListPanel: handed over to the race start")) << r.run.output;
    // The signed-in career holds the energy lowered by the first event's cost (1) once: 10 to 9.
    EXPECT_NE(std::string::npos, r.save.find("\nEnergy = 9\n")) << r.save;
}
} // namespace
