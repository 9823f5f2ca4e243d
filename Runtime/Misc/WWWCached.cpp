/*
 * Delivers an asset bundle from the cache if it can, and by download otherwise. It is a state
 * machine that advances when IsDone is polled: a cache look-up comes first, a miss leads to
 * waiting for another download's cache write or to an own download, and a download that wrote to
 * the cache is then loaded back from there. m_Download and m_CacheOperation hold the objects of
 * the current step, while m_Done and m_Error record a final outcome. The raw data accessors
 * refuse, so the bundle is taken through GetAssetBundle, which blocks until the work has ended.
 */
#include "Runtime/Misc/WWWCached.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Misc/VantleWebStream.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const double kWaitStep = 0.05;
}

WWWCached::WWWCached(const char* url, int version, const std::string& expectedSHA1)
    : m_URL(url ? url : ""), m_Version(version), m_ExpectedSHA1(expectedSHA1),
      m_ThreadPriority(kNormalPriority)
{
    CachingManager& manager = GetCachingManager();
    // If no look-up can be started, the bundle is downloaded without writing to the cache.
    if (manager.IsReady() && !StartCacheLoad())
        StartDownload(false);
}

WWWCached::~WWWCached()
{
    ReleaseDownload();
    ReleaseCacheOperation();
}

void WWWCached::ReleaseDownload()
{
    // The write entry is withdrawn while the download is still referenced. The manager is fetched
    // as a pointer here because it may be null.
    if (m_Download && m_DownloadWritesToCache)
        if (CachingManager* manager = GetCachingManagerPtr())
            manager->RemoveCacheWrite(m_URL, m_Version, m_Download);
    if (m_Download)
        m_Download->Release();
    m_Download = nullptr;
    m_DownloadWritesToCache = false;
}

void WWWCached::ReleaseCacheOperation()
{
    if (m_CacheOperation)
    {
        // Two counts are given back: the holder count, which Cancel reads to see whether the load
        // is shared, and the reference count that keeps the operation alive.
        m_CacheOperation->RemoveHolder();
        m_CacheOperation->Release();
    }
    m_CacheOperation = nullptr;
}

bool WWWCached::StartCacheLoad(int joinAfter)
{
    ReleaseCacheOperation();
    CachingManager& manager = GetCachingManager();
    m_CacheOperation = manager.LoadFromCacheAsync(m_URL, m_Version, joinAfter);
    // Read after the own load was requested, so that ContinueAfterMiss can ask about loads begun
    // later than it.
    m_LoadsBefore = manager.GetLoadsBegun();
    return m_CacheOperation != nullptr;
}

// The look-up missed: wait while another download writes this bundle's cache entry, then load what it
// wrote (sharing the load it began); download only when no other download made the entry meanwhile.
void WWWCached::ContinueAfterMiss()
{
    CachingManager& manager = GetCachingManager();
    // Remembers whether an earlier poll was already waiting, before the flag is overwritten with
    // the present state.
    const bool waited = m_WaitingForCacheWrite;
    m_WaitingForCacheWrite = manager.IsCacheWriteInProgress(m_URL, m_Version);
    if (m_WaitingForCacheWrite)
        return;
    if ((waited || manager.HasLoadSince(m_URL, m_Version, m_LoadsBefore)) && StartCacheLoad(m_LoadsBefore))
        return;
    // The download writes to the cache only if the cache's scan has finished.
    StartDownload(manager.GetCurrentCache().IsScanFinished());
}

void WWWCached::StartDownload(bool writeToCache)
{
    ReleaseDownload();
    // The query string may carry tokens: it stays out of the log.
    PrintConsole("starting www download: %s\n", StripURLQuery(m_URL).c_str());
    m_Download = WWW::Create(m_URL.c_str(), nullptr, 0, WWWHeaders(), 1, writeToCache, m_Version);
    if (!m_Download)
    {
        m_Error = "The download could not be started.";
        m_Done = true;
        return;
    }
    // Create returns a download with count 0, so this is the reference that ReleaseDownload gives
    // back.
    m_Download->Retain();
    // Platform downloads deliver their data on the main thread, after this.
    m_Download->ExpectSHA1(m_ExpectedSHA1);
    m_Download->SetThreadPriority(m_ThreadPriority);
    m_DownloadWritesToCache = writeToCache;
    // Registers the write under the same URL and version that ContinueAfterMiss checks, so that
    // other downloads of this bundle wait for it.
    if (writeToCache)
        GetCachingManager().AddCacheWrite(m_URL, m_Version, m_Download);
}

