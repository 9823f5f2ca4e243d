#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The status and headers of an HTTP response as they arrive, one raw line at a time. A new status line
// (an interim answer, a redirect) starts the head again, so what is kept is the final response's.
class URLResponseHead
{
public:
    typedef std::vector<std::pair<std::string, std::string>> Headers;

    // One line as the transfer gives it, with or without its CR LF. Lines that are neither a status line
    // nor "name: value" are ignored; so are heads beyond 256 headers or 64 KB.
    void AddLine(const char* data, size_t length);

    int GetStatus() const { return m_Status; }
    // In the response's order, names as sent.
    const Headers& GetHeaders() const { return m_Headers; }
    // The value of the first header with exactly this name; null when absent.
    const std::string* FindHeader(const std::string& name) const;
    // The cookies of the "Set-Cookie" headers in the response's order: name and value of each, attributes
    // dropped; a header without "=" in its first part sets no cookie.
    Headers GetCookies() const;

private:
    int m_Status = 0;
    Headers m_Headers;
    size_t m_Bytes = 0;
};
