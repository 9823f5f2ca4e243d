// The game's C# readers of outside text and bytes, run inside the script host. Every class of the fuzz
// entries assembly whose name ends in "FuzzEntry" offers a static Read(byte[]); the first byte of an input
// picks the entry (in the order of their names), the rest is handed to it. An exception that leaves an entry
// is a failure the reader does not document: the target stops with its text.
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/profiler.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The runtime handles its own faults (null references in managed code arrive as SIGSEGV).
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1";
}
// What the managed runtime (and its coverage profiler) keeps for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libmonosgen\nleak:mono_\nleak:libmono-profiler-coverage\n";
}

namespace
{
const char kEntriesAssembly[] = "ManagedFuzzEntries.dll";
std::vector<MonoMethod*> gEntries;

std::string FuzzExceptionText(MonoObject* exception)
{
    MonoMethod* toString = mono_class_get_method_from_name(mono_get_object_class(), "ToString", 0);
    MonoMethod* method = toString ? mono_object_get_virtual_method(exception, toString) : nullptr;
    MonoObject* inner = nullptr;
    MonoObject* text = method ? mono_runtime_invoke(method, exception, nullptr, &inner) : nullptr;
    return text && !inner ? ManagedStringToString(reinterpret_cast<MonoString*>(text)) : "(no text)";
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Beside the committed seeds, each of them with one number at a time at the limits of its kind.
    WriteExtremeNumberSeedsOf(*argc, *argv, 1);
    SetConsoleStream(fopen("/dev/null", "w"));
    // A coverage run (one that names a file for the native profile) also counts the managed lines: the
    // runtime's coverage profiler writes them beside that file ("managed-<its name>.xml", %p the process)
    // when the runtime shuts down at exit.
    if (const char* profile = getenv("LLVM_PROFILE_FILE"))
    {
        std::string path = profile;
        const size_t pid = path.find("%p");
        if (pid != std::string::npos)
            path.replace(pid, 2, std::to_string(getpid()));
        const size_t slash = path.rfind('/') + 1;
        static const std::string options =
            "coverage:output=" + path.substr(0, slash) + "managed-" + path.substr(slash) + ".xml";
        mono_profiler_load(options.c_str());
        atexit(&CleanupScriptingRuntime);
    }
    std::vector<std::string> assemblies = GetDefaultScriptAssemblyNames();
    assemblies.push_back(kEntriesAssembly);
    if (!StartScriptingHost(VANTLE_FUZZ_MANAGED_DATA, assemblies))
    {
        fprintf(stderr, "the script host did not start over %s\n", VANTLE_FUZZ_MANAGED_DATA);
        return 1;
    }
    const int index = GetMonoManager().GetAssemblyIndex(kEntriesAssembly);
    MonoImage* image = index >= 0 ? GetMonoManager().GetAssemblyImage(index) : nullptr;
    if (image == nullptr)
    {
        fprintf(stderr, "%s is not loaded\n", kEntriesAssembly);
        return 1;
    }
    std::vector<std::pair<std::string, MonoMethod*>> found;
    const MonoTableInfo* types = mono_image_get_table_info(image, MONO_TABLE_TYPEDEF);
    for (int row = 1; row < mono_table_info_get_rows(types); ++row)
    {
        MonoClass* klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | (row + 1));
        const std::string name = klass ? mono_class_get_name(klass) : "";
        if (name.size() < 9 || name.compare(name.size() - 9, 9, "FuzzEntry") != 0)
            continue;
        if (MonoMethod* read = mono_class_get_method_from_name(klass, "Read", 1))
            found.emplace_back(name, read);
    }
    std::sort(found.begin(), found.end(),
              [](const std::pair<std::string, MonoMethod*>& a, const std::pair<std::string, MonoMethod*>& b)
              { return a.first < b.first; });
    for (const auto& entry : found)
        gEntries.push_back(entry.second);
    if (gEntries.empty())
    {
        fprintf(stderr, "%s has no fuzz entries\n", kEntriesAssembly);
        return 1;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || gEntries.empty())
        return 0;
    MonoMethod* entry = gEntries[data[0] % gEntries.size()];
    MonoArray* bytes = mono_array_new(mono_domain_get(), mono_get_byte_class(), size - 1);
    if (size > 1)
        memcpy(mono_array_addr(bytes, uint8_t, 0), data + 1, size - 1);
    void* arguments[] = {bytes};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(entry, nullptr, arguments, &exception);
    if (exception != nullptr)
    {
        fprintf(stderr, "an undocumented failure left %s: %s\n", mono_method_get_name(entry),
                FuzzExceptionText(exception).c_str());
        abort();
    }
    return 0;
}
