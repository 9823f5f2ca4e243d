/*
 * Loads the listed script assemblies into the Mono runtime and builds the tables that lead from
 * native class ids to managed classes and vtables. ReloadAssembly drives the work: it drops old
 * instances and wrappers, has LoadAssemblies fill m_ScriptImages, then rebuilds the class tables
 * and checks managed layouts against the native ones. m_ScriptImages runs parallel to
 * m_AssemblyNames, and a null slot means not loaded. The vtable table is also published through
 * file-level globals for callers without a manager. The root domain must be set first, or loading
 * is refused.
 */
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GUIRecordLayouts.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GraphicsBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/InputRecordLayouts.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PhysicsBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/MeshBindings.h"
#include "Runtime/Mono/MonoBehaviourSerialization.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptHostServices.h"
#include "Runtime/Mono/ScriptInvocation.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include <mono/metadata/metadata.h>
#include <mono/metadata/row-indexes.h>

#include <chrono>
#include <cstring>

static const char* const kMonoManagerPath = "Runtime/Mono/MonoManager";

IMPLEMENT_CLASS(MonoManager)
IMPLEMENT_OBJECT_SERIALIZE(MonoManager)

namespace
{
// Borrowed view of a manager's m_ClassIDToVTable, not a copy. It has to be published again
// whenever that vector is cleared or resized, or it would point at freed storage.
MonoVTable* const* gClassIDToVTable = nullptr;
int gClassIDToVTableSize = 0;
std::vector<std::string> gAssemblyFolders;
MonoDomain* gRootDomain = nullptr;

void PublishVTableTable(const std::vector<MonoVTable*>& table)
{
    // An empty table is published as null with size 0, so readers can test the pointer alone.
    gClassIDToVTable = table.empty() ? nullptr : table.data();
    gClassIDToVTableSize = static_cast<int>(table.size());
}
} // namespace

ScriptHostServices& GetScriptHostServices()
{
    // Built on the first call and shared from then on. Hooks may be left unset, which is why
    // ReloadAssembly tests them before calling.
    static ScriptHostServices services;
    return services;
}

// The returned array is indexed by class id and can hold null entries. Fetch it again after a
// reload, since the pointer goes stale when the table is rebuilt.
MonoVTable* const* GetClassIDToVTableTable(int* size)
{
    if (size)
        *size = gClassIDToVTableSize;
    return gClassIDToVTable;
}

// ---------------------------------------------------------------------------------------------------
// ScriptingManager

ScriptingManager::ScriptingManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Scripts(STLAllocator<PPtr<MonoScript>>(kMemScriptManager))
{
    // Clearing by bytes works as long as the struct holds nothing but plain pointers; a member
    // with a constructor would break it.
    std::memset(&m_CommonClasses, 0, sizeof(m_CommonClasses));
    SetManagerInContext(ManagerContext::kScriptingManager, this);
}

// Fills a table indexed directly by class id, so it is sized by the largest id rather than by the
// number of classes. With ids 0, 4 and 7 it gets 8 slots, and slots 1, 2, 3, 5 and 6 stay null.
void ScriptingManager::RebuildClassIDToScriptingClass()
{
    std::vector<int> classIDs;
    Object::FindAllDerivedClasses(ClassID(Object), classIDs, false);
    // Starting at -1 makes an empty id list give a table of size 0.
    int largest = -1;
    for (int id : classIDs)
        largest = std::max(largest, id);
    // Clearing first matters: resize alone would keep class pointers from an earlier load in the
    // slots that already exist.
    m_ClassIDToClass.clear();
    m_ClassIDToClass.resize(static_cast<size_t>(largest + 1), nullptr);

    // If this class is not found, the search below rejects every candidate and the whole table
    // stays null.
    MonoClass* base = FindClassInLoadedAssemblies("VantleEngine", "Object");
    for (int id : classIDs)
        m_ClassIDToClass[id] = FindScriptingClassForClassID(id, base);
}

