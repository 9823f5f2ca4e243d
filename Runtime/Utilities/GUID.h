#pragma once

#include <cstdint>
#include <string>

// 128 bits as four words, in the byte order of the system's UUID generator (each word little-endian).
struct GUID
{
    uint32_t data[4];

    constexpr GUID() : data{0, 0, 0, 0} {}
    constexpr GUID(uint32_t a, uint32_t b, uint32_t c, uint32_t d) : data{a, b, c, d} {}

    bool IsValid() const { return (data[0] | data[1] | data[2] | data[3]) != 0; }
    bool operator==(const GUID& o) const
    {
        return data[0] == o.data[0] && data[1] == o.data[1] && data[2] == o.data[2] && data[3] == o.data[3];
    }
    bool operator!=(const GUID& o) const { return !(*this == o); }
    bool operator<(const GUID& o) const
    {
        for (int i = 0; i < 4; ++i)
            if (data[i] != o.data[i])
                return data[i] < o.data[i];
        return false;
    }
};

GUID CreateGUID();
// 32 lower-case hexadecimal characters; within each word the least significant nibble comes first.
std::string GUIDToString(const GUID& guid);
void GUIDToString(const GUID& guid, char out[33]);
