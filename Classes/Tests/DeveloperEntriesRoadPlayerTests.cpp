#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>

// The development build's road (Classes/Roads/DevelopmentBuild.txt) taps every entry of the developer menu
// but the ones that restart the game or leave the menus for good (the development-reset road, TEST LEVEL at
// its end), and the presentation preview's scripts. The checks read what each entry changed: the header, the
// screens it opened (captures of 960 x 640 pixels), the log, the simulator's requests and the saved career.
namespace
{
const Rgb kWhite{255, 255, 255}, kCashDigits{90, 235, 156}, kGoldDigits{255, 215, 110},
    kRaceBlue{49, 158, 231}, kBackGreen{57, 199, 123}, kPreviewGreen{57, 195, 115}, kContinueRed{239, 81, 49},
    kFinaleContinue{239, 77, 41}, kAcceptGold{239, 182, 57}, kDotLit{41, 195, 255}, kBadgeGrey{160, 170, 185};

const KeptRoad& Kept()
{
    return Road("development-build");
}

FramePicture Picture(const std::string& name)
{
    FramePicture picture;
    EXPECT_TRUE(Kept().Capture(name, picture)) << name << "\n" << Kept().log;
    return picture;
}

// The value of a saved field of the account's career ("Name = value").
std::string Saved(const std::string& field)
{
    const auto found = Kept().saves.find("a1000001");
    if (found == Kept().saves.end())
        return "";
    std::smatch m;
    return std::regex_search(found->second, m, std::regex("\\n" + field + " = ([^\\n]*)")) ? m[1].str() : "";
}

// The garage entries' car keys, in order.
std::string GarageKeys()
{
    const std::string garage = Saved("Garage");
    std::string keys;
    static const std::regex key("\"carKey\":\"([a-z]+)\"");
    for (std::sregex_iterator it(garage.begin(), garage.end(), key), end; it != end; ++it)
        keys += (keys.empty() ? "" : " ") + (*it)[1].str();
    return keys;
}
} // namespace

TEST(DeveloperEntriesRoad, TheCareerEntriesChangeTheSavedCareer)
{
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(Kept()));
    // +500000 CASH, +250 GOLD and +21 EXPERIENCE; SPEND ENERGY twice and ADD ENERGY once from the full 10.
    EXPECT_EQ("500000", Saved("PrimaryEarned"));
    EXPECT_EQ("250", Saved("SecondaryEarned"));
    EXPECT_EQ("21", Saved("Experience"));
    EXPECT_EQ("9", Saved("Energy"));
    // UNLOCK ALL and FINISH TIER0-4: each tier in state 2 and events of every tier completed, FINISH INTRO's
    // 5382 among them.
    for (int tier = 0; tier < 5; ++tier)
    {
        EXPECT_EQ("\"Claimed\"", Saved("TierSpecialState" + std::to_string(tier))) << tier;
        EXPECT_NE("0", Saved("CompletedEventsPerTier" + std::to_string(tier))) << tier;
    }
    EXPECT_NE(std::string::npos, Saved("CompletedEventIds").find("5382"));
    // The car entries: one garage entry per car, though three tiers share the supercar; the first car given
    // replaced the starter, TIER0 CAR A gave it back.
    EXPECT_EQ("coupe supercar starter hatch", GarageKeys());
    EXPECT_EQ("\"coupe\"", Saved("CurrentCarKey"));
    for (int tier = 0; tier < 5; ++tier)
    {
        const std::string name = "Tier" + std::to_string(tier);
        EXPECT_EQ(1u, CountLines(Kept().log, "Finish " + name)) << name;
        EXPECT_EQ(1u, CountLines(Kept().log, "Developer menu: " + name + " car A")) << name;
        EXPECT_EQ(1u, CountLines(Kept().log, "Developer menu: " + name + " car B")) << name;
    }
    // MAX UPGRADES: every upgrade of the current car owned and fitted at the top level.
    const std::string garage = Saved("Garage");
    const size_t coupe = garage.find("\"carKey\":\"coupe\"");
    ASSERT_NE(std::string::npos, coupe) << garage;
    const std::string entry = garage.substr(coupe, garage.find("\"carKey\"", coupe + 1) - coupe);
    std::string maxed = "\"upgrades\":[";
    for (int type = 0; type < 7; ++type)
        maxed += std::string(type ? "," : "") + "{\"owned\":5,\"fitted\":5}";
    EXPECT_NE(std::string::npos, entry.find(maxed + "]")) << entry;
}

