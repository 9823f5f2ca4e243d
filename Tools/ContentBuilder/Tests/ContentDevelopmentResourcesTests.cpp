/*
 * Builds a tiny project and reads its ResourceManager back to see which resource names went in.
 * WriteGame lays out the sources, a test decides through m_DevelopmentResources whether the
 * development file takes part, and Names lists what the built container holds. The failing cases
 * compare the whole first message, so a change of its wording has to be made here too.
 */
#include "Runtime/Misc/ResourceManager.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"

// A development build's resources join the project's ResourceManager container; a release build (no file
// given) has only the project's; a name the project already has, a path with capitals (never found, as paths
// are looked up in lower case), or a file of another shape, stops the build.
namespace
{
class ContentDevelopmentResources : public ContentTest
{
protected:
    // The development file is written for each test that calls this, but the build reads it only
    // when m_DevelopmentResources names it. The release test can therefore share these sources.
    void WriteGame(const std::string& development)
    {
        WriteSource("project.json", ProjectWithLevels({"levels/One.json"}, R"("managers": {
            "ResourceManager": {"m_Container": {"notes": "text/notes.json#Notes"}}})"));
        WriteSource("levels/One.json", R"({"objects": []})");
        // Both assets sit in one source file, and the project refers to Notes alone. Menu is there
        // for the development entries to name.
        WriteSource("text/notes.json",
                    R"({"objects": [{"class": "TextAsset", "name": "Notes", "m_Script": "shipped"},
            {"class": "TextAsset", "name": "Menu", "m_Script": "development"}]})");
        WriteSource("dev/resources.json", development);
    }

    // Gives the names in the order the container holds them. If the manager cannot be loaded the
    // list is empty, so a comparison fails instead of reading through null.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        ResourceManager* resources = Load<ResourceManager>("mainData", 15);
        if (resources != nullptr)
            for (const auto& entry : resources->m_Container)
                names.push_back(entry.first);
        return names;
    }
};

TEST_F(ContentDevelopmentResources, TheDevelopmentBuildAddsItsResources)
{
    WriteGame(R"({"resources": {"ui/screens/screen43_prefab": "text/notes.json#Menu"}})");
    m_DevelopmentResources = "dev/resources.json";
    ContentBuildResult development = Build();
    ASSERT_TRUE(development.succeeded) << (development.errors.empty() ? "" : development.errors[0]);
    EXPECT_EQ((std::vector<std::string>{"notes", "ui/screens/screen43_prefab"}), Names());
}

TEST_F(ContentDevelopmentResources, AReleaseBuildHasOnlyTheProjectsResources)
{
    WriteGame(R"({"resources": {"ui/screens/screen43_prefab": "text/notes.json#Menu"}})");
    ContentBuildResult release = Build();
    ASSERT_TRUE(release.succeeded) << (release.errors.empty() ? "" : release.errors[0]);
    EXPECT_EQ((std::vector<std::string>{"notes"}), Names());
}

TEST_F(ContentDevelopmentResources, ANameTheProjectHasOrAFileOfAnotherShapeStopsTheBuild)
{
    // The cases cover a name taken twice, a file without "resources", a source that is a number,
    // and a path with capitals.
    const struct
    {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"resources": {"notes": "text/notes.json#Menu"}})",
         "dev/resources.json: field 'resources.notes': the resource 'notes' is already in the project"},
        {R"({"objects": []})",
         "dev/resources.json: field 'resources': expected an object {\"resources\": {name: source}}"},
        {R"({"resources": {"menu": 3}})",
         "dev/resources.json: field 'resources.menu': expected the source of the resource as text"},
        {R"({"resources": {"ui/pool/CarSelectItem": "text/notes.json#Menu"}})",
         "dev/resources.json: field 'resources.ui/pool/CarSelectItem': the resource path "
         "'ui/pool/CarSelectItem' "
         "has capitals; resources are looked up in lower case"},
    };
    for (const auto& c : cases)
    {
        // Written anew for each case, so only the development text differs between rounds.
        WriteGame(c.text);
        m_DevelopmentResources = "dev/resources.json";
        ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded) << c.text;
        // Stops here when there is no message, because the next line reads the first one.
        ASSERT_FALSE(result.errors.empty()) << c.text;
        EXPECT_EQ(c.message, result.errors[0]) << c.text;
    }
}
// The project's own resources likewise: a path with a capital stops the build, naming it.
TEST_F(ContentDevelopmentResources, AProjectResourcePathWithCapitalsStopsTheBuild)
{
    // Both entries name the same existing asset, so the capitals in the second path are the only
    // fault.
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}, R"("managers": {
        "ResourceManager": {"m_Container": {"notes": "text/notes.json#Notes",
                                            "ui/pool/ValueListItem": "text/notes.json#Notes"}}})"));
    WriteSource("levels/One.json", R"({"objects": []})");
    WriteSource("text/notes.json",
                R"({"objects": [{"class": "TextAsset", "name": "Notes", "m_Script": "shipped"}]})");
    ContentBuildResult result = Build();
    EXPECT_FALSE(result.succeeded);
    ASSERT_FALSE(result.errors.empty());
    EXPECT_EQ("project.json: object 'ResourceManager', field 'm_Container.ui/pool/ValueListItem': the "
              "resource path "
              "'ui/pool/ValueListItem' has capitals; resources are looked up in lower case",
              result.errors[0]);
}
} // namespace
