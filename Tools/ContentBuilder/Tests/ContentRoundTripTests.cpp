/*
 * Builds small projects from JSON sources and compares what the engine loads from the built files
 * with what the sources said. The tests share one pattern: write the sources, call Build, then
 * load objects by file name and local ID. The first level lands in mainData and the second in
 * level0, with their assets in sharedassets0.assets and sharedassets1.assets; bundles get files of
 * their own. Local IDs follow source order, so adding or moving an object in a source shifts the
 * IDs the checks use.
 */
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/LoadSceneOperation.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Misc/WWWLocalFile.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/TextAssets/TextAsset.h"
#include "Tools/Common/SerializedFileWriter.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"
#include <algorithm>
#include <filesystem>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <set>

namespace
{
// "#Root" names a game object of the same file and "#Child/Transform" one of its components;
// "text/notes.json#Notes" names an object in another source, and a bare path an imported file. The
// null tests that an empty reference keeps its place in the array.
const char* const kFirstLevel = R"({"objects": [
  {"name": "Root", "m_Layer": 5, "components": [{"class": "Transform", "m_LocalPosition": [1, 2, 3],
    "m_LocalRotation": {"x": 0, "y": 0.6, "z": 0, "w": 0.8}, "m_LocalScale": [2, 2, 2]}]},
  {"name": "Child", "parent": "#Root", "m_IsActive": false,
   "components": [{"class": "Transform", "m_LocalPosition": [0, 1, 0]}]},
  {"class": "PreloadData", "name": "Refs",
   "m_Assets": ["#Child/Transform", "#Root", "text/notes.json#Notes", "text/credits.txt", null]}
]})";

// 402.5 has an exact float form, so the position can be compared with plain equality. The text
// asset takes its contents from a separate file instead of an inline m_Script.
const char* const kSecondLevel = R"({"objects": [
  {"name": "Solo", "components": [{"class": "Transform", "m_LocalPosition": [0, 0, 402.5]}]},
  {"class": "TextAsset", "name": "Story", "file": "text/story.dat"}
]})";

// Adds a two-level game to the content fixture. WriteGame only writes sources, so a test must
// still call Build afterwards; tests that need other content write their own project instead.
class ContentRoundTrip : public ContentTest
{
protected:
    void WriteGame()
    {
        // The four managers named here are the ones counted in mainData by the object count check.
        // The ResourceManager entry points at the same text that the first level's Refs asset
        // lists, so both references must end at one object.
        WriteSource("project.json", ProjectWithLevels({"levels/First.json", "levels/Second.json"},
                                                      R"("managers": {
            "PlayerSettings": {"productName": "Drag Test", "defaultScreenOrientation": 3},
            "TagManager": {},
            "BuildSettings": {"isDebugBuild": false},
            "ResourceManager": {"m_Container": {"notes": "text/notes.json#Notes"}}})"));
        WriteSource("levels/First.json", kFirstLevel);
        WriteSource("levels/Second.json", kSecondLevel);
        WriteSource(
            "text/notes.json",
            R"({"objects": [{"class": "TextAsset", "name": "Notes", "m_Script": "Line one\nLine two"}]})");
        WriteSource("text/credits.txt", "Made with Vantle\n");
        // The length is passed because the text holds a zero byte: 5 + 1 + 4 = 10. Built from the
        // pointer alone, the string would stop after "bytes".
        WriteSource("text/story.dat", std::string("bytes\0kept", 10));
    }
};