// Walks up the native class hierarchy until a name has a managed class that derives from
// baseClass. A native class with no managed counterpart thus gets the class of its nearest
// ancestor that has one. Returns null when the walk reaches the top without a match.
MonoClass* FindScriptingClassForClassID(int classID, MonoClass* baseClass)
{
    for (;;)
    {
        const std::string& name = Object::ClassIDToString(classID);
        if (!name.empty())
        {
            MonoClass* klass = FindClassInLoadedAssemblies("VantleEngine", name.c_str());
            // The editor namespace is tried only if the engine namespace has no class of that
            // name. An engine class that fails the base test below sends the walk to the
            // superclass instead.
            if (klass == nullptr)
                klass = FindClassInLoadedAssemblies("VantleEditor", name.c_str());
            if (klass != nullptr && baseClass != nullptr && mono_class_is_subclass_of(klass, baseClass, true))
                return klass;
        }
        // Id 0 has had its own lookup by now, so the walk ends after it, not before it.
        if (classID == 0)
            return nullptr;
        classID = Object::GetSuperClassID(classID);
        if (classID < 0)
            return nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------
// MonoManager

MonoManager::MonoManager(MemLabelId label, ObjectCreationMode mode) : ScriptingManager(label, mode)
{
    ResetScriptingTables();
}

MonoManager::~MonoManager()
{
    // Withdraws the globals only if they still show this manager's table, so destroying one
    // manager leaves a table published by another in place.
    if (gClassIDToVTable == m_ClassIDToVTable.data())
        PublishVTableTable({});
}

void MonoManager::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Tools read the manager without a managed runtime; there is nothing to load into then.
    if (IsScriptingRuntimeInitialized())
        ReloadAssembly(GetAvailableAssemblyMask());
}

// Returns the manager to the state of having no classes. The vtable vector is cleared before it is
// published, so the globals become null instead of pointing at old entries.
void MonoManager::ResetScriptingTables()
{
    ClearScriptFieldCaches();
    m_ClassIDToClass.clear();
    m_ClassIDToVTable.clear();
    PublishVTableTable(m_ClassIDToVTable);
    std::memset(&m_CommonClasses, 0, sizeof(m_CommonClasses));
}

// Allocates the object in the current domain without running a constructor; a caller that needs
// one must invoke it, as CreateManagedIDList does.
MonoObject* MonoManager::InstantiateScriptingObject(MonoClass* klass)
{
    if (klass == nullptr)
        return nullptr;
    return mono_object_new(mono_domain_get(), klass);
}

// Builds a relative path, so the name "Game.dll" gives "Managed/Game.dll". An index out of range
// gives an empty string.
std::string MonoManager::GetAssemblyPath(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_AssemblyNames.size()))
        return std::string();
    return "Managed/" + m_AssemblyNames[index];
}

// Compares the full listed name, extension included. The first match wins if a name is listed
// twice, and -1 means not listed.
int MonoManager::GetAssemblyIndex(const std::string& assemblyName) const
{
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
        if (m_AssemblyNames[i] == assemblyName)
            return static_cast<int>(i);
    return -1;
}

// The result is also an index into m_AssemblyNames, since both vectors share their numbering.
int MonoManager::GetAssemblyIndexOfImage(MonoImage* image) const
{
    for (size_t i = 0; i < m_ScriptImages.size(); ++i)
        if (m_ScriptImages[i] == image)
            return static_cast<int>(i);
    return -1;
}

// Chooses what to load by looking at the disk. Names beyond kMaxAssemblies are left out, the same
// cut that LoadAssemblies makes.
MonoManager::AssemblyMask MonoManager::GetAvailableAssemblyMask() const
{
    AssemblyMask mask;
    const size_t count = std::min<size_t>(m_AssemblyNames.size(), kMaxAssemblies);
    // The engine assembly is requested without checking its file, so its absence shows up as a
    // failed load and not as a cleared bit.
    if (count > 0)
        mask.set(kEngineAssembly);
    for (size_t i = 2; i < count; ++i)
        if (IsFileCreated(GetAssemblyPath(static_cast<int>(i))))
            mask.set(i);
    return mask;
}

