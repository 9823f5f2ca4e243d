#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/LevelManager.h"
#include "Runtime/Misc/LoadSceneOperation.h"
#include "Runtime/Misc/Tests/LoadingTestSupport.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include <algorithm>
#include <iterator>

namespace
{
// A level manager with a lightmap count, standing for RenderSettings and LightmapSettings.
class TestLevelManager : public LevelGameManager
{
public:
    typedef LevelGameManager Super;
    TestLevelManager(MemLabelId label, ObjectCreationMode mode, int classID)
        : LevelGameManager(label, mode), m_StandInClassID(classID)
    {
    }
    int GetClassID() const override { return m_StandInClassID; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(lightmaps, "m_Lightmaps");
    }
    void VirtualTransfer(StreamWriteTransfer& transfer) override { transfer.TransferRoot(*this, "Test"); }
    void VirtualTransfer(StreamReadTransfer& transfer) override { transfer.TransferRoot(*this, "Test"); }
    void VirtualTransfer(ReferenceRemapTransfer& transfer) override { transfer.TransferRoot(*this, "Test"); }
    void VirtualTransfer(TypeTreeTransfer& transfer) override { transfer.TransferRoot(*this, "Test"); }

    int lightmaps = 0;

private:
    int m_StandInClassID;
};

template <int kClassID> Object* ProduceLevelManager(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(TestLevelManager, label)(label, mode, kClassID);
}

void RegisterLevelClasses()
{
    BuildSettings::RegisterClass();
    if (Object::GetClassInfo(ClassID(LevelGameManager)) == nullptr)
        LevelGameManager::RegisterClass();
    Object::RegisterClassInfo(ClassID(RenderSettings), ClassID(LevelGameManager), "RenderSettings",
                              sizeof(TestLevelManager), &ProduceLevelManager<ClassID(RenderSettings)>, false);
    Object::RegisterClassInfo(ClassID(LightmapSettings), ClassID(LevelGameManager), "LightmapSettings",
                              sizeof(TestLevelManager), &ProduceLevelManager<ClassID(LightmapSettings)>,
                              false);
}

const bool kLevelClassesRegistered = (ExtraTestClassRegistrations().push_back(RegisterLevelClasses), true);

std::vector<std::string>& LightmapCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

std::vector<std::pair<int, unsigned>>& Seeds()
{
    static std::vector<std::pair<int, unsigned>> seeds;
    return seeds;
}

void RecordSeed(int generator, unsigned seed)
{
    Seeds().push_back({generator, seed});
}

GameObject* FindGameObjectNamed(const char* name)
{
    std::vector<Object*> gos;
    Object::FindObjectsOfClassSorted(ClassID(GameObject), &gos, false);
    for (Object* go : gos)
        if (std::string(go->GetName()) == name)
            return static_cast<GameObject*>(go);
    return nullptr;
}

std::vector<int> LiveIDs()
{
    std::vector<int> ids;
    Object::FindObjectsOfClass(ClassID(Object), &ids, true);
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool HasEvent(const std::string& event)
{
    const std::vector<std::string>& events = HierarchyEvents();
    return std::find(events.begin(), events.end(), event) != events.end();
}

class LevelTest : public LoadingTest
{
protected:
    void SetUp() override
    {
        LoadingTest::SetUp();
        Seeds().clear();
        GetLevelLoadingHooks().setRandomSeed = RecordSeed;
    }

    // A game object with a Transform and a mesh-filter stand-in whose reference points at target.
    GameObject* MakeReferencing(const char* name, Object* target, bool active = true)
    {
        GameObject* go = MakeGameObject(name, active);
        AddTestComponent(*go, ClassID(MeshFilter))->target = PPtr<Object>(target);
        return go;
    }

    // A level file holding one game object (with an asset it references) and a shared-assets file
    // whose preload list names its second object.
    void WriteLevel(const std::string& levelFile, const std::string& sharedFile, const char* goName)
    {
        LoadingTestAsset* levelAsset = MakeAsset(5);
        GameObject* go = MakeReferencing(goName, levelAsset);
        std::vector<Object*> objects{go};
        for (int i = 0; i < go->GetComponentCount(); ++i)
            objects.push_back(go->GetComponentPtrAtIndex(i));
        objects.push_back(levelAsset);
        WriteFile(levelFile, objects);
        DestroySingleObject(go);
        DestroySingleObject(levelAsset);

        PreloadData* preload = Object::Produce<PreloadData>();
        LoadingTestAsset* preloaded = MakeAsset(77);
        preload->m_Assets.push_back(PPtr<Object>(preloaded));
        WriteFile(sharedFile, {preload, preloaded});
        DestroySingleObject(preload);
        DestroySingleObject(preloaded);
    }

    PreloadLevelOperation* Load(const std::string& levelFile, const std::string& sharedFile, int index,
                                int mode)
    {
        PreloadLevelOperation* op = GetPreloadManager().LoadLevel(levelFile, sharedFile, index, mode, false);
        EXPECT_TRUE(RunUntilDone(*op));
        return op;
    }
};
} // namespace

TEST_F(LevelTest, ReplacingLoadKeepsExactlyTheKeptObjectsAndWhatTheyReference)
{
    const std::vector<int> baseline = LiveIDs();
    LoadingTestAsset* texture = MakeAsset(1);
    LoadingTestAsset* material = MakeAsset(2, texture);
    LoadingTestAsset* childMaterial = MakeAsset(3);
    GameObject* kept = MakeReferencing("kept", material);
    GameObject* child = MakeReferencing("child", childMaterial);
    TransformOf(*child)->SetParent(TransformOf(*kept), kKeepLocalValues);
    GameObject* inactive = MakeGameObject("inactive", false);
    LoadingTestAsset* premarked = MakeAsset(4);
    premarked->SetHideFlags(kDontSave);

    LoadingTestAsset* sceneAsset = MakeAsset(6);
    GameObject* scene = MakeReferencing("scene", sceneAsset);
    LoadingTestAsset* unused = MakeAsset(7);

    DontDestroyOnLoad(kept);
    DontDestroyOnLoad(inactive);
    DontDestroyOnLoad(premarked);
    const std::vector<int> keptIDs{kept->GetInstanceID(),
                                   TransformOf(*kept)->GetInstanceID(),
                                   TransformOf(*inactive)->GetInstanceID(),
                                   child->GetInstanceID(),
                                   TransformOf(*child)->GetInstanceID(),
                                   child->GetComponentPtrAtIndex(1)->GetInstanceID(),
                                   kept->GetComponentPtrAtIndex(1)->GetInstanceID(),
                                   material->GetInstanceID(),
                                   texture->GetInstanceID(),
                                   childMaterial->GetInstanceID(),
                                   inactive->GetInstanceID(),
                                   premarked->GetInstanceID()};
    const std::vector<int> goneIDs{scene->GetInstanceID(), sceneAsset->GetInstanceID(),
                                   unused->GetInstanceID()};

    std::vector<int> made;
    const std::vector<int> live = LiveIDs();
    std::set_difference(live.begin(), live.end(), baseline.begin(), baseline.end(), std::back_inserter(made));
    WriteLevel("level1", "sharedassets2.assets", "loaded");
    HierarchyEvents().clear();
    PreloadLevelOperation* op = Load("level1", "sharedassets2.assets", 2, kLoadLevelReplacing);

    // Of everything this test made, exactly the kept objects and what they reference are left.
    EXPECT_EQ(made.size(), keptIDs.size() + goneIDs.size() + 2); // the scene object's two components
    for (int id : made)
        EXPECT_EQ(Alive(id), std::find(keptIDs.begin(), keptIDs.end(), id) != keptIDs.end()) << id;
    for (int id : goneIDs)
        EXPECT_FALSE(Alive(id)) << id;
    EXPECT_TRUE(kept->IsActive());
    EXPECT_TRUE(child->IsActive());
    EXPECT_FALSE(inactive->IsActive());
    // Inactive while the old level went, in the mode that leaves coroutines, animation and audio running.
    EXPECT_TRUE(HasEvent("kept:MeshFilter Deactivate 1"));
    EXPECT_FALSE(kept->TestHideFlag(kDontSave));
    EXPECT_FALSE(material->TestHideFlag(kDontSave));
    EXPECT_TRUE(premarked->TestHideFlag(kDontSave));

    GameObject* loaded = FindGameObjectNamed("loaded");
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->IsPersistent()); // the level file is closed: its objects belong to the scene
    Component* loadedComponent = loaded->GetComponentPtrAtIndex(1);
    ASSERT_NE(loadedComponent, nullptr);
    Object* levelAsset = static_cast<TestComponent*>(loadedComponent)->target;
    ASSERT_NE(levelAsset, nullptr);
    EXPECT_EQ(static_cast<LoadingTestAsset*>(levelAsset)->value, 5);
    ASSERT_EQ(op->GetPreloadAssets().size(), 1u);
    EXPECT_EQ(op->GetLevelObjects().size(), 4u);
    EXPECT_FLOAT_EQ(op->GetProgress(), 1.0f);

