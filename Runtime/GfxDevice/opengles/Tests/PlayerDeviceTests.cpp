#include "Runtime/Utilities/Tests/RunCommand.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The real player in a bundle of its own whose device file names a phone without OpenGL ES 2.0.
class PlayerGLESDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Bundle = fs::temp_directory_path() / ("vantle-gles1-player-" + std::to_string(::getpid()));
        fs::remove_all(m_Bundle);
        fs::create_directories(m_Bundle);
        fs::copy_file(VANTLE_PLAYER_PATH, m_Bundle / "vantle-player");
        fs::copy(fs::path(VANTLE_BUNDLE_DIR) / "Data", m_Bundle / "Data", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(m_Bundle); }
    CommandResult Run(const std::string& deviceFile)
    {
        std::ofstream(m_Bundle / "Device.txt") << deviceFile;
        return RunCommand((m_Bundle / "vantle-player").string());
    }
    fs::path m_Bundle;
};

TEST_F(PlayerGLESDevice, APhoneWithOnlyOpenGLES1GetsTheFixedFunctionDevice)
{
    const CommandResult run = Run("maxOpenGLESLevel = 1\nframeCount = 10\n");
    ASSERT_EQ(0, run.status) << run.output;
    std::vector<std::string> lines;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    size_t banner = 0;
    while (banner < lines.size() && lines[banner] != "Creating OpenGLES1.x graphics device")
        ++banner;
    ASSERT_LT(banner + 3, lines.size()) << run.output;
    EXPECT_EQ(0u, lines[banner + 1].rfind("Renderer: llvmpipe", 0)) << lines[banner + 1];
    EXPECT_EQ("Vendor:   Mesa/X.org", lines[banner + 2]);
    EXPECT_EQ(0u, lines[banner + 3].rfind("Version:  OpenGL ES-CM 1.1", 0)) << lines[banner + 3];
    EXPECT_EQ(std::string::npos, run.output.find("Creating OpenGLES2.0 graphics device")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("gfx device intialization failed")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("Shaders are not supported by OpenGLES!")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("-> ran 10 frames")) << run.output;
}

TEST_F(PlayerGLESDevice, ALevelOutsideOneAndTwoIsRefusedAndTheDefaultKept)
{
    const CommandResult run = Run("maxOpenGLESLevel = 3\nframeCount = 2\n");
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Device.txt:1: bad value '3'")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Creating OpenGLES2.0 graphics device")) << run.output;
}
} // namespace
