/*
 * Exercises the helpers between native code and Mono: picking a source position from a stack
 * trace, converting strings, inspecting boxed values, binding managed wrappers to native objects
 * and attaching threads. Most tests call a helper directly and compare its result with a known
 * value, including null and malformed input. The wrapper and thread tests also depend on order:
 * wrappers are checked before and after the native object is destroyed, and worker threads are
 * held at a meeting point so that they really compete.
 */
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/Tests/ScriptHostEnvironment.h"
#include "Runtime/TextAssets/TextAsset.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

TEST(ScriptFileAndLine, FirstUsableFrame)
{
    const std::string base = GetRelativePathRoot();
    // The cases fix the order of preference. A relative path or one below the project root wins
    // over earlier frames with other absolute paths: in the second case /src/Engine.cs:5 and
    // /abs/Other.cs:8 are passed over for Scripts/Run.cs:40. If there are only foreign absolute
    // paths, the first is used, as with /one/A.cs:1. Backslashes come back as forward slashes.
    struct Case
    {
        std::string trace;
        std::string file;
        int line;
    } cases[] = {
        {"Game:Update() (at Scripts/Game.cs:12)\n", "Scripts/Game.cs", 12},
        {"Engine:Call() (at /src/Engine.cs:5)\nGame:Update() (at /abs/Other.cs:8)\nGame:Run() (at "
         "Scripts/Run.cs:40)\n",
         "Scripts/Run.cs", 40},
        {"Game:Update() (at " + base + "/Managed/Game.cs:3)\nGame:Run() (at Scripts/Run.cs:9)\n",
         base + "/Managed/Game.cs", 3},
        {"A:B() (at /one/A.cs:1)\nC:D() (at /two/C.cs:2)\n", "/one/A.cs", 1},
        {"Game:Win() (at Scripts\\Win.cs:7)\n", "Scripts/Win.cs", 7},
        {"Game:Update()\n", "unchanged", -7},
        // Frames without debug information name their module instead of a file.
        {"System.Int32.Parse (System.String s) (at <12b418a7818c4ca0893feeaaf67f1e7f>:0)\nGame.Car.Drive () "
         "(at Scripts/Car.cs:42)\n",
         "Scripts/Car.cs", 42},
        {"Engine.A () (at /src/A.cs:5)\nSystem.B () (at <0c1e>:0)\nGame.C () (at Scripts/C.cs:6)\n",
         "Scripts/C.cs", 6},
        {"System.Int32.Parse (System.String s) (at <12b4>:0)\n", "unchanged", -7},
    };
    for (const Case& c : cases)
    {
        // Recognisable starting values show that a trace without a usable frame leaves both
        // outputs untouched.
        std::string file = "unchanged";
        int line = -7;
        FindScriptFileAndLine(c.trace.c_str(), line, file);
        EXPECT_EQ(file, c.file) << c.trace;
        EXPECT_EQ(line, c.line) << c.trace;
    }
}