// The first assembly of m_AssemblyNames that the image references and that has no loaded image, else empty.
std::string MonoManager::MissingScriptReference(MonoImage* image) const
{
    const MonoTableInfo* table = mono_image_get_table_info(image, MONO_TABLE_ASSEMBLYREF);
    const int references = table ? mono_table_info_get_rows(table) : 0;
    for (int r = 0; r < references; ++r)
    {
        uint32_t columns[MONO_ASSEMBLYREF_SIZE];
        mono_metadata_decode_row(table, r, columns, MONO_ASSEMBLYREF_SIZE);
        // The row stores an offset into the image's string heap, not the text itself.
        const char* name = mono_metadata_string_heap(image, columns[MONO_ASSEMBLYREF_NAME]);
        const std::string referenced = name ? name : "";
        for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
        {
            // References carry the plain assembly name while the list has file names, so
            // "Game.dll" is compared as "Game". A reference that matches no listed name, such as a
            // system library, is passed over.
            if (StripPathExtension(m_AssemblyNames[i]) != referenced)
                continue;
            // LoadAssemblies works in list order, so on a first load a dependency listed after its
            // user counts as missing here. The size test comes first because the vector grows only
            // as far as loading has got.
            if (i >= m_ScriptImages.size() || m_ScriptImages[i] == nullptr)
                return referenced;
        }
    }
    return std::string();
}

// Reports no result of its own: a failure leaves the slot null, and ReloadAssembly reads the slots
// afterwards to find what went wrong.
void MonoManager::LoadAssemblies(AssemblyMask mask)
{
    const size_t count = std::min<size_t>(m_AssemblyNames.size(), kMaxAssemblies);
    for (size_t i = 0; i < count; ++i)
    {
        if (!mask.test(i))
        {
            // An assembly outside the mask loses its old image, but the vector is not grown for
            // it, so m_ScriptImages can be shorter than m_AssemblyNames.
            if (i < m_ScriptImages.size())
                m_ScriptImages[i] = nullptr;
            continue;
        }
        if (m_ScriptImages.size() < i + 1)
            m_ScriptImages.resize(i + 1, nullptr);
        // Cleared before anything can fail, so each early exit below leaves the slot marked as not
        // loaded.
        m_ScriptImages[i] = nullptr;

        const std::string relativePath = GetAssemblyPath(static_cast<int>(i));
        const std::string absolutePath = MakeAbsolutePath(relativePath);
        std::string data;
        if (!ReadTextFile(data, absolutePath))
            continue;

        MonoImageOpenStatus status = MONO_IMAGE_OK;
        // The first true asks the runtime to copy the bytes, which is needed because data goes out
        // of scope at the end of this pass. The false opens the image for execution and not just
        // for reflection.
        MonoImage* image = mono_image_open_from_data_with_name(
            data.data(), static_cast<uint32_t>(data.size()), true, &status, false, absolutePath.c_str());
        if (image == nullptr || status != MONO_IMAGE_OK)
        {
            PrintConsole("Failed loading assembly %s\n", relativePath.c_str());
            continue;
        }
        PrintConsole("Loading %s into Vantle Child Domain\n", absolutePath.c_str());
        // Ahead of time only, the runtime ends the process when an assembly's module references one of ours
        // that did not load: such an assembly counts as failed instead.
        const std::string missing = IsScriptingAheadOfTimeOnly() ? MissingScriptReference(image) : std::string();
        if (!missing.empty())
        {
            PrintConsole("Failed loading assembly '%s': it needs %s, which did not load\n", relativePath.c_str(),
                         missing.c_str());
            mono_image_close(image);
            continue;
        }
        // Likewise for an assembly the runtime has no code for.
        if (IsScriptingAheadOfTimeOnly() && !HasAheadOfTimeModule(mono_image_get_name(image), absolutePath))
        {
            PrintConsole("Failed loading assembly '%s': it has no ahead-of-time module\n", relativePath.c_str());
            mono_image_close(image);
            continue;
        }
        // The absolute path is passed along as the assembly's file name. On success the slot takes
        // the image that the assembly reports, since the local reference is given up below.
        MonoAssembly* assembly = mono_assembly_load_from_full(image, absolutePath.c_str(), &status, false);
        if (assembly != nullptr && status == MONO_IMAGE_OK)
            m_ScriptImages[i] = mono_assembly_get_image(assembly);
        else
            PrintConsole("Failed loading assembly '%s'\n", relativePath.c_str());
        // The assembly keeps its own reference to the image.
        mono_image_close(image);
    }
}

