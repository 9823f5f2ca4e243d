#include "Runtime/GfxDevice/Tests/PlayerDeviceBanner.h"
#include "Runtime/Utilities/Tests/RunCommand.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The real player in a bundle of its own on the lit cube's test bundle, whose device file names a phone
// without OpenGL ES 2.0.
class PlayerGLESDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Bundle = fs::temp_directory_path() / ("vantle-gles1-player-" + std::to_string(::getpid()));
        fs::remove_all(m_Bundle);
        fs::create_directories(m_Bundle);
        fs::copy_file(VANTLE_PLAYER_PATH, m_Bundle / "vantle-player");
        fs::copy(fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data", m_Bundle / "Data", fs::copy_options::recursive);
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
    const PlayerDeviceBanner out(run.output, "Creating OpenGLES1.x graphics device");
    ASSERT_LT(out.banner + 3, out.lines.size()) << run.output;
    out.ExpectMesaRenderer();
    EXPECT_EQ(0u, out.After(3).rfind("Version:  OpenGL ES-CM 1.1", 0)) << out.After(3);
    EXPECT_EQ(std::string::npos, run.output.find("Creating OpenGLES2.0 graphics device")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("gfx device intialization failed")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("Shaders are not supported by OpenGLES!")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("-> ran 10 frames")) << run.output;
}

bool ReadPNG(const fs::path& path, std::vector<uint8_t>& out, int& width, int& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    out.resize(PNG_IMAGE_SIZE(image));
    width = int(image.width);
    height = int(image.height);
    return png_image_finish_read(&image, nullptr, out.data(), 0, nullptr) != 0;
}

// The first level's lit cube drawn on the fixed-function device through the vertex-lit path matches the
// ES 2.0 device's frame of the same level: every pixel inside a flat region of the ES 2.0 frame (the
// faces and the background, away from edges) within 4/255.
TEST_F(PlayerGLESDevice, TheLitCubeOnOpenGLES1MatchesTheOpenGLES2Frame)
{
    std::vector<uint8_t> frames[2];
    int width[2] = {0, 0}, height[2] = {0, 0};
    for (int level = 1; level <= 2; ++level)
    {
        const fs::path png = m_Bundle / "Sandbox" / "Documents" / "LastFrame.png";
        fs::remove(png);
        const CommandResult run = Run("maxOpenGLESLevel = " + std::to_string(level) +
                                      "\nframeCount = 3\nscreenScale = 1\nlastFrameFile = LastFrame.png\n");
        ASSERT_EQ(0, run.status) << run.output;
        EXPECT_NE(std::string::npos, run.output.find(level == 1 ? "Creating OpenGLES1.x graphics device"
                                                                : "Creating OpenGLES2.0 graphics device"));
        ASSERT_TRUE(ReadPNG(png, frames[level - 1], width[level - 1], height[level - 1])) << run.output;
    }
    ASSERT_EQ(width[0], width[1]);
    ASSERT_EQ(height[0], height[1]);
    const int w = width[1], h = height[1];
    const std::vector<uint8_t>& es1 = frames[0];
    const std::vector<uint8_t>& es2 = frames[1];
    auto at = [w](const std::vector<uint8_t>& f, int x, int y)
    { return &f[(size_t(y) * size_t(w) + size_t(x)) * 4]; };
    const uint8_t* background = at(es2, 0, 0);
    int compared = 0, cube = 0, far = 0;
    std::string farPixels;
    std::vector<uint32_t> faceColors;
    for (int y = 1; y + 1 < h; ++y)
        for (int x = 1; x + 1 < w; ++x)
        {
            // Edges may fall a pixel apart on the two devices: compare where both frames are flat.
            auto flatAt = [&](const std::vector<uint8_t>& f)
            {
                const uint8_t* p = at(f, x, y);
                for (int d = 0; d < 4; ++d)
                {
                    const uint8_t* n = at(f, x + (d == 0) - (d == 1), y + (d == 2) - (d == 3));
                    if (std::abs(int(n[0]) - int(p[0])) > 1 || std::abs(int(n[1]) - int(p[1])) > 1 ||
                        std::abs(int(n[2]) - int(p[2])) > 1)
                        return false;
                }
                return true;
            };
            if (!flatAt(es2) || !flatAt(es1))
                continue;
            ++compared;
            const uint8_t* p = at(es2, x, y);
            const uint8_t* q = at(es1, x, y);
            bool differs = false;
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(p[c]) - int(q[c])) > 4)
                {
                    ++far;
                    differs = true;
                }
            if (differs && farPixels.size() < 400)
                farPixels += " (" + std::to_string(x) + "," + std::to_string(y) + "): es2 " +
                             std::to_string(p[0]) + "/" + std::to_string(p[1]) + "/" + std::to_string(p[2]) +
                             " es1 " + std::to_string(q[0]) + "/" + std::to_string(q[1]) + "/" +
                             std::to_string(q[2]);
            if (std::abs(int(p[0]) - int(background[0])) + std::abs(int(p[2]) - int(background[2])) > 30)
            {
                ++cube;
                const uint32_t key = uint32_t(p[0] / 8) << 16 | uint32_t(p[1] / 8) << 8 | uint32_t(p[2] / 8);
                if (std::find(faceColors.begin(), faceColors.end(), key) == faceColors.end())
                    faceColors.push_back(key);
            }
        }
    EXPECT_GT(cube, 500) << "the cube's faces are on screen";
    EXPECT_GE(faceColors.size(), 2u) << "two lit faces of different shades";
    EXPECT_EQ(0, far) << "of " << compared << " pixels compared:" << farPixels;
}

TEST_F(PlayerGLESDevice, ALevelOutsideOneAndTwoIsRefusedAndTheDefaultKept)
{
    const CommandResult run = Run("maxOpenGLESLevel = 3\nframeCount = 2\n");
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Device.txt:1: bad value '3'")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Creating OpenGLES2.0 graphics device")) << run.output;
}
} // namespace
