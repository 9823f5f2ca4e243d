/*
 * Tests the manager that loads script assemblies, the tables it fills with managed classes, and
 * the functions that look up and call managed methods. The tests work on one MonoManager shared by
 * the process, so the mask test and the class lookup test put the saved name list back after
 * changing it. Calls are checked through both their result and the captured log, because a failed
 * call returns null and explains itself only in a message. Core library classes such as Math and
 * StringBuilder stand as subjects because their overloads and bases are known.
 */
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptInvocation.h"
#include "Runtime/Mono/Tests/ScriptHostEnvironment.h"
#include "Runtime/TextAssets/TextAsset.h"
#include <gtest/gtest.h>

namespace
{
// The parameter count narrows the lookup but does not choose between overloads with the same
// count, so use this where any of them will do.
MonoMethod* CoreMethod(const char* klass, const char* method, int parameters)
{
    return mono_class_get_method_from_name(FindCoreLibraryClass("System", klass), method, parameters);
}

// Math.Abs with a parameter of the given type.
MonoMethod* AbsOf(MonoTypeEnum type)
{
    // A lookup by name and count cannot tell the Abs overloads apart, since each takes one
    // parameter. The loop therefore walks all methods of Math and compares the type of the first
    // parameter. Both iterators must start as null, which tells Mono to begin at the first entry.
    MonoClass* math = FindCoreLibraryClass("System", "Math");
    void* iter = nullptr;
    while (MonoMethod* method = mono_class_get_methods(math, &iter))
    {
        if (std::string(mono_method_get_name(method)) != "Abs")
            continue;
        void* params = nullptr;
        MonoType* first = mono_signature_get_params(mono_method_signature(method), &params);
        if (mono_type_get_type(first) == type)
            return method;
    }
    return nullptr;
}
} // namespace

TEST(ScriptingManager, LoadsTheEngineAssemblyAndFindsTheCommonClasses)
{
    MonoManager& manager = GetMonoManager();
    ASSERT_NE(manager.GetAssemblyImage(0), nullptr);
    // The editor's slot stays empty here, though it still takes up index 1.
    EXPECT_EQ(manager.GetAssemblyImage(1), nullptr);
    const CommonScriptingClasses& common = manager.GetCommonClasses();
    EXPECT_EQ(common.monoBehaviour, EngineClass("MonoBehaviour"));
    EXPECT_EQ(common.engineObject, EngineClass("Object"));
    // Two names for one class, so both entries must hold the same pointer.
    EXPECT_EQ(common.guiEvent, common.event);
    EXPECT_NE(common.extractStringFromException, nullptr);
    EXPECT_NE(common.postprocessStacktrace, nullptr);
    EXPECT_NE(common.invokeMember, nullptr);
    EXPECT_NE(common.idList, nullptr);
    EXPECT_EQ(common.systemObject, mono_get_object_class());
    ASSERT_NE(common.floatSingleArray, nullptr);
    EXPECT_EQ(mono_class_get_element_class(common.floatSingleArray), mono_get_single_class());
    ASSERT_NE(common.www, nullptr); // optional, and in the assembly
    EXPECT_TRUE(VerifyPointerHoldingLayout(common.www, "m_Ptr"));
    EXPECT_TRUE(VerifyManagedObjectLayout(common.engineObject));
    EXPECT_TRUE(VerifyPointerHoldingLayout(common.coroutine, "m_Ptr"));
    EXPECT_TRUE(VerifyPointerHoldingLayout(common.assetBundleRequest, "m_Ptr"));
    // The engine's Object keeps its native pointer in a different layout from the pointer-holding
    // classes, so naming its own field must not make this check pass.
    EXPECT_FALSE(VerifyPointerHoldingLayout(common.engineObject, "m_CachedPtr"));
}

TEST(ScriptingManager, EngineClassesMapToTheirNearestManagedClass)
{
    MonoManager& manager = GetMonoManager();
    EXPECT_EQ(manager.GetClassForClassID(ClassID(TextAsset)), EngineClass("TextAsset"));
    EXPECT_EQ(manager.GetClassForClassID(ClassID(GameObject)), EngineClass("GameObject"));
    // No managed MonoScript or MonoManager: their nearest ancestors with one.
    EXPECT_EQ(manager.GetClassForClassID(ClassID(MonoScript)), EngineClass("TextAsset"));
    EXPECT_EQ(manager.GetClassForClassID(ClassID(MonoManager)), EngineClass("Object"));
    // An ID without a class gives null.
    EXPECT_EQ(manager.GetClassForClassID(10000), nullptr);

    int size = 0;
    MonoVTable* const* table = GetClassIDToVTableTable(&size);
    // Fatal on purpose: the table is indexed by class ID next, which is valid only if the ID is
    // below the size.
    ASSERT_GT(size, ClassID(TextAsset));
    EXPECT_EQ(mono_vtable_class(table[ClassID(TextAsset)]), EngineClass("TextAsset"));
    MonoObject* created = CreateManagedObjectForClassID(ClassID(TextAsset));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(mono_object_get_class(created), EngineClass("TextAsset"));
}

