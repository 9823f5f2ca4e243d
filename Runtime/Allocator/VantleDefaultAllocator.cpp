#include "Runtime/Allocator/VantleDefaultAllocator.h"
#include "Runtime/Allocator/LowLevelAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"

#include <atomic>
#include <bit>

namespace
{
bool ValidAlignment(int align)
{
    return align > 0 && align <= 0x8000 && (align & (align - 1)) == 0;
}

std::atomic<uint32_t> gCacheSlotsInUse{0};
} // namespace

// Freed blocks of the calling thread, per cached allocator and size class; given back when the thread ends.
struct VantleDefaultAllocator::ThreadCache
{
    struct Slot
    {
        VantleDefaultAllocator* owner;
        void* bins[kCacheBins];
        uint8_t counts[kCacheBins];
    };
    Slot slots[kMaxCachedAllocators] = {};
    bool ended = false;

    void Flush(int slot)
    {
        Slot& s = slots[slot];
        for (int bin = 0; bin < kCacheBins; ++bin)
        {
            while (void* p = s.bins[bin])
            {
                s.bins[bin] = *static_cast<void**>(p);
                Header* h = HeaderOf(p);
                s.owner->m_Registry.Remove(p);
                LowLevelAllocator::Free((char*)h - GapOf(h));
            }
            s.counts[bin] = 0;
        }
        s.owner = nullptr;
    }
    ~ThreadCache()
    {
        for (int i = 0; i < kMaxCachedAllocators; ++i)
            if (slots[i].owner)
                Flush(i);
        ended = true; // frees made later by this thread go straight back
    }
};

namespace
{
thread_local VantleDefaultAllocator::ThreadCache tThreadCache;
}

VantleDefaultAllocator::VantleDefaultAllocator(const char* name) : BaseAllocator(name), m_Registry() {}

VantleDefaultAllocator::~VantleDefaultAllocator()
{
    if (m_CacheSlot < 0)
        return;
    FlushThreadCache();
    gCacheSlotsInUse.fetch_and(~(uint32_t(1) << m_CacheSlot));
}

void VantleDefaultAllocator::EnableThreadCache()
{
    if (m_CacheSlot >= 0)
        return;
    uint32_t used = gCacheSlotsInUse.load();
    while (true)
    {
        int slot = std::countr_one(used);
        if (slot >= kMaxCachedAllocators)
            return;
        if (gCacheSlotsInUse.compare_exchange_weak(used, used | (uint32_t(1) << slot)))
        {
            m_CacheSlot = slot;
            return;
        }
    }
}

void VantleDefaultAllocator::FlushThreadCache()
{
    if (m_CacheSlot >= 0 && !tThreadCache.ended && tThreadCache.slots[m_CacheSlot].owner == this)
        tThreadCache.Flush(m_CacheSlot);
}

char* VantleDefaultAllocator::WriteHeader(char* block, size_t size, size_t align)
{
    size_t gap = GapFor(block, align);
    Header* h = (Header*)(block + gap);
    h->word0 = uint16_t(((size & 0x7FFF) << 1) | (gap ? 1 : 0));
    h->word1 = uint16_t((size >> 15) & 0xFFFF);
    h->identifier = uint16_t(m_Identifier & 0xFFFF);
    h->word3 = uint16_t((kMarker << 4) | (std::bit_width(align) - 1));
    if (gap)
        *((uint16_t*)h - 1) = uint16_t(gap);
    return (char*)h + kHeaderSize;
}

void* VantleDefaultAllocator::Allocate(size_t size, int align)
{
    if (size == 0 || size >= kMaxAllocationSize || !ValidAlignment(align))
        return nullptr;
    if (m_CacheSlot >= 0 && Cacheable(size, align) && !tThreadCache.ended)
    {
        ThreadCache::Slot& slot = tThreadCache.slots[m_CacheSlot];
        int bin = BinOf(size);
        if (void* p = slot.bins[bin])
        {
            slot.bins[bin] = *static_cast<void**>(p);
            --slot.counts[bin];
            Header* h = HeaderOf(p);
            WriteHeader((char*)h - GapOf(h), size, align);
            RegisterAllocation(size, align + 7);
            return p;
        }
    }
    char* block = (char*)LowLevelAllocator::Malloc(CapacityFor(size, align) + align + 7);
    if (!block)
        return nullptr;
    char* p = WriteHeader(block, size, align);
    if (!m_Registry.Insert(p))
    {
        LowLevelAllocator::Free(block);
        return nullptr;
    }
    RegisterAllocation(size, align + 7);
    return p;
}