// Runs the whole load and returns one of three outcomes. Without the engine assembly it stops
// early with empty tables; if another assembly fails, it still builds the tables for the rest and
// returns kReloadAssemblyFailed at the end.
int MonoManager::ReloadAssembly(AssemblyMask mask)
{
    if (!IsScriptingRuntimeInitialized())
    {
        LogMessage("Script assemblies cannot be loaded before the scripting runtime has started", 0,
                   kMonoManagerPath, 0, kLogModeError, GetInstanceID());
        ResetScriptingTables();
        return kReloadEngineAssemblyMissing;
    }
    PrintConsole("Begin MonoManager ReloadAssembly\n");
    ScriptHostServices& services = GetScriptHostServices();
    // Pending operations are finished before objects lose their managed side. The clock starts
    // after this wait, so the reported time excludes it.
    if (services.waitForAllAsyncOperations)
        services.waitForAllAsyncOperations();
    const auto start = std::chrono::steady_clock::now();

    if (!m_ScriptImages.empty())
        LogMessage("Reload Assembly may not be called multiple times in the player", 0, kMonoManagerPath, 0,
                   kLogModeError);

    // Every script behaviour drops its instance; every engine object lets go of its wrapper.
    if (services.releaseAllBehaviourInstances)
        services.releaseAllBehaviourInstances();
    {
        std::vector<Object*> objects;
        Object::FindObjectsOfClassSorted(ClassID(Object), &objects, false);
        // Objects with neither a cached wrapper nor a GC handle have nothing to release and are
        // skipped.
        for (Object* object : objects)
            if (object->GetCachedScriptingObject() != nullptr || object->GetScriptGCHandle() != 0)
                object->SetCachedScriptingObject(nullptr);
    }

    // These cached classes belong to the images being replaced, so they are dropped before the new
    // ones load.
    std::memset(&m_CommonClasses, 0, sizeof(m_CommonClasses));
    ForgetClassesWithMethodNames();
    // Installed before LoadAssemblies, so the runtime can already ask about the assemblies loaded
    // there.
    mono_security_set_core_clr_platform_callback(IsPlatformAssembly);

    LoadAssemblies(mask);

    bool failed = false;
    const size_t count = std::min<size_t>(m_AssemblyNames.size(), kMaxAssemblies);
    for (size_t i = 0; i < count; ++i)
    {
        // An assembly the build listed whose file is gone is as broken a bundle as one that cannot be
        // read: the game would start without its scripts, silently.
        const bool listedButMissing = !mask.test(i) && i >= 2 && !m_AssemblyNames[i].empty() &&
                                      !IsFileCreated(GetAssemblyPath(static_cast<int>(i)));
        if ((mask.test(i) && GetAssemblyImage(static_cast<int>(i)) == nullptr) || listedButMissing)
        {
            LogMessage("Loading script assembly \"" + GetAssemblyPath(static_cast<int>(i)) + "\" failed!", 0,
                       kMonoManagerPath, 0, kLogModeAssemblyLoadError, GetInstanceID());
            failed = true;
        }
    }

    // A full collection, run once the wrappers released above are no longer held by their engine
    // objects.
    mono_gc_collect(mono_gc_max_generation());

    if (GetAssemblyImage(kEngineAssembly) == nullptr)
    {
        // Other assemblies may have loaded, but they are unusable without the engine one. Emptying
        // the slots keeps FindClass from returning classes out of them.
        for (MonoImage*& image : m_ScriptImages)
            image = nullptr;
        ResetScriptingTables();
        return kReloadEngineAssemblyMissing;
    }

    RebuildClassIDToScriptingClass();
    RebuildCommonScriptingClasses();
    // With a null output list the call just counts. A nonzero count is logged and the load carries
    // on.
    if (Object::FindObjectsOfClass(ClassID(MonoBehaviour), nullptr, false) != 0)
        LogMessage("Object::FindAllDerivedObjects (ClassID(MonoBehaviour), NULL) != 0", 0, kMonoManagerPath,
                   0, kLogModeError);
    if (Object::FindObjectsOfClass(ClassID(MonoScript), nullptr, false) != 0)
        LogMessage("Object::FindAllDerivedObjects (ClassID(MonoScript), NULL) != 0", 0, kMonoManagerPath, 0,
                   kLogModeError);

    // The managed list is created only if both hooks and the class are there and a native record
    // exists. The handle is then handed to the service.
    if (services.getGlobalGUIIDList && services.setGlobalGUIIDListHandle && m_CommonClasses.idList)
        if (void* record = services.getGlobalGUIIDList())
            services.setGlobalGUIIDListHandle(CreateManagedIDList(record, m_CommonClasses.idList));

    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Counted in nanoseconds and scaled, so 1250000000 becomes 1.250 seconds.
    const double seconds =
        static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) * 1e-9;
    PrintConsole("- Completed reload, in %6.3f seconds\n", seconds);
    return failed ? kReloadAssemblyFailed : kReloadSucceeded;
}

