#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <cstdlib>
#include <gtest/gtest.h>

// The store road (Classes/Roads/StoreAndCar.txt): the garage's STORE, BACK from the gold page to the store's
// entry, its cash and gold pages each left by BACK, and BACK again to the garage, which shows its menu as before:
// the title, the list's rows, STORE and SHARE.
namespace
{
const Rgb kStoreRed{239, 79, 45}, kRowPanel{16, 24, 33}, kWhite{255, 255, 255}, kCashGreen{86, 211, 144},
    kGoldYellow{239, 186, 74}, kPriceGreen{49, 195, 115};

// The three price buttons of a store page, one per product cell.
void ExpectThreeProducts(const FramePicture& frame, const std::string& capture)
{
    for (int cell = 0; cell < 3; ++cell)
        EXPECT_GT(CountNear(frame, 100 + 290 * cell, 440, 260 + 290 * cell, 500, kPriceGreen, 30), 2000)
            << capture << ": the price button of cell " << cell;
}

// What the garage's menu draws, region by region (pixels of the 960 x 640 capture).
void ExpectGarageMenu(const FramePicture& frame, const std::string& capture)
{
    EXPECT_GT(CountNear(frame, 300, 575, 410, 625, kStoreRed, 30), 2500) << capture << ": the STORE button";
    EXPECT_GT(CountNear(frame, 440, 28, 530, 58, kWhite, 60), 150) << capture << ": the title";
    EXPECT_GT(CountNear(frame, 350, 150, 610, 290, kRowPanel, 12), 20000) << capture << ": the first row's panel";
    EXPECT_GT(CountNear(frame, 370, 305, 590, 335, kWhite, 60), 300) << capture << ": the first row's label";
}
} // namespace

TEST(StoreRoad, BackFromEveryStorePageLandsOnTheGarageWithItsMenu)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    EXPECT_EQ(0, road.status) << road.log;
    FramePicture before, entry, after;
    ASSERT_TRUE(road.Capture("sc-garage", before) && road.Capture("sc-store-entry", entry) &&
                road.Capture("sc-garage-back", after))
        << road.log;
    ExpectGarageMenu(before, "sc-garage");
    // The entry page's two buttons, not a close-up of the car pushed by the press on BACK.
    EXPECT_GT(CountNear(entry, 20, 220, 330, 280, kCashGreen, 40), 5000) << "BUY CASH on the entry page";
    EXPECT_GT(CountNear(entry, 20, 430, 330, 490, kGoldYellow, 40), 5000) << "BUY GOLD on the entry page";
    ExpectGarageMenu(after, "sc-garage-back");
}

TEST(StoreRoad, TheEntrysButtonsOpenTheCashAndTheGoldPage)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture gold, cash, goldAgain, entryAgain;
    ASSERT_TRUE(road.Capture("sc-store-gold", gold) && road.Capture("sc-store-cash", cash) &&
                road.Capture("sc-store-gold-again", goldAgain) && road.Capture("sc-store-entry-again", entryAgain))
        << road.log;
    ExpectThreeProducts(gold, "sc-store-gold");
    ExpectThreeProducts(cash, "sc-store-cash");
    ExpectThreeProducts(goldAgain, "sc-store-gold-again");
    // BACK from the gold page opened from the entry lands on the entry again.
    EXPECT_GT(CountNear(entryAgain, 20, 220, 330, 280, kCashGreen, 40), 5000) << "BUY CASH after BACK";
}

// The upgrade's dialog window (sc-upgrade-confirm) is drawn whole round its texts and buttons: its face left of
// CANCEL and below both buttons, its accent rule running below them from the frame's left edge (not across them),
// its title inside.
TEST(StoreRoad, TheUpgradesDialogWindowIsWholeRoundItsButtons)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture confirm;
    ASSERT_TRUE(road.Capture("sc-upgrade-confirm", confirm)) << road.log;
    const Rgb kWindowFace{24, 35, 47}, kAccentRule{255, 77, 41};
    EXPECT_GT(CountNear(confirm, 245, 300, 285, 380, kWindowFace, 8), 2500) << "the window's face left of CANCEL";
    EXPECT_GT(CountNear(confirm, 300, 470, 660, 500, kWindowFace, 8), 8000) << "the window's face below the buttons";
    EXPECT_GT(CountNear(confirm, 240, 468, 288, 484, kAccentRule, 40), 150) << "the accent rule from the left edge";
    EXPECT_LT(CountNear(confirm, 240, 395, 288, 465, kAccentRule, 40), 5) << "no rule beside the buttons";
    EXPECT_GT(CountNear(confirm, 400, 226, 560, 248, kWhite, 60), 300) << "the title inside the window";
}