TEST_F(ContentRoundTrip, ManagersLevelsAndAssetsReadBackFieldForField)
{
    WriteGame();
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    // mainData: 4 managers and 4 scene objects; sharedassets0: the preload asset and the two texts it
    // reaches.
    EXPECT_EQ(4 + 4 + 3 + 2 + 1, result.objectCount);

    // A global manager's local ID is its slot plus one, so PlayerSettings at 1 is slot 0,
    // BuildSettings at 12 is slot 11 and ResourceManager at 15 is slot 14. Slots the project
    // leaves out do not move the others.
    PlayerSettings* player = Load<PlayerSettings>("mainData", 1);
    ASSERT_NE(nullptr, player);
    EXPECT_EQ("Drag Test", player->productName);
    EXPECT_EQ(3, player->defaultScreenOrientation);
    BuildSettings* build = Load<BuildSettings>("mainData", 12);
    ASSERT_NE(nullptr, build);
    EXPECT_EQ((std::vector<std::string>{"levels/First.json", "levels/Second.json"}), build->levels);
    EXPECT_FALSE(build->isDebugBuild);
    // The level name is the path without folder and extension: "levels/Second.json" at index 1
    // gives "Second".
    EXPECT_EQ("Second", build->GetLevelName(1));

    // Each game object is followed by its components: Root is 1000 with its Transform at 1001, and
    // Child is 1002 with its Transform at 1003.
    GameObject* root = Load<GameObject>("mainData", 1000);
    Transform* rootTransform = Load<Transform>("mainData", 1001);
    GameObject* child = Load<GameObject>("mainData", 1002);
    Transform* childTransform = Load<Transform>("mainData", 1003);
    ASSERT_TRUE(root && rootTransform && child && childTransform);
    EXPECT_STREQ("Root", root->GetName());
    EXPECT_EQ(5u, root->GetLayer());
    ASSERT_EQ(1, root->GetComponentCount());
    EXPECT_EQ(rootTransform, root->GetComponentPtrAtIndex(0));
    EXPECT_EQ(Vector3f(1, 2, 3), rootTransform->GetLocalPosition());
    EXPECT_EQ(Vector3f(2, 2, 2), rootTransform->GetLocalScale());
    const Quaternionf rotation = rootTransform->GetLocalRotation();
    EXPECT_EQ(0.6f, rotation.y); // a unit rotation: loading normalizes the stored one
    EXPECT_EQ(0.8f, rotation.w);
    EXPECT_FALSE(child->IsActive());
    // The source states the parent on the child alone. The link must read back from both ends, so
    // the build has to fill the parent's child list too.
    EXPECT_EQ(rootTransform, childTransform->GetParent());
    ASSERT_EQ(1, rootTransform->GetChildrenCount());
    EXPECT_EQ(childTransform, rootTransform->GetChild(0));
    EXPECT_EQ(Vector3f(0, 1, 0), childTransform->GetLocalPosition());

    // References into the level file, into other sources and to imported files.
    PreloadData* refs = Load<PreloadData>("sharedassets0.assets", 1);
    ASSERT_NE(nullptr, refs);
    EXPECT_STREQ("Refs", refs->GetName());
    ASSERT_EQ(5u, refs->m_Assets.size());
    // Compared by address: a reference from sharedassets0.assets into mainData must resolve to the
    // object already loaded from there, not to a second copy.
    EXPECT_EQ(childTransform, refs->m_Assets[0].Get());
    EXPECT_EQ(root, refs->m_Assets[1].Get());
    TextAsset* notes = dynamic_cast<TextAsset*>(refs->m_Assets[2].Get());
    ASSERT_NE(nullptr, notes);
    EXPECT_STREQ("Notes", notes->GetName());
    EXPECT_EQ("Line one\nLine two", notes->GetText());
    TextAsset* credits = dynamic_cast<TextAsset*>(refs->m_Assets[3].Get());
    ASSERT_NE(nullptr, credits);
    // An imported text file has no name in the sources, so it takes its file name without the
    // extension.
    EXPECT_STREQ("credits", credits->GetName());
    EXPECT_EQ("Made with Vantle\n", credits->GetText());
    EXPECT_TRUE(refs->m_Assets[4].IsNull());
    ResourceManager* resources = Load<ResourceManager>("mainData", 15);
    ASSERT_NE(nullptr, resources);
    ASSERT_EQ(1u, resources->m_Container.size());
    EXPECT_EQ("notes", resources->m_Container.begin()->first);
    // The container's entry in mainData and the third element of Refs lead to the same TextAsset,
    // which shows that the shared source was built once.
    EXPECT_EQ(notes, resources->m_Container.begin()->second.Get());

    // The second level in "level0", its own assets in "sharedassets1.assets".
    Transform* solo = Load<Transform>("level0", 1001);
    ASSERT_NE(nullptr, solo);
    EXPECT_EQ(402.5f, solo->GetLocalPosition().z);
    TextAsset* story = Load<TextAsset>("sharedassets1.assets", 1);
    ASSERT_NE(nullptr, story);
    // The expected string is given its length as well, so the comparison covers the zero byte and
    // the four characters after it.
    EXPECT_EQ(std::string("bytes\0kept", 10), story->GetText());
}

