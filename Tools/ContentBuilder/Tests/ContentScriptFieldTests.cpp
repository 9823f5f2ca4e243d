/*
 * Builds small JSON projects and checks that the managed instances of script components and script
 * objects hold what the sources gave. Each test writes its sources, runs the content builder, and
 * then loads objects from the built files by file name and local ID, starts the player on the
 * result, or matches the error text of a refused build. The sources have to be written before the
 * build and the build has to succeed before anything is loaded; where the player is used, its
 * bundle folder has to be set up before the build too. The expected local IDs follow from the
 * order of objects and components in the JSON, so reordering a source means renumbering the loads.
 */
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/Tests/RunCommand.h"
#include "Tools/ContentBuilder/Tests/ContentScriptValues.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"
#include <cstring>
#include <filesystem>
#include <map>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <set>

namespace
{
// Fixture script classes of every field kind (entry 1 is the editor slot, never loaded).
const char* const kProject = R"("managers": {
    "MonoManager": {"m_AssemblyNames": ["VantleEngine.dll", "VantleEditor.dll", "ScriptFieldFixtures.dll"]}})";

// Adds a player bundle to the ContentTest helpers. Only tests that start the player call
// UsePlayerBundle(); the others leave m_Data as the base fixture set it.
class ContentScriptFields : public ContentTest
{
protected:
    // Builds into the data folder of a copy of the player, which runs on the fixture assemblies.
    std::filesystem::path UsePlayerBundle()
    {
        const std::filesystem::path bundle = std::filesystem::path(m_Root) / "bundle";
        // Repoints the output folder, so callers have to do this before Build(); a build run
        // earlier would not land next to the copied player.
        m_Data = (bundle / "Data").string();
        // Creates the bundle folder along with Data. The copies below need it, because copy_file
        // does not create parent folders and throws when it fails.
        std::filesystem::create_directories(m_Data);
        const std::filesystem::path player(VANTLE_PLAYER_PATH);
        std::filesystem::copy_file(player, bundle / "vantle-player");
        std::filesystem::copy_file(player.parent_path() / "Device.txt", bundle / "Device.txt");
        // A link gives the player its Managed folder without copying the assemblies. Anything
        // written through it would change the shared test data.
        std::filesystem::create_directory_symlink(std::filesystem::path(VANTLE_TEST_DATA_DIR) / "Managed",
                                                  std::filesystem::path(m_Data) / "Managed");
        // Returns the bundle folder and not m_Data, since callers start the executable that lies
        // beside Data.
        return bundle;
    }
};

// The managers a player run needs, and the fixture assemblies.
const char* const kPlayerManagers = R"(
    "PlayerSettings": {}, "InputManager": {}, "TagManager": {}, "RenderManager": {}, "TimeManager": {},
    "DelayedCallManager": {}, "BuildSettings": {}, "NotificationManager": {}, "QualitySettings": {},
    "MonoManager": {"m_AssemblyNames": ["VantleEngine.dll", "VantleEditor.dll", "ScriptFieldFixtures.dll"]})";

