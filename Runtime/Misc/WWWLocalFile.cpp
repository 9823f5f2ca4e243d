/*
 * Completes a download from the local disk inside the constructor: the URL becomes a path, its
 * file or folder is read into memory, and the bytes go either into a memory-backed web stream or
 * into a bundle folder of the current cache. The result or error is therefore fixed before the
 * caller first sees the object, and the accessors merely report it. A cache write fills a
 * temporary folder under a file lock and moves it into place with one rename, so an entry does not
 * appear half written.
 */
#include "Runtime/Misc/WWWLocalFile.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Misc/VantleWebStream.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace
{
struct LocalFile
{
    std::string name;
    std::string data;
};

class WWWLocalFile : public WWW
{
public:
    WWWLocalFile(const char* url, bool writeToCache, int version) : m_URL(url ? url : "")
    {
        m_Stream = new VantleWebStream();
        m_Stream->Retain();
        // Comes last because Load puts the storage or the error into the stream.
        Load(writeToCache, version);
    }

    const UInt8* GetData() override
    {
        // Null stands for no single body: a folder of several files, a cache write and a failed
        // read all leave m_Data empty.
        return m_Data.empty() ? nullptr : reinterpret_cast<const UInt8*>(m_Data.data());
    }
    const UInt8* GetPartialData() override { return GetData(); }
    size_t GetSize() override { return m_Data.size(); }
    size_t GetPartialSize() override { return m_Data.size(); }
    double GetETA() override { return 0.0; }
    void Cancel() override {}
    bool IsDone() override { return true; }
    float GetProgress() override { return 1.0f; }
    const char* GetError() override { return m_Error.empty() ? nullptr : m_Error.c_str(); }
    const char* GetUrl() override { return m_URL.c_str(); }
    bool HasData() override { return true; }
    VantleWebStream* GetWebStream() override { return m_Stream; }

protected:
    ~WWWLocalFile() override { m_Stream->Release(); }

private:
    bool ReadFiles(const std::string& path, std::vector<LocalFile>& files);
    bool WriteToCache(const std::vector<LocalFile>& files, int version);
    void Load(bool writeToCache, int version);

    std::string m_URL;
    std::string m_Error;
    std::string m_Data;
    VantleWebStream* m_Stream;
};

bool WWWLocalFile::ReadFiles(const std::string& path, std::vector<LocalFile>& files)
{
    std::set<std::string> paths;
    if (IsDirectoryCreated(path))
    {
        if (!ListFolderContents(path, paths))
            return false;
    }
    else
        paths.insert(path);
    // The set is sorted, which is what gives a folder's files their name order.
    for (const std::string& file : paths)
    {
        LocalFile entry;
        entry.name = GetLastPathNameComponent(file);
        // One entry that is no file or cannot be read fails the whole download, so an incomplete
        // bundle is not passed on.
        if (!IsFileCreated(file) || !ReadTextFile(entry.data, file))
            return false;
        files.push_back(std::move(entry));
    }
    return !files.empty();
}

bool WWWLocalFile::WriteToCache(const std::vector<LocalFile>& files, int version)
{
    Cache& cache = GetCachingManager().GetCurrentCache();
    int64_t total = 0;
    for (const LocalFile& file : files)
        total += int64_t(file.data.size());
    // Summed in 64 bits and compared before the cast: files of 5 GiB in total would otherwise wrap
    // to 1 GiB, and too little room would be freed.
    if (total > int64_t(UINT32_MAX) || !cache.FreeSpace(uint32_t(total)))
        return false;

    const std::string temp = CachingManager::CreateTempFolderName();
    if (temp.empty())
        return false;
    const std::string lockPath = AppendPathName(temp, "__lock");
    const int lockFile = open(MakeAbsolutePath(lockPath).c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    // The lock belongs to the open file and not to its path, so it survives the rename below and
    // lasts until the descriptor is closed.
    bool ok = lockFile >= 0 && flock(lockFile, LOCK_EX) == 0;

    std::vector<std::string> names;
    for (size_t i = 0; ok && i < files.size(); i++)
    {
        // From here each step runs only while ok holds; the first failure skips the rest and ends
        // in the removal of the temporary folder.
        std::string path;
        ok = AppendPlainPathName(temp, files[i].name, path) &&
             WriteWholeFile(files[i].data.data(), files[i].data.size(), path);
        names.push_back(files[i].name);
    }
    ok = ok && WriteBundleInfoFile(temp, names) != 0;

    const std::string target = cache.GetFolderPath(Cache::GetFolderName(m_URL, version), false);
    ok = ok && !target.empty() && !GetCachePath(cache.GetPath(), true).empty();
    // An older copy of the same bundle and version is replaced only once the new one is complete.
    if (ok && IsDirectoryCreated(target))
        ok = !IsFileInUse(target) && DeleteFileOrDirectory(target);
    // rename does not replace a folder that has files in it, which is why the older copy had to go
    // first.
    ok = ok && rename(MakeAbsolutePath(temp).c_str(), MakeAbsolutePath(target).c_str()) == 0;
    // The lock file moved along with its folder, so it is removed under the new path; the open
    // descriptor still holds the lock.
    if (ok)
        unlink(MakeAbsolutePath(AppendPathName(target, "__lock")).c_str());
    else
        DeleteFileOrDirectory(temp);
    if (lockFile >= 0)
        close(lockFile);
    // Indexed after the lock file is gone, so the recorded size is that of the bundle's own files.
    if (ok)
        cache.AddEntry(target, GetFolderSize(target));
    return ok;
}

void WWWLocalFile::Load(bool writeToCache, int version)
{
    std::string path;
    if (m_URL.rfind("file://", 0) == 0)
        path = m_URL.substr(7);
    else if (IsAbsolutePath(m_URL))
        path = m_URL;
    else
    {
        m_Error = "Downloads of '" + StripURLQuery(m_URL) + "' need the platform's URL loading.";
        return;
    }
    path = StripURLQuery(path);

    std::vector<LocalFile> files;
    if (!ReadFiles(path, files))
    {
        m_Error = "Couldn't read " + path;
        return;
    }
    if (writeToCache)
    {
        if (!WriteToCache(files, version))
        {
            m_Error = "The download could not be written to the cache.";
            m_Stream->SetError(m_Error);
        }
        return;
    }
    // A bundle shipped as one file ("cars-Low-1") is read under a bundle's name, as the cache's copy of it is
    // loaded: under its own name the download was refused as no asset bundle.
    if (!IsDirectoryCreated(path) && files.size() == 1 && !IsAssetBundleFileName(files[0].name))
        files[0].name = "CustomAssetBundle-" + files[0].name;
    MemoryFileStream* storage = new MemoryFileStream();
    for (const LocalFile& file : files)
        storage->AddFile(file.name, file.data.data(), file.data.size());
    m_Stream->SetStorage(storage);
    // Several files have no single body, so they are reached through the stream alone.
    if (files.size() == 1)
        m_Data = files[0].data;
}
} // namespace

WWW* CreateLocalFileDownload(const char* url, bool writeToCache, int version)
{
    return new WWWLocalFile(url, writeToCache, version);
}