// The upgrade advice over the garage: its picture has no "###" caption line under it; BACK under it does nothing
// (the window and the garage's title stay); LATER closes it onto the garage's menu.
TEST(StoreRoad, TheUpgradeAdviceIsModalAndHasNoMissingTextLine)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture advice, back, after;
    ASSERT_TRUE(road.Capture("sc-upgrade-advice", advice) && road.Capture("sc-upgrade-advice-back", back) &&
                road.Capture("sc-garage-after-advice", after))
        << road.log;
    const Rgb kMarkDark{82, 93, 107}, kMarkLight{140, 150, 173};
    EXPECT_LT(CountNear(advice, 180, 195, 280, 235, kMarkDark, 25) + CountNear(advice, 180, 195, 280, 235, kMarkLight, 25),
              10)
        << "no caption line under the advice's picture";
    EXPECT_GT(CountNear(advice, 300, 160, 660, 190, kWhite, 60), 300) << "the advice's title";
    EXPECT_GT(CountNear(back, 300, 160, 660, 190, kWhite, 60), 300) << "the advice still shown after BACK";
    EXPECT_GT(CountNear(back, 440, 28, 530, 58, kWhite, 60), 150) << "the garage's title still there after BACK";
    ExpectGarageMenu(after, "sc-garage-after-advice");
}

// The upgrades screen (sc-upgrades): its title band a strip below the header that leaves the overlay's BACK whole,
// and every tab with an icon of its own (BODY a car, TYRES a wheel, not an empty frame and a dot).
TEST(StoreRoad, TheUpgradesBandLeavesBackWholeAndEachTabHasItsIcon)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture upgrades;
    ASSERT_TRUE(road.Capture("sc-upgrades", upgrades)) << road.log;
    const Rgb kBackBlue{41, 150, 222}, kBandRed{231, 121, 99};
    EXPECT_GT(CountNear(upgrades, 20, 60, 200, 76, kBackBlue, 40), 2000) << "BACK's lower edge";
    EXPECT_LT(CountNear(upgrades, 20, 60, 200, 80, kBandRed, 40), 100) << "no band over BACK";
    EXPECT_GT(CountNear(upgrades, 582, 480, 642, 530, kWhite, 40), 250) << "BODY's icon";
    EXPECT_GT(CountNear(upgrades, 714, 475, 774, 535, kWhite, 40), 400) << "TYRES' icon";
}

// The upgrades screen stands the car beside its buy window, in the column right of it, above the tabs: the car's
// paint there, whole (none at the screen's right edge), and none below the window between the stat panel and the
// column (under the window it stood, its lower half showing below it). Each visit and each tab alike.
TEST(StoreRoad, TheUpgradesScreensCarStandsClearOfItsBuyWindow)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    auto paint = [](const FramePicture& frame, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const uint8_t* p = frame.At(x, y);
                n += p[0] > 140 && p[1] < 70 && p[2] < 70;
            }
        return n;
    };
    for (const char* name : {"sc-upgrades", "sc-upgrades-again", "sc-upgrade-compare", "sc-upgrade-next"})
    {
        FramePicture frame;
        ASSERT_TRUE(road.Capture(name, frame)) << name;
        EXPECT_GT(paint(frame, 700, 80, 955, 420), 3000) << name << ": the car right of the window";
        EXPECT_EQ(0, paint(frame, 955, 80, 960, 420)) << name << ": the car cut by the screen's edge";
        EXPECT_EQ(0, paint(frame, 262, 345, 360, 420)) << name << ": the car below the window, left of the stage";
        EXPECT_EQ(0, paint(frame, 600, 345, 700, 420)) << name << ": the car below the window, right of the stage";
        EXPECT_EQ(0, paint(frame, 400, 405, 560, 420)) << name << ": the car below the stage";
    }
    // Back in the garage the car stands on its turntable in the middle again.
    FramePicture garage;
    ASSERT_TRUE(road.Capture("sc-garage-after-advice", garage)) << road.log;
    EXPECT_GT(paint(garage, 200, 280, 760, 520), 5000) << "the car in the garage's middle";
}