// What the source gives for each kind of script field is what the instance holds after the player's reader
// loads the built file.
TEST_F(ContentScriptFields, EveryKindOfFieldReadsBackAsTheSourceGaveIt)
{
    // kProject is a bare "managers" member without enclosing braces, so that it can be spliced
    // into the project object as further members.
    WriteSource("project.json", ProjectWithLevels({"levels/A.json"}, kProject));
    WriteSource("levels/A.json", R"({"objects": [
      {"name": "Foe", "m_IsActive": false, "components": [{"class": "Transform"},
        {"script": "ScriptFieldFixtures.EnemyScript", "hp": 40}]},
      {"name": "Car", "m_IsActive": false, "components": [{"class": "Transform"},
        {"script": "ScriptFieldFixtures.AllKinds",
         "flag": true, "small": 200, "number": -7, "ratio": 0.5, "precise": 1e10, "text": "quarter mile",
         "v3": {"x": 1, "y": 2, "z": 3}, "colour": {"rgba": 673059850},
         "byteEnum": 2, "intEnum": 1, "mask": {"m_Bits": 5},
         "target": "#Foe/Transform", "enemy": "#Foe/EnemyScript", "inner": {"visible": 9},
         "ints": [3, 1, 4], "strings": ["a", "bc"],
         "items": [{"id": 1, "label": "one"}, {"id": 2, "label": "two"}],
         "targets": ["#Foe/Transform", "#Car/Transform", null]}]}]})");
    const ContentBuildResult result = Build();
    // The failure message is evaluated only when the assertion fails, and it tests for an empty
    // list first because errors[0] on an empty list would be undefined.
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    // Level objects are numbered from 1000, each game object followed by its components: Foe is
    // 1000, its Transform 1001, its EnemyScript 1002, then Car 1003, its Transform 1004 and its
    // AllKinds 1005.
    MonoBehaviour* enemy = Load<MonoBehaviour>("mainData", 1002);
    MonoBehaviour* all = Load<MonoBehaviour>("mainData", 1005);
    Transform* foe = Load<Transform>("mainData", 1001);
    Transform* car = Load<Transform>("mainData", 1004);
    // Stops the test here when a load gave null, because each of the four pointers is dereferenced
    // below.
    ASSERT_TRUE(enemy && all && foe && car);
    MonoObject* instance = all->GetInstance();
    ASSERT_NE(nullptr, instance);
    EXPECT_EQ("AllKinds", all->GetScriptClassName());
    EXPECT_EQ(40, Field<int>(enemy->GetInstance(), "hp"));

    EXPECT_TRUE(Field<bool>(instance, "flag"));
    // 200 lies above the signed byte range, so a reader that treated the field as signed would
    // give -56.
    EXPECT_EQ(200, Field<unsigned char>(instance, "small"));
    EXPECT_EQ(-7, Field<int>(instance, "number"));
    // 0.5 has an exact binary form, so plain equality holds with no tolerance.
    EXPECT_EQ(0.5f, Field<float>(instance, "ratio"));
    EXPECT_EQ(1e10, Field<double>(instance, "precise"));
    EXPECT_EQ("quarter mile", Text(Field<MonoString*>(instance, "text")));
    // Mirrors the managed vector as three consecutive floats. The order and size of the members
    // have to match, because the field is read as one value.
    struct V3
    {
        float x, y, z;
    };
    const V3 v3 = Field<V3>(instance, "v3");
    EXPECT_EQ(1.0f, v3.x);
    EXPECT_EQ(2.0f, v3.y);
    EXPECT_EQ(3.0f, v3.z);
    const UInt32 colour = Field<UInt32>(instance, "colour");
    // 673059850 is 40 * 2^24 + 30 * 2^16 + 20 * 2^8 + 10, so on a little-endian machine the bytes
    // in memory are 10, 20, 30, 40. Comparing bytes checks the order in memory and not just the
    // packed number.
    const UInt8 expectedColour[4] = {10, 20, 30, 40};
    EXPECT_EQ(0, memcmp(&colour, expectedColour, 4));
    // The type given to Field has to match the enum's underlying width: one byte here, a full int
    // for intEnum. Reading this one as an int would take in the bytes that follow it.
    EXPECT_EQ(2, Field<unsigned char>(instance, "byteEnum"));
    EXPECT_EQ(1, Field<int>(instance, "intEnum"));
    // The source nests the number under m_Bits, while the read takes the whole struct as the one
    // int it holds.
    EXPECT_EQ(5, Field<int>(instance, "mask"));

    // References: to an engine component and to a script component, each the loaded object's wrapper.
    EXPECT_EQ(foe->GetCachedScriptingObject(), static_cast<void*>(Field<MonoObject*>(instance, "target")));
    // Compares identity, not content: the field has to point at the very instance the loaded
    // EnemyScript component owns. A script component is compared through GetInstance(), an engine
    // component through its cached wrapper.
    EXPECT_EQ(enemy->GetInstance(), Field<MonoObject*>(instance, "enemy"));
    // A nested serialisable object is written inside its owner and has no local ID of its own, so
    // it can be reached only through the field.
    MonoObject* inner = Field<MonoObject*>(instance, "inner");
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(9, Field<int>(inner, "visible"));

    EXPECT_EQ((std::vector<int>{3, 1, 4}), Elements<int>(Field<MonoArray*>(instance, "ints")));
    std::vector<std::string> strings;
    // Managed strings are converted before the comparison, since two MonoString pointers would
    // compare by address.
    for (MonoString* s : Elements<MonoString*>(Field<MonoArray*>(instance, "strings")))
        strings.push_back(Text(s));
    EXPECT_EQ((std::vector<std::string>{"a", "bc"}), strings);
    const std::vector<MonoObject*> items = Elements<MonoObject*>(Field<MonoArray*>(instance, "items"));
    // The size is asserted, not just expected, because the lines below index into the vector.
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(2, Field<int>(items[1], "id"));
    EXPECT_EQ("one", Text(Field<MonoString*>(items[0], "label")));
    const std::vector<MonoObject*> targets = Elements<MonoObject*>(Field<MonoArray*>(instance, "targets"));
    ASSERT_EQ(3u, targets.size());
    EXPECT_EQ(foe->GetCachedScriptingObject(), static_cast<void*>(targets[0]));
    EXPECT_EQ(car->GetCachedScriptingObject(), static_cast<void*>(targets[1]));
    // A null in the source stays an element of the array, so the length remains 3 and the
    // references before it keep their positions.
    EXPECT_EQ(nullptr, targets[2]);
}