    EXPECT_EQ(GetLoadedLevelIndex(), 2);
    EXPECT_EQ(GetKeptObjects().size(), 3u);
    const std::vector<std::pair<int, unsigned>> seeds{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}};
    EXPECT_EQ(Seeds(), seeds);
    op->Release();

    // An additive load afterwards adds its objects, destroys nothing and keeps the index.
    WriteLevel("level2", "sharedassets3.assets", "added");
    op = Load("level2", "sharedassets3.assets", 3, kLoadLevelAdditive);
    EXPECT_NE(FindGameObjectNamed("added"), nullptr);
    EXPECT_EQ(FindGameObjectNamed("loaded"), loaded);
    EXPECT_EQ(GetLoadedLevelIndex(), 2);
    EXPECT_EQ(Seeds().size(), 5u);
    op->Release();

    // The next replacing load destroys both levels' objects and keeps the kept ones again.
    const int loadedID = loaded->GetInstanceID();
    const int addedID = FindGameObjectNamed("added")->GetInstanceID();
    WriteLevel("level3", "sharedassets4.assets", "third");
    op = Load("level3", "sharedassets4.assets", 4, kLoadLevelReplacing);
    EXPECT_FALSE(Alive(loadedID));
    EXPECT_FALSE(Alive(addedID));
    EXPECT_NE(FindGameObjectNamed("third"), nullptr);
    for (int id : keptIDs)
        EXPECT_TRUE(Alive(id)) << id;
    EXPECT_EQ(GetLoadedLevelIndex(), 4);
    op->Release();
}

