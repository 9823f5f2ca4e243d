/*
 * Copies, compares and frees 16-bit strings that either own their buffer or only view one. Both
 * the copy constructor and assignment go through CopyFrom, so copying a view yields an owner.
 */
#include "Runtime/GUI/UTF16String.h"
#include "Runtime/Utilities/UTF8.h"
#include <cstring>

UTF16String& UTF16String::operator=(const UTF16String& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

void UTF16String::CopyFrom(const UTF16String& other)
{
    int32_t count = other.length > 0 ? other.length : 0;
    uint16_t* copy = nullptr;
    if (count > 0)
    {
        copy = static_cast<uint16_t*>(VANTLE_MALLOC_ALIGNED(kMemUTF16String, (size_t)count * 2, 16));
        std::memcpy(copy, other.text, (size_t)count * 2);
    }
    // Comes after the copy is made, because other may be a view into the buffer freed here.
    Release();
    text = copy;
    length = count;
    owns = copy != nullptr;
}

void UTF16String::Release()
{
    if (owns && text != nullptr)
        VANTLE_FREE(kMemUTF16String, text);
    text = nullptr;
    length = 0;
    owns = false;
}

bool UTF16String::operator==(const UTF16String& other) const
{
    if (length != other.length)
        return false;
    return length == 0 || std::memcmp(text, other.text, (size_t)length * 2) == 0;
}

UTF16String MakeUTF16String(const char* utf8)
{
    dynamic_array<UTF16> units(kMemUTF16String);
    UTF16String result;
    // The temporary string only views units, which dies on return; CopyFrom gives the result its
    // own buffer.
    if (utf8 != nullptr && UTF8StringToUTF16Vector(utf8, units))
        result.CopyFrom(UTF16String(units.data(), (int32_t)units.size()));
    return result;
}
