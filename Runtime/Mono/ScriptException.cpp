// Managed exceptions as log entries, with the script file and line of the trace.
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include <cstdlib>
#include <cstring>

static const char* const kExceptionUtilityPath = "Runtime/Mono/MonoUtility";

// The exception's own ToString, for when the engine assembly's extractor is not there.
static std::string DescribeException(MonoObject* exception)
{
    // The lookup starts from System.Object's ToString; the virtual lookup on the next line then
    // finds the override that belongs to the exception's own class.
    MonoMethod* toString = mono_class_get_method_from_name(mono_get_object_class(), "ToString", 0);
    MonoMethod* virtualToString = toString ? mono_object_get_virtual_method(exception, toString) : nullptr;
    if (virtualToString == nullptr)
        return GetClassName(mono_object_get_class(exception));
    MonoObject* inner = nullptr;
    MonoObject* text = mono_runtime_invoke(virtualToString, exception, nullptr, &inner);
    // A ToString that throws or returns null is not reported further; the class name stands in for
    // the text.
    if (inner != nullptr || text == nullptr)
        return GetClassName(mono_object_get_class(exception));
    return ManagedStringToString(reinterpret_cast<MonoString*>(text));
}

// Fills out with message, raw trace, processed trace, file and line. It returns false only when
// the managed extractor itself threw; out then holds just its defaults. Without an extractor it
// still returns true, with a message but no trace.
bool DescribeScriptException(MonoObject* exception, const std::string& prefix, ScriptExceptionReport& out)
{
    out = ScriptExceptionReport();
    MonoManager* manager = GetMonoManagerPtr();
    MonoMethod* extract = manager ? manager->GetCommonClasses().extractStringFromException : nullptr;
    if (extract != nullptr)
    {
        MonoString* managedMessage = nullptr;
        MonoString* managedTrace = nullptr;
        // The exception is a reference and goes in as it is; the two strings are passed by address
        // because the managed method assigns them.
        void* args[] = {exception, &managedMessage, &managedTrace};
        MonoObject* inner = nullptr;
        mono_runtime_invoke(extract, nullptr, args, &inner);
        // This failure is logged here, which is why LogScriptException can return without a word
        // when it gets false.
        if (inner != nullptr)
        {
            LogMessage("Couldn't extract exception string from exception (another exception of class '" +
                           GetClassName(mono_object_get_class(inner)) +
                           "' was thrown while processing the stack trace)",
                       0, kExceptionUtilityPath, 0, kLogModeError);
            return false;
        }
        out.message = ManagedStringToString(managedMessage);
        out.rawStackTrace = ManagedStringToString(managedTrace);
    }
    else
    {
        out.message = DescribeException(exception);
    }
    if (!prefix.empty())
        out.message = prefix + out.message;
    // An empty raw trace leaves the processed trace, file and line at the report's defaults.
    if (!out.rawStackTrace.empty())
    {
        PostprocessStackTrace(out.rawStackTrace.c_str(), out.stackTrace);
        FindScriptFileAndLine(out.stackTrace.c_str(), out.line, out.file);
    }
    return true;
}

void LogScriptException(MonoObject* exception, int contextInstanceID, const std::string& prefix)
{
    if (exception == nullptr)
        return;
    ScriptExceptionReport report;
    if (!DescribeScriptException(exception, prefix, report))
        return;
    PrintLogMessage(report.message.c_str(), report.stackTrace.c_str(), report.rawStackTrace.c_str(), 0,
                    report.file.c_str(), report.line, kLogModeScriptException, contextInstanceID, 0);
}

// Has the managed postprocessor rewrite the trace. Since out is cleared first, it is empty when
// the postprocessor is missing or throws.
void PostprocessStackTrace(const char* rawStackTrace, std::string& out)
{
    out.clear();
    MonoManager* manager = GetMonoManagerPtr();
    MonoMethod* postprocess = manager ? manager->GetCommonClasses().postprocessStacktrace : nullptr;
    if (postprocess == nullptr)
        return;
    MonoBoolean stripEngineInternals = 1;
    // Invoke arguments differ by kind: the string object is passed directly, the boolean by its
    // address.
    void* args[] = {CreateManagedString(rawStackTrace), &stripEngineInternals};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(postprocess, nullptr, args, &exception);
    if (exception != nullptr)
    {
        PrintConsole("Failed to postprocess stacktrace\n");
        return;
    }
    out = ManagedStringToString(reinterpret_cast<MonoString*>(result));
}

namespace
{
struct FrameReference
{
    std::string file;
    int line;
};

// The next "(at file:line" after position; false when there is none.
bool NextFrameReference(const char* trace, const char*& position, FrameReference& frame)
{
    // For "Foo.Run () (at Assets/Foo.cs:12)" the file starts 4 characters after the match, ends at
    // the colon, and atoi reads 12 up to the bracket. The position moves past the colon, so the
    // next call finds the following frame.
    const char* at = std::strstr(position, "(at ");
    if (at == nullptr)
        return false;
    const char* start = at + 4;
    const char* colon = std::strchr(start, ':');
    if (colon == nullptr)
        return false;
    frame.file.assign(start, colon);
    ConvertBackslashesToSlashes(frame.file);
    frame.line = std::atoi(colon + 1);
    position = colon + 1;
    (void)trace;
    return true;
}

// Frames of assemblies without debug information name their module ("<mvid>:0"), not a file.
bool IsModulePlaceholder(const FrameReference& frame)
{
    return !frame.file.empty() && frame.file[0] == '<';
}
} // namespace

// Picks the frame a log entry should point to. When the trace is null or names nothing but
// modules, line and file keep the values the caller gave them.
void FindScriptFileAndLine(const char* trace, int& line, std::string& file)
{
    if (trace == nullptr)
        return;
    const char* position = trace;
    FrameReference first;
    // Skips leading frames that name a module, so first ends up as the topmost frame with a file.
    do
    {
        if (!NextFrameReference(trace, position, first))
            return;
    } while (IsModulePlaceholder(first));
    std::string baseFolder = GetRelativePathRoot();
    ConvertBackslashesToSlashes(baseFolder);
    const bool inBaseFolder =
        !baseFolder.empty() && first.file.compare(0, baseFolder.size(), baseFolder) == 0;
    // An absolute path outside the base folder gives way to a later relative one: with
    // "/build/Core.cs:40" above "Assets/Foo.cs:12", the result is Assets/Foo.cs and 12. The search
    // goes on from the first frame's position, not from the top.
    if (!inBaseFolder && IsAbsolutePath(first.file))
    {
        FrameReference frame;
        while (NextFrameReference(trace, position, frame))
        {
            if (!IsAbsolutePath(frame.file) && !IsModulePlaceholder(frame))
            {
                file = frame.file;
                line = frame.line;
                return;
            }
        }
    }
    // Reached when the first frame is relative or inside the base folder, or when no later frame
    // is relative.
    file = first.file;
    line = first.line;
}
