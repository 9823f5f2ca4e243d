#pragma once

// The immediate-mode GUI's test level in the real player: its Data folder, and finding what the GUI drew in
// a captured frame (where the pixels of a skin texture's colour lie, and the skin's textures themselves).
// Needs VANTLE_PLAYER_PATH, VANTLE_CONTENT_PATH, VANTLE_CONTENT_DIR, VANTLE_GUI_TEST_ASSEMBLY and
// VANTLE_NUNIT_FRAMEWORK_ASSEMBLY (and VANTLE_AOT_MODULES_DIR).

#include "Classes/Tests/AheadOfTimeModules.h"
#include "Classes/Tests/FramePicture.h"
#include "Runtime/Utilities/Tests/RunCommand.h"
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

struct Box
{
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1; // inclusive
    bool Empty() const { return x1 < x0; }
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
};

// The frame is 16-bit (5-6-5): a texel shows as its channels cut to 5, 6 and 5 bits and widened again by
// repeating their high bits.
inline bool Same(const uint8_t* frame, const uint8_t* texel)
{
    const int r = texel[0] >> 3, g = texel[1] >> 2, b = texel[2] >> 3;
    return frame[0] == ((r << 3) | (r >> 2)) && frame[1] == ((g << 2) | (g >> 4)) &&
           frame[2] == ((b << 3) | (b >> 2));
}

// The bounding box of the pixels of the colour inside the region (inclusive; the whole frame by default).
inline Box BoxOf(const FramePicture& frame, const uint8_t* colour, Box region = Box{0, 0, 1 << 20, 1 << 20})
{
    Box box;
    const int x1 = std::min(region.x1, frame.width - 1), y1 = std::min(region.y1, frame.height - 1);
    for (int y = std::max(region.y0, 0); y <= y1; ++y)
        for (int x = std::max(region.x0, 0); x <= x1; ++x)
            if (Same(frame.At(x, y), colour))
            {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x);
                box.y1 = std::max(box.y1, y);
            }
    return box;
}

inline FramePicture SkinTexture(const std::string& name)
{
    FramePicture texture;
    EXPECT_TRUE(ReadFramePNG(
        std::filesystem::path(VANTLE_CONTENT_DIR) / "builtin" / "GameSkin" / (name + ".png"), texture))
        << name;
    return texture;
}

// A Data folder whose level 0 is the GUI test level (Content/tests/gui), with the player's script assemblies
// and the GUI test assembly that holds the level's script.
inline CommandResult BuildGUITestData(const std::filesystem::path& data)
{
    namespace fs = std::filesystem;
    fs::remove_all(data);
    fs::create_directories(data);
    fs::copy(fs::path(VANTLE_PLAYER_PATH).parent_path() / "Data" / "Managed", data / "Managed",
             fs::copy_options::recursive);
    fs::copy_file(VANTLE_GUI_TEST_ASSEMBLY, data / "Managed" / "engine-gui.Tests.dll");
    fs::copy_file(VANTLE_NUNIT_FRAMEWORK_ASSEMBLY, data / "Managed" / "nunit.framework.dll");
    CopyAheadOfTimeModule(data / "Managed" / "engine-gui.Tests.dll");
    CopyAheadOfTimeModule(data / "Managed" / "nunit.framework.dll");
    return RunCommand(std::string(VANTLE_CONTENT_PATH) + " " + VANTLE_CONTENT_DIR + " " + data.string() +
                      " --project tests/gui/project.json");
}