TEST(ScriptingManager, AssemblyMaskSkipsTheEditorSlotAndMissingFiles)
{
    MonoManager& manager = GetMonoManager();
    const std::vector<std::string> saved = manager.GetAssemblyNames();
    // Each slot tests one rule. Slot 0 names a missing file and is still set; slot 1 names an
    // existing file and is skipped because of its position; slot 2 names the same file and is set;
    // slot 3 is clear because its file is missing. No reload follows, so the loaded images are not
    // touched.
    manager.SetAssemblyNames({"Nothing.dll", "VantleEngine.dll", "VantleEngine.dll", "Missing.dll"});
    MonoManager::AssemblyMask mask = manager.GetAvailableAssemblyMask();
    EXPECT_TRUE(mask.test(0)); // the engine slot is always asked for
    EXPECT_FALSE(mask.test(1));
    EXPECT_TRUE(mask.test(2));
    EXPECT_FALSE(mask.test(3));
    EXPECT_EQ(manager.GetAssemblyPath(3), "Managed/Missing.dll");
    EXPECT_EQ(manager.GetAssemblyIndex("Missing.dll"), 3);
    // Names are compared with case, and an unlisted name gives -1.
    EXPECT_EQ(manager.GetAssemblyIndex("missing.dll"), -1);
    manager.SetAssemblyNames(saved);
}

TEST(ScriptingManager, ClassLookupByAssemblyNameUsesOnlyTheListedImage)
{
    MonoManager& manager = GetMonoManager();
    const std::vector<std::string> saved = manager.GetAssemblyNames();
    // mscorlib is not in the list yet, so the lookup may use the assembly the runtime has loaded.
    // Once it is listed below, only its slot counts, and that slot has no image.
    EXPECT_NE(manager.FindClassInAssembly("Object", "System", "mscorlib"), nullptr);
    EXPECT_EQ(manager.FindClassInAssembly("Object", "VantleEngine", "VantleEngine.dll"),
              EngineClass("Object"));
    // Listed but never loaded: no fallback to the runtime's loaded assembly of that name.
    std::vector<std::string> names = saved;
    names.push_back("mscorlib");
    manager.SetAssemblyNames(names);
    EXPECT_EQ(manager.FindClassInAssembly("Object", "System", "mscorlib"), nullptr);
    manager.SetAssemblyNames(saved);
}

TEST(ScriptingManager, SecondReloadComplainsAndStillReloads)
{
    MonoManager& manager = GetMonoManager();
    TextAsset* asset = Object::Produce<TextAsset>();
    MonoObject* wrapper = GetOrCreateManagedWrapper(asset);
    ASSERT_NE(wrapper, nullptr);
    // Empties the log so that the complaint found below can only come from this reload.
    TakeCapturedLog();

    // The host's start already loaded the assemblies once, so this is the second load. It is
    // expected to log the complaint and still fill the image and class tables.
    const int result = manager.ReloadAssembly(manager.GetAvailableAssemblyMask());
    EXPECT_NE(result, MonoManager::kReloadEngineAssemblyMissing);
    EXPECT_TRUE(HasLogContaining(TakeCapturedLog(),
                                 "Reload Assembly may not be called multiple times in the player"));
    EXPECT_NE(manager.GetAssemblyImage(0), nullptr);
    EXPECT_NE(manager.GetCommonClasses().monoBehaviour, nullptr);
    // Wrappers were let go of.
    EXPECT_EQ(asset->GetCachedScriptingObject(), nullptr);
    EXPECT_EQ(GetWrapperCachedPtr(wrapper), nullptr);
    DestroySingleObject(asset);
}

