/*
 * Checks which files the shipped managed folder holds, and how the content builder treats scenes
 * whose scripts come from the test probe assembly. The builder runs as a separate command here, so
 * the tests judge its exit status, its printed output and what it leaves in the data folder. With
 * the shipped assemblies such a scene is refused with one message; with the test data and a
 * project that lists the probe assembly, it builds.
 */
#include "Runtime/Utilities/Tests/RunCommand.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace
{
size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // The search goes on after the end of each match, so matches do not overlap: "aa" is found
    // twice in "aaaa". The part must not be empty, or the search would never move on.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST(ShippedManaged, HoldsTheFiveAssembliesAndTheirDebugFilesOnly)
{
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(VANTLE_SHIPPED_MANAGED_DIR))
        files.insert(entry.path().filename().string());
    // Comparing whole sets makes a missing file and an extra one both fail. Five names with two
    // files each make ten.
    std::set<std::string> expected;
    for (const char* name : {"VantleEngine", "Kobrix.Localisation.Types", "Sonority.Core",
                             "Assembly-CSharp-firstpass", "Assembly-CSharp"})
    {
        expected.insert(std::string(name) + ".dll");
        expected.insert(std::string(name) + ".dll.mdb");
    }
    EXPECT_EQ(expected, files);
}

class ShippedProbeRefusal : public ContentTest
{
protected:
    // The content builder as the shipped build runs it: the bundle's assemblies, the probes named.
    CommandResult BuildWith(const std::string& scripts)
    {
        return RunCommand(std::string(VANTLE_CONTENT_PATH) + " " + m_Content + " " + m_Data + " --scripts " +
                          scripts + " --probes " + VANTLE_PROBE_ASSEMBLY_PATH);
    }
    void WriteScene(const std::string& script)
    {
        WriteSource("levels/Start.json",
                    R"({"objects": [{"name": "Root", "components": [{"class": "Transform"}, {"script": ")" + script + R"("}]}]})");
    }
};

TEST_F(ShippedProbeRefusal, AShippedSceneNamingAProbeStopsWithOneMessage)
{
    // The scripts argument is the folder above the managed one.
    const std::string shippedData = fs::path(VANTLE_SHIPPED_MANAGED_DIR).parent_path().string();
    struct Case
    {
        const char* script;
        const char* message;
    };
    // The last case is a class found nowhere. Its different wording shows that the probe message
    // is kept for classes the probe assembly does have.
    const Case cases[] = {
        {"StartupReport",
         "levels/Start.json: object 'Root', component 'StartupReport', field 'script': script class "
         "'StartupReport' is a test probe (TestProbes.dll), which only test bundles carry"},
        {"UIKitCell", "levels/Start.json: object 'Root', component 'UIKitCell', field 'script': script class "
                      "'UIKitCell' is a test probe (TestProbes.dll), which only test bundles carry"},
        {"NoSuchScript",
         "levels/Start.json: object 'Root', component 'NoSuchScript', field 'script': script class "
         "'NoSuchScript' does not exist"},
    };
    WriteSource("project.json", ProjectWithLevels({"levels/Start.json"}));
    for (const Case& c : cases)
    {
        WriteScene(c.script);
        const CommandResult run = BuildWith(shippedData);
        EXPECT_EQ(1, run.status) << c.script << "\n" << run.output;
        EXPECT_EQ(1u, CountOf(run.output, c.message)) << run.output;
        // The shorter count would also catch a second complaint about a script class in other
        // words, which the full message above would miss.
        EXPECT_EQ(1u, CountOf(run.output, "script class '")) << run.output;
        // A refused build must leave nothing behind; the cases share this folder, so a leftover
        // would also fail the cases after it.
        EXPECT_TRUE(fs::is_empty(m_Data)) << c.script;
    }
}

TEST_F(ShippedProbeRefusal, ATestProjectListingTheProbesBuildsTheSameScene)
{
    // Unlike the refused project, this one names TestProbes.dll among its assemblies.
    WriteSource("project.json",
                ProjectWithLevels({"levels/Start.json"},
                                  R"("managers": {"MonoManager": {"m_AssemblyNames": ["VantleEngine.dll",
                                     "VantleEditor.dll", "Kobrix.Localisation.Types.dll", "Sonority.Core.dll",
                                     "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll", "TestProbes.dll"]}})"));
    WriteScene("StartupReport");
    const CommandResult run = BuildWith(VANTLE_TEST_DATA_DIR);
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_TRUE(fs::exists(fs::path(m_Data) / "mainData"));
}
} // namespace
