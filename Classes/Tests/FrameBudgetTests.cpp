#include "Classes/Tests/PlayerBundleRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The whole-game benchmark's driver (build/benchmarks/WholeGameFrames) plays the road of the scripted race:
// the script the shipped device file names, through ./run's player script, and reports the script's stages
// in its order. And the player's frame-times file that the driver reads.
namespace
{
namespace fs = std::filesystem;

const std::string kDriver = std::string(VANTLE_BUILD_DIR) + "/benchmarks/WholeGameFrames";
const fs::path kClasses = fs::path(VANTLE_SOURCE_DIR) / "Classes";

// The last "key = value" line of device-file text for the key, else empty.
std::string Setting(const std::string& text, const std::string& key)
{
    std::string value;
    std::istringstream in(text);
    const std::regex line("^\\s*" + key + "\\s*=\\s*(.*\\S)\\s*$");
    for (std::string l; std::getline(in, l);)
    {
        std::smatch m;
        if (std::regex_match(l, m, line))
            value = m[1].str();
    }
    return value;
}

std::string ReadText(const fs::path& path)
{
    std::ostringstream out;
    out << std::ifstream(path).rdbuf();
    return out.str();
}

struct ScriptStage
{
    int frame;
    std::string name;
};

// The stage lines of an input script (the scripted race by default), in the script's order.
std::vector<ScriptStage> ScriptStages(const fs::path& file = kClasses / "ScriptedRace.txt")
{
    std::vector<ScriptStage> stages;
    std::istringstream in(ReadText(file));
    const std::regex line("^(\\d+) stage (.+)$");
    for (std::string l; std::getline(in, l);)
    {
        std::smatch m;
        if (std::regex_match(l, m, line))
            stages.push_back({std::stoi(m[1].str()), m[2].str()});
    }
    return stages;
}

int RoadFrameCount()
{
    return std::stoi(Setting(ReadText(kClasses / "Device.txt"), "frameCount"));
}

// The text of the driver's output between a "# <title>" line and the next "# " line.
std::string Section(const std::string& output, const std::string& title)
{
    const size_t start = output.find("# " + title + "\n");
    if (start == std::string::npos)
        return "";
    const size_t from = start + title.size() + 3;
    const size_t end = output.find("\n# the stages reported\n", from);
    return output.substr(from, end == std::string::npos ? std::string::npos : end + 1 - from);
}

// A player output with the given stages and a frame-times file of frames frames, for the driver's report.
struct RunFixture
{
    fs::path folder = fs::temp_directory_path() / ("vantle-frame-budget-" + std::to_string(::getpid()));
    fs::path log = folder / "game.log", frames = folder / "frames.txt";

    // ran: the player's "ran N frames" line (by default the frame-times file's count).
    RunFixture(const std::vector<ScriptStage>& stages, int frameCount, int ran = -1)
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream out(log);
        out << "-> registered mono modules 0x1\n";
        for (const ScriptStage& s : stages)
            out << "-> stage " << s.name << ": frame " << s.frame << ", " << s.frame * 0.05
                << " s played, 9.0 s since launch\n";
        out << "-> ran " << (ran < 0 ? frameCount : ran) << " frames\n";
        std::ofstream times(frames);
        times << "# frame, frame ms, script ms, script bytes, collections, peak resident KB\n";
        for (int f = 1; f <= frameCount; ++f)
            times << f << " 2.0 0.5 0 0 1000\n";
    }
    ~RunFixture() { fs::remove_all(folder); }

    CommandResult Report() const
    {
        return RunCommand("'" + kDriver + "' --report '" + log.string() + "' '" + frames.string() + "'");
    }
};
} // namespace

