// Internal calls of VantleEngine.MonoBehaviour: coroutines and delayed invocation of script components.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptingUtility.h"

// Lets managed script components start and stop coroutines and schedule delayed method calls on
// their native MonoBehaviour. Apart from the empty constructor call, the entry points first turn
// the managed receiver into a MonoBehaviour, raise a null reference exception and return when
// there is none, then forward the request. Invoke and InvokeRepeating both end in
// InvokeMethodDelayed and differ in the repeat rate they pass. RegisterMonoBehaviourInternalCalls
// binds the functions to their managed names, so it has to run before scripts use them.
static void MonoBehaviour_CUSTOM_ctor(MonoObject*) {}

static MonoObject* MonoBehaviour_StartCoroutine(MonoObject* self, MonoString* name, MonoObject* value)
{
    MonoBehaviour* behaviour = ManagedObjectToEngineObject<MonoBehaviour>(self);
    if (!behaviour)
    {
        RaiseNullReferenceException();
        return nullptr;
    }
    // The UTF-8 copy belongs to this function. A null name makes no copy, and the empty string is
    // passed on in its place.
    char* method = name ? mono_string_to_utf8(name) : nullptr;
    MonoObject* result = behaviour->StartCoroutineManaged(method ? method : "", value);
    // Freed only once StartCoroutineManaged has returned, because the call reads the buffer. For a
    // null name this frees a null pointer, which does nothing.
    mono_free(method);
    return result;
}

static MonoObject* MonoBehaviour_StartCoroutine_Auto(MonoObject* self, MonoObject* routine)
{
    // The routine is tested before the receiver, so when both are missing the exception is the one
    // with the "(null)" message.
    if (!routine)
    {
        RaiseNullReferenceExceptionMessage("(null)");
        return nullptr;
    }
    MonoBehaviour* behaviour = ManagedObjectToEngineObject<MonoBehaviour>(self);
    if (!behaviour)
    {
        RaiseNullReferenceException();
        return nullptr;
    }
    return behaviour->StartCoroutineManagedEnumerator(routine);
}

static void MonoBehaviour_StopCoroutine(MonoObject* self, MonoString* name)
{
    MonoBehaviour* behaviour = ManagedObjectToEngineObject<MonoBehaviour>(self);
    if (!behaviour)
    {
        RaiseNullReferenceException();
        return;
    }
    // The temporary string lives until the end of this statement, which keeps c_str() valid for
    // the whole call.
    behaviour->StopCoroutineByName(ManagedStringToString(name).c_str());
}

static void MonoBehaviour_StopAllCoroutines(MonoObject* self)
{
    MonoBehaviour* behaviour = ManagedObjectToEngineObject<MonoBehaviour>(self);
    if (!behaviour)
    {
        RaiseNullReferenceException();
        return;
    }
    behaviour->StopAllCoroutines();
}

static void MonoBehaviour_Invoke(MonoObject* self, MonoString* name, float delay)
{
    MonoBehaviour* behaviour = ManagedObjectToEngineObject<MonoBehaviour>(self);
    if (!behaviour)
    {
        RaiseNullReferenceException();
        return;
    }
    // Same path as InvokeRepeating with a repeat rate of 0.
    InvokeMethodDelayed(*behaviour, name, delay, 0.0f);
}

static void MonoBehaviour_InvokeRepeating(MonoObject* self, MonoString* name, float delay, float repeatRate)
{
    MonoBehaviour* behaviour = ManagedObjectToEngineObject<MonoBehaviour>(self);
    if (!behaviour)
    {
        RaiseNullReferenceException();
        return;
    }
    // Zero is let through. Otherwise the rate must exceed 0.00001: 0.5 passes, -1 raises, and so
    // does NaN, because the negated comparison is true for it.
    if (repeatRate != 0.0f && !(repeatRate > 0.00001f))
    {
        RaiseVantleException("Invoke repeat rate has to be larger than 0.00001F)");
        return;
    }
    InvokeMethodDelayed(*behaviour, name, delay, repeatRate);
}

static void MonoBehaviour_CancelInvoke(MonoObject* self, MonoString* name)
{
    MonoBehaviour* behaviour = ManagedObjectToEngineObject<MonoBehaviour>(self);
    if (!behaviour)
    {
        RaiseNullReferenceException();
        return;
    }
    CancelInvokeByName(*behaviour, name);
}

void RegisterMonoBehaviourInternalCalls()
{
    RegisterInternalCall("VantleEngine.MonoBehaviour::.ctor", &MonoBehaviour_CUSTOM_ctor);
    RegisterInternalCall("VantleEngine.MonoBehaviour::StartCoroutine", &MonoBehaviour_StartCoroutine);
    RegisterInternalCall("VantleEngine.MonoBehaviour::StartCoroutine_Auto",
                         &MonoBehaviour_StartCoroutine_Auto);
    RegisterInternalCall("VantleEngine.MonoBehaviour::StopCoroutine", &MonoBehaviour_StopCoroutine);
    RegisterInternalCall("VantleEngine.MonoBehaviour::StopAllCoroutines", &MonoBehaviour_StopAllCoroutines);
    RegisterInternalCall("VantleEngine.MonoBehaviour::Invoke", &MonoBehaviour_Invoke);
    RegisterInternalCall("VantleEngine.MonoBehaviour::InvokeRepeating", &MonoBehaviour_InvokeRepeating);
    RegisterInternalCall("VantleEngine.MonoBehaviour::CancelInvoke", &MonoBehaviour_CancelInvoke);
}
