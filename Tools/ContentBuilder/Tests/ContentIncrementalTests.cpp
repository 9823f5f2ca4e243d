/*
 * Builds the same content folder several times and checks what the later builds do: skip, rewrite
 * only what differs, remove what is no longer wanted, or leave all as it was after a failure. The
 * tests change sources between calls of Build and look at the result's file lists as well as at
 * the data folder itself. Each step starts from the state that the build before it left, so the
 * order of the steps within a test matters.
 */
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"
#include <filesystem>
#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;

// Tells a file left alone from one replaced by a new file with the same bytes, which comparing
// contents cannot. A missing file gives 0, so two missing files would compare equal.
ino_t Inode(const std::string& path)
{
    // The word struct is needed, because the function stat hides the type of the same name.
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class ContentIncremental : public ContentTest
{
protected:
    // The position is JSON text pasted into the second level. The project and the first level are
    // written with the same text each time, so between two calls only the Track can differ.
    void WriteGame(const std::string& trackPosition)
    {
        WriteSource("project.json", ProjectWithLevels({"levels/Garage.json", "levels/Track.json"},
                                                      R"("managers": {"TagManager": {}})"));
        WriteSource("levels/Garage.json",
                    R"({"objects": [{"name": "Garage", "components": [{"class": "Transform"}]}]})");
        WriteSource("levels/Track.json",
                    R"({"objects": [{"name": "Track", "components": [{"class": "Transform",
            "m_LocalPosition": )" +
                        trackPosition + "}]}]}");
    }
};

TEST_F(ContentIncremental, RebuildsOnlyWhatChanged)
{
    WriteGame("[0, 0, 0]");
    ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded);
    // The first level goes into mainData and the second into level0, while the shared assets are
    // numbered from the first level on. The order of the list is part of the check.
    EXPECT_EQ(
        (std::vector<std::string>{"mainData", "level0", "sharedassets0.assets", "sharedassets1.assets"}),
        result.writtenFiles);
    const ino_t mainData = Inode(DataFile("mainData"));
    const std::string level0 = ReadBytes(DataFile("level0"));

    // Nothing changed: the build stops before reading any source.
    result = Build();
    EXPECT_TRUE(result.succeeded);
    EXPECT_TRUE(result.upToDate);
    EXPECT_TRUE(result.writtenFiles.empty());

    // One scene changed: only its level file is rewritten.
    WriteGame("[0, 0, 10]");
    result = Build();
    ASSERT_TRUE(result.succeeded);
    EXPECT_FALSE(result.upToDate);
    EXPECT_EQ((std::vector<std::string>{"level0"}), result.writtenFiles);
    // Four outputs less the one rewritten.
    EXPECT_EQ(3u, result.unchangedFiles.size());
    EXPECT_EQ(mainData, Inode(DataFile("mainData")));
    EXPECT_NE(level0, ReadBytes(DataFile("level0")));

    // A deleted output is made again.
    fs::remove(DataFile("sharedassets1.assets"));
    // No source has changed here, so a missing output alone must be enough to keep the build from
    // counting as up to date.
    result = Build();
    ASSERT_TRUE(result.succeeded);
    EXPECT_EQ((std::vector<std::string>{"sharedassets1.assets"}), result.writtenFiles);
    EXPECT_TRUE(fs::exists(DataFile("sharedassets1.assets")));

    // A level dropped from the list takes its files with it.
    WriteSource("project.json",
                ProjectWithLevels({"levels/Garage.json"}, R"("managers": {"TagManager": {}})"));
    result = Build();
    ASSERT_TRUE(result.succeeded);
    EXPECT_FALSE(fs::exists(DataFile("level0")));
    EXPECT_FALSE(fs::exists(DataFile("sharedassets1.assets")));
    EXPECT_TRUE(fs::exists(DataFile("mainData")));
}

