#include "Runtime/Allocator/VantleDefaultAllocator.h"
#include "Runtime/Allocator/LowLevelAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"

#include <atomic>
#include <bit>
#include <new>
#include <sys/mman.h>

namespace
{
bool IsValidDefaultAlignment(int align)
{
    return align > 0 && align <= 0x8000 && (align & (align - 1)) == 0;
}

std::atomic<uint32_t> gCacheSlotsInUse{0};
} // namespace

constinit thread_local VantleDefaultAllocator::ThreadSlots VantleDefaultAllocator::tSlots = {};

// Hands the calling thread's cached slots back when it ends; armed by the thread's first cached use.
struct ThreadSlotsExit
{
    bool armed = false;
    ~ThreadSlotsExit()
    {
        for (auto& slot : VantleDefaultAllocator::tSlots.slots)
            if (slot.owner)
                VantleDefaultAllocator::FlushSlot(slot);
        VantleDefaultAllocator::tSlots.state = 2; // frees made later go straight to the allocators' lists
    }
};

namespace
{
thread_local ThreadSlotsExit tSlotsExit;
}

VantleDefaultAllocator::VantleDefaultAllocator(const char* name) : BaseAllocator(name), m_Registry() {}

VantleDefaultAllocator::~VantleDefaultAllocator()
{
    if (m_CacheSlot < 0)
        return;
    FlushThreadCache();
    gCacheSlotsInUse.fetch_and(~(uint32_t(1) << m_CacheSlot));
    munmap(m_Region, kRegionSize);
    m_Small->~SmallBlocks();
    LowLevelAllocator::Free(m_Small);
}

