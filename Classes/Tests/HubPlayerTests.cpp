#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"
#include "Classes/Tests/ShippedPlay.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

// The garage hub in the real player on the shipped bundle, as ./run plays it (support/play.sh, the default phone
// at 960 x 640 pixels, a frame clock of 0.05 s), driven by taps where the controls are drawn (points; the screen
// scale is 2): the server message is closed, the sign-in list is dragged up to its options row, the options
// open and the music is switched off (capture hub-options), Back returns to the sign-in screen, the list is
// dragged to its play row, which opens the garage with the header's back button; OK closes the first guided
// prompt's pop-up there (capture hub-garage); its share button takes the snapshot,
// the tweet sheet is finished and the saved-snapshot pop-up is up (capture hub-shared). The snapshot is in
// the persistent-data folder and its copy in the photo album; the career saved on leaving the options holds
// the music off.
namespace
{
namespace fs = std::filesystem;

// The interface art: the switch's off track and its on colour, the rows' face, the pop-up's accent button.
const Rgb kSwitchOff{33, 44, 57}, kSwitchOn{255, 77, 41}, kRowFace{16, 24, 33}, kAccent{239, 81, 49};
// The header's back button: the lower half of its face, its label.
const Rgb kBackFace{49, 154, 222}, kLabel{255, 255, 255};

struct HubRun
{
    CommandResult run;
    FramePicture options, garage, shared;
    bool read = false;
    bool snapshot = false, album = false;
    std::string save;
};

bool IsPNG(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    char head[8] = {};
    in.read(head, 8);
    return in.gcount() == 8 && std::string(head + 1, 3) == "PNG";
}

const HubRun& HubRunOnce()
{
    static HubRun* run = nullptr;
    if (run != nullptr)
        return *run;
    run = new HubRun;
    const fs::path root = fs::temp_directory_path() / ("vantle-hub-" + std::to_string(::getpid()));
    const fs::path bundle = CopyBundle(root, VANTLE_BUNDLE_DIR, fs::path(VANTLE_BUNDLE_DIR) / "vantle-player");
    const fs::path script = root / "hub.txt";
    {
        std::ofstream out(script);
        out << kCloseTheTeamsMessage;
        DragSignInList(out, 240);
        out << "330 touch-began 0 240 202\n332 touch-ended 0\n"  // the options row
               "380 touch-began 0 270 98\n382 touch-ended 0\n"   // the music button
               "400 capture hub-options\n"
               "410 touch-began 0 55 22\n412 touch-ended 0\n"; // the header's BACK
        DragSignInList(out, 470);
        DragSignInList(out, 530);
        out << "600 touch-began 0 240 290\n602 touch-ended 0\n" // the play row
               "660 touch-began 0 240 233\n662 touch-ended 0\n" // OK on the first guided prompt's pop-up
               "720 capture hub-garage\n"
               "730 touch-began 0 302 300\n732 touch-ended 0\n" // share
               "780 sheet done\n"
               "840 capture hub-shared\n";
    }
    run->run = PlayWithScript(bundle, script, "--frames 850");
    const fs::path sandbox = bundle / "Sandbox", documents = sandbox / "Documents";
    run->read = ReadFramePNG(documents / "hub-options.png", run->options) &&
                ReadFramePNG(documents / "hub-garage.png", run->garage) &&
                ReadFramePNG(documents / "hub-shared.png", run->shared);
    run->snapshot = IsPNG(documents / "Snapshots" / "Snapshot.png");
    run->album = IsPNG(sandbox / "Media" / "PhotoAlbum" / "Snapshot.png");
    KeepCaptures(bundle, {"hub-options.png", "hub-garage.png", "hub-shared.png"});
    run->save = DumpSaves(bundle);
    fs::remove_all(root);
    return *run;
}

TEST(HubPlayer, OptionsSwitchTheMusicOffTheGarageShowsItsEntriesAndASnapshotIsShared)
{
    const HubRun& r = HubRunOnce();
    ASSERT_EQ(0, r.run.status) << r.run.output;
    ASSERT_TRUE(r.read) << r.run.output;
    ASSERT_EQ(960, r.options.width);
    ASSERT_EQ(640, r.options.height);
    for (const char* fault : {"Exception", "NullReference", "no screen prefab", "no button prefab", "SnapshotSharer:"})
        EXPECT_EQ(std::string::npos, r.run.output.find(fault)) << fault << "\n" << r.run.output;
    // The options: the music switch shows its off picture (the dark track), the sound switch its on one.
    ExpectSquare(r.options, 345, 196, 6, kSwitchOff, "the music switch's off track", 12, 12);
    EXPECT_FALSE(Near(r.options.At(288, 196), kSwitchOn, 30, 30)) << Describe(r.options.At(288, 196));
    ExpectSquare(r.options, 297, 268, 4, kSwitchOn, "the sound switch's on track", 12, 12);
    // The garage: the entry rows down the middle of the screen, the showroom beside them.
    ExpectSquare(r.garage, 400, 250, 8, kRowFace, "the first entry's row", 6, 6);
    ExpectSquare(r.garage, 480, 460, 8, kRowFace, "the second entry's row", 6, 6);
    EXPECT_FALSE(Near(r.garage.At(660, 260), kRowFace, 6, 6)) << Describe(r.garage.At(660, 260));
    // The header bar carries the back button at the top left, labelled.
    ExpectSquare(r.garage, 40, 58, 4, kBackFace, "the back button's face", 12, 12);
    int label = 0;
    for (int y = 30; y < 60; ++y)
        for (int x = 60; x < 160; ++x)
            label += Near(r.garage.At(x, y), kLabel, 24, 24) ? 1 : 0;
    EXPECT_GT(label, 150) << "the back button's label pixels";
    // Shared: the saved-snapshot pop-up's frame with its accent button, only after the sheet and the copy.
    ExpectSquare(r.shared, 430, 472, 8, kAccent, "the pop-up's button", 12, 12);
    EXPECT_FALSE(Near(r.garage.At(430, 472), kAccent, 24, 24)) << Describe(r.garage.At(430, 472));
    const size_t sheet = r.run.output.find("Compose sheet: tweet");
    const size_t copied = r.run.output.find("Finished Copying Snapshot to Camera Roll");
    const size_t popup = r.run.output.find("PopupManager: SnapshotSaved");
    ASSERT_NE(std::string::npos, sheet) << r.run.output;
    ASSERT_NE(std::string::npos, copied) << r.run.output;
    ASSERT_NE(std::string::npos, popup) << r.run.output;
    EXPECT_LT(sheet, popup);
    EXPECT_LT(copied, popup);
    EXPECT_TRUE(r.snapshot) << "no snapshot PNG in the persistent-data folder";
    EXPECT_TRUE(r.album) << "no copy in the photo album";
    // Leaving the options saved the career with the music off and the sound on.
    EXPECT_NE(std::string::npos, r.save.find("musicOff = true")) << r.save;
    EXPECT_NE(std::string::npos, r.save.find("soundOff = false")) << r.save;
}
} // namespace
