#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"
#include <filesystem>
#include <sys/wait.h>

namespace
{
namespace fs = std::filesystem;

// The shipped player, started on a Data folder the builder made.
TEST_F(ContentTest, ThePlayerLoadsTheBuiltFirstLevelWithItsObjects)
{
    WriteSource("project.json", ProjectWithLevels({"levels/Pits.json", "levels/Strip.json"}, R"("managers": {
        "PlayerSettings": {}, "InputManager": {}, "TagManager": {}, "TimeManager": {}, "DelayedCallManager": {},
        "BuildSettings": {}, "NotificationManager": {}, "QualitySettings": {}})"));
    WriteSource("levels/Pits.json", R"({"objects": [
        {"name": "Pits", "components": [{"class": "Transform"}]},
        {"name": "Crew", "parent": "#Pits", "components": [{"class": "Transform", "m_LocalPosition": [1, 0, 0]}]},
        {"name": "Jack", "parent": "#Crew", "components": [{"class": "Transform"}]},
        {"name": "Sun"},
        {"name": "Camera", "components": [{"class": "Transform", "m_LocalPosition": [0, 3, -8]}]}]})");
    WriteSource("levels/Strip.json", R"({"objects": [
        {"name": "Strip", "components": [{"class": "Transform"}]},
        {"name": "Tree", "parent": "#Strip", "components": [{"class": "Transform"}]},
        {"name": "Light", "parent": "#Strip", "components": [{"class": "Transform"}]}]})");

    // A bundle of its own: the player, its device and the assemblies.
    const fs::path bundle = fs::path(m_Root) / "bundle";
    m_Data = (bundle / "Data").string();
    fs::create_directories(m_Data);
    const fs::path player = fs::path(VANTLE_PLAYER_PATH);
    fs::copy_file(player, bundle / "vantle-player");
    fs::copy_file(player.parent_path() / "Device.txt", bundle / "Device.txt");
    fs::copy(fs::path(VANTLE_TEST_DATA_DIR) / "Managed", fs::path(m_Data) / "Managed",
             fs::copy_options::recursive);
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    FILE* pipe = ::popen(((bundle / "vantle-player").string() + " 2>&1").c_str(), "r");
    ASSERT_NE(nullptr, pipe);
    std::string output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        output.append(buffer, n);
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(0, WEXITSTATUS(status)) << output;
    EXPECT_NE(std::string::npos, output.find("-> first level loaded: 5 game objects\n")) << output;
    EXPECT_NE(std::string::npos, output.find("-> loading level 1 (level0) additively in the background\n"))
        << output;
    EXPECT_NE(std::string::npos, output.find("-> level 1 loaded additively: 8 game objects\n")) << output;
    EXPECT_NE(std::string::npos, output.find("-> player shut down")) << output;
}
} // namespace
