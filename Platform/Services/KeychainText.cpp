/*
 * Turns keychain items into text and back, one record per line with its fields separated by
 * spaces. Encoding leaves no space or line break inside a name or text, which is what lets the
 * reader split lines on white space. The reader accepts only the exact header, known kinds, the
 * right number of fields and a closing "end". When it returns false the output may hold the items
 * read so far, so the caller must discard them.
 */
#include "Platform/Services/Keychain.h"
#include "Runtime/Utilities/HexDigit.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

// The keychain file: a header line, then per item "item <identifier>" and its attributes as
// "s <key> <text>", "b <key> 0|1" and "t <key> <seconds>", then "end". Names and texts are written with
// every byte outside the printable ASCII range (and '%') as "%xx"; "%" alone is the empty text.
namespace
{
const char kKeychainHeader[] = "vantle-keychain 1";

std::string EncodeKeychainField(const std::string& text)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text)
    {
        // The unsigned type keeps bytes from 0x80 up positive, so the shift below indexes kHex
        // within range: byte 0xc3 becomes "%c3". A space is 0x20, fails the first test and becomes
        // "%20".
        if (c > 0x20 && c < 0x7f && c != '%')
            out += char(c);
        else
        {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    // An empty field would vanish between the separators and leave its line one field short.
    return out.empty() ? std::string("%") : out;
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
        // Both digits must lie inside the field: "%4" has size 2 and fails at i = 0, while "%41"
        // has size 3 and gives 4 * 16 + 1 = 65, an "A".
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
    // Twenty characters hold the longest 64-bit value, a minus sign and 19 digits.
    if (text.empty() || text.size() > 20)
        return false;
    char* end = nullptr;
    // strtoll reports overflow through errno and doesn't clear it on success, so an old error
    // would otherwise reject a good number. The check of *end refuses trailing characters, as in
    // "12x".
    errno = 0;
    long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != 0)
        return false;
    value = parsed;
    return true;
}

} // namespace

std::string FormatKeychainText(const KeychainItems& items)
{
    std::string text = std::string(kKeychainHeader) + "\n";
    // Maps iterate in key order, so equal items give the same text.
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
        // The loop goes on after "end" just to catch further lines, even an empty one, which make
        // the file invalid.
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
            // A repeated identifier rejects the file, whereas a repeated key of the same kind
            // within an item replaces the earlier value.
            if (hasSecond || items.count(name))
                return false;
            // Map elements don't move when others are added, so the pointer stays good while the
            // attribute lines that follow fill the item.
            current = &items[name];
            continue;
        }
        // An attribute line before the first item has no owner.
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
    // A file cut off at a line boundary can look well formed up to there; the absent "end" gives
    // it away.
    return ended;
}