// The builder writes what the engine's writer writes for the same objects made through the engine's API.
TEST_F(ContentRoundTrip, LevelBytesAreTheEnginesOwnForTheSameObjects)
{
    WriteSource("project.json", ProjectWithLevels({"a.json", "b.json"}));
    // The empty first level takes mainData, which leaves b.json to become level0, the file whose
    // bytes are compared.
    WriteSource("a.json", R"({"objects": []})");
    WriteSource("b.json", R"({"objects": [
      {"name": "Track", "components": [{"class": "Transform"}]},
      {"name": "Finish Line", "parent": "#Track", "m_Layer": 3,
       "components": [{"class": "Transform", "m_LocalPosition": [0, 0, 402.3], "m_LocalScale": [1, 2, 1]}]}]})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    GameObject* track = CreateGameObjectWithComponents("Track", "Transform", nullptr);
    GameObject* finish = CreateGameObjectWithComponents("Finish Line", "Transform", nullptr);
    // Just the values the source states are set. The rest stay at the engine's defaults, so the
    // comparison also checks that the builder fills omitted fields the same way.
    finish->SetLayer(3);
    Transform* finishTransform = finish->QueryComponent<Transform>();
    // The parent is set before the local position and scale, so these hold the stated values
    // whatever reparenting does to them.
    finishTransform->SetParent(track->QueryComponent<Transform>());
    finishTransform->SetLocalPosition(Vector3f(0, 0, 402.3f));
    finishTransform->SetLocalScale(Vector3f(1, 2, 1));
    SerializedFileWriter writer("level0");
    // IDs and order repeat the builder's numbering, each game object before its Transform. Both
    // are part of the file, so another order would give different bytes for the same objects.
    writer.AddObject(1000, *track);
    writer.AddObject(1001, *track->QueryComponent<Transform>());
    writer.AddObject(1002, *finish);
    writer.AddObject(1003, *finishTransform);
    dynamic_array<UInt8> expected;
    // The buffer has to be filled before the objects are destroyed below, since the writer was
    // given the live objects.
    ASSERT_TRUE(writer.WriteToBuffer(expected));
    DestroyObjectHighLevel(track);

    const std::string built = ReadBytes(DataFile("level0"));
    // Comparing whole strings checks the length as well as the contents, so trailing bytes on
    // either side fail too.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(expected.data()), expected.size()), built);
}

TEST_F(ContentRoundTrip, AssetBundleHoldsItsAssetsWithTheirPreloadRanges)
{
    // Red is both a named asset and the main asset, so its objects appear in two preload ranges.
    WriteSource("project.json", ProjectWithLevels({"a.json"}, R"("bundles": {"cars": {
        "assets": {"Cars/Red": "cars/red.json#Red", "Cars/Notes": "text/notes.json#Notes"},
        "main": "cars/red.json#Red"}})"));
    WriteSource("a.json", R"({"objects": []})");
    WriteSource("cars/red.json", R"({"objects": [
      {"name": "Red", "components": [{"class": "Transform"}]},
      {"name": "Wheel", "parent": "#Red", "components": [{"class": "Transform", "m_LocalPosition": [1, 0, 0]}]}]})");
    WriteSource("text/notes.json",
                R"({"objects": [{"class": "TextAsset", "name": "Notes", "m_Script": "n"}]})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    const std::string file = m_Root + "/AssetBundles/CustomAssetBundle-cars";
    // The AssetBundle object itself has local ID 1, and the bundle's contents follow from 2.
    AssetBundle* bundle = Load<AssetBundle>(file, 1);
    ASSERT_NE(nullptr, bundle);
    EXPECT_STREQ("cars", bundle->GetName());
    ASSERT_EQ(2u, bundle->m_Container.size());
    // Paths are kept lower-cased, in order.
    auto notesEntry = bundle->m_Container.begin();
    // "cars/notes" sorts before "cars/red" although the project lists Cars/Red first, so the first
    // entry is the text.
    auto redEntry = std::next(notesEntry);
    EXPECT_EQ("cars/notes", notesEntry->first);
    EXPECT_EQ("cars/red", redEntry->first);
    GameObject* red = Load<GameObject>(file, 2);
    ASSERT_NE(nullptr, red);
    EXPECT_EQ(red, redEntry->second.asset.Get());
    TextAsset* notes = dynamic_cast<TextAsset*>(notesEntry->second.asset.Get());
    ASSERT_NE(nullptr, notes);
    EXPECT_EQ("n", notes->GetText());

    // Each range starts with its asset and holds everything of the bundle the asset reaches.
    const auto range = [&](const AssetBundle::AssetInfo& info)
    {
        std::vector<Object*> objects;
        for (int i = 0; i < info.preloadSize; ++i)
            objects.push_back(bundle->m_PreloadTable[size_t(info.preloadIndex + i)].Get());
        return objects;
    };
    // The text refers to nothing else, so its range is the text alone.
    EXPECT_EQ((std::vector<Object*>{notes}), range(notesEntry->second));
    const std::vector<Object*> redRange = range(redEntry->second);
    ASSERT_EQ(4u, redRange.size());
    EXPECT_EQ(red, redRange[0]);
    // IDs 2 to 5 are Red, its Transform, Wheel and its Transform. Sets are compared because the
    // order after the first element is not fixed here; with the size already known to be 4, a
    // duplicate would leave a set too small to match.
    const std::set<Object*> expected{red, Load(file, 3), Load(file, 4), Load(file, 5)};
    EXPECT_EQ(expected, std::set<Object*>(redRange.begin(), redRange.end()));
    EXPECT_EQ(red, bundle->m_MainAsset.asset.Get());
    EXPECT_EQ(4, bundle->m_MainAsset.preloadSize);
    EXPECT_EQ(9u, bundle->m_PreloadTable.size()); // notes, red's four, the main asset's four
}
} // namespace