// The game's run plays the input script the shipped device file names (Race flow 2's ScriptedRace.txt) for
// the device file's frame count on the frame clock, through ./run's player script with its simulator, and
// reports start-up and then the script's stages in the script's order.
TEST(FrameBudget, TheDriverPlaysTheShippedDeviceFilesScriptAndReportsItsStages)
{
    const CommandResult road = RunCommand("'" + kDriver + "' --road");
    ASSERT_EQ(0, road.status) << road.output;
    const std::string named = Setting(ReadText(kClasses / "Device.txt"), "inputScript");
    ASSERT_FALSE(named.empty());
    const fs::path script = Setting(road.output, "script");
    ASSERT_TRUE(fs::exists(script)) << road.output;
    EXPECT_TRUE(fs::equivalent(kClasses / named, script)) << script;
    EXPECT_TRUE(fs::equivalent(kClasses / "ScriptedRace.txt", script)) << script;
    EXPECT_EQ(std::string(VANTLE_SOURCE_DIR) + "/support/play.sh --headless", Setting(road.output, "play"));

    const std::string device = Section(road.output, "the game's device file");
    ASSERT_FALSE(device.empty()) << road.output;
    EXPECT_EQ(script.string(), Setting(device, "inputScript"));
    EXPECT_EQ(std::to_string(RoadFrameCount()), Setting(device, "frameCount"));
    EXPECT_EQ("0.05", Setting(device, "frameClock"));
    EXPECT_FALSE(Setting(device, "frameTimesFile").empty());
    EXPECT_TRUE(Setting(device, "display").empty());

    std::vector<std::string> expected = {"start-up"};
    for (const ScriptStage& s : ScriptStages())
        expected.push_back(s.name);
    ASSERT_GE(expected.size(), 2u);
    const size_t at = road.output.find("# the stages reported\n");
    ASSERT_NE(std::string::npos, at) << road.output;
    EXPECT_EQ(expected, LinesAfterPrefix(road.output.substr(at + 22), "")) << road.output;
}

// The report splits the frames at the stage lines of the run, in the script's order: start-up before the
// first, each stage up to the next one's frame, the last to the road's end; the race's own lines follow.
TEST(FrameBudget, TheReportSplitsTheRoadsFramesAtItsStageLines)
{
    const std::vector<ScriptStage> stages = ScriptStages();
    // The script's holds on log lines add frames to the device's count: the run's own count holds.
    const int frameCount = RoadFrameCount() + 16;
    ASSERT_FALSE(stages.empty());
    const RunFixture run(stages, frameCount);
    const CommandResult report = run.Report();
    ASSERT_EQ(0, report.status) << report.output;

    std::vector<ScriptStage> bounds = {{1, "start-up"}};
    bounds.insert(bounds.end(), stages.begin(), stages.end());
    std::vector<std::string> rows;
    const std::regex row("^(.+\\S)\\s+(\\d+)-(\\d+)\\s+(\\d+)\\s.*$");
    for (const std::string& line : LinesAfterPrefix(report.output, ""))
    {
        std::smatch m;
        if (!std::regex_match(line, m, row))
            continue;
        const size_t i = rows.size();
        rows.push_back(m[1].str());
        ASSERT_LT(i, bounds.size()) << report.output;
        const int first = bounds[i].frame,
                  last = i + 1 < bounds.size() ? bounds[i + 1].frame - 1 : frameCount;
        EXPECT_EQ(bounds[i].name, m[1].str()) << line;
        EXPECT_EQ(first, std::stoi(m[2].str())) << line;
        EXPECT_EQ(last, std::stoi(m[3].str())) << line;
        EXPECT_EQ(last - first + 1, std::stoi(m[4].str())) << line;
    }
    EXPECT_EQ(bounds.size(), rows.size()) << report.output;
    for (const ScriptStage& s : stages)
        if (s.name == "the race")
            EXPECT_NE(std::string::npos, report.output.find("race (frames " + std::to_string(s.frame) + "-"))
                << report.output;
}