// The car's rating: the one the calculator rated the current car at last is the garage entry's, the figure the
// car banner shows and the race rewards read (the entry kept the definition's 150 while the car was rated 187).
TEST(StoreRoad, TheGarageEntryHoldsTheCarsRating)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    const std::vector<std::string> rated =
        LinesAfterPrefix(road.log, "UpgradeStatsCalculator: the player's car 'starter' is rated ");
    ASSERT_FALSE(rated.empty()) << road.log;
    const std::string last = rated.back().substr(0, rated.back().find(' '));
    const std::string save = road.Saves("anon");
    EXPECT_NE(std::string::npos, SaveValue(save, "Garage").find("\"definitionNumber\":" + last + ",")) << last << save;
}

// The upgrades screen opened again (sc-upgrades-again) stands on the tab it was left on, ENGINE, the first visit's
// (sc-upgrades): the title band reads the same letters. Leaving the screen once read another tab, the navigator
// shutting the screen down a second time once its tabs were gone.
TEST(StoreRoad, TheUpgradesScreenOpensAgainOnTheTabItWasLeftOn)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture first, again;
    ASSERT_TRUE(road.Capture("sc-upgrades", first) && road.Capture("sc-upgrades-again", again)) << road.log;
    int letters = 0, differing = 0;
    for (int y = 96; y < 122; ++y)
        for (int x = 20; x < 240; ++x)
        {
            const bool a = Near(first.At(x, y), kWhite, 60, 60), b = Near(again.At(x, y), kWhite, 60, 60);
            letters += a;
            differing += a != b;
        }
    EXPECT_GT(letters, 300) << "the first visit's title";
    EXPECT_LT(differing, letters / 10) << "the title of the tab left on";
    EXPECT_GT(CountNear(again, 34, 585, 134, 610, kWhite, 60), 200) << "ENGINE's label at the bar's left end";
}

// The upgrades' tab bar holds all seven tabs on the screen, the first visit on the first (ENGINE, sc-upgrades), and
// stands still under the finger: three taps at one spot (on ENGINE's tab) leave the bar as it was
// (sc-upgrades-again, sc-upgrade-compare) and the screen on ENGINE's first stage, where they used to pick three tabs.
TEST(StoreRoad, TheUpgradesTabBarStandsStillUnderTheFinger)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture first, again, compare;
    ASSERT_TRUE(road.Capture("sc-upgrades", first) && road.Capture("sc-upgrades-again", again) &&
                road.Capture("sc-upgrade-compare", compare))
        << road.log;
    const int labels[] = {84, 216, 348, 480, 612, 744, 876};
    for (int x : labels)
        EXPECT_GT(CountNear(first, x - 40, 585, x + 40, 610, kWhite, 60), 100) << "a tab's label at x " << x;
    int differing = 0, letters = 0;
    for (int y = 420; y < 620; ++y)
        for (int x = 0; x < 960; ++x)
        {
            const uint8_t *a = again.At(x, y), *b = compare.At(x, y);
            differing += std::abs(a[0] - b[0]) > 24 || std::abs(a[1] - b[1]) > 24 || std::abs(a[2] - b[2]) > 24;
        }
    for (int y = 96; y < 122; ++y)
        for (int x = 20; x < 240; ++x)
        {
            const bool a = Near(first.At(x, y), kWhite, 60, 60), b = Near(compare.At(x, y), kWhite, 60, 60);
            letters += a;
            differing += a != b;
        }
    EXPECT_LT(differing, 2000) << "the bar moved, or another tab's title after the taps";
    EXPECT_GT(letters, 300) << "ENGINE STAGE 1";
}

// The header's gold counter with a four-digit balance (the road's account's 5000 gold, sc-upgrade-next) ends left
// of the energy gauge's icon:
// none of its yellow under the icon, the icon whole and the number's digits left of it (it ran under the icon).
TEST(StoreRoad, AFourDigitGoldBalanceEndsLeftOfTheEnergyGauge)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture next;
    ASSERT_TRUE(road.Capture("sc-upgrade-next", next)) << road.log;
    const Rgb kGoldText{255, 218, 122}, kGaugeIcon{70, 175, 240};
    EXPECT_GT(CountNear(next, 795, 20, 895, 62, kGoldText, 40), 400) << "the gold balance";
    EXPECT_LT(CountNear(next, 898, 15, 945, 65, kGoldText, 40), 5) << "no gold digit under the gauge's icon";
    EXPECT_GT(CountNear(next, 895, 12, 945, 68, kGaugeIcon, 60), 80) << "the gauge's icon";
    EXPECT_LT(CountNear(next, 945, 0, 960, 78, kGaugeIcon, 60), 5) << "the band's corner clear";
}

