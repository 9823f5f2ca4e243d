/*
 * Stores a text asset's script, checking it first with a strict UTF-8 validator that walks the
 * bytes one sequence at a time. Text that fails is reduced to plain low bytes instead of being
 * refused, so SetScript returns true on both paths.
 */
#include "Runtime/TextAssets/TextAsset.h"
#include "Runtime/Allocator/MemoryManager.h"

IMPLEMENT_CLASS(TextAsset)
IMPLEMENT_OBJECT_SERIALIZE(TextAsset)

TextAsset::TextAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

bool TextAsset::SetScript(const std::string& text, bool keepRawBytes)
{
    if (keepRawBytes || IsValidUTF8(text))
    {
        m_Script = text;
        return true;
    }
    m_Script.clear();
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // the test.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 126)
            m_Script.push_back(c);
    return true;
}

const std::string& TextAsset::GetDeclaredName() const
{
    // Static, so the returned reference stays valid after the call.
    static const std::string s_Empty;
    return s_Empty;
}

bool IsValidUTF8(const std::string& text)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* end = p + text.size();
    while (p < end)
    {
        const unsigned c = *p;
        int extra = 0;
        unsigned code = 0;
        if (c < 0x80)
        {
            ++p;
            continue;
        }
        // Leads 0xC0 and 0xC1 could only start overlong forms; excluding them here is why the
        // check below has no two-byte case.
        if (c >= 0xC2 && c <= 0xDF)
            extra = 1, code = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF)
            extra = 2, code = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3, code = c & 0x07;
        else
            return false;
        // The lead and its extra bytes must all fit: a three-byte lead with two bytes left gives 2
        // <= 2 and fails, which also keeps the loop below inside the text.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i)
        {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (p[i] & 0x3F);
        }
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}
