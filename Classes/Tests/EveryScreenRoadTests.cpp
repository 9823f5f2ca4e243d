#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// The every screen road (Classes/Roads/EveryScreen.txt): each screen a player opens from the menus, by its capture
// (pixels of the 960 x 640 frame).
namespace
{
const Rgb kWhite{255, 255, 255}, kPanel{24, 36, 49}, kOrange{231, 73, 41}, kGold{247, 201, 99},
    kToggle{255, 77, 41};

// The road in English and on a German device.
const char* const kRoads[] = {"every-screen", "every-screen-de"};

FramePicture Capture(const char* road, const std::string& name)
{
    FramePicture picture;
    EXPECT_TRUE(Road(road).Capture(name, picture)) << road << ": " << name << "\n" << Road(road).log;
    return picture;
}

// The share of the frame its most frequent colour covers: a blank or black screen is one colour (a panel over
// the whole screen still leaves a tenth to its texts and edges).
double LargestColourShare(const FramePicture& frame)
{
    std::map<int, int> counts;
    int most = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
        {
            const uint8_t* p = frame.At(x, y);
            int& n = counts[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
            most = std::max(most, ++n);
        }
    return frame.width * frame.height > 0 ? double(most) / (frame.width * frame.height) : 1.0;
}

// The columns of the band [y0, y1) between which white text stands: its left and right ends (-1 without any).
std::pair<int, int> WhiteExtent(const FramePicture& frame, int x0, int x1, int y0, int y1)
{
    int left = -1, right = -1;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if (Near(frame.At(x, y), kWhite, 50, 50))
            {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
    return {left, right};
}

// The glyphs of the last word of a line of white text in the band: columns holding white, split where at least
// three columns hold none (the closer gaps lie inside a glyph, as in a 0).
std::vector<std::pair<int, int>> LastWordGlyphs(const FramePicture& frame, int x0, int x1, int y0, int y1)
{
    std::vector<std::pair<int, int>> glyphs;
    int gap = 0;
    for (int x = x0; x < x1; ++x)
    {
        bool white = false;
        for (int y = y0; y < y1 && !white; ++y)
            white = Near(frame.At(x, y), kWhite, 60, 60);
        if (!white)
        {
            ++gap;
            continue;
        }
        if (gap > 6)
            glyphs.clear();
        if (glyphs.empty() || gap >= 3)
            glyphs.push_back({x, x + 1});
        else
            glyphs.back().second = x + 1;
        gap = 0;
    }
    return glyphs;
}

// A glyph open in its middle (a 0, not a 5 or an 8): no white inside its columns on the rows round its half height.
bool HollowInTheMiddle(const FramePicture& frame, std::pair<int, int> glyph, int y0, int y1)
{
    int top = -1, bottom = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = glyph.first; x < glyph.second; ++x)
            if (Near(frame.At(x, y), kWhite, 60, 60))
            {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    const int middle = (top + bottom) / 2;
    for (int y = middle - 1; y <= middle + 1; ++y)
        for (int x = glyph.first + 1; x < glyph.second - 1; ++x)
            if (Near(frame.At(x, y), kWhite, 60, 60))
                return false;
    return true;
}
} // namespace

TEST(EveryScreen, TheRoadIsPlayedWithEveryScreenDrawn)
{
    for (const char* r : kRoads)
    {
        const KeptRoad& road = Road(r);
        ASSERT_TRUE(road.played) << road.Missing();
        EXPECT_EQ(0, road.status) << road.log;
        for (const char* fault : {"Exception", "NullReference", "no screen prefab", "###"})
            EXPECT_EQ(std::string::npos, road.log.find(fault)) << r << ": " << fault;
        for (const char* name : {"es-stats", "es-news-1", "es-news-3", "es-options", "es-street", "es-first-car",
                                 "es-car-select", "es-buy-car", "es-levelup", "es-delivery", "es-your-car"})
            EXPECT_LT(LargestColourShare(Capture(r, name)), 0.9) << r << ": " << name << " is blank";
    }
    const std::string& german = Road("every-screen-de").log;
    EXPECT_NE(std::string::npos, german.find("LocalisationManager: loaded the table localisation_de ("));
    EXPECT_EQ(std::string::npos, german.find("LocalisationManager: loaded the table localisation_en"));
}

// The sign-in screen's STATS: the stats panel with its title above its rows.
TEST(EveryScreen, TheStatsPanelShowsItsTitleAndRows)
{
    for (const char* r : kRoads)
    {
        ASSERT_TRUE(Road(r).played) << Road(r).Missing();
        FramePicture stats = Capture(r, "es-stats");
        EXPECT_GT(CountNear(stats, 420, 185, 540, 215, kWhite, 60), 150) << r << ": the title STATS";
        EXPECT_GT(CountNear(stats, 290, 220, 680, 470, kPanel, 8), 30000) << r << ": the panel's face";
        EXPECT_GT(CountNear(stats, 290, 220, 680, 470, kWhite, 60), 800) << r << ": its rows";
    }
}

// The news: each entry's message unrolls beside its card's frame inside the screen, and the card is named by its
// series ("Street series", "Pro series"), not a round number ("Round 1" is narrower).
TEST(EveryScreen, TheNewsMessagesStandInsideTheScreenOnCardsNamedByTheirSeries)
{
    for (const char* r : kRoads)
    {
        ASSERT_TRUE(Road(r).played) << Road(r).Missing();
        for (const char* name : {"es-news-1", "es-news-2", "es-news-3"})
        {
            FramePicture news = Capture(r, name);
            EXPECT_GT(CountNear(news, 600, 200, 955, 280, kWhite, 60), 120) << r << ": " << name << ": the message";
            EXPECT_EQ(0, CountNear(news, 955, 200, 960, 280, kPanel, 8) +
                             CountNear(news, 955, 200, 960, 280, kWhite, 60))
                << r << ": " << name << ": the message at the right edge";
            const auto label = WhiteExtent(news, 150, 750, 535, 558);
            EXPECT_GT(label.second - label.first, 68) << r << ": " << name << ": the card's name under its frame";
        }
    }
}

// The options: both switches and their buttons, and the buttons below.
TEST(EveryScreen, TheOptionsShowTheirSwitchesAndButtons)
{
    for (const char* r : kRoads)
    {
        ASSERT_TRUE(Road(r).played) << Road(r).Missing();
        FramePicture options = Capture(r, "es-options");
        for (int y : {196, 268})
        {
            EXPECT_GT(CountNear(options, 280, y - 18, 360, y + 18, kToggle, 20), 700) << r << ": the switch at y " << y;
            EXPECT_GT(CountNear(options, 455, y - 15, 625, y + 15, kWhite, 60), 300) << r << ": its button at y " << y;
        }
        EXPECT_GT(CountNear(options, 300, 400, 660, 590, kWhite, 60), 2000) << r << ": the buttons' labels below";
    }
}

// The introduction race's pop-up on PLAY and, after the race, the car select screen's FIRST CAR pop-up: each a
// window with its title and its OK button.
TEST(EveryScreen, TheIntroductionRacesPopUpsShowTheirTitleAndOk)
{
    for (const char* r : kRoads)
    {
        ASSERT_TRUE(Road(r).played) << Road(r).Missing();
        for (const char* name : {"es-street", "es-first-car"})
        {
            FramePicture popup = Capture(r, name);
            EXPECT_GT(CountNear(popup, 380, 165, 580, 200, kWhite, 60), 600) << r << ": " << name << ": its title";
            EXPECT_GT(CountNear(popup, 430, 465, 530, 490, kOrange, 20), 1500) << r << ": " << name << ": its OK";
        }
    }
}

// On the way to the first car: the car select screen's offer beside the cars' row (title, its cash price on its
// gold button, the two starter cars named), the dialog window asking to buy (title, CANCEL and BUY), the level-up
// panel (title, coin, CONTINUE), the delivery's TAKE IT beside the row and the pop-up asking for the car to race
// with.
TEST(EveryScreen, TheFirstCarsScreensShowTheirTitlesAndButtons)
{
    for (const char* r : kRoads)
    {
        ASSERT_TRUE(Road(r).played) << Road(r).Missing();
        FramePicture select = Capture(r, "es-car-select");
        EXPECT_GT(CountNear(select, 600, 410, 840, 432, kWhite, 60), 450) << r << ": BUY THIS CAR";
        EXPECT_GT(CountNear(select, 735, 450, 885, 512, kGold, 30), 3500) << r << ": the price's button";
        EXPECT_GT(CountNear(select, 780, 470, 880, 500, kWhite, 40), 400) << r << ": the price";
        EXPECT_GT(CountNear(select, 40, 540, 620, 565, kWhite, 60), 500) << r << ": the cars' names";
        EXPECT_GT(CountNear(select, 635, 410, 690, 432, kWhite, 60), 80) << r << ": the offer's title not under a tile";
        FramePicture buy = Capture(r, "es-buy-car");
        EXPECT_GT(CountNear(buy, 380, 200, 580, 240, kWhite, 60), 150) << r << ": BUY CAR";
        EXPECT_GT(CountNear(buy, 380, 420, 500, 460, kWhite, 60), 250) << r << ": CANCEL";
        EXPECT_GT(CountNear(buy, 520, 415, 650, 465, kOrange, 25), 2500) << r << ": BUY";
        FramePicture level = Capture(r, "es-levelup");
        EXPECT_GT(CountNear(level, 380, 150, 580, 200, kWhite, 60), 300) << r << ": Level up!";
        EXPECT_GT(CountNear(level, 430, 240, 530, 330, kGold, 40), 700) << r << ": the coin";
        EXPECT_GT(CountNear(level, 500, 410, 660, 470, kOrange, 25), 2500) << r << ": CONTINUE";
        FramePicture delivery = Capture(r, "es-delivery");
        EXPECT_GT(CountNear(delivery, 600, 410, 840, 432, kWhite, 60), 350) << r << ": DELIVERY";
        EXPECT_GT(CountNear(delivery, 565, 452, 875, 515, kOrange, 25), 4500) << r << ": TAKE IT";
        FramePicture yours = Capture(r, "es-your-car");
        EXPECT_GT(CountNear(yours, 380, 165, 580, 200, kWhite, 60), 600) << r << ": YOUR CAR";
        EXPECT_GT(CountNear(yours, 430, 465, 530, 490, kOrange, 20), 1500) << r << ": OK";
    }
}

// The garage's screens (road every-screen-garage, captures eg-*).
namespace
{
const Rgb kStoreRed{247, 113, 82};

FramePicture GarageCapture(const std::string& name)
{
    FramePicture picture;
    const KeptRoad& road = Road("every-screen-garage");
    EXPECT_TRUE(road.Capture(name, picture)) << name << "\n" << road.log;
    return picture;
}

// The garage's menu: its title, the first row's label and STORE.
void ExpectGarageMenu(const FramePicture& garage, const std::string& what)
{
    EXPECT_GT(CountNear(garage, 440, 30, 520, 55, kWhite, 60), 200) << what << ": the title Garage";
    EXPECT_GT(CountNear(garage, 375, 310, 585, 332, kWhite, 60), 500) << what << ": MANUFACTURERS";
    EXPECT_GT(CountNear(garage, 296, 562, 416, 632, kStoreRed, 25), 2000) << what << ": STORE";
}
} // namespace

TEST(EveryScreenGarage, EachScreenTheGarageOpensIsDrawnAndTheGarageKeepsItsMenu)
{
    const KeptRoad& road = Road("every-screen-garage");
    ASSERT_TRUE(road.played) << road.Missing();
    EXPECT_EQ(0, road.status) << road.log;
    for (const char* name : {"eg-garage", "eg-customise", "eg-makers", "eg-garage-back", "eg-events",
                             "eg-friend-card", "eg-result", "eg-details", "eg-entry-packs", "eg-garage-packs"})
        EXPECT_LT(LargestColourShare(GarageCapture(name)), 0.9) << name << " is blank";
    ExpectGarageMenu(GarageCapture("eg-garage"), "after the race");
    ExpectGarageMenu(GarageCapture("eg-garage-back"), "after two screens and their BACK");
    ExpectGarageMenu(GarageCapture("eg-garage-packs"), "after the entry packs' BACK");
    ExpectGarageMenu(GarageCapture("eg-garage-end"), "after the maker's cars' BACK and the makers'");

    FramePicture customise = GarageCapture("eg-customise");
    EXPECT_GT(CountNear(customise, 340, 120, 620, 640, kWhite, 60), 2000) << "TUNING, PAINT SHOP, NUMBER PLATE";

    FramePicture makers = GarageCapture("eg-makers");
    EXPECT_GT(CountNear(makers, 140, 400, 220, 480, Rgb{33, 178, 99}, 30), 2500) << "Kestrel's badge";
    EXPECT_GT(CountNear(makers, 440, 400, 520, 480, Rgb{41, 150, 222}, 30), 2500) << "Arden's badge";
    EXPECT_GT(CountNear(makers, 80, 520, 900, 550, kWhite, 60), 250) << "the makers' names";

    // The first maker's cars: the offer's title and price beside the cars' row, the car's tile and name.
    FramePicture cars = GarageCapture("eg-maker-cars");
    EXPECT_GT(CountNear(cars, 600, 410, 840, 432, kWhite, 60), 450) << "BUY THIS CAR";
    EXPECT_GT(CountNear(cars, 735, 450, 885, 512, kGold, 40), 3500) << "the price's button";
    EXPECT_GT(CountNear(cars, 200, 540, 280, 565, kWhite, 60), 150) << "the car's name";
}

// The event list's Friend race card: its title, its RACE button, and its chosen round tab reading 1 (the tab's
// label was left off when the card before it hid its tabs: "_ 2 3").
TEST(EveryScreenGarage, TheFriendRaceCardsChosenRoundTabShowsItsNumber)
{
    ASSERT_TRUE(Road("every-screen-garage").played) << Road("every-screen-garage").Missing();
    FramePicture card = GarageCapture("eg-friend-card");
    EXPECT_GT(CountNear(card, 735, 256, 900, 280, kWhite, 60), 400) << "FRIEND RACE";
    EXPECT_GT(CountNear(card, 696, 572, 935, 632, Rgb{240, 80, 60}, 40), 8000) << "RACE";
    EXPECT_GT(CountNear(card, 720, 318, 765, 346, Rgb{215, 218, 222}, 45), 15) << "the first tab's 1";
    EXPECT_GT(CountNear(card, 800, 318, 830, 346, Rgb{110, 110, 110}, 40), 10) << "the second tab's 2";
}

// The result of the won Friend race: all five buttons lit, RACE AGAIN and ENTRY PACKS (the upgrades not
// introduced yet) too, as they work. DETAILS (after the level-up panel it opens first) shows the details panel with the
// best row filled from the series' two races; the fourth button leaves the race for the entry packs (24), whose
// panel shows its header, title, three packs and CLOSE.
TEST(EveryScreenGarage, TheWonResultsButtonsAreLitAsTheyWorkAndOpenWhatTheySay)
{
    ASSERT_TRUE(Road("every-screen-garage").played) << Road("every-screen-garage").Missing();
    FramePicture result = GarageCapture("eg-result");
    const int labels[] = {70, 250, 430, 610, 790};
    for (int i : {0, 1, 2, 3, 4})
        EXPECT_GT(CountNear(result, labels[i], 600, labels[i] + 100, 620, kWhite, 40), 80) << "button " << i << " lit";

    FramePicture details = GarageCapture("eg-details");
    EXPECT_GT(CountNear(details, 395, 120, 565, 142, kWhite, 50), 600) << "the event's name";
    EXPECT_GT(CountNear(details, 270, 471, 870, 491, Rgb{170, 200, 230}, 60), 100) << "the best row's values";
    EXPECT_GT(CountNear(details, 670, 525, 890, 598, kGold, 40), 6000) << "TUNE";
    FramePicture again = GarageCapture("eg-result-again");
    EXPECT_GT(CountNear(again, labels[2], 600, labels[2] + 100, 620, kWhite, 40), 80) << "the result after BACK";

    FramePicture packs = GarageCapture("eg-entry-packs");
    EXPECT_GT(CountNear(packs, 380, 110, 590, 140, kWhite, 60), 800) << "RACE ENTRIES";
    EXPECT_GT(CountNear(packs, 480, 190, 700, 212, Rgb{250, 200, 60}, 60), 300) << "ENTRY PACKS";
    EXPECT_GT(CountNear(packs, 190, 435, 230, 455, Rgb{99, 186, 247}, 30), 60) << "the first pack's price";
    EXPECT_GT(CountNear(packs, 460, 435, 500, 455, Rgb{247, 101, 115}, 30), 60) << "the second pack's price";
    EXPECT_GT(CountNear(packs, 420, 530, 560, 565, kWhite, 60), 600) << "CLOSE";
}

// Back from each race the menus show the garage, and BACK leads from there to the screens the player came through:
// after the Friend race (entered from the garage's event list) the garage is on the stack once, under the entry
// packs, not again above the event list it was left through (BACK went garage, event list, garage, ...).
TEST(EveryScreenGarage, BackFromARaceTheGarageStandsOnceOnTheScreenStack)
{
    const KeptRoad& road = Road("every-screen-garage");
    ASSERT_TRUE(road.played) << road.Missing();
    std::vector<std::string> stacks = LinesAfterPrefix(road.log, "MenuSceneStart: back from the race, the screens ");
    ASSERT_EQ(2u, stacks.size()) << road.log;
    EXPECT_EQ("44 5 28 27", stacks[0]) << "after the introduction race, its presentation over the garage";
    EXPECT_EQ("24 5 28 27", stacks[1]) << "after the Friend race and its ENTRY PACKS";
}

// After the car is bought, the prompt's bubble above the first car's tile reads its text (dark letters inside its
// white frame); the text stood on a layer the menus' camera does not draw, leaving a blank white block.
TEST(EveryScreen, TheCollectBubbleOverTheFirstCarShowsItsText)
{
    for (const char* r : kRoads)
    {
        ASSERT_TRUE(Road(r).played) << Road(r).Missing();
        FramePicture delivery = Capture(r, "es-delivery");
        EXPECT_GT(CountNear(delivery, 0, 318, 280, 390, kWhite, 30), 5000) << r << ": the bubble's frame";
        EXPECT_GT(CountNear(delivery, 0, 318, 280, 390, Rgb{0, 0, 0}, 90), 150) << r << ": the bubble's text";
    }
}

// The menus' permanent pieces and the dialog window on the every screen road.
namespace
{
const Rgb kAccentRule{255, 77, 41};
} // namespace

// A relaunch on a career (es-splash): nothing of the car stat panel on the splash, neither its title nor its four
// blank bars left of the logo.
TEST(EveryScreenPieces, TheSplashOfARelaunchShowsNoCarStatPanel)
{
    for (const char* r : kRoads)
    {
        ASSERT_TRUE(Road(r).played) << Road(r).Missing();
        FramePicture splash = Capture(r, "es-splash");
        EXPECT_LT(CountNear(splash, 60, 135, 215, 155, kWhite, 60), 20) << r << ": the stat panel's title";
        EXPECT_LT(CountNear(splash, 65, 220, 150, 390, kWhite, 60), 50) << r << ": the stat panel's bars";
    }
}

// The options (es-options) stand inside their panel below the header: the title in the panel's top row, none of
// it in the header's middle where it stood, and no label right of the panel (a development build's DEVELOPER
// stood there).
TEST(EveryScreenPieces, TheOptionsTitleStandsInsideThePanelBelowTheHeader)
{
    for (const char* r : kRoads)
    {
        ASSERT_TRUE(Road(r).played) << Road(r).Missing();
        FramePicture options = Capture(r, "es-options");
        EXPECT_GT(CountNear(options, 420, 108, 540, 134, kWhite, 40), 150) << r << ": the title in the panel";
        EXPECT_LT(CountNear(options, 420, 22, 540, 62, kWhite, 40), 10) << r << ": no title in the header";
        EXPECT_LT(CountNear(options, 770, 380, 960, 600, kWhite, 40), 20) << r << ": a label right of the panel";
    }
}

// The dialog window asking to buy the car (es-buy-car): its accent rule runs below CANCEL and BUY from the frame's
// left edge, not across them (it crossed both buttons at their middle).
TEST(EveryScreenPieces, TheDialogWindowsRuleRunsBelowItsButtons)
{
    for (const char* r : kRoads)
    {
        ASSERT_TRUE(Road(r).played) << Road(r).Missing();
        FramePicture buy = Capture(r, "es-buy-car");
        EXPECT_GT(CountNear(buy, 242, 466, 288, 486, kAccentRule, 40), 100) << r << ": the rule below the buttons";
        EXPECT_LT(CountNear(buy, 242, 395, 288, 465, kAccentRule, 40), 5) << r << ": no rule left of CANCEL";
        EXPECT_LT(CountNear(buy, 472, 395, 488, 465, kAccentRule, 40), 5) << r << ": no rule between the buttons";
    }
}

// The level-up panel over the bought car's delivery (es-levelup) stands in front of the prompt's bubble of the
// screen under it: the bubble's white face showed as a block over the panel's left side and its number.
TEST(EveryScreenPieces, TheLevelUpPanelStandsInFrontOfThePromptsBubble)
{
    for (const char* r : kRoads)
    {
        ASSERT_TRUE(Road(r).played) << Road(r).Missing();
        FramePicture level = Capture(r, "es-levelup");
        EXPECT_LT(CountNear(level, 232, 318, 330, 392, kWhite, 30), 50) << r << ": the bubble over the panel";
        EXPECT_GT(CountNear(level, 232, 318, 330, 392, kPanel, 12), 4000) << r << ": the panel's face there";
    }
}

// The car select screen's starter cars each show their own picture (both tiles drew one): the Starter's in its red
// paint (es-car-select), the Hatch's in its yellow, in the same first place of the row once the Hatch is chosen
// (es-car-hatch). Both tiles fit beside the offer window whichever is chosen: the Hatch's tile whole right of the
// Starter's and left of the window (its second tile passed under the window), the Starter's whole left of the
// Hatch's, inside the screen. The chosen car stands in the showroom above the offer window, not behind it.
TEST(EveryScreen, EachStarterCarsTileShowsItsOwnPicture)
{
    const Rgb kStarterRed{231, 40, 40}, kTile{16, 24, 33};
    // The tiles' pictures in the cars' own paint, lit or shaded.
    const auto red = [](const uint8_t* p) { return p[0] > 100 && p[0] > 3 * p[1] && p[0] > 3 * p[2]; };
    const auto yellow = [](const uint8_t* p) { return p[0] > 130 && p[1] > 90 && p[2] < 60 && p[1] > 2 * p[2]; };
    for (const char* r : kRoads)
    {
        ASSERT_TRUE(Road(r).played) << Road(r).Missing();
        FramePicture starter = Capture(r, "es-car-select"), hatch = Capture(r, "es-car-hatch");
        EXPECT_GT(CountWhere(starter, 180, 420, 330, 500, red), 400) << r << ": the Starter's picture";
        EXPECT_LT(CountWhere(starter, 180, 420, 330, 500, yellow), 40) << r << ": no Hatch on the Starter's tile";
        EXPECT_GT(CountWhere(hatch, 180, 420, 330, 500, yellow), 400) << r << ": the Hatch's picture";
        EXPECT_LT(CountWhere(hatch, 180, 420, 330, 500, red), 40) << r << ": no Starter on the Hatch's tile";
        EXPECT_GT(CountWhere(starter, 340, 420, 490, 500, yellow), 400) << r << ": the Hatch's tile beside it";
        EXPECT_GT(CountWhere(hatch, 20, 420, 170, 500, red), 400) << r << ": the Starter's tile beside it";
        for (const FramePicture* frame : {&starter, &hatch})
        {
            EXPECT_EQ(0, CountNear(*frame, 500, 376, 520, 576, kTile, 4)) << r << ": no tile at the window's edge";
            EXPECT_EQ(0, CountNear(*frame, 0, 376, 12, 576, kTile, 4)) << r << ": no tile cut by the screen's edge";
        }
        EXPECT_GT(CountNear(starter, 330, 150, 630, 300, kStarterRed, 60), 3000) << r << ": the Starter in the showroom";
        EXPECT_GT(CountNear(hatch, 600, 410, 840, 432, kWhite, 60), 450) << r << ": the Hatch's offer";
    }
}

// The details panel's rival row gives the rival the rating the result's badge gives it, that of the car it raced
// (Street 150), not the event's own figure (it read 100): its rating's middle digit is closed in the middle (a 5,
// not a 0) and its last is open (a 0).
TEST(EveryScreenGarage, TheDetailsRivalRatingIsTheResultsOne)
{
    ASSERT_TRUE(Road("every-screen-garage").played) << Road("every-screen-garage").Missing();
    FramePicture details = GarageCapture("eg-details");
    const auto rating = LastWordGlyphs(details, 60, 230, 350, 372);
    ASSERT_EQ(3u, rating.size()) << "the rival row's rating";
    EXPECT_FALSE(HollowInTheMiddle(details, rating[1], 350, 372)) << "its middle digit: a 5";
    EXPECT_TRUE(HollowInTheMiddle(details, rating[2], 350, 372)) << "its last digit: a 0";
}

// The result's SHARE asks whether to share: the pop-up with its title and its two networks over the result
// (eg-share, where nothing showed); choosing the first closes it, the result's buttons lit again (eg-share-posted).
TEST(EveryScreenGarage, TheResultsShareAsksWhetherToShare)
{
    ASSERT_TRUE(Road("every-screen-garage").played) << Road("every-screen-garage").Missing();
    FramePicture share = GarageCapture("eg-share"), posted = GarageCapture("eg-share-posted");
    EXPECT_GT(CountNear(share, 430, 228, 530, 248, kWhite, 60), 150) << "the pop-up's title";
    EXPECT_GT(CountNear(share, 300, 425, 460, 450, kWhite, 60), 600) << "the first network's button";
    EXPECT_GT(CountNear(share, 495, 400, 665, 460, kOrange, 30), 2500) << "the second network's button";
    EXPECT_EQ(0, CountNear(posted, 430, 228, 530, 248, kWhite, 60)) << "the pop-up closed";
    EXPECT_GT(CountNear(posted, 250, 600, 350, 620, kWhite, 40), 80) << "SHARE lit again";
}

// The share pop-up has a way out besides its networks: its close control, an X by its title (eg-share), closes it
// onto the result (eg-share-closed: the title gone, the result's statistics and SHARE drawn), and SHARE asks again
// (eg-share-again); the result's buttons stay lit after it and after the share. The dialog window asking to buy an
// upgrade (eg-upgrade-confirm), the same window, has its X too: its closing dismisses it.
TEST(EveryScreenGarage, TheSharePopUpClosesByItsCloseControl)
{
    ASSERT_TRUE(Road("every-screen-garage").played) << Road("every-screen-garage").Missing();
    FramePicture share = GarageCapture("eg-share"), closed = GarageCapture("eg-share-closed"),
                 again = GarageCapture("eg-share-again"), posted = GarageCapture("eg-share-posted"),
                 confirm = GarageCapture("eg-upgrade-confirm");
    EXPECT_GT(CountNear(share, 680, 226, 710, 256, kWhite, 60), 60) << "the X by the title";
    EXPECT_EQ(0, CountNear(share, 560, 226, 670, 256, kWhite, 60)) << "nothing between the title and the X";
    EXPECT_EQ(0, CountNear(closed, 430, 228, 530, 248, kWhite, 60)) << "the pop-up closed";
    EXPECT_EQ(0, CountNear(closed, 680, 226, 710, 256, kWhite, 60)) << "its X gone with it";
    EXPECT_GT(CountNear(closed, 360, 200, 460, 222, kWhite, 60), 300) << "the result's time where the window was";
    EXPECT_GT(CountNear(closed, 250, 600, 350, 620, kWhite, 40), 80) << "SHARE lit";
    // RACE AGAIN and ENTRY PACKS stay lit after the pop-up, as they work.
    for (const FramePicture* frame : {&closed, &posted})
        for (int x : {70, 610})
            EXPECT_GT(CountNear(*frame, x, 600, x + 100, 620, kWhite, 40), 80) << "the button by x " << x << " lit";
    EXPECT_GT(CountNear(again, 430, 228, 530, 248, kWhite, 60), 150) << "SHARE asks again";
    EXPECT_GT(CountNear(confirm, 400, 226, 560, 248, kWhite, 60), 150) << "the buy dialog's title";
    EXPECT_GT(CountNear(confirm, 680, 226, 710, 256, kWhite, 60), 60) << "the X on the buy dialog";
    EXPECT_EQ(0, CountNear(confirm, 560, 226, 670, 256, kWhite, 60)) << "nothing between its title and the X";
}

// The event list's tier title stands beside its tier dots at the foot of the map, not over the first tile's corner.
TEST(EveryScreenGarage, TheEventListsTierTitleStandsBesideItsDots)
{
    ASSERT_TRUE(Road("every-screen-garage").played) << Road("every-screen-garage").Missing();
    FramePicture events = GarageCapture("eg-events");
    EXPECT_GT(CountNear(events, 25, 590, 140, 620, kWhite, 60), 250) << "the title Street beside the dots";
    EXPECT_EQ(0, CountNear(events, 25, 105, 140, 135, kWhite, 60)) << "no title over the first tile";
}

// The event card's info line turns through its lines (eg-events, -2, -3, -4, 1.5 s apart): each stands inside the card,
// right of its red divider and inside the screen, the cost warning too, centred under its marker (it read "Not
// enough fuel to race" and ran across the divider onto the board).
TEST(EveryScreenGarage, TheEventCardsInfoLinesStayInsideTheCard)
{
    ASSERT_TRUE(Road("every-screen-garage").played) << Road("every-screen-garage").Missing();
    bool warning = false;
    int lines = 0;
    for (const char* name : {"eg-events", "eg-events-2", "eg-events-3", "eg-events-4"})
    {
        FramePicture events = GarageCapture(name);
        const auto extent = WhiteExtent(events, 560, 960, 538, 556);
        // The card fades in again when the list is refreshed, which comes at another frame from run to run (the
        // race before pays differently): a capture during that fade shows no line.
        if (extent.first < 0)
            continue;
        ++lines;
        EXPECT_GE(extent.first, 672) << name << ": the line right of the divider";
        EXPECT_LE(extent.second, 955) << name << ": the line inside the screen";
        warning = warning || std::abs((extent.first + extent.second) / 2 - 745) <= 20;
    }
    EXPECT_GE(lines, 3) << "an info line in all but one capture";
    EXPECT_TRUE(warning) << "the cost warning under its marker in one of them";
}

// The upgrades screen (eg-upgrades): the upgrade's title band stands beside its buy window, above the car stats,
// not across the window's top (it lay over the window and under the dialog window asking to buy): the band with
// the upgrade's name at the left, none of it over the window or right of it, the window's cash price whole; the
// dialog window asking to buy over it (eg-upgrade-confirm).
TEST(EveryScreenGarage, TheUpgradesTitleBandStandsBesideItsBuyWindow)
{
    ASSERT_TRUE(Road("every-screen-garage").played) << Road("every-screen-garage").Missing();
    FramePicture upgrades = GarageCapture("eg-upgrades"), confirm = GarageCapture("eg-upgrade-confirm");
    const Rgb kBandRed{231, 121, 99}, kCashGreen{41, 190, 110};
    EXPECT_GT(CountNear(upgrades, 5, 92, 255, 145, kBandRed, 40), 3500) << "the band";
    EXPECT_GT(CountNear(upgrades, 30, 98, 230, 118, kWhite, 60), 500) << "the upgrade's name on it";
    EXPECT_LT(CountNear(upgrades, 280, 92, 955, 145, kBandRed, 40), 20) << "no band over the window or past it";
    EXPECT_GT(CountNear(upgrades, 300, 240, 460, 285, kCashGreen, 50), 4000) << "the cash price";
    EXPECT_GT(CountNear(confirm, 380, 420, 500, 460, kWhite, 60), 250) << "the dialog's CANCEL";
    EXPECT_GT(CountNear(confirm, 520, 415, 650, 465, kOrange, 25), 2500) << "the dialog's BUY";
}

// My Cars after the first car is bought (es-my-cars): the car stands whole in the showroom behind the cards, its red
// body drawn between and below them. The picture taken for its card left its shaders limited to no detail level,
// so that only its wheels were drawn, scattered over the floor's reflection of it.
TEST(EveryScreen, MyCarsShowsTheBoughtCarWholeBehindItsCards)
{
    const Rgb kBody{220, 30, 30};
    for (const char* r : kRoads)
    {
        ASSERT_TRUE(Road(r).played) << Road(r).Missing();
        FramePicture cars = Capture(r, "es-my-cars");
        EXPECT_GT(CountNear(cars, 450, 150, 650, 300, kBody, 50), 2500) << r << ": the body between the cards";
        EXPECT_GT(CountNear(cars, 300, 300, 640, 420, kBody, 50), 12000) << r << ": the body below the cards";
    }
}

// The event list's energy tip ("Need more energy? Tap here") does what it says: a tap on its middle opens the
// race-entries panel (eg-tip-refill; its bubble had no tap area, so a tap did nothing), whose CLOSE leads back to
// the list (eg-tip-closed).
TEST(EveryScreenGarage, TheEventListsEnergyTipOpensTheRaceEntries)
{
    ASSERT_TRUE(Road("every-screen-garage").played) << Road("every-screen-garage").Missing();
    FramePicture refill = GarageCapture("eg-tip-refill"), closed = GarageCapture("eg-tip-closed");
    EXPECT_GT(CountNear(refill, 380, 110, 590, 140, kWhite, 60), 800) << "RACE ENTRIES";
    EXPECT_GT(CountNear(refill, 380, 525, 580, 575, kWhite, 60), 600) << "CLOSE";
    EXPECT_LT(CountNear(refill, 696, 572, 935, 632, Rgb{240, 80, 60}, 40), 1000) << "the list under the panel";
    EXPECT_GT(CountNear(closed, 696, 572, 935, 632, Rgb{240, 80, 60}, 40) +
                  CountNear(closed, 696, 572, 935, 632, Rgb{41, 44, 49}, 10),
              8000) << "the list's RACE after CLOSE";
}

// My Cars after the first car (es-my-cars): the bubble asking for the car to race with stands under the first
// car's card and its name, not over them.
TEST(EveryScreen, MyCarsBubbleLeavesTheFirstCardInView)
{
    const Rgb kBubble{255, 255, 255};
    for (const char* r : kRoads)
    {
        ASSERT_TRUE(Road(r).played) << Road(r).Missing();
        FramePicture cars = Capture(r, "es-my-cars");
        EXPECT_LT(CountNear(cars, 60, 225, 215, 300, kBubble, 12), 400) << r << ": no bubble over the card";
        EXPECT_GT(CountNear(cars, 14, 385, 262, 465, kBubble, 12), 8000) << r << ": the bubble under it";
    }
}

// The car bought as the first car takes the rating its run gave the player's car: its garage entry (which the
// garage's banner and the race's rewards read) holds the figure the log gives, not the game data's.
TEST(EveryScreen, TheFirstCarsGarageEntryHoldsItsRating)
{
    for (const char* r : kRoads)
    {
        const KeptRoad& road = Road(r);
        ASSERT_TRUE(road.played) << road.Missing();
        const std::string marker = "UpgradeStatsCalculator: the player's car 'starter' is rated ";
        const size_t at = road.log.rfind(marker);
        ASSERT_NE(std::string::npos, at) << r << ": no rating of the car\n" << road.log;
        const int rated = std::atoi(road.log.c_str() + at + marker.size());
        ASSERT_EQ(1u, road.saves.count("a1000001")) << road.folder;
        const std::string& save = road.saves.at("a1000001");
        EXPECT_NE(std::string::npos, save.find("\"definitionNumber\":" + std::to_string(rated) + ","))
            << r << ": rated " << rated << "\n" << save;
    }
}