// A field the source leaves out holds what a new instance of the class holds (its initialiser); a field the
// source gives holds the source's value.
TEST_F(ContentScriptFields, FieldsTheSourceLeavesOutKeepTheClassInitialValues)
{
    WriteSource("project.json", ProjectWithLevels({"levels/A.json"}, kProject));
    WriteSource("levels/A.json", R"({"objects": [
      {"name": "Silent", "m_IsActive": false, "components": [{"class": "Transform"},
        {"script": "ScriptFieldFixtures.Initialised"}]},
      {"name": "Given", "m_IsActive": false, "components": [{"class": "Transform"},
        {"script": "ScriptFieldFixtures.Initialised", "enabledFlag": false, "count": 0, "title": "drag",
         "mode": 1, "inner": {"visible": 0}, "laps": [], "plain": true}]}]})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    struct V3
    {
        float x, y, z;
    };
    // One row per script component: the local ID to load, then the value each field should hold
    // after loading.
    struct Expected
    {
        SInt32 localID;
        bool enabledFlag;
        int count;
        const char* title;
        int mode;
        int visible;
        std::vector<int> laps;
        bool plain;
    };
    // 1002 is the script of Silent, whose JSON names no field, so the row lists the class's
    // initial values. 1005 is the script of Given, and each value differs from the row above.
    // Several are false, 0 or an empty list, which shows that such a value counts as given and
    // does not fall back to the initial one: count goes from 7 to 0, laps from {3, 5} to none.
    const Expected cases[] = {
        {1002, true, 7, "quarter mile", 2, 4, {3, 5}, false},
        {1005, false, 0, "drag", 1, 0, {}, true},
    };
    for (const Expected& c : cases)
    {
        // Both rows run through the same assertions, so the local ID in the trace tells which
        // object failed.
        SCOPED_TRACE(c.localID);
        MonoBehaviour* behaviour = Load<MonoBehaviour>("mainData", c.localID);
        ASSERT_NE(nullptr, behaviour);
        MonoObject* instance = behaviour->GetInstance();
        ASSERT_NE(nullptr, instance);
        EXPECT_EQ(c.enabledFlag, Field<bool>(instance, "enabledFlag"));
        EXPECT_EQ(c.count, Field<int>(instance, "count"));
        // Neither object gives scale or offset, so both rows expect the same constants. For Given
        // this shows that naming some fields leaves the others at their initial values.
        EXPECT_EQ(2.5f, Field<float>(instance, "scale"));
        EXPECT_EQ(c.title, Text(Field<MonoString*>(instance, "title")));
        EXPECT_EQ(c.mode, Field<int>(instance, "mode"));
        const V3 offset = Field<V3>(instance, "offset");
        EXPECT_EQ(1.0f, offset.x);
        EXPECT_EQ(3.0f, offset.z);
        MonoObject* inner = Field<MonoObject*>(instance, "inner");
        ASSERT_NE(nullptr, inner);
        // Read through the nested object: 4 comes from its own initialiser, 0 from the source.
        EXPECT_EQ(c.visible, Field<int>(inner, "visible"));
        EXPECT_EQ(c.laps, Elements<int>(Field<MonoArray*>(instance, "laps")));
        EXPECT_EQ(c.plain, Field<bool>(instance, "plain"));
    }
}

