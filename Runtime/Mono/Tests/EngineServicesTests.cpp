#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Export/GameObjectExport.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/Tests/ScriptHostEnvironment.h"
#include "Runtime/TextAssets/TextAsset.h"
#include "Runtime/Utilities/LogAssert.h"
#include <atomic>
#include <gtest/gtest.h>

namespace
{
MonoReflectionType* TypeOf(MonoClass* klass)
{
    return mono_type_get_object(mono_domain_get(), mono_class_get_type(klass));
}

// A game object without any component.
GameObject* MakeBareGameObject()
{
    GameObject* go = Object::Produce<GameObject>();
    go->Reset();
    go->SetName("Bare");
    return go;
}

const CapturedLog* FindLog(const std::vector<CapturedLog>& log, const std::string& text)
{
    for (const CapturedLog& entry : log)
        if (entry.message == text)
            return &entry;
    return nullptr;
}

class ProbeOperation : public PreloadManagerOperation
{
public:
    void Perform() override
    {
        domainWhilePerforming = mono_domain_get();
        m_Done = true;
    }
    std::atomic<MonoDomain*> domainWhilePerforming{nullptr};
};
__attribute__((noinline)) uint32_t WeakWrapperNothingHolds()
{
    MonoObject* managed = mono_object_new(mono_domain_get(), EngineClass("GameObject"));
    return mono_gchandle_new_weakref(managed, false);
}

__attribute__((noinline)) void ScribbleStack()
{
    volatile char scratch[16384];
    for (size_t i = 0; i < sizeof(scratch); ++i)
        scratch[i] = 0;
}
} // namespace

TEST(ScriptHostEngineServices, InstalledWhenTheRuntimeStarts)
{
    LevelLoadingHooks& hooks = GetLevelLoadingHooks();
    EXPECT_NE(GetGameObjectUtilityScripting(), nullptr);
    ASSERT_NE(hooks.getCurrentDomain, nullptr);
    EXPECT_EQ(hooks.getCurrentDomain(), mono_get_root_domain());
    EXPECT_NE(hooks.attachThread, nullptr);
    EXPECT_NE(hooks.detachThread, nullptr);
    ASSERT_NE(hooks.collectGarbage, nullptr);
    // The unused-asset collection's teardown and new instances of script behaviours.
    EXPECT_NE(hooks.releaseBehaviour, nullptr);
    EXPECT_NE(hooks.createBehaviourInstance, nullptr);

    // A wrapper that nothing holds is gone after a collection. The collector scans the native stack
    // conservatively, so the wrapper is made in a frame of its own and that stack is overwritten before
    // collecting: no stale copy of its address is left for the scan to find.
    const uint32_t weak = WeakWrapperNothingHolds();
    ScribbleStack();
    for (int i = 0; i < 3 && mono_gchandle_get_target(weak) != nullptr; ++i)
        hooks.collectGarbage();
    EXPECT_EQ(mono_gchandle_get_target(weak), nullptr);
    mono_gchandle_free(weak);
}

TEST(ScriptHostEngineServices, TheLoadingThreadRunsAttachedToTheRuntime)
{
    // A thread that never attached has no domain.
    std::atomic<MonoDomain*> unattached{reinterpret_cast<MonoDomain*>(1)};
    std::thread([&] { unattached = mono_domain_get(); }).join();
    EXPECT_EQ(unattached.load(), nullptr);

    PreloadManager& preload = GetPreloadManager();
    ProbeOperation* op = new ProbeOperation;
    preload.AddToQueue(op);
    preload.UpdatePreloadingSingleStep();
    preload.WaitForAllAsyncOperationsToComplete();
    EXPECT_EQ(op->domainWhilePerforming.load(), mono_get_root_domain());
    preload.Stop();
    EXPECT_FALSE(preload.IsRunning());
    op->Release();
}

