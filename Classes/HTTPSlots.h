#pragma once

#include "Platform/Device/URLLoading.h"

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One form-post request of the polled HTTP slots, on the device's URL loading. No compressed body or
// answer, no credentials or cookies kept between requests, certificates checked, 10 s timeout.
class HTTPRequest : private URLConnectionDelegate
{
public:
    HTTPRequest(const std::string& url, const std::string& method);
    ~HTTPRequest() override;
    HTTPRequest(const HTTPRequest&) = delete;
    HTTPRequest& operator=(const HTTPRequest&) = delete;

    void AddHeader(const std::string& name, const std::string& value);
    void PostItem(const std::string& key, const std::string& value);
    void SetTimeout(float seconds);
    // Starts the transfer once; the call does not wait.
    void Start();

    bool IsDone() const { return m_Done.load(); }
    bool HasError() const { return m_HasError; }
    const std::string& GetError() const { return m_Error; }
    int GetStatus() const;
    const std::string& GetBody() const { return m_Body; }
    const std::string* FindHeader(const std::string& name) const;
    // The first cookie of the answer with exactly this name; false when none.
    bool FindCookie(const std::string& name, std::string& value) const;

private:
    void DidReceiveResponse(int64_t expectedLength) override;
    void DidReceiveData(const void* data, size_t length) override;
    void DidFinishLoading() override;
    void DidFail(const std::string& error) override;
    void FetchSucceeded();
    void FetchFailed(const std::string& error);

    std::string m_URL;
    std::string m_Method;
    std::vector<std::pair<std::string, std::string>> m_Headers;
    std::vector<std::pair<std::string, std::string>> m_FormFields;
    float m_Timeout = 10.0f;
    std::unique_ptr<URLConnection> m_Connection;
    URLResponseHead m_Head;
    std::string m_Body;
    std::string m_Error;
    bool m_HasError = false;
    bool m_Started = false;
    std::atomic<bool> m_Done{false};
};

// The slot table: eight entries, taken lowest first, freed only by HTTPFinishRequest.
const int kHTTPSlotCount = 8;
HTTPRequest* GetHTTPSlot(int index);
// Frees every slot (tests).
void ResetHTTPSlots();
