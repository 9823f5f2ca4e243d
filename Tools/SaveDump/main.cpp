// vantle-save-dump [--bundle <player bundle>] <save file>: a developer's look into a career save. Checks the
// save's digest with the bundle's signing key setting (never printed) and prints "digest ok" or "digest
// mismatch", then the career document's members by record field. The bundle defaults to the player's
// bundle beside this tool's folder. Exit status 0 for a good digest, 1 for a mismatch, 2 when nothing
// could be read.
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace
{
const char kGameAssembly[] = "Assembly-CSharp.dll";
const char kDigestOk[] = "digest ok\n";

std::string ToolFolder()
{
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0)
        return ".";
    buffer[n] = 0;
    return DeleteLastPathNameComponent(buffer);
}

int Usage()
{
    std::fprintf(stderr, "usage: vantle-save-dump [--bundle <player bundle>] <save file>\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    std::string bundle = AppendPathName(DeleteLastPathNameComponent(ToolFolder()), "bundle");
    std::string save;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--bundle") == 0 && i + 1 < argc)
            bundle = argv[++i];
        else if (argv[i][0] == '-' || !save.empty())
            return Usage();
        else
            save = argv[i];
    }
    if (save.empty())
        return Usage();
    // The scripting host needs absolute folders.
    char cwd[4096];
    if (getcwd(cwd, sizeof(cwd)) != nullptr)
    {
        if (save[0] != '/')
            save = AppendPathName(cwd, save);
        if (bundle[0] != '/')
            bundle = AppendPathName(cwd, bundle);
    }
    // The engine's own lines go to the error stream; the report alone to the output.
    SetConsoleStream(stderr);
    SetBundlePath(bundle);
    if (!StartScriptingHost(AppendPathName(bundle, "Data"), GetDefaultScriptAssemblyNames()))
    {
        std::fprintf(stderr, "vantle-save-dump: the scripts of %s did not start\n", bundle.c_str());
        return 2;
    }
    const int index = GetMonoManager().GetAssemblyIndex(kGameAssembly);
    MonoImage* image = index >= 0 ? GetMonoManager().GetAssemblyImage(index) : nullptr;
    MonoClass* dump = image ? mono_class_from_name(image, "", "CareerDocumentDump") : nullptr;
    MonoMethod* describe = dump ? mono_class_get_method_from_name(dump, "Describe", 1) : nullptr;
    if (describe == nullptr)
    {
        std::fprintf(stderr, "vantle-save-dump: %s has no save dump\n", kGameAssembly);
        return 2;
    }
    void* arguments[] = {StringToManagedString(save)};
    MonoObject* exception = nullptr;
    MonoObject* report = mono_runtime_invoke(describe, nullptr, arguments, &exception);
    if (exception != nullptr || report == nullptr)
    {
        std::fprintf(stderr, "vantle-save-dump: the save could not be described\n");
        return 2;
    }
    const std::string text = ManagedStringToString(reinterpret_cast<MonoString*>(report));
    std::fputs(text.c_str(), stdout);
    std::fflush(nullptr);
    // The managed runtime stays up to the end; the process ends without tearing it down.
    if (text.compare(0, std::strlen(kDigestOk), kDigestOk) == 0)
        std::_Exit(0);
    std::_Exit(text.compare(0, 6, "digest") == 0 ? 1 : 2);
}
