#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/GUID.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include "Runtime/Utilities/WallClock.h"
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <openssl/evp.h>
#include <sys/stat.h>

namespace
{
const char* const kInfoFileName = "__info";
const char* const kInfoTempFileName = "__info.tmp"; // ".tmp" keeps it out of folder listings
const char* const kSharedCacheName = "Shared";
const char* const kTempFolderName = "Temp";
const char* const kCacheLockFileName = "__lock";

std::string InfoPath(const std::string& folder)
{
    return AppendPathName(folder, kInfoFileName);
}

// Writes the text beside the target and moves it over the target, so the old file survives a failed write.
bool ReplaceFileWithText(const std::string& folder, const std::string& text)
{
    const std::string temp = AppendPathName(folder, kInfoTempFileName);
    File file;
    if (!file.Open(temp, kWritePermission, kFileOpenRetry | kFileOpenSilent))
        return false;
    bool ok = file.Write(0, text.data(), int(text.size())) && file.Flush();
    file.Close();
    ok = ok && rename(MakeAbsolutePath(temp).c_str(), MakeAbsolutePath(InfoPath(folder)).c_str()) == 0;
    if (!ok)
        unlink(MakeAbsolutePath(temp).c_str());
    return ok;
}

void SplitLines(const std::string& text, std::vector<std::string>& lines)
{
    lines = SplitAtCharacter(text, '\n');
}
} // namespace

