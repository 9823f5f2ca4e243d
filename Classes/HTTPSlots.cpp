/*
 * Lets a script run HTTP requests by slot number and poll for their answers. HTTPStartRequest
 * makes an HTTPRequest in a free slot; the header, form and timeout calls only store values, and
 * Start turns them into a URLRequest for a URLConnection. The connection reports back through the
 * delegate methods, which gather head and body and end in FetchSucceeded or FetchFailed. Both set
 * m_Done last, and HTTPIsDone reads it. An answer stays readable until its slot is freed, so
 * finished requests still occupy the table.
 */
#include "Classes/HTTPSlots.h"
#include "Classes/PluginNatives.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>

namespace
{
// An answer larger than this fails the request rather than filling memory.
const size_t kMaxHTTPBodyBytes = 64u * 1024u * 1024u;

std::unique_ptr<HTTPRequest> gHTTPSlots[kHTTPSlotCount];
// False until the first HTTPStartRequest, which empties the table once before using it.
bool gHTTPSlotsCleared = false;

bool IsHTTPSlotIndex(int index)
{
    return index >= 0 && index < kHTTPSlotCount;
}
} // namespace

HTTPRequest::HTTPRequest(const std::string& url, const std::string& method) : m_URL(url), m_Method(method) {}

HTTPRequest::~HTTPRequest()
{
    // Releasing a running request stops its transfer: no delegate call follows.
    m_Connection.reset();
}

void HTTPRequest::AddHeader(const std::string& name, const std::string& value)
{
    if (!URLConnection::IsValidHeaderName(name) || !URLConnection::IsValidHeaderValue(value))
    {
        // The name is logged only if it is itself valid, otherwise "?" stands in; the value is
        // never logged.
        ErrorString(FormatString("HTTPAddHeader: the header '%s' is not a valid header and is not sent",
                                 URLConnection::IsValidHeaderName(name) ? name.c_str() : "?"));
        return;
    }
    m_Headers.emplace_back(name, value);
}

void HTTPRequest::PostItem(const std::string& key, const std::string& value)
{
    m_FormFields.emplace_back(key, value);
}

void HTTPRequest::SetTimeout(float seconds)
{
    // Zero, negative, infinite or NaN seconds leave the earlier timeout in place.
    if (std::isfinite(seconds) && seconds > 0.0f)
        m_Timeout = seconds;
}

void HTTPRequest::Start()
{
    // A second call must not replace the connection. The request takes copies of the stored
    // values, so headers, fields or a timeout set after this point do not reach the transfer.
    if (m_Started)
        return;
    m_Started = true;
    URLRequest request;
    request.url = m_URL;
    request.method = m_Method;
    request.timeout = m_Timeout;
    request.acceptCompressed = false;
    request.headers = m_Headers;
    // Form fields set the post flag whatever m_Method says. The fields a=1 and b=2 give the body
    // "a=1&b=2".
    if (!m_FormFields.empty())
    {
        std::string body;
        for (const auto& field : m_FormFields)
        {
            // Each field adds at least its '=', so the body is empty only before the first field
            // and no separator is lost, even after an empty key and value.
            if (!body.empty())
                body += '&';
            body += URLConnection::EncodeFormComponent(field.first) + '=' +
                    URLConnection::EncodeFormComponent(field.second);
        }
        request.post = true;
        request.body.assign(body.begin(), body.end());
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    }
    else if (m_Method == "POST")
        request.post = true;
    m_Connection.reset(new URLConnection(request, this));
    // Without this a request that never began would stay not done, and a polling script would wait
    // forever.
    if (!m_Connection->IsRunning())
        FetchFailed("The request could not be started");
}

// A transfer that failed has no status, also when its head had come (an answer cut off mid-body).
int HTTPRequest::GetStatus() const
{
    return m_HasError ? 0 : m_Head.GetStatus();
}

const std::string* HTTPRequest::FindHeader(const std::string& name) const
{
    return m_Head.FindHeader(name);
}

bool HTTPRequest::FindCookie(const std::string& name, std::string& value) const
{
    for (const auto& cookie : m_Head.GetCookies())
        if (cookie.first == name)
        {
            value = cookie.second;
            return true;
        }
    return false;
}

void HTTPRequest::DidReceiveResponse(int64_t)
{
    // Keeping the head here lets status, headers and cookies be read while the body is still
    // arriving.
    m_Head = m_Connection->GetResponseHead();
}

void HTTPRequest::DidReceiveData(const void* data, size_t length)
{
    // Tested before appending, so m_Body never exceeds the limit of 67108864 bytes; exactly that
    // many are accepted. With 67108860 held, a block of 8 fails the request.
    if (m_Body.size() + length > kMaxHTTPBodyBytes)
    {
        m_Connection->Cancel();
        FetchFailed("The answer is larger than the request accepts");
        return;
    }
    m_Body.append(static_cast<const char*>(data), length);
}

void HTTPRequest::DidFinishLoading()
{
    FetchSucceeded();
}

void HTTPRequest::DidFail(const std::string& error)
{
    // Both spellings become one fixed text, so a script can recognise a timeout; other errors pass
    // unchanged.
    const bool timedOut =
        error.find("timed out") != std::string::npos || error.find("Timeout") != std::string::npos;
    FetchFailed(timedOut ? std::string("The request timed out") : error);
}

