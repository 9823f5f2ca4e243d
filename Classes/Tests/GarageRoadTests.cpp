#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The garage road (Classes/Roads/README.md, Classes/Roads/Garage.txt): after the first race on an account
// granting cash and gold, the showroom's close-up by a pinch, the Hatch bought from Arden's car list in a
// colour of its own and its delivery finished with gold, the bought pop-up closed; then the tuning's bias
// page, locked until the nitrous's fifth stage, bought with gold, and its handle drawn along. Pixels of the
// 960 x 640 captures.
namespace
{
// The face of the garage's menu rows and of the makers' tiles.
const Rgb kRowFace{16, 24, 33};
// The pop-ups' window and their lit button.
const Rgb kPanelFace{24, 36, 49};
const Rgb kButtonRed{231, 69, 41};
const Rgb kCashButton{41, 170, 90};
// The Hatch's paints as its swatches show them.
const Rgb kYellow{222, 158, 8};
const Rgb kWhite{239, 235, 231};
const Rgb kRed{181, 20, 24};
const Rgb kGreen{24, 130, 74};
// The bias page's bar up to its handle, and the handle.
const Rgb kBiasBar{239, 81, 49};
const Rgb kHandle{247, 247, 255};

const KeptRoad& PlayedRoad()
{
    return Road("garage");
}
} // namespace

// Two fingers spread apart over the car open the close-up (screen 20: the car alone, no menu or makers'
// tiles); drawn together they close it, over the garage and over the makers alike.
TEST(GarageRoad, FingersSpreadOverTheCarOpenItsCloseUpAndDrawnTogetherCloseIt)
{
    const KeptRoad& road = PlayedRoad();
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    const struct
    {
        const char *before, *closeUp, *after;
    } pinches[] = {{"ga-garage", "ga-pinch-open", "ga-pinch-closed"},
                   {"ga-makers-back", "ga-closeup", "ga-closeup-closed"}};
    for (const auto& pinch : pinches)
    {
        FramePicture before, closeUp, after;
        ASSERT_TRUE(road.Capture(pinch.before, before) && road.Capture(pinch.closeUp, closeUp) &&
                    road.Capture(pinch.after, after))
            << pinch.closeUp;
        EXPECT_GT(CountNear(before, 340, 470, 620, 540, kRowFace, 6), 10000) << pinch.before << ": the rows";
        EXPECT_LT(CountNear(closeUp, 340, 470, 620, 540, kRowFace, 6), 200) << pinch.closeUp << ": no rows";
        EXPECT_GT(CountNear(after, 340, 470, 620, 540, kRowFace, 6), 10000)
            << pinch.after << ": the rows back";
    }
}

// The car list fills its colour list from the shown car's paints once its model is in (yellow, white, black,
// red, green for the Hatch); a tap on the red swatch draws it to the list's first place and repaints the
// Hatch on the turntable, and the Hatch is bought in it.
TEST(GarageRoad, TheCarListOffersTheShownCarsPaintsAndTheCarIsBoughtInTheOneChosen)
{
    const KeptRoad& road = PlayedRoad();
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture list, chosen;
    ASSERT_TRUE(road.Capture("ga-hatch", list) && road.Capture("ga-hatch-red", chosen));
    const struct
    {
        int x0;
        Rgb paint;
        const char* what;
    } swatches[] = {
        {41, kYellow, "yellow"}, {126, kWhite, "white"}, {296, kRed, "red"}, {381, kGreen, "green"}};
    for (const auto& swatch : swatches)
        EXPECT_GT(CountNear(list, swatch.x0, 305, swatch.x0 + 80, 365, swatch.paint, 30), 2000)
            << swatch.what;
    EXPECT_GT(CountNear(chosen, 41, 305, 121, 365, kRed, 30), 2000) << "red in the first place";
    EXPECT_LT(CountNear(chosen, 41, 305, 121, 365, kYellow, 30), 100) << "yellow gone from it";
    EXPECT_GT(CountNear(list, 300, 60, 660, 260, kYellow, 50), 5000) << "the Hatch yellow at first";
    EXPECT_GT(CountNear(chosen, 300, 60, 660, 260, kRed, 60), 8000) << "the Hatch repainted red";
    EXPECT_LT(CountNear(chosen, 300, 60, 660, 260, kYellow, 50), 2000) << "no longer yellow";
    const std::string garage = SaveValue(road.saves.at("a1000001"), "Garage");
    const size_t hatch = garage.find("\"carKey\":\"hatch\"");
    ASSERT_NE(std::string::npos, hatch) << garage;
    EXPECT_NE(std::string::npos, garage.find("\"paintIndex\":3", hatch)) << garage;
}

