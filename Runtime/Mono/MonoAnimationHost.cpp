/*
 * Connects the animation code to scripts through Mono, by way of one host object that
 * InstallMonoAnimationHost hands over. An event finds its handler by name, the type of the
 * handler's single parameter decides which part of the event is passed, and an object it returns
 * is offered as a coroutine. Animated script fields take two steps: binding yields an offset and a
 * type code, and resolving adds that offset to a live instance. Managed wrappers hold raw pointers
 * to engine records, so these are cleared when a handler returns or a handle is released.
 */
#include "Runtime/Mono/MonoAnimationHost.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimationServices.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The event wrapper handed to a handler: the engine's record, not owned (marker 0).
struct ManagedAnimationEvent
{
    // Laid over a managed object by a cast, so order and sizes must match the managed class. The
    // first two pointers are the header Mono puts before an object's fields.
    void* vtable;
    void* synchronisation;
    AnimationEvent* record;
    int32_t ownsData;
};

// The access level is a number in the low three bits, not a set of flags, so it must be masked out
// and compared whole. Testing for any bit of 6 would also accept 4, which is protected.
constexpr uint32_t kFieldAccessMask = 0x0007;
constexpr uint32_t kFieldPublic = 0x0006;
constexpr uint32_t kFieldStatic = 0x0010;

// The event's object for a parameter of an engine-object class; null, with an error, when the object is
// not of that class.
MonoObject* ObjectArgument(AnimationEvent& event, MonoClass* parameter, MonoMethod* method,
                           MonoBehaviour& behaviour)
{
    // An event without an object gives null here and returns at once, so the handler gets null and
    // no error is logged.
    MonoObject* target = GetOrCreateManagedWrapper(event.objectReferenceParameter.Get());
    if (target == nullptr || mono_object_isinst(target, parameter) != nullptr)
        return target;
    LogMessage(FormatString("The object passed to AnimationEvent %s of class %s is of class '%s', not of the "
                            "parameter's class '%s'; the handler gets null.",
                            GetMethodName(method), behaviour.GetScriptClassName().c_str(),
                            GetClassName(mono_object_get_class(target)).c_str(),
                            GetClassName(parameter).c_str()),
               0, "Runtime/Animation/AnimationEvent", 0, kLogModeError, behaviour.GetInstanceID());
    return nullptr;
}

class MonoAnimationHost : public AnimationScriptHost
{
public:
    // The script must be a MonoBehaviour, since the cast is unchecked. A missing instance, method
    // or manager drops the event silently; only a handler with an unsupported signature is
    // reported.
    void DeliverEvent(Component& script, AnimationEvent& event, AnimationState& state) override
    {
        MonoBehaviour& behaviour = static_cast<MonoBehaviour&>(script);
        MonoObject* instance = behaviour.GetInstance();
        if (instance == nullptr)
            return;
        MonoMethod* method = behaviour.FindMethodByName(event.functionName.c_str());
        if (method == nullptr)
            return;
        MonoManager* manager = GetMonoManagerPtr();
        if (manager == nullptr)
            return;
        const CommonScriptingClasses& common = manager->GetCommonClasses();

        MonoMethodSignature* signature = mono_method_signature(method);
        // A missing signature counts as no parameters, so the method is still invoked, without
        // arguments.
        const uint32_t count = signature != nullptr ? mono_signature_get_param_count(signature) : 0;
        // Mono expects the address of the value for value types and the object pointer itself for
        // reference types, which is why the cases below fill this slot differently.
        void* arguments[1] = {nullptr};
        ManagedAnimationEvent* wrapper = nullptr;
        bool served = count == 0;
        if (count == 1)
        {
            void* iterator = nullptr;
            MonoType* type = mono_signature_get_params(signature, &iterator);
            MonoClass* klass = type != nullptr ? mono_class_from_mono_type(type) : nullptr;
            switch (type != nullptr ? mono_type_get_type(type) : 0)
            {
            case MONO_TYPE_I4:
                arguments[0] = &event.intParameter;
                served = true;
                break;
            case MONO_TYPE_R4:
                arguments[0] = &event.floatParameter;
                served = true;
                break;
            case MONO_TYPE_STRING:
                arguments[0] = StringToManagedString(event.data);
                served = true;
                break;
            case MONO_TYPE_VALUETYPE:
                // An enum with int storage takes the event's int directly, so 2 arrives as the
                // member whose value is 2. Other value types stay unserved and end in the error
                // below.
                if (klass != nullptr && mono_class_is_enum(klass))
                {
                    arguments[0] = &event.intParameter;
                    served = true;
                }
                break;
            case MONO_TYPE_CLASS:
                if (klass != nullptr && klass == common.animationEvent)
                {
                    // Allocation does not run a constructor, so the wrapper's fields are filled in
                    // by hand.
                    wrapper =
                        reinterpret_cast<ManagedAnimationEvent*>(mono_object_new(mono_domain_get(), klass));
                    if (wrapper != nullptr)
                    {
                        wrapper->record = &event;
                        wrapper->ownsData = 0;
                        // Set only when the handler receives the wrapper, and cleared again after
                        // the call, as the state is lent for that long.
                        event.firingState = &state;
                        arguments[0] = wrapper;
                        served = true;
                    }
                }
                else if (klass != nullptr && common.engineObject != nullptr &&
                         (klass == common.engineObject ||
                          mono_class_is_subclass_of(klass, common.engineObject, false)))
                {
                    // Counts as served even when the result is null: a mismatch has already been
                    // logged, and the handler still runs.
                    arguments[0] = ObjectArgument(event, klass, method, behaviour);
                    served = true;
                }
                break;
            default:
                break;
            }
        }
        // Reached with two or more parameters, with one of an unlisted type, or when the wrapper
        // could not be allocated.
        if (!served)
        {
            LogMessage(FormatString(
                           "Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 "
                           "or 1 parameters and the parameter can only be: string, float, int, enum, Object "
                           "and AnimationEvent.",
                           GetMethodName(method), behaviour.GetScriptClassName().c_str()),
                       0, "Runtime/Animation/AnimationEvent", 139, kLogModeError, script.GetInstanceID());
            return;
        }
        MonoObject* exception = nullptr;
        // Passing the exception slot makes Mono store a thrown exception there instead of letting
        // it travel through this native code. A void handler returns null and so starts no
        // coroutine.
        MonoObject* result =
            mono_runtime_invoke(method, instance, count == 0 ? nullptr : arguments, &exception);
        if (exception != nullptr)
            LogScriptException(exception, script.GetInstanceID());
        else if (result != nullptr)
            behaviour.TryStartCoroutine(method, result);
        // The script may have kept the wrapper, while the record belongs to the engine. Both links
        // are cut even after an exception, so a kept wrapper holds null rather than a stale
        // pointer.
        if (wrapper != nullptr)
        {
            event.firingState = nullptr;
            wrapper->record = nullptr;
        }
    }