void HTTPRequest::FetchSucceeded()
{
    m_Done.store(true);
}

void HTTPRequest::FetchFailed(const std::string& error)
{
    // The error is stored before m_Done, so a reader that sees the request as done also sees its
    // error. The log line leaves out the URL's query.
    m_HasError = true;
    m_Error = error;
    WarningString(FormatString("The HTTP request to %s failed: %s",
                               URLConnection::WithoutQuery(m_URL).c_str(), error.c_str()));
    m_Done.store(true);
}

HTTPRequest* GetHTTPSlot(int index)
{
    return IsHTTPSlotIndex(index) ? gHTTPSlots[index].get() : nullptr;
}

void ResetHTTPSlots()
{
    for (auto& slot : gHTTPSlots)
        slot.reset();
    gHTTPSlotsCleared = false;
}

PLUGIN_NATIVE int HTTPStartRequest(const char* url, const char* method)
{
    // The flag is set after the reset because ResetHTTPSlots itself clears it; in the other order
    // the next call would empty the table again and destroy running requests.
    if (!gHTTPSlotsCleared)
    {
        ResetHTTPSlots();
        gHTTPSlotsCleared = true;
    }
    for (int i = 0; i < kHTTPSlotCount; ++i)
        if (!gHTTPSlots[i])
        {
            gHTTPSlots[i].reset(new HTTPRequest(NativeArgumentText(url), NativeArgumentText(method)));
            return i;
        }
    // All slots are taken. The index -1 is harmless in the other calls, as GetHTTPSlot gives null
    // for it.
    return -1;
}

PLUGIN_NATIVE void HTTPAddHeader(int index, const char* name, const char* value)
{
    if (HTTPRequest* request = GetHTTPSlot(index))
        request->AddHeader(NativeArgumentText(name), NativeArgumentText(value));
}

PLUGIN_NATIVE void HTTPPostItem(int index, const char* key, const char* value)
{
    if (HTTPRequest* request = GetHTTPSlot(index))
        request->PostItem(NativeArgumentText(key), NativeArgumentText(value));
}

PLUGIN_NATIVE void HTTPSetTimeout(int index, float seconds)
{
    if (HTTPRequest* request = GetHTTPSlot(index))
        request->SetTimeout(seconds);
}

PLUGIN_NATIVE void HTTPStart(int index)
{
    if (HTTPRequest* request = GetHTTPSlot(index))
        request->Start();
}

PLUGIN_NATIVE NativeBool HTTPIsDone(int index)
{
    HTTPRequest* request = GetHTTPSlot(index);
    // An empty slot or a bad index counts as done, so that a polling loop on it ends.
    return ToNativeBool(request == nullptr || request->IsDone());
}

PLUGIN_NATIVE char* HTTPError(int index)
{
    HTTPRequest* request = GetHTTPSlot(index);
    return request != nullptr && request->HasError() ? CopyResultString(request->GetError()) : nullptr;
}

PLUGIN_NATIVE int HTTPStatus(int index)
{
    HTTPRequest* request = GetHTTPSlot(index);
    return request != nullptr ? request->GetStatus() : 0;
}

// Null until an answer has arrived, and for a request whose transfer failed (what came of a cut-off answer
// is no answer).
PLUGIN_NATIVE char* HTTPResponse(int index)
{
    HTTPRequest* request = GetHTTPSlot(index);
    // Status 0 with no body means nothing has come yet. A 204 answer without a body passes this
    // test and gives an empty text, not null. While the transfer runs, the result is the part
    // received so far.
    if (request == nullptr || request->HasError() ||
        (request->GetStatus() == 0 && request->GetBody().empty()))
        return nullptr;
    return CopyResultString(request->GetBody());
}

PLUGIN_NATIVE char* HTTPGetContentType(int index)
{
    HTTPRequest* request = GetHTTPSlot(index);
    const std::string* value = request != nullptr ? request->FindHeader("Content-Type") : nullptr;
    return value != nullptr ? CopyResultString(*value) : nullptr;
}

PLUGIN_NATIVE char* HTTPGetHeader(int index, const char* name)
{
    HTTPRequest* request = GetHTTPSlot(index);
    const std::string* value = request != nullptr ? request->FindHeader(NativeArgumentText(name)) : nullptr;
    return value != nullptr ? CopyResultString(*value) : nullptr;
}

PLUGIN_NATIVE char* HTTPGetCookie(int index, const char* name)
{
    HTTPRequest* request = GetHTTPSlot(index);
    std::string value;
    if (request == nullptr || !request->FindCookie(NativeArgumentText(name), value))
        return nullptr;
    return CopyResultString(value);
}

PLUGIN_NATIVE int HTTPFinishRequest(int index)
{
    if (!IsHTTPSlotIndex(index))
        return index;
    // Frees the slot for reuse and stops a transfer still running. An index in range gives 0 even
    // if its slot was empty; one out of range comes back unchanged, so 9 gives 9.
    gHTTPSlots[index].reset();
    return 0;
}
