/*
 * Answers the metrics and portal requests of a simulated publisher service in two steps that share
 * one JSON record. Decode unpacks the request, checks its SHA-1 hash with the pre-shared key and
 * writes the fields and the verdict into the record. Answer picks the status and body from that
 * verdict and the settings, so Decode has to run first on the same record. Settings are loaded in
 * Decode alone, and Answer works with whatever the latest Decode loaded. m_Mutex guards the
 * settings and the answer counter in both.
 */
#include "Tools/ServiceSimulator/SimulatorPublisher.h"

#include <algorithm>
#include <fstream>
#include <openssl/evp.h>
#include <sstream>
#include <zlib.h>

namespace
{
// Gives two lower-case hex digits a byte (0xAF becomes "af"), 40 characters for SHA-1. Request
// hashes are compared with this as plain text, so the same hash sent in upper case does not match.
std::string PublisherSha1(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i)
    {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

// A gzip (or zlib) body inflated; false when it is neither.
bool PublisherGunzip(const std::string& in, std::string& out)
{
    z_stream stream = {};
    // 47 is zlib's largest window, 15, plus 32, which makes inflate tell a gzip header from a zlib
    // one by itself.
    if (inflateInit2(&stream, 47) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = (uInt)in.size();
    char chunk[16384];
    int result = Z_OK;
    out.clear();
    // Inflates in pieces of 16 KB until the stream ends or fails. Only Z_STREAM_END counts as
    // success: a truncated body returns false even though out already holds its first part.
    while (result == Z_OK)
    {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof(chunk);
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof(chunk) - stream.avail_out);
        // The limit of 64 MB is checked after each piece, so a small body that expands enormously
        // ends the loop instead of filling the memory.
        if (out.size() > 64u * 1024u * 1024u)
            result = Z_DATA_ERROR;
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            break;
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END;
}

// The first field of that name wins. A missing one gives an empty text, which adds nothing to a
// hash.
std::string PublisherField(const SimulatorPairs& fields, const std::string& name)
{
    for (const auto& field : fields)
        if (field.first == name)
            return field.second;
    return std::string();
}

std::string TrimPublisher(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}
} // namespace

// Needs m_Mutex held by the caller. The file is read on each call but parsed again only when its
// text differs from the last one. A missing file reads as empty text, which clears the settings.
void SimulatorPublisher::LoadSettings()
{
    std::ifstream file(m_Folder + "/publisher.txt");
    std::stringstream text;
    text << file.rdbuf();
    if (text.str() == m_SettingsText && !m_Settings.empty())
        return;
    m_SettingsText = text.str();
    m_Settings.clear();
    std::istringstream lines(m_SettingsText);
    std::string line;
    while (std::getline(lines, line))
    {
        // The comment is cut before the split, so no value can hold a '#'. The split is at the
        // first '=', so a value may hold more: "url.a = x?b=1" gives the key "url.a" and the value
        // "x?b=1". A repeated key keeps its last value.
        line = line.substr(0, line.find('#'));
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            m_Settings[TrimPublisher(line.substr(0, eq))] = TrimPublisher(line.substr(eq + 1));
    }
}

// Takes no lock itself: Decode and Answer already hold m_Mutex, which is not recursive, so locking
// here would deadlock.
std::string SimulatorPublisher::Setting(const std::string& key, const std::string& fallback) const
{
    auto it = m_Settings.find(key);
    return it != m_Settings.end() ? it->second : fallback;
}

bool SimulatorPublisher::Decode(SimulatorRequest& request, nlohmann::json& record)
{
    const bool metrics = request.path == "/zor/metrics", portal = request.path == "/zor/portal";
    if (!(metrics || portal) || request.method != "POST")
        return false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    LoadSettings();
    const std::string key = Setting("preSharedKey", "");
    if (portal)
    {
        const SimulatorPairs& form = request.form;
        nlohmann::json fields = nlohmann::json::object();
        for (const auto& field : form)
            fields[field.first] = field.second;
        // The values are joined without separators and the key comes last, so both sides must use
        // exactly this order.
        const std::string expected =
            PublisherSha1(PublisherField(form, "zvCoreId") + PublisherField(form, "zvClientId") +
                          PublisherField(form, "playerId") + PublisherField(form, "productName") + key);
        record["portal"] = {{"fields", fields},
                            {"hashValid", expected == PublisherField(form, "securityHash")}};
        return true;
    }
    std::string text;
    const std::string* encoding = request.FindHeader("Content-Encoding");
    const bool gzip = encoding != nullptr && *encoding == "gzip";
    nlohmann::json entry = {{"gzip", gzip}};
    if (!gzip || !PublisherGunzip(request.body, text))
    {
        // A body that is not gzip or does not inflate still counts as handled. It is recorded
        // without "fields", and the false verdict makes Answer reply 403.
        entry["hashValid"] = false;
        entry["sessions"] = nullptr;
        record["metrics"] = entry;
        return true;
    }
    // The events are the file's percent-encoded text: split the form on the raw text.
    request.form = DecodeSimulatorForm(text);
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& field : request.form)
        if (field.first != "events")
            fields[field.first] = field.second;
    entry["fields"] = fields;
    const std::string expected = PublisherSha1(PublisherField(request.form, "zvCoreId") +
                                               PublisherField(request.form, "productName") + key);
    entry["hashValid"] = expected == PublisherField(request.form, "securityHash");
    // With exceptions turned off, malformed JSON comes back as a discarded value. It is replaced
    // by null so that the record can still be written out as valid JSON.
    entry["sessions"] = nlohmann::json::parse(PublisherField(request.form, "events"), nullptr, false);
    if (entry["sessions"].is_discarded())
        entry["sessions"] = nullptr;
    record["metrics"] = entry;
    // The events leave the form only here, because the parse above reads them from it.
    request.form.erase(std::remove_if(request.form.begin(), request.form.end(),
                                      [](const auto& field) { return field.first == "events"; }),
                       request.form.end());
    return true;
}

bool SimulatorPublisher::Answer(const SimulatorRequest& request, const nlohmann::json& record,
                                SimulatorResponse& response)
{
    if (request.method != "POST")
        return false;
    if (record.contains("metrics"))
    {
        response.status = record["metrics"]["hashValid"].get<bool>() ? 200 : 403;
        response.body = response.status == 200 ? "OK" : "bad hash";
        return true;
    }
    if (!record.contains("portal"))
        return false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    const std::string variant = Setting("portalAnswer", "ok");
    response.headers.emplace_back("Content-Type", "application/json");
    // The scripted variants come before the hash check, so they are sent even for a bad hash. Any
    // other value of the setting behaves like "ok".
    if (variant == "error")
    {
        response.status = 500;
        response.body = "{\"responseCode\":0}";
        return true;
    }
    if (variant == "invalid")
    {
        response.body = "{\"responseCode\":1,\"responseMessage\":\"refused\"}";
        return true;
    }
    if (variant == "garbage")
    {
        response.body = "<html>not an answer</html>";
        return true;
    }
    if (!record["portal"]["hashValid"].get<bool>())
    {
        response.body = "{\"responseCode\":2,\"responseMessage\":\"bad hash\"}";
        return true;
    }
    const std::string self = "https://127.0.0.1:" + std::to_string(m_Port);
    nlohmann::json urls = nlohmann::json::object(), switches = nlohmann::json::object();
    // The prefix is cut from each key: "url.shop = {self}/shop" becomes the entry "shop" with the
    // simulator's own address and port in front of "/shop". Only the first "{self}" of a value is
    // replaced.
    for (const auto& setting : m_Settings)
    {
        if (setting.first.compare(0, 4, "url.") == 0)
        {
            std::string value = setting.second;
            const size_t at = value.find("{self}");
            if (at != std::string::npos)
                value.replace(at, 6, self);
            urls[setting.first.substr(4)] = value;
        }
        else if (setting.first.compare(0, 7, "switch.") == 0)
            switches[setting.first.substr(7)] = setting.second;
    }
    // Set after the loop, so it overrides a "switch.answerSerial" from the settings. Scripted
    // variants and bad hashes have returned by now and do not advance the counter.
    switches["answerSerial"] = std::to_string(++m_PortalAnswers);
    const std::string deviceId = record["portal"]["fields"].value("zvClientId", std::string());
    nlohmann::json answer = {{"responseCode", 0},
                             {"zvCoreId", "zv-" + PublisherSha1(deviceId).substr(0, 12)},
                             {"urls", urls},
                             {"switches", switches},
                             {"updateFrequency", std::atoll(Setting("updateFrequency", "86400").c_str())}};
    response.body = answer.dump();
    return true;
}
