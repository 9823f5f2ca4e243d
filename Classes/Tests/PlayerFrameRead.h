#pragma once

// A copy of Content/ whose only level is the given text, and the real player's last frame read from its
// PNG. Needs what PlayerBundleRun.h needs, and libpng, nlohmann_json.

#include "Classes/Tests/PlayerBundleRun.h"
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <png.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

struct FramePicture
{
    std::vector<uint8_t> rgba; // top row first
    int width = 0, height = 0;
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

inline bool ReadFramePNG(const std::filesystem::path& path, FramePicture& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    out.width = int(image.width);
    out.height = int(image.height);
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

// Content/ copied to a temporary folder named after the test, with `level` as its only level and the
// extra files (relative path, text) written beside it.
inline std::filesystem::path
MakeContentWithLevel(const std::string& name, const std::string& level,
                     const std::vector<std::pair<std::string, std::string>>& files = {})
{
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("vantle-" + name + "-content-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(VANTLE_CONTENT_DIR, dir, fs::copy_options::recursive);
    std::ifstream projectIn(dir / "project.json");
    nlohmann::json project = nlohmann::json::parse(projectIn);
    projectIn.close();
    project["levels"] = nlohmann::json::array({"levels/" + name + ".json"});
    std::ofstream(dir / "project.json") << project.dump(2);
    std::ofstream(dir / "levels" / (name + ".json")) << level;
    for (const std::pair<std::string, std::string>& file : files)
    {
        fs::create_directories((dir / file.first).parent_path());
        std::ofstream(dir / file.first) << file.second;
    }
    return dir;
}

// The player run headless as a 320 x 480 phone at scale 1 for the frames over the content, and its last
// frame read back; false when the run or the read failed or the frame is not 320 x 480 (output holds the
// run's output).
inline bool RunPlayerForLastFrame(const std::string& name, const std::filesystem::path& content, int frames,
                                  FramePicture& frame, std::string& output)
{
    bool read = false;
    const CommandResult run = RunPlayerInOwnBundle(
        name,
        "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 1\nframeCount = " +
            std::to_string(frames) + "\nlastFrameFile = LastFrame.png\n",
        content.string(),
        [&](const std::filesystem::path& bundle)
        { read = ReadFramePNG(bundle / "Sandbox" / "Documents" / "LastFrame.png", frame); });
    output = run.output;
    return run.status == 0 && read && frame.width == 320 && frame.height == 480;
}