// The ten races' loop plays the scripted race's road up to its result, command for command (captures aside),
// then nine races more, each with its racing stage and its result, and ends back home.
TEST(FrameBudget, TheTenRacesLoopStartsOnTheScriptedRacesRoadAndRacesNineTimesMore)
{
    const fs::path loop = kClasses / "Benchmarks" / "TenRaces.txt";
    const auto commands = [](const fs::path& file, int last) {
        std::vector<std::string> kept;
        std::istringstream in(ReadText(file));
        for (std::string l; std::getline(in, l);)
            if (!l.empty() && l[0] != '#' && std::stoi(l) <= last && l.find(" capture ") == std::string::npos)
                kept.push_back(l);
        return kept;
    };
    const std::vector<ScriptStage> race = ScriptStages(), looped = ScriptStages(loop);
    std::vector<std::string> expected;
    int resultFrame = 0;
    for (const ScriptStage& s : race)
    {
        if (s.name == "back home")
            break;
        expected.push_back(s.name);
        resultFrame = s.frame;
    }
    ASSERT_EQ("the result", expected.back());
    EXPECT_EQ(commands(kClasses / "ScriptedRace.txt", resultFrame), commands(loop, resultFrame));
    for (int k = 2; k <= 10; ++k)
    {
        expected.push_back("race " + std::to_string(k));
        expected.push_back("result " + std::to_string(k));
    }
    expected.push_back("back home");
    std::vector<std::string> names;
    for (size_t i = 0; i < looped.size(); ++i)
    {
        names.push_back(looped[i].name);
        if (i > 0)
            EXPECT_LT(looped[i - 1].frame, looped[i].frame) << looped[i].name;
    }
    EXPECT_EQ(expected, names);
}

