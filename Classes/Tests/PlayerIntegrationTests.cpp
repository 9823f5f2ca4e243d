#include "Platform/Device/DeviceFacts.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Tests/RunCommand.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The player executable, copied into a bundle of its own with the Data folder of a test bundle, on a device
// file of each case's own.
namespace
{
namespace fs = std::filesystem;

// The lit cube's bundle loads the game's assemblies and the test probes its level reports through.
const char* const kAssemblies[] = {"VantleEngine.dll",    "Kobrix.Localisation.Types.dll",
                                   "Sonority.Core.dll",   "Assembly-CSharp-firstpass.dll",
                                   "Assembly-CSharp.dll", "TestProbes.dll"};

// The lit cube's probe's line of the first frame, which runs once the first level is in.
const char* const kFirstFrame = "-> StartupReport first Update";
// The shell's line once the device file's frames have run.
const char* const kFramesRan = "-> ran 30 frames";

struct ProcessResult : CommandResult
{
    std::vector<std::string> lines;

    // The index of the first line at or after from that begins with the prefix, or -1.
    int Find(const std::string& prefix, int from = 0) const
    {
        for (size_t i = from < 0 ? 0 : from; i < lines.size(); ++i)
            if (lines[i].compare(0, prefix.size(), prefix) == 0)
                return (int)i;
        return -1;
    }
    int Count(const std::string& line) const
    {
        int n = 0;
        for (const std::string& l : lines)
            n += l == line;
        return n;
    }
};

class PlayerIntegration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Bundle = fs::temp_directory_path() / ("vantle-integration-" + std::to_string(::getpid()));
        fs::remove_all(m_Bundle);
        fs::create_directories(m_Bundle);
        fs::copy_file(VANTLE_PLAYER_PATH, m_Bundle / "vantle-player");
        // The lit cube's test bundle, its assemblies copied so that a case may change them.
        fs::copy(fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data", m_Bundle / "Data", fs::copy_options::recursive);
        WriteDevice("");
    }
    void TearDown() override { fs::remove_all(m_Bundle); }

    fs::path Managed() const { return m_Bundle / "Data" / "Managed"; }

    // A headless phone that runs 30 frames, with extra device-file lines.
    void WriteDevice(const std::string& extra)
    {
        std::ofstream(m_Bundle / "Device.txt")
            << "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\n"
               "screenScale = 1\nframeCount = 30\nframeClock = 0.0166667\n"
            << extra;
    }

    static ProcessResult Execute(const std::string& command)
    {
        ProcessResult run;
        static_cast<CommandResult&>(run) = RunCommand(command);
        std::istringstream in(run.output);
        for (std::string line; std::getline(in, line);)
            run.lines.push_back(line);
        return run;
    }
    ProcessResult Player() { return Execute((m_Bundle / "vantle-player").string()); }

    fs::path m_Bundle;
};

TEST_F(PlayerIntegration, TheStartReloadsTheScriptAssembliesBetweenEngineStartAndTheFirstLevel)
{
    // The editor's slot is never loaded in a player, even when a file of its name is there.
    fs::copy_file(Managed() / "VantleEngine.dll", Managed() / "VantleEditor.dll");
    const ProcessResult run = Player();
    ASSERT_EQ(run.status, 0) << run.output;
    const int engine = run.Find("Initialize engine version: ");
    const int begin = run.Find("Begin MonoManager ReloadAssembly");
    ASSERT_NE(-1, engine) << run.output;
    ASSERT_LT(engine, begin) << run.output;
    // One line per assembly in the scripting manager's order, with its absolute path. The class libraries an
    // assembly's ahead-of-time module references load with it, each with its platform-assembly line between.
    const std::string managed = fs::canonical(Managed()).string();
    int line = begin;
    const auto next = [&]() {
        ++line;
        while (line < (int)run.lines.size() && run.lines[line].find("latform assembly: ") != std::string::npos)
            ++line;
    };
    for (const char* assembly : kAssemblies)
    {
        next();
        ASSERT_LT(line, (int)run.lines.size());
        EXPECT_EQ("Loading " + managed + "/" + assembly + " into Vantle Child Domain", run.lines[line]);
    }
    next();
    ASSERT_LT(line, (int)run.lines.size());
    // "%6.3f": at least six characters, three decimals.
    EXPECT_TRUE(std::regex_match(run.lines[line],
                                 std::regex("- Completed reload, in ( [0-9]|[0-9]{2,})\\.[0-9]{3} seconds")))
        << run.lines[line];
    EXPECT_LT(line, run.Find(kFirstFrame)) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("VantleEditor.dll")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("Loading script assembly")) << run.output;
    EXPECT_EQ(1, run.Count("Begin MonoManager ReloadAssembly")) << run.output;
}

