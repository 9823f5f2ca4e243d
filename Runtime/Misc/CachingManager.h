#pragma once

#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"
#include <atomic>
#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class AssetBundle;
class WWW;

// The download cache: "VantleCache" in the Library folder holds the cache "Shared" (with its "__info"),
// one folder per bundle and version (named by SHA-1, each with its own "__info") and the downloads in
// progress under "Temp" (each holding a locked "__lock").

// 40 lower-case hexadecimal digits of the SHA-1 digest of the bytes.
std::string HashCacheName(const void* bytes, size_t length);

// Whether a bundle folder keeps a file of this name for the cache itself ("__info", "__lock" and the
// info file's temporary "__info.tmp"), so that no downloaded file may take it.
bool IsCacheOwnFileName(const std::string& name);

// The cache root: the Library folder joined with "VantleCache" (empty without a Library folder).
std::string GetCacheRoot();
// The root joined with relative; with create the folder is created with its parents and an empty
// text is returned when that fails. An empty relative gives the root.
std::string GetCachePath(const std::string& relative, bool create);
// The summed lengths of every file below the folder.
int64_t GetFolderSize(const std::string& folder);
// Seconds since 1970 (UTC).
int64_t GetCacheTimeNow();

// The bundle folder's "__info": -1, the time of last use, the file count and the file names, a line
// each. Written whole beside the old one and moved over it, so a failed write keeps the old file.
// Gives the bytes written, 0 on failure.
size_t WriteBundleInfoFile(const std::string& folder, const std::vector<std::string>& names);
size_t WriteBundleInfoFile(const std::string& folder, const std::vector<std::string>& names, int64_t time);
bool ReadBundleInfoFile(const std::string& folder, int64_t* time, std::vector<std::string>* names);
// The text readers behind the files.
bool ParseBundleInfo(const std::string& text, int64_t* time, std::vector<std::string>* names);
// The expiration time from the first line of the cache's "__info"; false without a line.
bool ParseCacheInfoExpiration(const std::string& text, int64_t& expiration);
std::string FormatCacheInfo(int64_t expiration, int64_t oldestUse);

// One cache: a time-ordered index of its bundle folders, filled by a scan thread.
class Cache
{
public:
    static const int64_t kDefaultExpirationDelay = 12960000; // 150 days

    struct Entry
    {
        std::string path;
        int64_t size;
        int version;
        int64_t time;
    };

    Cache();
    ~Cache();
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    // Stores the path (relative to the root), reads the expiration and starts the scan.
    void SetPathAndStartScan(const std::string& path);
    // Rewrites the cache's "__info" with the expiration renewed to now + the delay.
    bool RenewExpiration(const std::string& path);

    static std::string GetFolderName(const std::string& url, int version);
    std::string GetFolderPath(const std::string& name, bool create) const;
    const std::string& GetPath() const { return m_Path; }

    bool CleanCache();
    void AddEntry(const std::string& folder, int64_t size);
    bool FreeSpace(uint32_t bytesNeeded);
    void TouchEntry(const std::string& folder, int64_t time);

    bool IsScanFinished() const { return m_ScanFinished.load(); }
    void WaitForScan();

    int64_t GetBytesUsed();
    int64_t GetMaximumBytes() const { return m_MaximumBytes; }
    void SetMaximumBytes(int64_t bytes);
    int64_t GetExpirationTime() const { return m_ExpirationTime; }
    int64_t GetExpirationDelay() const { return m_ExpirationDelay; }
    // A copy of the index, oldest first.
    std::vector<Entry> GetEntries();

private:
    struct OlderFirst
    {
        bool operator()(const Entry& a, const Entry& b) const { return a.time < b.time; }
    };

    static void* ScanThread(void* self);
    void Scan();
    bool WriteCacheInfoLocked();
    void StopScan();

    std::string m_Path;
    int64_t m_ExpirationTime;
    int64_t m_BytesUsed = 0;
    int64_t m_MaximumBytes;
    int64_t m_MaximumBytesSet;
    int64_t m_ExpirationDelay = kDefaultExpirationDelay;
    Thread m_ScanThread;
    Mutex m_Mutex;
    std::atomic<bool> m_ScanFinished{true};
    std::multiset<Entry, OlderFirst> m_Index;
};

// Loads a cached bundle's files on the loading thread and integrates its objects on the main thread.
// The main-thread part is not handed back through the preload manager: the download that waits for
// it runs it (Complete), so waiting never integrates another queued operation, such as a level
// switch. Whichever thread claims the operation first performs it: a blocking wait that finds it not
// yet started performs it on the main thread instead of waiting behind the queue.
class AsyncCachedVantleWebStream : public PreloadManagerOperation
{
public:
    AsyncCachedVantleWebStream(const std::string& url, int version);

