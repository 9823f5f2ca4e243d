#pragma once

#include "Runtime/Misc/WWW.h"
#include <climits>
#include <string>

class AssetBundle;
class AsyncCachedVantleWebStream;

// The download behind scripts' cached downloads: its only product is an asset bundle, served from the
// download cache when (url, version) is there, else downloaded into the cache and loaded from it, or
// downloaded into memory when the cache cannot take it. Downloads of the same bundle at once share one
// cache load, and one that misses the cache while another is writing the entry waits for that one.
class WWWCached : public WWW
{
public:
    // A non-empty expected SHA-1 refuses a downloaded body with another digest (bundles already in the
    // cache were checked when they were written).
    WWWCached(const char* url, int version, const std::string& expectedSHA1 = std::string());

protected:
    ~WWWCached() override;

public:
    const UInt8* GetData() override;
    const UInt8* GetPartialData() override;
    size_t GetSize() override;
    size_t GetPartialSize() override;
    double GetETA() override;
    void Cancel() override;
    bool IsDone() override;
    float GetProgress() override;
    float GetUploadProgress() override { return 0.0f; }
    const char* GetError() override;
    const char* GetUrl() override { return m_URL.c_str(); }
    bool HasData() override;
    void BlockUntilDone() override;
    int GetType() override { return kWWWTypeCached; }
    void SetThreadPriority(int priorityClass) override;

    // Blocks until done; the bundle, or null.
    AssetBundle* GetAssetBundle();

private:
    void StartDownload(bool writeToCache);
    void ReleaseDownload();
    void ReleaseCacheOperation();
    bool StartCacheLoad(int joinAfter = INT_MAX);
    void ContinueAfterMiss();
    bool ComesFromCache() const;
    void RefuseDataAccess() const;

    std::string m_URL;
    int m_Version;
    std::string m_ExpectedSHA1;
    int m_ThreadPriority;
    bool m_LoadingAfterDownload = false;
    bool m_Done = false;
    WWW* m_Download = nullptr;
    bool m_DownloadWritesToCache = false;
    std::string m_Error;
    AsyncCachedVantleWebStream* m_CacheOperation = nullptr;
    int m_LoadsBefore = 0; // the loads begun when the last cache load was asked for
    bool m_WaitingForCacheWrite = false;
    bool m_BundleTaken = false;
};