namespace
{
TEST_F(ContentTest, ScriptComponentsReferTheirScriptAssetsInMainData)
{
    // The assembly must be listed in MonoManager for the build to know the script classes it
    // holds.
    WriteSource("project.json", ProjectWithLevels({"levels/A.json", "levels/B.json"}, R"("managers": {
        "MonoManager": {"m_AssemblyNames": ["VantleEngine.dll"]}})"));
    // Inactive, so that reading them back here starts no script.
    WriteSource("levels/A.json", R"({"objects": [{"name": "Car", "m_IsActive": false, "components": [
        {"class": "Transform"}, {"script": "VantleEngine.MonoBehaviour", "m_Enabled": false}]}]})");
    // B leaves m_Enabled out while A sets it to false, so the two levels check both the stated
    // value and the default.
    WriteSource("levels/B.json", R"({"objects": [{"name": "Other", "m_IsActive": false, "components": [
        {"class": "Transform"}, {"script": "VantleEngine.MonoBehaviour"}]}]})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    // One script asset, after the first level's objects, shared by both levels.
    MonoScript* script = Load<MonoScript>("mainData", 1003);
    ASSERT_NE(nullptr, script);
    EXPECT_EQ("MonoBehaviour", script->GetScriptClassName());
    // The source's "VantleEngine.MonoBehaviour" is split at the dot into namespace and class, and
    // the assembly name is kept without its ".dll".
    EXPECT_EQ("VantleEngine", script->GetNameSpace());
    EXPECT_EQ("VantleEngine", script->GetAssemblyName());

    MonoBehaviour* first = Load<MonoBehaviour>("mainData", 1002);
    MonoBehaviour* second = Load<MonoBehaviour>("level0", 1002);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(script, first->GetScript());
    // This component lives in level0 while the script is in mainData, so the reference crosses
    // files and must still give the same object.
    EXPECT_EQ(script, second->GetScript());
    EXPECT_FALSE(first->GetEnabled());
    EXPECT_TRUE(second->GetEnabled());
    EXPECT_EQ(Load<GameObject>("mainData", 1000), first->GetGameObjectPtr());
    // The component has no name of its own; it answers with that of its game object.
    EXPECT_STREQ("Car", first->GetName());
}
} // namespace

namespace
{
// Reads a float field of a managed object by name. The field must really be a float, because
// mono_field_get_value copies the raw value into the variable. A name that is not found gives 0,
// so callers should expect a nonzero value to tell the two apart.
float FloatField(MonoObject* instance, const char* name)
{
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(instance), name);
    float value = 0;
    if (field != nullptr)
        mono_field_get_value(instance, field, &value);
    return value;
}