void VantleDefaultAllocator::ReleaseBlock(void* p)
{
    Header* h = HeaderOf(p);
    RegisterDeallocation(SizeOf(h), (size_t(1) << AlignExponentOf(h)) + 7);
    LowLevelAllocator::Free((char*)h - GapOf(h));
}

void VantleDefaultAllocator::Deallocate(void* p)
{
    TryDeallocate(p);
}

bool VantleDefaultAllocator::TryDeallocate(void* p)
{
    if (!p || !m_Registry.Contains(p) || !IsLive(p))
        return false;
    Header* h = HeaderOf(p);
    size_t size = SizeOf(h);
    if (m_CacheSlot >= 0 && Cacheable(size, size_t(1) << AlignExponentOf(h)) && !tThreadCache.ended)
    {
        ThreadCache::Slot& slot = tThreadCache.slots[m_CacheSlot];
        int bin = BinOf(size);
        if (slot.counts[bin] < kCacheDepth)
        {
            h->word3 = uint16_t((kFreeMarker << 4) | 4);
            *static_cast<void**>(p) = slot.bins[bin];
            slot.bins[bin] = p;
            ++slot.counts[bin];
            slot.owner = this;
            RegisterDeallocation(size, 16 + 7);
            return true;
        }
    }
    // Taking the address out of the registry first makes a second free of the same pointer fail here.
    if (!m_Registry.Remove(p))
        return false;
    ReleaseBlock(p);
    return true;
}

void* VantleDefaultAllocator::Reallocate(void* p, size_t size, int align)
{
    if (!p)
        return Allocate(size, align);
    if (size == 0 || size >= kMaxAllocationSize || !ValidAlignment(align))
        return nullptr;
    // Unregister before the block moves: once the C library frees the old block its address may be handed
    // to another thread, whose registration must not be undone by ours.
    if (!m_Registry.Contains(p) || !IsLive(p) || !m_Registry.Remove(p))
        return nullptr;
    Header* h = HeaderOf(p);
    size_t oldSize = SizeOf(h);
    size_t oldGap = GapOf(h);
    size_t oldOverhead = (size_t(1) << AlignExponentOf(h)) + 7;
    char* oldBlock = (char*)h - oldGap;
    // The low-level block must hold the old bytes at the old gap as well as the new layout.
    size_t copy = oldSize < size ? oldSize : size;
    size_t needed = CapacityFor(size, align) + align + 7;
    size_t keep = oldGap + kHeaderSize + copy;
    char* block = (char*)LowLevelAllocator::Realloc(oldBlock, needed > keep ? needed : keep);
    if (!block)
    {
        m_Registry.Insert(p);
        return nullptr;
    }
    size_t newGap = GapFor(block, align);
    if (newGap != oldGap)
        memmove(block + newGap + kHeaderSize, block + oldGap + kHeaderSize, copy);
    char* result = WriteHeader(block, size, align);
    if (!m_Registry.Insert(result))
    {
        LowLevelAllocator::Free(block);
        RegisterDeallocation(oldSize, oldOverhead);
        return nullptr;
    }
    RegisterDeallocation(oldSize, oldOverhead);
    RegisterAllocation(size, align + 7);
    return result;
}

bool VantleDefaultAllocator::Owns(const void* p) const
{
    return p && m_Registry.Contains(p) && IsLive(p);
}

size_t VantleDefaultAllocator::GetAllocationSize(const void* p) const
{
    return SizeOf(HeaderOf(p));
}