    void ReleaseWrapperHandle(UInt32& handle) override
    {
        if (handle == 0)
            return;
        // The record pointer is cleared while the handle still leads to the wrapper, because a
        // script may go on holding it. Zeroing the handle afterwards makes a second call do
        // nothing.
        if (MonoObject* target = mono_gchandle_get_target(handle))
            reinterpret_cast<PointerHoldingManagedObject*>(target)->nativeRecord = nullptr;
        mono_gchandle_free(handle);
        handle = 0;
    }

    bool RunsScript(Component& script, int scriptInstanceID) override
    {
        MonoBehaviour& behaviour = static_cast<MonoBehaviour&>(script);
        MonoScript* wanted = PPtr<MonoScript>(scriptInstanceID).Get();
        MonoClass* own = behaviour.GetClass();
        if (wanted == nullptr || own == nullptr || wanted->GetScriptClass() == nullptr)
            return false;
        // A derived class counts as running its base script: if Boss derives from Enemy, a Boss
        // component matches Enemy, but an Enemy component does not match Boss.
        return own == wanted->GetScriptClass() ||
               mono_class_is_subclass_of(own, wanted->GetScriptClass(), false);
    }

    // Public instance fields of type float or bool.
    bool BindScriptField(Component& script, const char* attribute, int& offset, int& type) override
    {
        MonoClass* klass = static_cast<MonoBehaviour&>(script).GetClass();
        MonoClassField* field = nullptr;
        // The search goes from the script's own class towards its bases, so a redeclared field
        // hides the base's field of the same name.
        for (MonoClass* c = klass; c != nullptr && field == nullptr; c = mono_class_get_parent(c))
            field = mono_class_get_field_from_name(c, attribute);
        if (field == nullptr)
            return false;
        const uint32_t flags = mono_field_get_flags(field);
        // A static field has no place inside an instance, so an offset could not reach it.
        if ((flags & kFieldStatic) != 0 || (flags & kFieldAccessMask) != kFieldPublic)
            return false;
        switch (mono_type_get_type(mono_field_get_type(field)))
        {
        case MONO_TYPE_R4:
            type = 1;
            break;
        case MONO_TYPE_BOOLEAN:
            type = 5;
            break;
        default:
            return false;
        }
        // Mono counts this offset from the start of the object, header included, so
        // ResolveScriptField can add it straight to the instance address. A failed binding leaves
        // both outputs untouched.
        offset = int(mono_field_get_offset(field));
        return true;
    }

    // The offset holds for the class, but the address belongs to one instance, so each component
    // needs its own call; without an instance the result is null.
    void* ResolveScriptField(Component& script, int offset) override
    {
        MonoObject* instance = static_cast<MonoBehaviour&>(script).GetInstance();
        return instance != nullptr ? reinterpret_cast<char*>(instance) + offset : nullptr;
    }
};

// Adds no fields of its own, so one object serves every script, and its static lifetime keeps the
// installed address valid.
MonoAnimationHost gHost;
} // namespace

// Reading can change the script: a null curve field is given a new curve. Null comes back when the
// instance, field or curve class is missing, or when the wrapper holds no record.
AnimationCurve* GetNativeAnimationCurve(MonoClassField* field, MonoObject* instance)
{
    if (instance == nullptr || field == nullptr)
        return nullptr;
    MonoObject* value = nullptr;
    mono_field_get_value(instance, field, &value);
    if (value == nullptr)
    {
        MonoManager* manager = GetMonoManagerPtr();
        MonoClass* klass = manager != nullptr ? manager->GetCommonClasses().animationCurve : nullptr;
        if (klass == nullptr)
            return nullptr;
        value = mono_object_new(mono_domain_get(), klass);
        if (value == nullptr)
            return nullptr;
        // A fresh object is all zeros, so without its constructor nativeRecord would still be null
        // below.
        RunDefaultConstructorLogged(value);
        // Storing the new curve in the field lets the script see it and the next call find it
        // instead of making another.
        SetManagedReferenceField(instance, field, value);
    }
    return static_cast<AnimationCurve*>(reinterpret_cast<PointerHoldingManagedObject*>(value)->nativeRecord);
}

void InstallMonoAnimationHost()
{
    SetAnimationScriptHost(&gHost);
}
