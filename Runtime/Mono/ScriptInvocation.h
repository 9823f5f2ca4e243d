#pragma once

#include "Runtime/Mono/MonoIncludes.h"

class Object;

// Whether the argument can be handed to the parameter as it is, and the pointer to pass.
bool ArgumentFits(MonoType* parameter, MonoObject* argument, void*& passed);

// Calls into managed code. A thrown exception is logged (with the context object) and gives null.
MonoObject* CallScriptMethod(MonoClass* klass, MonoObject* instance, MonoMethod* method, MonoObject* argument,
                             Object* context);
MonoObject* CallScriptMethodByName(MonoObject* instance, const char* methodName, MonoObject* argument,
                                   Object* context);
MonoObject* InvokeStaticScriptMethod(MonoMethod* method, void** arguments, MonoObject** exception);
MonoObject* InvokeStaticScriptMethod(MonoMethod* method, void** arguments);
MonoObject* InvokeStaticScriptMethodByName(MonoClass* klass, const char* methodName, void** arguments);
MonoObject* InvokeEngineStaticMethodByName(const char* className, const char* methodName, void** arguments);