TEST(ManagedStrings, BothConversionPathsGiveTheSameText)
{
    // The lengths lie on both sides of 256, and bytes and characters differ in the non-ASCII
    // cases: 255 letters plus one two-byte character make 257 bytes but only 256 UTF-16 units.
    const std::string cases[] = {"", std::string(256, 'a'), std::string(257, 'b'),
                                 std::string(255, 'c') + "\xc3\xa9", "\xe6\x97\xa5\xe6\x9c\xac"};
    for (const std::string& text : cases)
        EXPECT_EQ(ManagedStringToString(StringToManagedString(text)), text) << text.size();
    EXPECT_EQ(ManagedStringToString(nullptr), "");
    // A null pointer becomes an empty managed string, not a null one.
    MonoString* empty = CreateManagedString(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(mono_string_length(empty), 0);
    // The byte 0xff never occurs in valid UTF-8. The whole text is given up for an empty string;
    // the valid "ab" before it is not kept.
    MonoString* invalid = CreateManagedString("ab\xff");
    ASSERT_NE(invalid, nullptr);
    EXPECT_EQ(mono_string_length(invalid), 0);
}

TEST(ManagedValues, BoxedTrueAndDefaultConstructor)
{
    MonoBoolean yes = 1, no = 0;
    int one = 1;
    EXPECT_TRUE(IsBoxedTrue(mono_value_box(mono_domain_get(), mono_get_boolean_class(), &yes)));
    EXPECT_FALSE(IsBoxedTrue(mono_value_box(mono_domain_get(), mono_get_boolean_class(), &no)));
    // The boxed type counts as well as the value: an int holding 1 is not a boxed true.
    EXPECT_FALSE(IsBoxedTrue(mono_value_box(mono_domain_get(), mono_get_int32_class(), &one)));
    EXPECT_FALSE(IsBoxedTrue(nullptr));

    // A constructor that throws nothing leaves the out-parameter null.
    MonoClass* uri = mono_class_from_name(mono_get_corlib(), "System.Text", "StringBuilder");
    MonoObject* builder = mono_object_new(mono_domain_get(), uri);
    // Starts as a non-null marker, so a null afterwards proves that the call itself wrote the
    // out-parameter. The marker must never be dereferenced.
    MonoObject* exception = reinterpret_cast<MonoObject*>(1);
    RunDefaultConstructor(builder, &exception);
    EXPECT_EQ(exception, nullptr);
}

TEST(ManagedWrappers, OneWrapperPerObjectAndClearedOnDestroy)
{
    TextAsset* asset = Object::Produce<TextAsset>();
    MonoObject* wrapper = GetOrCreateManagedWrapper(asset);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(GetOrCreateManagedWrapper(asset), wrapper);
    EXPECT_EQ(InstanceIDToManagedWrapper(asset->GetInstanceID()), wrapper);
    EXPECT_EQ(GetWrapperInstanceID(wrapper), asset->GetInstanceID());
    EXPECT_EQ(GetWrapperCachedPtr(wrapper), asset);
    EXPECT_NE(asset->GetScriptGCHandle(), 0u);
    EXPECT_EQ(mono_gchandle_get_target(asset->GetScriptGCHandle()), wrapper);

    TextAsset* other = Object::Produce<TextAsset>();
    MonoObject* otherWrapper = GetOrCreateManagedWrapper(other);
    EXPECT_TRUE(CompareBaseObjects(wrapper, wrapper));
    EXPECT_FALSE(CompareBaseObjects(wrapper, otherWrapper));
    EXPECT_FALSE(CompareBaseObjects(wrapper, nullptr));

    // Read now because the asset is gone after the next line, while its wrapper and the ID are
    // still examined.
    const int id = asset->GetInstanceID();
    DestroySingleObject(asset);
    // Destroying the native object clears the wrapper's pointer but keeps its instance ID. Such a
    // wrapper compares equal to null, yet not to the wrapper of another live object.
    EXPECT_EQ(GetWrapperCachedPtr(wrapper), nullptr);
    EXPECT_EQ(GetWrapperInstanceID(wrapper), id);
    EXPECT_TRUE(CompareBaseObjects(wrapper, nullptr));
    EXPECT_FALSE(CompareBaseObjects(wrapper, otherWrapper));
    EXPECT_EQ(InstanceIDToManagedWrapper(id), nullptr);
    EXPECT_EQ(InstanceIDToManagedWrapper(0), nullptr);
    EXPECT_EQ(GetOrCreateManagedWrapper(nullptr), nullptr);
    DestroySingleObject(other);
}

// Two threads each create a managed object and try to bind it to the same asset. Both must get the
// same wrapper back, and it must be the one the asset holds. Repeating this 20 times gives the
// threads more chances to overlap.
TEST(ManagedWrappers, RacingBindersEndWithOneWrapper)
{
    for (int round = 0; round < 20; ++round)
    {
        TextAsset* asset = Object::Produce<TextAsset>();
        std::atomic<int> ready{0};
        MonoObject* results[2] = {};
        auto bind = [&](int slot)
        {
            ASSERT_NE(ScriptingThreadAttach(mono_get_root_domain()), nullptr);
            MonoObject* fresh = CreateManagedObjectForClassID(ClassID(TextAsset));
            // The pinned handle keeps the new object alive and in place while the thread waits; it
            // is released only after binding.
            uint32_t pin = mono_gchandle_new(fresh, true);
            ready.fetch_add(1);
            // Neither thread goes on until both have an object ready, so the two bind calls start
            // close together.
            while (ready.load() < 2)
                std::this_thread::yield();
            results[slot] = BindManagedWrapper(fresh, asset);
            mono_gchandle_free(pin);
            ScriptingThreadDetach();
        };
        std::thread a(bind, 0), b(bind, 1);
        a.join();
        b.join();
        EXPECT_EQ(results[0], results[1]);
        EXPECT_EQ(ToMono(asset->GetCachedScriptingObject()), results[0]);
        DestroySingleObject(asset);
    }
}

// Five threads compete for four places, so exactly one must be refused. The mutex guards attached
// and release; the two counters are atomic because workers raise them outside the lock.
TEST(ScriptingThreads, AttachIsCountedAndLimitedToFourThreads)
{
    std::mutex mutex;
    std::condition_variable changed;
    int attached = 0;
    bool release = false;
    std::atomic<int> refused{0};
    std::atomic<int> failures{0};

    auto worker = [&]
    {
        MonoThread* first = ScriptingThreadAttach(mono_get_root_domain());
        if (first == nullptr)
        {
            refused.fetch_add(1);
            std::lock_guard<std::mutex> lock(mutex);
            // A refused thread is counted too; without this the main thread would wait for a total
            // of five that never comes.
            ++attached;
            changed.notify_all();
            return;
        }
        // Twice attached, once detached: still attached and able to run managed code.
        if (ScriptingThreadAttach(mono_get_root_domain()) != first || !ScriptingThreadDetach())
            failures.fetch_add(1);
        if (ManagedStringToString(CreateManagedString("attached")) != "attached")
            failures.fetch_add(1);
        {
            std::unique_lock<std::mutex> lock(mutex);
            ++attached;
            changed.notify_all();
            // Attached threads keep their place until all five have tried. If one left early, the
            // fifth could take its place and nobody would be refused.
            changed.wait(lock, [&] { return release; });
        }
        // Two attaches allow two successful detaches. The first was made above, so this one
        // succeeds and the next must return false.
        if (!ScriptingThreadDetach() || ScriptingThreadDetach())
            failures.fetch_add(1);
    };

    std::vector<std::thread> threads;
    for (int i = 0; i < 5; ++i)
        threads.emplace_back(worker);
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return attached == 5; });
        release = true;
        changed.notify_all();
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(refused.load(), 1);
    EXPECT_EQ(failures.load(), 0);
    EXPECT_FALSE(ScriptingThreadDetach()); // the main thread never attached through the table

    // Every slot is free again.
    std::thread later(
        [&]
        {
            EXPECT_NE(ScriptingThreadAttach(mono_get_root_domain()), nullptr);
            EXPECT_TRUE(ScriptingThreadDetach());
        });
    later.join();
}

