/*
 * Runs the runtime's coverage profiler over the game's script assemblies and, in ahead-of-time
 * mode, fills in the report it leaves. LoadScriptCoverageProfiler turns the device's file name
 * into a path, proves it writable and hands it to the profiler with a list of assemblies. If code
 * is ahead of time only, it also sets gLoaded, and NoteLoadedMethod collects methods there while
 * the game runs. FinishScriptCoverage then matches that set against the XML report and rewrites
 * it; with gLoaded null it does nothing.
 */
#include "Runtime/Mono/ScriptCoverage.h"
#include "Platform/Device/DeviceFacts.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include <mono/metadata/profiler.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <unistd.h>

namespace
{
// Ahead of time only: the file, the game's assemblies and the methods whose code was loaded (assembly,
// token).
struct LoadedMethods
{
    std::string path;
    std::set<std::string> assemblies;
    // A token is unique only within its assembly, hence the pair. The set keeps one entry however
    // often a method is reported.
    std::set<std::pair<std::string, uint32_t>> methods;
    // Guards methods only. The path and the assemblies are filled in before the callback is
    // registered and not changed afterwards, so they are read without it.
    std::mutex lock;
};
LoadedMethods* gLoaded = nullptr;

void NoteLoadedMethod(MonoProfiler*, MonoMethod* method, MonoJitInfo*)
{
    const uint32_t token = mono_method_get_token(method);
    // Token 0 names no metadata row, so such a method could not be matched to a line of the
    // report.
    if (token == 0 || gLoaded == nullptr)
        return;
    const char* assembly = mono_image_get_name(mono_class_get_image(mono_method_get_class(method)));
    if (assembly == nullptr || gLoaded->assemblies.count(assembly) == 0)
        return;
    std::lock_guard<std::mutex> hold(gLoaded->lock);
    gLoaded->methods.emplace(assembly, token);
}

// The value of attribute key in an XML tag line, else empty.
std::string TagAttribute(const std::string& line, const std::string& key)
{
    // The leading space keeps a key from matching the tail of a longer attribute name: "token" is
    // not found in subtoken="5".
    const std::string start = " " + key + "=\"";
    const size_t at = line.find(start);
    if (at == std::string::npos)
        return std::string();
    const size_t from = at + start.size();
    const size_t end = line.find('"', from);
    return end == std::string::npos ? std::string() : line.substr(from, end - from);
}
} // namespace

bool ResolveScriptCoveragePath(const std::string& documents, const std::string& name, std::string& path)
{
    path.clear();
    bool plain =
        !name.empty() && IsAbsolutePath(documents) && (documents + name).find(',') == std::string::npos;
    // Checks the name part by part. For "logs/run.xml" the slash is at 4, so "logs" is tested,
    // then start becomes 5 and "run.xml" is tested with npos as its length. The first refused part
    // ends the loop.
    for (size_t start = 0; plain;)
    {
        const size_t slash = name.find('/', start);
        plain = IsPlainPathName(name.substr(start, slash == std::string::npos ? slash : slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    if (!plain)
    {
        ErrorString(FormatString("No script coverage is written: '%s' is not a relative name inside %s",
                                 name.c_str(), documents.c_str()));
        return false;
    }
    path = AppendPathName(documents, name);
    return true;
}

void LoadScriptCoverageProfiler()
{
    const std::string& name = GetDeviceFacts().scriptCoverage;
    std::string path;
    // The empty name is tested first because ResolveScriptCoveragePath would log an error for it,
    // and an unset fact is no error.
    if (name.empty() || !ResolveScriptCoveragePath(GetDocumentsDirectory(), name, path))
        return;
    CreateDirectoryRecursive(DeleteLastPathNameComponent(path));
    // The profiler ends the process when it cannot make its file: find out first.
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
    {
        ErrorString(FormatString("No script coverage is written: %s cannot be written (%s)", path.c_str(),
                                 std::strerror(errno)));
        return;
    }
    std::fclose(file);
    // Only the game's own assemblies are instrumented and listed (the profiler reads this list at load).
    std::string list;
    for (const std::string& assembly : GetDefaultScriptAssemblyNames())
        list += "+[" + StripPathExtension(assembly) + "]\n";
    // mkstemp writes the real name over the X's, so this must be a writable array; the same buffer
    // is later passed to the profiler and to unlink.
    char filter[] = "/tmp/vantle-coverage-XXXXXX";
    const int fd = mkstemp(filter);
    bool written = false;
    if (fd >= 0)
    {
        // A short write counts as failure, since a cut list would leave assemblies out of the
        // report.
        written = write(fd, list.data(), list.size()) == static_cast<ssize_t>(list.size());
        close(fd);
    }
    if (written)
    {
        mono_profiler_load(("coverage:output=" + path + ",covfilter-file=" + filter).c_str());
        PrintConsole("Script coverage is written to %s at exit\n", path.c_str());
        if (IsScriptingAheadOfTimeOnly())
        {
            gLoaded = new LoadedMethods;
            gLoaded->path = path;
            for (const std::string& assembly : GetDefaultScriptAssemblyNames())
                gLoaded->assemblies.insert(StripPathExtension(assembly));
            mono_profiler_set_jit_done_callback(mono_profiler_create(nullptr), &NoteLoadedMethod);
        }
    }
    else
        ErrorString("No script coverage is written: its list of assemblies could not be made");
    // The descriptor is closed by now, but its value still tells whether a temporary file was
    // made, even when writing it failed.
    if (fd >= 0)
        unlink(filter);
}

void FinishScriptCoverage()
{
    if (gLoaded == nullptr)
        return;
    LoadedMethods* loaded = gLoaded;
    // Cleared before the work starts, so a late callback finds null and returns, and a second call
    // does nothing.
    gLoaded = nullptr;
    std::ifstream in(loaded->path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string out;
    std::istringstream lines(text.str());
    // True from the tag of a noted method until its first statement has been seen.
    bool count = false;
    size_t methods = 0;
    for (std::string line; std::getline(lines, line);)
    {
        if (line.find("<method ") != std::string::npos)
        {
            const std::string token = TagAttribute(line, "token");
            // The report's token is decimal: "100663297" is read as 0x06000001.
            count = !token.empty() &&
                    loaded->methods.count({TagAttribute(line, "assembly"),
                                           static_cast<uint32_t>(std::strtoul(token.c_str(), nullptr, 10))}) != 0;
            methods += count ? 1 : 0;
        }
        else if (count && line.find("<statement ") != std::string::npos)
        {
            // Old and new text are both 12 characters long, the leading space included.
            const size_t at = line.find(" counter=\"0\"");
            if (at != std::string::npos)
                line.replace(at, 12, " counter=\"1\"");
            count = false;
        }
        out += line;
        out += '\n';
    }
    // Written beside the report and then renamed over it, so a failed write leaves the profiler's
    // own file in place.
    const std::string temporary = loaded->path + ".tmp";
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << out;
    // Closing flushes the buffer, so the test of the stream below also sees errors from the last
    // write.
    file.close();
    if (!file || std::rename(temporary.c_str(), loaded->path.c_str()) != 0)
        ErrorString(FormatString("Script coverage: the methods run could not be counted in %s", loaded->path.c_str()));
    else
        PrintConsole("Script coverage: %zu methods ran ahead of time\n", methods);
    delete loaded;
}
