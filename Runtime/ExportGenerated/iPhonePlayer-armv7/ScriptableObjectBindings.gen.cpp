// Internal calls of VantleEngine.ScriptableObject: script objects made by CreateInstance or by new.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ScriptingUtility.h"

namespace
{
// Classes the build wrote no script asset for get one while an instance is made, as AddComponent does;
// a script of a class that is no ScriptableObject is dropped again once the creation has refused it.
class TemporaryScript
{
public:
    explicit TemporaryScript(MonoClass* klass)
    {
        MonoManager* manager = GetMonoManagerPtr();
        if (manager == nullptr || klass == nullptr || manager->FindScriptByClass(klass) != nullptr)
            return;
        m_Script = manager->CreateScriptForClass(klass);
        if (m_Script != nullptr && m_Script->GetScriptKind() == MonoScript::kScriptableObjectScript)
            m_Script = nullptr;
    }
    ~TemporaryScript()
    {
        if (m_Script == nullptr)
            return;
        if (MonoManager* manager = GetMonoManagerPtr())
            manager->GetScripts().erase(PPtr<MonoScript>(m_Script));
        DestroySingleObject(m_Script);
    }
    TemporaryScript(const TemporaryScript&) = delete;
    TemporaryScript& operator=(const TemporaryScript&) = delete;

private:
    MonoScript* m_Script = nullptr;
};
} // namespace

static MonoObject* ScriptableObject_CreateInstanceFromType(MonoReflectionType* type)
{
    TemporaryScript script(type != nullptr ? GetClassFromReflectionType(type) : nullptr);
    return CreateScriptableObjectFromType(type);
}

// The engine binds the objects it makes before their constructors run: those are left as they are.
static void ScriptableObject_ctor(MonoObject* self)
{
    if (self == nullptr || GetWrapperInstanceID(self) != 0)
        return;
    TemporaryScript script(mono_object_get_class(self));
    CreateScriptableObjectFromConstructor(self);
}

void RegisterScriptableObjectInternalCalls()
{
    RegisterInternalCall("VantleEngine.ScriptableObject::.ctor", &ScriptableObject_ctor);
    RegisterInternalCall("VantleEngine.ScriptableObject::CreateInstanceFromType",
                         &ScriptableObject_CreateInstanceFromType);
}