// The base version has to run first, because the vtable table copies its size and reads its
// classes. Ids without a class keep a null vtable.
void MonoManager::RebuildClassIDToScriptingClass()
{
    ScriptingManager::RebuildClassIDToScriptingClass();
    m_ClassIDToVTable.assign(m_ClassIDToClass.size(), nullptr);
    MonoDomain* domain = mono_domain_get();
    for (size_t i = 0; i < m_ClassIDToClass.size(); ++i)
        if (m_ClassIDToClass[i] != nullptr)
            m_ClassIDToVTable[i] = mono_class_vtable(domain, m_ClassIDToClass[i]);
    // Published last, after assign has settled the storage and the loop has filled it.
    PublishVTableTable(m_ClassIDToVTable);
}

// Looks up the shared classes first, since the checks that follow read them. The checks exist
// because native code reads and writes managed objects through matching native structs, so a field
// at another offset would corrupt data.
void MonoManager::RebuildCommonScriptingClasses()
{
    LookupCommonScriptingClasses(*this, m_CommonClasses);
    if (m_CommonClasses.engineObject != nullptr)
        VerifyManagedObjectLayout(m_CommonClasses.engineObject);
    VerifyValueTypeLayouts(m_CommonClasses);
    VerifyInputRecordLayouts(GetAssemblyImage(kEngineAssembly));
    VerifyPhysicsRecordLayouts(GetAssemblyImage(kEngineAssembly));
    VerifyGraphicsRecordLayouts(GetAssemblyImage(kEngineAssembly));
    VerifyMeshRecordLayouts(GetAssemblyImage(kEngineAssembly));
    VerifyGUIRecordLayouts(GetAssemblyImage(kEngineAssembly));
    const CommonScriptingClasses& c = m_CommonClasses;
    for (MonoClass* holder : {c.coroutine, c.idList, c.animationCurve, c.animationEvent, c.guiStyle,
                              c.asyncOperation, c.assetBundleCreateRequest, c.assetBundleRequest})
        VerifyPointerHoldingLayout(holder, "m_Ptr");

    // Uses the quiet lookup, so an engine assembly without this method simply skips the step.
    MonoMethod* setProjectFolder = FindEngineMethodNoError("StackTraceUtility", "SetProjectFolder");
    if (setProjectFolder != nullptr)
    {
        std::string folder = GetRelativePathRoot();
        ConvertBackslashesToSlashes(folder);
        // A root of "C:\Game" is passed as "C:/Game/". An empty root stays empty, because a lone
        // slash would name the file system root.
        if (!folder.empty())
            folder += "/";
        void* args[] = {CreateManagedString(folder.c_str())};
        MonoObject* exception = nullptr;
        // The null target means a static call. Passing the exception slot makes a managed
        // exception come back here to be logged, and the reload continues.
        mono_runtime_invoke(setProjectFolder, nullptr, args, &exception);
        if (exception != nullptr)
            LogScriptException(exception);
    }
}

// ---------------------------------------------------------------------------------------------------
// Lookups

MonoClass* MonoManager::FindClass(const char* name, const char* nameSpace) const
{
    for (MonoImage* image : m_ScriptImages)
    {
        if (image == nullptr)
            continue;
        if (MonoClass* klass = mono_class_from_name(image, nameSpace, name))
            return klass;
    }
    return nullptr;
}

// Looks in the engine assembly alone. With optional set, a missing class gives null without an
// error in the log.
MonoClass* MonoManager::GetEngineClass(const char* name, bool optional) const
{
    MonoImage* image = GetAssemblyImage(kEngineAssembly);
    MonoClass* klass = image ? mono_class_from_name(image, "VantleEngine", name) : nullptr;
    if (klass == nullptr && !optional)
        LogMessage(FormatString(
                       "Mono Class %s couldn't be found! This might lead to random crashes later on!", name),
                   0, kMonoManagerPath, 0, kLogModeError);
    return klass;
}

MonoMethod* MonoManager::FindEngineMethodNoError(const char* className, const char* methodName) const
{
    MonoClass* klass = FindClass(className, "VantleEngine");
    // A parameter count of -1 accepts any signature, so for an overloaded method the name does not
    // decide which one is returned.
    return klass ? mono_class_get_method_from_name(klass, methodName, -1) : nullptr;
}

