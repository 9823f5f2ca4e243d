#include "Runtime/Utilities/Tests/RunCommand.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

constexpr const char* kPlayerManagers = R"("managers": {
        "PlayerSettings": {}, "InputManager": {}, "TagManager": {}, "RenderManager": {}, "TimeManager": {}, "DelayedCallManager": {},
        "BuildSettings": {}, "NotificationManager": {}, "QualitySettings": {}})";

// The shipped player, started on a Data folder the builder made: a bundle of its own, with the player, its
// device and the assemblies.
class PlayerContentTest : public ContentTest
{
protected:
    CommandResult BuildAndRunPlayer()
    {
        const fs::path bundle = fs::path(m_Root) / "bundle";
        m_Data = (bundle / "Data").string();
        fs::create_directories(m_Data);
        const fs::path player = fs::path(VANTLE_PLAYER_PATH);
        fs::copy_file(player, bundle / "vantle-player");
        fs::copy_file(player.parent_path() / "Device.txt", bundle / "Device.txt");
        fs::copy(fs::path(VANTLE_TEST_DATA_DIR) / "Managed", fs::path(m_Data) / "Managed",
                 fs::copy_options::recursive);
        const ContentBuildResult result = Build();
        EXPECT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
        return RunCommand((bundle / "vantle-player").string());
    }
};

TEST_F(PlayerContentTest, ThePlayerLoadsTheBuiltFirstLevelWithItsObjects)
{
    WriteSource("project.json",
                ProjectWithLevels({"levels/Pits.json", "levels/Strip.json"}, kPlayerManagers));
    WriteSource("levels/Pits.json", R"({"objects": [
        {"name": "Pits", "components": [{"class": "Transform"}]},
        {"name": "Crew", "parent": "#Pits", "components": [{"class": "Transform", "m_LocalPosition": [1, 0, 0]}]},
        {"name": "Jack", "parent": "#Crew", "components": [{"class": "Transform"}]},
        {"name": "Sun", "components": [{"class": "Transform"}]},
        {"name": "Camera", "components": [{"class": "Transform", "m_LocalPosition": [0, 3, -8]}]}]})");
    WriteSource("levels/Strip.json", R"({"objects": [
        {"name": "Strip", "components": [{"class": "Transform"}]},
        {"name": "Tree", "parent": "#Strip", "components": [{"class": "Transform"}]},
        {"name": "Light", "parent": "#Strip", "components": [{"class": "Transform"}]}]})");

    const CommandResult run = BuildAndRunPlayer();
    const std::string& output = run.output;
    EXPECT_EQ(0, run.status) << output;
    EXPECT_NE(std::string::npos, output.find("-> first level loaded: 5 game objects\n")) << output;
    EXPECT_NE(std::string::npos, output.find("-> loading level 1 (level0) additively in the background\n"))
        << output;
    EXPECT_NE(std::string::npos, output.find("-> level 1 loaded additively: 8 game objects\n")) << output;
    EXPECT_NE(std::string::npos, output.find("-> player shut down")) << output;
}

// A build of one level queues no second and reports no missing level.
TEST_F(PlayerContentTest, ABuildOfOneLevelQueuesNoSecond)
{
    WriteSource("project.json", ProjectWithLevels({"levels/Pits.json"}, kPlayerManagers));
    WriteSource("levels/Pits.json",
                R"({"objects": [{"name": "Pits", "components": [{"class": "Transform"}]}]})");

    const CommandResult run = BuildAndRunPlayer();
    const std::string& output = run.output;
    EXPECT_EQ(0, run.status) << output;
    EXPECT_NE(std::string::npos, output.find("-> first level loaded: 1 game objects\n")) << output;
    EXPECT_EQ(std::string::npos, output.find("additively")) << output;
    EXPECT_EQ(std::string::npos, output.find("couldn't be loaded")) << output;
    EXPECT_NE(std::string::npos, output.find("-> player shut down")) << output;
}
} // namespace
