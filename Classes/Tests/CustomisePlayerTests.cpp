#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/HostTextRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"
#include "Classes/Tests/ShippedPlay.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The customise screens in the real player on the shipped bundle, as ./run plays it (support/play.sh, the
// default phone in landscape at 960x640, a frame clock of 0.05 s, 100 gold on the account), driven from the
// garage (once the first guided prompt's pop-up is closed) by taps where the controls are drawn (points; the
// screen scale is 2). The plate: the garage list is drawn up to its customise row, the customise hub opens
// and its number plate row opens the plate panel (capture custom-plate-before), a text is typed on the
// keyboard stand-in (capture custom-plate-typed, its plate the engine host's render of the panel's plate
// label with the cleaned text) and Done asks the price, whose Buy pays (capture custom-plate-after). The
// upgrade, in a second run: the garage's upgrades row opens the upgrades screen on the engine's stage 1
// (capture custom-upgrade-before), its gold price and the confirmation's Buy buy and fit it (capture
// custom-upgrade). The saves hold the cleaned plate text, the lower gold and the engine owned and fitted at
// stage 1; the log has the purchase's event 5 after the stats run.
namespace
{
namespace fs = std::filesystem;

// The plate's face and its text colour, the rows' face, the pop-ups' accent button.
const Rgb kPlateFace{245, 245, 245}, kPlateText{25, 25, 25}, kRowFace{16, 24, 33}, kAccent{239, 81, 49};
// The foot of an accent button, under its label.
const Rgb kButtonFoot{222, 60, 30};

// One road's run: the player's output, the captures it read, the saves and the simulator's requests.
struct RoadRun
{
    CommandResult run;
    std::vector<FramePicture> captures;
    bool read = false;
    std::string save, requests;
};

void Start(std::ostream& out)
{
    out << kCloseTheTeamsMessage;
    DragSignInList(out, 240);
    DragSignInList(out, 300);
    out << "370 touch-began 0 240 290\n372 touch-ended 0\n"  // the sign-in list's play row: the garage
           "430 touch-began 0 240 233\n432 touch-ended 0\n"; // OK on the first guided prompt's pop-up
}

enum class Road
{
    Plate,
    Upgrade,
    Tuning
};

void ToCustomise(std::ostream& out)
{
    out << "500 touch-began 0 240 250\n"; // the garage list drawn up to its customise row
    for (int i = 1; i <= 27; ++i)
        out << 500 + i << " touch-moved 0 240 " << 250 - 4 * i << "\n";
    out << "530 touch-ended 0\n"
           "560 touch-began 0 240 195\n562 touch-ended 0\n"; // Customise
}

fs::path Script(const fs::path& root, const std::string& name, Road road)
{
    const fs::path script = root / name;
    std::ofstream out(script);
    Start(out);
    if (road == Road::Tuning)
    {
        ToCustomise(out);
        out << "630 touch-began 0 240 100\n632 touch-ended 0\n" // Tuning
               "710 touch-began 0 334 272\n712 touch-ended 0\n" // the Nitrous tab
               "770 touch-began 0 427 272\n772 touch-ended 0\n" // the Dyno tab, drawn to the right of it
               "820 capture custom-tuning-dyno-offer\n"
               "830 touch-began 0 240 163\n832 touch-ended 0\n" // Run the dyno
               "900 capture custom-tuning-dyno\n";
    }
    else if (road == Road::Plate)
    {
        ToCustomise(out);
        out << "630 touch-began 0 240 250\n632 touch-ended 0\n" // Number plate
               "690 capture custom-plate-before\n"
               "700 keyboard-type abc-1234x\n"
               "720 capture custom-plate-typed\n"
               "730 keyboard-done\n"
               "800 touch-began 0 320 235\n802 touch-ended 0\n" // the price question's Buy
               "870 capture custom-plate-after\n";
    }
    else
    {
        out << "500 touch-began 0 240 225\n502 touch-ended 0\n" // Upgrades
               "560 capture custom-upgrade-before\n"
               "570 touch-began 0 285 130\n572 touch-ended 0\n" // the gold price
               "620 touch-began 0 327 235\n623 touch-ended 0\n" // the confirmation's Buy, right of the tabs
                                                                // and the stage selector
               "700 touch-began 0 285 215\n702 touch-ended 0\n" // the upgrade's experience: the level-up
                                                                // panel's CONTINUE
               "770 capture custom-upgrade\n";
    }
    return script;
}

struct RoadPlay
{
    const char* name;
    int frames;
    std::vector<std::string> captures;
};

// Each road is played once per process, only by the test that checks it.
const RoadRun& Play(Road road)
{
    static RoadRun* runs[3] = {nullptr, nullptr, nullptr};
    RoadRun*& run = runs[int(road)];
    if (run != nullptr)
        return *run;
    run = new RoadRun;
    static const RoadPlay plays[3] = {
        {"plate", 880, {"custom-plate-before.png", "custom-plate-typed.png", "custom-plate-after.png"}},
        {"upgrade", 780, {"custom-upgrade-before.png", "custom-upgrade.png"}},
        {"tuning", 910, {"custom-tuning-dyno-offer.png", "custom-tuning-dyno.png"}}};
    const RoadPlay& play = plays[int(road)];
    const fs::path root = fs::temp_directory_path() /
                          ("vantle-customise-" + std::string(play.name) + "-" + std::to_string(::getpid()));
    const fs::path bundle =
        CopyBundle(root / play.name, VANTLE_BUNDLE_DIR, fs::path(VANTLE_BUNDLE_DIR) / "vantle-player");
    run->run =
        PlayWithScript(bundle, Script(root, std::string(play.name) + ".txt", road),
                       "--frames " + std::to_string(play.frames), "VANTLE_PLAY_ACCOUNT='secondary = 100' ");
    const fs::path documents = bundle / "Sandbox" / "Documents";
    run->captures.resize(play.captures.size());
    run->read = true;
    for (size_t i = 0; i < play.captures.size(); ++i)
        run->read = run->read && ReadFramePNG(documents / play.captures[i], run->captures[i]);
    KeepCaptures(bundle, play.captures);
    run->save = DumpSaves(bundle);
    std::ifstream requests(root / play.name / "service-simulator" / "requests.jsonl");
    run->requests.assign(std::istreambuf_iterator<char>(requests), std::istreambuf_iterator<char>());
    fs::remove_all(root);
    return *run;
}

void ExpectClean(const CommandResult& run)
{
    ASSERT_EQ(0, run.status) << run.output;
    for (const char* fault :
         {"Exception", "NullReference", "no screen prefab", "no button prefab", "no keyboard"})
        EXPECT_EQ(std::string::npos, run.output.find(fault)) << fault << "\n" << run.output;
}

TEST(CustomisePlayer, APlateTypedOnTheKeyboardIsCleanedShownAndPaidFor)
{
    const RoadRun& r = Play(Road::Plate);
    ExpectClean(r.run);
    ASSERT_TRUE(r.read) << r.run.output;
    const FramePicture &plateBefore = r.captures[0], &plateTyped = r.captures[1], &plateAfter = r.captures[2];
    ASSERT_EQ(960, plateBefore.width);
    ASSERT_EQ(640, plateBefore.height);
    // The plate's face (y 0.55 above the centre) is blank before typing and shows the text after.
    const int x0 = 300, x1 = 660, y0 = 160, y1 = 262;
    ExpectSquare(plateBefore, 480, 210, 20, kPlateFace, "the blank plate", 12, 12);
    EXPECT_EQ(0, CountNear(plateBefore, x0, y0, x1, y1, kPlateText, 20));
    EXPECT_GT(CountNear(plateTyped, x0, y0, x1, y1, kPlateText, 20), 1500) << "the typed text on the plate";
    // Seven characters: the eighth and the dash never reach the plate, whose right end stays blank.
    EXPECT_EQ(0, CountNear(plateTyped, 640, y0, 665, y1, kPlateText, 20));
    // The typed plate is what the engine host draws of the panel's own plate label with the cleaned text,
    // over the plate's face.
    const PixelBox plate{x0, y0, x1, y1};
    const Rgb face = FaceColour(plateTyped, plate);
    FramePicture rendered;
    std::string host;
    ASSERT_TRUE(RenderScreenText(fs::path(VANTLE_BUNDLE_DIR) / "Data", "Screen33_Prefab", "Plate Label",
                                 "ABC1234", face, plateTyped.width, plateTyped.height,
                                 "custom-plate-typed-host", rendered, host))
        << host;
    ExpectSameText(plateTyped, plate, rendered, face, "the typed plate");
    // Paid: the panel is gone and the customise hub's rows show again.
    ExpectSquare(plateAfter, 420, 350, 6, kRowFace, "the paint shop row", 6, 6);
    EXPECT_LT(CountNear(plateAfter, x0, y0, x1, y1, kPlateFace, 12), 2000);
    EXPECT_NE(std::string::npos, r.save.find("\"name\":\"ABC1234\"")) << r.save;
    EXPECT_NE(std::string::npos, r.save.find("SecondarySpent = 5")) << r.save;
}

TEST(CustomisePlayer, AnEngineStageBoughtWithGoldIsOwnedAndFitted)
{
    const RoadRun& r = Play(Road::Upgrade);
    ExpectClean(r.run);
    ASSERT_TRUE(r.read) << r.run.output;
    const FramePicture &upgradeBefore = r.captures[0], &upgrade = r.captures[1];
    ASSERT_EQ(960, upgrade.width);
    ASSERT_EQ(640, upgrade.height);
    // The heading on the title band at the top left changes from the stock text.
    int changed = 0;
    for (int y = 96; y < 144; ++y)
        for (int x = 20; x < 240; ++x)
            changed += Near(upgradeBefore.At(x, y),
                            {upgrade.At(x, y)[0], upgrade.At(x, y)[1], upgrade.At(x, y)[2]}, 10, 10)
                           ? 0
                           : 1;
    EXPECT_GT(changed, 50) << "the fitted level in the heading";
    // The confirmation is gone: its accent Buy button no longer stands under the stage selector.
    EXPECT_FALSE(Near(upgrade.At(580, 457), kAccent, 24, 24)) << Describe(upgrade.At(580, 457));
    // Owned and fitted at stage 1 for the engine (type 0, the first tab the screen opens on), two gold spent.
    EXPECT_NE(std::string::npos, r.save.find("\"upgrades\":[{\"owned\":1,\"fitted\":1},")) << r.save;
    EXPECT_NE(std::string::npos, r.save.find("SecondarySpent = 2")) << r.save;
    EXPECT_NE(std::string::npos, r.save.find("\"upgradesBought\":1")) << r.save;
    // The purchase's event 5 is logged once and reaches the analytics service once. The upgrade's experience
    // brings the level-up panel, which leaves the screen before the preview run the purchase started ends: the
    // event goes as the screen is left.
    const std::string& log = r.run.output;
    EXPECT_NE(std::string::npos, log.find("CarUpgradesScreen: event 5 sent for Engine1 (buy)")) << log;
    EXPECT_EQ(1u, CountLines(log, "CarUpgradesScreen: event 5 sent for ")) << log;
    EXPECT_EQ(1u, CountLines(r.requests, "[\"name\",\"Transaction\"]")) << r.requests;
}

// White text pixels of the rectangle.
int CountWhite(const FramePicture& frame, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t* p = frame.At(x, y);
            n += p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
        }
    return n;
}