void WWWCached::RefuseDataAccess() const
{
    LogMessage("WWWCached data can only be accessed using the assetBundle property!", 0, __FILE__, __LINE__,
               kLogModeError);
}

const UInt8* WWWCached::GetData()
{
    RefuseDataAccess();
    return nullptr;
}

const UInt8* WWWCached::GetPartialData()
{
    RefuseDataAccess();
    return nullptr;
}

size_t WWWCached::GetSize()
{
    RefuseDataAccess();
    return 0;
}

size_t WWWCached::GetPartialSize()
{
    RefuseDataAccess();
    return 0;
}

bool WWWCached::ComesFromCache() const
{
    // A non-zero bundle ID on a finished operation means a hit. While a finished download is being
    // loaded back, its bytes have all arrived, so progress already reads 1 and the time left 0.
    return m_LoadingAfterDownload || (m_CacheOperation && m_CacheOperation->IsDone() &&
                                      m_CacheOperation->GetAssetBundleInstanceID() != 0);
}

double WWWCached::GetETA()
{
    if (ComesFromCache())
        return 0.0;
    return m_Download ? m_Download->GetETA() : 0.0;
}

float WWWCached::GetProgress()
{
    if (ComesFromCache())
        return 1.0f;
    return m_Download ? m_Download->GetProgress() : 0.0f;
}

const char* WWWCached::GetError()
{
    // The own text comes first: it is a copy that remains after the failed download has been
    // released.
    if (!m_Error.empty())
        return m_Error.c_str();
    return m_Download ? m_Download->GetError() : nullptr;
}

bool WWWCached::HasData()
{
    if (const char* error = GetError())
    {
        LogMessage(
            FormatString("You are trying to load data from a www stream which had the following error when "
                         "downloading.\n%s",
                         error),
            0, __FILE__, __LINE__, kLogModeError);
        return false;
    }
    return m_Download ? m_Download->HasData() : true;
}

void WWWCached::SetThreadPriority(int priorityClass)
{
    if (m_Download)
        m_Download->SetThreadPriority(priorityClass);
}

// Takes at most one step per call and does not wait. A step that fails sets m_Done but still
// returns false, so the caller sees true on the next call.
bool WWWCached::IsDone()
{
    if (m_Done)
        return true;

    if (m_Download)
    {
        if (!m_Download->IsDone())
            return false;
        const char* error = m_Download->GetError();
        // A refused body is not downloaded again.
        if (!m_Download->GetIntegrityError().empty())
        {
            m_Error = m_Download->GetIntegrityError();
            m_Done = true;
            ReleaseDownload();
            return false;
        }
        if (!m_DownloadWritesToCache)
        {
            // The download stays held, because GetAssetBundle reads the bundle from its web
            // stream.
            if (!error)
                return true;
            // Copied before the release below, since the text may belong to the download.
            m_Error = error;
            m_Done = true;
            ReleaseDownload();
            return false;
        }
        if (error)
        {
            VantleWebStream* stream = m_Download->GetWebStream();
            // An error of the web stream itself leads to a second attempt that leaves the cache
            // out; other errors are final.
            if (stream && !stream->GetError().empty())
            {
                StartDownload(false);
                return false;
            }
            m_Error = error;
            m_Done = true;
            ReleaseDownload();
            return false;
        }
        // Makes a later miss end in a plain download instead of another round of waiting and
        // writing.
        m_LoadingAfterDownload = true;
        PrintConsole("loading from cache: %s\n", StripURLQuery(m_URL).c_str());
        if (!StartCacheLoad())
        {
            StartDownload(false);
            return false;
        }
        // The load has begun by the time the write entry is withdrawn here, so a download that
        // waited for the write can join it.
        ReleaseDownload();
        return false;
    }

    if (m_WaitingForCacheWrite)
    {
        ContinueAfterMiss();
        return false;
    }
    if (m_CacheOperation)
        m_CacheOperation->Complete(false);
    if (!m_CacheOperation || !m_CacheOperation->IsDone())
        return false;

    if (m_CacheOperation->GetAssetBundleInstanceID() != 0)
    {
        // The operation keeps only an instance ID, which resolves to null once the bundle is gone.
        PPtr<AssetBundle> bundlePtr(m_CacheOperation->GetAssetBundleInstanceID());
        AssetBundle* bundle = bundlePtr.Get();
        if (!bundle)
        {
            // Another download sharing the load refused the bundle, or it was unloaded meanwhile.
            m_Error = m_CacheOperation->GetRefusal();
            if (m_Error.empty())
                m_Error = FormatString("The asset bundle '%s' was unloaded before it was handed out.",
                                       StripURLQuery(m_URL).c_str());
            m_Done = true;
            return false;
        }
        if (!TestAssetBundleScriptCompatibility(*bundle))
            m_Error = FormatString(
                "The asset bundle '%s' couldn't be loaded because it references scripts that are not "
                "compatible with the currently loaded ones. Rebuild the AssetBundle to fix this "
                "error.",
                m_URL.c_str());
        else if (!TestAssetBundleClassCompatibility(*bundle))
            m_Error = FormatString(
                "The asset bundle '%s' couldn't be loaded because it contains run-time classes of "
                "incompatible version. Rebuild the AssetBundle to fix this error.",
                m_URL.c_str());
        else
        {
            m_Done = true;
            return true;
        }
        // The refused bundle goes with its files, so that a rebuilt one can be loaded.
        m_CacheOperation->SetRefusal(m_Error);
        // Other holders of this operation then find the bundle missing and report the refusal text
        // stored just above.
        UnloadAssetBundle(*bundle, true);
        m_Done = true;
        return false;
    }

    // A name conflict is final. Its text must be copied before the operation is released.
    const bool conflict = m_CacheOperation->HasNameConflict();
    if (conflict)
    {
        m_Error = m_CacheOperation->GetError();
        m_Done = true;
    }
    ReleaseCacheOperation();
    // A miss after an own cache write falls back to a plain download, which never returns to the
    // cache steps, so the cycle ends.
    if (!conflict && m_LoadingAfterDownload)
        StartDownload(false);
    else if (!conflict)
        ContinueAfterMiss();
    return false;
}

