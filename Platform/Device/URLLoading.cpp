#include "Platform/Device/URLLoading.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/RunLoop.h"
#include "Platform/Device/URLSocketWatcher.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <algorithm>
#include <cstring>
#include <curl/curl.h>
#include <mutex>

namespace
{
// Between two pumps the transfers wait for the network; 4 ms keeps a frame's latency low.
const double kPumpInterval = 0.004;

struct Loader
{
    CURLM* multi = nullptr;
    std::vector<URLConnection*> running;
    // Handles of connections cancelled while curl was running them: cleaned after the pump.
    std::vector<std::pair<CURL*, curl_slist*>> retired;
    int timerID = 0;
    bool pumping = false;
};

// Never destroyed: connections owned by other statics are released during exit, after this file's statics
// would be gone.
Loader& GetLoader()
{
    static Loader& loader = *new Loader;
    if (loader.multi == nullptr)
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        loader.multi = curl_multi_init();
    }
    return loader;
}

void EnsurePumpTimer(Loader& loader)
{
    RunLoop& loop = RunLoop::Main();
    if (loader.timerID != 0 && loop.HasTimer(loader.timerID))
        return;
    loader.timerID = loop.AddTimer(0.0, kPumpInterval, [] { URLConnection::PumpAll(); });
}

// The sockets the running transfers wait on, for the watcher that wakes the run loop when one is ready.
void WatchRunningSockets(Loader& loader)
{
    std::vector<pollfd> sockets;
    if (!loader.running.empty())
    {
        fd_set readable, writable, failed;
        FD_ZERO(&readable);
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        int highest = -1;
        if (curl_multi_fdset(loader.multi, &readable, &writable, &failed, &highest) == CURLM_OK)
            for (int fd = 0; fd <= highest; ++fd)
            {
                const short events =
                    short((FD_ISSET(fd, &readable) ? POLLIN : 0) | (FD_ISSET(fd, &writable) ? POLLOUT : 0));
                if (events != 0)
                    sockets.push_back(pollfd{fd, events, 0});
            }
    }
    WatchURLSockets(sockets, [] { URLConnection::PumpAll(); });
}

void CleanRetired(Loader& loader)
{
    for (auto& retired : loader.retired)
    {
        curl_easy_cleanup(retired.first);
        curl_slist_free_all(retired.second);
    }
    loader.retired.clear();
}

bool IsTokenChar(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    return c != 0 && strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// The options of a request shared by both roads; the header list it returns belongs to the caller.
curl_slist* ConfigureURLHandle(CURL* handle, const URLRequest& request)
{
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Web URLs only, also behind redirects; certificates are checked (curl's default, kept).
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 16L);
    if (request.acceptCompressed)
        curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    const std::string& trusted = GetDeviceFacts().trustedCertificates;
    if (!trusted.empty())
    {
        const std::string caPath =
            IsAbsolutePath(trusted) ? trusted : AppendPathName(GetBundlePath(), trusted);
        curl_easy_setopt(handle, CURLOPT_CAINFO, caPath.c_str());
        curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);
    }
    if (request.timeout > 0.0)
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, long(request.timeout * 1000.0 + 0.5));
    if (!request.user.empty() || !request.password.empty())
    {
        // Several methods: curl sends nothing until the server challenges, and answers that challenge
        // once. Credentials never follow a redirect to another host, port or scheme.
        curl_easy_setopt(handle, CURLOPT_HTTPAUTH, long(CURLAUTH_ANY));
        curl_easy_setopt(handle, CURLOPT_USERNAME, request.user.c_str());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, request.password.c_str());
        curl_easy_setopt(handle, CURLOPT_UNRESTRICTED_AUTH, 0L);
    }
    if (request.post)
    {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, request.body.data());
    }
    if (!request.method.empty())
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    curl_slist* list = nullptr;
    for (const auto& header : request.headers)
        list = curl_slist_append(list, (header.first + ": " + header.second).c_str());
    if (request.post)
        list = curl_slist_append(list, "Expect:");
    if (list != nullptr)
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, list);
    return list;
}
} // namespace

bool URLConnection::IsValidHeaderName(const std::string& name)
{
    if (name.empty())
        return false;
    for (unsigned char c : name)
        if (!IsTokenChar(c))
            return false;
    return true;
}