// The builder binds the player's native plug-in functions, so a class whose initialiser calls one is
// constructed as in the player.
TEST_F(ContentScriptFields, TheExecutableConstructsClassesWhoseInitialisersCallPlugInFunctions)
{
    WriteSource("project.json", ProjectWithLevels({"levels/A.json"}, kProject));
    WriteSource("levels/A.json", R"({"objects": [{"name": "Hub", "m_IsActive": false, "components": [
        {"class": "Transform"}, {"script": "ScriptFieldFixtures.NativeInitialiser"}]}]})");
    // Runs the builder as a process of its own instead of calling Build(), because the binding
    // under test belongs to the executable. The arguments are the source folder, the output folder
    // and the folder given for scripts.
    const CommandResult run = RunCommand(std::string(VANTLE_CONTENT_PATH) + " " + m_Content + " " + m_Data +
                                         " --scripts " + VANTLE_TEST_DATA_DIR);
    EXPECT_EQ(0, run.status) << run.output;
    // The exit status alone does not settle it: an exception that was merely logged while the run
    // still ended with 0 has to fail the test as well.
    EXPECT_EQ(std::string::npos, run.output.find("Exception")) << run.output;
}

// A resource prefab that a level script loads as the level loads is a stored asset: only its instance wakes.
TEST_F(ContentScriptFields, APrefabLoadedAsALevelLoadsIsNotWokenOnlyItsInstance)
{
    const std::filesystem::path bundle = UsePlayerBundle();
    // kPlayerManagers holds just the members of "managers", unlike kProject, so the text around it
    // opens that object and adds the ResourceManager. The four closing braces end m_Container,
    // ResourceManager, managers and the project, in that order.
    WriteSource("project.json",
                std::string(R"({"levels": ["levels/A.json"], "managers": {)") + kPlayerManagers +
                    R"(, "ResourceManager": {"m_Container": {"probe": "prefabs/probe.json#Probe"}}}})");
    // Neither this prefab nor the level's Loader is marked inactive, unlike the objects of the
    // read-back tests, because here the wake messages are what is checked.
    WriteSource("prefabs/probe.json", R"({"objects": [{"name": "Probe", "components": [{"class": "Transform"},
        {"script": "ScriptFieldFixtures.WakeLogger"}]}]})");
    WriteSource("levels/A.json", R"({"objects": [{"name": "Loader", "components": [{"class": "Transform"},
        {"script": "ScriptFieldFixtures.PrefabLoader"}]}]})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    const CommandResult run = RunCommand((bundle / "vantle-player").string());
    const std::string& output = run.output;
    EXPECT_EQ(0, run.status) << output;
    EXPECT_NE(std::string::npos, output.find("-> loaded Probe")) << output;
    EXPECT_NE(std::string::npos, output.find("-> awake Probe(Clone)")) << output;
    // The newline in the pattern matters: without it the text would also match the start of "awake
    // Probe(Clone)", which has to be there.
    EXPECT_EQ(std::string::npos, output.find("-> awake Probe\n")) << output;
    // The first and last match being at the same place means that exactly one line starts this
    // way. As the clone's line was found above, that one is the clone's, so the clone is woken
    // once.
    EXPECT_EQ(output.find("-> awake Probe"), output.rfind("-> awake Probe")) << output;
    // Shows that the player ran to its end and did not stop after printing the lines above.
    EXPECT_NE(std::string::npos, output.find("-> player shut down")) << output;
}

