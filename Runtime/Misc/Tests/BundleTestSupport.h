/*
 * Gives cache tests a private sandbox on disk and a way to make file writes fail for one scope.
 * SetUp points the sandbox root at a fresh folder and drops any caching manager left over, so a
 * test can lay out bundle folders first and then let a new manager find them. TearDown drops the
 * manager before it deletes the folder.
 */
#pragma once

#include "Runtime/Graphics/Transform/Tests/HierarchyTestSupport.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/resource.h>

// A process file-size limit makes writes fail the way a full disk does.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        // SIGXFSZ ends the process by default. Once it is ignored, a write past the limit fails
        // with EFBIG instead.
        m_OldHandler = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_Old);
        rlimit limit = m_Old;
        // Only the soft limit drops; the hard limit stays, so the destructor may raise the soft
        // one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit()
    {
        // The limit goes first: with the old handler back while the limit still held, a large
        // write could end the process.
        setrlimit(RLIMIT_FSIZE, &m_Old);
        signal(SIGXFSZ, m_OldHandler);
    }

private:
    rlimit m_Old;
    void (*m_OldHandler)(int);
};

// A sandbox of its own (so a Library folder and a download cache of its own) for every test.
class BundleTest : public HierarchyTest
{
protected:
    void SetUp() override
    {
        HierarchyTest::SetUp();
        char name[] = "/tmp/vantle-bundles-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs a writable array.
        m_Sandbox = mkdtemp(name);
        SetSandboxRoot(m_Sandbox);
        DestroyCachingManager();
    }
    void TearDown() override
    {
        DestroyCachingManager();
        DeleteFileOrDirectory(m_Sandbox);
        HierarchyTest::TearDown();
    }

    std::string SharedFolder() const { return AppendPathName(GetCacheRoot(), "Shared"); }
    std::string TempFolder() const { return AppendPathName(GetCacheRoot(), "Temp"); }
    std::string Scratch(const std::string& name) const { return AppendPathName(m_Sandbox, name); }

    static bool WriteText(const std::string& path, const std::string& text)
    {
        return WriteWholeFile(text.data(), text.size(), path);
    }
    static std::string ReadText(const std::string& path)
    {
        std::string text;
        ReadTextFile(text, path);
        return text;
    }

    // A bundle folder of the cache with the given last-use time and files (name -> content).
    std::string MakeCachedBundle(const std::string& url, int version, int64_t time,
                                 const std::map<std::string, std::string>& files)
    {
        const std::string folder = AppendPathName(SharedFolder(), Cache::GetFolderName(url, version));
        CreateDirectoryRecursive(folder);
        std::vector<std::string> names;
        for (const auto& file : files)
        {
            WriteText(AppendPathName(folder, file.first), file.second);
            names.push_back(file.first);
        }
        // Nothing here tells a running manager about the folder, so tests call this before
        // GetCachingManager() and let the scan index it.
        WriteBundleInfoFile(folder, names, time);
        return folder;
    }

    std::string m_Sandbox;
};