bool URLConnection::IsValidHeaderValue(const std::string& value)
{
    return value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

std::string URLConnection::EncodeFormComponent(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text)
    {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
            c == '_' || c == '.' || c == '~')
            out += char(c);
        else if (c == ' ')
            out += '+';
        else
        {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string URLConnection::WithoutQuery(const std::string& url)
{
    return url.substr(0, url.find_first_of("?#"));
}

URLConnection::URLConnection(const URLRequest& request, URLConnectionDelegate* delegate)
    : m_Delegate(delegate)
{
    Loader& loader = GetLoader();
    CURL* handle = curl_easy_init();
    if (handle == nullptr)
    {
        m_Cancelled = true;
        return;
    }
    m_Handle = handle;
    curl_easy_setopt(handle, CURLOPT_PRIVATE, this);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, m_ErrorBuffer);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &URLConnection::WriteBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &URLConnection::ReadHeaderLine);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
    m_HeaderList = ConfigureURLHandle(handle, request);

    curl_multi_add_handle(loader.multi, handle);
    loader.running.push_back(this);
    EnsurePumpTimer(loader);
}

URLConnection::~URLConnection()
{
    Detach();
}

void URLConnection::Cancel()
{
    m_Cancelled = true;
    Detach();
}

void URLConnection::Detach()
{
    if (m_Handle == nullptr)
        return;
    Loader& loader = GetLoader();
    CURL* handle = static_cast<CURL*>(m_Handle);
    curl_easy_setopt(handle, CURLOPT_PRIVATE, nullptr);
    curl_multi_remove_handle(loader.multi, handle);
    loader.running.erase(std::remove(loader.running.begin(), loader.running.end(), this),
                         loader.running.end());
    if (loader.pumping)
        loader.retired.emplace_back(handle, static_cast<curl_slist*>(m_HeaderList));
    else
    {
        curl_easy_cleanup(handle);
        curl_slist_free_all(static_cast<curl_slist*>(m_HeaderList));
    }
    m_Handle = nullptr;
    m_HeaderList = nullptr;
}

size_t URLConnection::ReadHeaderLine(char* data, size_t size, size_t count, void* self)
{
    URLConnection& connection = *static_cast<URLConnection*>(self);
    const size_t length = size * count;
    if (connection.m_Cancelled)
        return 0;
    connection.m_Head.AddLine(data, length);
    return length;
}

size_t URLConnection::WriteBody(char* data, size_t size, size_t count, void* self)
{
    URLConnection& connection = *static_cast<URLConnection*>(self);
    const size_t length = size * count;
    if (connection.m_Cancelled)
        return 0;
    if (!connection.m_Responded)
    {
        connection.m_Responded = true;
        curl_off_t expected = -1;
        curl_easy_getinfo(static_cast<CURL*>(connection.m_Handle), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T,
                          &expected);
        connection.m_Delegate->DidReceiveResponse(expected);
        if (connection.m_Cancelled)
            return 0;
    }
    connection.m_Delegate->DidReceiveData(data, length);
    return connection.m_Cancelled ? 0 : length;
}

void URLConnection::Complete(int result)
{
    const CURLcode code = CURLcode(result);
    std::string error;
    if (code != CURLE_OK)
        error = m_ErrorBuffer[0] != 0 ? std::string(m_ErrorBuffer) : std::string(curl_easy_strerror(code));
    else if (!m_Responded)
    {
        m_Responded = true;
        curl_off_t expected = -1;
        curl_easy_getinfo(static_cast<CURL*>(m_Handle), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        m_Delegate->DidReceiveResponse(expected);
    }
    Detach();
    if (m_Cancelled)
        return;
    if (code == CURLE_OK)
        m_Delegate->DidFinishLoading();
    else
        m_Delegate->DidFail(error);
}

void URLConnection::PumpAll()
{
    Loader& loader = GetLoader();
    loader.pumping = true;
    int active = 0;
    curl_multi_perform(loader.multi, &active);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(loader.multi, &left))
    {
        if (message->msg != CURLMSG_DONE)
            continue;
        void* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        if (owner != nullptr)
            static_cast<URLConnection*>(owner)->Complete(int(message->data.result));
    }
    loader.pumping = false;
    CleanRetired(loader);
    WatchRunningSockets(loader);
    if (loader.running.empty() && loader.timerID != 0)
    {
        RunLoop::Main().RemoveTimer(loader.timerID);
        loader.timerID = 0;
    }
}

size_t URLConnection::GetRunningCount()
{
    return GetLoader().running.size();
}

namespace
{
size_t AppendSynchronousBody(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}
} // namespace

bool SendSynchronousURLRequest(const URLRequest& request, URLSynchronousResult& result)
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    result = URLSynchronousResult();
    CURL* handle = curl_easy_init();
    if (handle == nullptr)
    {
        result.error = "The request could not be started";
        return false;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &AppendSynchronousBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &result.body);
    curl_slist* list = ConfigureURLHandle(handle, request);
    const CURLcode code = curl_easy_perform(handle);
    if (code == CURLE_OK)
    {
        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        result.status = int(status);
    }
    else
        result.error = errorBuffer[0] != 0 ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
    curl_easy_cleanup(handle);
    curl_slist_free_all(list);
    return code == CURLE_OK;
}