// Script components that name each other keep every reference, whichever of them is stored or loaded
// first: a pair of two classes and a ring of three, in a level and in a prefab the level reaches, read back
// by the reader and by the player as it loads the level.
TEST_F(ContentScriptFields, ScriptComponentsThatNameEachOtherKeepEveryReference)
{
    const std::filesystem::path bundle = UsePlayerBundle();
    // Used both for the level and for the prefab. A reference that starts with "#" names an object
    // of the same file, so the one text gives two separate sets. Rig names the later Spawner and
    // Spawner the earlier Rig, while C closes the ring back to A, so any storage order leaves some
    // reference pointing at an object not yet read.
    const std::string objects = R"(
      {"name": "Rig", "components": [{"class": "Transform"},
        {"script": "ScriptFieldFixtures.Rig", "spawner": "#Spawner/Spawner"}]},
      {"name": "Spawner", "components": [{"class": "Transform"},
        {"script": "ScriptFieldFixtures.Spawner", "target": "#Rig/Rig"}]},
      {"name": "A", "components": [{"class": "Transform"},
        {"script": "ScriptFieldFixtures.Ring", "next": "#B/Ring"}]},
      {"name": "B", "components": [{"class": "Transform"},
        {"script": "ScriptFieldFixtures.Ring", "next": "#C/Ring"}]},
      {"name": "C", "components": [{"class": "Transform"},
        {"script": "ScriptFieldFixtures.Ring", "next": "#A/Ring"}]})";
    WriteSource("project.json",
                std::string(R"({"levels": ["levels/A.json"], "managers": {)") + kPlayerManagers + "}}");
    // The Holder names two Transforms of the prefab file and nothing else. The other objects have
    // to be found by following script references: Spawner from Rig, B from A, and C from B.
    WriteSource("levels/A.json", R"({"objects": [)" + objects + R"(,
      {"name": "Holder", "components": [{"class": "Transform"},
        {"script": "ScriptFieldFixtures.Refs",
         "three": ["prefabs/pair.json#Rig/Transform", "prefabs/pair.json#A/Transform"]}]}]})");
    WriteSource("prefabs/pair.json", R"({"objects": [)" + objects + "]}");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    const CommandResult run = RunCommand((bundle / "vantle-player").string());
    EXPECT_EQ(0, run.status) << run.output;
    // Each line ends in a newline so that the whole name is matched and not just its beginning.
    for (const char* line : {"-> Rig names Spawner\n", "-> Spawner names Rig\n", "-> A names B\n",
                             "-> B names C\n", "-> C names A\n"})
        EXPECT_NE(std::string::npos, run.output.find(line)) << line << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("names nothing")) << run.output;

    // The level's five game objects come first; the prefab's, in the order they are reached.
    const std::pair<const char*, SInt32> files[] = {{"mainData", 1000}, {"sharedassets0.assets", 1}};
    // Repeats the check on both built files. Five game objects with a Transform and a script each
    // make 15 IDs: 1000 to 1014 in the level, where the Holder comes after them, and 1 to 15 in
    // the prefab's file.
    for (const auto& [file, first] : files)
    {
        SCOPED_TRACE(file);
        std::map<std::string, MonoBehaviour*> scripts; // by game object
        // The range also covers game objects and Transforms. Those load as null when asked for as
        // a MonoBehaviour and are skipped. Filing the scripts by name keeps the test independent
        // of the order within the range.
        for (SInt32 id = first; id < first + 15; ++id)
            if (MonoBehaviour* behaviour = Load<MonoBehaviour>(file, id))
                scripts[behaviour->GetGameObjectPtr()->GetName()] = behaviour;
        // Looking up an absent name inserts a null pointer, which the assertion below then
        // catches.
        MonoBehaviour* rig = scripts["Rig"];
        MonoBehaviour* spawner = scripts["Spawner"];
        MonoBehaviour* ring[3] = {scripts["A"], scripts["B"], scripts["C"]};
        ASSERT_TRUE(rig && spawner && ring[0] && ring[1] && ring[2]);
        // Without this check a null instance and a null reference would compare equal, and a lost
        // link would pass.
        ASSERT_TRUE(rig->GetInstance() && spawner->GetInstance());
        EXPECT_EQ(spawner->GetInstance(), Field<MonoObject*>(rig->GetInstance(), "spawner"));
        EXPECT_EQ(rig->GetInstance(), Field<MonoObject*>(spawner->GetInstance(), "target"));
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_NE(nullptr, ring[i]->GetInstance());
            // The modulo closes the ring: A (0) names B (1), B names C (2), and for C (2 + 1) % 3
            // gives A again.
            EXPECT_EQ(ring[(i + 1) % 3]->GetInstance(), Field<MonoObject*>(ring[i]->GetInstance(), "next"))
                << i;
        }
    }
}

