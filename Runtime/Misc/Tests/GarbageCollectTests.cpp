#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/GarbageCollectSharedAssets.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/LoadSceneOperation.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Misc/Tests/LoadingTestSupport.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cstdio>
#include <map>
#include <set>

namespace
{
// Wrappers are fake pointers; the managed heap keeps those in held, the others go at a collection.
class FakeScripting : public ScriptingObjectHooks
{
public:
    ScriptingGCHandle NewPinnedHandle(ScriptingObjectPtr wrapper) override { return Add(wrapper); }
    ScriptingGCHandle NewWeakHandle(ScriptingObjectPtr wrapper) override { return Add(wrapper, true); }
    void FreeHandle(ScriptingGCHandle handle) override { m_Handles.erase(handle); }
    ScriptingObjectPtr GetHandleTarget(ScriptingGCHandle handle) override
    {
        auto it = m_Handles.find(handle);
        return it == m_Handles.end() || collected.count(it->second.first) ? nullptr : it->second.first;
    }
    void Collect()
    {
        for (auto& entry : m_Handles)
            if (!held.count(entry.second.first))
                collected.insert(entry.second.first);
    }

    std::set<ScriptingObjectPtr> held, collected;

private:
    ScriptingGCHandle Add(ScriptingObjectPtr wrapper, bool weak = false)
    {
        m_Handles[++m_Next] = {wrapper, weak};
        return m_Next;
    }
    std::map<ScriptingGCHandle, std::pair<ScriptingObjectPtr, bool>> m_Handles;
    ScriptingGCHandle m_Next = 0;
};

FakeScripting* gScripting = nullptr;

// A script behaviour as the collection sees one.
class TestScriptBehaviour : public Component
{
public:
    static constexpr int kClassID = 218;
    TestScriptBehaviour(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }
    bool IsScriptBehaviour() const override { return true; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Component::Transfer(transfer);
        transfer.Transfer(speed, "speed"); // stands for a script's stored field
    }
    int speed = 0;
    void VirtualTransfer(StreamWriteTransfer& transfer) override { transfer.TransferRoot(*this, "Test"); }
    void VirtualTransfer(StreamReadTransfer& transfer) override { transfer.TransferRoot(*this, "Test"); }
    void VirtualTransfer(ReferenceRemapTransfer& transfer) override { transfer.TransferRoot(*this, "Test"); }
    void VirtualTransfer(TypeTreeTransfer& transfer) override { transfer.TransferRoot(*this, "Test"); }
};

Object* ProduceScriptBehaviour(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(TestScriptBehaviour, label)(label, mode);
}

const bool kScriptBehaviourRegistered =
    (ExtraTestClassRegistrations().push_back(
         []
         {
             if (Object::GetClassInfo(ClassID(Component)) == nullptr)
                 Component::RegisterClass();
             Object::RegisterClassInfo(TestScriptBehaviour::kClassID, ClassID(Component),
                                       "TestScriptBehaviour", sizeof(TestScriptBehaviour),
                                       &ProduceScriptBehaviour, false);
         }),
     true);

std::vector<int>& ReleaseRequests()
{
    static std::vector<int> requests;
    return requests;
}
bool gAllowRelease = true;

void CollectManagedHeap()
{
    gScripting->Collect();
}

ScriptingObjectPtr FakeWrapper(int n)
{
    return reinterpret_cast<ScriptingObjectPtr>(uintptr_t(0x1000 + 16 * n));
}

class GarbageCollectTest : public LoadingTest
{
protected:
    void SetUp() override
    {
        LoadingTest::SetUp();
        SetScriptingObjectHooks(&m_Scripting);
        gScripting = &m_Scripting;
        GetLevelLoadingHooks().collectGarbage = CollectManagedHeap;
        m_Console = tmpfile();
        SetConsoleStream(m_Console);
    }
    void TearDown() override
    {
        LoadingTest::TearDown();
        SetScriptingObjectHooks(nullptr);
        gScripting = nullptr;
        fclose(m_Console);
    }
    // The last line the collection printed.
    std::string ConsoleText()
    {
        fflush(m_Console);
        rewind(m_Console);
        std::string text;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, m_Console))
            text += buffer;
        return text;
    }
    GameObject* MakeReferencing(const char* name, Object* target)
    {
        GameObject* go = MakeGameObject(name);
        AddTestComponent(*go, ClassID(MeshFilter))->target = PPtr<Object>(target);
        return go;
    }

    FakeScripting m_Scripting;
    FILE* m_Console = nullptr;
};
} // namespace

