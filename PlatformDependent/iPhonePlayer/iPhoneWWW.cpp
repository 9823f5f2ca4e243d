#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "Platform/Device/URLLoading.h"
#include "Runtime/Misc/PlatformServices.h"
#include "Runtime/Misc/VantleWebStream.h"
#include "Runtime/Misc/WWWLocalFile.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <strings.h>

namespace
{
const char* const kWWWSource = "PlatformDependent/iPhonePlayer/iPhoneWWW";
const char* const kOutOfMemory = "WWW: out of memory";
// An announced size is reserved in one step only up to this; beyond it the buffer grows with the data.
const UInt32 kMaxAnnouncedReserve = 128u << 20;
} // namespace

// The connection's state and the received bytes; outlives nothing: the download owns it.
class ConnectionDelegate : public URLConnectionDelegate
{
public:
    explicit ConnectionDelegate(iPhoneWWW* owner) : www(owner)
    {
        data = static_cast<UInt8*>(calloc(alloc_size, 1));
        startTime = GetTimeSinceStartup();
    }
    ~ConnectionDelegate() override
    {
        free(data);
        free(error);
    }

    void DidReceiveResponse(int64_t expectedLength) override
    {
        if (expectedLength > 0)
            estimated_size = UInt32(uint64_t(expectedLength) & 0xFFFFFFFFu);
        uploadFinished = 1;
    }

    void DidReceiveData(const void* bytes, size_t length) override
    {
        if (www == nullptr)
        {
            connection->Cancel();
            return;
        }
        if (uint64_t(size) + length > std::numeric_limits<UInt32>::max())
        {
            RunOutOfMemory();
            return;
        }
        const UInt32 len = UInt32(length);
        if (size + len > alloc_size)
        {
            const UInt32 estimated = www->GetEstimatedSize();
            double capacity = double(len) + 1.5 * double(alloc_size);
            if (estimated >= uint64_t(len) + alloc_size && estimated <= kMaxAnnouncedReserve)
                capacity = estimated;
            capacity = std::max(capacity, double(size) + len);
            if (capacity > double(std::numeric_limits<UInt32>::max()))
                capacity = double(std::numeric_limits<UInt32>::max());
            UInt8* grown = static_cast<UInt8*>(realloc(data, size_t(UInt32(capacity))));
            if (grown == nullptr)
            {
                RunOutOfMemory();
                return;
            }
            data = grown;
            alloc_size = UInt32(capacity);
        }
        memcpy(data + size, bytes, len);
        size += len;
        eta = CalculateDownloadEta(size, estimated_size, startTime);
        www->FeedWebStream(false);
        if (aborted)
            connection->Cancel();
    }

    void DidFinishLoading() override
    {
        finished = 1;
        if (www != nullptr)
            www->FeedWebStream(true);
    }

    void DidFail(const std::string& text) override
    {
        SetError(text);
        finished = 1;
        EndWebStream();
    }

    // A web stream learns that no more data comes.
    void EndWebStream()
    {
        if (www != nullptr && www->m_WebStream != nullptr)
            www->FeedWebStream(true);
    }

    void SetError(const std::string& text)
    {
        free(error);
        error = strdup(text.c_str());
    }

    // The transfer stops and the download ends with the logged text as its error.
    void RunOutOfMemory()
    {
        LogMessage(kOutOfMemory, 0, kWWWSource, __LINE__, kLogModeError);
        connection->Cancel();
        SetError(kOutOfMemory);
        finished = 1;
        EndWebStream();
    }

    char finished = 0;
    char uploadFinished = 0;
    char aborted = 0;
    UInt32 alloc_size = 2;
    UInt8* data = nullptr;
    char* error = nullptr;
    char user[256] = {};
    char passwd[256] = {};
    double eta = std::numeric_limits<double>::infinity();
    UInt32 estimated_size = 0;
    UInt32 size = 0;
    double startTime = 0;
    iPhoneWWW* www;
    URLConnection* connection = nullptr;
};

float CalculateDownloadEta(UInt32 received, UInt32 expected, double startTime)
{
    const double remaining = expected > received ? double(expected - received) : 0.0;
    const double elapsed = std::max(GetTimeSinceStartup() - startTime, 0.1);
    return float(remaining) / float(double(received) / elapsed);
}

bool TakeURLCredentials(std::string& url, std::string& user, std::string& password)
{
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return false;
    const size_t authorityStart = scheme + 3;
    size_t authorityEnd = url.find('/', authorityStart);
    if (authorityEnd == std::string::npos)
        authorityEnd = url.size();
    const size_t at = url.find('@', authorityStart);
    if (at == std::string::npos || at >= authorityEnd)
        return false;
    char userBuffer[256] = {};
    char passwordBuffer[256] = {};
    // The user ends at ':' or at the '@' of a URL without a password.
    sscanf(url.c_str() + authorityStart, "%255[^:@]:%255[^@]", userBuffer, passwordBuffer);
    user = userBuffer;
    password = passwordBuffer;
    url.erase(authorityStart, at + 1 - authorityStart);
    return true;
}

