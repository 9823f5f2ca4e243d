/*
 * Keeps the bundle folder and sandbox root in one mutex-guarded object and derives the device
 * folders from them as text, creating nothing. Defaults are worked out on first request and then
 * kept. Public functions take the lock; the Locked helpers expect it to be held already.
 */
#include "Runtime/Utilities/PlatformFolders.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include <climits>
#include <mutex>
#include <unistd.h>

namespace
{
struct Folders
{
    std::mutex mutex;
    std::string bundle;
    std::string sandbox;
    bool bundleSet = false;
    bool sandboxSet = false;
};

Folders& GetFolders()
{
    static Folders folders;
    return folders;
}

std::string ExecutableFolder()
{
    char buffer[PATH_MAX];
    // readlink adds no terminating NUL, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0)
        return std::string();
    return DeleteLastPathNameComponent(std::string(buffer, (size_t)n));
}

// The flag, not an empty string, marks the value as set, so an empty path stays as given.
std::string BundleLocked(Folders& f)
{
    if (!f.bundleSet)
    {
        f.bundle = ExecutableFolder();
        f.bundleSet = true;
    }
    return f.bundle;
}

std::string SandboxLocked(Folders& f)
{
    if (!f.sandboxSet)
    {
        // Calls BundleLocked, since GetBundlePath would lock the non-recursive mutex again. Once
        // stored, this default does not follow a later SetBundlePath.
        f.sandbox = AppendPathName(BundleLocked(f), "Sandbox");
        f.sandboxSet = true;
    }
    return f.sandbox;
}

std::string WithoutTrailingSlash(const std::string& path)
{
    std::string r(path);
    // The size check keeps "/" itself intact.
    while (r.size() > 1 && r.back() == '/')
        r.pop_back();
    return r;
}
} // namespace

void SetBundlePath(const std::string& path)
{
    Folders& f = GetFolders();
    std::lock_guard<std::mutex> lock(f.mutex);
    f.bundle = WithoutTrailingSlash(path);
    f.bundleSet = true;
}

void SetSandboxRoot(const std::string& path)
{
    Folders& f = GetFolders();
    std::lock_guard<std::mutex> lock(f.mutex);
    f.sandbox = WithoutTrailingSlash(path);
    f.sandboxSet = true;
}

std::string GetSandboxRoot()
{
    Folders& f = GetFolders();
    std::lock_guard<std::mutex> lock(f.mutex);
    return SandboxLocked(f);
}

std::string GetBundlePath()
{
    Folders& f = GetFolders();
    std::lock_guard<std::mutex> lock(f.mutex);
    return BundleLocked(f);
}

std::string GetDocumentsDirectory()
{
    std::string root = GetSandboxRoot();
    // An empty root stays empty; joining would give the relative path "Documents".
    return root.empty() ? root : AppendPathName(root, "Documents");
}

std::string GetLibraryDirectory()
{
    std::string root = GetSandboxRoot();
    return root.empty() ? root : AppendPathName(root, "Library");
}

std::string GetCachesDirectory()
{
    std::string root = GetSandboxRoot();
    return root.empty() ? root : AppendPathName(root, "Library/Caches");
}
