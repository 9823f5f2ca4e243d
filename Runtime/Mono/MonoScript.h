#pragma once

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/TextAssets/TextAsset.h"
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A script's table of resolved methods: 20 fixed message entries, then one per message identifier.
struct ScriptMethodCache
{
    enum
    {
        kUpdate = 0,
        kLateUpdate,
        kFixedUpdate,
        kAwake,
        kStart,
        kMain,
        kRenderObject,
        kOnEnable,
        kOnDisable,
        kOnDisableInternal,
        kCoroutineStart,
        kCoroutineMain,
        kRenderImage,
        kDrawGizmos,
        kGUI,
        kValidate,
        kSerializeNetView,
        kNetworkInstantiate,
        kOnDestroy,
        kAudioFilterRead,
        kFixedEntryCount
    };
    std::vector<MonoMethod*> methods;
    std::vector<void*> directCalls;
};

// The name of fixed entry i of the method cache.
const char* GetScriptMethodCacheEntryName(int entry);

// Whether direct-call entries are fetched (the process start clears it).
void SetScriptDirectCallsEnabled(bool enabled);
bool AreScriptDirectCallsEnabled();

class MonoScript : public TextAsset
{
    REGISTER_DERIVED_CLASS(MonoScript, TextAsset)
    DECLARE_OBJECT_SERIALIZE(MonoScript)

    enum ScriptKind
    {
        kNotResolved = -1,
        kBehaviourScript = 0,
        kScriptableObjectScript = 1,
        kOtherScript = 2,
        kClassNotFound = 4,
        kAbstractClass = 5
    };
    // Found by name without making a string of it.
    typedef std::map<std::string, MonoMethod*, std::less<>> MethodNameMap;

    MonoScript(MemLabelId label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void FinishLoadingOnLoadThread(int mode) override;
    const std::string& GetScriptClassName() const { return m_ClassName; }

    void Rebuild();
    bool Init(MonoClass* klass);
    void InitFromClass(MonoClass* klass);
    MonoMethod* FindMethod(const char* name) const;

    MonoClass* GetScriptClass() const { return m_ScriptClass; }
    int GetScriptKind() const { return m_ScriptKind; }
    const std::vector<MonoMethod*>& GetMethodTable() const { return m_MethodCache.methods; }
    const std::vector<void*>& GetDirectCallTable() const { return m_MethodCache.directCalls; }
    const MethodNameMap& GetMethodNameMap() const { return m_MethodNames; }

    std::string GetScriptFullClassName() const;
    const std::string& GetNameSpace() const { return m_Namespace; }
    const std::string& GetAssemblyName() const { return m_AssemblyName; }
    void SetClassIdentity(const std::string& className, const std::string& nameSpace,
                          const std::string& assemblyName)
    {
        m_ClassName = className;
        m_Namespace = nameSpace;
        m_AssemblyName = assemblyName;
    }
    int GetExecutionOrder() const { return m_ExecutionOrder; }
    uint32_t GetPropertiesHash() const { return m_PropertiesHash; }
    bool IsEditorScript() const { return m_IsEditorScript; }

protected:
    ~MonoScript() override;

private:
    void BuildMethodCache();
    bool CheckMethodParameters(MonoMethod* method, MonoClass* const* expected, int count);
    void LogScriptError(const std::string& message);

    int32_t m_ExecutionOrder = 0;
    uint32_t m_PropertiesHash = 0;
    MonoClass* m_ScriptClass = nullptr;
    ScriptMethodCache m_MethodCache;
    MethodNameMap m_MethodNames;
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyName;
    int32_t m_ScriptKind = kNotResolved;
    bool m_IsEditorScript = false;
};

template <class TransferFunction> void MonoScript::Transfer(TransferFunction& transfer)
{
    // The text of the TextAsset base is not part of a script's serialized form.
    NamedObject::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder", kNotEditableMask);
    transfer.Transfer(m_PropertiesHash, "m_PropertiesHash", kNotEditableMask);
    transfer.Transfer(m_ClassName, "m_ClassName", kNotEditableMask);
    transfer.Transfer(m_Namespace, "m_Namespace", kNotEditableMask);
    transfer.Transfer(m_AssemblyName, "m_AssemblyName", kNotEditableMask);
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript", kHideInEditorMask);
}

uint32_t GetScriptPropertiesHash(MonoScript* script);
// Whether a behaviour script has had a method of the name (names are never forgotten).
bool SomeScriptHasMethodNamed(std::string_view name);
// Assemblies are being loaded again: their classes' names are read again as their scripts are made.
void ForgetClassesWithMethodNames();
// The engine class ID a managed class stands for (scripts give MonoBehaviour's), or -1.
int GetEngineClassIDOfScriptingClass(MonoClass* klass);

void RegisterClass_MonoScript();