TEST_F(GarbageCollectTest, AssetsStayWhileReferencedAndGoAfterwards)
{
    LoadingTestAsset* texture = MakeAsset(1);
    LoadingTestAsset* material = MakeAsset(2, texture);
    GameObject* user = MakeReferencing("user", material);
    LoadingTestAsset* kept = MakeAsset(3);
    kept->SetHideFlags(kDontSave);
    LoadingTestAsset* listedOnly = MakeAsset(4);
    const int listedOnlyID = listedOnly->GetInstanceID();
    ResourceManager* resources = Object::Produce<ResourceManager>();
    resources->m_Container.insert({"textures/listed", PPtr<Object>(listedOnly)});
    SetManagerInContext(ManagerContext::kResourceManager, resources);
    // A long chain is walked without recursion.
    LoadingTestAsset* chainHead = nullptr;
    std::vector<int> chain;
    for (int i = 0; i < 20000; ++i)
    {
        chainHead = MakeAsset(100 + i, chainHead);
        chain.push_back(chainHead->GetInstanceID());
    }
    MakeReferencing("chain user", chainHead);

    GarbageCollectSharedAssets(true);
    EXPECT_TRUE(Alive(texture->GetInstanceID()));
    EXPECT_TRUE(Alive(material->GetInstanceID()));
    EXPECT_TRUE(Alive(kept->GetInstanceID()));
    EXPECT_TRUE(Alive(resources->GetInstanceID()));
    EXPECT_FALSE(Alive(listedOnlyID));
    for (int id : chain)
        ASSERT_TRUE(Alive(id));

    const int textureID = texture->GetInstanceID(), materialID = material->GetInstanceID();
    DestroyObjectHighLevel(user);
    const size_t before = Object::GetLoadedObjectCount();
    GarbageCollectSharedAssets(true);
    EXPECT_FALSE(Alive(textureID));
    EXPECT_FALSE(Alive(materialID));
    EXPECT_TRUE(Alive(kept->GetInstanceID()));
    const std::string expected =
        FormatString("Unloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.",
                     int(before - Object::GetLoadedObjectCount()), int(Object::GetLoadedObjectCount()));
    EXPECT_NE(ConsoleText().find(expected), std::string::npos) << ConsoleText();
    EXPECT_EQ(before - Object::GetLoadedObjectCount(), 2u);
    SetManagerInContext(ManagerContext::kResourceManager, nullptr);
}

TEST_F(GarbageCollectTest, AnAssetHeldOnlyByAScriptStaysUntilTheScriptDropsIt)
{
    LoadingTestAsset* held = MakeAsset(1);
    LoadingTestAsset* reachedThroughHeld = MakeAsset(2);
    held->ref = PPtr<Object>(reachedThroughHeld);
    held->SetCachedScriptingObject(FakeWrapper(1));
    m_Scripting.held.insert(FakeWrapper(1));

    GarbageCollectSharedAssets(true);
    EXPECT_TRUE(Alive(held->GetInstanceID()));
    EXPECT_TRUE(Alive(reachedThroughHeld->GetInstanceID()));
    EXPECT_EQ(held->GetCachedScriptingObject(), FakeWrapper(1));

    const int heldID = held->GetInstanceID(), reachedID = reachedThroughHeld->GetInstanceID();
    m_Scripting.held.clear();
    GarbageCollectSharedAssets(true);
    EXPECT_FALSE(Alive(heldID));
    EXPECT_FALSE(Alive(reachedID));
}

TEST_F(GarbageCollectTest, AnUnreferencedPrefabFromAFileGoesWithItsComponentsAndLoadsAgain)
{
    GameObject* prefab = MakeReferencing("prefab", nullptr);
    std::vector<Object*> objects{prefab};
    for (int i = 0; i < prefab->GetComponentCount(); ++i)
        objects.push_back(prefab->GetComponentPtrAtIndex(i));
    WriteFile("prefabs.assets", objects);
    DestroySingleObject(prefab);

    PersistentManager& pm = GetPersistentManager();
    const int prefabID = pm.PathLocalIDToInstanceID("prefabs.assets", 1);
    GameObject* loaded = static_cast<GameObject*>(PPtrBase::Dereference(prefabID));
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(loaded->IsPersistent());
    const int transformID = loaded->GetComponentPtrAtIndex(0)->GetInstanceID();
    const int componentID = loaded->GetComponentPtrAtIndex(1)->GetInstanceID();

    HierarchyEvents().clear();
    GarbageCollectSharedAssets(true);
    EXPECT_FALSE(Alive(prefabID));
    EXPECT_FALSE(Alive(transformID));
    EXPECT_FALSE(Alive(componentID));
    EXPECT_TRUE(HierarchyEvents().empty()); // no destroy notifications

    GameObject* again = static_cast<GameObject*>(PPtrBase::Dereference(prefabID));
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again->GetName(), "prefab");
    ASSERT_NE(again->GetComponentPtrAtIndex(1), nullptr);
    EXPECT_EQ(again->GetComponentPtrAtIndex(1)->GetInstanceID(), componentID);
}

TEST_F(GarbageCollectTest, QueuedCollectionRunsAfterTheLevelLoadBeingPerformed)
{
    const int unusedID = MakeAsset(1)->GetInstanceID();
    WriteFile("level1", {MakeAsset(2)});
    PreloadManager& preload = GetPreloadManager();
    PreloadLevelOperation* level = preload.LoadLevel("level1", "", 1, kLoadLevelAdditive, false);
    UnloadUnusedAssetsOperation* unload = QueueUnloadUnusedAssets();
    EXPECT_TRUE(RunUntilDone(*unload));
    EXPECT_TRUE(level->IsDone());
    EXPECT_FALSE(Alive(unusedID));
    EXPECT_FLOAT_EQ(unload->GetProgress(), 1.0f);
    level->Release();
    unload->Release();
}

