/*
 * Turns the text of a notification payload into a tree of values with a strict, single-pass JSON
 * reader. The entry function checks the size and hands the text to a reader, which picks a parsing
 * method by the next character and recurses for nested objects and arrays. All parsing methods
 * share one position that only moves forward. The first failure records its message and returns
 * false up through every level, and the caller then gets an empty value instead of a partial tree.
 */
#include "PlatformDependent/iPhonePlayer/NotificationPayload.h"

#include <cmath>
#include <cstdlib>

// Keys and values are parallel vectors, so the index of a key is also that of its value. The
// result points into this object and ends with any change that moves its values. Null means the
// key is absent.
const PayloadValue* PayloadValue::Find(const std::string& key) const
{
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
            return &values[i];
    return nullptr;
}

namespace
{
// Keeps a reference to the text, not a copy, so the text must outlive the reader.
class Reader
{
public:
    explicit Reader(const std::string& text) : m_Text(text) {}

    bool Document(PayloadValue& out)
    {
        Space();
        // Checked before parsing, so a top-level array, string or number is refused.
        if (Peek() != '{')
            return Fail("the payload is not a JSON object");
        if (!Value(out, 1))
            return false;
        Space();
        return m_Pos == m_Text.size() || Fail("text after the payload's object");
    }

    std::string error;

private:
    // Only the first message is kept: when a broken string fails inside a key, the outer message
    // about the key does not replace it. Always returning false lets callers return the call
    // directly.
    bool Fail(const char* why)
    {
        if (error.empty())
            error = std::string(why) + " at byte " + std::to_string(m_Pos);
        return false;
    }
    // Gives a zero character at the end, which matches no JSON token, so callers can compare
    // without a bounds check. String uses AtEnd instead, to tell the end from a real zero byte.
    char Peek() const { return m_Pos < m_Text.size() ? m_Text[m_Pos] : '\0'; }
    bool AtEnd() const { return m_Pos >= m_Text.size(); }
    void Space()
    {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            ++m_Pos;
    }
    // Stops on the character that differs, so the error names its position: {"a":trux} fails at
    // byte 8, the x.
    bool Literal(const char* word)
    {
        for (const char* c = word; *c; ++c, ++m_Pos)
            if (Peek() != *c)
                return Fail("a bad literal");
        return true;
    }

    bool Value(PayloadValue& out, int depth)
    {
        // The top object has depth 1. Scalars are checked too, so a container at the limit is
        // accepted only when empty.
        if (depth > kMaxPayloadDepth)
            return Fail("the payload is nested too deeply");
        Space();
        switch (Peek())
        {
        case '{':
            return Object(out, depth);
        case '[':
            return Array(out, depth);
        case '"':
            out.type = PayloadValue::kString;
            return String(out.text);
        case 't':
            out.type = PayloadValue::kBool;
            out.boolean = true;
            return Literal("true");
        case 'f':
            out.type = PayloadValue::kBool;
            return Literal("false");
        case 'n':
            out.type = PayloadValue::kNull;
            return Literal("null");
        // Everything else lands here, the end of the text included, and Number refuses what can't
        // start a number.
        default:
            return Number(out);
        }
    }

    bool Object(PayloadValue& out, int depth)
    {
        out.type = PayloadValue::kObject;
        ++m_Pos;
        Space();
        if (Peek() == '}')
        {
            ++m_Pos;
            return true;
        }
        for (;;)
        {
            // After a comma the loop demands another key, so a trailing comma is refused.
            Space();
            std::string key;
            if (Peek() != '"' || !String(key))
                return Fail("an object key that is not a string");
            Space();
            if (Peek() != ':')
                return Fail("a missing ':'");
            ++m_Pos;
            PayloadValue value;
            if (!Value(value, depth + 1))
                return false;
            // A repeated key keeps its first place but takes the last value: {"a":1,"b":2,"a":3}
            // yields a = 3, then b = 2.
            bool replaced = false;
            for (size_t i = 0; i < out.keys.size() && !replaced; ++i)
                if (out.keys[i] == key)
                {
                    out.values[i] = std::move(value);
                    replaced = true;
                }
            if (!replaced)
            {
                out.keys.push_back(std::move(key));
                out.values.push_back(std::move(value));
            }
            Space();
            if (Peek() == ',')
            {
                ++m_Pos;
                continue;
            }
            if (Peek() == '}')
            {
                ++m_Pos;
                return true;
            }
            return Fail("an unterminated object");
        }
    }

    bool Array(PayloadValue& out, int depth)
    {
        out.type = PayloadValue::kArray;
        ++m_Pos;
        Space();
        if (Peek() == ']')
        {
            ++m_Pos;
            return true;
        }
        for (;;)
        {
            // The item is parsed in place. The reference stays valid because nested calls grow
            // only the item's own vectors.
            out.items.emplace_back();
            if (!Value(out.items.back(), depth + 1))
                return false;
            Space();
            if (Peek() == ',')
            {
                ++m_Pos;
                continue;
            }
            if (Peek() == ']')
            {
                ++m_Pos;
                return true;
            }
            return Fail("an unterminated array");
        }
    }

