#pragma once

#include "Platform/Device/URLResponseHead.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The device's URL loading: HTTP and HTTPS requests over libcurl's multi interface, driven by a timer of
// the main run loop. Every delegate call runs on the main thread, from the run loop. Server certificates
// are checked against the device's trusted authorities (the device file's "trustedCertificates", else the
// system's). Cookies are never kept between requests.
struct URLRequest
{
    std::string url;
    // POST with this body when non-empty, else GET.
    std::vector<uint8_t> body;
    bool post = false;
    // Sent in this order. Names must be HTTP tokens and values free of CR, LF and NUL.
    std::vector<std::pair<std::string, std::string>> headers;
    // Answer an authentication challenge of the request's own host with these (empty: none).
    std::string user;
    std::string password;
    // A request method of its own ("PUT", a form "POST" with a body); empty: GET, or POST with post set.
    std::string method;
    // Seconds the whole transfer may take (0: no limit); the transfer then fails with a timeout.
    double timeout = 0.0;
    // Whether to ask for a compressed answer (decoded before the delegate sees it).
    bool acceptCompressed = true;
};

class URLConnectionDelegate
{
public:
    virtual ~URLConnectionDelegate() {}
    // The final response's headers arrived; expectedLength is -1 when the server gave none.
    virtual void DidReceiveResponse(int64_t expectedLength) = 0;
    // Body bytes of the final response (error pages too).
    virtual void DidReceiveData(const void* data, size_t length) = 0;
    virtual void DidFinishLoading() = 0;
    virtual void DidFail(const std::string& error) = 0;
};

class URLConnection
{
public:
    // Starts at once. The delegate must outlive the connection or its Cancel.
    URLConnection(const URLRequest& request, URLConnectionDelegate* delegate);
    // Cancels a running transfer.
    ~URLConnection();
    URLConnection(const URLConnection&) = delete;
    URLConnection& operator=(const URLConnection&) = delete;

    // Stops the transfer at once: no delegate call follows. Safe inside a delegate call (which must not
    // destroy the connection: cancel it there and destroy it later).
    void Cancel();
    bool IsRunning() const { return m_Handle != nullptr && !m_Cancelled; }
    // The final response's status and headers (status 0 before a response); valid from DidReceiveResponse.
    const URLResponseHead& GetResponseHead() const { return m_Head; }

    // Runs the transfers of every connection once (the run-loop timer calls it).
    static void PumpAll();
    static size_t GetRunningCount();

    // Header names that are HTTP tokens (RFC 9110), values without CR, LF or NUL.
    static bool IsValidHeaderName(const std::string& name);
    static bool IsValidHeaderValue(const std::string& value);
    // A form field's name or value as "application/x-www-form-urlencoded" writes it.
    static std::string EncodeFormComponent(const std::string& text);
    // A URL without its query and fragment, for log lines.
    static std::string WithoutQuery(const std::string& url);

private:
    static size_t WriteBody(char* data, size_t size, size_t count, void* self);
    static size_t ReadHeaderLine(char* data, size_t size, size_t count, void* self);
    void Complete(int result);
    void Detach();

    void* m_Handle = nullptr;     // CURL*
    void* m_HeaderList = nullptr; // curl_slist*
    URLConnectionDelegate* m_Delegate;
    URLResponseHead m_Head;
    char m_ErrorBuffer[256] = {};
    bool m_Cancelled = false;
    bool m_Responded = false;
};

// The answer of a synchronous request: the final status (0 when none came), the body, the failure's text.
struct URLSynchronousResult
{
    int status = 0;
    std::string body;
    std::string error;
};
// Sends the request on the calling thread (any thread) and waits for its whole answer, with the same
// rules as a connection; false when no answer came.
bool SendSynchronousURLRequest(const URLRequest& request, URLSynchronousResult& result);
