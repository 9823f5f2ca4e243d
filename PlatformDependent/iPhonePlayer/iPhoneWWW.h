#pragma once

#include "Runtime/Misc/WWW.h"
#include <memory>
#include <string>

class URLConnection;
class ConnectionDelegate;

// The phone's download: one URL connection of the device layer, its received bytes kept in memory.
class iPhoneWWW : public WWW
{
public:
    iPhoneWWW(const char* url, const void* postData, int postLength, const WWWHeaders& headers, bool cached,
              int cacheVersion);

    const UInt8* GetData() override;
    const UInt8* GetPartialData() override;
    size_t GetSize() override;
    size_t GetPartialSize() override;
    double GetETA() override;
    void Cancel() override;
    bool IsDone() override;
    float GetProgress() override;
    float GetUploadProgress() override;
    const char* GetError() override;
    const char* GetUrl() override;
    bool HasData() override;
    void BlockUntilDone() override { FinishWebStream(); }

    // The server's announced size, else 0.
    UInt32 GetEstimatedSize() const;
    bool IsCached() const { return m_Cached; }
    int GetCacheVersion() const { return m_CacheVersion; }

protected:
    ~iPhoneWWW() override;

private:
    friend class ConnectionDelegate;

    std::unique_ptr<ConnectionDelegate> m_Delegate;
    std::unique_ptr<URLConnection> m_Connection;
    std::string m_Url;
    std::string m_StreamError;
};

// The shell's download factory (installed with SetWWWCreateFunction): web URLs load over the device's
// URL loading, local files as before.
WWW* CreateiPhoneWWW(const char* url, const void* postData, int postLength, const WWWHeaders& headers,
                     int crossDomainChecked, bool writeToCache, int version);

// Seconds left at the current rate: remaining / (received / elapsed), elapsed at least 0.1 s.
float CalculateDownloadEta(UInt32 received, UInt32 expected, double startTime);
// The user and password of a URL's authority (at most 255 characters each, behind "://"), removed from
// the URL.
// False when the authority holds no "@".
bool TakeURLCredentials(std::string& url, std::string& user, std::string& password);
