#pragma once

#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoIncludes.h"
#include <bitset>
#include <set>
#include <string>
#include <vector>

class MonoScript;

// The scripting manager: the script assets of the build, the common classes and the managed class of
// every engine class ID. Abstract; MonoManager is the registered class.
class ScriptingManager : public GlobalGameManager
{
public:
    typedef std::set<PPtr<MonoScript>, std::less<PPtr<MonoScript>>, STLAllocator<PPtr<MonoScript>>> ScriptSet;

    ScriptingManager(MemLabelId label, ObjectCreationMode mode);

    // The managed class of an engine class ID; null where none exists.
    MonoClass* GetClassForClassID(int classID) const
    {
        if (classID < 0 || classID >= static_cast<int>(m_ClassIDToClass.size()))
            return nullptr;
        return m_ClassIDToClass[classID];
    }
    const CommonScriptingClasses& GetCommonClasses() const { return m_CommonClasses; }
    ScriptSet& GetScripts() { return m_Scripts; }

    virtual void RebuildClassIDToScriptingClass();

    // Script assets (the set is ordered by instance ID; entries that no longer resolve are dropped).
    MonoScript* CreateScriptForClass(MonoClass* klass);
    void AddScript(MonoScript* script);
    MonoScript* FindScriptByClass(MonoClass* klass);
    MonoScript* FindScriptByClassName(const std::string& name);
    MonoScript* FindScriptByFullName(const std::string& className, const std::string& nameSpace,
                                     const std::string& assemblyName);

protected:
    ~ScriptingManager() override {}

    ScriptSet m_Scripts;
    CommonScriptingClasses m_CommonClasses;
    std::vector<MonoClass*> m_ClassIDToClass;
};

class MonoManager : public ScriptingManager
{
    REGISTER_DERIVED_CLASS(MonoManager, ScriptingManager)
    DECLARE_OBJECT_SERIALIZE(MonoManager)

    enum
    {
        kMaxAssemblies = 256
    };
    typedef std::bitset<kMaxAssemblies> AssemblyMask;
    enum
    {
        kEngineAssembly = 0,
        kEditorAssembly = 1
    };
    enum ReloadResult
    {
        kReloadSucceeded = 0,
        kReloadAssemblyFailed = 1,
        kReloadEngineAssemblyMissing = 2
    };

    MonoManager(MemLabelId label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void RebuildClassIDToScriptingClass() override;
    MonoObject* InstantiateScriptingObject(MonoClass* klass);
    void RebuildCommonScriptingClasses();

    AssemblyMask GetAvailableAssemblyMask() const;
    int ReloadAssembly(AssemblyMask mask);
    std::string GetAssemblyPath(int index) const;
    int GetAssemblyIndex(const std::string& assemblyName) const;
    int GetAssemblyIndexOfImage(MonoImage* image) const;
    MonoImage* GetAssemblyImage(int index) const
    {
        return index >= 0 && index < static_cast<int>(m_ScriptImages.size()) ? m_ScriptImages[index]
                                                                             : nullptr;
    }
    const std::vector<std::string>& GetAssemblyNames() const { return m_AssemblyNames; }
    void SetAssemblyNames(const std::vector<std::string>& names) { m_AssemblyNames = names; }

    // Lookups.
    MonoClass* FindClass(const char* name, const char* nameSpace) const;
    MonoClass* GetEngineClass(const char* name, bool optional = false) const;
    MonoMethod* FindEngineMethod(const char* className, const char* methodName) const;
    MonoMethod* FindEngineMethodNoError(const char* className, const char* methodName) const;
    MonoClass* FindClassInAssembly(const std::string& className, const std::string& nameSpace,
                                   const std::string& assemblyName) const;

    void ResetScriptingTables();

protected:
    ~MonoManager() override;

private:
    void LoadAssemblies(AssemblyMask mask);
    std::string MissingScriptReference(MonoImage* image) const;

    std::vector<MonoImage*> m_ScriptImages;
    std::vector<std::string> m_AssemblyNames;
    std::vector<MonoVTable*> m_ClassIDToVTable;
};

template <class TransferFunction> void MonoManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Scripts, "m_Scripts");
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
}

void RegisterClass_MonoManager();

MonoManager& GetMonoManager();
MonoManager* GetMonoManagerPtr();

// The process-wide object-creation table (runtime class tables by class ID) and its size.
MonoVTable* const* GetClassIDToVTableTable(int* size);

// Runtime life.
bool InitializeScriptingRuntime(const std::vector<std::string>& assemblyFolders,
                                const std::string& configFolder);
void CleanupScriptingRuntime();
bool IsScriptingRuntimeInitialized();
// Before the runtime starts: no code is generated at run time, every method runs from a registered
// ahead-of-time module (or one the runtime finds beside its assembly); a method without one fails with the
// runtime's message naming it.
void SetScriptingAheadOfTimeOnly();
bool IsScriptingAheadOfTimeOnly();
// Records the ahead-of-time module of the assembly of that name; the runtime loads it when it opens the
// assembly.
void RegisterAheadOfTimeModule(const char* assemblyName, void* moduleInfo);
// Whether the runtime has code for the assembly of that name at that path: a registered module, or a
// loadable one beside it (the path with ".so").
bool HasAheadOfTimeModule(const std::string& assemblyName, const std::string& assemblyPath);
// The runtime's callback: is the assembly at the path in one of the folders the runtime started with.
mono_bool IsPlatformAssembly(const char* path);

// Lookups outside the manager.
MonoMethod* FindEngineOrEditorMethod(const char* className, const char* methodName);
MonoClass* FindCoreLibraryClass(const char* nameSpace, const char* name);
MonoClass* FindClassInLoadedAssemblies(const char* nameSpace, const char* name);
MonoClass* FindScriptingClassForClassID(int classID, MonoClass* baseClass);
bool IsEngineAssemblyClass(MonoClass* klass);
MonoMethod* FindClassMethodByName(MonoClass* klass, const char* name, bool isStatic);
MonoMethod* FindInstanceMethodWithoutParameters(MonoClass* klass, const char* name);
MonoMethod* FindMethodBySuffix(MonoClass* klass, const char* suffix);

// A managed object of the class holding the native record in its first field, constructed, and held by
// a pinned handle (which the caller frees).
uint32_t CreateManagedIDList(void* nativeRecord, MonoClass* klass);
