/*
 * Answers account sign-ins and time requests from in-memory tables of accounts, sessions and
 * saves, with behaviour steered by a settings file that is compared again on use. Decode runs
 * first and writes its verdict on signature, headers and session into the record. Answer acts on
 * that verdict, so it refuses any record without it. A successful sign-in creates a session, which
 * later requests bring back as a cookie. One mutex guards the tables: public methods take it,
 * private ones expect it held.
 */
#include "Tools/ServiceSimulator/SimulatorAccounts.h"

#include <chrono>
#include <fstream>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sstream>

namespace
{
const char kSignatureHeader[] = "X-Signature-Mac";

// Gives lower-case hexadecimal, two digits a byte with the high half first, so a SHA-1 digest
// becomes 40 characters. Decode compares it as text, so a header in upper case does not match.
std::string AccountsHmac(const std::string& key, const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), (int)key.size(), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), digest, &length);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i)
    {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

// An absent field and an empty one look the same to callers, so an empty "aid" also asks for a new
// account.
std::string AccountsField(const SimulatorRequest& request, const std::string& name)
{
    const std::string* value = request.FindField(name);
    return value ? *value : std::string();
}

std::string TrimAccounts(const std::string& text)
{
    // Carriage returns count as blanks, so settings lines ending in CR LF parse alike. Text of
    // blanks alone returns early, since substr would throw on npos.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string RandomHex(size_t bytes)
{
    std::string raw(bytes, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(&raw[0]), (int)bytes);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : raw)
    {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

// The text the client signs: the values of these fields, in this order, when present.
std::string AccountSignedText(const SimulatorRequest& request)
{
    std::string text;
    // The values are joined without separators or names: pid 7, name Ann and token t, with no aid
    // or save, give "7Annt".
    for (const char* name : {"pid", "name", "aid", "token", "save"})
        text += AccountsField(request, name);
    return text;
}

bool IsAccountPath(const std::string& path)
{
    return path == "/account/" || path == "/time/";
}

// The save upload interval in seconds: a whole number, or a fractional one as written.
nlohmann::json UploadInterval(const std::string& setting)
{
    // The point decides the JSON type: "60" is answered as the integer 60, "0.5" as a
    // floating-point number.
    if (setting.find('.') != std::string::npos)
        return std::stod(setting);
    return std::stoll(setting);
}
} // namespace

// The caller must hold m_Mutex. The file is read on every call, but parsed again only when its
// text differs. A missing file reads as empty text, which drops earlier settings and leaves every
// key to its fallback.
void SimulatorAccounts::LoadSettings()
{
    std::ifstream file(m_Folder + "/accounts.txt");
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
        // The comment is cut before the line is split, so a value cannot contain '#'. The first
        // '=' splits, so "save = ab== # old" gives the key "save" and the value "ab==". A repeated
        // key keeps its last value.
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line = line.substr(0, hash);
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            m_Settings[TrimAccounts(line.substr(0, eq))] = TrimAccounts(line.substr(eq + 1));
    }
}

std::string SimulatorAccounts::Setting(const std::string& key, const std::string& fallback) const
{
    // The fallback stands in for a missing key only; a key written with nothing after '=' yields
    // an empty string.
    auto found = m_Settings.find(key);
    return found == m_Settings.end() ? fallback : found->second;
}

bool SimulatorAccounts::HasSession(const SimulatorRequest& request) const
{
    const std::string* cookie = request.FindHeader("Cookie");
    if (cookie == nullptr)
        return false;
    std::istringstream parts(*cookie);
    std::string part;
    while (std::getline(parts, part, ';'))
    {
        // Cookies are separated by "; ", so every part after the first starts with a blank that
        // would defeat the prefix comparison.
        part = TrimAccounts(part);
        if (part.compare(0, 8, "session=") == 0 &&
            m_Sessions.count(DecodeSimulatorPercent(part.substr(8), false)))
            return true;
    }
    return false;
}

std::string SimulatorAccounts::NewSession(const std::string& accountId)
{
    // The running number keeps session values distinct whatever the random part is. An account's
    // earlier sessions stay known after a new sign-in.
    const std::string session = "s" + std::to_string(m_NextSession++) + "-" + RandomHex(6);
    m_Sessions[session] = accountId;
    return session;
}

bool SimulatorAccounts::Decode(const SimulatorRequest& request, nlohmann::json& record)
{
    if (!IsAccountPath(request.path))
        return false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    LoadSettings();
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& field : request.form)
        fields[field.first] = (field.first == "token" || field.first == "save")
                                  ? nlohmann::json(std::to_string(field.second.size()) + " characters")
                                  : nlohmann::json(field.second);
    const std::string* signature = request.FindHeader(kSignatureHeader);
    record["account"] = {
        {"fields", fields},
        {"signatureValid", signature != nullptr && *signature == AccountsHmac(Setting("signingKey", ""),
                                                                              AccountSignedText(request))},
        {"deviceHeaders",
         request.FindHeader("X-Device") != nullptr && request.FindHeader("X-Languages") != nullptr},
        {"session", HasSession(request)}};
    return true;
}

