#include "Tools/ContentBuilder/ContentAssetDatabase.h"

#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <fstream>
#include <set>

const char* const kAssetDatabaseFileName = "AssetDatabase.json";
const char* const kAssetDatabaseSigningKeySetting = "AccountSigningKey";
const char* const kShippedFilesFolder = "Raw";
const char* const kLowestAssetQuality = "Low";

namespace
{
const char* const kDatabaseHexDigits = "0123456789abcdef";

std::string DatabaseHex(const unsigned char* bytes, size_t length)
{
    std::string hex;
    for (size_t i = 0; i < length; ++i)
    {
        hex += kDatabaseHexDigits[bytes[i] >> 4];
        hex += kDatabaseHexDigits[bytes[i] & 15];
    }
    return hex;
}

void AppendUnitEscape(std::string& out, unsigned unit)
{
    const char* upper = "0123456789ABCDEF";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += upper[(unit >> shift) & 15];
}

// UTF-8 to UTF-16 units; false on bytes that are no UTF-8.
bool AppendDatabaseString(std::string& out, const std::string& text)
{
    out += '"';
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char c = (unsigned char)text[i];
        if (c < 0x80)
        {
            ++i;
            switch (c)
            {
            case '"':
                out += "\\\"";
                continue;
            case '\\':
                out += "\\\\";
                continue;
            case '\b':
                out += "\\b";
                continue;
            case '\f':
                out += "\\f";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\t':
                out += "\\t";
                continue;
            default:
                break;
            }
            if (c >= 0x20 && c <= 0x7E)
                out += char(c);
            else
                AppendUnitEscape(out, c);
            continue;
        }
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
        if (extra < 0 || i + size_t(extra) >= text.size())
            return false;
        unsigned code = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
        {
            const unsigned char next = (unsigned char)text[i + size_t(k)];
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        i += size_t(extra) + 1;
        if (code >= 0x10000)
        {
            code -= 0x10000;
            AppendUnitEscape(out, 0xD800 + (code >> 10));
            AppendUnitEscape(out, 0xDC00 + (code & 0x3FF));
        }
        else
            AppendUnitEscape(out, code);
    }
    out += '"';
    return true;
}
} // namespace

std::string LocalAssetFolderName(const std::string& quality)
{
    return "AssetBundles/" + quality + "/";
}

std::string LocalAssetFileName(const std::string& name, const std::string& quality, int version)
{
    return name + "-" + quality + "-" + std::to_string(version);
}

bool ReadAssetDatabaseVersion(const ContentJson& entry, int& version)
{
    version = 0;
    auto it = entry.find("version");
    if (it == entry.end())
        return true;
    if (!it->is_string())
        return false;
    const std::string text = it->get<std::string>();
    const size_t digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (text.size() == digits || text.size() > digits + 10 ||
        text.find_first_not_of("0123456789", digits) != std::string::npos)
        return false;
    const long long value = std::stoll(text);
    if (value < -2147483647LL - 1 || value > 2147483647LL)
        return false;
    version = int(value);
    return true;
}

bool IsPlainAssetName(const std::string& name)
{
    if (name.empty() || name == "..")
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.'))
            return false;
    return true;
}

std::string WriteAssetDatabaseEntries(const ContentJson& entries)
{
    std::string out = "[";
    bool firstEntry = true;
    for (const ContentJson& entry : entries)
    {
        if (!firstEntry)
            out += ',';
        firstEntry = false;
        out += '{';
        bool firstKey = true;
        for (auto it = entry.begin(); it != entry.end(); ++it)
        {
            if (!firstKey)
                out += ',';
            firstKey = false;
            AppendDatabaseString(out, it.key());
            out += ':';
            AppendDatabaseString(out, it->get<std::string>());
        }
        out += '}';
    }
    out += ']';
    return out;
}

std::string SignAssetDatabaseText(const std::string& key, const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    HMAC(EVP_sha1(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), digest, &length);
    return DatabaseHex(digest, length);
}