// MY CARS (sc-mycars): a card per car of the game below the header (four cars, one page): each card's picture,
// the starter's name under its card; BACK leaves the grid for the garage and its menu (sc-garage-after-mycars).
TEST(StoreRoad, MyCarsShowsACardPerCarAndBackLeavesIt)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture cars, garage;
    ASSERT_TRUE(road.Capture("sc-mycars", cars) && road.Capture("sc-garage-after-mycars", garage)) << road.log;
    const Rgb kCardPicture{90, 97, 115};
    for (int card = 0; card < 4; ++card)
        EXPECT_GT(CountNear(cars, 80 + 230 * card, 170, 190 + 230 * card, 215, kCardPicture, 10), 2000)
            << "the picture of card " << card;
    EXPECT_GT(CountNear(cars, 90, 300, 185, 325, kWhite, 60), 250) << "the starter's name under its card";
    ExpectGarageMenu(garage, "sc-garage-after-mycars");
}

// MANUFACTURERS and the first maker's showroom (sc-showroom, its car's row and its price window beside it, below the
// car, not over it): BACK leaves the showroom for the makers (sc-makers-back, their rows' names), BACK again for the
// garage and its menu once its upgrade advice is closed (sc-garage-after-showroom).
TEST(StoreRoad, BackLeavesTheShowroomAndTheMakersForTheGarage)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture showroom, makers, garage;
    ASSERT_TRUE(road.Capture("sc-showroom", showroom) && road.Capture("sc-makers-back", makers) &&
                road.Capture("sc-garage-after-showroom", garage))
        << road.log;
    EXPECT_GT(CountNear(showroom, 190, 540, 290, 565, kWhite, 60), 200) << "the showroom car's name in its row";
    EXPECT_GT(CountNear(showroom, 740, 450, 880, 515, kGoldYellow, 50), 3000) << "the car's price button";
    // The price window sits beside the car's row, below the car: the car's body is not behind the window.
    const Rgb kShowroomBlue{20, 65, 205}, kWindowFace{24, 30, 41};
    EXPECT_GT(CountNear(showroom, 300, 100, 700, 300, kShowroomBlue, 40), 4000) << "the car's body";
    EXPECT_LT(CountNear(showroom, 265, 100, 695, 340, kWindowFace, 8), 20000) << "the price window over the car";
    EXPECT_GT(CountNear(showroom, 505, 380, 935, 570, kWindowFace, 8), 40000) << "the price window beside the row";
    EXPECT_GT(CountNear(makers, 130, 510, 230, 532, kWhite, 60), 200) << "the first maker's name after BACK";
    EXPECT_GT(CountNear(makers, 430, 510, 530, 532, kWhite, 60), 200) << "the second maker's name after BACK";
    ExpectGarageMenu(garage, "sc-garage-after-showroom");
}

// The customise hub's NUMBER PLATE: a tap on the plate while the keyboard is up leaves the panel as it was, its
// prompt and plate drawn over the veil (sc-plate-tap), not the showroom's orbit with no panel; the keyboard's Done
// with the plate unchanged goes back to the hub, and BACK to the garage's menu (sc-garage-after-hub).
TEST(StoreRoad, ATapOnThePlateKeepsThePlatePanel)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture plate, garage;
    ASSERT_TRUE(road.Capture("sc-plate-tap", plate) && road.Capture("sc-garage-after-hub", garage)) << road.log;
    const Rgb kPlate{247, 247, 247};
    EXPECT_GT(CountNear(plate, 410, 100, 550, 122, kWhite, 60), 300) << "the panel's prompt";
    EXPECT_GT(CountNear(plate, 300, 160, 660, 260, kPlate, 12), 25000) << "the plate";
    ExpectGarageMenu(garage, "sc-garage-after-hub");
}

