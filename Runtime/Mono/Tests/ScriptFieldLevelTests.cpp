/*
 * Takes script components with many kinds of fields through a serialized file and back, and
 * through a clone. ScriptLevel builds the objects and fills the managed instances, and the fixture
 * writes them under local IDs 1 to 4, destroys the originals, loads the file and looks the objects
 * up by those IDs. The scripts are written and loaded first, so that the components can refer to
 * script assets from a file. A loaded level is then written again and compared byte for byte, or
 * put through the unused-asset collection and cloned.
 */
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/CloneObject.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/GarbageCollectSharedAssets.h"
#include "Runtime/Mono/MonoBehaviourSerialization.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/Tests/ScriptFieldTestSupport.h"
#include "Runtime/Mono/Tests/ScriptHostEnvironment.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Tools/Common/SerializedFileWriter.h"
#include <cstdlib>
#include <thread>

namespace
{
MonoArray* NewArray(MonoClass* elementClass, int count)
{
    return mono_array_new(mono_domain_get(), elementClass, uintptr_t(count));
}

// The class comes from the field's declared type, so the list has the right element type. Its
// constructor is run, and the list is stored in the owner before it is returned.
MonoObject* NewList(MonoObject* owner, const char* field)
{
    MonoClass* listClass = mono_class_from_mono_type(mono_field_get_type(FieldOf(owner, field)));
    MonoObject* list = mono_object_new(mono_domain_get(), listClass);
    mono_runtime_object_init(list);
    SetObjectField(owner, field, list);
    return list;
}

// Sets the list's backing array and item count directly. The array may be longer than count, as
// with "floats", but not shorter.
void SetListItems(MonoObject* list, MonoArray* items, int count)
{
    mono_field_set_value(list, FieldOf(list, "_items"), items);
    FieldValue<SInt32>(list, "_size") = count;
}

// A game object holding a Transform, an EnemyScript and an AllKinds component with a value in every field.
struct ScriptLevel
{
    // Plain pointers without ownership: copying a ScriptLevel copies no objects, and they go away
    // only when Destroy is called.
    GameObject* go = nullptr;
    Transform* transform = nullptr;
    MonoBehaviour* enemy = nullptr;
    MonoBehaviour* all = nullptr;

