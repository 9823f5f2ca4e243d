#include "Classes/Tests/FramePicture.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

// The game-common player level (the event hub with its console on, the font substitution and the localised
// start label, with a probe standing in for the start-up sequence) in the real player, run with the device
// languages "de-DE" and then "en": each capture shows the label's translation where the label says it is,
// and the run prints one session start, also found in the event log file.
namespace
{
namespace fs = std::filesystem;

struct LitBox
{
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
};

// Text is drawn white on the level's dark blue.
LitBox FindLit(const FramePicture& frame, int x0, int y0, int x1, int y1)
{
    LitBox box;
    for (int y = std::max(0, y0); y < std::min(frame.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(frame.width, x1); ++x)
        {
            const uint8_t* p = frame.At(x, y);
            if (p[0] > 128 && p[1] > 128 && p[2] > 128)
            {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    return box;
}

struct LanguageRun
{
    std::string label;
    int left = 0, top = 0, right = 0, bottom = 0;
    FramePicture frame;
    std::vector<std::string> sessionLines;
    std::string logFile;
};

LanguageRun RunWithLanguages(const fs::path& data, const std::string& languages, const std::string& capture)
{
    LanguageRun result;
    const fs::path script =
        fs::temp_directory_path() / ("vantle-game-common-script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << "20 capture " << capture << "\n";
    const CommandResult run = RunPlayerInOwnBundle(
        "game-common",
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 1\nframeCount = 24\n"
        "frameClock = 0.0166667\n"
        "languages = " +
            languages + "\ninputScript = " + script.string() + "\n",
        data,
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / (capture + ".png"), result.frame)) << capture;
            KeepCaptures(bundle, {capture + ".png"});
            std::error_code code;
            for (const auto& entry : fs::recursive_directory_iterator(bundle / "Sandbox", code))
                if (entry.is_regular_file() && entry.path().parent_path().filename() == "EventLog")
                {
                    std::ifstream in(entry.path());
                    result.logFile.assign(std::istreambuf_iterator<char>(in), {});
                }
        });
    fs::remove(script);
    EXPECT_EQ(0, run.status) << run.output;
    std::istringstream lines(run.output);
    const std::regex labelLine(R"re(-> label "(.*)" (-?\d+) (-?\d+) (-?\d+) (-?\d+))re");
    for (std::string line; std::getline(lines, line);)
    {
        std::smatch match;
        if (std::regex_search(line, match, labelLine))
        {
            result.label = match[1];
            result.left = std::stoi(match[2]);
            result.top = std::stoi(match[3]);
            result.right = std::stoi(match[4]);
            result.bottom = std::stoi(match[5]);
        }
        if (line.find("Event SessionStart: ") != std::string::npos)
            result.sessionLines.push_back(line.substr(line.find("Event SessionStart: ") + 20));
    }
    return result;
}

// The engine host's render of the label with each text (its fixture prints "-> render "TEXT" l t r b").
std::map<std::string, LitBox> HostRenders()
{
    const CommandResult run =
        RunCommand(std::string(VANTLE_ENGINE_HOST_PATH) + " --data " + VANTLE_GAME_COMMON_BUNDLE_DATA +
                   " --graphics " + VANTLE_NUNIT_RUNNER_PATH + " --lib " + VANTLE_MANAGED_LIB_DIR + " " +
                   VANTLE_GAME_COMMON_TESTS_ASSEMBLY + " --fixture GameCommon.Tests.LabelRenderTests");
    EXPECT_EQ(0, run.status) << run.output;
    std::map<std::string, LitBox> boxes;
    const std::regex renderLine(R"re(-> render "(.*)" (-?\d+) (-?\d+) (-?\d+) (-?\d+))re");
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
    {
        std::smatch match;
        if (std::regex_search(line, match, renderLine))
        {
            LitBox& box = boxes[match[1]];
            box.left = std::stoi(match[2]);
            box.top = std::stoi(match[3]);
            box.right = std::stoi(match[4]);
            box.bottom = std::stoi(match[5]);
        }
    }
    return boxes;
}

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST(GameCommonPlayer, TheStartLabelShowsTheDeviceLanguageAndOneSessionStartIsLoggedAndPrinted)
{
    const fs::path data =
        fs::temp_directory_path() / ("vantle-game-common-data-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    // The build's assemblies with the test probes, the level's start-up probe among them.
    fs::copy(VANTLE_TEST_MANAGED_DIR, data / "Managed", fs::copy_options::recursive);
    const CommandResult built =
        RunCommand(std::string(VANTLE_CONTENT_PATH) + " " + VANTLE_CONTENT_DIR + " " + data.string() +
                   " --project tests/game-common/player.project.json");
    ASSERT_EQ(0, built.status) << built.output;

    const struct
    {
        const char* languages;
        const char* capture;
        const char* text;
    } runs[] = {{"de-DE", "l10n-de", "Bereit zum Rennen"}, {"en", "l10n-en", "Ready to race"}};
    const std::map<std::string, LitBox> rendered = HostRenders();
    int widths[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        const LanguageRun run = RunWithLanguages(data, runs[i].languages, runs[i].capture);
        EXPECT_EQ(runs[i].text, run.label) << runs[i].languages;
        ASSERT_EQ(480, run.frame.width) << runs[i].languages;
        ASSERT_GT(run.right, run.left) << runs[i].languages;
        // The lit pixels around the label fill the rectangle the label reports, inside by the side
        // bearings of its first and last glyphs; only descenders reach below its line.
        const LitBox lit = FindLit(run.frame, run.left - 20, run.top - 20, run.right + 20, run.bottom + 20);
        ASSERT_FALSE(lit.Empty()) << runs[i].languages;
        EXPECT_GE(lit.left, run.left) << runs[i].languages;
        EXPECT_LE(lit.left, run.left + 5) << runs[i].languages;
        EXPECT_LE(lit.right, run.right) << runs[i].languages;
        EXPECT_GE(lit.right, run.right - 6) << runs[i].languages;
        EXPECT_GE(lit.top, run.top) << runs[i].languages;
        EXPECT_LE(lit.bottom, run.bottom + 4) << runs[i].languages;
        widths[i] = lit.right - lit.left;
        // The same pixels as the engine host's render of the label with that text.
        ASSERT_EQ(1u, rendered.count(runs[i].text)) << runs[i].text;
        const LitBox& host = rendered.at(runs[i].text);
        EXPECT_EQ(host.left, lit.left) << runs[i].text;
        EXPECT_EQ(host.top, lit.top) << runs[i].text;
        EXPECT_EQ(host.right, lit.right) << runs[i].text;
        EXPECT_EQ(host.bottom, lit.bottom) << runs[i].text;
        // Nothing else is drawn: the rest of the frame is the background.
        EXPECT_TRUE(FindLit(run.frame, 0, run.bottom + 4, 480, 320).Empty()) << runs[i].languages;

        ASSERT_EQ(1u, run.sessionLines.size()) << runs[i].languages;
        EXPECT_EQ(2u, CountOf(run.sessionLines[0], "///")) << run.sessionLines[0];
        EXPECT_NE(std::string::npos, run.logFile.find("SessionStart " + run.sessionLines[0] + "\n"))
            << "the log file holds the same event: " << run.logFile;
    }
    EXPECT_GT(widths[0], widths[1]) << "the German text is the longer one";
    fs::remove_all(data);
}
} // namespace
