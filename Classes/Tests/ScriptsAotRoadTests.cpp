// The first road played by the player that runs its scripts ahead of time only: the modules are registered
// before the runtime starts, the five game assemblies load, and no method asks for the JIT. The player
// executable carries the modules it registers.
#include "Classes/Tests/KeptRoad.h"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <set>

namespace
{
size_t LineIndex(const std::string& log, const std::string& text)
{
    const size_t at = log.find(text);
    return at == std::string::npos ? std::string::npos : std::count(log.begin(), log.begin() + at, '\n');
}

// The ahead-of-time modules linked into the executable, by the symbol each carries (exported with the rest).
std::set<std::string> LinkedModules(const std::string& executable)
{
    std::set<std::string> modules;
    FILE* nm = popen(("nm -D -P '" + executable + "' 2>/dev/null").c_str(), "r");
    if (nm == nullptr)
        return modules;
    char line[1024];
    const std::regex symbol("^mono_aot_module_(\\w+)_info ");
    while (std::fgets(line, sizeof(line), nm))
    {
        std::cmatch m;
        if (std::regex_search(line, m, symbol))
            modules.insert(m[1].str());
    }
    pclose(nm);
    return modules;
}
} // namespace

TEST(ScriptsAotRoad, TheFirstRoadRunsWithoutTheJit)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    EXPECT_EQ(0, road.status);
    EXPECT_EQ(0u, CountLines(road.log, "Attempting to JIT compile")) << road.log;
    EXPECT_EQ(0u, CountLines(road.log, "Failed to load AOT module"));

    // Registered in main, before the launch starts the runtime.
    const size_t registered = LineIndex(road.log, "-> registered mono modules 0x");
    const size_t launched = LineIndex(road.log, "-> applicationDidFinishLaunching()");
    const size_t runtime = LineIndex(road.log, "Mono path[0] = '");
    ASSERT_NE(std::string::npos, registered);
    EXPECT_LT(registered, launched);
    EXPECT_LT(launched, runtime);
    EXPECT_EQ(1u, CountLines(road.log, "-> registered mono modules"));
    for (const char* assembly : {"VantleEngine", "Kobrix.Localisation.Types", "Sonority.Core",
                                 "Assembly-CSharp-firstpass", "Assembly-CSharp"})
    {
        EXPECT_EQ(1u, CountLines(road.log, std::string("/Data/Managed/") + assembly + ".dll into Vantle Child Domain"))
            << assembly;
    }
    EXPECT_EQ(0u, CountLines(road.log, "Loading script assembly"));
}

TEST(ScriptsAotPlayer, CarriesTheModulesItRegisters)
{
    const std::set<std::string> linked = LinkedModules(VANTLE_PLAYER_EXECUTABLE);
    ASSERT_FALSE(linked.empty()) << "no ahead-of-time module in " << VANTLE_PLAYER_EXECUTABLE;
    // The nine of the process start, then the class libraries those reference; named as the compiler
    // names the symbol.
    const std::set<std::string> expected = {
        "Assembly_CSharp_firstpass", "Assembly_CSharp", "Kobrix_Localisation_Types", "Sonority_Core",
        "System_Core", "System_Xml", "System", "VantleEngine", "mscorlib", "System_Configuration",
        "Mono_Security", "System_Numerics", "System_Security"};
    EXPECT_EQ(expected, linked);
}