std::string HashCacheName(const void* bytes, size_t length)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (!EVP_Digest(bytes, length, digest, &digestLength, EVP_sha1(), nullptr))
        return std::string();
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(digestLength * 2);
    for (unsigned int i = 0; i < digestLength; i++)
    {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

bool IsCacheOwnFileName(const std::string& name)
{
    return name == kInfoFileName || name == kInfoTempFileName || name == kCacheLockFileName;
}

std::string GetCacheRoot()
{
    const std::string library = GetLibraryDirectory();
    if (library.empty())
        return std::string();
    return AppendPathName(library, "VantleCache");
}

std::string GetCachePath(const std::string& relative, bool create)
{
    const std::string path = AppendPathName(GetCacheRoot(), relative);
    if (create && !path.empty() && !CreateDirectoryRecursive(path))
        return std::string();
    return path;
}

int64_t GetFolderSize(const std::string& folder)
{
    std::set<std::string> entries;
    if (!ListFolderContents(folder, entries))
        return 0;
    int64_t size = 0;
    for (const std::string& entry : entries)
    {
        if (IsDirectoryCreated(entry))
            size += GetFolderSize(entry);
        else
            size += int64_t(QueryFileLength(entry));
    }
    return size;
}

int64_t GetCacheTimeNow()
{
    return int64_t(GetWallClockTime());
}

size_t WriteBundleInfoFile(const std::string& folder, const std::vector<std::string>& names)
{
    return WriteBundleInfoFile(folder, names, GetCacheTimeNow());
}

size_t WriteBundleInfoFile(const std::string& folder, const std::vector<std::string>& names, int64_t time)
{
    std::string text = FormatString("%i\n%lli\n%i\n", -1, (long long)time, int(names.size()));
    for (const std::string& name : names)
        text += name + "\n";
    return ReplaceFileWithText(folder, text) ? text.size() : 0;
}

bool ParseBundleInfo(const std::string& text, int64_t* time, std::vector<std::string>* names)
{
    std::vector<std::string> lines;
    SplitLines(text, lines);
    if (lines.empty() || atol(lines[0].c_str()) >= 0 || lines.size() < 2)
        return false;
    if (time)
        *time = atol(lines[1].c_str());
    if (lines.size() < 3)
        return false;
    if (!names)
        return true;
    const long count = atol(lines[2].c_str());
    names->clear();
    if (lines.size() < 4)
        return false;
    // The count comes from the file: it must fit the lines that follow.
    if (count < 0 || size_t(count) > lines.size() - 3)
        return false;
    names->assign(lines.begin() + 3, lines.begin() + 3 + count);
    return true;
}

bool ReadBundleInfoFile(const std::string& folder, int64_t* time, std::vector<std::string>* names)
{
    std::string text;
    if (!ReadTextFile(text, InfoPath(folder)))
        return false;
    return ParseBundleInfo(text, time, names);
}

bool ParseCacheInfoExpiration(const std::string& text, int64_t& expiration)
{
    std::vector<std::string> lines;
    SplitLines(text, lines);
    if (lines.empty())
        return false;
    expiration = atol(lines[0].c_str());
    return true;
}

std::string FormatCacheInfo(int64_t expiration, int64_t oldestUse)
{
    return FormatString("%llu\n%d\n%llu\n", (unsigned long long)expiration, 1, (unsigned long long)oldestUse);
}

// Cache

Cache::Cache() : m_ExpirationTime(INT32_MAX), m_MaximumBytes(INT64_MAX), m_MaximumBytesSet(INT64_MAX)
{
    m_ScanThread.SetName("VantleCacheIndex");
}

Cache::~Cache()
{
    StopScan();
}

void Cache::StopScan()
{
    m_ScanFinished.store(true);
    m_ScanThread.WaitForExit(true);
}

bool Cache::RenewExpiration(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    m_ExpirationTime = GetCacheTimeNow() + m_ExpirationDelay;
    const int64_t oldest = m_Index.empty() ? 0 : m_Index.begin()->time;
    return ReplaceFileWithText(GetCachePath(path, false), FormatCacheInfo(m_ExpirationTime, oldest));
}

void Cache::SetPathAndStartScan(const std::string& path)
{
    StopScan();
    m_Path = path;
    m_ExpirationTime = GetCacheTimeNow() + m_ExpirationDelay;
    std::string text;
    int64_t expiration;
    if (ReadTextFile(text, InfoPath(GetCachePath(path, false))) && ParseCacheInfoExpiration(text, expiration))
        m_ExpirationTime = expiration;
    m_ScanFinished.store(false);
    {
        Mutex::AutoLock lock(m_Mutex);
        m_BytesUsed = 0;
        m_Index.clear();
    }
    m_ScanThread.Run(&Cache::ScanThread, this);
}

void* Cache::ScanThread(void* self)
{
    static_cast<Cache*>(self)->Scan();
    return nullptr;
}

void Cache::Scan()
{
    std::set<std::string> entries;
    ListFolderContents(GetCachePath(m_Path, false), entries);
    for (const std::string& entry : entries)
    {
        if (m_ScanFinished.load() || m_ScanThread.IsQuitSignaled())
            break;
        if (IsDirectoryCreated(entry))
            AddEntry(entry, GetFolderSize(entry));
    }
    Mutex::AutoLock lock(m_Mutex);
    WriteCacheInfoLocked();
    m_ScanFinished.store(true);
}

bool Cache::WriteCacheInfoLocked()
{
    const int64_t oldest = m_Index.empty() ? 0 : m_Index.begin()->time;
    const std::string folder = GetCachePath(m_Path, false);
    if (!IsDirectoryCreated(folder))
        return false;
    return ReplaceFileWithText(folder, FormatCacheInfo(m_ExpirationTime, oldest));
}

void Cache::WaitForScan()
{
    m_ScanThread.WaitForExit(false);
}

std::string Cache::GetFolderName(const std::string& url, int version)
{
    std::string name = GetLastPathNameComponent(url);
    const size_t query = name.find('?');
    if (query != std::string::npos)
        name.erase(query);
    if (version != 0)
        name += FormatString("@%d", version);
    return HashCacheName(name.data(), name.size());
}

std::string Cache::GetFolderPath(const std::string& name, bool create) const
{
    if (!IsPlainPathName(name))
        return std::string();
    return GetCachePath(AppendPathName(m_Path, name), create);
}

bool Cache::CleanCache()
{
    if (!m_ScanFinished.load())
    {
        m_ScanThread.SignalQuit();
        m_ScanThread.WaitForExit(true);
    }
    Mutex::AutoLock lock(m_Mutex);
    const std::string folder = GetCachePath(m_Path, false);
    if (IsFileInUse(folder) || !DeleteFileOrDirectory(folder))
        return false;
    m_BytesUsed = 0;
    m_Index.clear();
    return true;
}

void Cache::AddEntry(const std::string& folder, int64_t size)
{
    int64_t time = 0;
    if (!ReadBundleInfoFile(folder, &time, nullptr))
        time = 0;
    if (time > 0 && time < GetCacheTimeNow() - m_ExpirationDelay)
    {
        DeleteFileOrDirectory(folder);
        return;
    }
    Mutex::AutoLock lock(m_Mutex);
    // A folder indexed again (a bundle downloaded anew) replaces its entry instead of counting twice.
    for (auto it = m_Index.begin(); it != m_Index.end();)
    {
        if (it->path == folder)
        {
            m_BytesUsed -= it->size;
            it = m_Index.erase(it);
        }
        else
            ++it;
    }
    m_BytesUsed += size;
    const std::string name = GetLastPathNameComponent(folder);
    const size_t at = name.find_last_of('@');
    const int version = at == std::string::npos ? 0 : atoi(name.c_str() + at + 1);
    m_Index.insert(Entry{folder, size, version, time});
}

bool Cache::FreeSpace(uint32_t bytesNeeded)
{
    Mutex::AutoLock lock(m_Mutex);
    for (auto it = m_Index.begin();
         it != m_Index.end() && m_MaximumBytes - m_BytesUsed < int64_t(bytesNeeded);)
    {
        if (!IsDirectoryCreated(it->path) || (!IsFileInUse(it->path) && DeleteFileOrDirectory(it->path)))
        {
            m_BytesUsed -= it->size;
            it = m_Index.erase(it);
        }
        else
            ++it;
    }
    return m_MaximumBytes - m_BytesUsed >= int64_t(bytesNeeded);
}

void Cache::TouchEntry(const std::string& folder, int64_t time)
{
    Mutex::AutoLock lock(m_Mutex);
    for (auto it = m_Index.begin(); it != m_Index.end(); ++it)
    {
        if (it->path == folder)
        {
            Entry entry = *it;
            entry.time = time;
            m_Index.erase(it);
            m_Index.insert(entry);
            return;
        }
    }
}

int64_t Cache::GetBytesUsed()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_BytesUsed;
}

