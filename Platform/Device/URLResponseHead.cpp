#include "Platform/Device/URLResponseHead.h"

#include <cstring>

namespace
{
const size_t kMaxResponseHeaders = 256;
const size_t kMaxResponseHeadBytes = 64 * 1024;

std::string TrimHeaderSpace(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::string();
    size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// "HTTP/1.1 200 OK" or "HTTP/2 200": the three digits after the first space; -1 when not a status line.
int ParseStatusLine(const std::string& line)
{
    if (line.compare(0, 5, "HTTP/") != 0)
        return -1;
    size_t space = line.find(' ');
    if (space == std::string::npos || space + 4 > line.size())
        return -1;
    int status = 0;
    for (size_t i = space + 1; i < space + 4; ++i)
    {
        if (line[i] < '0' || line[i] > '9')
            return -1;
        status = status * 10 + (line[i] - '0');
    }
    if (space + 4 < line.size() && line[space + 4] != ' ')
        return -1;
    return status;
}
} // namespace

void URLResponseHead::AddLine(const char* data, size_t length)
{
    std::string line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    const int status = ParseStatusLine(line);
    if (status >= 0)
    {
        m_Status = status;
        m_Headers.clear();
        m_Bytes = 0;
        return;
    }
    size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0 || line[0] == ' ' || line[0] == '\t')
        return;
    if (m_Headers.size() >= kMaxResponseHeaders || m_Bytes + line.size() > kMaxResponseHeadBytes)
        return;
    m_Bytes += line.size();
    m_Headers.emplace_back(TrimHeaderSpace(line.substr(0, colon)), TrimHeaderSpace(line.substr(colon + 1)));
}

const std::string* URLResponseHead::FindHeader(const std::string& name) const
{
    for (const auto& header : m_Headers)
        if (header.first == name)
            return &header.second;
    return nullptr;
}

URLResponseHead::Headers URLResponseHead::GetCookies() const
{
    Headers cookies;
    for (const auto& header : m_Headers)
    {
        if (strcasecmp(header.first.c_str(), "Set-Cookie") != 0)
            continue;
        const std::string pair = header.second.substr(0, header.second.find(';'));
        size_t eq = pair.find('=');
        if (eq == std::string::npos)
            continue;
        std::string name = TrimHeaderSpace(pair.substr(0, eq));
        if (name.empty())
            continue;
        std::string value = TrimHeaderSpace(pair.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        cookies.emplace_back(name, value);
    }
    return cookies;
}
