#pragma once

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/PointerRegistry.h"

#include <atomic>
#include <bit>
#include <mutex>

// The general-purpose allocator: an 8-byte header before each allocation, and exact ownership tests.
//
// Blocks are C library blocks, recorded in a registry of the addresses it handed out. With the thread
// cache on, small blocks (up to kSmallMaxSize bytes at alignment 16) come instead from slots in pages of
// one address range the allocator reserved for itself: a pointer is one of them when it lies in the
// range, starts a slot of its page's size class and its header says live, so ownership stays exact
// without a registry look-up. Freed slots wait in a per-thread list for the next request of their class
// (their header says free, so they are not owned and a second free is still caught), then in the
// allocator's list of its class; slot memory is kept for reuse, never given back to the system.
class VantleDefaultAllocator : public BaseAllocator
{
public:
    explicit VantleDefaultAllocator(const char* name);
    ~VantleDefaultAllocator() override;

    // Turns the small-block slots and the per-thread cache on (at most kMaxCachedAllocators allocators
    // at once). Its destructor flushes only the calling thread's cache: such an allocator must outlive
    // the other threads that used it (the memory manager's allocators live as long as the process).
    void EnableThreadCache();
    // Gives the calling thread's cached slots of this allocator back to the allocator's lists.
    void FlushThreadCache();

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* p, size_t size, int align) override;
    void Deallocate(void* p) override;
    bool TryDeallocate(void* p) override;
    bool Owns(const void* p) const override;
    size_t GetAllocationSize(const void* p) const override;
    const void* GetAllocationRecord(const void* p) const override { return p; }
    size_t GetTableBytes() const override;

    static constexpr size_t kHeaderSize = 8;
    static constexpr uint16_t kMarker = 0x0DF;
    static constexpr uint16_t kFreeMarker = 0x0FE;
    // Slot strides 32, 64, ..., 1024 bytes; a slot holds the header (after an 8-byte gap) and
    // stride - 16 bytes.
    static constexpr int kClassCount = 6;
    static constexpr size_t kSmallMaxSize = (size_t(32) << (kClassCount - 1)) - 16;
    static constexpr size_t kPageSize = size_t(64) * 1024;
    static constexpr size_t kRegionSize = size_t(256) * 1024 * 1024;
    static constexpr size_t kPageCount = kRegionSize / kPageSize;
    static constexpr int kCacheDepth = 32;
    static constexpr int kRefillCount = 16;
    static constexpr int kMaxCachedAllocators = 8;

    // The thread cache's fast paths, for the memory manager: null or false leave the request to
    // Allocate or TryDeallocate (size 0, a size or alignment without a slot, an empty or full list, a
    // pointer that is not a live slot of this allocator). Only for an allocator whose cache is on.
    void* AllocateCached(size_t size)
    {
        ThreadSlots::PerAllocator& slot = tSlots.slots[m_CacheSlot];
        if (size - 1 >= kSmallMaxSize || slot.owner != this)
            return nullptr;
        const int sizeClass = ClassOf(size);
        void* p = slot.bins[sizeClass];
        if (!p)
            return nullptr;
        slot.bins[sizeClass] = *static_cast<void**>(p);
        --slot.counts[sizeClass];
        WriteSlotHeader(p, size);
        if (m_KeepsCounters)
            CountAllocation(*slot.shard, slot.exclusive, size, 16 + 7);
        return p;
    }
    bool FreeCached(void* p)
    {
        const int sizeClass = SlotClass(p);
        ThreadSlots::PerAllocator& slot = tSlots.slots[m_CacheSlot];
        if (sizeClass < 0 || !IsLive(p) || slot.owner != this || slot.counts[sizeClass] >= kCacheDepth)
            return false;
        if (m_KeepsCounters)
            CountDeallocation(*slot.shard, slot.exclusive, SizeOf(HeaderOf(p)), 16 + 7);
        MarkFree(p);
        *static_cast<void**>(p) = slot.bins[sizeClass];
        slot.bins[sizeClass] = p;
        ++slot.counts[sizeClass];
        return true;
    }
    bool HasThreadCache() const { return m_CacheSlot >= 0; }

private:
    // Free slots of the calling thread, per cached allocator and size class: plain thread-local data,
    // so that the inline paths reach it directly. A slot's owner is set while this thread may use it.
    struct ThreadSlots
    {
        struct PerAllocator
        {
            VantleDefaultAllocator* owner;
            Shard* shard;
            bool exclusive;
            uint8_t counts[kClassCount];
            void* bins[kClassCount];
        };
        PerAllocator slots[kMaxCachedAllocators];
        int state; // 0 until the thread first caches, 1 while it does, 2 once it ended
    };
    static constinit thread_local ThreadSlots tSlots;
    friend struct ThreadSlotsExit;
    // The calling thread's slot of this allocator, ready for use; null once the thread has ended.
    ThreadSlots::PerAllocator* ArmThreadSlot();
    static void FlushSlot(ThreadSlots::PerAllocator& slot);
    static void WriteSlotHeader(void* p, size_t size)
    {
        Header* h = HeaderOf(p);
        h->word0 = uint16_t(((size & 0x7FFF) << 1) | 1);
        h->word1 = uint16_t(size >> 15);
        h->word3 = uint16_t((kMarker << 4) | 4);
    }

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
    static void MarkFree(void* p) { HeaderOf(p)->word3 = uint16_t((kFreeMarker << 4) | 4); }
    // The smallest class whose slot holds size bytes after the 16 of gap and header.
    static int ClassOf(size_t size) { return std::bit_width((size + 15) >> 5); }
    static size_t StrideOf(int sizeClass) { return size_t(32) << sizeClass; }
    bool SmallPath(size_t size, int align) const
    {
        return m_CacheSlot >= 0 && align == 16 && size <= kSmallMaxSize;
    }
    // The size class of a slot pointer of this allocator (live or free), or -1 for any other pointer.
    int SlotClass(const void* p) const
    {
        uintptr_t offset = (uintptr_t)p - (uintptr_t)m_Region;
        if (!m_Region || offset >= kRegionSize)
            return -1;
        int sizeClass = int(m_Small->pageClass[offset / kPageSize].load(std::memory_order_acquire)) - 1;
        if (sizeClass < 0)
            return -1;
        size_t inPage = offset % kPageSize;
        return inPage >= 16 && ((inPage - 16) & (StrideOf(sizeClass) - 1)) == 0 ? sizeClass : -1;
    }
    char* WriteHeader(char* block, size_t size, size_t align);
    void ReleaseBlock(void* p);
    void* AllocateSmall(size_t size);
    void FreeSmall(void* p, int sizeClass);
    // Under the slot mutex: one free slot of the class, or null when the range is used up.
    char* TakeSlotLocked(int sizeClass);
    void ReturnSlotsLocked(void* first, int sizeClass);

    PointerRegistry m_Registry;
    int m_CacheSlot = -1;

    // The slot pages; set up once by EnableThreadCache, before the allocator is shared.
    struct SmallBlocks
    {
        std::atomic<uint8_t> pageClass[kPageCount]; // class + 1 per page, 0 while unused
        std::mutex mutex;
        size_t nextPage = 0;
        char* carve[kClassCount] = {};
        char* carveEnd[kClassCount] = {};
        void* freeSlots[kClassCount] = {};
    };
    char* m_Region = nullptr;
    SmallBlocks* m_Small = nullptr;
};