void Cache::SetMaximumBytes(int64_t bytes)
{
    Mutex::AutoLock lock(m_Mutex);
    m_MaximumBytes = m_MaximumBytesSet = bytes;
}

std::vector<Cache::Entry> Cache::GetEntries()
{
    Mutex::AutoLock lock(m_Mutex);
    return std::vector<Entry>(m_Index.begin(), m_Index.end());
}

// Loading a cached bundle

AsyncCachedVantleWebStream::AsyncCachedVantleWebStream(const std::string& url, int version)
    : m_URL(url), m_Version(version)
{
}

void AsyncCachedVantleWebStream::Perform()
{
    if (m_Claimed.exchange(true))
        return;
    PerformLoad();
    m_Performed.store(true);
}

void AsyncCachedVantleWebStream::Complete(bool block)
{
    if (m_Done)
        return;
    if (block)
    {
        if (!m_Claimed.exchange(true))
        {
            m_PerformedHere.store(true);
            PerformLoad();
            m_Performed.store(true);
        }
        while (!m_Performed.load())
            Thread::Sleep(0.005);
    }
    if (m_Performed.load())
        IntegrateMainThread();
}

void AsyncCachedVantleWebStream::PerformLoad()
{
    Cache& cache = GetCachingManager().GetCurrentCache();
    const std::string folder = cache.GetFolderPath(Cache::GetFolderName(m_URL, m_Version), false);
    std::vector<std::string> names;
    if (folder.empty())
        m_Error = "Cannot find cache folder for " + m_URL;
    else if (!ReadBundleInfoFile(folder, nullptr, &names))
        m_Error = "Could not read __info file.";
    else if (names.empty())
        m_Error = "Cannot load cached AssetBundle.";
    if (!m_Error.empty())
    {
        m_Progress = 1.0f;
        return;
    }

    const int64_t now = GetCacheTimeNow();
    WriteBundleInfoFile(folder, names, now);
    cache.TouchEntry(folder, now);

    PersistentManager& pm = GetPersistentManager();
    pm.Lock();
    std::vector<std::string> opened;
    for (const std::string& name : names)
    {
        std::string path;
        if (pm.IsStreamLoaded(name))
        {
            m_Error =
                "Cannot load cached AssetBundle. A file of the same name is already loaded from another "
                "AssetBundle.";
            m_NameConflict = true;
            break;
        }
        if (!AppendPlainPathName(folder, name, path) || !pm.LoadFileCompletelyThreaded(name, path))
        {
            m_Error = "Cannot load cached AssetBundle.";
            break;
        }
        opened.push_back(name);
    }
    if (!m_Error.empty())
    {
        // A failed load leaves none of its files open, so the bundle can be loaded again.
        for (const std::string& name : opened)
            pm.UnloadStream(name);
        pm.Unlock();
        m_Progress = 1.0f;
        return;
    }
    pm.Unlock();

    AssetBundle* bundle = nullptr;
    if (pm.GetSerializedClassID(names[0], 1) == ClassID(AssetBundle))
    {
        m_ReadBundleID = pm.PathLocalIDToInstanceID(names[0], 1);
        Object* object = pm.ReadObjectThreaded(m_ReadBundleID);
        if (object && object->IsDerivedFrom<AssetBundle>())
            bundle = static_cast<AssetBundle*>(object);
    }
    else
    {
        const ClassInfo* info = Object::GetClassInfo(ClassID(AssetBundle));
        if (info && info->factory)
        {
            bundle = static_cast<AssetBundle*>(info->factory(kMemBaseObject, kCreateObjectFromNonMainThread));
            bundle->Reset();
            bundle->FinishLoadingOnLoadThread(kDefaultFinishLoading);
        }
    }
    if (bundle)
        bundle->SetCachedFiles(m_Version, names);
    else
    {
        for (const std::string& name : names)
            pm.UnloadStream(name);
        m_Error = "Cannot load cached AssetBundle.";
    }
    m_LoadedBundle = bundle;
    m_Progress = 1.0f;
}

