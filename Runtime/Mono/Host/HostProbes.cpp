/*
 * Gives managed tests internal calls that exercise the border between scripts and native code:
 * wrappers, strings, exceptions, method tables and the log. RegisterHostProbes routes log entries
 * into gLog, binds the functions here by name, then lets several other probe groups register
 * theirs. The log readers share that list, which grows until ClearLog empties it, so a test clears
 * it, acts, then counts and reads by index. Two exported C functions stand apart, since scripts
 * reach them as plug-in functions.
 */
#include "Runtime/Mono/Host/HostProbes.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/Misc/GameObjectUtilityScripting.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/TextAssets/TextAsset.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cstring>
#include <string>
#include <vector>

namespace
{
struct LogEntry
{
    std::string message;
    std::string file;
    int line = 0;
    unsigned mode = 0;
    int instanceID = 0;
};
// Entries stand in order of arrival, so index 0 is the oldest since the last ClearLog.
std::vector<LogEntry> gLog;

// Runs as the log's preprocess callback. File and line come in by reference but are only copied,
// so capturing leaves the entry as it was.
void CaptureLog(const char* message, std::string&, std::string&, int, std::string& file, int& line,
                unsigned mode, int instanceID)
{
    // A null message is stored as empty text, because a std::string must not be built from a null
    // pointer.
    gLog.push_back(LogEntry{message ? message : "", file, line, mode, instanceID});
}

MonoObject* CreateTextAsset(MonoString* name)
{
    TextAsset* asset = Object::Produce<TextAsset>();
    if (asset == nullptr)
        return nullptr;
    asset->SetName(ManagedStringToString(name).c_str());
    return GetOrCreateManagedWrapper(asset);
}

// Does nothing when no engine object is found behind the wrapper.
void DestroyEngineObject(MonoObject* wrapper)
{
    if (Object* object = ManagedObjectToEngineObject<Object>(wrapper))
        DestroySingleObject(object);
}

MonoObject* WrapperOfInstanceID(int instanceID)
{
    return InstanceIDToManagedWrapper(instanceID);
}

// Looks at the pointer stored in the wrapper instead of resolving the engine object, so a test can
// see whether the wrapper itself is still connected. A null wrapper gives false.
MonoBoolean IsCachedPointerSet(MonoObject* wrapper)
{
    return wrapper && GetWrapperCachedPtr(wrapper) != nullptr;
}

void RaiseNullReference()
{
    RaiseNullReferenceException();
}

void RaiseIndexOutOfRange()
{
    RaiseIndexOutOfRangeException("%s", "");
}

void RaiseVantle(MonoString* message, int repeat)
{
    std::string text;
    const std::string part = ManagedStringToString(message);
    // Repeating lets a test raise a long message from a short one: "ab" with repeat 3 gives
    // "ababab". Zero or a negative count gives an empty message.
    for (int i = 0; i < repeat; ++i)
        text += part;
    // The text is passed as an argument and not as the format, so percent signs in it are not read
    // as conversions.
    RaiseVantleException("%s", text.c_str());
}

MonoString* RoundTripString(MonoString* text)
{
    return StringToManagedString(ManagedStringToString(text));
}

MonoString* StringFromBytes(MonoArray* bytes)
{
    if (bytes == nullptr)
        return CreateManagedString(nullptr);
    // The copy supplies the terminating zero that a managed byte array need not have. Only a C
    // string is passed on, so text ends at the first zero byte: 65, 0, 66 gives "A".
    std::string text(mono_array_addr(bytes, char, 0), mono_array_length(bytes));
    return CreateManagedString(text.c_str());
}

void ClearLog()
{
    gLog.clear();
}

int LogCount()
{
    return static_cast<int>(gLog.size());
}

// Valid indexes run from 0 to LogCount() - 1: with two entries, 0 and 1 answer, while -1 and 2
// give null. The line and mode readers give 0 there, which a real entry can hold too, so check the
// count first.
MonoString* LogMessageAt(int index)
{
    return index >= 0 && index < LogCount() ? StringToManagedString(gLog[index].message) : nullptr;
}

MonoString* LogFileAt(int index)
{
    return index >= 0 && index < LogCount() ? StringToManagedString(gLog[index].file) : nullptr;
}

int LogLineAt(int index)
{
    return index >= 0 && index < LogCount() ? gLog[index].line : 0;
}

int LogModeAt(int index)
{
    return index >= 0 && index < LogCount() ? static_cast<int>(gLog[index].mode) : 0;
}

// Message, post-processed trace, file and line of the log entry an exception would give.
MonoArray* DescribeException(MonoObject* exception)
{
    ScriptExceptionReport report;
    if (!DescribeScriptException(exception, std::string(), report))
        return nullptr;
    // The order is fixed, and the line number travels as text because the array holds strings.
    const std::string fields[] = {report.message, report.stackTrace, report.file,
                                  std::to_string(report.line)};
    MonoArray* result = mono_array_new(mono_domain_get(), mono_get_string_class(), 4);
    // Storing through mono_array_setref tells the garbage collector about the new reference, which
    // a plain write would not.
    for (int i = 0; i < 4; ++i)
        mono_array_setref(result, i, StringToManagedString(fields[i]));
    return result;
}

// The script asset made for the class: its kind, and the names of the filled method-table entries
// ("Update", "Start#10" for a fixed entry shared by name, "OnTriggerEnter" for a message entry).
MonoArray* ScriptMethodTable(MonoReflectionType* type, int* kind)
{
    MonoManager& manager = GetMonoManager();
    MonoClass* klass = GetClassFromReflectionType(type);
    MonoScript* script = manager.FindScriptByClass(klass);
    // A script that already exists is rebuilt, so the answer does not come from a table filled
    // earlier; a class without one gets a new script.
    if (script == nullptr)
        script = manager.CreateScriptForClass(klass);
    else
        script->Rebuild();
    *kind = script->GetScriptKind();
    const std::vector<MonoMethod*>& table = script->GetMethodTable();
    std::vector<std::string> names;
    for (size_t i = 0; i < table.size(); ++i)
    {
        // Empty slots are left out, so positions in the answer are not table indexes; a fixed
        // entry carries its index after the "#".
        if (table[i] == nullptr)
            continue;
        // Slots below kFixedEntryCount take their name from the method cache, whatever method
        // fills them. Later slots give the method's own name, as in "message:OnTriggerEnter".
        if (i < ScriptMethodCache::kFixedEntryCount)
            names.push_back(std::string(GetScriptMethodCacheEntryName(static_cast<int>(i))) + "#" +
                            std::to_string(i));
        else
            names.push_back(std::string("message:") + mono_method_get_name(table[i]));
    }
    MonoArray* result = mono_array_new(mono_domain_get(), mono_get_string_class(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        mono_array_setref(result, i, StringToManagedString(names[i]));
    return result;
}

MonoArray* HostToManagedStrings(const std::vector<std::string>& names)
{
    MonoArray* result = mono_array_new(mono_domain_get(), mono_get_string_class(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        mono_array_setref(result, i, StringToManagedString(names[i]));
    return result;
}

MonoArray* RequiredComponentTypes(MonoReflectionType* type)
{
    std::vector<std::string> names;
    // Without the scripting utility the list stays empty, and the caller gets an empty array
    // instead of null. The dot is added even for an empty namespace, so such a type "Foo" reads
    // ".Foo".
    if (GameObjectUtilityScripting* scripting = GetGameObjectUtilityScripting())
        for (const RequiredScriptType& required :
             scripting->GetRequiredComponentTypes(GetClassFromReflectionType(type)))
            names.push_back(required.nameSpace + "." + required.name);
    return HostToManagedStrings(names);
}

} // namespace

// Plain exported functions, as native plug-in functions are: scripts bind them by name through
// [DllImport("__Internal")]. A string result is a heap copy that the runtime frees.
extern "C" __attribute__((visibility("default"))) int VantleHostProbe_Add(int a, int b)
{
    return a + b;
}

extern "C" __attribute__((visibility("default"))) char* VantleHostProbe_Echo(const char* text)
{
    // A null argument comes back as an empty string, so the caller cannot tell the two apart.
    return strdup(text ? text : "");
}

namespace
{
void AddHostProbe(const char* name, const void* body)
{
    mono_add_internal_call((std::string("VantleHost.Probe::") + name).c_str(), body);
}
} // namespace

void RegisterHostProbes()
{
    // Set before the registrations, so messages logged while they run are captured as well.
    SetLogPreprocessCallback(CaptureLog);
    AddHostProbe("CreateTextAsset", reinterpret_cast<const void*>(&CreateTextAsset));
    AddHostProbe("DestroyEngineObject", reinterpret_cast<const void*>(&DestroyEngineObject));
    AddHostProbe("WrapperOfInstanceID", reinterpret_cast<const void*>(&WrapperOfInstanceID));
    AddHostProbe("IsCachedPointerSet", reinterpret_cast<const void*>(&IsCachedPointerSet));
    AddHostProbe("RaiseNullReference", reinterpret_cast<const void*>(&RaiseNullReference));
    AddHostProbe("RaiseIndexOutOfRange", reinterpret_cast<const void*>(&RaiseIndexOutOfRange));
    AddHostProbe("RaiseVantle", reinterpret_cast<const void*>(&RaiseVantle));
    AddHostProbe("RoundTripString", reinterpret_cast<const void*>(&RoundTripString));
    AddHostProbe("StringFromBytes", reinterpret_cast<const void*>(&StringFromBytes));
    AddHostProbe("ClearLog", reinterpret_cast<const void*>(&ClearLog));
    AddHostProbe("LogCount", reinterpret_cast<const void*>(&LogCount));
    AddHostProbe("LogMessageAt", reinterpret_cast<const void*>(&LogMessageAt));
    AddHostProbe("LogFileAt", reinterpret_cast<const void*>(&LogFileAt));
    AddHostProbe("LogLineAt", reinterpret_cast<const void*>(&LogLineAt));
    AddHostProbe("LogModeAt", reinterpret_cast<const void*>(&LogModeAt));
    AddHostProbe("DescribeException", reinterpret_cast<const void*>(&DescribeException));
    AddHostProbe("ScriptMethodTable", reinterpret_cast<const void*>(&ScriptMethodTable));
    AddHostProbe("RequiredComponentTypes", reinterpret_cast<const void*>(&RequiredComponentTypes));
    // Only these groups come along; others declared in the header, such as RegisterInputProbes,
    // need a call of their own.
    RegisterBehaviourProbes();
    RegisterAnimationProbes();
    RegisterParticleProbes();
    RegisterBehaviourApiProbes();
    RegisterNetworkProbes();
    RegisterRenderProbes();
    RegisterMeshApiProbes();
}
