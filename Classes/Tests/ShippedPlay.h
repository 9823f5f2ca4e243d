#pragma once

// The real player on a copy of a bundle, played as ./run plays it (support/play.sh, the default phone of
// Classes/Device.txt with a frame clock of 0.05 s and an input script). Needs VANTLE_SOURCE_DIR and
// VANTLE_BUILD_DIR.

#include "Classes/Tests/LogLines.h"
#include "Runtime/Utilities/Tests/RunCommand.h"
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <system_error>

// Copies the player and the Data folder of a bundle, and when asked its build settings (if it has them), into
// a fresh root/bundle; returns that folder.
inline std::filesystem::path CopyBundle(const std::filesystem::path& root, const std::filesystem::path& from,
                                        const std::filesystem::path& player, bool buildSettings = false)
{
    namespace fs = std::filesystem;
    const fs::path bundle = root / "bundle";
    fs::remove_all(root);
    fs::create_directories(bundle);
    fs::copy_file(player, bundle / "vantle-player");
    fs::copy(from / "Data", bundle / "Data", fs::copy_options::recursive);
    std::error_code code;
    if (buildSettings)
        fs::copy_file(from / "BuildConfiguration.txt", bundle / "BuildConfiguration.txt", code);
    return bundle;
}

// Plays the bundle through support/play.sh with the input script, headless also where DISPLAY is set; options
// go to play.sh, environment is put before the command (e.g. "VANTLE_PLAY_ACCOUNT='secondary = 100' "),
// device lines are added to the device file; loads end in the frame that waits on them, as on the roads.
inline CommandResult PlayWithScript(const std::filesystem::path& bundle, const std::filesystem::path& script,
                                    const std::string& options, const std::string& environment = "",
                                    const std::string& deviceLines = "")
{
    std::ofstream device(bundle / "Device.txt");
    device << std::ifstream(std::string(VANTLE_SOURCE_DIR) + "/Classes/Device.txt").rdbuf()
           << "\nframeClock = 0.05\nloads = frame\ndrawnFrames = captured\ninputScript = " << script.string() << "\n"
           << deviceLines;
    device.close();
    return RunCommand(environment + "VANTLE_BUILD_DIR='" + std::string(VANTLE_BUILD_DIR) +
                      "' VANTLE_PLAY_BUNDLE='" + bundle.string() + "' '" + VANTLE_SOURCE_DIR +
                      "/support/play.sh' --headless " + options + " 2>&1");
}

// What vantle-save-dump prints of one save file of the bundle's sandbox.
inline std::string DumpSave(const std::filesystem::path& bundle, const std::filesystem::path& save)
{
    return RunCommand("'" + std::string(VANTLE_BUILD_DIR) + "/tools/vantle-save-dump' --bundle '" +
                      bundle.string() + "' '" + save.string() + "' 2>&1")
        .output;
}

// What vantle-save-dump prints of each save the run left in the sandbox, but the one named except.
inline std::string DumpSaves(const std::filesystem::path& bundle, const std::string& except = "")
{
    namespace fs = std::filesystem;
    std::string out;
    std::error_code code;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(bundle / "Sandbox" / "Library" / "Caches" / "sv", code))
        if (except.empty() || entry.path().filename() != except)
            out += DumpSave(bundle, entry.path());
    return out;
}

// The first lines of a script that closes the team's message: the script's clock waits for the sign-in screen
// and for the message (both come on the real clock; offline none comes), so a loaded machine's late start-up
// shifts the taps after them instead of landing them elsewhere.
inline constexpr char kCloseTheTeamsMessage[] =
    "140 hold-log 180 SocialSignInScreen: sign-in screen shown\n"
    "160 hold-log 180 PopupManager: server_message | AccountManager: offline\n"
    "160 touch-began 0 152 215\n163 touch-ended 0\n";

// A finger drawn up the sign-in list by 280 points (as far as one row), from the frame on.
inline void DragSignInList(std::ostream& out, int frame)
{
    out << frame << " touch-began 0 240 300\n";
    for (int i = 1; i <= 35; ++i)
        out << frame + i << " touch-moved 0 240 " << 300 - 8 * i << "\n";
    out << frame + 41 << " touch-ended 0\n";
}

// The store road's taps (points): the server message closed, the sign-in list drawn to its play row, which
// opens the garage, the first guided prompt's pop-up closed with OK, the garage's store button, which opens
// the store on its gold packs, and the first pack's price button at frame 580: the purchase.
inline void WriteTheStoreRoad(std::ostream& out)
{
    out << kCloseTheTeamsMessage;
    DragSignInList(out, 240);
    DragSignInList(out, 300);
    out << "370 touch-began 0 240 290\n372 touch-ended 0\n" // the sign-in list's play row: the garage
           "430 touch-began 0 240 233\n432 touch-ended 0\n" // OK on the first guided prompt's pop-up
           "500 touch-began 0 178 300\n502 touch-ended 0\n" // the garage's store button
           "580 touch-began 0 96 234\n583 touch-ended 0\n"; // the first gold pack's price
}
