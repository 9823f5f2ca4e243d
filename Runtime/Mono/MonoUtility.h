#pragma once

#include "Runtime/Mono/MonoIncludes.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Object;

// The managed object of an engine object: after the runtime's object header, the instance ID and the
// cached pointer. The field offsets are checked against the runtime's when the engine assembly loads.
struct ManagedObjectWrapper
{
    void* vtable;
    void* synchronisation;
    int32_t instanceID;
    Object* cachedPtr;
};
static_assert(offsetof(ManagedObjectWrapper, instanceID) == 2 * sizeof(void*));

// A managed object whose first field is the address of a native record.
struct PointerHoldingManagedObject
{
    void* vtable;
    void* synchronisation;
    void* nativeRecord;
};

// A native record tracked by a managed object: its first word is a GC handle (0 = none).
struct TrackedReferenceBase
{
    uint32_t monoObjectHandle = 0;
};

// Checks the managed "Object" class against ManagedObjectWrapper; logs and answers false on a mismatch.
bool VerifyManagedObjectLayout(MonoClass* engineObjectClass);
// Checks the sizes of the managed value types that cross by reference against the native records; logs
// each mismatch and answers false when there is one.
struct CommonScriptingClasses;
bool VerifyValueTypeLayouts(const CommonScriptingClasses& classes);
// Checks that the named field of a pointer-holding class sits where PointerHoldingManagedObject says.
bool VerifyPointerHoldingLayout(MonoClass* klass, const char* fieldName);

inline int32_t GetWrapperInstanceID(MonoObject* wrapper)
{
    return reinterpret_cast<ManagedObjectWrapper*>(wrapper)->instanceID;
}
inline Object* GetWrapperCachedPtr(MonoObject* wrapper)
{
    return reinterpret_cast<ManagedObjectWrapper*>(wrapper)->cachedPtr;
}

// Wrappers.
MonoObject* CreateManagedObjectForClassID(int classID);
MonoObject* BindManagedWrapper(MonoObject* managed, Object* engineObject);
MonoObject* GetOrCreateManagedWrapper(Object* engineObject);
MonoObject* InstanceIDToManagedWrapper(int instanceID);
MonoObject* InstanceIDToManagedWrapperThreaded(int instanceID, bool fromLoadingThread);
MonoObject* GetOrCreateTrackedReferenceWrapper(TrackedReferenceBase* record, MonoClass* klass);
// The engine object of a wrapper: the cached pointer, else the instance ID dereferenced (may load).
Object* ManagedWrapperToEngineObject(MonoObject* wrapper);
bool CompareBaseObjects(MonoObject* a, MonoObject* b);

// Strings and values.
MonoString* CreateManagedString(const char* utf8);
MonoString* StringToManagedString(const std::string& text);
std::string ManagedStringToString(MonoString* managed);
// The managed string's text without a heap copy when it is short ASCII (in the buffer); else in the fallback.
std::string_view ManagedStringView(MonoString* managed, char (&buffer)[257], std::string& fallback);
std::string GetClassName(MonoClass* klass);
std::string GetClassNamespace(MonoClass* klass);
const char* GetMethodName(MonoMethod* method);
MonoClass* GetMethodReturnClass(MonoMethod* method);
MonoClass* GetClassFromReflectionType(MonoReflectionType* type);
MonoClassField* GetListItemsField(int typeCode, MonoType* type);
// The number of parameters a method takes.
inline int GetMethodParameterCount(MonoMethod* method)
{
    return static_cast<int>(mono_signature_get_param_count(mono_method_signature(method)));
}
int GetManagedArrayLength(MonoArray* array);
int GetManagedArrayLengthOrZero(MonoArray* array);
bool IsBoxedTrue(MonoObject* object);
void RunDefaultConstructor(MonoObject* object, MonoObject** exception);
void RunDefaultConstructorLogged(MonoObject* object);
// Stores a managed reference into a field of a managed object through the collector's write barrier.
void SetManagedReferenceField(MonoObject* object, MonoClassField* field, MonoObject* value);

// Exceptions. These only set the exception pending on the calling thread: the internal-call body that
// calls one returns right away, and the runtime raises the exception in the calling managed code when the
// body has returned, so no native frame is unwound.
void RaiseNullReferenceException();
void RaiseManagedException(const char* nameSpace, const char* className, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void RaiseSystemException(const char* className, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
void RaiseNullReferenceExceptionMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseIndexOutOfRangeException(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseSecurityException(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseVantleException(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Exception logging.
struct ScriptExceptionReport
{
    std::string message;       // with the prefix in front
    std::string stackTrace;    // post-processed
    std::string rawStackTrace; // as the runtime gave it
    std::string file;          // first script frame; empty and -1 when there is none
    int line = -1;
};
// The text of a managed exception; false when extracting it threw (which has been logged).
bool DescribeScriptException(MonoObject* exception, const std::string& prefix, ScriptExceptionReport& out);
void LogScriptException(MonoObject* exception, int contextInstanceID = 0,
                        const std::string& prefix = std::string());
void PostprocessStackTrace(const char* rawStackTrace, std::string& out);
// Sets file and line from the first usable "(at file:line)" frame of a post-processed trace.
void FindScriptFileAndLine(const char* trace, int& line, std::string& file);

// Threads.
MonoThread* ScriptingThreadAttach(MonoDomain* domain);
bool ScriptingThreadDetach();
MonoThread* AttachScriptingThreadIfNotMain();