TEST(CustomisePlayer, TheDynoRunIsPaidWithGoldAndShowsItsTimes)
{
    const RoadRun& r = Play(Road::Tuning);
    ExpectClean(r.run);
    ASSERT_TRUE(r.read) << r.run.output;
    const FramePicture &dynoOffer = r.captures[0], &dyno = r.captures[1];
    ASSERT_EQ(960, dyno.width);
    // The offer's accent button (its foot 0.18 below the centre), then the results: four times on the row 0.4
    // units above the centre, none on the offer, and the plain retest button where the offer's button was.
    ExpectSquare(dynoOffer, 480, 356, 3, kButtonFoot, "the dyno's buy button under its label", 12, 12);
    EXPECT_LT(CountWhite(dynoOffer, 100, 232, 860, 256), 40) << "no times before paying";
    for (int column = 0; column < 4; ++column)
        EXPECT_GT(CountWhite(dyno, 120 + 200 * column, 232, 240 + 200 * column, 256), 80)
            << "the time in column " << column;
    EXPECT_FALSE(Near(dyno.At(480, 356), kButtonFoot, 24, 24)) << Describe(dyno.At(480, 356));
    EXPECT_NE(std::string::npos, r.save.find("dynoUnlocked = true")) << r.save;
    EXPECT_NE(std::string::npos, r.save.find("SecondarySpent = 2")) << r.save;
}
} // namespace