// A script's own fields are written through the host's script-field transfer and read back into the
// instance; the ones the source leaves out keep the class's initial values.
TEST_F(ContentTest, ScriptFieldsAreWrittenFromTheSource)
{
    // LaneDriftCurve is named without a namespace, unlike the engine's own script class, and is
    // looked up among the assemblies listed here.
    WriteSource("project.json", ProjectWithLevels({"levels/A.json"}, R"("managers": {
        "MonoManager": {"m_AssemblyNames": ["VantleEngine.dll", "VantleEditor.dll", "Assembly-CSharp.dll"]}})"));
    WriteSource("levels/A.json", R"({"objects": [{"name": "Car", "m_IsActive": false, "components": [
        {"class": "Transform"},
        {"script": "LaneDriftCurve", "scale": 7.25,
         "curve": {"m_Curve": [{"time": 0, "value": 1, "inSlope": 0, "outSlope": 0},
                               {"time": 1, "value": 3, "inSlope": 0, "outSlope": 0}]}},
        {"script": "LaneDriftCurve"}]}]})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    MonoBehaviour* given = Load<MonoBehaviour>("mainData", 1002);
    MonoBehaviour* initial = Load<MonoBehaviour>("mainData", 1003);
    ASSERT_NE(nullptr, given);
    ASSERT_NE(nullptr, initial);
    ASSERT_NE(nullptr, given->GetInstance());
    ASSERT_NE(nullptr, initial->GetInstance());
    EXPECT_EQ(7.25f, FloatField(given->GetInstance(), "scale"));
    // The second component states no fields, so 5 is the initial value from the script class. It
    // also shows that the 7.25 of the first component did not leak into its neighbour.
    EXPECT_EQ(5.0f, FloatField(initial->GetInstance(), "scale"));

    // The curve's keys reach the managed curve: it evaluates to 2 halfway.
    MonoObject* instance = given->GetInstance();
    MonoClassField* curveField = mono_class_get_field_from_name(mono_object_get_class(instance), "curve");
    ASSERT_NE(nullptr, curveField);
    MonoObject* curve = nullptr;
    // For a field of reference type Mono stores the object pointer itself, so the address of the
    // pointer is passed and no unboxing is needed.
    mono_field_get_value(instance, curveField, &curve);
    ASSERT_NE(nullptr, curve);
    // The 1 is the parameter count, which picks the Evaluate that takes just a time.
    MonoMethod* evaluate = mono_class_get_method_from_name(mono_object_get_class(curve), "Evaluate", 1);
    ASSERT_NE(nullptr, evaluate);
    float time = 0.5f;
    // Mono takes value type arguments as pointers to the raw value, so time must stay alive until
    // the call returns.
    void* args[] = {&time};
    MonoObject* exception = nullptr;
    MonoObject* boxed = mono_runtime_invoke(evaluate, curve, args, &exception);
    ASSERT_EQ(nullptr, exception);
    ASSERT_NE(nullptr, boxed);
    // With both slopes zero, the curve halfway between keys of 1 and 3 weighs them equally: 0.5 *
    // 1 + 0.5 * 3 = 2. The tolerance allows for rounding in the evaluation. The result comes back
    // boxed and is unboxed to reach the float.
    EXPECT_NEAR(2.0f, *static_cast<float*>(mono_object_unbox(boxed)), 1e-5f);
}
} // namespace

namespace
{
// A clip whose curves are bulk arrays.
const char* const kBobClip = R"({"objects": [{"class": "AnimationClip", "name": "Bob", "m_WrapMode": 2,
        "m_PositionCurves": [{"path": "Arm", "curve": {"m_Curve": [
            {"time": 0, "value": [0, 0, 0], "inSlope": [0, 0, 0], "outSlope": [0, 1, 0]},
            {"time": 2, "value": [4, 1, 10], "inSlope": [0, 0.5, 0], "outSlope": [0, 0, 0]}]}}]}]})";