MonoMethod* MonoManager::FindEngineMethod(const char* className, const char* methodName) const
{
    MonoMethod* method = FindEngineMethodNoError(className, methodName);
    if (method == nullptr)
        LogMessage(
            FormatString("Mono Class %s and method %s couldn't be found! This might lead to random crashes "
                         "later on!",
                         className, methodName),
            0, kMonoManagerPath, 0, kLogModeError);
    return method;
}

MonoClass* MonoManager::FindClassInAssembly(const std::string& className, const std::string& nameSpace,
                                            const std::string& assemblyName) const
{
    MonoImage* image = nullptr;
    // A listed assembly is answered from its slot alone: if it failed to load, the result is null
    // and the runtime is not asked.
    const int index = GetAssemblyIndex(assemblyName);
    if (index != -1)
    {
        image = GetAssemblyImage(index);
    }
    else
    {
        MonoAssemblyName* name = mono_assembly_name_new(assemblyName.c_str());
        if (name != nullptr)
        {
            // For an unlisted name this finds an assembly the runtime has already loaded; it does
            // not load one.
            if (MonoAssembly* assembly = mono_assembly_loaded(name))
                image = mono_assembly_get_image(assembly);
            mono_assembly_name_free(name);
        }
    }
    if (image == nullptr)
        return nullptr;
    return mono_class_from_name(image, nameSpace.c_str(), className.c_str());
}

// Dereferences without a check, so the manager must already be registered. Code that can run
// earlier should use GetMonoManagerPtr and test for null.
MonoManager& GetMonoManager()
{
    return *static_cast<MonoManager*>(GetManagerFromContext(ManagerContext::kMonoManager));
}

MonoManager* GetMonoManagerPtr()
{
    return static_cast<MonoManager*>(GetManagerFromContext(ManagerContext::kMonoManager));
}

MonoMethod* FindEngineOrEditorMethod(const char* className, const char* methodName)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return nullptr;
    static const char* const kNamespaces[] = {"VantleEngine", "VantleEditor", "VantleEditorInternal"};
    for (const char* nameSpace : kNamespaces)
        if (MonoClass* klass = manager->FindClass(className, nameSpace))
            return mono_class_get_method_from_name(klass, methodName, -1);
    return nullptr;
}

MonoClass* FindCoreLibraryClass(const char* nameSpace, const char* name)
{
    return mono_class_from_name(mono_get_corlib(), nameSpace, name);
}

namespace
{
// Carries the query and its result through the single user pointer that mono_assembly_foreach
// passes on.
struct ClassSearch
{
    const char* nameSpace;
    const char* name;
    MonoClass* found;
};

void SearchAssembly(void* assembly, void* user)
{
    ClassSearch& search = *static_cast<ClassSearch*>(user);
    MonoImage* image = mono_assembly_get_image(static_cast<MonoAssembly*>(assembly));
    if (image == nullptr)
        return;
    // The iteration cannot be stopped early, so a later match replaces an earlier one.
    if (MonoClass* klass = mono_class_from_name(image, search.nameSpace, search.name))
        search.found = klass;
}
} // namespace

// Covers whatever the runtime has loaded, including assemblies that are not in m_ScriptImages, and
// needs no manager.
MonoClass* FindClassInLoadedAssemblies(const char* nameSpace, const char* name)
{
    ClassSearch search = {nameSpace, name, nullptr};
    mono_assembly_foreach(reinterpret_cast<MonoFunc>(SearchAssembly), &search);
    return search.found;
}

// True for classes of the engine image other than MonoBehaviour and its subclasses. While the
// MonoBehaviour class is unknown, the image alone decides.
bool IsEngineAssemblyClass(MonoClass* klass)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (klass == nullptr || manager == nullptr)
        return false;
    if (mono_class_get_image(klass) != manager->GetAssemblyImage(MonoManager::kEngineAssembly))
        return false;
    MonoClass* behaviour = manager->GetCommonClasses().monoBehaviour;
    return behaviour == nullptr || !mono_class_is_subclass_of(klass, behaviour, false);
}

static bool IsStaticMethod(MonoMethod* method)
{
    return (mono_method_get_flags(method, nullptr) & MONO_METHOD_ATTR_STATIC) != 0;
}