TEST(ManagedWrappers, TrackedRecordKeepsOneManagedObject)
{
    MonoClass* holder = GetMonoManager().GetCommonClasses().animationCurve;
    ASSERT_NE(holder, nullptr);
    TrackedReferenceBase record;
    MonoObject* first = GetOrCreateTrackedReferenceWrapper(&record, holder);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(record.monoObjectHandle, 0u);
    // The managed object points back to the record, which in turn holds the handle to the object.
    // That handle is why the second request returns the same object.
    EXPECT_EQ(reinterpret_cast<PointerHoldingManagedObject*>(first)->nativeRecord, &record);
    EXPECT_EQ(GetOrCreateTrackedReferenceWrapper(&record, holder), first);
    EXPECT_EQ(GetOrCreateTrackedReferenceWrapper(nullptr, holder), nullptr);
    // The test frees the handle itself, once nothing more is asked of the record.
    mono_gchandle_free(record.monoObjectHandle);
}

// Only the generic List from the core library may yield its "_items" field; a dictionary and the
// non-generic ArrayList must give null. In the type names, the number after the backtick is the
// count of type arguments.
TEST(ManagedValues, ListItemsFieldOnlyForCoreLists)
{
    struct Case
    {
        const char* typeName;
        bool hasItems;
    } cases[] = {
        {"System.Collections.Generic.List`1[System.Int32]", true},
        {"System.Collections.Generic.List`1[System.String]", true},
        {"System.Collections.Generic.Dictionary`2[System.Int32,System.Int32]", false},
        {"System.Collections.ArrayList", false},
    };
    for (const Case& c : cases)
    {
        MonoType* type = mono_reflection_type_from_name(const_cast<char*>(c.typeName), mono_get_corlib());
        ASSERT_NE(type, nullptr) << c.typeName;
        MonoClassField* field = GetListItemsField(mono_type_get_type(type), type);
        EXPECT_EQ(field != nullptr, c.hasItems) << c.typeName;
        if (field != nullptr)
        {
            EXPECT_STREQ(mono_field_get_name(field), "_items");
        }
    }
    MonoType* list = mono_reflection_type_from_name(
        const_cast<char*>("System.Collections.Generic.List`1[System.Int32]"), mono_get_corlib());
    // The same list type with a different type code is refused, so the code passed in matters as
    // well as the type.
    EXPECT_EQ(GetListItemsField(MONO_TYPE_CLASS, list), nullptr);
}
