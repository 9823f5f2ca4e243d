#include "Runtime/Utilities/Tests/RunCommand.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

// vantle-script-reach on coverage files that mono's coverage profiler writes at test time: a small game
// assembly (fixture/scripts/, named Assembly-CSharp) run by fixture/Run.cs once from its start and once into
// its garage, instrumented with the assembly list the player gives the profiler.
namespace
{
namespace fs = std::filesystem;

const fs::path kFixture = fs::path(VANTLE_SOURCE_DIR) / "Tools" / "ScriptReach" / "Tests" / "fixture";

std::string ReadAll(const fs::path& path)
{
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

void WriteAll(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

CommandResult Reach(const std::string& arguments)
{
    return RunCommand("'" + std::string(VANTLE_SCRIPT_REACH) + "' " + arguments);
}

class ScriptReachTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        root_ = fs::temp_directory_path() / ("vantle-script-reach-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        Build(root_ / "game", "");
        // The same sources optimised: another build of the assembly.
        Build(root_ / "rebuilt", "-optimize+ ");
        start_ = Profile(root_ / "game", "start", "");
        garage_ = Profile(root_ / "game", "garage", "garage");
        rebuilt_ = Profile(root_ / "rebuilt", "start", "");
    }

    static void TearDownTestSuite() { fs::remove_all(root_); }

    // The fixture's game assembly and its runner, compiled as the build compiles the game's (with symbols).
    static void Build(const fs::path& folder, const std::string& options)
    {
        fs::create_directories(folder);
        const std::string scripts = (kFixture / "scripts" / "game").string();
        const CommandResult game =
            RunCommand(std::string(VANTLE_MCS) + " -noconfig -nologo -debug " + options +
                       "-target:library -r:System.dll -r:System.Core.dll -out:'" +
                       (folder / "Assembly-CSharp.dll").string() + "' '" + scripts + "/flow/Root.cs' '" +
                       scripts + "/screens/Menu.cs'");
        ASSERT_EQ(game.status, 0) << game.output;
        const CommandResult runner = RunCommand(
            std::string(VANTLE_MCS) + " -nologo -debug -r:'" + (folder / "Assembly-CSharp.dll").string() +
            "' -out:'" + (folder / "Run.exe").string() + "' '" + (kFixture / "Run.cs").string() + "'");
        ASSERT_EQ(runner.status, 0) << runner.output;
        WriteAll(folder / "assemblies", "+[Assembly-CSharp]\n+[Run]\n");
    }

    static fs::path Profile(const fs::path& folder, const std::string& name, const std::string& argument)
    {
        const fs::path file = folder / (name + ".xml");
        const CommandResult run =
            RunCommand(std::string(VANTLE_MONO) + " --debug --profile=coverage:output=" + file.string() +
                       ",covfilter-file=" + (folder / "assemblies").string() + " '" +
                       (folder / "Run.exe").string() + "' " + argument);
        EXPECT_EQ(run.status, 0) << run.output;
        return file;
    }

    static fs::path root_, start_, garage_, rebuilt_;
};

fs::path ScriptReachTest::root_, ScriptReachTest::start_, ScriptReachTest::garage_, ScriptReachTest::rebuilt_;

const char kHeading[] =
    ": methods entered, classes entered and statements run of all, per assembly and folder of "
    "scripts/ (methods without statements cannot show a run and are counted apart)\n";
const char kOthersNotLoaded[] = "Assembly-CSharp-firstpass: not loaded\n"
                                "VantleEngine: not loaded\n"
                                "Sonority.Core: not loaded\n"
                                "Kobrix.Localisation.Types: not loaded\n";

// Counted: Root's Start, Quit and its iterator's MoveNext (12 + 3 + 4 statements); Menu's Show and Hide,
// Menu.Row's Tap (3 each), Garage's Open (4) and its property's two accessors (1 each). Not counted: the 13
// methods without statements (implicit constructors, the interface's method, the iterator's own members, the
// stub that makes it), so neither IScreen nor Record is a counted class. Run's methods are not the game's.
TEST_F(ScriptReachTest, StartRunFiguresAndClassesNeverEntered)
{
    const CommandResult run = Reach("'" + start_.string() + "'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output,
              "Script reach of " + start_.string() + kHeading +
                  "Assembly-CSharp: methods 3/9 (33.3%), classes 2/4 (50.0%), statements 19/34 (55.9%); "
                  "13 methods without statements\n"
                  "  game/flow: methods 2/3 (66.7%), classes 1/1 (100.0%), statements 16/19 (84.2%)\n"
                  "  game/screens: methods 1/6 (16.7%), classes 1/3 (33.3%), statements 3/15 (20.0%)\n" +
                  kOthersNotLoaded +
                  "Classes never entered\n"
                  "Assembly-CSharp (2):\n"
                  "  GameScreens.Garage\n"
                  "  GameScreens.Menu.Row\n");
}

// Without --roads each file has its report; with it a method counts as entered when either run entered it.
TEST_F(ScriptReachTest, RoadsMergeTheRunsAndSeparateFilesStayApart)
{
    const CommandResult apart = Reach("'" + start_.string() + "' '" + garage_.string() + "'");
    EXPECT_EQ(apart.status, 0);
    EXPECT_NE(apart.output.find(
                  "Script reach of " + garage_.string() + kHeading +
                  "Assembly-CSharp: methods 2/9 (22.2%), classes 1/4 (25.0%), statements 5/34 (14.7%); "
                  "13 methods without statements\n"
                  "  game/flow: methods 0/3 (0.0%), classes 0/1 (0.0%), statements 0/19 (0.0%)\n"),
              std::string::npos)
        << apart.output;
    EXPECT_NE(apart.output.find("Assembly-CSharp (3):\n  GameScreens.Menu\n  GameScreens.Menu.Row\n  Root\n"),
              std::string::npos)
        << apart.output;

    const CommandResult roads = Reach("--roads '" + start_.string() + "' '" + garage_.string() + "'");
    EXPECT_EQ(roads.status, 0);
    EXPECT_EQ(roads.output,
              "Script reach of the roads " + start_.string() + ", " + garage_.string() + kHeading +
                  "Assembly-CSharp: methods 5/9 (55.6%), classes 3/4 (75.0%), statements 24/34 (70.6%); "
                  "13 methods without statements\n"
                  "  game/flow: methods 2/3 (66.7%), classes 1/1 (100.0%), statements 16/19 (84.2%)\n"
                  "  game/screens: methods 3/6 (50.0%), classes 2/3 (66.7%), statements 8/15 (53.3%)\n" +
                  kOthersNotLoaded +
                  "Classes never entered\n"
                  "Assembly-CSharp (1):\n"
                  "  GameScreens.Menu.Row\n");
}

// Each bad input is one line naming the file and what is wrong, and exit status 1.
// A run of code compiled ahead of time: the profiler counts each entered method's first statement only. The
// methods and classes entered are as counted; the statements are said not to be counted, not 3 of 34.
TEST_F(ScriptReachTest, AnEntriesOnlyRunSaysItsStatementsAreNotCounted)
{
    std::istringstream in(ReadAll(start_));
    std::string entries, line;
    bool first = false;
    while (std::getline(in, line))
    {
        if (line.find("<method ") != std::string::npos)
            first = true;
        else if (line.find("<statement ") != std::string::npos)
        {
            const size_t at = line.find("counter=\"");
            if (!first && at != std::string::npos)
                line.replace(at, line.find('"', at + 9) + 1 - at, "counter=\"0\"");
            first = false;
        }
        entries += line + "\n";
    }
    const fs::path file = root_ / "entries.xml";
    WriteAll(file, entries);
    const CommandResult run = Reach("'" + file.string() + "'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.substr(0, run.output.find("Classes never entered")),
              "Script reach of " + file.string() + kHeading +
                  "No statement past a method's first ran: the code was compiled ahead of time, which counts "
                  "entries only\n"
                  "Assembly-CSharp: methods 3/9 (33.3%), classes 2/4 (50.0%), statements not counted of 34; "
                  "13 methods without statements\n"
                  "  game/flow: methods 2/3 (66.7%), classes 1/1 (100.0%), statements not counted of 19\n"
                  "  game/screens: methods 1/6 (16.7%), classes 1/3 (33.3%), statements not counted of 15\n" +
                  kOthersNotLoaded);
}

TEST_F(ScriptReachTest, BadInputIsOneErrorLine)
{
    const std::string whole = ReadAll(start_);
    const fs::path cut = root_ / "cut.xml", empty = root_ / "empty.xml", json = root_ / "json.xml",
                   other = root_ / "other.xml", short_ = root_ / "short.xml";
    WriteAll(cut, whole.substr(0, whole.size() / 2));
    WriteAll(empty, "");
    WriteAll(json, "{\"coverage\": []}\n");
    WriteAll(other, "<?xml version=\"1.0\"?>\n<project name=\"x\"/>\n");
    // The file without one of the game's methods (Menu.Hide) that its header counts.
    const size_t hide =
        whole.find("<method assembly=\"Assembly-CSharp\" class=\"GameScreens.Menu\" name=\"Hide ()\"");
    ASSERT_NE(hide, std::string::npos);
    const size_t hideEnd = whole.find("</method>", hide) + std::string("</method>").size();
    WriteAll(short_, whole.substr(0, hide) + whole.substr(hideEnd));

    const struct
    {
        std::string arguments, file, says;
    } cases[] = {
        {"'" + (root_ / "missing.xml").string() + "'", (root_ / "missing.xml").string(),
         ": cannot be read (No such file or directory)"},
        {"'" + cut.string() + "'", cut.string(), ": cut short before its closing </coverage>"},
        {"'" + empty.string() + "'", empty.string(), ": empty"},
        {"'" + json.string() + "'", json.string(), ":1: unreadable: not a coverage file"},
        {"'" + other.string() + "'", other.string(), ": not a coverage file"},
        {"'" + short_.string() + "'", short_.string(),
         ": lists 21 of the 22 methods it counts in Assembly-CSharp"},
        {"--roads '" + start_.string() + "' '" + rebuilt_.string() + "'", rebuilt_.string(),
         ": Assembly-CSharp is another build"},
        // A bad file among good ones stops the report too.
        {"'" + start_.string() + "' '" + cut.string() + "'", cut.string(), ": cut short"},
    };
    for (const auto& c : cases)
    {
        const CommandResult run = Reach(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_EQ(run.output.rfind("vantle-script-reach: " + c.file + c.says, 0), 0u) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}
} // namespace