TEST(ScriptHostEngineServices, ScriptClassQueries)
{
    GameObjectUtilityScripting& scripting = *GetGameObjectUtilityScripting();
    MonoClass* behaviour = EngineClass("MonoBehaviour");
    MonoClass* component = EngineClass("Component");
    MonoClass* list = FindCoreLibraryClass("System.Collections", "IEnumerable");
    MonoClass* genericList = FindClassInLoadedAssemblies("System.Collections.Generic", "List`1");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(genericList, nullptr);

    EXPECT_TRUE(scripting.IsSubclassOf(behaviour, component));
    EXPECT_TRUE(scripting.IsSubclassOf(behaviour, behaviour));
    EXPECT_FALSE(scripting.IsSubclassOf(component, behaviour));
    EXPECT_TRUE(scripting.IsSubclassOf(genericList, list)); // through an interface
    EXPECT_TRUE(scripting.IsInterface(list));
    EXPECT_FALSE(scripting.IsInterface(behaviour));
    EXPECT_TRUE(scripting.IsGeneric(genericList));
    EXPECT_FALSE(scripting.IsGeneric(behaviour));
    EXPECT_EQ(scripting.GetManagedClassForClassID(ClassID(Transform)), EngineClass("Transform"));
    // The engine's own classes declare no requirements.
    EXPECT_TRUE(scripting.GetRequiredComponentTypes(behaviour).empty());

    MonoScript* script = GetMonoManager().CreateScriptForClass(behaviour);
    EXPECT_EQ(scripting.FindScriptByClass(behaviour), static_cast<Object*>(script));
    EXPECT_EQ(scripting.GetScriptClass(*script), behaviour);
    EXPECT_EQ(scripting.GetScriptClassState(*script), 0);
    EXPECT_EQ(scripting.GetScriptFullClassName(*script), "VantleEngine.MonoBehaviour");
    DestroySingleObject(script);
}

TEST(ScriptHostEngineServices, BundleAssetsMatchTheirScriptSideTypes)
{
    GameObject* go = CreateGameObjectWithComponents("Car", "Transform", nullptr);
    Transform* transform = go->QueryComponent<Transform>();
    TextAsset* text = Object::Produce<TextAsset>();
    AssetBundle* bundle = Object::Produce<AssetBundle>();
    bundle->m_Container.insert({"car", AssetBundle::AssetInfo{0, 0, PPtr<Object>(go)}});
    bundle->m_Container.insert({"notes", AssetBundle::AssetInfo{0, 0, PPtr<Object>(text)}});

    EXPECT_EQ(bundle->LoadAsset("car", EngineClass("GameObject")), go);
    EXPECT_EQ(bundle->LoadAsset("car", EngineClass("Transform")),
              transform); // a component of the game object
    EXPECT_EQ(bundle->LoadAsset("car", EngineClass("Component")), transform);
    EXPECT_EQ(bundle->LoadAsset("car", EngineClass("TextAsset")), nullptr);
    EXPECT_EQ(bundle->LoadAsset("notes", EngineClass("Object")), text);
    EXPECT_EQ(bundle->LoadAllAssets(EngineClass("TextAsset")), std::vector<Object*>{text});
    EXPECT_EQ(bundle->LoadAllAssets(EngineClass("Object")).size(), 2u);

    // Script hashes come from the loaded script of the same full name; unknown scripts pass.
    MonoScript* script = GetMonoManager().CreateScriptForClass(EngineClass("MonoBehaviour"));
    struct Case
    {
        const char* className;
        UInt32 hash;
        bool compatible;
    } cases[] = {{"MonoBehaviour", script->GetPropertiesHash(), true},
                 {"MonoBehaviour", script->GetPropertiesHash() + 7, false},
                 {"NoSuchScript", 12345, true}};
    for (const Case& c : cases)
    {
        bundle->m_ScriptCompatibility = {
            AssetBundle::ScriptInfo{c.className, "VantleEngine", "VantleEngine", c.hash}};
        TakeCapturedLog();
        EXPECT_EQ(TestAssetBundleScriptCompatibility(*bundle), c.compatible) << c.className << " " << c.hash;
        EXPECT_EQ(HasLogContaining(TakeCapturedLog(),
                                   "VantleEngine.MonoBehaviour script serialization hash does "
                                   "not match"),
                  !c.compatible);
    }
    DestroySingleObject(script);
    DestroySingleObject(bundle);
    DestroySingleObject(text);
    DestroyObjectHighLevel(go);
}