TEST(ScriptingManager, MissingEngineAssemblyLeavesEmptyTables)
{
    MonoManager& manager = GetMonoManager();
    manager.SetAssemblyNames({"Absent.dll"});
    // The mask always includes slot 0, so the missing engine file is tried and reported instead of
    // being skipped.
    EXPECT_EQ(manager.ReloadAssembly(manager.GetAvailableAssemblyMask()),
              MonoManager::kReloadEngineAssemblyMissing);
    EXPECT_EQ(manager.GetAssemblyImage(0), nullptr);
    // After the failure the tables must answer null and not keep classes from the earlier load.
    EXPECT_EQ(manager.GetClassForClassID(ClassID(TextAsset)), nullptr);
    EXPECT_EQ(manager.GetCommonClasses().monoBehaviour, nullptr);
    EXPECT_EQ(CreateManagedObjectForClassID(ClassID(TextAsset)), nullptr);
}

TEST(ScriptInvocation, ArgumentsThatDoNotFitGoThroughTheForwarder)
{
    MonoMethod* absInt = AbsOf(MONO_TYPE_I4);
    ASSERT_NE(absInt, nullptr);
    MonoClass* math = FindCoreLibraryClass("System", "Math");
    int minusFive = -5;
    // The boxed int matches the parameter, so the given method runs directly: -5 becomes a boxed
    // int 5.
    MonoObject* direct =
        CallScriptMethod(math, nullptr, absInt,
                         mono_value_box(mono_domain_get(), mono_get_int32_class(), &minusFive), nullptr);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(mono_object_get_class(direct), mono_get_int32_class());
    EXPECT_EQ(*static_cast<int*>(mono_object_unbox(direct)), 5);

    // A float does not fit the int parameter: the forwarder finds the float overload by name.
    float minusHalf = -5.5f;
    // The method passed is still the int version. A boxed float as the result, 5.5 from -5.5,
    // shows that another overload ran. Both values are exact in binary, so comparing with == is
    // reliable.
    MonoObject* forwarded =
        CallScriptMethod(math, nullptr, absInt,
                         mono_value_box(mono_domain_get(), mono_get_single_class(), &minusHalf), nullptr);
    ASSERT_NE(forwarded, nullptr);
    EXPECT_EQ(mono_object_get_class(forwarded), mono_get_single_class());
    EXPECT_EQ(*static_cast<float*>(mono_object_unbox(forwarded)), 5.5f);
}

