// The real player on the shipped bundle without the car makers' bundle on the device (the shipped copy
// removed, nothing in the cache): the home screen says the list did not load and offers to try again; the
// log names the file that failed and why. Online the asset server's first answer fails and the try loads it,
// and the start-up goes on to the sign-in screen; offline every try fails and the message comes back.
// Captures makers-missing, makers-loaded and makers-again (in captures/ beside the test).
#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/ShippedPlay.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

const Rgb kFrame{57, 69, 90}, kButton{247, 107, 78}, kSignInButton{231, 65, 33};
const char kFailed[] = "ManufacturerDatabase: loading 'manufacturers' failed: the shipped copy ";
const char kMissing[] =
    "/Data/Raw/AssetBundles/Low/manufacturers-Low-1 is missing, the cache holds none and the asset "
    "server's copy did not come; the start-up waits for it";
const char kShown[] = "PopupManager: manufacturers_missing (priority 1)";
const char kAgain[] = "ManufacturerDatabase: loading 'manufacturers' again";

struct MakersRun
{
    CommandResult run;
    FramePicture missing, later;
    bool haveMissing = false, haveLater = false;
};

MakersRun PlayWithoutTheMakersBundle(const std::string& name, bool offline)
{
    const fs::path root =
        fs::temp_directory_path() / ("vantle-makers-" + name + "-" + std::to_string(::getpid()));
    const fs::path bundle = CopyBundle(root, VANTLE_BUNDLE_DIR, VANTLE_PLAYER_PATH);
    for (const fs::directory_entry& quality :
         fs::directory_iterator(bundle / "Data" / "Raw" / "AssetBundles"))
        for (const fs::directory_entry& file : fs::directory_iterator(quality.path()))
            if (file.path().filename().string().rfind("manufacturers-", 0) == 0)
                fs::remove(file.path());
    std::ofstream(root / "faults.txt") << "/Device/Low/manufacturers status 503 once\n";
    const std::string later = offline ? "makers-again" : "makers-loaded";
    std::ofstream(root / "script.txt")
        << "100 stage splash\n"
           "120 hold-log 200 "
        << kShown
        << "\n"
           "121 capture makers-missing\n"
           "125 touch-began 0 240 233\n127 touch-ended 0\n" // the message's one button
        << (offline
                ? "200 capture makers-again\n"
                : "140 hold-log 200 SocialSignInScreen: sign-in screen shown\n150 capture makers-loaded\n");
    MakersRun made;
    made.run =
        PlayWithScript(bundle, root / "script.txt", offline ? "--offline --frames 280" : "--frames 170",
                       "VANTLE_PLAY_FAULTS='" + (root / "faults.txt").string() + "' ");
    const fs::path documents = bundle / "Sandbox" / "Documents";
    made.haveMissing = ReadFramePNG(documents / "makers-missing.png", made.missing);
    made.haveLater = ReadFramePNG(documents / (later + ".png"), made.later);
    std::error_code code;
    fs::create_directories("captures", code);
    for (const std::string& capture : {std::string("makers-missing"), later})
        fs::copy_file(documents / (capture + ".png"), fs::path("captures") / (capture + ".png"),
                      fs::copy_options::overwrite_existing, code);
    fs::remove_all(root);
    return made;
}

// The message window over the home screen: its frame, its title's white letters and its one button.
void ExpectTheMessage(const FramePicture& frame, const std::string& what)
{
    ExpectMessageWindowEdges(frame, kFrame, {250, 350, 450}, what);
    EXPECT_LT(60, CountNear(frame, 360, 232, 600, 252, Rgb{255, 255, 255}, 30)) << what << ": its title";
    EXPECT_LT(30, CountNear(frame, 210, 300, 750, 318, Rgb{255, 255, 255}, 60)) << what << ": its text";
    ExpectSquare(frame, 480, 421, 2, kButton, what + "'s button", 12, 12);
}
} // namespace

TEST(MakersBundlePlayer, WithoutTheMakersBundleTheHomeScreenSaysSoAndATryLoadsIt)
{
    const MakersRun made = PlayWithoutTheMakersBundle("online", false);
    const std::string& log = made.run.output;
    ASSERT_EQ(0, made.run.status) << log;
    const size_t failed = log.find(kFailed);
    ASSERT_NE(std::string::npos, failed) << log;
    EXPECT_NE(std::string::npos, log.find(kMissing, failed)) << "the file and why, after " << failed;
    const size_t shown = log.find(kShown, failed);
    ASSERT_NE(std::string::npos, shown) << log;
    const size_t again = log.find(kAgain, shown);
    ASSERT_NE(std::string::npos, again) << log;
    const size_t loaded =
        log.find("ManufacturerDatabase: loaded 3 manufacturers from 'manufacturers'", again);
    ASSERT_NE(std::string::npos, loaded) << log;
    EXPECT_NE(std::string::npos, log.find("SocialSignInScreen: sign-in screen shown", loaded)) << log;
    EXPECT_EQ(1u, CountLines(log, kFailed));
    EXPECT_EQ(1u, CountLines(log, kShown));
    ASSERT_TRUE(made.haveMissing && made.haveLater);
    ExpectTheMessage(made.missing, "the message");
    // The sign-in screen, its Sign in button below the header, with no message of ours over it.
    ExpectSquare(made.later, 380, 150, 3, kSignInButton, "the sign-in screen's Sign in", 12, 12);
}

TEST(MakersBundlePlayer, OfflineEveryFailedTryBringsTheMessageBack)
{
    const MakersRun made = PlayWithoutTheMakersBundle("offline", true);
    const std::string& log = made.run.output;
    ASSERT_EQ(0, made.run.status) << log;
    EXPECT_EQ(2u, CountLines(log, kFailed)) << log;
    EXPECT_EQ(2u, CountLines(log, kShown)) << log;
    EXPECT_EQ(1u, CountLines(log, kAgain)) << log;
    EXPECT_EQ(std::string::npos, log.find("SocialSignInScreen: sign-in screen shown")) << log;
    ASSERT_TRUE(made.haveMissing && made.haveLater);
    ExpectTheMessage(made.missing, "the message");
    ExpectTheMessage(made.later, "the message again");
}