// Waiting steps only this download's own cache operation.
void WWWCached::BlockUntilDone()
{
    while (!IsDone())
    {
        if (m_Download)
            m_Download->BlockUntilDone();
        if (m_CacheOperation)
            m_CacheOperation->Complete(true);
        // A failed step has set m_Done although IsDone returned false, so the pause can be
        // skipped.
        if (m_Done)
            break;
        Thread::Sleep(kWaitStep);
    }
}

AssetBundle* WWWCached::GetAssetBundle()
{
    BlockUntilDone();
    // After a success, a download still held is one that bypassed the cache; its bundle is built
    // from the web stream.
    if (m_Download)
    {
        if (!m_Download->HasData())
            return nullptr;
        // Bytes that make no bundle leave the reason as this download's error.
        std::string reason;
        AssetBundle* bundle = LoadAssetBundleFromWebStream(m_Download->GetWebStream(), m_URL, &reason);
        if (!bundle && m_Error.empty())
            m_Error = reason;
        return bundle;
    }
    if (!m_CacheOperation)
        return nullptr;
    // Both marks keep Cancel from unloading a bundle in use: the first for this download, the
    // second for others that share the load. The first also keeps the operation held after a
    // Cancel.
    m_BundleTaken = true;
    m_CacheOperation->MarkBundleTaken();
    PPtr<AssetBundle> bundle(m_CacheOperation->GetAssetBundleInstanceID());
    return bundle.Get();
}

// Stops the download and drops the cache load. The bundle is unloaded only when nobody has taken
// it and this is the sole holder.
void WWWCached::Cancel()
{
    if (m_Download)
        m_Download->Cancel();
    // A load shared with another download stays for that one.
    if (m_CacheOperation && !m_BundleTaken && !m_CacheOperation->IsBundleTaken() &&
        m_CacheOperation->GetHolderCount() == 1)
    {
        // The load is completed first because the bundle can be found and unloaded only once its
        // ID is known.
        m_CacheOperation->Complete(true);
        PPtr<AssetBundle> bundle(m_CacheOperation->GetAssetBundleInstanceID());
        if (AssetBundle* loaded = bundle.Get())
            UnloadAssetBundle(*loaded, true);
    }
    if (m_CacheOperation && !m_BundleTaken)
        ReleaseCacheOperation();
    m_WaitingForCacheWrite = false;
    m_Done = true;
}
