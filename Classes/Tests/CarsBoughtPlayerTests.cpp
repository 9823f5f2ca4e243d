#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"
#include "Classes/Tests/ShippedPlay.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <unistd.h>

// Buying a car in the real player on the shipped bundle, as ./run plays it (support/play.sh, the default phone at
// 960 x 640 pixels, a frame clock of 0.05 s), against the service simulator with an account holding 100 of the
// secondary currency, driven by taps where the controls are drawn (points; the screen scale is 2): the server
// message is closed, the sign-in list is dragged to its play row, which opens the garage, where OK closes the first
// guided prompt's pop-up; its Manufacturers
// entry opens the manufacturer list, the Kestrel row the car list, the Coupe's price (20, the only price of a
// car in a tier not yet open) the confirmation, whose Buy buys it. The bought pop-up is captured (cars-bought);
// the career then holds the Coupe in the garage.
namespace
{
namespace fs = std::filesystem;

// The pop-up's frame (its side pillars and its accent rules) and its buttons.
const Rgb kPillar{57, 69, 90}, kRule{255, 77, 41}, kAccent{231, 69, 41}, kPlain{41, 48, 66};

struct RoadRun
{
    CommandResult run;
    FramePicture bought;
    bool read = false;
    std::string save;
};

// Near-white pixels in [x0, x1) x [y0, y1): the pop-up's white text.
int CountWhite(const FramePicture& frame, int x0, int x1, int y0, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t* p = frame.At(x, y);
            if (p[0] > 200 && p[1] > 200 && p[2] > 200)
                ++count;
        }
    return count;
}

const RoadRun& Runs()
{
    static RoadRun* runs = nullptr;
    if (runs != nullptr)
        return *runs;
    runs = new RoadRun;
    const fs::path root = fs::temp_directory_path() / ("vantle-cars-bought-" + std::to_string(::getpid()));
    const fs::path bundle = CopyBundle(root, VANTLE_BUNDLE_DIR, fs::path(VANTLE_BUNDLE_DIR) / "vantle-player");
    const fs::path script = root / "road.txt";
    {
        std::ofstream out(script);
        out << kCloseTheTeamsMessage;
        DragSignInList(out, 240);
        DragSignInList(out, 300);
        out << "370 touch-began 0 240 290\n372 touch-ended 0\n"  // the play row: the garage
               "430 touch-began 0 240 233\n432 touch-ended 0\n"  // OK on the first guided prompt's pop-up
               "500 touch-began 0 240 125\n502 touch-ended 0\n"  // Manufacturers
               "590 touch-began 0 90 220\n593 touch-ended 0\n"   // the Kestrel row, the makers' first
               "655 touch-began 0 405 240\n658 touch-ended 0\n"  // the Coupe's price, beside its row
               "705 touch-began 0 290 228\n708 touch-ended 0\n"  // Buy
               "765 capture cars-bought\n";
    }
    runs->run = PlayWithScript(bundle, script, "--frames 770", "VANTLE_PLAY_ACCOUNT='secondary = 100' ");
    const fs::path documents = bundle / "Sandbox" / "Documents";
    runs->read = ReadFramePNG(documents / "cars-bought.png", runs->bought);
    KeepCaptures(bundle, {"cars-bought.png"});
    runs->save = DumpSaves(bundle, "anon");
    fs::remove_all(root);
    return *runs;
}

TEST(CarsBought, TappingFromTheGarageThroughTheDealerBuysTheCoupeAndShowsTheBoughtPopUp)
{
    const RoadRun& runs = Runs();
    ASSERT_EQ(0, runs.run.status) << runs.run.output;
    ASSERT_TRUE(runs.read) << runs.run.output;
    ASSERT_EQ(960, runs.bought.width);
    ASSERT_EQ(640, runs.bought.height);
    EXPECT_EQ(1u, CountLines(runs.run.output, "SocialSignInScreen: sign-in screen shown")) << runs.run.output;
    // The confirmation, then the bought pop-up.
    EXPECT_EQ(1u, CountLines(runs.run.output, "PopupManager: popup (priority 0)")) << runs.run.output;
    EXPECT_EQ(1u, CountLines(runs.run.output, "PopupManager: car_bought (priority 0)")) << runs.run.output;
    for (const char* fault : {"Exception", "NullReference", "PopupManager: no window prefab", "no screen prefab"})
        EXPECT_EQ(0u, CountLines(runs.run.output, fault)) << fault << "\n" << runs.run.output;
    // The pop-up's frame: its edge down both sides, the accent rule over the title and the one below the buttons.
    ExpectMessageWindowEdges(runs.bought, kPillar, {250, 330, 400}, "the pop-up frame");
    ExpectSquare(runs.bought, 480, 217, 1, kRule, "the pop-up frame's rule", 12, 12);
    ExpectSquare(runs.bought, 480, 476, 1, kRule, "the pop-up frame's rule below the buttons", 12, 12);
    // Its buttons: Close (plain) and Drive it (accent).
    ExpectSquare(runs.bought, 310, 440, 4, kPlain, "the Close button's face", 12, 12);
    ExpectSquare(runs.bought, 655, 440, 2, kAccent, "the Drive it button", 24, 32);
    // The label that names the car ("The Coupe is in your garage.") and the pop-up's title are written in white.
    EXPECT_GT(CountWhite(runs.bought, 380, 580, 298, 322), 150) << "the car name label";
    EXPECT_GT(CountWhite(runs.bought, 420, 540, 224, 250), 400) << "the pop-up's title";
    // The career: the Coupe is in the garage and current, bought once for 20 of the secondary currency.
    EXPECT_NE(std::string::npos, runs.save.find("Garage = [{\"carKey\":\"coupe\"")) << runs.save;
    EXPECT_NE(std::string::npos, runs.save.find("CurrentCarKey = \"coupe\"")) << runs.save;
    EXPECT_NE(std::string::npos, runs.save.find("SecondarySpent = 20")) << runs.save;
    EXPECT_NE(std::string::npos, runs.save.find("PurchaseLog = [\"coupe|0|20\"]")) << runs.save;
    EXPECT_NE(std::string::npos, runs.save.find("HasBoughtCar = true")) << runs.save;
}
} // namespace