TEST_F(GarbageCollectTest, ABehaviourWithoutAGameObjectIsReleasedThroughTheScriptHost)
{
    GetLevelLoadingHooks().releaseBehaviour = [](Object& behaviour)
    {
        ReleaseRequests().push_back(behaviour.GetInstanceID());
        return gAllowRelease;
    };
    ReleaseRequests().clear();
    Object* refused = Object::Produce(TestScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    GameObject* owner = MakeGameObject("owner");
    Component* attached = static_cast<Component*>(
        Object::Produce(TestScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    owner->AddComponentInternal(attached);

    gAllowRelease = false;
    GarbageCollectSharedAssets(true);
    EXPECT_EQ(ReleaseRequests(), std::vector<int>{refused->GetInstanceID()});
    EXPECT_TRUE(Alive(refused->GetInstanceID()));
    EXPECT_TRUE(Alive(attached->GetInstanceID()));

    gAllowRelease = true;
    const int refusedID = refused->GetInstanceID();
    GarbageCollectSharedAssets(true);
    EXPECT_EQ(ReleaseRequests().size(), 2u);
    EXPECT_FALSE(Alive(refusedID));
    EXPECT_TRUE(Alive(attached->GetInstanceID()));
}

namespace
{
struct RefreshRecord
{
    int instanceID;
    int speedWhenRefreshed;
};
std::vector<RefreshRecord>& Refreshed()
{
    static std::vector<RefreshRecord> records;
    return records;
}

// A new script instance: default field values and a new wrapper.
void CreateBehaviourInstance(Object& behaviour)
{
    TestScriptBehaviour& script = static_cast<TestScriptBehaviour&>(behaviour);
    Refreshed().push_back({script.GetInstanceID(), script.speed});
    script.speed = 0;
    script.SetCachedScriptingObject(FakeWrapper(2));
}
} // namespace

TEST_F(GarbageCollectTest, ABehaviourThatLostItsWrapperGetsANewInstanceWithItsStoredFields)
{
    // A prefab reached only in the second marking, through an asset a script holds.
    GameObject* prefab = MakeGameObject("racer", false);
    TestScriptBehaviour* stored = static_cast<TestScriptBehaviour*>(
        Object::Produce(TestScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    prefab->AddComponentInternal(stored);
    stored->speed = 7;
    LoadingTestAsset* holder = MakeAsset(1, prefab);
    std::vector<Object*> written{prefab, prefab->GetComponentPtrAtIndex(0), stored, holder};
    WriteFile("prefabs.assets", written);
    for (Object* object : written)
        DestroySingleObject(object);

    PersistentManager& pm = GetPersistentManager();
    Object* loadedHolder = PPtrBase::Dereference(pm.PathLocalIDToInstanceID("prefabs.assets", 4));
    const int behaviourID = pm.PathLocalIDToInstanceID("prefabs.assets", 3);
    auto* behaviour = static_cast<TestScriptBehaviour*>(PPtrBase::Dereference(behaviourID));
    ASSERT_NE(loadedHolder, nullptr);
    ASSERT_NE(behaviour, nullptr);
    ASSERT_EQ(behaviour->speed, 7);
    behaviour->speed = 99; // changed at run time by the instance that is about to be lost
    loadedHolder->SetCachedScriptingObject(FakeWrapper(1));
    m_Scripting.held.insert(FakeWrapper(1));
    behaviour->SetCachedScriptingObject(FakeWrapper(3));

    // A run-time behaviour without a game object, reached the same way, loses its wrapper too.
    Object* lone = Object::Produce(TestScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    const int loneID = lone->GetInstanceID();
    lone->SetCachedScriptingObject(FakeWrapper(4));
    LoadingTestAsset* loneHolder = MakeAsset(2, lone);
    loneHolder->SetCachedScriptingObject(FakeWrapper(5));
    m_Scripting.held.insert(FakeWrapper(5));

    GetLevelLoadingHooks().createBehaviourInstance = CreateBehaviourInstance;
    Refreshed().clear();
    GarbageCollectSharedAssets(true);

    ASSERT_EQ(Refreshed().size(), 1u);
    EXPECT_EQ(Refreshed()[0].instanceID, behaviourID);
    EXPECT_EQ(Refreshed()[0].speedWhenRefreshed, 99);
    ASSERT_EQ(FindLoadedObjectByInstanceID(behaviourID), behaviour);
    EXPECT_EQ(behaviour->speed, 7); // read again from its file into the new instance
    EXPECT_EQ(behaviour->GetCachedScriptingObject(), FakeWrapper(2));
    EXPECT_EQ(behaviour->GetGameObjectPtr(),
              FindLoadedObjectByInstanceID(pm.PathLocalIDToInstanceID("prefabs.assets", 1)));
    EXPECT_FALSE(Alive(loneID));
    EXPECT_TRUE(Alive(loneHolder->GetInstanceID()));
}