TEST_F(PlayerIntegration, AnAssemblyThatCannotBeLoadedIsReported)
{
    const struct
    {
        const char* assembly;
        bool remove; // else replaced by bytes that are no assembly
        const char* consoleLine;
        bool completes; // without the engine assembly the reload ends with empty tables
    } cases[] = {
        {"VantleEngine.dll", true, nullptr, false},
        {"VantleEngine.dll", false, "Failed loading assembly Managed/VantleEngine.dll", false},
        {"Sonority.Core.dll", false, "Failed loading assembly Managed/Sonority.Core.dll", true},
        // A listed assembly whose file is gone is reported, not skipped in silence.
        {"Sonority.Core.dll", true, nullptr, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.assembly) + (c.remove ? " removed" : " damaged"));
        fs::copy_file(Managed() / c.assembly, m_Bundle / c.assembly);
        fs::remove(Managed() / c.assembly);
        if (!c.remove)
            std::ofstream(Managed() / c.assembly) << "not an assembly";
        const ProcessResult run = Player();
        EXPECT_EQ(run.status, 0) << run.output;
        const int error =
            run.Find(std::string("Loading script assembly \"Managed/") + c.assembly + "\" failed!");
        EXPECT_NE(-1, error) << run.output;
        EXPECT_LT(run.Find("Begin MonoManager ReloadAssembly"), error) << run.output;
        if (c.consoleLine)
        {
            EXPECT_EQ(1, run.Count(c.consoleLine)) << run.output;
        }
        EXPECT_EQ(c.completes, run.Find("- Completed reload, in") != -1) << run.output;
        // The other assemblies load, and the player goes on to its first level and frame.
        EXPECT_NE(-1, run.Find("Loading " + fs::canonical(Managed()).string() + "/Assembly-CSharp.dll into"))
            << run.output;
        EXPECT_NE(-1, run.Find(kFramesRan)) << run.output;
        fs::remove(Managed() / c.assembly);
        fs::copy_file(m_Bundle / c.assembly, Managed() / c.assembly);
        fs::remove(m_Bundle / c.assembly);
    }
}

// Ahead of time only, an assembly the runtime has no code for fails as one that cannot be loaded does.
TEST_F(PlayerIntegration, AheadOfTimeAnAssemblyWithoutItsModuleIsReported)
{
    if (!VANTLE_PLAYER_AHEAD_OF_TIME)
        GTEST_SKIP() << "the player runs its scripts under the JIT";
    ASSERT_TRUE(fs::remove(Managed() / "TestProbes.dll.so"));
    const ProcessResult run = Player();
    EXPECT_EQ(run.status, 0) << run.output;
    const int line = run.Find("Failed loading assembly 'Managed/TestProbes.dll': it has no ahead-of-time module");
    EXPECT_NE(-1, line) << run.output;
    EXPECT_LT(line, run.Find("Loading script assembly \"Managed/TestProbes.dll\" failed!")) << run.output;
    EXPECT_NE(-1, run.Find("- Completed reload, in")) << run.output;
    EXPECT_NE(-1, run.Find(kFramesRan)) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("Failed to load AOT module")) << run.output;
}