// A script-field reference must name an object of the field's class: an engine class, or a script class
// the target's script is or derives from.
TEST_F(ContentScriptFields, AReferenceOfTheWrongClassIsRefusedWithItsField)
{
    // A JSON member to splice into the AllKinds component, and a part of the error it has to
    // cause.
    struct Case
    {
        const char* field;
        const char* message;
    };
    // In order: an engine component where a script is wanted, a script where an engine component
    // is wanted, and a script class the game object does not carry. Each reference points back at
    // Car itself, so one object serves as both source and target.
    const Case cases[] = {
        {R"("enemy": "#Car/Transform")", "names a Transform, the field wants a EnemyScript"},
        {R"("target": "#Car/AllKinds")", "names a AllKinds, the field wants a Transform"},
        {R"("enemy": "#Car/NoSuchScript")", "the game object has no NoSuchScript"},
    };
    for (const Case& c : cases)
    {
        // Each case writes the sources again under the same names, so the build sees just the
        // current case's member.
        WriteSource("project.json", ProjectWithLevels({"levels/A.json"}, kProject));
        WriteSource("levels/A.json", std::string(R"({"objects": [{"name": "Car", "m_IsActive": false,
            "components": [{"class": "Transform"}, {"script": "ScriptFieldFixtures.AllKinds", )") +
                                         c.field + "}]}]}");
        const ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded) << c.field;
        // Has to stop the test on an empty list, since the next line reads the first error.
        ASSERT_FALSE(result.errors.empty()) << c.field;
        EXPECT_NE(std::string::npos, result.errors[0].find(c.message)) << result.errors[0];
    }
}
} // namespace

namespace
{
// Covers scripts stored as assets of their own. None of these tests starts the player: they load
// the built files or read the errors.
class ContentScriptObjects : public ContentTest
{
protected:
    std::string ScriptClassOf(Object* object)
    {
        MonoBehaviour* behaviour = dynamic_cast<MonoBehaviour*>(object);
        return behaviour ? behaviour->GetScriptFullClassName() : std::string("(no script object)");
    }
};

// Shared by the script object test and the bundle test. Spring names Summer, so whatever reaches
// Spring brings in both; Summer names nothing and leaves out title, times and next.
const char* const kSeasons = R"({"objects": [
  {"script": "ScriptFieldFixtures.Season", "name": "Spring", "title": "spring cup", "laps": 4,
   "times": [1.5, 2.25], "next": "#Summer"},
  {"script": "ScriptFieldFixtures.Season", "name": "Summer", "laps": 8}]})";

// A script object is a MonoBehaviour asset without a game object: its script and its script's fields,
// written with the assets of the level (or the resources) that reach it.
TEST_F(ContentScriptObjects, AScriptObjectAssetHoldsItsScriptAndFieldsWithoutAGameObject)
{
    // kProject ends with the brace that closes "managers". Cutting that last character allows one
    // more manager to be appended, and the final brace of the added text closes "managers" again.
    WriteSource("project.json", ProjectWithLevels({"levels/A.json"},
                                                  std::string(kProject).substr(0, std::strlen(kProject) - 1) +
                                                      R"(, "ResourceManager": {"m_Container": {
        "seasons/spring": "data/seasons.json#Spring"}}})"));
    WriteSource("levels/A.json", R"({"objects": [{"name": "Board", "m_IsActive": false, "components": [
        {"class": "Transform"}, {"script": "ScriptFieldFixtures.SeasonHolder",
         "season": "data/seasons.json#Summer"}]}]})");
    WriteSource("data/seasons.json", kSeasons);
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    // Summer is number 1 although the source lists it second: the level's holder reaches it first,
    // and Spring follows through the resource container. Changing what the level refers to would
    // swap or shift these IDs.
    MonoBehaviour* holder = Load<MonoBehaviour>("mainData", 1002);
    MonoBehaviour* summer = Load<MonoBehaviour>("sharedassets0.assets", 1);
    MonoBehaviour* spring = Load<MonoBehaviour>("sharedassets0.assets", 2);
    ASSERT_TRUE(holder && summer && spring);
    for (MonoBehaviour* season : {summer, spring})
    {
        EXPECT_EQ(nullptr, season->GetGameObjectPtr());
        EXPECT_EQ("ScriptFieldFixtures.Season", season->GetScriptFullClassName());
        EXPECT_TRUE(season->IsScriptKindRunnable());
        ASSERT_NE(nullptr, season->GetInstance());
    }
    // GetName() is compared with EXPECT_STREQ, which looks at the characters and not at the
    // pointers.
    EXPECT_STREQ("Spring", spring->GetName());
    EXPECT_STREQ("Summer", summer->GetName());
    MonoObject* instance = spring->GetInstance();
    EXPECT_EQ("spring cup", Text(Field<MonoString*>(instance, "title")));
    EXPECT_EQ(4, Field<int>(instance, "laps"));
    EXPECT_EQ((std::vector<float>{1.5f, 2.25f}), Elements<float>(Field<MonoArray*>(instance, "times")));
    // References to script objects are their instances, from a script object and from a behaviour.
    EXPECT_EQ(summer->GetInstance(), Field<MonoObject*>(instance, "next"));
    EXPECT_EQ(summer->GetInstance(), Field<MonoObject*>(holder->GetInstance(), "season"));
    EXPECT_EQ(8, Field<int>(summer->GetInstance(), "laps"));
    EXPECT_EQ("", Text(Field<MonoString*>(summer->GetInstance(), "title")));
    // One script asset per class, in the main data.
    MonoScript* script = spring->GetScript();
    ASSERT_NE(nullptr, script);
    // The same pointer for both seasons means that they share one loaded script asset and not two
    // equal ones.
    EXPECT_EQ(script, summer->GetScript());
    std::string path;
    SInt32 localID = 0;
    // Maps the loaded script back to the file it came from. It is asserted because path and
    // localID have a meaning only when the lookup succeeds.
    ASSERT_TRUE(GetPersistentManager().InstanceIDToPathAndLocalID(script->GetInstanceID(), path, localID));
    EXPECT_EQ("mainData", path);
}

