/*
 * Provides the shared part of a download: reference counting, the SHA-1 check, the feeding of
 * received bytes into a web stream, and a delayed call that polls for completion. On each arrival
 * FeedWebStream looks for a container header, hashes the new bytes and then passes them on, so a
 * digest mismatch can fail the stream before its final bytes are fed. Creation goes to the
 * installed factory, or to the local file download without one.
 */
#include "Runtime/Misc/WWW.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Misc/VantleWebStream.h"
#include "Runtime/Misc/WWWLocalFile.h"
#include <algorithm>
#include <openssl/evp.h>

namespace
{
WWWCreateFunction* gCreateFunction = nullptr;
}

WWW::WWW() {}

WWW::~WWW()
{
    if (m_WebStream != nullptr)
        m_WebStream->Release();
    EVP_MD_CTX_free(m_Hash);
}

void WWW::ExpectSHA1(const std::string& hex)
{
    // Lower-cased because HashReceived builds its text from lower-case digits and compares the two
    // exactly: "AB12" is kept as "ab12".
    m_ExpectedSHA1.clear();
    for (char c : hex)
        m_ExpectedSHA1 += char(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
    if (m_ExpectedSHA1.empty() || m_Hash != nullptr)
        return;
    m_Hash = EVP_MD_CTX_new();
    if (m_Hash != nullptr && EVP_DigestInit_ex(m_Hash, EVP_sha1(), nullptr) != 1)
    {
        EVP_MD_CTX_free(m_Hash);
        m_Hash = nullptr;
    }
    // A hash that cannot be set up refuses the body, since this text makes FeedWebStream fail the
    // stream.
    if (m_Hash == nullptr)
        m_IntegrityError = "The download's SHA-1 could not be computed.";
}

// Hashes only the bytes past m_BytesHashed: with 100 bytes seen and 250 present, it adds 150 from
// offset 100. The partial data must therefore always start at the body's first byte.
void WWW::HashReceived(bool finished)
{
    if (m_Hash == nullptr || !m_IntegrityError.empty())
        return;
    const UInt8* bytes = GetPartialData();
    const size_t size = GetPartialSize();
    if (bytes != nullptr && size > m_BytesHashed)
        EVP_DigestUpdate(m_Hash, bytes + m_BytesHashed, size - m_BytesHashed);
    m_BytesHashed = std::max(m_BytesHashed, size);
    if (!finished)
        return;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A finalized context takes no more updates, so the call with finished set has to be the last
    // one.
    EVP_DigestFinal_ex(m_Hash, digest, &length);
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i)
    {
        // High half first: the byte 0xA7 becomes "a7".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    if (hex != m_ExpectedSHA1)
        m_IntegrityError = "The download's SHA-1 " + hex + " is not the expected " + m_ExpectedSHA1 + ".";
}

void WWW::SetThreadPriority(int priorityClass)
{
    m_ThreadPriority = priorityClass;
    if (m_WebStream != nullptr)
        m_WebStream->SetThreadPriority(priorityClass);
}

void WWW::FeedWebStream(bool finished)
{
    // The header is tried again on each arrival until it is complete or ruled out; either verdict
    // ends the search.
    if (!m_StreamChecked)
    {
        WebStreamHeader header;
        const UInt8* bytes = GetPartialData();
        const size_t size = GetPartialSize();
        const int result = bytes != nullptr ? ReadWebStreamHeader(header, bytes, bytes + size)
                                            : int(kWebStreamHeaderNeedsMoreBytes);
        if (result == kWebStreamHeaderComplete)
        {
            m_WebStream = new VantleWebStream(m_Cached ? GetUrl() : nullptr, m_Cached ? m_CacheVersion : 0);
            m_WebStream->SetThreadPriority(m_ThreadPriority);
            // This reference is given back in the destructor.
            m_WebStream->Retain();
            m_StreamChecked = true;
        }
        else if (result == kWebStreamHeaderNotAWebStream)
            m_StreamChecked = true;
    }
    HashReceived(finished);
    // A refused body ends its stream before the last bytes, so none of it is kept.
    if (m_WebStream != nullptr && !m_IntegrityError.empty())
        m_WebStream->Fail(m_IntegrityError);
    if (m_WebStream != nullptr)
    {
        const size_t size = GetPartialSize();
        // m_BytesFed stays 0 until a stream exists, so the first feed also includes the header
        // bytes that were read above.
        m_WebStream->Feed(GetPartialData() + m_BytesFed, size - m_BytesFed, finished);
        m_BytesFed = size;
    }
}

void WWW::FinishWebStream()
{
    if (m_WebStream != nullptr)
        m_WebStream->WaitForWorker();
}

void WWW::Retain()
{
    Mutex::AutoLock lock(m_Mutex);
    m_RefCount++;
}

void WWW::Release()
{
    bool destroy;
    {
        Mutex::AutoLock lock(m_Mutex);
        // The count starts at 0, so a Release without any Retain gives -1 and destroys the
        // download too.
        destroy = --m_RefCount <= 0;
    }
    // The mutex is a member, so its lock must have ended before the object is deleted.
    if (destroy)
        delete this;
}

WWW* WWW::Create(const char* url, const void* postData, int postLength, const WWWHeaders& headers,
                 int crossDomainChecked, bool writeToCache, int version)
{
    if (gCreateFunction)
        return gCreateFunction(url, postData, postLength, headers, crossDomainChecked, writeToCache, version);
    return CreateLocalFileDownload(url, writeToCache, version);
}

namespace
{
// One CallWhenDone wait.
struct WWWDoneCall
{
    WWW* www;
    WWW::DoneCallback* callback;
    Object* behaviour;
    void* userData;
    WWW::DoneCleanup* cleanup;
};

// Matches by record address, so that CheckDone cancels its own wait and not another one of the
// same behaviour.
bool IsSameRecord(void* userData, void* record)
{
    return userData == record;
}

void CleanupDoneCall(void* data)
{
    WWWDoneCall* call = static_cast<WWWDoneCall*>(data);
    call->www->Release();
    if (call->cleanup != nullptr)
        call->cleanup(call->userData);
    delete call;
}
} // namespace

void WWW::CallWhenDone(WWW* www, DoneCallback* callback, Object* behaviour, void* userData,
                       DoneCleanup* cleanup)
{
    WWWDoneCall* call = new WWWDoneCall{www, callback, behaviour, userData, cleanup};
    // Keeps the download alive while the call is scheduled; CleanupDoneCall gives the reference
    // back.
    www->Retain();
    CallDelayed(&WWW::CheckDone, behaviour, 0.0f, call, -1.0f, &CleanupDoneCall,
                kDelayedCallFramePhase | kDelayedCallNotThisFrame);
}

void WWW::CheckDone(Object* behaviour, void* data)
{
    WWWDoneCall* call = static_cast<WWWDoneCall*>(data);
    if (call->www != nullptr && !call->www->IsDone())
        return;
    // Runs before the cancel below, because the clean-up frees the record and may free userData.
    if (call->callback != nullptr)
        call->callback(behaviour, call->userData);
    // Ends this very wait (its clean-up releases the download).
    GetDelayedCallManager().CancelCallDelayed(behaviour ? behaviour->GetInstanceID() : 0, &WWW::CheckDone,
                                              &IsSameRecord, call);
}

void SetWWWCreateFunction(WWWCreateFunction* function)
{
    gCreateFunction = function;
}

std::string StripURLQuery(const std::string& url)
{
    // Cuts at whichever comes first, so a fragment goes as well: "a/b?x=1#y" becomes "a/b".
    const size_t cut = url.find_first_of("?#");
    return cut == std::string::npos ? url : url.substr(0, cut);
}