// Outside the guided steps: the Hatch paid in cash, its delivery pop-up closed, then its DELIVERY button's
// question and FINISH NOW paid in gold (six); the bought pop-up with CLOSE and DRIVE IT, gone after CLOSE.
// The first car bought takes the lent starter's place; the purchase and its finish are logged, achievement 29
// (a delivery finished at once) reported.
TEST(GarageRoad, ACarBoughtOutsideTheGuidedStepsIsDeliveredAtOnceForGold)
{
    const KeptRoad& road = PlayedRoad();
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    for (const char* name : {"ga-delivery", "ga-speedup"})
    {
        FramePicture popup;
        ASSERT_TRUE(road.Capture(name, popup)) << name;
        EXPECT_GT(CountNear(popup, 170, 320, 790, 400, kPanelFace, 12), 30000) << name << ": the window";
        EXPECT_GT(CountNear(popup, 530, 470, 750, 490, kButtonRed, 40), 3000) << name << ": FINISH NOW";
    }
    FramePicture bought, closed;
    ASSERT_TRUE(road.Capture("ga-bought", bought) && road.Capture("ga-bought-closed", closed));
    EXPECT_GT(CountNear(bought, 500, 410, 660, 450, kButtonRed, 40), 2500) << "DRIVE IT";
    EXPECT_LT(CountNear(bought, 530, 470, 750, 490, kButtonRed, 40), 1000) << "no FINISH NOW";
    EXPECT_LT(CountNear(closed, 260, 340, 700, 380, kPanelFace, 12), 1000) << "no pop-up after CLOSE";
    EXPECT_LT(CountNear(closed, 500, 410, 660, 450, kButtonRed, 40), 100) << "no DRIVE IT after CLOSE";

    const std::string save = road.saves.at("a1000001");
    // The Hatch's 12000 and the nitrous's fourth stage's 6000.
    EXPECT_EQ("18000", SaveValue(save, "PrimarySpent")) << save;
    EXPECT_EQ("\"hatch\"", SaveValue(save, "CurrentCarKey")) << save;
    EXPECT_EQ(std::string::npos, SaveValue(save, "Garage").find("\"carKey\":\"starter\"")) << save;
    EXPECT_EQ(std::string::npos, SaveValue(save, "PendingArrivals").find("hatch")) << save;
    const std::string achievements = SaveValue(save, "AchievementProgress");
    const size_t record = achievements.find("\"i\":29,");
    ASSERT_NE(std::string::npos, record) << achievements;
    const size_t status = achievements.find("\"s\":", record);
    ASSERT_NE(std::string::npos, status) << achievements;
    EXPECT_NE('0', achievements[status + 4]) << achievements;
    EXPECT_NE(std::string::npos, road.requests.find("skip|/|OneShotFlag")) << "the finish's purchase event";
    EXPECT_NE(std::string::npos, road.requests.find("|DeltaSecondary||-6|")) << "six gold for it";
}