TEST(ScriptInvocation, CallProblemsAreLoggedNotThrown)
{
    // Clears older messages; the calls below each add their own, and the log is searched once
    // after all of them.
    TakeCapturedLog();
    EXPECT_EQ(CallScriptMethod(nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
    MonoMethod* max = CoreMethod("Math", "Max", 2);
    int one = 1;
    MonoObject* boxed = mono_value_box(mono_domain_get(), mono_get_int32_class(), &one);
    // One argument for a method that takes two: the call is refused, and the message gives both
    // counts.
    EXPECT_EQ(CallScriptMethod(FindCoreLibraryClass("System", "Math"), nullptr, max, boxed, nullptr),
              nullptr);
    // Here the class is null and the count is wrong as well; the message about the class is the
    // one expected.
    EXPECT_EQ(CallScriptMethod(nullptr, nullptr, max, boxed, nullptr), nullptr);
    MonoMethod* toString = CoreMethod("Object", "ToString", 0);
    // ToString is an instance method, so the missing instance is what gets reported, although the
    // class is null too.
    EXPECT_EQ(CallScriptMethod(nullptr, nullptr, toString, nullptr, nullptr), nullptr);
    EXPECT_EQ(InvokeEngineStaticMethodByName("StackTraceUtility", "NoSuchMethod", nullptr), nullptr);
    EXPECT_EQ(InvokeStaticScriptMethodByName(mono_get_object_class(), "NoSuchMethod", nullptr), nullptr);

    const std::vector<CapturedLog> log = TakeCapturedLog();
    EXPECT_TRUE(HasLogContaining(log, "Failed to call function because it was null"));
    EXPECT_TRUE(HasLogContaining(log,
                                 "Failed to call function Max of class Math\nCalling function Max with 1 "
                                 "parameter but the function requires 2."));
    EXPECT_TRUE(HasLogContaining(log, "Failed to call function Max because the class was null"));
    EXPECT_TRUE(HasLogContaining(log, "Failed to call function ToString because the instance was null"));
    EXPECT_TRUE(HasLogContaining(log,
                                 "Couldn't call method NoSuchMethod because the method NoSuchMethod couldn't "
                                 "be found."));
    EXPECT_TRUE(
        HasLogContaining(log, "Couldn't call method NoSuchMethod in class Object because it wasn't found."));

    // A throwing call gives null.
    MonoMethod* parse = CoreMethod("Int32", "Parse", 1);
    // "x" is not a number, so Int32.Parse throws inside managed code. The exception does not pass
    // to the caller, which just gets null.
    MonoObject* text = reinterpret_cast<MonoObject*>(CreateManagedString("x"));
    EXPECT_EQ(CallScriptMethod(mono_get_int32_class(), nullptr, parse, text, nullptr), nullptr);
}

TEST(ScriptLookups, MethodSearchesWalkTheBases)
{
    MonoClass* builder = mono_class_from_name(mono_get_corlib(), "System.Text", "StringBuilder");
    MonoClass* math = FindCoreLibraryClass("System", "Math");
    // The last argument chooses between static and instance methods. Math.Abs is static only, so
    // the instance search finds nothing.
    EXPECT_NE(FindClassMethodByName(math, "Abs", true), nullptr);
    EXPECT_EQ(FindClassMethodByName(math, "Abs", false), nullptr);
    MonoMethod* hash = FindClassMethodByName(builder, "GetHashCode", false);
    ASSERT_NE(hash, nullptr);
    // StringBuilder does not override GetHashCode, so the method found belongs to System.Object,
    // which proves that the search climbs to the base class.
    EXPECT_EQ(mono_method_get_class(hash), mono_get_object_class());

    MonoMethod* toString = FindInstanceMethodWithoutParameters(builder, "ToString");
    ASSERT_NE(toString, nullptr);
    // StringBuilder also has a ToString that takes a range, so the count shows that the right
    // overload was picked. Append has no version without parameters and therefore gives null.
    EXPECT_EQ(mono_signature_get_param_count(mono_method_signature(toString)), 0u);
    EXPECT_EQ(FindInstanceMethodWithoutParameters(builder, "Append"), nullptr);

    MonoType* list = mono_reflection_type_from_name(
        const_cast<char*>("System.Collections.Generic.List`1[System.Int32]"), mono_get_corlib());
    // An explicit interface implementation carries the interface's full name, as in
    // System.Collections.IEnumerable.GetEnumerator. Matching the end of the name finds it without
    // spelling out the namespace.
    MonoMethod* enumerator = FindMethodBySuffix(mono_class_from_mono_type(list), "IEnumerable.GetEnumerator");
    ASSERT_NE(enumerator, nullptr);
    EXPECT_NE(std::string(mono_method_get_name(enumerator)).find("System.Collections"), std::string::npos);
    EXPECT_EQ(FindMethodBySuffix(builder, "NoSuchSuffix"), nullptr);
}

TEST(ScriptLookups, EngineAssemblyClassesAreNotScripts)
{
    EXPECT_TRUE(IsEngineAssemblyClass(EngineClass("Object")));
    EXPECT_TRUE(IsEngineAssemblyClass(EngineClass("Vector3")));
    // MonoBehaviour lives in the engine assembly but is the exception: it counts as a script
    // class. Classes from other assemblies and null give false as well.
    EXPECT_FALSE(IsEngineAssemblyClass(EngineClass("MonoBehaviour")));
    EXPECT_FALSE(IsEngineAssemblyClass(mono_get_string_class()));
    EXPECT_FALSE(IsEngineAssemblyClass(nullptr));

    MonoManager& manager = GetMonoManager();
    EXPECT_EQ(manager.FindClass("Object", "VantleEngine"), EngineClass("Object"));
    EXPECT_EQ(manager.GetEngineClass("NoSuchClass", true), nullptr);
    // Emptied after the lookup above, so the message about NoSuchClass must come from the next
    // call, which leaves out the second argument.
    TakeCapturedLog();
    EXPECT_EQ(manager.GetEngineClass("NoSuchClass"), nullptr);
    EXPECT_EQ(manager.FindEngineMethod("StackTraceUtility", "NoSuchMethod"), nullptr);
    // Both routes, by name and through the common classes, must end at the same method pointer.
    EXPECT_EQ(FindEngineOrEditorMethod("StackTraceUtility", "ExtractStackTrace"),
              manager.GetCommonClasses().extractStackTrace);
    const std::vector<CapturedLog> log = TakeCapturedLog();
    EXPECT_TRUE(
        HasLogContaining(log, "Mono Class NoSuchClass couldn't be found! This might lead to random crashes "
                              "later on!"));
    EXPECT_TRUE(
        HasLogContaining(log, "Mono Class StackTraceUtility and method NoSuchMethod couldn't be found!"));
}
