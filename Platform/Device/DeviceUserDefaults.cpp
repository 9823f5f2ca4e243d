/*
 * Holds typed preferences in memory and keeps them in a text file, one line per entry: a kind
 * letter, the escaped key, then the value or the array's items, separated by tabs. Load fills the
 * stored values from the file, the typed setters all go through Set, which marks them dirty, and
 * Synchronize rewrites the whole file only when they are. Get falls back to the registered
 * defaults, which are never written out. Each object guards its data with its own mutex, and a
 * second one guards the creation and reset of the shared instance.
 */
#include "Platform/Device/DeviceUserDefaults.h"
#include "Platform/Device/AtomicFileWrite.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceText.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace
{
// Keys and values are escaped so that a line holds one entry: tab separates fields.
std::string Escape(const std::string& s)
{
    std::string r;
    for (char c : s)
    {
        switch (c)
        {
        // The backslash itself must be doubled, or a text holding a backslash followed by "t"
        // would come back as a tab.
        case '\\':
            r += "\\\\";
            break;
        case '\t':
            r += "\\t";
            break;
        case '\n':
            r += "\\n";
            break;
        case '\r':
            r += "\\r";
            break;
        default:
            r += c;
        }
    }
    return r;
}

// Reverses Escape. Fails on a lone backslash at the end or an unknown letter after one; the output
// then holds only the part decoded so far.
bool Unescape(const std::string& s, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] != '\\')
        {
            out += s[i];
            continue;
        }
        if (++i == s.size())
            return false;
        switch (s[i])
        {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

// Runs before unescaping, so each tab it meets is a separator. Unlike SplitDeviceTextFields it
// does not trim, which keeps the outer spaces of keys and values.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;)
    {
        size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

// A letter's position is its Kind's number: ParseEntry casts the position and FormatEntry indexes
// with the kind. The order must match the enum, and changing it would change the meaning of files
// already written.
const char kKindLetters[] = "idbsa";

bool ParseEntry(const std::string& line, std::string& key, DeviceUserDefaults::Value& value)
{
    std::vector<std::string> fields = SplitTabs(line);
    // Two fields are enough here, because an empty array is written as just its letter and key.
    if (fields.size() < 2 || fields[0].size() != 1 || !Unescape(fields[1], key))
        return false;
    const char* kind = std::strchr(kKindLetters, fields[0][0]);
    // strchr also finds the terminating zero, so a zero character in the file would otherwise pass
    // as a kind.
    if (!kind || *kind == 0)
        return false;
    value = DeviceUserDefaults::Value();
    value.kind = DeviceUserDefaults::Kind(kind - kKindLetters);
    if (value.kind == DeviceUserDefaults::kStringArray)
    {
        for (size_t i = 2; i < fields.size(); ++i)
        {
            std::string item;
            if (!Unescape(fields[i], item))
                return false;
            value.items.push_back(item);
        }
        return true;
    }
    // The other kinds have exactly one value field. An empty string still has its tab, and so an
    // empty third field.
    if (fields.size() != 3)
        return false;
    std::string text;
    if (!Unescape(fields[2], text))
        return false;
    char* end = nullptr;
    // Cleared because strtoll and strtod set errno on a range error but do not reset it on
    // success.
    errno = 0;
    switch (value.kind)
    {
    case DeviceUserDefaults::kInteger:
        value.integer = std::strtoll(text.c_str(), &end, 10);
        break;
    case DeviceUserDefaults::kReal:
        value.real = std::strtod(text.c_str(), &end);
        break;
    case DeviceUserDefaults::kBoolean:
        if (text != "0" && text != "1")
            return false;
        value.integer = text == "1";
        return true;
    default:
        value.text = text;
        return true;
    }
    // Only the two number kinds get here; the others return earlier, as they never set the end
    // pointer. Empty text, trailing characters and out-of-range numbers fail.
    return !text.empty() && *end == 0 && errno == 0;
}

std::string FormatEntry(const std::string& key, const DeviceUserDefaults::Value& v)
{
    std::string line(1, kKindLetters[v.kind]);
    line += '\t';
    line += Escape(key);
    switch (v.kind)
    {
    case DeviceUserDefaults::kInteger:
        line += FormatString("\t%lld", v.integer);
        break;
    case DeviceUserDefaults::kReal:
        // 17 significant digits are enough for a double to read back as exactly the same value.
        line += FormatString("\t%.17g", v.real);
        break;
    case DeviceUserDefaults::kBoolean:
        line += v.integer ? "\t1" : "\t0";
        break;
    case DeviceUserDefaults::kString:
        line += '\t' + Escape(v.text);
        break;
    case DeviceUserDefaults::kStringArray:
        for (const std::string& item : v.items)
            line += '\t' + Escape(item);
        break;
    }
    return line + '\n';
}

} // namespace

char DeviceUserDefaults::Value::TypeCode() const
{
    switch (kind)
    {
    case kInteger:
        return 'q';
    case kReal:
        return 'd';
    case kBoolean:
        return 'B';
    // Strings and arrays are not numbers and have no code.
    default:
        return 0;
    }
}

// Only remembers the path; the file is not read until Load.
DeviceUserDefaults::DeviceUserDefaults(const std::string& path) : m_Path(path) {}

bool DeviceUserDefaults::Load()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Cleared before reading, so after a failed read no old values remain. Registered defaults are
    // kept.
    m_Values.clear();
    m_Dirty = false;
    // A file that does not exist yet counts as an empty set, not as an error.
    if (m_Path.empty() || !IsFileCreated(m_Path))
        return true;
    std::string text;
    if (!ReadTextFile(text, m_Path))
    {
        ErrorString(FormatString("Could not read the user defaults file '%s'", m_Path.c_str()));
        return false;
    }
    ForEachDeviceTextLine(text,
                          [&](const std::string& line, int lineNumber)
                          {
                              if (line.empty())
                                  return;
                              std::string key;
                              Value value;
                              // When a key appears twice, the later line wins. A skipped line is
                              // not kept anywhere, so it disappears from the file at the next
                              // write.
                              if (ParseEntry(line, key, value))
                                  m_Values[key] = value;
                              else
                                  WarningString(FormatString("%s:%d: unreadable user defaults entry skipped",
                                                             m_Path.c_str(), lineNumber));
                          });
    return true;
}

