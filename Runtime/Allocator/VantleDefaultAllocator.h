#pragma once

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/PointerRegistry.h"

// The general-purpose allocator: an 8-byte header before each allocation inside one low-level block, and a
// registry of the blocks it holds for exact ownership tests.
//
// With the thread cache on, freed small blocks (up to 512 bytes at alignment 16) stay registered and wait in
// a per-thread list for the next request of their size class; their header's marker says they are free, so
// they are not owned and a second free is still caught.
class VantleDefaultAllocator : public BaseAllocator
{
public:
    explicit VantleDefaultAllocator(const char* name);
    ~VantleDefaultAllocator() override;

    // Turns the per-thread cache of freed blocks on (at most kMaxCachedAllocators allocators at once). Its
    // destructor flushes only the calling thread's cache: such an allocator must outlive the other threads
    // that used it (the memory manager's allocators live as long as the process).
    void EnableThreadCache();
    // Gives the calling thread's cached blocks of this allocator back to the C library.
    void FlushThreadCache();

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* p, size_t size, int align) override;
    void Deallocate(void* p) override;
    bool TryDeallocate(void* p) override;
    bool Owns(const void* p) const override;
    size_t GetAllocationSize(const void* p) const override;
    const void* GetAllocationRecord(const void* p) const override { return p; }
    size_t GetTableBytes() const override { return m_Registry.GetNodeBytes(); }

    static constexpr size_t kHeaderSize = 8;
    static constexpr uint16_t kMarker = 0x0DF;
    static constexpr uint16_t kFreeMarker = 0x0FE;
    static constexpr size_t kCachedMaxSize = 512;
    static constexpr int kCacheBins = kCachedMaxSize / 16;
    static constexpr int kCacheDepth = 32;
    static constexpr int kMaxCachedAllocators = 8;

    struct ThreadCache;

private:
    struct Header
    {
        uint16_t word0; // bit 0: gap present; bits 1-15: size bits 0-14
        uint16_t word1; // size bits 15-30
        uint16_t identifier;
        uint16_t word3; // bits 0-3: alignment exponent; bits 4-15: marker
    };
    static Header* HeaderOf(const void* p) { return (Header*)((char*)p - kHeaderSize); }
    static size_t SizeOf(const Header* h) { return (size_t(h->word0) >> 1) | (size_t(h->word1) << 15); }
    static size_t GapOf(const Header* h) { return (h->word0 & 1) ? *((const uint16_t*)h - 1) : 0; }
    static int AlignExponentOf(const Header* h) { return h->word3 & 0xF; }
    static size_t GapFor(const char* block, size_t align)
    {
        return (align - 1) - ((uintptr_t)(block + 7) & (align - 1));
    }
    static bool IsLive(const void* p) { return (HeaderOf(p)->word3 >> 4) == kMarker; }
    static bool Cacheable(size_t size, size_t align) { return align == 16 && size <= kCachedMaxSize; }
    // Small blocks are made for their whole size class, so a cached block serves any request of the class.
    static size_t CapacityFor(size_t size, size_t align)
    {
        return Cacheable(size, align) ? (size + 15) & ~size_t(15) : size;
    }
    static int BinOf(size_t size) { return int((size + 15) >> 4) - 1; }
    char* WriteHeader(char* block, size_t size, size_t align);
    void ReleaseBlock(void* p);

    PointerRegistry m_Registry;
    int m_CacheSlot = -1;
};