    // Encodes one code point in one to four bytes. For 0x20AC the third branch gives E2, 82, AC.
    static void AppendUTF8(std::string& out, unsigned code)
    {
        if (code < 0x80)
            out += (char)code;
        else if (code < 0x800)
        {
            out += (char)(0xC0 | (code >> 6));
            out += (char)(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            out += (char)(0xE0 | (code >> 12));
            out += (char)(0x80 | ((code >> 6) & 0x3F));
            out += (char)(0x80 | (code & 0x3F));
        }
        else
        {
            out += (char)(0xF0 | (code >> 18));
            out += (char)(0x80 | ((code >> 12) & 0x3F));
            out += (char)(0x80 | ((code >> 6) & 0x3F));
            out += (char)(0x80 | (code & 0x3F));
        }
    }

    // Reads exactly four hex digits of either case, shifting the sum by one digit each time: 00e9
    // becomes 233.
    bool Hex4(unsigned& out)
    {
        out = 0;
        for (int i = 0; i < 4; ++i, ++m_Pos)
        {
            const char c = Peek();
            unsigned digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return Fail("a bad \\u escape");
            out = out * 16 + digit;
        }
        return true;
    }

    // Starts on the opening quote, which the caller has already seen, and ends just past the
    // closing one.
    bool String(std::string& out)
    {
        ++m_Pos;
        for (;;)
        {
            if (AtEnd())
                return Fail("an unterminated string");
            // Unsigned, so bytes from 0x80 up are not negative and don't fall under the
            // control-character test below.
            const unsigned char c = (unsigned char)m_Text[m_Pos++];
            if (c == '"')
                return true;
            if (c < 0x20)
                return Fail("a control character in a string");
            if (c != '\\')
            {
                out += (char)c;
                continue;
            }
            // If the text ends after the backslash, this is a zero character and the default case
            // refuses it.
            const char e = Peek();
            ++m_Pos;
            switch (e)
            {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
            {
                unsigned code;
                if (!Hex4(code))
                    return false;
                if (code >= 0xD800 && code < 0xDC00)
                {
                    unsigned low;
                    // Each step moves on only if the test before it passed, so the position never
                    // skips a character that didn't match.
                    if (Peek() != '\\' || (++m_Pos, Peek() != 'u') || (++m_Pos, !Hex4(low)) || low < 0xDC00 ||
                        low >= 0xE000)
                        return Fail("an unpaired surrogate");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                else if (code >= 0xDC00 && code < 0xE000)
                    return Fail("an unpaired surrogate");
                AppendUTF8(out, code);
                break;
            }
            default:
                return Fail("a bad escape");
            }
        }
    }

    bool Number(PayloadValue& out)
    {
        const size_t start = m_Pos;
        if (Peek() == '-')
            ++m_Pos;
        // A leading zero takes no further digits. In 01 the number ends after the 0, and the
        // enclosing object or array then fails on the 1.
        if (Peek() == '0')
            ++m_Pos;
        else if (Peek() >= '1' && Peek() <= '9')
            while (Peek() >= '0' && Peek() <= '9')
                ++m_Pos;
        else
            return Fail("an unexpected character");
        if (Peek() == '.')
        {
            ++m_Pos;
            if (!(Peek() >= '0' && Peek() <= '9'))
                return Fail("a bad number");
            while (Peek() >= '0' && Peek() <= '9')
                ++m_Pos;
        }
        if (Peek() == 'e' || Peek() == 'E')
        {
            ++m_Pos;
            if (Peek() == '+' || Peek() == '-')
                ++m_Pos;
            if (!(Peek() >= '0' && Peek() <= '9'))
                return Fail("a bad number");
            while (Peek() >= '0' && Peek() <= '9')
                ++m_Pos;
        }
        out.type = PayloadValue::kNumber;
        // The copy holds just the scanned characters, so strtod can't read past them.
        out.number = std::strtod(m_Text.substr(start, m_Pos - start).c_str(), nullptr);
        // An exponent such as 1e999 is valid in form but overflows to infinity, and is refused
        // here.
        if (!std::isfinite(out.number))
            return Fail("a number out of range");
        return true;
    }

    const std::string& m_Text;
    size_t m_Pos = 0;
};
} // namespace

bool ReadNotificationPayload(const std::string& text, PayloadValue& out, std::string& error)
{
    // Clears whatever the caller's value held, so old keys can't mix with the new ones.
    out = PayloadValue();
    if (text.size() > kMaxPayloadBytes)
    {
        error = "the payload is larger than " + std::to_string((int)kMaxPayloadBytes) + " bytes";
        return false;
    }
    Reader reader(text);
    if (!reader.Document(out))
    {
        error = reader.error;
        out = PayloadValue();
        return false;
    }
    return true;
}