TEST(GameObjectExport, CreatedGameObjectIsWrappedByTheCallingObject)
{
    struct Case
    {
        const char* name;
        const char* expected;
    } cases[] = {{nullptr, "New Game Object"}, {"", ""}, {"Car", "Car"}};
    for (const Case& c : cases)
    {
        MonoObject* managed = mono_object_new(mono_domain_get(), EngineClass("GameObject"));
        const uint32_t pin = mono_gchandle_new(managed, true);
        GameObject* go = CreateGameObjectForScript(c.name, managed);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->GetName(), std::string(c.expected));
        EXPECT_TRUE(go->IsActive());
        ASSERT_EQ(go->GetComponentCount(), 1);
        EXPECT_NE(go->QueryComponent<Transform>(), nullptr);
        EXPECT_EQ(GetOrCreateManagedWrapper(go), managed);
        EXPECT_EQ(GetWrapperInstanceID(managed), go->GetInstanceID());
        EXPECT_EQ(GetWrapperCachedPtr(managed), go);
        DestroyObjectHighLevel(go);
        mono_gchandle_free(pin);
    }
}

TEST(GameObjectExport, AddComponentByTypeGivesTheWrapperOrLogsWhy)
{
    GameObject* go = MakeBareGameObject();
    TakeCapturedLog();

    EXPECT_EQ(AddComponentWithScriptType(*go, nullptr), nullptr);
    EXPECT_TRUE(TakeCapturedLog().empty());

    MonoObject* transform = AddComponentWithScriptType(*go, TypeOf(EngineClass("Transform")));
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(mono_object_get_class(transform), EngineClass("Transform"));
    EXPECT_EQ(GetWrapperCachedPtr(transform), go->QueryComponent<Transform>());

    EXPECT_EQ(AddComponentWithScriptType(*go, TypeOf(EngineClass("Transform"))), nullptr);
    const std::vector<CapturedLog> log = TakeCapturedLog();
    const CapturedLog* entry =
        FindLog(log, "Can't add component 'Transform' to Bare because such a component is already added "
                     "to the game object!");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->file, "Runtime/Export/GameObjectExport");
    EXPECT_EQ(entry->line, 69);
    EXPECT_EQ(entry->mode, static_cast<unsigned>(kLogModeLog));
    EXPECT_EQ(entry->instanceID, go->GetInstanceID());
    EXPECT_EQ(go->GetComponentCount(), 1);
    DestroyObjectHighLevel(go);
}

TEST(GameObjectExport, AddComponentByNameGivesTheWrapperOrLogsWhy)
{
    GameObject* go = MakeBareGameObject();
    TakeCapturedLog();

    MonoObject* transform = AddComponentByClassNameForScript(*go, "VantleEngine.Transform");
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(GetWrapperCachedPtr(transform), go->QueryComponent<Transform>());

    EXPECT_EQ(AddComponentByClassNameForScript(*go, "NoSuchComponent"), nullptr);
    const std::vector<CapturedLog> log = TakeCapturedLog();
    const CapturedLog* entry =
        FindLog(log, "Can't add component because class 'NoSuchComponent' doesn't exist!");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->file, "Runtime/Export/GameObjectExport");
    EXPECT_EQ(entry->line, 29);
    EXPECT_EQ(entry->mode, static_cast<unsigned>(kLogModeLog));
    EXPECT_EQ(entry->instanceID, go->GetInstanceID());
    EXPECT_EQ(go->GetComponentCount(), 1);
    DestroyObjectHighLevel(go);
}