std::string Sha1Hex(const std::string& bytes)
{
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return DatabaseHex(digest, SHA_DIGEST_LENGTH);
}

bool MakeAssetDatabase(const ContentJson& source, const std::map<std::string, std::string>& bundleDigests,
                       const std::string& signingKey, std::string& document, std::string& error)
{
    if (!source.is_object())
    {
        error = "expected an object with \"version\", \"appVersion\", \"description\" and \"entries\"";
        return false;
    }
    for (auto it = source.begin(); it != source.end(); ++it)
        if (it.key() != "version" && it.key() != "appVersion" && it.key() != "description" &&
            it.key() != "entries")
        {
            error = "unknown key \"" + it.key() + "\"";
            return false;
        }
    ContentJson header = ContentJson::object();
    for (const char* key : {"version", "appVersion", "description"})
    {
        auto value = source.find(key);
        if (value == source.end() || !value->is_string())
        {
            error = std::string("field '") + key + "': expected text";
            return false;
        }
        header[key] = *value;
    }
    const std::string version = header["version"].get<std::string>();
    if (version.empty() || version.find_first_not_of("0123456789") != std::string::npos)
    {
        error = "field 'version': expected a whole number as text, got \"" + version + "\"";
        return false;
    }
    auto listed = source.find("entries");
    if (listed == source.end() || !listed->is_array())
    {
        error = "field 'entries': expected a list of entry objects";
        return false;
    }
    ContentJson entries = ContentJson::array();
    std::set<std::string> names;
    for (size_t i = 0; i < listed->size(); ++i)
    {
        const ContentJson& entry = (*listed)[i];
        const std::string where = "entries[" + std::to_string(i) + "]";
        if (!entry.is_object())
        {
            error = "field '" + where + "': expected an object";
            return false;
        }
        auto name = entry.find("name");
        if (name == entry.end() || !name->is_string() || !IsPlainAssetName(name->get<std::string>()))
        {
            error = "field '" + where + ".name': expected a plain name (letters, digits, '_', '-', '.')";
            return false;
        }
        const std::string text = name->get<std::string>();
        if (!names.insert(text).second)
        {
            error = "field '" + where + ".name': the name \"" + text + "\" is listed twice";
            return false;
        }
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string() || type->get<std::string>().empty() ||
            type->get<std::string>().find_first_not_of("0123456789") != std::string::npos)
        {
            error = "entry '" + text + "', field 'type': expected a whole number as text";
            return false;
        }
        int version = 0;
        if (!ReadAssetDatabaseVersion(entry, version))
        {
            error = "entry '" + text + "', field 'version': expected a 32-bit whole number as text";
            return false;
        }
        ContentJson copy = ContentJson::object();
        for (auto it = entry.begin(); it != entry.end(); ++it)
        {
            std::string probe;
            if (!it->is_string() || !AppendDatabaseString(probe, it->get<std::string>()))
            {
                error = "entry '" + text + "', field '" + it.key() + "': expected text";
                return false;
            }
            if (it.key() != "sha1")
                copy[it.key()] = *it;
        }
        auto digest = bundleDigests.find(text);
        if (digest != bundleDigests.end())
            copy["sha1"] = digest->second;
        entries.push_back(copy);
    }
    const std::string entriesText = WriteAssetDatabaseEntries(entries);
    header["signature"] = SignAssetDatabaseText(signingKey, entriesText);
    document = header.dump() + "\n" + entriesText + "\n";
    return true;
}

bool ReadBuildConfigurationSetting(const std::string& path, const std::string& key, std::string& value)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        auto trim = [](std::string s)
        {
            const size_t a = s.find_first_not_of(" \t\r");
            const size_t b = s.find_last_not_of(" \t\r");
            return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
        };
        if (trim(line.substr(0, equals)) == key)
        {
            value = trim(line.substr(equals + 1));
            return true;
        }
    }
    return false;
}