TEST_F(LevelTest, AMissingLevelFileStillCompletes)
{
    GameObject* scene = MakeGameObject("scene");
    PreloadLevelOperation* op = Load("level9", "sharedassets9.assets", 9, kLoadLevelAdditive);
    EXPECT_TRUE(op->GetLevelObjects().empty());
    EXPECT_TRUE(op->GetPreloadAssets().empty());
    EXPECT_TRUE(Alive(scene->GetInstanceID()));
    op->Release();
}

namespace
{
// What the texture upload hook sees of one operation: it runs at every preload step and first in the
// operation's main-thread part.
struct ProgressSight
{
    float progress;
    bool done;
};
AsyncOperation* gWatched = nullptr;
std::vector<ProgressSight> gSights;

void RecordSight()
{
    gSights.push_back({gWatched->GetProgress(), gWatched->IsDone()});
}
} // namespace

TEST_F(LevelTest, ProgressHoldsAtNineTenthsUntilTheMainThreadPart)
{
    WriteLevel("level1", "sharedassets1.assets", "loaded");
    PreloadManager& preload = GetPreloadManager();
    PreloadLevelOperation* op =
        preload.LoadLevel("level1", "sharedassets1.assets", 1, kLoadLevelAdditive, false);
    gWatched = op;
    gSights.clear();
    GetLevelLoadingHooks().uploadThreadedTextures = RecordSight;
    std::vector<float> polled;
    while (!op->IsDone())
    {
        polled.push_back(op->GetProgress());
        preload.UpdatePreloading();
        Thread::Sleep(0.001);
    }
    GetLevelLoadingHooks().uploadThreadedTextures = nullptr;
    // Never past 0.9 before the main-thread part; at its start, 0.9 and not done; then 1.0 and done.
    for (float progress : polled)
        EXPECT_LE(progress, 0.9f);
    for (const ProgressSight& sight : gSights)
    {
        EXPECT_FALSE(sight.done);
        EXPECT_LE(sight.progress, 0.9f);
    }
    ASSERT_FALSE(gSights.empty());
    EXPECT_FLOAT_EQ(gSights.back().progress, 0.9f);
    EXPECT_FLOAT_EQ(op->GetProgress(), 1.0f);
    gWatched = nullptr;
    op->Release();
}