bool DeviceUserDefaults::Synchronize()
{
    // Held through the write, so no change can slip in between formatting the values and clearing
    // the dirty flag.
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Dirty || m_Path.empty())
        return true;
    std::string text;
    for (const auto& entry : m_Values)
        text += FormatEntry(entry.first, entry.second);
    if (!WriteFileAtomically(m_Path, text))
    {
        ErrorString(FormatString("Could not write the user defaults file '%s': %s", m_Path.c_str(),
                                 std::strerror(errno)));
        // The dirty flag stays set, so the next call tries again.
        return false;
    }
    m_Dirty = false;
    return true;
}

bool DeviceUserDefaults::IsDirty() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Dirty;
}

bool DeviceUserDefaults::Get(const std::string& key, Value& out) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto it = m_Values.find(key);
    // A stored value hides the registered one. When neither exists, the output is left untouched.
    if (it == m_Values.end())
    {
        it = m_Registered.find(key);
        if (it == m_Registered.end())
            return false;
    }
    out = it->second;
    return true;
}

void DeviceUserDefaults::Set(const std::string& key, const Value& value)
{
    // Set takes the lock itself, so the typed setters must call it without holding the mutex.
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Values[key] = value;
    m_Dirty = true;
}

void DeviceUserDefaults::SetInteger(const std::string& key, long long value)
{
    Value v;
    v.kind = kInteger;
    v.integer = value;
    Set(key, v);
}

void DeviceUserDefaults::SetReal(const std::string& key, double value)
{
    Value v;
    v.kind = kReal;
    v.real = value;
    Set(key, v);
}

void DeviceUserDefaults::SetBoolean(const std::string& key, bool value)
{
    Value v;
    v.kind = kBoolean;
    // Booleans share the integer field as 0 or 1, which is where FormatEntry and ParseEntry look
    // for them.
    v.integer = value ? 1 : 0;
    Set(key, v);
}

void DeviceUserDefaults::SetString(const std::string& key, const std::string& value)
{
    Value v;
    v.kind = kString;
    v.text = value;
    Set(key, v);
}

void DeviceUserDefaults::SetStringArray(const std::string& key, const std::vector<std::string>& value)
{
    Value v;
    v.kind = kStringArray;
    v.items = value;
    Set(key, v);
}

// Removes only the stored value: a key with a registered default reads as that default afterwards.
// Removing an absent key does not cause a write.
void DeviceUserDefaults::Remove(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Values.erase(key))
        m_Dirty = true;
}

// Does not mark the object dirty, since defaults are not saved and have to be registered again in
// each run.
void DeviceUserDefaults::RegisterDefault(const std::string& key, const Value& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Registered[key] = value;
}

namespace
{
// Both callers hold gStandardMutex while they use the slot.
std::unique_ptr<DeviceUserDefaults>& StandardSlot()
{
    static std::unique_ptr<DeviceUserDefaults> slot;
    return slot;
}
std::mutex gStandardMutex;
} // namespace

DeviceUserDefaults& GetStandardUserDefaults()
{
    std::lock_guard<std::mutex> lock(gStandardMutex);
    std::unique_ptr<DeviceUserDefaults>& slot = StandardSlot();
    if (!slot)
    {
        std::string path =
            AppendPathName(AppendPathName(GetLibraryDirectory(), "Preferences"), "UserDefaults.txt");
        slot.reset(new DeviceUserDefaults(path));
        DeviceUserDefaults::Value languages;
        languages.kind = DeviceUserDefaults::kStringArray;
        languages.items = GetDeviceFacts().languages;
        // Load leaves registered defaults alone, so the device's languages apply unless the file
        // has its own entry for this key.
        slot->RegisterDefault("AppleLanguages", languages);
        // The result is not checked: after a failed read, the shared object starts with its
        // defaults only.
        slot->Load();
    }
    return *slot;
}

void ResetStandardUserDefaults()
{
    std::lock_guard<std::mutex> lock(gStandardMutex);
    // Destroys the shared object, so references handed out earlier must no longer be used. The
    // next GetStandardUserDefaults builds a new one from the file.
    StandardSlot().reset();
}