void VantleDefaultAllocator::EnableThreadCache()
{
    if (m_CacheSlot >= 0)
        return;
    // Address space only: pages are backed by the system when first touched.
    void* region = mmap(nullptr, kRegionSize, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (region == MAP_FAILED)
        return;
    void* small = LowLevelAllocator::Calloc(1, sizeof(SmallBlocks));
    if (!small)
    {
        munmap(region, kRegionSize);
        return;
    }
    uint32_t used = gCacheSlotsInUse.load();
    while (true)
    {
        int slot = std::countr_one(used);
        if (slot >= kMaxCachedAllocators)
        {
            LowLevelAllocator::Free(small);
            munmap(region, kRegionSize);
            return;
        }
        if (gCacheSlotsInUse.compare_exchange_weak(used, used | (uint32_t(1) << slot)))
        {
            m_CacheSlot = slot;
            break;
        }
    }
    m_Small = new (small) SmallBlocks();
    m_Region = static_cast<char*>(region);
}

void VantleDefaultAllocator::FlushThreadCache()
{
    if (m_CacheSlot >= 0 && tSlots.slots[m_CacheSlot].owner == this)
        FlushSlot(tSlots.slots[m_CacheSlot]);
}

void VantleDefaultAllocator::FlushSlot(ThreadSlots::PerAllocator& slot)
{
    std::lock_guard<std::mutex> lock(slot.owner->m_Small->mutex);
    for (int sizeClass = 0; sizeClass < kClassCount; ++sizeClass)
    {
        if (slot.bins[sizeClass])
            slot.owner->ReturnSlotsLocked(slot.bins[sizeClass], sizeClass);
        slot.bins[sizeClass] = nullptr;
        slot.counts[sizeClass] = 0;
    }
    slot.owner = nullptr;
}

VantleDefaultAllocator::ThreadSlots::PerAllocator* VantleDefaultAllocator::ArmThreadSlot()
{
    ThreadSlots::PerAllocator& slot = tSlots.slots[m_CacheSlot];
    if (slot.owner == this)
        return &slot;
    if (tSlots.state == 2)
        return nullptr;
    // The shard first: thread-local objects are destroyed in reverse order, so the slots are handed
    // back before the thread gives its shard up.
    slot.shard = &ThreadShard(slot.exclusive);
    if (tSlots.state == 0)
    {
        tSlotsExit.armed = true;
        tSlots.state = 1;
    }
    // Another owner is an allocator that held this cache slot before and is gone, with its memory:
    // what it left here is dropped.
    for (int sizeClass = 0; sizeClass < kClassCount; ++sizeClass)
    {
        slot.bins[sizeClass] = nullptr;
        slot.counts[sizeClass] = 0;
    }
    slot.owner = this;
    return &slot;
}

size_t VantleDefaultAllocator::GetTableBytes() const
{
    return m_Registry.GetNodeBytes() + (m_Small ? sizeof(SmallBlocks) : 0);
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

char* VantleDefaultAllocator::TakeSlotLocked(int sizeClass)
{
    SmallBlocks& small = *m_Small;
    if (void* p = small.freeSlots[sizeClass])
    {
        small.freeSlots[sizeClass] = *static_cast<void**>(p);
        return static_cast<char*>(p);
    }
    const size_t stride = StrideOf(sizeClass);
    if (small.carve[sizeClass] == small.carveEnd[sizeClass])
    {
        if (small.nextPage == kPageCount)
            return nullptr;
        char* page = m_Region + small.nextPage * kPageSize;
        small.pageClass[small.nextPage++].store(uint8_t(sizeClass + 1), std::memory_order_release);
        small.carve[sizeClass] = page;
        small.carveEnd[sizeClass] = page + (kPageSize / stride) * stride;
    }
    char* slot = small.carve[sizeClass];
    small.carve[sizeClass] += stride;
    // The header is written whole once; uses rewrite only its size and marker.
    char* p = WriteHeader(slot, 0, 16);
    MarkFree(p);
    return p;
}

// first: a chain of free slot pointers linked through their first word.
void VantleDefaultAllocator::ReturnSlotsLocked(void* first, int sizeClass)
{
    void* last = first;
    while (void* next = *static_cast<void**>(last))
        last = next;
    *static_cast<void**>(last) = m_Small->freeSlots[sizeClass];
    m_Small->freeSlots[sizeClass] = first;
}

void* VantleDefaultAllocator::AllocateSmall(size_t size)
{
    const int sizeClass = ClassOf(size);
    ThreadSlots::PerAllocator* cache = ArmThreadSlot();
    void* p = cache ? cache->bins[sizeClass] : nullptr;
    if (p)
    {
        cache->bins[sizeClass] = *static_cast<void**>(p);
        --cache->counts[sizeClass];
    }
    else
    {
        std::lock_guard<std::mutex> lock(m_Small->mutex);
        p = TakeSlotLocked(sizeClass);
        if (!p)
            return nullptr;
        // Fetch a few more for the next requests of this class.
        for (int i = 0; cache && i < kRefillCount; ++i)
        {
            char* more = TakeSlotLocked(sizeClass);
            if (!more)
                break;
            *reinterpret_cast<void**>(more) = cache->bins[sizeClass];
            cache->bins[sizeClass] = more;
            ++cache->counts[sizeClass];
        }
    }
    WriteSlotHeader(p, size);
    RegisterAllocation(size, 16 + 7);
    return p;
}

void VantleDefaultAllocator::FreeSmall(void* p, int sizeClass)
{
    RegisterDeallocation(SizeOf(HeaderOf(p)), 16 + 7);
    MarkFree(p);
    ThreadSlots::PerAllocator* cache = ArmThreadSlot();
    if (cache && cache->counts[sizeClass] < kCacheDepth)
    {
        *static_cast<void**>(p) = cache->bins[sizeClass];
        cache->bins[sizeClass] = p;
        ++cache->counts[sizeClass];
        return;
    }
    *static_cast<void**>(p) = nullptr;
    std::lock_guard<std::mutex> lock(m_Small->mutex);
    ReturnSlotsLocked(p, sizeClass);
}

void* VantleDefaultAllocator::Allocate(size_t size, int align)
{
    if (size == 0 || size >= kMaxAllocationSize || !IsValidDefaultAlignment(align))
        return nullptr;
    if (SmallPath(size, align))
    {
        if (void* p = AllocateSmall(size))
            return p;
    }
    char* block = (char*)LowLevelAllocator::Malloc(size + align + 7);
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
    if (!p)
        return false;
    const int sizeClass = SlotClass(p);
    if (sizeClass >= 0)
    {
        // Two threads freeing the same slot at once is a double free the caller made; one of them wins.
        if (!IsLive(p))
            return false;
        FreeSmall(p, sizeClass);
        return true;
    }
    if (!m_Registry.Contains(p) || !IsLive(p))
        return false;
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
    if (size == 0 || size >= kMaxAllocationSize || !IsValidDefaultAlignment(align))
        return nullptr;
    const int sizeClass = SlotClass(p);
    if (sizeClass >= 0)
    {
        if (!IsLive(p))
            return nullptr;
        size_t oldSize = SizeOf(HeaderOf(p));
        if (align == 16 && size <= StrideOf(sizeClass) - 16)
        {
            // The slot holds the new size: only the header and the counters change.
            WriteSlotHeader(p, size);
            RegisterDeallocation(oldSize, 16 + 7);
            RegisterAllocation(size, 16 + 7);
            return p;
        }
        void* fresh = Allocate(size, align);
        if (!fresh)
            return nullptr;
        memcpy(fresh, p, oldSize < size ? oldSize : size);
        FreeSmall(p, sizeClass);
        return fresh;
    }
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
    size_t needed = size + align + 7;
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
    if (!p)
        return false;
    if (SlotClass(p) >= 0)
        return IsLive(p);
    return m_Registry.Contains(p) && IsLive(p);
}

size_t VantleDefaultAllocator::GetAllocationSize(const void* p) const
{
    return SizeOf(HeaderOf(p));
}
