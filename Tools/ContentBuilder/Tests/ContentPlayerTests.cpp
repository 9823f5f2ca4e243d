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

// The player starts on the build's first level and loads nothing beside it: a build of one level and one of
// two run the same, to the device's last frame, with no level missing and no level switch.
TEST_F(PlayerContentTest, ThePlayerStartsOnTheBuiltFirstLevelAlone)
{
    const std::vector<std::string> builds[] = {{"levels/Pits.json"}, {"levels/Pits.json", "levels/Strip.json"}};
    for (const std::vector<std::string>& levels : builds)
    {
        SCOPED_TRACE(levels.size());
        WriteSource("project.json", ProjectWithLevels(levels, kPlayerManagers));
        WriteSource("levels/Pits.json", R"({"objects": [
            {"name": "Pits", "components": [{"class": "Transform"}]},
            {"name": "Crew", "parent": "#Pits", "components": [{"class": "Transform", "m_LocalPosition": [1, 0, 0]}]},
            {"name": "Jack", "parent": "#Crew", "components": [{"class": "Transform"}]}]})");
        WriteSource("levels/Strip.json", R"({"objects": [
            {"name": "Strip", "components": [{"class": "Transform"}]},
            {"name": "Tree", "parent": "#Strip", "components": [{"class": "Transform"}]}]})");

        const CommandResult run = BuildAndRunPlayer();
        const std::string& output = run.output;
        EXPECT_EQ(0, run.status) << output;
        // The phone's accelerometer delivers from the start: the frame watchdog stays quiet.
        EXPECT_EQ(std::string::npos, output.find("-> force accelerometer registration\n")) << output;
        EXPECT_NE(std::string::npos, output.find("-> ran 2420 frames\n")) << output;
        EXPECT_EQ(std::string::npos, output.find("additively")) << output;
        EXPECT_EQ(std::string::npos, output.find("couldn't be loaded")) << output;
        EXPECT_EQ(std::string::npos, output.find("Unused Serialized files")) << output;
        EXPECT_NE(std::string::npos, output.find("-> player shut down")) << output;
        fs::remove_all(fs::path(m_Root) / "bundle");
    }
}
} // namespace