    void Make()
    {
        go = Object::Produce<GameObject>();
        go->Reset();
        go->SetName("Car");
        transform = Object::Produce<Transform>();
        transform->Reset();
        go->AddComponentInternal(transform);
        // The enemy component is made before the AllKinds one, because a field of the latter
        // refers to the enemy's managed instance.
        enemy = MakeScriptComponent("EnemyScript");
        go->AddComponentInternal(enemy);
        FieldValue<SInt32>(enemy->GetInstance(), "hp") = 5;
        all = MakeScriptComponent("AllKinds");
        go->AddComponentInternal(all);

        MonoObject* o = all->GetInstance();
        // A managed bool field takes one byte, hence UInt8; a wider write would run into the
        // neighbouring field.
        FieldValue<UInt8>(o, "flag") = 1;
        // 200 does not fit a signed byte, which would read it as -56.
        FieldValue<UInt8>(o, "small") = 200;
        FieldValue<SInt32>(o, "number") = -12345;
        FieldValue<float>(o, "ratio") = 0.125f;
        FieldValue<double>(o, "precise") = 3.5;
        SetObjectField(o, "text", CreateManagedString("garage"));
        float* floats = &FieldValue<float>(o, "v2");
        // Each of these fields is a struct of consecutive floats, filled through a pointer to its
        // first one. The count must match the struct, since writing more would overwrite the
        // fields behind it.
        for (const char* name : {"v2", "v3", "v4", "area", "rotation", "matrix", "box", "tint"})
        {
            floats = &FieldValue<float>(o, name);
            const int count = std::string(name) == "matrix" ? 16
                              : std::string(name) == "box"  ? 6
                              : std::string(name) == "v2"   ? 2
                              : std::string(name) == "v3"   ? 3
                                                            : 4;
            // Values rise in steps of 0.5 from a base given by the first letter of the field name.
            // For "tint" ('t' is 116) they are 116.5, 117, 117.5 and 118, so neighbouring elements
            // differ.
            for (int i = 0; i < count; ++i)
                floats[i] = float(i + 1) * 0.5f + float(name[0]);
        }
        // Four different byte values, so no two channels are equal.
        FieldValue<UInt32>(o, "colour") = 0x04030201;
        FieldValue<SInt32>(o, "mask") = 0x10;
        // This enum is stored in one byte and the next one in four, so the access type has to
        // follow the underlying type.
        FieldValue<UInt8>(o, "byteEnum") = 2;
        FieldValue<SInt32>(o, "intEnum") = 1;
        // Engine objects are referenced through their managed wrapper, while the enemy field below
        // takes the script instance itself.
        MonoObject* transformWrapper = GetOrCreateManagedWrapper(transform);
        SetObjectField(o, "target", transformWrapper);
        SetObjectField(o, "enemy", enemy->GetInstance());

        MonoArray* ints = NewArray(mono_get_int32_class(), 3);
        for (int i = 0; i < 3; ++i)
            mono_array_set(ints, SInt32, i, i * 10);
        SetObjectField(o, "ints", ints);
        // Four slots with only two in use: the stored list has to follow the item count, not the
        // length of the backing array.
        MonoArray* floatItems = NewArray(mono_get_single_class(), 4);
        mono_array_set(floatItems, float, 0, 1.5f);
        mono_array_set(floatItems, float, 1, 2.5f);
        SetListItems(NewList(o, "floats"), floatItems, 2);
        // Five one-byte elements, a length that is no multiple of four. New arrays are zeroed, so
        // only index 3 is true.
        MonoArray* bools = NewArray(mono_get_boolean_class(), 5);
        mono_array_set(bools, UInt8, 3, 1);
        SetObjectField(o, "bools", bools);
        MonoArray* strings = NewArray(mono_get_string_class(), 2);
        // Element 0 stays null, which covers a missing string. References are stored with
        // mono_array_setref, which informs the garbage collector; plain values use mono_array_set.
        mono_array_setref(strings, 1, CreateManagedString("second"));
        SetObjectField(o, "strings", strings);
        MonoArray* points = NewArray(GetMonoManager().GetCommonClasses().vector3, 2);
        // mono_array_set steps by the size of the type it is given, so the index counts floats,
        // not points: 1 * 3 + 1 = 4.
        mono_array_set(points, float, 4, 9.0f); // points[1].y
        SetObjectField(o, "points", points);
        MonoArray* matrices = NewArray(GetMonoManager().GetCommonClasses().matrix4x4, 1);
        mono_array_set(matrices, float, 7, 4.0f);
        SetObjectField(o, "matrices", matrices);
        MonoArray* colours = NewArray(GetMonoManager().GetCommonClasses().color32, 1);
        mono_array_set(colours, UInt32, 0, 0xFF00FF00u);
        SetObjectField(o, "colours", colours);
        MonoClass* itemClass = FixtureClass("Item");
        MonoArray* items = NewArray(itemClass, 2);
        for (int i = 0; i < 2; ++i)
        {
            MonoObject* item = CreateDefaultScriptObject(itemClass);
            FieldValue<SInt32>(item, "id") = 70 + i;
            mono_array_setref(items, i, item);
        }
        SetObjectField(o, "items", items);
        // The second element stays null, so the array covers both a set and an empty object
        // reference.
        MonoArray* targets = NewArray(mono_object_get_class(transformWrapper), 2);
        mono_array_setref(targets, 0, transformWrapper);
        SetObjectField(o, "targets", targets);
        MonoArray* targetItems = NewArray(mono_object_get_class(transformWrapper), 1);
        mono_array_setref(targetItems, 0, transformWrapper);
        SetListItems(NewList(o, "targetList"), targetItems, 1);
    }

    // The objects under local IDs 1 to 4 of a file named path (the scripts live in their own file).
    void Add(SerializedFileWriter& writer) const
    {
        // Loaded and ExpectSameFile rely on these numbers: 1 is the game object, 2 the transform,
        // 3 the enemy and 4 the AllKinds component.
        writer.AddObject(1, *go);
        writer.AddObject(2, *transform);
        writer.AddObject(3, *enemy);
        writer.AddObject(4, *all);
    }