TEST_F(PlayerIntegration, LifecycleEventsOfTheInputScriptReachTheGameScripts)
{
    // Ahead of time, the copy runs in a player built with its module, and the probes with theirs compiled
    // against it.
    fs::copy_file(VANTLE_LIFECYCLE_PLAYER_PATH, m_Bundle / "vantle-player", fs::copy_options::overwrite_existing);
    if (*VANTLE_LIFECYCLE_PROBES_MODULE)
        fs::copy_file(VANTLE_LIFECYCLE_PROBES_MODULE, Managed() / "TestProbes.dll.so",
                      fs::copy_options::overwrite_existing);
    fs::copy_file(VANTLE_PROBE_GAME_ASSEMBLY, Managed() / "Assembly-CSharp.dll",
                  fs::copy_options::overwrite_existing);
    std::ofstream(m_Bundle / "lifecycle.txt") << "3 enter-background\n"
                                                 "4 enter-foreground\n"
                                                 "5 resign-active\n"
                                                 "7 become-active\n"
                                                 "8 memory-warning\n";
    WriteDevice("inputScript = lifecycle.txt\n");
    const ProcessResult run = Player();
    ASSERT_EQ(run.status, 0) << run.output;
    const int loaded = run.Find(kFirstFrame);
    ASSERT_NE(-1, loaded) << run.output;
    // Each platform event in the delegate's order of work, its line and the script's side by side, in the
    // input script's order.
    const std::pair<const char*, const char*> expected[] = {
        {"-> applicationDidEnterBackground()", "-> script heard ApplicationDidEnterBackground"},
        {"-> applicationWillEnterForeground()", "-> script heard ApplicationWillEnterForeground"},
        {"-> script heard ApplicationWillResignActive", "-> applicationDidResignActive()"},
        {"-> applicationDidBecomeActive()", "-> script heard ApplicationDidBecomeActive"},
    };
    int at = loaded;
    for (const auto& pair : expected)
    {
        const int first = run.Find(pair.first, at + 1);
        ASSERT_NE(-1, first) << "expected '" << pair.first << "' after line " << at << "\n" << run.output;
        EXPECT_EQ(pair.second, run.lines[first + 1]) << run.output;
        at = first + 1;
    }
    // The memory warning's handler throws: the exception is logged and the delegate goes on.
    const int warned = run.Find("-> script heard ApplicationDidRecieveMemoryWarning", at + 1);
    const int thrown = run.Find("InvalidOperationException: thrown by the lifecycle probe", warned);
    ASSERT_NE(-1, warned) << run.output;
    EXPECT_LT(warned, thrown) << run.output;
    EXPECT_LT(thrown, run.Find("WARNING -> applicationDidReceiveMemoryWarning()", warned)) << run.output;
    EXPECT_NE(-1, run.Find("-> applicationWillTerminate()", warned)) << run.output;
    // The launch's own activation reaches the script as well.
    EXPECT_EQ(2, run.Count("-> script heard ApplicationDidBecomeActive")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("no script method")) << run.output;
}

TEST(PlayerIntegrationDevice, TheDeviceFilesProcessorCountSizesTheJobScheduler)
{
    SetMainThread(Thread::CurrentThreadID());
    const int machine = (int)sysconf(_SC_NPROCESSORS_ONLN);
    const struct
    {
        const char* line;
        int processors;
    } cases[] = {{"processorCount = 1\n", 1}, {"processorCount = 3\n", 3}, {"", machine}};
    for (const auto& c : cases)
    {
        DeviceFacts facts;
        ASSERT_TRUE(ParseDeviceFacts(c.line, facts, "Device.txt"));
        SetDeviceFacts(facts);
        EXPECT_EQ(c.processors, GetProcessorCount()) << c.line;
        CreateJobScheduler();
        EXPECT_EQ(c.processors - 1, GetJobScheduler().GetWorkerCount()) << c.line;
        DestroyJobScheduler();
    }
    SetDeviceFacts(DeviceFacts());
}
} // namespace