TEST_F(LevelTest, LevelsByNameOrIndex)
{
    BuildSettings* settings = Object::Produce<BuildSettings>();
    settings->levels = {"Scenes/Start.scene", "Scenes/Garage.scene"};
    settings->FinishLoading(kDefaultFinishLoading);
    SetManagerInContext(ManagerContext::kBuildSettings, settings);
    WriteFile("level0", {MakeAsset(1)});
    ASSERT_TRUE(GetPersistentManager().LoadFileCompletelyThreaded("BuildPlayer-Garage", File("level0")));

    struct Case
    {
        const char* name;
        int index;
        bool ok;
        const char* level;
        const char* shared;
        int resolved;
    };
    const Case cases[] = {
        {"", 1, true, "level0", "sharedassets1.assets", 1},
        {"garage", -1, true, "BuildPlayer-garage", "BuildPlayer-garage.sharedAssets", -1},
        {"Start", -1, false, "", "", -1}, // "mainData" was not written
        {"Nowhere", -1, false, "", "", -1},
        {"", 7, false, "", "", -1},
    };
    for (const Case& c : cases)
    {
        ScopedLogCapture log;
        std::string level = "x", shared = "x";
        int resolved = 42;
        EXPECT_EQ(GetLevelPathName(c.name, c.index, level, shared, resolved), c.ok) << c.name << c.index;
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(shared, c.shared);
        EXPECT_EQ(resolved, c.resolved);
        EXPECT_EQ(log.Contains("couldn't be loaded because it has not been added to the build settings"),
                  !c.ok);
    }
    EXPECT_EQ(GetLevelCount(), 2);
    SetManagerInContext(ManagerContext::kBuildSettings, nullptr);
}