TEST(DeveloperEntriesRoad, TheHeaderTheLookupModeAndTheLogShowTheEntries)
{
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(Kept()));
    // The header counts the grants in: six cash digits and three gold ones where a fresh career shows one.
    const FramePicture menu = Picture("dev-menu"), grants = Picture("dev-grants");
    EXPECT_LT(CountNear(menu, 650, 22, 745, 58, kCashDigits, 40), 150) << "one cash digit before";
    EXPECT_GT(CountNear(grants, 650, 22, 745, 58, kCashDigits, 40), 300) << "the cash after +500000 CASH";
    EXPECT_GT(CountNear(grants, 820, 22, 880, 58, kGoldDigits, 50), 180) << "the gold after +250 GOLD";
    // The lookup mode's label: KEYS after one tap, NORMAL again after four (a wider word).
    const int keys = CountNear(Picture("dev-lookup-keys"), 80, 185, 320, 225, kWhite, 60);
    const int normal = CountNear(Picture("dev-lookup-normal"), 80, 185, 320, 225, kWhite, 60);
    EXPECT_GT(keys, 400);
    EXPECT_GT(normal, keys + 300) << "NORMAL is a longer label than KEYS";
    // SERVICES STATE: its line and its bubble over the menu below the header.
    EXPECT_EQ(1u, CountLines(Kept().log, "Game services: signed in as Player")) << Kept().log;
    EXPECT_GT(CountNear(Picture("dev-services"), 340, 45, 620, 110, kWhite, 10), 12000) << "the bubble";
    // DUMP CONFIG: one line, the account's token hidden.
    EXPECT_EQ(1u, CountLines(Kept().log, "Config:AssetServer=")) << Kept().log;
    EXPECT_EQ(1u, CountLines(Kept().log, "AccountToken=[redacted]")) << Kept().log;
    // POLL VERSION and the fast poll: the asset database's version asked for again after the start's.
    EXPECT_GE(CountLines(Kept().requests, "/databases/main/version.json"), 2u) << Kept().requests;
}

TEST(DeveloperEntriesRoad, TheScreenEntriesOpenTheirScreensAndComeBack)
{
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(Kept()));
    // LEVEL UP: the level-up panel and its CONTINUE.
    EXPECT_GT(CountNear(Picture("dev-levelup"), 520, 410, 700, 460, kContinueRed, 30), 2000) << "CONTINUE";
    // TIER FINALE: the tier finale panel's CONTINUE, then the tier's car offer with ACCEPT.
    EXPECT_GT(CountNear(Picture("dev-tier-finale"), 560, 510, 700, 560, kFinaleContinue, 30), 2000)
        << "CONTINUE";
    EXPECT_GT(CountNear(Picture("dev-tier-offer"), 600, 500, 760, 540, kAcceptGold, 30), 1500) << "ACCEPT";
    // PRESENTATION: a sample script ending on its Race button (an empty presentation had none), which goes
    // back to the menu's first page.
    EXPECT_GT(CountNear(Picture("dev-presentation"), 500, 560, 690, 610, kRaceBlue, 30), 3000) << "Race";
    const FramePicture after = Picture("dev-menu-after-presentation");
    ExpectSquare(after, 420, 603, 1, kDotLit, "the menu's first page dot after the presentation", 12, 12);
}

// RESTORE SAVE: the developer's save file on the device is the screen's one row, named after its prefix on a
// single page; picked, its name is asked of the account server, which keeps no save of that name for the
// account: the refusal said once and the screen left as it was, its row and page dot in place.
TEST(DeveloperEntriesRoad, TheSaveRestoreScreenListsTheDevicesSaveAndAsksTheServerForIt)
{
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(Kept()));
    const Rgb kFace{74, 81, 99};
    for (const char* name : {"dev-save-restore", "dev-save-refused"})
    {
        const FramePicture screen = Picture(name);
        ExpectSquare(screen, 200, 140, 2, kFace, std::string(name) + ": the row's face", 14, 14);
        EXPECT_GT(CountNear(screen, 120, 148, 280, 180, kWhite, 40), 600) << name << ": GARAGE on the row";
        EXPECT_LT(CountNear(screen, 360, 120, 900, 200, kFace, 14), 50) << name << ": no second row";
        ExpectSquare(screen, 480, 620, 1, kDotLit, std::string(name) + ": its one page", 12, 12);
    }
    EXPECT_EQ(1u, CountLines(Kept().requests, "\"path\":\"/restore/\"")) << Kept().requests;
    EXPECT_EQ(1u, CountLines(Kept().requests, "[[\"name\",\"garage\"]]")) << Kept().requests;
    EXPECT_EQ(1u,
              CountLines(Kept().log, "\nSaveRestoreEntry: the save 'garage' was not restored (status 403)"))
        << Kept().log;
}

TEST(DeveloperEntriesRoad, ThePreviewPlaysEachScriptItsButtonsChoose)
{
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(Kept()));
    // GROUP PROGRESS and GROUP FINALE end on the Race button, WON EVENT on its Back; each goes back to the
    // preview, whose BACK goes back to the menu; the preview again and its FIRST EVENT INTRO.
    EXPECT_GT(CountNear(Picture("dev-preview-progress"), 500, 560, 690, 610, kRaceBlue, 30), 3000)
        << "progress";
    EXPECT_GT(CountNear(Picture("dev-preview-again"), 510, 270, 930, 330, kPreviewGreen, 40), 14000)
        << "the preview's buttons after the progress";
    EXPECT_GT(CountNear(Picture("dev-preview-won"), 280, 560, 470, 610, kBackGreen, 30), 3000) << "won event";
    EXPECT_GT(CountNear(Picture("dev-preview-finale"), 500, 560, 690, 610, kRaceBlue, 30), 3000) << "finale";
    ExpectSquare(Picture("dev-menu-after-preview"), 420, 603, 1, kDotLit, "the menu after the preview", 12,
                 12);
    // FIRST EVENT INTRO: the tour passing the first tier's race badges and its card's red line.
    const FramePicture intro = Picture("dev-preview-first-intro");
    EXPECT_GT(CountNear(intro, 60, 140, 680, 250, kBadgeGrey, 40), 6000) << "the race badges";
    EXPECT_GT(CountNear(intro, 725, 258, 960, 272, kFinaleContinue, 60), 500) << "the card's line";
}