// A run that did not play the road is no figure of it: a stage missing or out of order, or frames missing.
TEST(FrameBudget, TheReportRefusesARunOfAnotherRoad)
{
    const std::vector<ScriptStage> stages = ScriptStages();
    ASSERT_GE(stages.size(), 2u);
    const int frameCount = RoadFrameCount();
    std::vector<ScriptStage> missing(stages.begin(), stages.end() - 1);
    std::vector<ScriptStage> swapped = stages;
    std::swap(swapped[0].name, swapped[1].name);
    std::vector<ScriptStage> backwards = stages;
    backwards[1].frame = backwards[0].frame;
    const struct
    {
        const char* what;
        std::vector<ScriptStage> stages;
        int frames;
        int ran;
        const char* says;
    } cases[] = {
        {"the last stage missing", missing, frameCount, frameCount, "did not play the script's road"},
        {"two stages swapped", swapped, frameCount, frameCount, "did not play the script's road"},
        {"a stage not after the one before", backwards, frameCount, frameCount, "does not follow"},
        {"the frame times cut short", stages, frameCount - 10, frameCount, "frame times hold"},
        {"a held run's frame times cut at the device's count", stages, frameCount, frameCount + 16,
         "frame times hold"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const RunFixture run(c.stages, c.frames, c.ran);
        const CommandResult report = run.Report();
        EXPECT_NE(0, report.status) << report.output;
        EXPECT_NE(std::string::npos, report.output.find(c.says)) << report.output;
    }
}

// Each figure of the report stands beside its goal: every stage's median against the racing frame's (within
// 1.5x), the race's bytes a frame (0) and the start-up's worst frame against its median (3x).
TEST(FrameBudget, TheReportPrintsEachFigureBesideItsGoal)
{
    const std::vector<ScriptStage> stages = ScriptStages();
    const int frameCount = RoadFrameCount();
    int race = 0, raceEnd = frameCount, splash = 0, splashEnd = 0;
    for (size_t i = 0; i < stages.size(); ++i)
    {
        const int end = i + 1 < stages.size() ? stages[i + 1].frame - 1 : frameCount;
        if (stages[i].name == "the race")
            race = stages[i].frame, raceEnd = end;
        if (stages[i].name == "splash")
            splash = stages[i].frame, splashEnd = end;
    }
    ASSERT_GT(race, 0);
    ASSERT_GT(splash, 1);
    const RunFixture run(stages, frameCount);
    {
        // Racing frames of 10 ms allocating 6 bytes, the splash's of 25 ms, the others 12 ms; one start-up frame
        // of 48 ms.
        std::ofstream times(run.frames);
        times << "# frame, frame ms, script ms, script bytes, collections, peak resident KB\n";
        for (int f = 1; f <= frameCount; ++f)
        {
            const bool racing = f >= race && f <= raceEnd;
            const double ms = racing ? 10.0 : f >= splash && f <= splashEnd ? 25.0 : f == splash / 2 ? 48.0 : 12.0;
            times << f << " " << ms << " 0.5 " << (racing ? 6 : 100) << " 0 1000\n";
        }
    }
    const CommandResult report = run.Report();
    ASSERT_EQ(0, report.status) << report.output;
    const std::string& out = report.output;
    EXPECT_NE(std::string::npos, out.find("med/race: the stage's median against the racing frame's (goal within 1.5x)"))
        << out;
    const std::regex splashRow(R"((^|\n)splash\s+\d+-\d+ .* 2\.50x\n)");
    const std::regex raceRow(R"((^|\n)the race\s+\d+-\d+ .* 1\.00x\n)");
    const std::regex homeRow(R"((^|\n)back home\s+\d+-\d+ .* 1\.20x\n)");
    EXPECT_TRUE(std::regex_search(out, splashRow)) << out;
    EXPECT_TRUE(std::regex_search(out, raceRow)) << out;
    EXPECT_TRUE(std::regex_search(out, homeRow)) << out;
    const int raceFrames = raceEnd - race + 1;
    EXPECT_NE(std::string::npos, out.find("race: " + std::to_string(6 * raceFrames) +
                                          " managed bytes allocated on the main thread, 6.0 a frame"))
        << out;
    EXPECT_NE(std::string::npos, out.find("; goal 0 bytes a frame")) << out;
    EXPECT_NE(std::string::npos, out.find("start-up: worst frame 48.00 ms (frame " + std::to_string(splash / 2) +
                                          ") against its median 12.000 ms: 4.0x against 3x"))
        << out;
}

// The real player writes the frame-times file the device file asks for: a line per frame in order, the
// scripts' time within the frame's; the shipped game's first frames (its splash, offline) run scripts that
// make objects.
TEST(FrameBudget, ThePlayerWritesOneLinePerFrameWithTheScriptsShare)
{
    struct Line
    {
        int frame;
        double ms, scriptMs;
        long long bytes, collections, peakKB;
    };
    std::vector<Line> lines;
    const CommandResult run = RunPlayerInOwnBundle(
        "frame-times",
        "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 2\nframeCount = 20\n"
        "frameClock = 0.05\nframeTimesFile = FrameTimes.txt\n",
        fs::path(VANTLE_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            std::ifstream in(bundle / "Sandbox" / "Documents" / "FrameTimes.txt");
            for (std::string text; std::getline(in, text);)
            {
                if (text.rfind("#", 0) == 0)
                    continue;
                Line l{};
                std::istringstream(text) >> l.frame >> l.ms >> l.scriptMs >> l.bytes >> l.collections >>
                    l.peakKB;
                lines.push_back(l);
            }
        },
        fs::path(VANTLE_BUNDLE_DIR) / "BuildConfiguration.txt");
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_EQ(20u, lines.size()) << run.output;
    double scriptMs = 0;
    long long bytes = 0;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(int(i + 1), lines[i].frame);
        EXPECT_GT(lines[i].ms, 0);
        EXPECT_GE(lines[i].scriptMs, 0);
        EXPECT_LE(lines[i].scriptMs, lines[i].ms);
        EXPECT_GE(lines[i].bytes, 0);
        EXPECT_GE(lines[i].collections, 0);
        EXPECT_GT(lines[i].peakKB, 0);
        scriptMs += lines[i].scriptMs;
        bytes += lines[i].bytes;
    }
    EXPECT_GT(scriptMs, 0);
    EXPECT_GT(bytes, 0);
}
