#include "Platform/Services/Keychain.h"
#include "Platform/Device/AtomicFileWrite.h"
#include "Platform/Device/DeviceFacts.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace
{
const char kKeychainHeader[] = "vantle-keychain 1";

struct KeychainState
{
    bool loaded = false;
    std::string path;
    KeychainItems items;
};

KeychainState& Keychain()
{
    static KeychainState state;
    return state;
}

std::string EncodeKeychainField(const std::string& text)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text)
    {
        if (c > 0x20 && c < 0x7f && c != '%')
            out += char(c);
        else
        {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out.empty() ? std::string("%") : out;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "%" alone is the empty text.
bool DecodeKeychainField(const std::string& field, std::string& text)
{
    text.clear();
    if (field == "%")
        return true;
    for (size_t i = 0; i < field.size(); ++i)
    {
        if (field[i] != '%')
        {
            text += field[i];
            continue;
        }
        if (i + 2 >= field.size())
            return false;
        const int high = HexDigitValue(field[i + 1]), low = HexDigitValue(field[i + 2]);
        if (high < 0 || low < 0)
            return false;
        text += char(high * 16 + low);
        i += 2;
    }
    return true;
}

bool ParseKeychainInteger(const std::string& text, int64_t& value)
{
    if (text.empty() || text.size() > 20)
        return false;
    char* end = nullptr;
    errno = 0;
    long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != 0)
        return false;
    value = parsed;
    return true;
}

void LoadKeychainFile(KeychainState& state)
{
    state.loaded = true;
    state.items.clear();
    state.path = GetKeychainPath();
    if (!IsFileCreated(state.path))
        return;
    std::string text;
    KeychainItems items;
    if (ReadTextFile(text, state.path) && ParseKeychainText(text, items))
    {
        state.items.swap(items);
        return;
    }
    const std::string aside = state.path + ".damaged";
    ErrorString(FormatString("The keychain file %s is damaged; the keychain starts empty and the file is kept "
                             "as %s",
                             state.path.c_str(), aside.c_str()));
    std::rename(state.path.c_str(), aside.c_str());
}

KeychainState& LoadedKeychain()
{
    KeychainState& state = Keychain();
    if (!state.loaded || state.path != GetKeychainPath())
        LoadKeychainFile(state);
    return state;
}
} // namespace

std::string FormatKeychainText(const KeychainItems& items)
{
    std::string text = std::string(kKeychainHeader) + "\n";
    for (const auto& entry : items)
    {
        text += "item " + EncodeKeychainField(entry.first) + "\n";
        for (const auto& s : entry.second.strings)
            text += "s " + EncodeKeychainField(s.first) + " " + EncodeKeychainField(s.second) + "\n";
        for (const auto& b : entry.second.booleans)
            text += "b " + EncodeKeychainField(b.first) + (b.second ? " 1\n" : " 0\n");
        for (const auto& d : entry.second.dates)
            text += "t " + EncodeKeychainField(d.first) + " " + std::to_string(d.second) + "\n";
    }
    return text + "end\n";
}

bool ParseKeychainText(const std::string& text, KeychainItems& items)
{
    items.clear();
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kKeychainHeader)
        return false;
    KeychainItem* current = nullptr;
    bool ended = false;
    while (std::getline(lines, line))
    {
        if (ended)
            return false;
        if (line == "end")
        {
            ended = true;
            continue;
        }
        std::istringstream fields(line);
        std::string kind, first, second, extra;
        fields >> kind >> first;
        if (kind.empty() || first.empty())
            return false;
        const bool hasSecond = static_cast<bool>(fields >> second);
        if (fields >> extra)
            return false;
        std::string name;
        if (!DecodeKeychainField(first, name))
            return false;
        if (kind == "item")
        {
            if (hasSecond || items.count(name))
                return false;
            current = &items[name];
            continue;
        }
        if (current == nullptr || !hasSecond)
            return false;
        if (kind == "s")
        {
            std::string value;
            if (!DecodeKeychainField(second, value))
                return false;
            current->strings[name] = value;
        }
        else if (kind == "b")
        {
            if (second != "0" && second != "1")
                return false;
            current->booleans[name] = second == "1";
        }
        else if (kind == "t")
        {
            int64_t value = 0;
            if (!ParseKeychainInteger(second, value))
                return false;
            current->dates[name] = value;
        }
        else
            return false;
    }
    return ended;
}

std::string GetKeychainPath()
{
    const std::string& named = GetDeviceFacts().keychain;
    if (!named.empty())
        return IsAbsolutePath(named) ? named : AppendPathName(GetBundlePath(), named);
    return AppendPathName(DeleteLastPathNameComponent(GetSandboxRoot()), "Keychain");
}

KeychainItem ReadKeychainItem(const std::string& identifier)
{
    KeychainState& state = LoadedKeychain();
    auto it = state.items.find(identifier);
    return it != state.items.end() ? it->second : KeychainItem();
}

bool WriteKeychainItem(const std::string& identifier, const KeychainItem& item)
{
    KeychainState& state = LoadedKeychain();
    KeychainItems items = state.items;
    items[identifier] = item;
    if (!WriteFileAtomically(state.path, FormatKeychainText(items), 0600))
    {
        ErrorString(FormatString("The keychain file %s could not be written", state.path.c_str()));
        return false;
    }
    state.items.swap(items);
    return true;
}

void ResetKeychain()
{
    Keychain() = KeychainState();
}

KeychainItemWrapper::KeychainItemWrapper(const std::string& identifier)
    : m_Identifier(identifier), m_Item(ReadKeychainItem(identifier))
{
}

const std::string* KeychainItemWrapper::FindString(const std::string& key) const
{
    auto it = m_Item.strings.find(key);
    return it != m_Item.strings.end() ? &it->second : nullptr;
}

const bool* KeychainItemWrapper::FindBoolean(const std::string& key) const
{
    auto it = m_Item.booleans.find(key);
    return it != m_Item.booleans.end() ? &it->second : nullptr;
}

const int64_t* KeychainItemWrapper::FindDate(const std::string& key) const
{
    auto it = m_Item.dates.find(key);
    return it != m_Item.dates.end() ? &it->second : nullptr;
}

void KeychainItemWrapper::SetString(const std::string& key, const std::string& value)
{
    m_Item.strings[key] = value;
    Store();
}

void KeychainItemWrapper::SetBoolean(const std::string& key, bool value)
{
    m_Item.booleans[key] = value;
    Store();
}

void KeychainItemWrapper::SetDate(const std::string& key, int64_t seconds)
{
    m_Item.dates[key] = seconds;
    Store();
}

void KeychainItemWrapper::Store()
{
    WriteKeychainItem(m_Identifier, m_Item);
}