// The store's pages, MY CARS and the makers name themselves in the header, where the garage shows its title
// (Store, My cars, Manufacturers), not a blank band between BACK and the counters.
TEST(StoreRoad, TheStoreMyCarsAndTheMakersAreTitledInTheHeader)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    for (const char* capture : {"sc-store-gold", "sc-store-entry", "sc-store-cash", "sc-store-entry-again", "sc-mycars", "sc-makers",
                                "sc-makers-back"})
    {
        FramePicture frame;
        ASSERT_TRUE(road.Capture(capture, frame)) << road.log;
        EXPECT_GT(CountNear(frame, 450, 28, 510, 58, kWhite, 60), 150) << capture << ": the header's title";
    }
}

// The makers' rows (sc-makers): the three makers side by side across the screen, the first at the left, each
// whole and none cut by the screen's edges; the selected maker's emblem beside the car, not over it.
TEST(StoreRoad, NoMakersRowIsCutByTheScreensEdge)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture makers;
    ASSERT_TRUE(road.Capture("sc-makers", makers)) << road.log;
    const Rgb kRowFace{16, 24, 33}, kEmblem{214, 170, 57};
    EXPECT_GT(CountNear(makers, 50, 360, 310, 500, kRowFace, 3), 20000) << "the first row, at the left";
    EXPECT_GT(CountNear(makers, 350, 360, 610, 500, kRowFace, 3), 20000) << "the second row, centred";
    EXPECT_GT(CountNear(makers, 650, 360, 910, 500, kRowFace, 3), 20000) << "the third row, at the right";
    EXPECT_LT(CountNear(makers, 945, 350, 960, 540, kRowFace, 3), 100) << "a row cut at the right edge";
    EXPECT_LT(CountNear(makers, 0, 350, 15, 540, kRowFace, 3), 100) << "a row cut at the left edge";
    EXPECT_GT(CountNear(makers, 60, 120, 240, 240, kEmblem, 40), 300) << "the emblem left of the car";
    EXPECT_LT(CountNear(makers, 300, 110, 680, 250, kEmblem, 40), 100) << "no emblem over the car";
}

// The customise hub (sc-hub-after-plate): its three rows are as tall as the list spaces them, each icon inside
// its own row, with the list's gap between rows, not a row's lower half under the next one's icon.
TEST(StoreRoad, TheCustomiseHubsRowsDoNotOverlap)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture hub;
    ASSERT_TRUE(road.Capture("sc-hub-after-plate", hub)) << road.log;
    const Rgb kRowFace{16, 24, 33};
    EXPECT_GT(CountNear(hub, 350, 150, 610, 260, kRowFace, 3), 20000) << "the first row";
    EXPECT_GT(CountNear(hub, 350, 284, 610, 394, kRowFace, 3), 20000) << "the second row";
    EXPECT_LT(CountNear(hub, 350, 268, 610, 276, kRowFace, 3), 200) << "a row between the first and the second";
    EXPECT_LT(CountNear(hub, 350, 402, 610, 410, kRowFace, 3), 200) << "a row between the second and the third";
}

// The tuning screen's tabs (sc-tuning) end above the screen's bottom edge, their labels inside them, and none is
// cut by the right edge.
TEST(StoreRoad, TheTuningTabsStayOnScreen)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture tuning;
    ASSERT_TRUE(road.Capture("sc-tuning", tuning)) << road.log;
    const Rgb kRowFace{16, 24, 33};
    EXPECT_GT(CountNear(tuning, 400, 500, 560, 580, kRowFace, 3), 8000) << "the first tab";
    EXPECT_GT(CountNear(tuning, 430, 580, 530, 600, kWhite, 60), 200) << "the first tab's label";
    EXPECT_LT(CountNear(tuning, 400, 618, 940, 640, kRowFace, 3), 200) << "a tab past the bottom edge";
    EXPECT_LT(CountNear(tuning, 956, 480, 960, 640, kRowFace, 3), 40) << "a tab cut at the right edge";
}

// The gold page's first pack (sc-store-gold) has no extra, and shows no ribbon: the second pack's ribbon, with its
// extra, stays.
TEST(StoreRoad, APackWithoutExtraShowsNoRibbon)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture gold;
    ASSERT_TRUE(road.Capture("sc-store-gold", gold)) << road.log;
    const Rgb kRibbon{245, 75, 20};
    EXPECT_LT(CountNear(gold, 55, 205, 160, 295, kRibbon, 40), 200) << "no ribbon on the first pack";
    EXPECT_GT(CountNear(gold, 345, 205, 445, 295, kRibbon, 40), 1500) << "the second pack's ribbon";
}