    void Perform() override;
    void IntegrateMainThread() override;
    // The loading thread waits for the main-thread part of a load it performed, so it is never inside
    // another batch while that part integrates; a load the main thread performed itself has none left.
    bool HasIntegrateMainThread() override { return !m_PerformedHere.load(); }

    // Main thread: integrates once performed; with block, first performs it here when no thread has
    // started it, or waits for the loading thread to finish it. A load performed here integrates only
    // the objects it read: the loading thread may be inside a batch of another operation meanwhile.
    void Complete(bool block);
    bool IsPerformed() const { return m_Performed.load(); }

    const std::string& GetURL() const { return m_URL; }
    int GetVersion() const { return m_Version; }
    const std::string& GetError() const { return m_Error; }
    bool HasNameConflict() const { return m_NameConflict; }
    // After integration: the bundle's instance ID, 0 when none was produced.
    int GetAssetBundleInstanceID() const { return m_AssetBundleInstanceID; }
    // Done with a bundle that is still loaded.
    bool HasLoadedBundle();

    // Main thread. The downloads that share this load: only the last one to cancel unloads the bundle,
    // and none does once one of them has handed the bundle out.
    void AddHolder() { m_Holders++; }
    int RemoveHolder() { return --m_Holders; }
    int GetHolderCount() const { return m_Holders; }
    void MarkBundleTaken() { m_BundleTaken = true; }
    bool IsBundleTaken() const { return m_BundleTaken; }
    // Why a holder refused the bundle (and unloaded it), for the others.
    void SetRefusal(const std::string& reason) { m_Refusal = reason; }
    const std::string& GetRefusal() const { return m_Refusal; }

protected:
    ~AsyncCachedVantleWebStream() override {}

private:
    void PerformLoad();

    std::string m_URL;
    int m_Version;
    std::string m_Error;
    bool m_NameConflict = false;
    AssetBundle* m_LoadedBundle = nullptr;
    int m_AssetBundleInstanceID = 0;
    int m_ReadBundleID = 0; // the bundle object read from the first file, 0 when none
    std::atomic<bool> m_Claimed{false};
    std::atomic<bool> m_Performed{false};
    std::atomic<bool> m_PerformedHere{false};
    int m_Holders = 0;
    bool m_BundleTaken = false;
    std::string m_Refusal;
};

class CachingManager
{
public:
    CachingManager();
    ~CachingManager();
    CachingManager(const CachingManager&) = delete;
    CachingManager& operator=(const CachingManager&) = delete;

    void Initialize();
    bool IsReady() const { return m_Ready; }
    Cache& GetCurrentCache() { return *m_Cache; }

    // The caller owns the returned reference and counts as one of its holders; the loading queue holds
    // its own. A load of the same bundle folder still in progress is shared instead of loading the same
    // files again; so is a finished one whose bundle is still loaded when it was begun after joinAfter
    // loads (a download that waited for the cache entry to be made takes the load that followed it).
    AsyncCachedVantleWebStream* LoadFromCacheAsync(const std::string& url, int version, int joinAfter = INT_MAX);
    bool IsVersionCached(const std::string& url, int version);
    // A new empty download folder root/Temp/(GUID text); empty on failure.
    static std::string CreateTempFolderName();

    // Main thread. The downloads writing a bundle folder's cache entry; while one of them is not done,
    // another download of the same folder waits for it instead of writing the entry again.
    void AddCacheWrite(const std::string& url, int version, WWW* download);
    void RemoveCacheWrite(const std::string& url, int version, WWW* download);
    bool IsCacheWriteInProgress(const std::string& url, int version);
    // The number of loads begun so far, and whether a load of the bundle folder begun after the first
    // "after" of them is in progress or holds its loaded bundle.
    int GetLoadsBegun() const { return m_LoadsBegun; }
    bool HasLoadSince(const std::string& url, int version, int after);

private:
    struct FolderWork
    {
        AsyncCachedVantleWebStream* load = nullptr; // referenced
        int generation = 0;                         // the load's number among the loads begun
        std::vector<WWW*> writes;
    };

    void CleanupTempFolders();
    void ForgetFinishedWork();

    Cache* m_Cache = nullptr;
    bool m_Ready = false;
    std::map<std::string, FolderWork> m_Work; // by bundle folder name
    int m_LoadsBegun = 0;
};

// Created and initialised on first use.
CachingManager& GetCachingManager();
// The manager, or null before its first use.
CachingManager* GetCachingManagerPtr();
// Waits until the index thread has finished (engine cleanup; nothing without a manager).
void WaitForCachingManager();
// Ends the scan and forgets the manager; the next GetCachingManager starts afresh (tests, shutdown).
void DestroyCachingManager();
