#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GUI/GUIManager.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/Coroutine.h"
#include "Runtime/Mono/MonoBehaviourSerialization.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptHostServices.h"
#include "Runtime/Utilities/LinkedList.h"
#include <string>
#include <vector>

struct InputEvent;
struct MessageData;
class GameObject;

// The component that carries a script: it names its script asset and owns the binding to one managed
// object of the script's class (the script instance). ScriptableObject scripts are MonoBehaviours
// without a game object.
class MonoBehaviour : public Behaviour
{
    REGISTER_DERIVED_CLASS(MonoBehaviour, Behaviour)
    DECLARE_OBJECT_SERIALIZE(MonoBehaviour)

    typedef ListNode<Behaviour> Node;

    // The native GUI ID list of a behaviour and the handle of its managed list.
    struct GUIState
    {
        IDList idList;
        uint32_t idListHandle = 0;
    };

    MonoBehaviour(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass() {}

    // Object and component operations.
    void FinishLoading(int mode) override;
    void ResetFromContext() override;
    const char* GetName() const override;
    void SetName(const char* name) override;
    bool IsScriptBehaviour() const override { return true; }
    int GetSupportedMessages() override;
    void WillDestroy() override;
    void Deactivate(int mode) override;
    void Update() override { CallUpdateMethod(ScriptMethodCache::kUpdate); }
    void FixedUpdate() override { CallUpdateMethod(ScriptMethodCache::kFixedUpdate); }
    void LateUpdate() override { CallUpdateMethod(ScriptMethodCache::kLateUpdate); }
    void AddToManager() override;
    void RemoveFromManager() override;
    virtual bool DoGUI(InputEvent& event, bool beginFlag, bool endFlag, bool lastFlag, int skinMode);

    // The script and its instance.
    int GetScriptInstanceID() const { return m_Script.GetInstanceID(); }
    MonoScript* GetScript() const;
    void SetScript(PPtr<MonoScript> script, MonoObject* supplied = nullptr);
    // The reference alone, without an instance (the data tools write components this way).
    void SetScriptReference(PPtr<MonoScript> script) { m_Script = script; }
    bool RebuildMonoInstance(MonoObject* supplied);
    void ReleaseMonoInstance();
    void ReleaseMonoInstanceAndInvokes();
    MonoObject* GetInstance() const { return ToMono(GetCachedScriptingObject()); }
    bool IsInstanceBound() const;
    MonoClass* GetClass() const { return m_ScriptClass; }
    int GetScriptKind() const { return m_ScriptKind; }
    bool IsScriptKindRunnable() const { return m_ScriptKind == MonoScript::kScriptableObjectScript; }
    std::string GetScriptClassName() const;
    std::string GetScriptFullClassName() const;
    MonoMethod* FindMethodByName(const char* name) const;
    bool IsAwakeDone() const { return m_DidAwake; }
    bool IsStartDone() const { return m_DidStart; }
    bool IsBeingDestroyed() const { return m_IsDestroying; }
    bool WillUnloadScriptableObject();

    // Calls.
    MonoObject* CallMethod(MonoMethod* method);
    void CallMethodIfAvailable(int entry);
    bool CallMethodWithoutParametersByName(const char* name);
    MonoObject* CallMethodWithArgument(MonoMethod* method, void* directCall, MonoObject* argument,
                                       MonoObject** exception);
    Coroutine* CallMethodOrCoroutine(MonoMethod* method, void* directCall, MonoObject* argument);
    Coroutine* CallMethodOrCoroutineDirect(MonoMethod* method, MonoObject* argument);
    Coroutine* TryStartCoroutine(MonoMethod* method, MonoObject* result);
    void CallAwake();
    void CallStartIfNeeded();
    void CallUpdateMethod(int entry);
    void CallRenderObject();

    // Messages.
    static void HandleScriptMessage(Component* receiver, int messageIndex, MessageData& data);
    static bool CanHandleMessage(Component* receiver, int messageIndex);
    static void RenderImageFilterCallback(Object* behaviour, Object* source, Object* destination);

    // Coroutines.
    Coroutine* StartCoroutineFromEnumerator(MonoObject* enumerator, MonoMethod* startMethod);
    Coroutine* StartCoroutineByName(const char* name, MonoObject* argument);
    MonoObject* StartCoroutineManaged(const char* name, MonoObject* argument);
    MonoObject* StartCoroutineManagedEnumerator(MonoObject* enumerator);
    static MonoObject* CreateManagedCoroutine(Coroutine* record);
    void StopAllCoroutines();
    void StopCoroutineByName(const char* name);
    List<ListNode<Coroutine>>& GetCoroutineList() { return m_ActiveCoroutines; }

    // GUI.
    GUIState& GetOrCreateGUIState();
    bool GetUsesGUILayout() const { return m_UseGUILayout; }
    void SetUsesGUILayout(bool use) { m_UseGUILayout = use; }
    MonoObject* GetGUIIDList();
    bool CallGUIMethod(MonoMethod* method, InputEvent& event, int skinMode, MonoArray* arguments,
                       bool beginFlag, bool endFlag, bool lastFlag);

    // Audio.
    void* GetAudioCustomFilterDSP();
    void* GetExistingAudioCustomFilterDSP();

    // The message-method table entry, or null.
    MonoMethod* GetMethod(int entry) const
    {
        return m_Methods != nullptr && entry >= 0 && entry < static_cast<int>(m_Methods->size())
                   ? (*m_Methods)[entry]
                   : nullptr;
    }
    void* GetDirectCall(int entry) const
    {
        return m_DirectCalls != nullptr && entry >= 0 && entry < static_cast<int>(m_DirectCalls->size())
                   ? (*m_DirectCalls)[entry]
                   : nullptr;
    }

protected:
    ~MonoBehaviour() override;

private:
    int InstanceContextID() const;
    void CallOnDisableOfScriptableObject();
    void InvokeEntry(int entry);

    GUIState* m_GUIState = nullptr;
    PPtr<MonoScript> m_Script;
    std::string m_Name;
    MonoClass* m_ScriptClass = nullptr;
    const std::vector<MonoMethod*>* m_Methods = nullptr;
    const std::vector<void*>* m_DirectCalls = nullptr;
    const MonoScript::MethodNameMap* m_MethodNames = nullptr;
    List<ListNode<Coroutine>> m_ActiveCoroutines;
    Node m_UpdateNode;
    Node m_FixedUpdateNode;
    Node m_LateUpdateNode;
    Node m_GUINode;
    Node m_RenderObjectNode;
    int m_ScriptKind = MonoScript::kNotResolved;
    bool m_DidAwake = false;
    bool m_DidStart = false;
    bool m_UseGUILayout = true;
    bool m_IsDestroying = false;
    AudioCustomFilter* m_AudioCustomFilter = nullptr;
};

template <class TransferFunction> void MonoBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsReading())
    {
        PPtr<MonoScript> script;
        transfer.Transfer(script, "m_Script");
        transfer.Transfer(m_Name, "m_Name", kHideInEditorMask);
        transfer.Align();
        SetScript(script);
    }
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        PPtr<MonoScript> script = m_Script;
        transfer.Transfer(script, "m_Script");
        if (transfer.IsWriteBack())
            SetScript(script);
    }
    else
    {
        PPtr<MonoScript> script = m_Script;
        transfer.Transfer(script, "m_Script");
        transfer.Transfer(m_Name, "m_Name", kHideInEditorMask);
        transfer.Align();
    }
    // The fields of the script instance follow (reading has rebound the script first).
    if (MonoObject* instance = GetInstance(); instance != nullptr && m_ScriptClass != nullptr)
        TransferScriptInstance(transfer, instance, m_ScriptClass);
}

void RegisterClass_MonoBehaviour();

// Named messages to the script components of a game object (all of its enabled and disabled script
// behaviours), up its parents, or down its children; true when a script method was called.
bool SendScriptMessage(GameObject& gameObject, const char* name, MonoObject* argument);
bool SendScriptMessageUpwards(GameObject& gameObject, const char* name, MonoObject* argument);
bool BroadcastScriptMessageRecursive(GameObject& gameObject, const char* name, MonoObject* argument);
bool SendScriptMessageByManagedName(GameObject& gameObject, MonoString* name, MonoObject* argument);
bool SendScriptMessageUpwardsByManagedName(GameObject& gameObject, MonoString* name, MonoObject* argument);
bool BroadcastScriptMessage(GameObject& gameObject, MonoString* name, MonoObject* argument);

// Whether a managed object is still bound to its engine object.
bool IsScriptInstanceBound(MonoObject* instance);

// The GUI script API's event object around a copy of the engine event, and the begin call of a script's
// GUI pass (both do nothing while the GUI script API is missing).
MonoObject* CreateManagedGUIEvent(const InputEvent& event);
void BeginScriptGUI(MonoObject* eventObject, int skinMode, int instanceID, bool beginFlag,
                    MonoObject* idList);