bool AsyncCachedVantleWebStream::HasLoadedBundle()
{
    if (!m_Done || m_AssetBundleInstanceID == 0)
        return false;
    PPtr<AssetBundle> bundle(m_AssetBundleInstanceID);
    return FindLoadedObjectByInstanceID(m_AssetBundleInstanceID) && bundle.Get();
}

void AsyncCachedVantleWebStream::IntegrateMainThread()
{
    // Run by the poll or by the preload manager's step, whichever comes first.
    if (m_Done)
        return;
    if (!m_PerformedHere.load())
        GetPersistentManager().IntegrateAllThreadedObjects();
    else if (m_ReadBundleID != 0)
        GetPersistentManager().IntegrateThreadedObject(m_ReadBundleID);
    if (m_LoadedBundle)
    {
        if (m_LoadedBundle->GetInstanceID() == 0)
        {
            Object::AllocateAndAssignInstanceID(m_LoadedBundle);
            m_LoadedBundle->FinishLoading(2);
        }
        m_AssetBundleInstanceID = m_LoadedBundle->GetInstanceID();
        m_LoadedBundle = nullptr;
    }
    m_Done = true;
}

// CachingManager

CachingManager::CachingManager() {}

CachingManager::~CachingManager()
{
    for (auto& work : m_Work)
        if (work.second.load)
            work.second.load->Release();
    delete m_Cache;
}

void CachingManager::Initialize()
{
    m_Ready = false;
    delete m_Cache;
    m_Cache = new Cache();
    if (IsDirectoryCreated(GetCachePath(kSharedCacheName, false)))
        m_Cache->RenewExpiration(kSharedCacheName);
    m_Cache->SetPathAndStartScan(kSharedCacheName);
    CleanupTempFolders();
    m_Ready = true;
}

void CachingManager::CleanupTempFolders()
{
    std::set<std::string> entries;
    if (!ListFolderContents(GetCachePath(kTempFolderName, false), entries))
        return;
    for (const std::string& entry : entries)
    {
        struct stat info;
        const std::string lock = AppendPathName(entry, kCacheLockFileName);
        const bool locked =
            stat(MakeAbsolutePath(lock).c_str(), &info) == 0 && S_ISREG(info.st_mode) && IsFileInUse(entry);
        if (!locked)
            DeleteFileOrDirectory(entry);
    }
}

