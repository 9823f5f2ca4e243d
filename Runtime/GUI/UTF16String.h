#pragma once

#include "Runtime/Allocator/MemoryManager.h"
#include <cstdint>

// The text the GUI code hands around: 16-bit code units and a length. A view of a script string owns
// nothing; a copy owns its buffer.
struct UTF16String
{
    uint16_t* text = nullptr;
    int32_t length = 0;
    bool owns = false;

    UTF16String() = default;
    // A view; nothing is copied.
    UTF16String(const uint16_t* units, int32_t count) : text(const_cast<uint16_t*>(units)), length(count) {}
    UTF16String(const UTF16String& other) { CopyFrom(other); }
    UTF16String& operator=(const UTF16String& other);
    ~UTF16String() { Release(); }

    // Becomes an owning copy of other.
    void CopyFrom(const UTF16String& other);
    bool operator==(const UTF16String& other) const;
    bool operator!=(const UTF16String& other) const { return !(*this == other); }
    uint16_t operator[](int i) const { return text[i]; }

private:
    void Release();
};

// An owning string from UTF-8 text.
UTF16String MakeUTF16String(const char* utf8);