iPhoneWWW::iPhoneWWW(const char* url, const void* postData, int postLength, const WWWHeaders& headers,
                     bool cached, int cacheVersion)
    : m_Delegate(new ConnectionDelegate(this)), m_Url(url != nullptr ? url : "")
{
    m_Cached = cached;
    m_CacheVersion = cacheVersion;
    URLRequest request;
    std::string user, password;
    if (TakeURLCredentials(m_Url, user, password))
    {
        snprintf(m_Delegate->user, sizeof(m_Delegate->user), "%s", user.c_str());
        snprintf(m_Delegate->passwd, sizeof(m_Delegate->passwd), "%s", password.c_str());
    }
    request.url = m_Url;
    request.user = m_Delegate->user;
    request.password = m_Delegate->passwd;
    if (postData != nullptr && postLength > 0)
    {
        request.post = true;
        const UInt8* body = static_cast<const UInt8*>(postData);
        request.body.assign(body, body + postLength);
        // "Content-Length" first; a header of that name replaces the computed value.
        request.headers.emplace_back("Content-Length", std::to_string(postLength));
        for (const auto& header : headers)
        {
            if (!URLConnection::IsValidHeaderName(header.first) ||
                !URLConnection::IsValidHeaderValue(header.second))
            {
                LogMessage("WWW: the header field '" + header.first +
                               "' was not sent: its name must be a token and its value must not hold CR, "
                               "LF or NUL",
                           0, kWWWSource, __LINE__, kLogModeError);
                continue;
            }
            if (strcasecmp(header.first.c_str(), "Content-Length") == 0)
                request.headers[0].second = header.second;
            else
                request.headers.emplace_back(header.first, header.second);
        }
    }
    m_Connection.reset(new URLConnection(request, m_Delegate.get()));
    m_Delegate->connection = m_Connection.get();
    if (!m_Connection->IsRunning())
        m_Delegate->DidFail("WWW: the connection could not be made");
}

iPhoneWWW::~iPhoneWWW()
{
    m_Delegate->www = nullptr;
    m_Connection.reset();
}

const UInt8* iPhoneWWW::GetData()
{
    return m_Delegate->data;
}

const UInt8* iPhoneWWW::GetPartialData()
{
    return m_Delegate->data;
}

size_t iPhoneWWW::GetSize()
{
    return m_Delegate->size;
}

size_t iPhoneWWW::GetPartialSize()
{
    return m_Delegate->size;
}

double iPhoneWWW::GetETA()
{
    return m_Delegate->finished ? 0.0 : m_Delegate->eta;
}

void iPhoneWWW::Cancel()
{
    if (m_Delegate->finished)
        return;
    m_Delegate->aborted = 1;
    // The transfer stops now, not at its next data.
    m_Connection->Cancel();
}

bool iPhoneWWW::IsDone()
{
    if (m_WebStream != nullptr)
        return m_WebStream->HasEnoughEntries() || m_WebStream->HasFailed();
    return m_Delegate->finished != 0;
}

float iPhoneWWW::GetProgress()
{
    if (m_Delegate->estimated_size == 0)
        return 0.0f;
    return float(m_Delegate->size) / float(m_Delegate->estimated_size);
}

float iPhoneWWW::GetUploadProgress()
{
    return m_Delegate->uploadFinished ? 1.0f : 0.0f;
}

const char* iPhoneWWW::GetError()
{
    if (m_Delegate->error != nullptr || m_WebStream == nullptr || !m_WebStream->HasFailed())
        return m_Delegate->error;
    // A failed web stream ends the download with its text.
    m_StreamError = m_WebStream->GetError();
    return m_StreamError.c_str();
}

const char* iPhoneWWW::GetUrl()
{
    return m_Url.c_str();
}

bool iPhoneWWW::HasData()
{
    return m_Delegate->finished != 0;
}

UInt32 iPhoneWWW::GetEstimatedSize() const
{
    if (m_Delegate->estimated_size != 0)
        return m_Delegate->estimated_size;
    if (m_WebStream != nullptr && m_WebStream->IsHeaderParsed())
        return m_WebStream->GetHeader().completeFileSize;
    return 0;
}

WWW* CreateiPhoneWWW(const char* url, const void* postData, int postLength, const WWWHeaders& headers,
                     int crossDomainChecked, bool writeToCache, int version)
{
    (void)crossDomainChecked;
    const std::string text = url != nullptr ? url : "";
    // Local files keep their own download (and its cache writes).
    if (text.empty() || text[0] == '/' || strncasecmp(text.c_str(), "file://", 7) == 0)
        return CreateLocalFileDownload(url, writeToCache, version);
    return new iPhoneWWW(url, postData, postLength, headers, writeToCache, version);
}
