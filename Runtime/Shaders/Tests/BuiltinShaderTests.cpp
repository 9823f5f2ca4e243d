// Every shader text of the built-in resource file's sources compiles and runs on both OpenGL ES devices,
// and a material of it sets up each of its passes.
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Tests/ShaderTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// Adds nothing to ShaderTest; it gives these tests a suite name of their own.
class BuiltinShaderTest : public ShaderTest
{
};

// Searches the folder tree below builtin. Directory iteration has no specified order, so the paths
// are sorted to make runs and their failure messages repeatable.
std::vector<std::filesystem::path> BuiltinShaderFiles()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(VANTLE_CONTENT_DIR) + "/builtin"))
        if (entry.path().extension() == ".shader")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(BuiltinShaderTest, EveryBuiltinShaderRunsOnBothDevicesAndItsMaterialsSetTheirPasses)
{
    const std::vector<std::filesystem::path> files = BuiltinShaderFiles();
    // An almost empty folder would let the loops below pass without testing much, so a minimum
    // count is demanded first.
    ASSERT_GE(files.size(), 18u);
    for (TestDeviceKind kind : {kTestDeviceGLES20, kTestDeviceGLES11})
    {
        // The device is chosen before the shaders are made, because whether a subshader can run is
        // decided against the current device's capabilities.
        UseDevice(kind);
        for (const std::filesystem::path& file : files)
        {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            const std::string what = file.filename().string() + " on device " + std::to_string(kind);
            Shader* shader = MakeShader(text.str());
            ASSERT_NE(shader, nullptr) << what;
            EXPECT_FALSE(shader->GetDeclaredName().empty()) << what;
            EXPECT_TRUE(shader->IsSupported()) << what;
            Material* material = Material::CreateFromShader(shader, 0);
            ASSERT_NE(material, nullptr) << what;
            // With no passes the loop below would check nothing.
            EXPECT_GT(material->GetPassCount(), 0) << what;
            for (int pass = 0; pass < material->GetPassCount(); ++pass)
            {
                // The recorded calls are cleared for each pass, so the count of 1 below belongs to
                // this SetPass alone.
                Device().ClearCalls();
                EXPECT_NE(material->SetPass(pass), nullptr) << what << " pass " << pass;
                EXPECT_EQ(Device().CountCalls("SetTextureCombiners"), 1) << what << " pass " << pass;
            }
            // Destroyed inside the loop, so no material made here is still alive when the next
            // device is chosen.
            DestroySingleObject(material);
        }
    }
}
} // namespace
