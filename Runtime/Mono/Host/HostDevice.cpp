/*
 * Sets up a simulated device on a fresh temporary directory and tears it down again. Starting
 * reads the device file over the given facts, then points both the facts and the sandbox root at
 * that directory. Stopping copies out any script coverage, then deletes the directory and clears
 * the shared gSandbox.
 */
#include "Runtime/Mono/Host/HostDevice.h"
#include "Runtime/Mono/ScriptCoverage.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace
{
std::string gSandbox;

void KeepScriptCoverage()
{
    namespace fs = std::filesystem;
    const std::string& name = GetDeviceFacts().scriptCoverage;
    std::string written;
    if (name.empty() || !ResolveScriptCoveragePath(GetDocumentsDirectory(), name, written))
        return;
    // One error code runs through the steps, so a failure skips the later ones and is what gets
    // reported.
    std::error_code code;
    const fs::path kept = fs::current_path(code) / name;
    if (!code && kept.has_parent_path())
        fs::create_directories(kept.parent_path(), code);
    if (!code)
        fs::copy_file(written, kept, fs::copy_options::overwrite_existing, code);
    if (code)
        std::fprintf(stderr, "vantle-engine-host: the script coverage %s could not be kept as %s: %s\n",
                     written.c_str(), kept.c_str(), code.message().c_str());
    else
        std::fprintf(stderr, "vantle-engine-host: script coverage kept as %s\n", kept.c_str());
}
} // namespace

bool StartHostDevice(DeviceFacts facts, const std::string& deviceFile)
{
    if (!deviceFile.empty() && !LoadDeviceFactsFile(deviceFile, facts))
    {
        std::fprintf(stderr, "vantle-engine-host: cannot read the device file %s\n", deviceFile.c_str());
        return false;
    }
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char name[] = "/tmp/vantle-host-XXXXXX";
    if (char* made = mkdtemp(name))
        gSandbox = made;
    facts.sandbox = gSandbox;
    SetDeviceFacts(facts);
    SetSandboxRoot(gSandbox);
    return true;
}

void StopHostDevice()
{
    // Must come first: the coverage file lies inside the sandbox deleted next.
    KeepScriptCoverage();
    if (!gSandbox.empty())
        DeleteFileOrDirectory(gSandbox);
    gSandbox.clear();
}
