#pragma once

#include "Runtime/Serialize/SerializationTypes.h"
#include "Runtime/Threads/Mutex.h"
#include <map>
#include <string>

class VantleWebStream;
class Object;
struct evp_md_ctx_st;

// What WWW::GetType answers.
enum WWWType
{
    kWWWTypePlatform = 1,
    kWWWTypeCached = 2,
};

typedef std::map<std::string, std::string> WWWHeaders;

// A download, reference-counted: created with count 0, destroyed by the last Release.
class WWW
{
public:
    WWW();
    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

protected:
    virtual ~WWW();

public:
    virtual void Retain();
    virtual void Release();
    virtual const UInt8* GetData() = 0;
    virtual const UInt8* GetPartialData() = 0;
    virtual size_t GetSize() = 0;
    virtual size_t GetPartialSize() = 0;
    // Seconds left, 0 when finished.
    virtual double GetETA() = 0;
    // Marks the download aborted unless it has finished.
    virtual void Cancel() = 0;
    virtual bool IsDone() = 0;
    // Received / expected bytes, 0 while the expected size is unknown.
    virtual float GetProgress() = 0;
    virtual float GetUploadProgress() { return 0.0f; }
    // The error text, or null.
    virtual const char* GetError() = 0;
    virtual const char* GetUrl() = 0;
    virtual std::string GetResponseHeaders() { return std::string(); }
    // The finished flag.
    virtual bool HasData() = 0;
    // Waits until the web stream's decoding has ended; nothing without a web stream.
    virtual void BlockUntilDone() {}
    // 0: allowed.
    virtual int GetSecurityPolicy() { return 0; }
    virtual int GetType() { return kWWWTypePlatform; }
    virtual VantleWebStream* GetWebStream() { return m_WebStream; }
    // Stored for the web stream's worker, and applied to it when one exists.
    virtual void SetThreadPriority(int priorityClass);

    int GetRetainCount() const { return m_RefCount; }

    // The SHA-1 (40 hexadecimal digits) the body must have; set before any data arrives. A body with
    // another digest fails its web stream before its files reach the download cache.
    void ExpectSHA1(const std::string& hex);
    // Empty, or why the body was refused.
    const std::string& GetIntegrityError() const { return m_IntegrityError; }

    // A new platform download with count 0 that starts at once. With writeToCache its files go into a
    // temporary folder of the download cache and are moved into the cache when complete.
    static WWW* Create(const char* url, const void* postData, int postLength, const WWWHeaders& headers,
                       int crossDomainChecked, bool writeToCache, int version);

    // Runs callback(behaviour, userData) in the frame's delayed-call pass once the download is done (the
    // download is retained until then); cleanup(userData) runs when the call ends or is cancelled. The
    // call belongs to the behaviour (none when null) and dies with it.
    typedef void DoneCallback(Object* behaviour, void* userData);
    typedef void DoneCleanup(void* userData);
    static void CallWhenDone(WWW* www, DoneCallback* callback, Object* behaviour, void* userData,
                             DoneCleanup* cleanup);
    // The delayed call CallWhenDone schedules: cancelling a behaviour's calls of it cancels its waits.
    static void CheckDone(Object* behaviour, void* record);

protected:
    // Called on every data arrival (finished false) and at the end (true): makes a web stream once the
    // received bytes hold a complete container header, then hands it the new bytes.
    void FeedWebStream(bool finished);
    // With a web stream: waits for its worker, then counts its entries.
    void FinishWebStream();

    Mutex m_Mutex;
    VantleWebStream* m_WebStream = nullptr;
    bool m_StreamChecked = false;
    size_t m_BytesFed = 0;
    bool m_Cached = false;
    int m_CacheVersion = 0;
    int m_ThreadPriority = 2;

private:
    void HashReceived(bool finished);

    std::string m_ExpectedSHA1;
    evp_md_ctx_st* m_Hash = nullptr;
    size_t m_BytesHashed = 0;
    std::string m_IntegrityError;
    int m_RefCount = 0;
};

// The platform's download factory; the application shell installs its own. Without one (or after
// null) WWW::Create serves local files (CreateLocalFileDownload).
typedef WWW* WWWCreateFunction(const char* url, const void* postData, int postLength,
                               const WWWHeaders& headers, int crossDomainChecked, bool writeToCache,
                               int version);
void SetWWWCreateFunction(WWWCreateFunction* function);

// The URL without its query string (for log lines: queries may carry tokens).
std::string StripURLQuery(const std::string& url);
