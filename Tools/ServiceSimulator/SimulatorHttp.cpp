#include "Tools/ServiceSimulator/SimulatorHttp.h"
#include "Runtime/Utilities/HexDigit.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <strings.h>

namespace
{
const size_t kSimulatorMaxHead = 64 * 1024;
const size_t kSimulatorMaxBody = 8 * 1024 * 1024;

std::string SimulatorTrim(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::string();
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

const char* SimulatorReason(int status)
{
    switch (status)
    {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}
} // namespace

const std::string* SimulatorRequest::FindHeader(const std::string& name) const
{
    for (const auto& header : headers)
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0)
            return &header.second;
    return nullptr;
}

const std::string* SimulatorRequest::FindField(const std::string& name) const
{
    for (const auto& field : form)
        if (field.first == name)
            return &field.second;
    return nullptr;
}

std::string DecodeSimulatorPercent(const std::string& text, bool plusIsSpace)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '+' && plusIsSpace)
            out += ' ';
        else if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
                 HexDigitValue(text[i + 2]) >= 0)
        {
            out += char(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}

SimulatorPairs ReadSimulatorSettings(const std::string& path)
{
    SimulatorPairs settings;
    std::ifstream file(path);
    std::string line;
    const auto trim = [](const std::string& text)
    {
        const size_t first = text.find_first_not_of(" \t\r");
        return first == std::string::npos ? std::string()
                                          : text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
    };
    while (std::getline(file, line))
    {
        line = line.substr(0, line.find('#'));
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            settings.emplace_back(trim(line.substr(0, eq)), trim(line.substr(eq + 1)));
    }
    return settings;
}

SimulatorPairs DecodeSimulatorForm(const std::string& text)
{
    SimulatorPairs fields;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string part = text.substr(start, end - start);
        if (!part.empty())
        {
            size_t eq = part.find('=');
            fields.emplace_back(DecodeSimulatorPercent(part.substr(0, eq), true),
                                eq == std::string::npos ? std::string()
                                                        : DecodeSimulatorPercent(part.substr(eq + 1), true));
        }
        start = end + 1;
    }
    return fields;
}

bool ReadSimulatorRequest(SSL* ssl, SimulatorRequest& request)
{
    std::string data;
    size_t headEnd = std::string::npos;
    char buffer[8192];
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos)
    {
        if (data.size() > kSimulatorMaxHead)
            return false;
        int n = SSL_read(ssl, buffer, sizeof(buffer));
        if (n <= 0)
            return false;
        data.append(buffer, (size_t)n);
    }
    const std::string head = data.substr(0, headEnd);
    std::string body = data.substr(headEnd + 4);
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    size_t first = requestLine.find(' '), second = requestLine.rfind(' ');
    if (first == std::string::npos || second == first)
        return false;
    request.method = requestLine.substr(0, first);
    const std::string target = requestLine.substr(first + 1, second - first - 1);
    size_t question = target.find('?');
    request.path = target.substr(0, question);
    request.query = question == std::string::npos ? std::string() : target.substr(question + 1);
    size_t position = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (position < head.size())
    {
        size_t end = head.find("\r\n", position);
        if (end == std::string::npos)
            end = head.size();
        const std::string line = head.substr(position, end - position);
        size_t colon = line.find(':');
        if (colon != std::string::npos)
            request.headers.emplace_back(SimulatorTrim(line.substr(0, colon)),
                                         SimulatorTrim(line.substr(colon + 1)));
        position = end + 2;
    }
    size_t length = 0;
    if (const std::string* contentLength = request.FindHeader("Content-Length"))
    {
        char* end = nullptr;
        unsigned long long parsed = std::strtoull(contentLength->c_str(), &end, 10);
        if (end == contentLength->c_str() || *end != 0 || parsed > kSimulatorMaxBody)
            return false;
        length = (size_t)parsed;
    }
    while (body.size() < length)
    {
        int n = SSL_read(ssl, buffer, sizeof(buffer));
        if (n <= 0)
            return false;
        body.append(buffer, (size_t)n);
    }
    body.resize(length);
    request.body = body;
    const std::string* type = request.FindHeader("Content-Type");
    if (type != nullptr && type->compare(0, 33, "application/x-www-form-urlencoded") == 0)
        request.form = DecodeSimulatorForm(request.body);
    return true;
}

std::string SimulatorResponseHead(const SimulatorResponse& response)
{
    std::string text =
        "HTTP/1.1 " + std::to_string(response.status) + " " + SimulatorReason(response.status) + "\r\n";
    bool hasType = false;
    for (const auto& header : response.headers)
    {
        text += header.first + ": " + header.second + "\r\n";
        hasType = hasType || strcasecmp(header.first.c_str(), "Content-Type") == 0;
    }
    if (!hasType)
        text += "Content-Type: text/plain; charset=utf-8\r\n";
    text += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    return text;
}

bool WriteSimulatorAnswer(const SimulatorResponse& response,
                          const std::function<bool(const char*, size_t)>& write,
                          const std::function<void(int)>& sleep)
{
    if (response.delayMilliseconds > 0)
        sleep(response.delayMilliseconds);
    const std::string text = SimulatorResponseHead(response) + response.body;
    size_t end = text.size();
    if (response.resetAfter >= 0)
        end = std::min(end, text.size() - response.body.size() + size_t(response.resetAfter));
    const size_t piece = response.dripBytes > 0 ? size_t(response.dripBytes) : text.size();
    for (size_t at = 0; at < end; at += piece)
    {
        if (response.dripBytes > 0 && response.dripMilliseconds > 0)
            sleep(response.dripMilliseconds);
        if (!write(text.data() + at, std::min(piece, end - at)))
            return false;
    }
    return end == text.size();
}

bool DecodeSimulatorBase64(const std::string& text, std::string& bytes)
{
    if (text.empty() || text.size() % 4 != 0)
        return false;
    bytes.assign(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(&bytes[0]),
                                  reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (n < 0)
        return false;
    size_t padding = 0;
    if (text[text.size() - 1] == '=')
        padding++;
    if (text[text.size() - 2] == '=')
        padding++;
    bytes.resize(size_t(n) - padding);
    return true;
}
