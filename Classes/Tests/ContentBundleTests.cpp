#include "Classes/Tests/FramePicture.h"
#include "Classes/Tests/ShellTestSupport.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerHooks.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// The shipped content and the test content apart: the shipped sources name nothing under Content/tests/,
// the shipped Data starts on the game's start-up level, and a test bundle starts on its own scene.
namespace
{
namespace fs = std::filesystem;

// Every text of a JSON document, depth first.
void CollectTexts(const nlohmann::json& value, std::vector<std::string>& texts)
{
    if (value.is_string())
        texts.push_back(value.get<std::string>());
    else if (value.is_structured())
        for (const nlohmann::json& item : value)
            CollectTexts(item, texts);
}

TEST(ContentBundles, TheShippedSourcesNameNothingOfTheTestContent)
{
    const fs::path content = VANTLE_CONTENT_DIR;
    int files = 0;
    for (auto it = fs::recursive_directory_iterator(content); it != fs::recursive_directory_iterator(); ++it)
    {
        if (it->path() == content / "tests")
        {
            it.disable_recursion_pending();
            continue;
        }
        if (it->path().extension() != ".json")
            continue;
        std::ifstream in(it->path());
        const nlohmann::json source = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(source.is_discarded()) << it->path();
        std::vector<std::string> texts;
        CollectTexts(source, texts);
        for (const std::string& text : texts)
            EXPECT_NE(0u, text.rfind("tests/", 0)) << it->path() << " names " << text;
        ++files;
    }
    // The project, the built-in resources and the start-up level at least.
    EXPECT_GE(files, 3);
    std::ifstream in(content / "project.json");
    const nlohmann::json project = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(project.contains("levels")) << project.dump();
    EXPECT_EQ("levels/Startup.json", project["levels"][0]);
}

struct Seen
{
    std::vector<std::string> levels;
    int loadedLevel = -1;
    std::vector<std::string> renderers; // the names of the level's mesh renderers' game objects
    std::vector<std::string> objects;   // the names of the level's game objects
    float background[3] = {};
};
Seen gSeen;

void LookAtTheLevel()
{
    gSeen = Seen();
    gSeen.levels = GetBuildSettings().levels;
    gSeen.loadedLevel = GetLoadedLevelIndex();
    std::vector<Object*> renderers;
    Object::FindObjectsOfClassSorted(ClassID(MeshRenderer), &renderers, false);
    // The scene's renderers: a loaded resource prefab's are stored assets, not the level's.
    for (Object* o : renderers)
        if (!static_cast<MeshRenderer*>(o)->GetGameObject().IsPersistent())
            gSeen.renderers.push_back(static_cast<MeshRenderer*>(o)->GetGameObject().GetName());
    std::vector<Object*> objects;
    Object::FindObjectsOfClassSorted(ClassID(GameObject), &objects, false);
    for (Object* o : objects)
        if (!o->IsPersistent())
            gSeen.objects.push_back(static_cast<GameObject*>(o)->GetName());
    if (Camera* camera = static_cast<Camera*>(FindNamed(ClassID(Camera), "Main Camera")))
    {
        const ColorRGBAf bg = camera->GetBackgroundColor();
        gSeen.background[0] = bg.r;
        gSeen.background[1] = bg.g;
        gSeen.background[2] = bg.b;
    }
}

// The player's first level is the game's start-up level, whole from the first frame: the splash, the event
// hub, the font substitution and the start label under its camera (nothing loaded beside it).
TEST(ContentBundles, TheShippedDataStartsOnTheGamesStartUpLevel)
{
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 3;
    facts.screenScale = 1.0f;
    facts.lastFrameFile = "LastFrame.png";
    ASSERT_EQ(0, InProcessPlayer::Run(VANTLE_SHIPPED_BUNDLE_DIR, facts, state, &LookAtTheLevel));
    FramePicture frame;
    const bool read = ReadFramePNG(fs::path(state.sandbox) / "Documents" / "LastFrame.png", frame);
    ResetPlayerHooks();
    state.TearDown();

    ASSERT_FALSE(gSeen.levels.empty());
    EXPECT_EQ("levels/Startup.json", gSeen.levels[0]);
    for (const std::string& level : gSeen.levels)
        EXPECT_NE(0u, level.rfind("tests/", 0)) << level;
    EXPECT_EQ(0, gSeen.loadedLevel);
    EXPECT_EQ(std::vector<std::string>{"Start Label"}, gSeen.renderers);
    for (const char* name : {"Splash", "Main Camera", "Event Hub", "Font Substitution", "Start Label"})
        EXPECT_EQ(1, std::count(gSeen.objects.begin(), gSeen.objects.end(), name))
            << name << " in " << ::testing::PrintToString(gSeen.objects);

    // The last frame (top row first): the start-up camera's background in the corner.
    ASSERT_TRUE(read);
    ASSERT_EQ(480, frame.width);
    ASSERT_EQ(320, frame.height);
    const uint8_t* corner = frame.At(0, 0);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(corner[c], gSeen.background[c] * 255.0f, 4.0f) << "corner channel " << c;
}

TEST(ContentBundles, ATestBundleStartsOnItsOwnScene)
{
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 1;
    facts.screenScale = 1.0f;
    ASSERT_EQ(0, InProcessPlayer::Run(VANTLE_TEST_BUNDLE_DIR, facts, state, &LookAtTheLevel));
    ResetPlayerHooks();
    state.TearDown();

    ASSERT_FALSE(gSeen.levels.empty());
    EXPECT_EQ("tests/levels/LitCube.json", gSeen.levels[0]);
    EXPECT_EQ(0, gSeen.loadedLevel);
    EXPECT_EQ(std::vector<std::string>{"Lit Cube"}, gSeen.renderers);
}
} // namespace
