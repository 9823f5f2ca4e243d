#include "Runtime/Mono/ScriptCoverage.h"
#include "Platform/Device/DeviceFacts.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include <mono/metadata/profiler.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

bool ResolveScriptCoveragePath(const std::string& documents, const std::string& name, std::string& path)
{
    path.clear();
    bool plain =
        !name.empty() && IsAbsolutePath(documents) && (documents + name).find(',') == std::string::npos;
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
    char filter[] = "/tmp/vantle-coverage-XXXXXX";
    const int fd = mkstemp(filter);
    bool written = false;
    if (fd >= 0)
    {
        written = write(fd, list.data(), list.size()) == static_cast<ssize_t>(list.size());
        close(fd);
    }
    if (written)
    {
        mono_profiler_load(("coverage:output=" + path + ",covfilter-file=" + filter).c_str());
        PrintConsole("Script coverage is written to %s at exit\n", path.c_str());
    }
    else
        ErrorString("No script coverage is written: its list of assemblies could not be made");
    if (fd >= 0)
        unlink(filter);
}