// Searches from the class upward, so a method in a derived class hides one of the same name in its
// base. Parameters are not compared.
MonoMethod* FindClassMethodByName(MonoClass* klass, const char* name, bool isStatic)
{
    for (; klass != nullptr; klass = mono_class_get_parent(klass))
    {
        void* iter = nullptr;
        while (MonoMethod* method = mono_class_get_methods(klass, &iter))
            if (IsStaticMethod(method) == isStatic && std::strcmp(mono_method_get_name(method), name) == 0)
                return method;
    }
    return nullptr;
}

MonoMethod* FindInstanceMethodWithoutParameters(MonoClass* klass, const char* name)
{
    for (; klass != nullptr; klass = mono_class_get_parent(klass))
    {
        void* iter = nullptr;
        while (MonoMethod* method = mono_class_get_methods(klass, &iter))
        {
            if (IsStaticMethod(method) || std::strcmp(mono_method_get_name(method), name) != 0)
                continue;
            // An overload with parameters does not end the search. If the derived class has only
            // Start(int), a Start() in its base is still found.
            if (mono_signature_get_param_count(mono_method_signature(method)) == 0)
                return method;
        }
    }
    return nullptr;
}

// Finds explicit interface implementations, whose metadata names carry the interface as a prefix.
// "System.Collections.IEnumerator.MoveNext" has 39 characters and "MoveNext" has 8, so the
// comparison starts at offset 31.
MonoMethod* FindMethodBySuffix(MonoClass* klass, const char* suffix)
{
    const size_t suffixLength = std::strlen(suffix);
    for (; klass != nullptr; klass = mono_class_get_parent(klass))
    {
        void* iter = nullptr;
        while (MonoMethod* method = mono_class_get_methods(klass, &iter))
        {
            if (IsStaticMethod(method))
                continue;
            const char* name = mono_method_get_name(method);
            const size_t length = std::strlen(name);
            // The length test must come first, or a name shorter than the suffix would be read
            // from before its start.
            if (length >= suffixLength && std::strcmp(name + length - suffixLength, suffix) == 0)
                return method;
        }
    }
    return nullptr;
}

// Returns a GC handle that keeps the new object alive until it is freed, or 0 if no object could
// be made.
uint32_t CreateManagedIDList(void* nativeRecord, MonoClass* klass)
{
    MonoManager* manager = GetMonoManagerPtr();
    MonoObject* list = manager ? manager->InstantiateScriptingObject(klass) : nullptr;
    if (list == nullptr)
        return 0;
    MonoObject* exception = nullptr;
    if (MonoMethod* ctor = mono_class_get_method_from_name(klass, ".ctor", 0))
        mono_runtime_invoke(ctor, list, nullptr, &exception);
    if (exception != nullptr)
        LogScriptException(exception);
    // Written after the constructor has run, so field initialisation there cannot overwrite it. An
    // exception in the constructor is logged and the object is still used.
    reinterpret_cast<PointerHoldingManagedObject*>(list)->nativeRecord = nativeRecord;
    // The handle is pinned, so the collector will not move the object while the handle exists.
    return mono_gchandle_new(list, true);
}

// ---------------------------------------------------------------------------------------------------
// Runtime life

mono_bool IsPlatformAssembly(const char* path)
{
    std::string folder = path ? path : "";
    ConvertBackslashesToSlashes(folder);
    const size_t slash = folder.rfind('/');
    // Keeps the folder without its final slash: "/app/Managed/a.dll" gives "/app/Managed". A path
    // with no slash gives an empty folder.
    folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
    bool platform = false;
    for (const std::string& candidate : gAssemblyFolders)
        if (candidate == folder)
            platform = true;
    PrintConsole(platform ? "Platform assembly: %s (this message is harmless)\n"
                          : "Non platform assembly: %s (this message is harmless)\n",
                 path ? path : "");
    return platform;
}

// Replaces the whole list. IsPlatformAssembly compares these strings exactly and converts just its
// own path, so entries need forward slashes and no slash at the end.
void SetScriptingAssemblyFolders(const std::vector<std::string>& folders)
{
    gAssemblyFolders = folders;
}

// This pointer is what IsScriptingRuntimeInitialized tests, so it must be set before FinishLoading
// or ReloadAssembly can load anything.
void SetScriptingRootDomain(MonoDomain* domain)
{
    gRootDomain = domain;
}

bool IsScriptingRuntimeInitialized()
{
    return gRootDomain != nullptr;
}
