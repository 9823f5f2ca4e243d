#pragma once

// A copy of Content/ whose only level is the given text, and the real player's last frame read from its
// PNG. Needs what PlayerBundleRun.h needs, VANTLE_CONTENT_PATH, VANTLE_CONTENT_DIR, libpng and nlohmann_json.

#include "Classes/Tests/FramePicture.h"
#include "Classes/Tests/PlayerBundleRun.h"
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// Content/ copied to a temporary folder named after the test, whose project.json is the lit cube's test
// project with `level` as its only level, and the extra files (relative path, text) written beside it.
inline std::filesystem::path
MakeContentWithLevel(const std::string& name, const std::string& level,
                     const std::vector<std::pair<std::string, std::string>>& files = {})
{
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("vantle-" + name + "-content-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(VANTLE_CONTENT_DIR, dir, fs::copy_options::recursive);
    std::ifstream projectIn(dir / "tests" / "LitCube.project.json");
    nlohmann::json project = nlohmann::json::parse(projectIn);
    projectIn.close();
    project["levels"] = nlohmann::json::array({"levels/" + name + ".json"});
    std::ofstream(dir / "project.json") << project.dump(2);
    fs::create_directories(dir / "levels");
    std::ofstream(dir / "levels" / (name + ".json")) << level;
    for (const std::pair<std::string, std::string>& file : files)
    {
        fs::create_directories((dir / file.first).parent_path());
        std::ofstream(dir / file.first) << file.second;
    }
    return dir;
}

// The player's run in a bundle of its own over the content folder, built at the start of the run with the
// build's assemblies; a failed content build fails the test and is returned.
inline CommandResult RunPlayerOnContent(const std::string& name, const std::string& device,
                                        const std::filesystem::path& content,
                                        const std::function<void(const std::filesystem::path&)>& inspect = {})
{
    namespace fs = std::filesystem;
    const fs::path data =
        fs::temp_directory_path() / ("vantle-" + name + "-data-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    fs::copy(fs::path(VANTLE_PLAYER_PATH).parent_path() / "Data" / "Managed", data / "Managed",
             fs::copy_options::recursive);
    CommandResult run =
        RunCommand(std::string(VANTLE_CONTENT_PATH) + " " + content.string() + " " + data.string());
    EXPECT_EQ(run.status, 0) << run.output;
    if (run.status == 0)
        run = RunPlayerInOwnBundle(name, device, data, inspect);
    fs::remove_all(data);
    return run;
}

// The player run headless as a 320 x 480 phone at scale 1 for the frames over the content, and its last
// frame read back; false when the run or the read failed or the frame is not 320 x 480 (output holds the
// run's output).
inline bool RunPlayerForLastFrame(const std::string& name, const std::filesystem::path& content, int frames,
                                  FramePicture& frame, std::string& output)
{
    bool read = false;
    const CommandResult run = RunPlayerOnContent(
        name,
        "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 1\nframeCount = " +
            std::to_string(frames) + "\nframeClock = 0.0166667\nlastFrameFile = LastFrame.png\n",
        content,
        [&](const std::filesystem::path& bundle)
        { read = ReadFramePNG(bundle / "Sandbox" / "Documents" / "LastFrame.png", frame); });
    output = run.output;
    return run.status == 0 && read && frame.width == 320 && frame.height == 480;
}