// Each case makes one mistake: a script of the wrong base class in an asset or on a game object, a
// script object that also gives a class, an initialiser that throws, an unknown script class, an
// unknown field, or a value of the wrong type. The build has to refuse it with a single error
// whose text leads to the place in the source.
TEST_F(ContentScriptObjects, ScriptsOfTheWrongKindAreRefusedWithTheirObject)
{
    struct Case
    {
        const char* level;  // the objects of the level
        const char* assets; // data/x.json, reached from the level's holder
        // A part of the one error expected, matched anywhere in its text.
        const char* message;
    };
    // Reaches object S of data/x.json, which draws the asset file into the build. Cases whose
    // mistake lies in the level give their own object instead and leave the asset file with no
    // objects.
    const char* const holder =
        R"({"name": "Board", "m_IsActive": false, "components": [{"class": "Transform"},
        {"script": "ScriptFieldFixtures.SeasonHolder", "season": "data/x.json#S"}]})";
    const Case cases[] = {
        {holder, R"({"objects": [{"script": "ScriptFieldFixtures.EnemyScript", "name": "S"}]})",
         "data/x.json: object 'S', component 'ScriptFieldFixtures.EnemyScript', field 'script': script class "
         "'ScriptFieldFixtures.EnemyScript' derives from MonoBehaviour: a script component goes in a game "
         "object's \"components\""},
        {R"({"name": "Car", "components": [{"class": "Transform"}, {"script": "ScriptFieldFixtures.Season"}]})",
         R"({"objects": []})",
         "levels/A.json: object 'Car', component 'ScriptFieldFixtures.Season', field 'script': script class "
         "'ScriptFieldFixtures.Season' derives from ScriptableObject: a script object is an asset of its "
         "own"},
        {holder,
         R"({"objects": [{"script": "ScriptFieldFixtures.Season", "class": "TextAsset", "name": "S"}]})",
         "data/x.json: object 'S', component 'ScriptFieldFixtures.Season', field 'class': a script object "
         "names "
         "its script (\"script\") and no class"},
        {R"({"name": "Car", "components": [{"class": "Transform"},
            {"script": "ScriptFieldFixtures.BrokenInitialiser"}]})",
         R"({"objects": []})",
         "levels/A.json: object 'Car', component 'ScriptFieldFixtures.BrokenInitialiser', field 'script': "
         "script class 'ScriptFieldFixtures.BrokenInitialiser' cannot be constructed: "
         "FormatException: Input string was not in a correct format."},
        {holder, R"({"objects": [{"script": "ScriptFieldFixtures.NoSuchSeason", "name": "S"}]})",
         "field 'script': script class 'ScriptFieldFixtures.NoSuchSeason' does not exist"},
        {holder, R"({"objects": [{"script": "ScriptFieldFixtures.Season", "name": "S", "lapz": 3}]})",
         "data/x.json: object 'S', component 'ScriptFieldFixtures.Season', field 'lapz'"},
        {holder, R"({"objects": [{"script": "ScriptFieldFixtures.Season", "name": "S", "laps": "many"}]})",
         "data/x.json: object 'S', component 'ScriptFieldFixtures.Season', field 'laps'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        WriteSource("project.json", ProjectWithLevels({"levels/A.json"}, kProject));
        WriteSource("levels/A.json", std::string(R"({"objects": [)") + c.level + "]}");
        WriteSource("data/x.json", c.assets);
        const ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded);
        // Exactly one error is allowed, so a mistake may not set off follow-on messages, for
        // instance from the holder that refers to the refused object.
        ASSERT_EQ(1u, result.errors.size());
        EXPECT_NE(std::string::npos, result.errors[0].find(c.message)) << result.errors[0];
    }
}

