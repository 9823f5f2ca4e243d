#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/Tests/RunCommand.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

// The player executable, copied into a bundle of its own with a Data folder made for each case.
namespace
{
namespace fs = std::filesystem;

using ProcessResult = CommandResult;

class PlayerExecutableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Bundle = fs::temp_directory_path() / ("vantle-player-test-" + std::to_string(::getpid()));
        fs::remove_all(m_Bundle);
        fs::create_directories(m_Bundle / "Data");
        fs::copy_file(VANTLE_PLAYER_PATH, m_Bundle / "vantle-player");
        // The simulated device (it ends the run after its frame count) and the script assemblies.
        const fs::path bundle = fs::path(VANTLE_PLAYER_PATH).parent_path();
        fs::copy_file(bundle / "Device.txt", m_Bundle / "Device.txt");
        // The bundle's phone plays the scripted race; these runs are its plain 600 frames without the script.
        std::ofstream(m_Bundle / "Device.txt", std::ios::app) << "frameCount = 600\ninputScript =\n";
        if (fs::exists(bundle / "Data" / "Managed"))
            fs::copy(bundle / "Data" / "Managed", m_Bundle / "Data" / "Managed", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(m_Bundle); }

    static ProcessResult Execute(const std::string& command) { return RunCommand(command); }
    ProcessResult Player() { return Execute((m_Bundle / "vantle-player").string()); }

    fs::path m_Bundle;
};

TEST_F(PlayerExecutableTest, RunsFramesFromTheGeneratedDataAndShutsDown)
{
    fs::remove_all(m_Bundle / "Data");
    fs::copy(fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data", m_Bundle / "Data", fs::copy_options::recursive);
    const ProcessResult run = Player();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Initialize engine version: "), std::string::npos) << run.output;
    // The first level's script wakes before the first frame's line.
    const size_t woken = run.output.find("-> StartupReport Awake");
    const size_t frame = run.output.find("-> StartupReport first Update");
    EXPECT_NE(woken, std::string::npos) << run.output;
    EXPECT_NE(frame, std::string::npos) << run.output;
    EXPECT_LT(woken, frame) << run.output;
    EXPECT_NE(run.output.find("-> ran 600 frames"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("-> player shut down"), std::string::npos) << run.output;
}

TEST_F(PlayerExecutableTest, MissingOrDamagedMainDataEndsWithStatusOne)
{
    ProcessResult run = Player();
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("No mainData file was found, quitting player!"), std::string::npos)
        << run.output;

    std::ofstream(m_Bundle / "Data" / "mainData") << "not a serialized file";
    run = Player();
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(
        run.output.find("PlayerInitEngineNoGraphics settings: Could not preload global game manager #0"),
        std::string::npos)
        << run.output;
}
} // namespace
