/*
 * Runs the real player executable once as a child process and judges it by its exit code and by
 * what it prints. The test builds a throwaway bundle under the temporary directory from the
 * player, the test level's Data folder and a Device.txt written on the spot. The captured output
 * is then cut down to one script's report lines and compared with the expected sequence.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The real player in a bundle of its own on the lit cube's level: its script component comes alive in order.
namespace
{
namespace fs = std::filesystem;

// Leaves status untouched when the pipe can't be opened, so the caller presets it to a failing
// value. A player ended by a signal gives -1 instead of an exit code.
std::string RunCommand(const std::string& command, int& status)
{
    std::string output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        output.append(buffer, n);
    const int raw = ::pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

std::vector<std::string> LinesStartingWith(const std::string& output, const std::string& prefix)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output.size())
    {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(start, end - start);
        if (line.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line);
        // When the last line has no newline, end is the output's size, so this steps past it and
        // ends the loop.
        start = end + 1;
    }
    return lines;
}

TEST(ScriptComponentPlayer, FirstLevelScriptGetsAwakeOnEnableStartAndUpdateInOrder)
{
    const fs::path bundle =
        fs::temp_directory_path() / ("vantle-script-player-" + std::to_string(::getpid()));
    // A process id can come round again, and copy_file throws on an existing target, so a leftover
    // directory has to go first.
    fs::remove_all(bundle);
    fs::create_directories(bundle);
    fs::copy_file(VANTLE_PLAYER_PATH, bundle / "vantle-player");
    fs::copy(fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data", bundle / "Data", fs::copy_options::recursive);
    int status = -1;
    // The unnamed stream is closed at the end of this statement, so the settings are on disk
    // before the player starts.
    std::ofstream(bundle / "Device.txt") << "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\n"
                                            "screenScale = 1\nframeCount = 5\nframeClock = 0.0166667\n";

    const std::string output = RunCommand((bundle / "vantle-player").string(), status);
    fs::remove_all(bundle);
    EXPECT_EQ(status, 0) << output;
    const std::vector<std::string> expected = {"-> StartupReport Awake", "-> StartupReport OnEnable",
                                               "-> StartupReport Start", "-> StartupReport first Update"};
    // Comparing whole lists also catches a report line that is repeated or out of order.
    EXPECT_EQ(LinesStartingWith(output, "-> StartupReport"), expected) << output;
    EXPECT_EQ(output.find("The referenced script on this Behaviour is missing!"), std::string::npos)
        << output;
}
} // namespace