// The tuning's bias page stays locked, its UPGRADES opening the nitrous, until the nitrous's fifth stage is
// fitted; then the page shows the bias bar, and the handle drawn to the right moves the bias and the bar with
// it. The fourth stage, paid in cash, comes later: its question's FINISH NOW, then the bar's countdown with
// its own FINISH NOW, whose question's FINISH NOW pays three gold and fits it, the fifth stage offered at
// once. The other stages cost 2, 4, 6 and 15 gold (36 with the car's six); an owned stage not fitted offers
// FIT, which fits it (the fourth, then the fifth again); the car keeps the bias.
TEST(GarageRoad, TheNitrousOpensTheBiasPageWhoseHandleMovesTheBias)
{
    const KeptRoad& road = PlayedRoad();
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture locked, open, dragged;
    ASSERT_TRUE(road.Capture("ga-bias-locked", locked) && road.Capture("ga-bias-open", open) &&
                road.Capture("ga-bias-dragged", dragged));
    EXPECT_LT(CountNear(locked, 280, 245, 700, 265, kBiasBar, 20), 300) << "no bar while locked";
    EXPECT_GT(CountNear(locked, 400, 275, 560, 305, kButtonRed, 40), 1500) << "the locked page's UPGRADES";
    // Half way at first, the handle in the middle of the bar; further right once drawn along.
    EXPECT_GT(CountNear(open, 440, 240, 520, 270, kHandle, 12), 1000) << "the handle half way";
    EXPECT_GT(CountNear(dragged, 520, 240, 620, 270, kHandle, 12), 1000) << "the handle further right";
    EXPECT_LT(CountNear(dragged, 440, 240, 520, 270, kHandle, 12), 100) << "the handle moved off the middle";
    EXPECT_GT(CountNear(dragged, 280, 245, 700, 265, kBiasBar, 20),
              CountNear(open, 280, 245, 700, 265, kBiasBar, 20) + 800)
        << "the bar longer";

    FramePicture bought, arriving, again, delivered;
    ASSERT_TRUE(road.Capture("ga-nitrous-bought4", bought) && road.Capture("ga-nitrous-arriving", arriving) &&
                road.Capture("ga-nitrous-speedup", again) && road.Capture("ga-nitrous-delivered", delivered));
    EXPECT_GT(CountNear(bought, 530, 420, 700, 450, kButtonRed, 40), 2000) << "the delivery's FINISH NOW";
    EXPECT_LT(CountNear(arriving, 530, 420, 700, 450, kButtonRed, 40), 100) << "its question closed";
    EXPECT_GT(CountNear(arriving, 330, 240, 630, 285, kButtonRed, 40), 5000) << "the bar's FINISH NOW";
    EXPECT_GT(CountNear(again, 530, 420, 700, 450, kButtonRed, 40), 2000) << "the question again";
    EXPECT_LT(CountNear(delivered, 330, 240, 630, 285, kButtonRed, 40), 100) << "no FINISH NOW once fitted";
    EXPECT_GT(CountNear(delivered, 280, 210, 410, 250, kCashButton, 60), 800)
        << "the fifth stage's cash price";
    EXPECT_NE(std::string::npos, road.requests.find("|DeltaSecondary||-3|")) << "three gold for the stage";
    // The fifth stage's 12000 cash is more than the cash left: the not-enough question's STORE beside CANCEL,
    // and both prices again after CANCEL.
    FramePicture notEnough, cancelled;
    ASSERT_TRUE(road.Capture("ga-nitrous-not-enough", notEnough) &&
                road.Capture("ga-nitrous-cancelled", cancelled));
    EXPECT_GT(CountNear(notEnough, 560, 450, 720, 485, kButtonRed, 40), 3000) << "the question's STORE";
    EXPECT_LT(CountNear(cancelled, 560, 450, 720, 485, kButtonRed, 40), 100) << "the question gone";
    EXPECT_GT(CountNear(cancelled, 280, 210, 410, 250, kCashButton, 60), 800) << "the cash price again";

    for (const char* stage : {"4", "5"})
    {
        FramePicture offered, fitted;
        ASSERT_TRUE(road.Capture(std::string("ga-nitrous-stage") + stage, offered) &&
                    road.Capture(std::string("ga-nitrous-fit") + stage, fitted))
            << stage;
        EXPECT_GT(CountNear(offered, 400, 245, 560, 285, kButtonRed, 40), 4000) << stage << ": FIT";
        EXPECT_LT(CountNear(fitted, 400, 245, 560, 285, kButtonRed, 40), 100) << stage << ": fitted, no FIT";
    }

    const std::string save = road.saves.at("a1000001");
    EXPECT_EQ("36", SaveValue(save, "SecondarySpent")) << save;
    EXPECT_EQ("[]", SaveValue(save, "PendingArrivals")) << save;
    const std::string garage = SaveValue(save, "Garage");
    EXPECT_NE(std::string::npos, garage.find("{\"owned\":0,\"fitted\":0},{\"owned\":5,\"fitted\":5}"))
        << garage;
    const size_t tuning = garage.find("\"tuning\":");
    ASSERT_NE(std::string::npos, tuning) << garage;
    EXPECT_GT(std::stod(garage.substr(tuning + 9)), 0.6) << garage;
}
