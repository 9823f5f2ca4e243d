/*
 * Runs the built player twice as a separate process and compares the identifier it logs each time.
 * The test assembles its own bundle from the player, the test data and a device description, and
 * deletes only the sandbox between the runs.
 */
#include "Runtime/Utilities/Tests/RunCommand.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The real player on the services test bundle, whose level logs the installation's identifier: run twice
// with the sandbox deleted in between (a reinstall), the keychain beside the sandbox keeps it.
namespace
{
namespace fs = std::filesystem;

std::vector<std::string> UUIDLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line))
    {
        const size_t at = line.find("UUIDReport: ");
        // Cuts the line from the marker up to " (Filename", which differs from the identifier's
        // own text; without that ending the rest of the line is kept.
        if (at != std::string::npos)
            lines.push_back(line.substr(at, line.find(" (Filename") - at));
    }
    return lines;
}

TEST(ServicesPlayer, TheUUIDOutlivesAReinstallInTheKeychainBesideTheSandbox)
{
    const fs::path bundle =
        fs::temp_directory_path() / ("vantle-services-player-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would bring its keychain along and
    // spoil the first run.
    fs::remove_all(bundle);
    fs::create_directories(bundle);
    fs::copy_file(VANTLE_PLAYER_PATH, bundle / "vantle-player");
    fs::copy(fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data", bundle / "Data", fs::copy_options::recursive);
    std::ofstream(bundle / "Device.txt")
        << "machine = iPhone4,1\nscreenScale = 1\nframeCount = 5\n"
           "frameClock = 0.0166667\nlastFrameFile = LastFrame.png\n";

    const CommandResult first = RunCommand((bundle / "vantle-player").string());
    ASSERT_EQ(first.status, 0) << first.output;
    // Shows that the first run really used this sandbox, so deleting it means something.
    ASSERT_TRUE(fs::exists(bundle / "Sandbox" / "Documents" / "LastFrame.png"));
    fs::remove_all(bundle / "Sandbox");
    const CommandResult second = RunCommand((bundle / "vantle-player").string());
    ASSERT_EQ(second.status, 0) << second.output;

    const std::vector<std::string> a = UUIDLines(first.output), b = UUIDLines(second.output);
    ASSERT_EQ(1u, a.size()) << first.output;
    ASSERT_EQ(1u, b.size()) << second.output;
    EXPECT_EQ(a[0], b[0]);
    // A UUID's text has 32 hexadecimal digits and 4 hyphens, 36 characters in all.
    EXPECT_EQ(std::string("UUIDReport: ").size() + 36, a[0].size()) << a[0];
    struct stat info = {};
    ASSERT_EQ(0, stat((bundle / "Keychain").c_str(), &info));
    // The mask drops the file type bits; what remains must let only the owner read and write.
    EXPECT_EQ(0600u, info.st_mode & 0777);
    fs::remove_all(bundle);
}
} // namespace
