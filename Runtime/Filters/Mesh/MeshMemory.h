#pragma once

#include <cstdint>
#include <cstring>

// Unaligned reads and writes of vertex and index elements.
template <class T> T LoadAt(const uint8_t* p)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

template <class T> void StoreAt(uint8_t* p, const T& v)
{
    std::memcpy(p, &v, sizeof(T));
}