    void Destroy()
    {
        // Components go before the game object that holds them. The pointers are not cleared, so
        // the struct must not be used for access afterwards.
        for (Object* object : std::initializer_list<Object*>{all, enemy, transform, go})
            DestroySingleObject(object);
    }
};

class ScriptFieldLevel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Created only if there is none yet. TearDown leaves it in place, so later tests share it.
        if (GetPersistentManagerPtr() == nullptr)
            VANTLE_NEW(PathNamePersistentManager, kMemDefault)(0, 2);
        // mkdtemp replaces the six X characters in place, so the name has to be a writable array
        // and not a string literal.
        char name[] = "/tmp/vantle-script-fields-XXXXXX";
        m_Folder = mkdtemp(name);
    }
    void TearDown() override
    {
        const std::string command = "rm -rf '" + m_Folder + "'";
        if (system(command.c_str()) != 0)
            ADD_FAILURE() << command;
    }

    // The script assets written to their own file and loaded back from it.
    void LoadScripts()
    {
        const std::string path = m_Folder + "/scripts.assets";
        SerializedFileWriter writer(path);
        writer.AddObject(1, *FixtureScript("EnemyScript"));
        writer.AddObject(2, *FixtureScript("AllKinds"));
        ASSERT_TRUE(writer.WriteToFile(path));
        // The order fixes the indices in m_Scripts: 0 is EnemyScript, 1 is AllKinds.
        for (SInt32 local : {1, 2})
        {
            MonoScript* script = dynamic_cast<MonoScript*>(GetPersistentManager().LoadObject(
                GetPersistentManager().PathLocalIDToInstanceID(path, local)));
            ASSERT_NE(script, nullptr);
            ASSERT_NE(script->GetScriptClass(), nullptr);
            m_Scripts.push_back(script);
        }
    }

    // A level whose components name the loaded script assets.
    ScriptLevel MakeWithLoadedScripts()
    {
        LoadScripts();
        ScriptLevel level;
        level.Make();
        // Make has already written the field values into the instances. Passing each instance
        // along with the loaded script keeps it, and its values, on the component.
        level.enemy->SetScript(PPtr<MonoScript>(m_Scripts[0]), level.enemy->GetInstance());
        level.all->SetScript(PPtr<MonoScript>(m_Scripts[1]), level.all->GetInstance());
        return level;
    }

    // The four objects of a file loaded on the main thread.
    static void LoadOnMainThread(const std::string& path)
    {
        PersistentManager& manager = GetPersistentManager();
        for (SInt32 local = 1; local <= 4; ++local)
            ASSERT_NE(manager.LoadObject(manager.PathLocalIDToInstanceID(path, local)), nullptr) << local;
    }

    // The loaded level of a file, in local-ID order.
    ScriptLevel Loaded(const std::string& path)
    {
        // Looks up objects that are already loaded and does not load them itself. A missing object
        // or one of another type leaves a null pointer, which the tests check for.
        PersistentManager& manager = GetPersistentManager();
        ScriptLevel level;
        level.go = dynamic_cast<GameObject*>(
            Object::IDToPointerThreadSafe(manager.PathLocalIDToInstanceID(path, 1)));
        level.transform =
            dynamic_cast<Transform*>(Object::IDToPointerThreadSafe(manager.PathLocalIDToInstanceID(path, 2)));
        level.enemy = dynamic_cast<MonoBehaviour*>(
            Object::IDToPointerThreadSafe(manager.PathLocalIDToInstanceID(path, 3)));
        level.all = dynamic_cast<MonoBehaviour*>(
            Object::IDToPointerThreadSafe(manager.PathLocalIDToInstanceID(path, 4)));
        return level;
    }

    // The loaded objects written again under the same file name give the same file, byte for byte.
    void ExpectSameFile(const ScriptLevel& loaded, const std::string& path,
                        const dynamic_array<UInt8>& original)
    {
        ASSERT_NE(loaded.go, nullptr);
        ASSERT_NE(loaded.transform, nullptr);
        ASSERT_NE(loaded.enemy, nullptr);
        ASSERT_NE(loaded.all, nullptr);
        ASSERT_NE(loaded.all->GetInstance(), nullptr);
        MonoObject* o = loaded.all->GetInstance();
        // References must lead to the objects of the loaded level: the wrapper of the loaded
        // transform and the instance of the loaded enemy.
        EXPECT_EQ(ObjectField(o, "target"), GetOrCreateManagedWrapper(loaded.transform));
        EXPECT_EQ(ObjectField(o, "enemy"), loaded.enemy->GetInstance());
        EXPECT_EQ(FieldValue<SInt32>(loaded.enemy->GetInstance(), "hp"), 5);
        EXPECT_EQ(ManagedStringToString(reinterpret_cast<MonoString*>(ObjectField(o, "text"))), "garage");
        EXPECT_EQ(FieldValue<SInt32>(ObjectField(o, "floats"), "_size"), 2);

        SerializedFileWriter writer(path);
        writer.AddObject(1, *loaded.go);
        writer.AddObject(2, *loaded.transform);
        writer.AddObject(3, *loaded.enemy);
        writer.AddObject(4, *loaded.all);
        dynamic_array<UInt8> again;
        // Written to memory, so the file on disk stays as it was loaded.
        ASSERT_TRUE(writer.WriteToBuffer(again));
        // The byte comparison covers the stored fields that are not looked at one by one above.
        EXPECT_EQ(ToVector(again), ToVector(original));
    }

    std::string m_Folder;
    // Filled by LoadScripts in a fixed order and read by index.
    std::vector<MonoScript*> m_Scripts;
};
} // namespace