// A bundle holds the script assets of its own objects and refers to no other file.
TEST_F(ContentScriptObjects, EveryListedBundleIsBuiltWithTheScriptsOfItsObjects)
{
    // Here kProject is kept whole, closing brace included, because "bundles" stands beside
    // "managers" in the project and not inside it.
    WriteSource(
        "project.json",
        ProjectWithLevels({"levels/A.json"}, std::string(kProject) + R"(, "bundles": {"seasons": {"assets": {
        "Seasons/Spring": "data/seasons.json#Spring", "boards/main": "data/board.json#Board"}},
        "empty": {"assets": {}}})"));
    // The level has no objects, so the scripts are needed by the bundles alone. The last check of
    // this test depends on that.
    WriteSource("levels/A.json", R"({"objects": []})");
    WriteSource("data/seasons.json", kSeasons);
    WriteSource("data/board.json",
                R"({"objects": [{"name": "Board", "m_IsActive": false, "components": [{"class": "Transform"},
        {"script": "ScriptFieldFixtures.SeasonHolder", "season": "data/seasons.json#Spring"}]}]})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    // A bundle with no assets still has to produce its file.
    EXPECT_TRUE(std::filesystem::is_regular_file(m_Root + "/AssetBundles/CustomAssetBundle-empty"));

    const std::string file = m_Root + "/AssetBundles/CustomAssetBundle-seasons";
    AssetBundle* bundle = Load<AssetBundle>(file, 1);
    ASSERT_NE(nullptr, bundle);
    // Just the two listed assets have an entry. Summer is in the bundle through Spring's reference
    // but gets no name of its own.
    ASSERT_EQ(2u, bundle->m_Container.size());
    // The key is looked up in lower case although the project spells it "Seasons/Spring".
    auto spring = bundle->m_Container.find("seasons/spring");
    ASSERT_NE(bundle->m_Container.end(), spring);
    // The container holds references to plain Objects, so the cast also checks that the entry
    // leads to a script object.
    MonoBehaviour* season = dynamic_cast<MonoBehaviour*>(spring->second.asset.Get());
    ASSERT_NE(nullptr, season);
    EXPECT_EQ(4, Field<int>(season->GetInstance(), "laps"));
    // Every object of the bundle, the scripts among them, lies in the bundle's file.
    std::set<std::string> paths, scripts;
    // Collects the file of each preloaded object, and the class name of those that are script
    // assets.
    for (const PPtr<Object>& object : bundle->m_PreloadTable)
    {
        std::string path;
        SInt32 localID = 0;
        ASSERT_TRUE(GetPersistentManager().InstanceIDToPathAndLocalID(object.GetInstanceID(), path, localID));
        paths.insert(path);
        if (MonoScript* script = dynamic_cast<MonoScript*>(object.Get()))
            scripts.insert(script->GetScriptClassName());
    }
    // One element in the set means that all the preloaded objects come from the bundle; an object
    // from any other file would add a second path.
    EXPECT_EQ((std::set<std::string>{file}), paths);
    // Spring and Summer share Season, which appears once in the set. SeasonHolder comes in through
    // the Board game object.
    EXPECT_EQ((std::set<std::string>{"Season", "SeasonHolder"}), scripts);
    // The player's data holds no script the levels do not use.
    EXPECT_EQ(nullptr, Load<MonoScript>("mainData", 1000));
}
} // namespace