bool SimulatorAccounts::Answer(const SimulatorRequest& request, const nlohmann::json& record,
                               SimulatorResponse& response)
{
    // Besides choosing the path, this protects the lookup below: operator[] on a const JSON object
    // must not be given a missing key.
    if (!IsAccountPath(request.path) || !record.contains("account"))
        return false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    LoadSettings();
    response.headers.emplace_back("Content-Type", "application/json");
    if (request.method != "POST")
    {
        response.status = 405;
        return true;
    }
    if (request.path == "/time/")
    {
        if (!HasSession(request))
        {
            response.status = 401;
            response.body = "{\"error\": \"no session\"}";
            return true;
        }
        const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
        nlohmann::json answer = nlohmann::json::object();
        if (Setting("timeField", "") != "absent")
            answer["time"] = std::stoll(Setting("time", std::to_string(now)));
        response.body = answer.dump();
        return true;
    }
    const nlohmann::json& account = record["account"];
    // Checked before any table is touched, so a refused request makes neither an account nor a
    // session.
    if (!account["signatureValid"].get<bool>() || !account["deviceHeaders"].get<bool>())
    {
        response.status = 403;
        response.body = "{\"error\": \"refused\"}";
        return true;
    }
    std::string id = AccountsField(request, "aid");
    const std::string token = AccountsField(request, "token");
    if (id.empty())
    {
        id = "a" + std::to_string(m_NextAccount++);
        // The player id is kept from this first request; later sign-ins answer the stored one,
        // whatever pid they send.
        m_Accounts[id] = {RandomHex(12), AccountsField(request, "pid")};
    }
    else if (m_Accounts.count(id) == 0)
    {
        response.status = 410;
        response.body = "{\"error\": \"no such account\"}";
        return true;
    }
    else if (m_Accounts[id].token != token)
    {
        response.status = 403;
        response.body = "{\"error\": \"wrong token\"}";
        return true;
    }
    const std::string session = NewSession(id);
    // The override changes only the answered and signed id. Sessions and saves stay keyed by the
    // account's own id.
    const std::string answeredId = Setting("accountId", id);
    const std::string secondary = Setting("secondary", "0"), primary = Setting("primary", "0"),
                      counter = Setting("counter", "0"), stack = "main";
    nlohmann::json answer = {{"aid", answeredId},
                             {"token", m_Accounts[id].token},
                             {"pid", m_Accounts[id].playerId},
                             {"sc", std::stoll(secondary)},
                             {"pc", std::stoll(primary)},
                             {"cnt", std::stoll(counter)},
                             {"stack", stack},
                             {"tb", "b"},
                             {"tc", "c"},
                             {"num", 1},
                             {"snum", 7},
                             {"ta", "a"},
                             {"td", Setting("message", "d")},
                             {"version", Setting("version", "1.0")},
                             {"upload", UploadInterval(Setting("upload", "60"))}};
    // A restored save goes first and is erased once used. Otherwise the "save" setting is sent
    // unless it is empty or equals the text this account acknowledged: after acknowledging "A", a
    // setting changed to "B" is sent.
    auto restored = m_RestoredSaves.find(id);
    if (restored != m_RestoredSaves.end())
    {
        answer["save"] = restored->second;
        m_RestoredSaves.erase(restored);
    }
    else if (const std::string save = Setting("save", "");
             !save.empty() && (m_AcknowledgedSaves.count(id) == 0 || m_AcknowledgedSaves[id] != save))
        answer["save"] = save;
    // The session is part of the signed text, so it must exist by now. With default settings, the
    // first account signs "a1000001000main" followed by its session value.
    std::string signature =
        AccountsHmac(Setting("signingKey", ""), answeredId + secondary + primary + counter + stack + session);
    // Swapping the first digit for a different one guarantees a mismatch while length and alphabet
    // stay valid.
    if (Setting("signature", "") == "wrong")
        signature[0] = signature[0] == '0' ? '1' : '0';
    answer["sig"] = signature;
    response.headers.emplace_back("Set-Cookie", "session=" + session + "; Path=/");
    response.body = answer.dump();
    return true;
}

// Both outputs are written only on success. An unknown session cookie does not end the search, as
// a later one may match.
bool SimulatorAccounts::FindSession(const SimulatorRequest& request, std::string& accountId,
                                    std::string& session)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const std::string* cookie = request.FindHeader("Cookie");
    if (cookie == nullptr)
        return false;
    std::istringstream parts(*cookie);
    std::string part;
    while (std::getline(parts, part, ';'))
    {
        part = TrimAccounts(part);
        if (part.compare(0, 8, "session=") != 0)
            continue;
        auto found = m_Sessions.find(DecodeSimulatorPercent(part.substr(8), false));
        if (found == m_Sessions.end())
            continue;
        session = found->first;
        accountId = found->second;
        return true;
    }
    return false;
}

// For callers not holding m_Mutex: it is not recursive, so methods that have locked it use Setting
// instead.
std::string SimulatorAccounts::CurrentSetting(const std::string& key, const std::string& fallback)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    LoadSettings();
    return Setting(key, fallback);
}

std::string SimulatorAccounts::SignText(const std::string& text)
{
    return AccountsHmac(CurrentSetting("signingKey", ""), text);
}

void SimulatorAccounts::AcknowledgeSave(const std::string& accountId)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    LoadSettings();
    // Stores the setting's text as it stands at this call, which Answer later compares with the
    // current one.
    m_AcknowledgedSaves[accountId] = Setting("save", "");
}

void SimulatorAccounts::SetRestoredSave(const std::string& accountId, const std::string& base64)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A second restore before the next answer replaces the first.
    m_RestoredSaves[accountId] = base64;
}
