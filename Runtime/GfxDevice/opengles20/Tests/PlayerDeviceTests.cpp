#include "Runtime/Utilities/Tests/RunCommand.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

// The real player creates this device for its API level 2 context and names Mesa's renderer.
TEST(PlayerGLES20Device, ThePlayerCreatesTheDeviceAndPrintsTheRenderer)
{
    const CommandResult run = RunCommand(VANTLE_PLAYER_PATH);
    ASSERT_EQ(0, run.status) << run.output;
    std::vector<std::string> lines;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    size_t banner = 0;
    while (banner < lines.size() && lines[banner] != "Creating OpenGLES2.0 graphics device")
        ++banner;
    ASSERT_LT(banner + 4, lines.size()) << run.output;
    EXPECT_EQ(0u, lines[banner + 1].rfind("Renderer: llvmpipe", 0)) << lines[banner + 1];
    EXPECT_EQ("Vendor:   Mesa/X.org", lines[banner + 2]);
    EXPECT_EQ(0u, lines[banner + 3].rfind("Version:  OpenGL ES ", 0)) << lines[banner + 3];
    EXPECT_NE(std::string::npos, lines[banner + 4].find("GL_OES_vertex_array_object")) << "the extensions";
    EXPECT_EQ(std::string::npos, run.output.find("OpenGLES error")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("Default Shader has errors")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("gfx device intialization failed")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("-> ran 60 frames")) << run.output;
}