TEST_F(ScriptFieldLevel, ScriptComponentsComeBackFieldForFieldOnTheMainAndTheLoadingThread)
{
    ScriptLevel level = MakeWithLoadedScripts();
    const std::string mainPath = m_Folder + "/level-main";
    const std::string threadPath = m_Folder + "/level-thread";
    dynamic_array<UInt8> mainFile, threadFile;
    // Each path is written twice with separate writers of the same name: once to memory for the
    // later comparison, once to disk for loading.
    for (const auto& [path, bytes] : {std::pair{mainPath, &mainFile}, std::pair{threadPath, &threadFile}})
    {
        SerializedFileWriter writer(path);
        level.Add(writer);
        ASSERT_TRUE(writer.WriteToBuffer(*bytes));
        SerializedFileWriter file(path);
        level.Add(file);
        ASSERT_TRUE(file.WriteToFile(path));
    }
    // The originals are destroyed before loading, so what is checked below can only come from the
    // files.
    level.Destroy();

    // The main thread.
    LoadOnMainThread(mainPath);
    ExpectSameFile(Loaded(mainPath), mainPath, mainFile);

    // The loading thread, attached to the runtime, then integration on the main thread.
    PersistentManager& manager = GetPersistentManager();
    std::vector<SInt32> locals, ids;
    std::thread loader(
        [&]
        {
            // The thread has to be attached to the runtime before loading creates managed
            // instances on it, and it detaches before it ends.
            ScriptingThreadAttach(mono_get_root_domain());
            manager.LoadObjectsThreaded(threadPath, locals, ids, -1, false, nullptr);
            ScriptingThreadDetach();
        });
    // The thread fills locals and ids by reference, so they may be read only after the join.
    loader.join();
    EXPECT_EQ(ids.size(), 4u);
    // Objects loaded on another thread are integrated here, before Loaded looks them up.
    manager.IntegrateAllThreadedObjects();
    ExpectSameFile(Loaded(threadPath), threadPath, threadFile);

    Loaded(mainPath).Destroy();
    Loaded(threadPath).Destroy();
}

// A prefab that only a script holds: the unused-asset collection lets its behaviours' managed instances go,
// gives them new ones and reads their stored fields back; a clone of it then copies every field.
TEST_F(ScriptFieldLevel, APrefabThatLostItsInstancesToTheUnusedAssetCollectionClonesWhole)
{
    ScriptLevel level = MakeWithLoadedScripts();
    const std::string path = m_Folder + "/prefab";
    SerializedFileWriter file(path);
    level.Add(file);
    ASSERT_TRUE(file.WriteToFile(path));
    level.Destroy();

    LoadOnMainThread(path);
    ScriptLevel prefab = Loaded(path);
    // A strong, unpinned handle plays the part of the script that holds the prefab: it keeps the
    // game object's wrapper alive through the collection. It has to be freed by hand, which
    // happens after the last checks.
    const uint32_t held = mono_gchandle_new(GetOrCreateManagedWrapper(prefab.go), false);
    GarbageCollectSharedAssets(true);

    // Looked up again by ID, so the checks do not depend on pointers taken before the collection.
    prefab = Loaded(path);
    ASSERT_NE(prefab.all, nullptr);
    ASSERT_NE(prefab.all->GetInstance(), nullptr);
    ASSERT_NE(prefab.enemy->GetInstance(), nullptr);
    EXPECT_EQ(ManagedStringToString(reinterpret_cast<MonoString*>(ObjectField(prefab.all->GetInstance(), "text"))),
              "garage");
    // Drops earlier entries, so the search below sees only what cloning logged.
    TakeCapturedLog();
    GameObject* clone = dynamic_cast<GameObject*>(CloneObject(prefab.go));
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(HasLogContaining(TakeCapturedLog(), "is corrupted"));
    MonoBehaviour* all = nullptr;
    MonoBehaviour* enemy = nullptr;
    // The cast skips components that are no behaviours, such as the transform. The conditional
    // picks which of the two variables is assigned, by whether the script is EnemyScript.
    for (int i = 0; i < clone->GetComponentCount(); ++i)
        if (MonoBehaviour* b = dynamic_cast<MonoBehaviour*>(clone->GetComponentPtrAtIndex(i)))
            (b->GetScript() == m_Scripts[0] ? enemy : all) = b;
    ASSERT_NE(all, nullptr);
    ASSERT_NE(enemy, nullptr);
    MonoObject* o = all->GetInstance();
    EXPECT_EQ(ManagedStringToString(reinterpret_cast<MonoString*>(ObjectField(o, "text"))), "garage");
    EXPECT_EQ(FieldValue<SInt32>(o, "number"), -12345);
    // The reference has to be moved to the clone's own enemy; one still leading to the prefab's
    // enemy would fail here.
    EXPECT_EQ(ObjectField(o, "enemy"), enemy->GetInstance());
    EXPECT_EQ(FieldValue<SInt32>(enemy->GetInstance(), "hp"), 5);

    mono_gchandle_free(held);
    // The clone and the prefab are separate sets of objects, so each is destroyed by itself.
    DestroyObjectHighLevel(clone, false);
    Loaded(path).Destroy();
}
