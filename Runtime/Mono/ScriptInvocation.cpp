#include "Runtime/Mono/ScriptInvocation.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

static const char* const kInvocationManagerPath = "Runtime/Mono/MonoManager";

static int ContextID(Object* context)
{
    return context ? context->GetInstanceID() : 0;
}

// The engine object behind a managed instance, for the log entry of an exception it threw.
static int InstanceContextID(MonoObject* instance, Object* context)
{
    MonoManager* manager = GetMonoManagerPtr();
    MonoClass* engineObject = manager ? manager->GetCommonClasses().engineObject : nullptr;
    if (instance != nullptr && engineObject != nullptr &&
        mono_class_is_subclass_of(mono_object_get_class(instance), engineObject, false))
        return GetWrapperInstanceID(instance);
    return ContextID(context);
}

static bool IsStatic(MonoMethod* method)
{
    return (mono_method_get_flags(method, nullptr) & MONO_METHOD_ATTR_STATIC) != 0;
}

bool ArgumentFits(MonoType* parameter, MonoObject* argument, void*& passed)
{
    MonoClass* argumentClass = mono_object_get_class(argument);
    MonoClass* parameterClass = mono_class_from_mono_type(parameter);
    const int parameterType = mono_type_get_type(parameter);
    if (parameterType >= MONO_TYPE_BOOLEAN && parameterType <= MONO_TYPE_R8)
    {
        if (mono_type_get_type(mono_class_get_type(argumentClass)) != parameterType)
            return false;
        passed = mono_object_unbox(argument);
        return true;
    }
    if (parameterType == MONO_TYPE_STRING)
    {
        passed = argument;
        return argumentClass == mono_get_string_class();
    }
    if (parameterType == MONO_TYPE_OBJECT)
    {
        passed = argument;
        return true;
    }
    if (mono_class_is_valuetype(parameterClass))
    {
        if (argumentClass != parameterClass)
            return false;
        passed = mono_object_unbox(argument);
        return true;
    }
    passed = argument;
    return mono_class_is_subclass_of(argumentClass, parameterClass, false);
}

MonoObject* CallScriptMethod(MonoClass* klass, MonoObject* instance, MonoMethod* method, MonoObject* argument,
                             Object* context)
{
    if (method == nullptr)
    {
        LogMessage("Failed to call function because it was null", 0, kInvocationManagerPath, 0, kLogModeError);
        return nullptr;
    }
    const char* methodName = mono_method_get_name(method);
    const bool isStatic = IsStatic(method);
    if (!isStatic)
    {
        if (instance == nullptr)
        {
            LogMessage(FormatString("Failed to call function %s because the instance was null", methodName),
                       0, kInvocationManagerPath, 0, kLogModeError, ContextID(context));
            return nullptr;
        }
        klass = mono_object_get_class(instance);
    }
    else
    {
        instance = nullptr;
        if (klass == nullptr)
        {
            LogMessage(FormatString("Failed to call function %s because the class was null", methodName), 0,
                       kInvocationManagerPath, 0, kLogModeError, ContextID(context));
            return nullptr;
        }
    }

    MonoMethodSignature* signature = mono_method_signature(method);
    const int count = static_cast<int>(mono_signature_get_param_count(signature));
    MonoObject* exception = nullptr;
    MonoObject* result = nullptr;
    if (count == 0)
    {
        result = mono_runtime_invoke(method, instance, nullptr, &exception);
    }
    else if (count != 1 || argument == nullptr)
    {
        std::string text =
            FormatString("Failed to call function %s of class %s\n", methodName, mono_class_get_name(klass));
        if (argument != nullptr)
            text += FormatString("Calling function %s with 1 parameter but the function requires %d.",
                                 methodName, count);
        else
            text += FormatString("Calling function %s with no parameters but the function requires %d.",
                                 methodName, count);
        LogMessage(text, 0, kInvocationManagerPath, 0, kLogModeError, ContextID(context));
        return nullptr;
    }
    else
    {
        void* iter = nullptr;
        MonoType* parameter = mono_signature_get_params(signature, &iter);
        void* passed = nullptr;
        if (ArgumentFits(parameter, argument, passed))
        {
            void* args[] = {passed};
            result = mono_runtime_invoke(method, instance, args, &exception);
        }
        else
        {
            const CommonScriptingClasses* common =
                GetMonoManagerPtr() ? &GetMonoManagerPtr()->GetCommonClasses() : nullptr;
            MonoString* name = CreateManagedString(methodName);
            if (instance != nullptr && common && common->invokeMember)
            {
                void* args[] = {instance, name, argument};
                result = mono_runtime_invoke(common->invokeMember, nullptr, args, &exception);
            }
            else if (instance == nullptr && common && common->invokeStatic)
            {
                MonoReflectionType* type =
                    mono_type_get_object(mono_domain_get(), mono_class_get_type(klass));
                void* args[] = {type, name, argument};
                result = mono_runtime_invoke(common->invokeStatic, nullptr, args, &exception);
            }
        }
    }
    if (exception != nullptr)
    {
        LogScriptException(exception, InstanceContextID(instance, context));
        return nullptr;
    }
    return result;
}

MonoObject* CallScriptMethodByName(MonoObject* instance, const char* methodName, MonoObject* argument,
                                   Object* context)
{
    if (instance == nullptr)
    {
        LogMessage(FormatString("Failed to call function %s because the instance was null", methodName), 0,
                   kInvocationManagerPath, 0, kLogModeError, ContextID(context));
        return nullptr;
    }
    MonoMethod* method = FindClassMethodByName(mono_object_get_class(instance), methodName, false);
    return CallScriptMethod(nullptr, instance, method, argument, context);
}

MonoObject* InvokeStaticScriptMethod(MonoMethod* method, void** arguments, MonoObject** exception)
{
    MonoObject* thrown = nullptr;
    MonoObject* result = method ? mono_runtime_invoke(method, nullptr, arguments, &thrown) : nullptr;
    if (exception)
        *exception = thrown;
    if (thrown != nullptr)
    {
        LogScriptException(thrown);
        return nullptr;
    }
    return result;
}

MonoObject* InvokeStaticScriptMethod(MonoMethod* method, void** arguments)
{
    return InvokeStaticScriptMethod(method, arguments, nullptr);
}

MonoObject* InvokeStaticScriptMethodByName(MonoClass* klass, const char* methodName, void** arguments)
{
    MonoMethod* method = klass ? mono_class_get_method_from_name(klass, methodName, -1) : nullptr;
    if (method == nullptr)
    {
        LogMessage(FormatString("Couldn't call method %s in class %s because it wasn't found.", methodName,
                                klass ? mono_class_get_name(klass) : ""),
                   0, kInvocationManagerPath, 0, kLogModeError);
        return nullptr;
    }
    return InvokeStaticScriptMethod(method, arguments);
}

MonoObject* InvokeEngineStaticMethodByName(const char* className, const char* methodName, void** arguments)
{
    MonoMethod* method = FindEngineOrEditorMethod(className, methodName);
    if (method == nullptr)
    {
        LogMessage(FormatString("Couldn't call method %s because the method %s couldn't be found.",
                                methodName, methodName),
                   0, kInvocationManagerPath, 0, kLogModeError);
        return nullptr;
    }
    return InvokeStaticScriptMethod(method, arguments);
}