// A class that keeps bulk arrays in the file's resource image: the image is written beside the file.
TEST_F(ContentTest, CurvesReadBackFromTheResourceImageBesideTheFile)
{
    // The level holds a clip and no scene object, so the clip becomes the first object of
    // sharedassets0.assets, with local ID 1.
    WriteSource("project.json", ProjectWithLevels({"a.json"}));
    WriteSource("a.json", kBobClip);
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    EXPECT_TRUE(std::filesystem::exists(DataFile("sharedassets0.assets.res")));

    AnimationClip* clip = Load<AnimationClip>("sharedassets0.assets", 1);
    ASSERT_NE(nullptr, clip);
    EXPECT_EQ(2, clip->GetWrapMode());
    ASSERT_EQ(1u, clip->GetPositionCurves().size());
    const AnimationClip::Vector3Curve& curve = clip->GetPositionCurves()[0];
    EXPECT_EQ("Arm", curve.path);
    ASSERT_EQ(2, curve.curve.GetKeyCount());
    EXPECT_EQ(2.0f, curve.curve.GetKey(1).time);
    EXPECT_EQ(Vector3f(4, 1, 10), curve.curve.GetKey(1).value);
    // The two keys carry different slopes, 0.5 going in at the second and 1 going out at the
    // first, so swapped keys or swapped slopes would not pass.
    EXPECT_EQ(Vector3f(0, 0.5f, 0), curve.curve.GetKey(1).inSlope);
    EXPECT_EQ(Vector3f(0, 1, 0), curve.curve.GetKey(0).outSlope);
}
} // namespace

namespace
{
// The game's own sources, as the build made them into the bundle: mainData holds every global manager the
// engine has, each under its slot.
TEST_F(ContentTest, TheGamesMainDataHoldsEveryGlobalManager)
{
    // Points the fixture at a finished data folder, so this test writes no sources and does not
    // call Build.
    m_Data = VANTLE_TEST_DATA_DIR;
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
    {
        const int classID = GetManagerContext().m_ManagerClassIDs[slot];
        // Slots without a class, or with one that is not registered in this program, have nothing
        // to compare. This test must come before GetClassInfo, which is asked about registered
        // classes.
        if (classID < 0 || !Object::IsClassRegistered(classID) || classID == ClassID(MonoManager))
            continue; // reading the scripting manager back would reload the host's assemblies
        const ClassInfo* info = Object::GetClassInfo(classID);
        if (info == nullptr || info->isAbstract)
            continue;
        // Slots count from 0 and local IDs from 1, hence the + 1. The class ID check then catches
        // a manager stored under another's slot.
        Object* manager = Load("mainData", slot + 1);
        ASSERT_NE(nullptr, manager) << Object::ClassIDToString(classID);
        EXPECT_EQ(classID, manager->GetClassID()) << Object::ClassIDToString(classID);
    }
}
} // namespace

namespace
{
// A bundle is read from memory, where no resource image lies beside its file: its arrays are inline.
TEST_F(ContentTest, ABundlesCurvesReadBackFromTheBundleLoadedFromMemory)
{
    WriteSource("project.json",
                ProjectWithLevels({"a.json"},
                                  R"("bundles": {"clips": {"assets": {"clips/bob": "clips.json#Bob"}}})"));
    // The level is empty, so the clip gets into the build through the bundle's asset list alone.
    WriteSource("a.json", R"({"objects": []})");
    WriteSource("clips.json", kBobClip);
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    const std::string file = m_Root + "/AssetBundles/CustomAssetBundle-clips";
    EXPECT_FALSE(std::filesystem::exists(file + ".res"));

    Load("sharedassets0.assets", 1); // starts the reader
    WWW* download = CreateLocalFileDownload(("file://" + file).c_str(), false, 0);
    ASSERT_NE(nullptr, download);
    // The bundle comes from the download's data, not from loading the file by name as the other
    // bundle test does. A clip with missing arrays would therefore fail the key checks below.
    AssetBundle* bundle = ExtractAssetBundleFromDownload(*download);
    ASSERT_NE(nullptr, bundle);
    ASSERT_EQ(1u, bundle->m_Container.size());
    AnimationClip* clip = dynamic_cast<AnimationClip*>(bundle->m_Container.begin()->second.asset.Get());
    ASSERT_NE(nullptr, clip);
    ASSERT_EQ(1u, clip->GetPositionCurves().size());
    const AnimationClip::Vector3Curve& curve = clip->GetPositionCurves()[0];
    EXPECT_EQ("Arm", curve.path);
    ASSERT_EQ(2, curve.curve.GetKeyCount());
    EXPECT_EQ(Vector3f(4, 1, 10), curve.curve.GetKey(1).value);
    EXPECT_EQ(Vector3f(0, 1, 0), curve.curve.GetKey(0).outSlope);
    // The bundle is unloaded first and the download it was extracted from is released last. The
    // clip and curve belong to the bundle, so the checks on them come before this.
    UnloadAssetBundle(*bundle, true);
    download->Release();
}
} // namespace