TEST_F(LevelTest, LevelManagersByLoadModeAndLightmapsOfAnAdditiveLevel)
{
    GetLevelLoadingHooks().getOpenLevelLightmapCount = [] { return 3; };
    GetLevelLoadingHooks().getLightmapCount = [](Object& settings)
    { return static_cast<TestLevelManager&>(settings).lightmaps; };
    GetLevelLoadingHooks().appendLightmaps = [](Object& settings)
    {
        LightmapCalls().push_back("append " +
                                  std::to_string(static_cast<TestLevelManager&>(settings).lightmaps));
    };
    GetLevelLoadingHooks().getLightmapIndex = [](Component& renderer)
    { return static_cast<TestComponent&>(renderer).value; };
    GetLevelLoadingHooks().setLightmapIndex = [](Component& renderer, int index)
    { static_cast<TestComponent&>(renderer).value = index; };
    LightmapCalls().clear();

    // render settings, lightmap settings (2 lightmaps), then three renderers with lightmap indexes.
    std::vector<Object*> objects;
    objects.push_back(Object::Produce(ClassID(RenderSettings), 0, kMemBaseObject, kCreateObjectDefault));
    TestLevelManager* lightmaps = static_cast<TestLevelManager*>(
        Object::Produce(ClassID(LightmapSettings), 0, kMemBaseObject, kCreateObjectDefault));
    lightmaps->lightmaps = 2;
    objects.push_back(lightmaps);
    const int indexes[] = {0, 255, 254};
    for (int index : indexes)
    {
        GameObject* go = MakeGameObject(("renderer " + std::to_string(index)).c_str());
        AddTestComponent(*go, ClassID(MeshRenderer))->value = index;
        for (int i = 0; i < go->GetComponentCount(); ++i)
            objects.push_back(go->GetComponentPtrAtIndex(i));
        objects.push_back(go);
    }
    WriteFile("level1", objects);
    for (Object* object : objects)
        if (object->GetClassID() == ClassID(GameObject))
            DestroySingleObject(object);
        else if (!object->IsDerivedFrom(ClassID(Component)))
            DestroySingleObject(object);

    PreloadLevelOperation* additive = Load("level1", "", 2, kLoadLevelAdditive);
    EXPECT_EQ(additive->GetLevelObjects().size(), 10u); // the render settings are left out
    ASSERT_EQ(additive->GetLevelManagers().size(), 1u);
    EXPECT_FALSE(Alive(additive->GetLevelManagers()[0])); // destroyed once its lightmaps were taken
    const std::vector<std::string> appended{"append 2"};
    EXPECT_EQ(LightmapCalls(), appended);
    for (int index : indexes)
    {
        GameObject* go = FindGameObjectNamed(("renderer " + std::to_string(index)).c_str());
        ASSERT_NE(go, nullptr);
        const int expected = index == 0 ? 3 : index;
        EXPECT_EQ(static_cast<TestComponent*>(go->QueryComponentExactClass(ClassID(MeshRenderer)))->value,
                  expected);
    }
    additive->Release();

    PreloadLevelOperation* replacing = Load("level1", "", 2, kLoadLevelReplacing);
    EXPECT_EQ(replacing->GetLevelObjects().size(), 11u);
    ASSERT_EQ(replacing->GetLevelManagers().size(), 2u);
    // In file order: the render settings, then the lightmap settings.
    const std::vector<int> managers{replacing->GetLevelObjects()[0], replacing->GetLevelObjects()[1]};
    EXPECT_EQ(replacing->GetLevelManagers(), managers);
    replacing->Release();
}

TEST_F(LevelTest, TheFirstLevelSkipsTheGlobalManagersOfItsFile)
{
    BuildSettings* settings = Object::Produce<BuildSettings>();
    GameObject* go = MakeGameObject("first");
    WriteFile("mainData", {settings, go, go->GetComponentPtrAtIndex(0)});
    DestroySingleObject(settings);
    DestroySingleObject(go);

    PreloadManager& preload = GetPreloadManager();
    PreloadLevelOperation* op =
        preload.LoadLevel("mainData", "sharedassets0.assets", 0, kLoadFirstLevel, true);
    preload.WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->GetLevelObjects().size(), 2u);
    EXPECT_NE(FindGameObjectNamed("first"), nullptr);
    EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("mainData"));
    op->Release();
}

TEST_F(LevelTest, ABlockingLoadSwitchesTheLevelInTheNextUpdate)
{
    WriteLevel("level1", "sharedassets1.assets", "blocking");
    GameObject* old = MakeGameObject("old");
    const int oldID = old->GetInstanceID();
    PreloadLevelOperation* op =
        GetPreloadManager().LoadLevel("level1", "sharedassets1.assets", 1, kLoadLevelReplacing, true);
    EXPECT_TRUE(Alive(oldID));
    GetPreloadManager().UpdatePreloading();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(Alive(oldID));
    EXPECT_NE(FindGameObjectNamed("blocking"), nullptr);
    EXPECT_EQ(GetLoadedLevelIndex(), 1);
    op->Release();
}
