#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The device's URL loading: HTTP and HTTPS requests over libcurl's multi interface, driven by a timer of
// the main run loop. Every delegate call runs on the main thread, from the run loop.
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

    // Runs the transfers of every connection once (the run-loop timer calls it).
    static void PumpAll();
    static size_t GetRunningCount();

    // Header names that are HTTP tokens (RFC 9110), values without CR, LF or NUL.
    static bool IsValidHeaderName(const std::string& name);
    static bool IsValidHeaderValue(const std::string& value);

private:
    static size_t WriteBody(char* data, size_t size, size_t count, void* self);
    void Complete(int result);
    void Detach();

    void* m_Handle = nullptr;     // CURL*
    void* m_HeaderList = nullptr; // curl_slist*
    URLConnectionDelegate* m_Delegate;
    char m_ErrorBuffer[256] = {};
    bool m_Cancelled = false;
    bool m_Responded = false;
};