AsyncCachedVantleWebStream* CachingManager::LoadFromCacheAsync(const std::string& url, int version,
                                                               int joinAfter)
{
    ForgetFinishedWork();
    FolderWork& work = m_Work[Cache::GetFolderName(url, version)];
    AsyncCachedVantleWebStream* operation = work.load;
    const bool shared = operation && (!operation->IsDone() ||
                                      (work.generation > joinAfter && operation->HasLoadedBundle()));
    if (!shared)
    {
        if (work.load)
            work.load->Release();
        // The creator's reference is the folder's; the caller and the loading queue take their own.
        // Without a preload manager the load is done at once.
        operation = new AsyncCachedVantleWebStream(url, version);
        work.load = operation;
        work.generation = ++m_LoadsBegun;
        if (PreloadManager* preload = GetPreloadManagerPtr())
            preload->AddToQueue(operation);
        else
            operation->Complete(true);
    }
    operation->Retain();
    operation->AddHolder();
    return operation;
}

bool CachingManager::HasLoadSince(const std::string& url, int version, int after)
{
    auto it = m_Work.find(Cache::GetFolderName(url, version));
    if (it == m_Work.end() || !it->second.load || it->second.generation <= after)
        return false;
    return !it->second.load->IsDone() || it->second.load->HasLoadedBundle();
}

void CachingManager::ForgetFinishedWork()
{
    for (auto it = m_Work.begin(); it != m_Work.end();)
    {
        FolderWork& work = it->second;
        if (work.load && work.load->IsDone() && !work.load->HasLoadedBundle())
        {
            work.load->Release();
            work.load = nullptr;
        }
        if (!work.load && work.writes.empty())
            it = m_Work.erase(it);
        else
            ++it;
    }
}

void CachingManager::AddCacheWrite(const std::string& url, int version, WWW* download)
{
    m_Work[Cache::GetFolderName(url, version)].writes.push_back(download);
}

void CachingManager::RemoveCacheWrite(const std::string& url, int version, WWW* download)
{
    auto it = m_Work.find(Cache::GetFolderName(url, version));
    if (it == m_Work.end())
        return;
    std::vector<WWW*>& writes = it->second.writes;
    writes.erase(std::remove(writes.begin(), writes.end(), download), writes.end());
}

bool CachingManager::IsCacheWriteInProgress(const std::string& url, int version)
{
    auto it = m_Work.find(Cache::GetFolderName(url, version));
    if (it == m_Work.end())
        return false;
    for (WWW* download : it->second.writes)
        if (!download->IsDone())
            return true;
    return false;
}


bool CachingManager::IsVersionCached(const std::string& url, int version)
{
    const std::string folder = m_Cache->GetFolderPath(Cache::GetFolderName(url, version), false);
    std::vector<std::string> names;
    return !folder.empty() && ReadBundleInfoFile(folder, nullptr, &names);
}

std::string CachingManager::CreateTempFolderName()
{
    const std::string folder =
        AppendPathName(GetCachePath(kTempFolderName, false), GUIDToString(CreateGUID()));
    if (GetCacheRoot().empty() || !CreateDirectoryRecursive(folder))
        return std::string();
    return folder;
}

namespace
{
CachingManager* gCachingManager = nullptr;
}

CachingManager* GetCachingManagerPtr()
{
    return gCachingManager;
}

CachingManager& GetCachingManager()
{
    if (!gCachingManager)
    {
        gCachingManager = new CachingManager();
        gCachingManager->Initialize();
        GetPlayerHooks().loading.waitForCachingManager = &WaitForCachingManager;
    }
    return *gCachingManager;
}

void WaitForCachingManager()
{
    if (gCachingManager)
        gCachingManager->GetCurrentCache().WaitForScan();
}

void DestroyCachingManager()
{
    delete gCachingManager;
    gCachingManager = nullptr;
}