TEST_F(ContentIncremental, AFailedBuildLeavesTheLastGoodDataAsItWas)
{
    WriteGame("[0, 0, 0]");
    ASSERT_TRUE(Build().succeeded);
    const std::string mainData = ReadBytes(DataFile("mainData"));
    const std::string level0 = ReadBytes(DataFile("level0"));

    // The second level changes and would be rewritten, but the first one is bad: nothing is.
    WriteGame("[0, 0, 10]");
    WriteSource(
        "levels/Garage.json",
        R"({"objects": [{"name": "Garage", "components": [{"class": "Transform", "m_LocalScale": "big"}]}]})");
    const ContentBuildResult result = Build();
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(mainData, ReadBytes(DataFile("mainData")));
    EXPECT_EQ(level0, ReadBytes(DataFile("level0")));
    // The folder for unfinished output must be gone as well after a failure.
    EXPECT_FALSE(fs::exists(m_Data + "/.content-new"));
    // Fixed again, the build goes on from there.
    WriteGame("[0, 0, 10]");
    const ContentBuildResult fixed = Build();
    ASSERT_TRUE(fixed.succeeded);
    EXPECT_EQ((std::vector<std::string>{"level0"}), fixed.writtenFiles);
}
// A file that an asset's own step reads (a text asset's localisation table) is an input of the build.
TEST_F(ContentIncremental, AFileReadByAnAssetsStepBuildsAgainWhenItChanges)
{
    WriteSource("project.json", ProjectWithLevels({"levels/Garage.json"}, R"("managers": {
        "ResourceManager": {"m_Container": {"english": "text/tables.json#English"}}})"));
    WriteSource("levels/Garage.json",
                R"({"objects": [{"name": "Garage", "components": [{"class": "Transform"}]}]})");
    WriteSource("text/tables.json",
                R"({"objects": [{"class": "TextAsset", "name": "English", "localisationTable": "text/en.json"}]})");
    WriteSource("text/en.json", R"({"table": {"TIER": "Street"}})");
    ASSERT_TRUE(Build().succeeded);
    const std::string before = ReadBytes(DataFile("sharedassets0.assets"));
    // Shows that the text can be found in the raw file. Without this, the last check, that
    // "Street" is gone, could pass for the wrong reason.
    ASSERT_NE(std::string::npos, before.find("Street"));
    // A build with nothing changed must be skipped, which ties the rebuild below to the changed
    // table alone.
    EXPECT_TRUE(Build().upToDate);

    WriteSource("text/en.json", R"({"table": {"TIER": "Club"}})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    EXPECT_FALSE(result.upToDate);
    const std::string after = ReadBytes(DataFile("sharedassets0.assets"));
    EXPECT_NE(std::string::npos, after.find("Club"));
    EXPECT_EQ(std::string::npos, after.find("Street"));
}

// A project file given beside the shipped one builds its own levels, even over the state the other left.
TEST_F(ContentIncremental, AGivenProjectFileBuildsItsOwnLevels)
{
    WriteGame("[0, 0, 0]");
    WriteSource("tests/Pits.project.json",
                ProjectWithLevels({"tests/levels/Pits.json"}, R"("managers": {"BuildSettings": {}})"));
    WriteSource("tests/levels/Pits.json",
                R"({"objects": [{"name": "Pits", "components": [{"class": "Transform"}]}]})");
    ASSERT_TRUE(Build().succeeded);

    // The data folder still holds the outputs and the state of the first project, and the build
    // must not take them for its own.
    m_Project = "tests/Pits.project.json";
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    EXPECT_FALSE(result.upToDate);
    // The other project's second level is gone with its build.
    EXPECT_FALSE(fs::exists(DataFile("level0")));
    BuildSettings* build = Load<BuildSettings>("mainData", 12);
    ASSERT_NE(nullptr, build);
    // The project gives BuildSettings no fields, so this list comes from its "levels".
    EXPECT_EQ((std::vector<std::string>{"tests/levels/Pits.json"}), build->levels);
    // The Pits level is the first one of its project, so its object is looked for in mainData.
    GameObject* first = Load<GameObject>("mainData", 1000);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(std::string("Pits"), first->GetName());

    // Nothing changed since: up to date.
    EXPECT_TRUE(Build().upToDate);
    // Its messages name it.
    WriteSource("tests/Pits.project.json",
                ProjectWithLevels({"tests/levels/Pits.json", "tests/levels/Gone.json"}));
    // Gone.json is never written. The error must begin with the path of the given project file and
    // not with project.json.
    const ContentBuildResult bad = Build();
    EXPECT_FALSE(bad.succeeded);
    ASSERT_EQ(1u, bad.errors.size());
    EXPECT_EQ("tests/Pits.project.json: field 'levels[1]': level 1 names the scene 'tests/levels/Gone.json', "
              "which does not exist",
              bad.errors[0]);
}
} // namespace
