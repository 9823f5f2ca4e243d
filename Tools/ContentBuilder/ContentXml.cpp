/*
 * Parses a small XML document into a tree of elements in one forward pass by recursive descent.
 * ParseContentXml runs a Reader, whose position and line counter are shared by all its parsing
 * methods: each starts at the current position and, on success, leaves it just past what it read.
 * A method that fails records a message with the line and returns false, and its callers pass that
 * straight up. Positions move through Advance, which keeps the line count right; code that moves
 * them otherwise must not cross a newline.
 */
#include "Tools/ContentBuilder/ContentXml.h"

#include <cstdint>

namespace
{
// Element calls itself for each child, so this bounds the use of the stack. The root has depth 0
// and depth 256 is still accepted, which allows 257 nested levels.
const int kMaxDepth = 256;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Bytes from 0x80 up count as letters, so UTF-8 names pass whole without being decoded. The
// parameter is unsigned because a plain char may be negative there, and the comparison would fail.
bool IsNameStart(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

bool IsNameChar(unsigned char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Writes one to four bytes by the size of the code: 0xE9 becomes C3 A9, and 0x20AC becomes E2 82
// AC. The range is not checked here; Reference has already refused surrogates and codes above
// 0x10FFFF.
void AppendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80)
        out += char(code);
    else if (code < 0x800)
    {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
    else
    {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

class Reader
{
public:
    explicit Reader(const std::string& text) : m_Text(text) {}

    bool Document(ContentXmlElement& root)
    {
        // A UTF-8 byte order mark is stepped over directly, which is fine for the line count since
        // it holds no newline.
        if (m_Text.compare(0, 3, "\xEF\xBB\xBF") == 0)
            m_Pos = 3;
        if (!Misc())
            return false;
        if (AtEnd() || Peek() != '<')
            return Fail("expected the document's root element");
        if (!Element(root, 0))
            return false;
        if (!Misc())
            return false;
        if (!AtEnd())
            return Fail("text after the root element");
        return true;
    }

    std::string error;

private:
    bool AtEnd() const { return m_Pos >= m_Text.size(); }
    // Needs AtEnd() to be false. StartsWith has no such need, because comparing at the very end of
    // the text sees an empty string and simply does not match.
    char Peek() const { return m_Text[m_Pos]; }
    bool StartsWith(const char* s) const
    {
        return m_Text.compare(m_Pos, std::char_traits<char>::length(s), s) == 0;
    }

    void Advance(size_t count)
    {
        // Stops at the end of the text even when count is larger, so m_Pos never passes
        // m_Text.size(), which compare and substr rely on.
        for (size_t i = 0; i < count && m_Pos < m_Text.size(); ++i, ++m_Pos)
            if (m_Text[m_Pos] == '\n')
                ++m_Line;
    }

    bool Fail(const std::string& message)
    {
        error = "line " + std::to_string(m_Line) + ": " + message;
        return false;
    }

    void SkipSpace()
    {
        while (!AtEnd() && IsSpace(Peek()))
            Advance(1);
    }

    bool SkipPast(const char* end, const char* what)
    {
        const size_t found = m_Text.find(end, m_Pos);
        if (found == std::string::npos)
            return Fail(std::string("unterminated ") + what);
        Advance(found + std::char_traits<char>::length(end) - m_Pos);
        return true;
    }

    // Comments, processing instructions and white space outside the root element.
    bool Misc()
    {
        for (;;)
        {
            SkipSpace();
            // The longer prefix must be tested first, because a comment also starts with "<!" and
            // would otherwise be refused as a declaration.
            if (StartsWith("<!--"))
            {
                if (!SkipPast("-->", "comment"))
                    return false;
            }
            else if (StartsWith("<?"))
            {
                if (!SkipPast("?>", "processing instruction"))
                    return false;
            }
            else if (StartsWith("<!"))
                return Fail("document type declarations are not read");
            else
                return true;
        }
    }

    bool Name(std::string& name)
    {
        if (AtEnd() || !IsNameStart((unsigned char)Peek()))
            return Fail("expected a name");
        const size_t start = m_Pos;
        while (!AtEnd() && IsNameChar((unsigned char)Peek()))
            Advance(1);
        name = m_Text.substr(start, m_Pos - start);
        return true;
    }

    // After '&': one reference, appended decoded.
    bool Reference(std::string& out)
    {
        // m_Pos is still on the '&'. The limit of 12 allows a body of up to 11 characters, so a
        // stray '&' is reported here instead of pairing with a ';' much further on.
        const size_t end = m_Text.find(';', m_Pos);
        if (end == std::string::npos || end - m_Pos > 12)
            return Fail("a '&' that starts no character reference");
        const std::string body = m_Text.substr(m_Pos + 1, end - m_Pos - 1);
        static const std::pair<const char*, char> kNamed[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& named : kNamed)
            if (body == named.first)
            {
                out += named.second;
                Advance(end + 1 - m_Pos);
                return true;
            }
        if (body.size() < 2 || body[0] != '#')
            return Fail("unknown entity '&" + body + ";'");
        const bool hex = body[1] == 'x';
        const std::string digits = body.substr(hex ? 2 : 1);
        if (digits.empty())
            return Fail("empty character reference");
        // For "&#x41;" the digits are "41", so code goes 4, then 4 * 16 + 1 = 65, which is 'A'.
        // Only a lower-case 'x' selects hexadecimal.
        uint32_t code = 0;
        for (char c : digits)
        {
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                return Fail("bad character reference '&" + body + ";'");
            code = code * (hex ? 16 : 10) + uint32_t(digit);
            // Checking after each digit also prevents overflow: code is at most 0x10FFFF before
            // the next multiplication by 16, which fits easily in 32 bits.
            if (code > 0x10FFFF)
                return Fail("character reference out of range");
        }
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
            return Fail("character reference to no character");
        AppendUtf8(out, code);
        Advance(end + 1 - m_Pos);
        return true;
    }

    bool AttributeValue(std::string& value)
    {
        if (AtEnd() || (Peek() != '"' && Peek() != '\''))
            return Fail("expected a quoted attribute value");
        const char quote = Peek();
        Advance(1);
        for (;;)
        {
            if (AtEnd())
                return Fail("unterminated attribute value");
            const char c = Peek();
            if (c == quote)
            {
                Advance(1);
                return true;
            }
            if (c == '<')
                return Fail("'<' inside an attribute value");
            if (c == '&')
            {
                // Decoded characters go in untouched, so "&#10;" keeps a newline in the value
                // while a literal newline becomes a space.
                if (!Reference(value))
                    return false;
                continue;
            }
            // Attribute values read white space as spaces.
            value += IsSpace(c) ? ' ' : c;
            Advance(1);
        }
    }

    bool Element(ContentXmlElement& element, int depth)
    {
        if (depth > kMaxDepth)
            return Fail("elements nested too deeply");
        // Taken before the '<' is consumed, so it is the line on which the start tag begins.
        element.line = m_Line;
        Advance(1); // '<'
        if (!Name(element.name))
            return false;
        for (;;)
        {
            // Remembered to tell whether any white space was skipped: <a b="1"c="2"> fails at c,
            // while "/>" and ">" may follow directly.
            const size_t before = m_Pos;
            SkipSpace();
            if (AtEnd())
                return Fail("unterminated start tag of <" + element.name + ">");
            if (StartsWith("/>"))
            {
                Advance(2);
                return true;
            }
            if (Peek() == '>')
            {
                Advance(1);
                break;
            }
            if (m_Pos == before)
                return Fail("expected white space before an attribute of <" + element.name + ">");
            std::string name, value;
            if (!Name(name))
                return false;
            SkipSpace();
            if (AtEnd() || Peek() != '=')
                return Fail("expected '=' after the attribute '" + name + "'");
            Advance(1);
            SkipSpace();
            if (!AttributeValue(value))
                return false;
            // Names are unique within an element, so Attribute can return the first match.
            if (element.Attribute(name) != nullptr)
                return Fail("the attribute '" + name + "' is given twice in <" + element.name + ">");
            element.attributes.emplace_back(name, value);
        }
        // Content up to the end tag.
        for (;;)
        {
            if (AtEnd())
                return Fail("<" + element.name + "> is not closed");
            if (StartsWith("</"))
            {
                Advance(2);
                std::string name;
                if (!Name(name))
                    return false;
                if (name != element.name)
                    return Fail("</" + name + "> closes <" + element.name + ">");
                SkipSpace();
                if (AtEnd() || Peek() != '>')
                    return Fail("expected '>' after </" + name);
                Advance(1);
                return true;
            }
            if (StartsWith("<!--"))
            {
                if (!SkipPast("-->", "comment"))
                    return false;
            }
            else if (StartsWith("<![CDATA["))
            {
                // Nine is the length of "<![CDATA[". The section's characters are copied as they
                // are, so '&' and '<' have no meaning inside it.
                Advance(9);
                const size_t end = m_Text.find("]]>", m_Pos);
                if (end == std::string::npos)
                    return Fail("unterminated CDATA section");
                element.text += m_Text.substr(m_Pos, end - m_Pos);
                Advance(end + 3 - m_Pos);
            }
            else if (StartsWith("<?"))
            {
                if (!SkipPast("?>", "processing instruction"))
                    return false;
            }
            else if (StartsWith("<!"))
                return Fail("document type declarations are not read");
            else if (Peek() == '<')
            {
                // The child is parsed in place. The reference to it stays valid because the
                // recursive call adds only to the child's own list, never to this one.
                element.children.emplace_back();
                if (!Element(element.children.back(), depth + 1))
                    return false;
                // Appending the finished child's text here keeps document order: <a>x<b>y</b>z</a>
                // gives "xyz" for a and "y" for b.
                element.text += element.children.back().text;
            }
            else if (Peek() == '&')
            {
                if (!Reference(element.text))
                    return false;
            }
            else
            {
                element.text += Peek();
                Advance(1);
            }
        }
    }

    // Held by reference, so the text must outlive the Reader.
    const std::string& m_Text;
    size_t m_Pos = 0;
    int m_Line = 1;
};
} // namespace

// The pointer leads into the attribute list and is valid only until that list changes or the
// element goes away.
const std::string* ContentXmlElement::Attribute(const std::string& attribute) const
{
    for (const auto& pair : attributes)
        if (pair.first == attribute)
            return &pair.second;
    return nullptr;
}

// The pointers lead into this element's children, so they last only while that list is unchanged.
// No match gives an empty list.
std::vector<const ContentXmlElement*> ContentXmlElement::Children(const std::string& childName) const
{
    std::vector<const ContentXmlElement*> found;
    for (const ContentXmlElement& child : children)
        if (child.name == childName)
            found.push_back(&child);
    return found;
}

bool ParseContentXml(const std::string& text, ContentXmlElement& root, std::string& error)
{
    Reader reader(text);
    // Clears what an earlier parse left, since Element only appends. After a failure root holds
    // whatever was read up to the error.
    root = ContentXmlElement();
    if (reader.Document(root))
        return true;
    error = reader.error;
    return false;
}
