#include "Runtime/GfxDevice/Tests/PlayerDeviceBanner.h"
#include "Runtime/Utilities/Tests/RunCommand.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The real player, on the lit cube's test bundle and the bundle's device file, creates this device for its
// API level 2 context and names Mesa's renderer.
TEST(PlayerGLES20Device, ThePlayerCreatesTheDeviceAndPrintsTheRenderer)
{
    namespace fs = std::filesystem;
    const fs::path player(VANTLE_PLAYER_PATH);
    const fs::path bundle = fs::temp_directory_path() / ("vantle-gles2-player-" + std::to_string(::getpid()));
    fs::remove_all(bundle);
    fs::create_directories(bundle);
    fs::copy_file(player, bundle / "vantle-player");
    fs::copy_file(player.parent_path() / "Device.txt", bundle / "Device.txt");
    // The bundle's phone plays the scripted race; this run is its plain 600 frames without the script.
    std::ofstream(bundle / "Device.txt", std::ios::app) << "frameCount = 600\ninputScript =\n";
    fs::copy(fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data", bundle / "Data", fs::copy_options::recursive);
    const CommandResult run = RunCommand((bundle / "vantle-player").string());
    fs::remove_all(bundle);
    ASSERT_EQ(0, run.status) << run.output;
    const PlayerDeviceBanner out(run.output, "Creating OpenGLES2.0 graphics device");
    ASSERT_LT(out.banner + 4, out.lines.size()) << run.output;
    out.ExpectMesaRenderer();
    EXPECT_EQ(0u, out.After(3).rfind("Version:  OpenGL ES ", 0)) << out.After(3);
    EXPECT_NE(std::string::npos, out.After(4).find("GL_OES_vertex_array_object")) << "the extensions";
    EXPECT_EQ(std::string::npos, run.output.find("OpenGLES error")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("Default Shader has errors")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("gfx device intialization failed")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("-> ran 600 frames")) << run.output;
}
