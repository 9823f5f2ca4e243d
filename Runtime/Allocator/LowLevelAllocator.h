/*
 * Wraps the C library heap so that callers get a pointer 16 bytes past the real block, whose start
 * keeps the byte count they asked for.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// The layer under the default allocator: C library blocks with a 16-byte prefix holding the requested size.
namespace LowLevelAllocator
{
constexpr size_t kPrefixSize = 16;

inline void* Malloc(size_t size)
{
    void* block = malloc(size + kPrefixSize);
    if (!block)
        return nullptr;
    *static_cast<size_t*>(block) = size;
    return static_cast<char*>(block) + kPrefixSize;
}

inline void* Calloc(size_t count, size_t size)
{
    size_t total = count * size;
    void* block = calloc(1, total + kPrefixSize);
    if (!block)
        return nullptr;
    *static_cast<size_t*>(block) = total;
    return static_cast<char*>(block) + kPrefixSize;
}

inline void* Realloc(void* p, size_t size)
{
    // The C library knows only the block's real start, so the prefix is stepped back over; null
    // stays null, which makes realloc act as malloc.
    void* old = p ? static_cast<char*>(p) - kPrefixSize : nullptr;
    void* block = realloc(old, size + kPrefixSize);
    // A failed realloc leaves the old block alive, so p is still valid.
    if (!block)
        return nullptr;
    *static_cast<size_t*>(block) = size;
    return static_cast<char*>(block) + kPrefixSize;
}

inline void Free(void* p)
{
    if (p)
        free(static_cast<char*>(p) - kPrefixSize);
}
} // namespace LowLevelAllocator
