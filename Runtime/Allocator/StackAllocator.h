#pragma once

#include "Runtime/Allocator/BaseAllocator.h"

// Temporary memory of one thread: allocations stack up inside one block; out-of-order frees are flagged until
// the stack unwinds past them; what does not fit goes to the heap under TempOverflow.
//
// The counters are kept in the headers: each holds the used bytes and the count of the chain up to and
// including itself, so an allocation writes them with its header and a free of the last allocation
// touches no counter at all. Frees out of order and size changes below the top are counted apart.
class StackAllocator final : public BaseAllocator
{
public:
    StackAllocator(size_t blockSize, const char* name);
    ~StackAllocator() override;

    void* Allocate(size_t size, int align) override
    {
        if (align == 16)
            if (void* p = AllocateInBlock(size))
                return p;
        return AllocateOther(size, align);
    }
    void* Reallocate(void* p, size_t size, int align) override;
    void Deallocate(void* p) override
    {
        if (!FreeLastInBlock(p))
            DeallocateOther(p);
    }
    // The pointer bump at alignment 16 inside the block; null leaves the request to Allocate (it does
    // not fit, or earlier allocations went to the heap).
    void* AllocateInBlock(size_t size)
    {
        const uintptr_t blockEnd = (uintptr_t)m_Block + m_BlockSize;
        const uintptr_t candidate = ((uintptr_t)Top() + 15) & ~uintptr_t(15);
        const size_t total = (size + kHeaderSpace16 + 15) & ~size_t(15);
        if (size >= kMaxAllocationSize || candidate < (uintptr_t)m_Block || candidate >= blockEnd ||
            total >= blockEnd - candidate)
            return nullptr;
        char* p = (char*)candidate + kHeaderSpace16;
        Header* h = HeaderOf(p);
        h->sizeAndFlag = size << 1;
        h->previous = m_LastAlloc;
        h->start = (char*)candidate;
        m_LastAlloc = p;
        Record(h);
        return p;
    }
    // Freeing the last allocation when it lies in the block; false leaves the pointer to Deallocate.
    bool FreeLastInBlock(void* p)
    {
        if (p != m_LastAlloc || !InBlock(p) || FreedEarly(p))
            return false;
        m_LastAlloc = HeaderOf(p)->previous;
        if (m_LastAlloc && FreedEarly(m_LastAlloc))
            UnwindFreedEarly();
        return true;
    }
    bool Owns(const void* p) const override;
    size_t GetUsedBytes() const override { return size_t(ChainUsed() + m_Adjust - m_FreedEarlyBytes); }
    size_t GetUsedBytesWithOverhead() const override { return GetUsedBytes() + GetBookKeepingBytes(); }
    size_t GetPeakUsedBytes() const override { return m_Peak; }
    size_t GetBookKeepingBytes() const override { return GetAllocationCount() * kHeaderSize; }
    size_t GetAllocationCount() const override
    {
        return size_t((m_LastAlloc ? HeaderOf(m_LastAlloc)->chainCount : 0) - m_FreedEarlyCount);
    }
    size_t GetAllocationSize(const void* p) const override;
    const void* GetAllocationRecord(const void* p) const override;

    struct Header
    {
        int64_t chainUsed;  // used bytes of the chain up to this allocation, as they were recorded
        int64_t chainCount; // allocations of the chain up to this one
        int64_t ownAdjust;  // size changes made to this allocation while others lay above it
        size_t sizeAndFlag; // size << 1; bit 0: freed early
        char* previous;     // the previous allocation's pointer
        char* start;        // where the allocation starts (its heap block when outside)
    };
    static constexpr size_t kHeaderSize = sizeof(Header);
    static constexpr size_t kHeaderSpace16 = (kHeaderSize + 15) & ~size_t(15);

private:
    static Header* HeaderOf(const void* p) { return (Header*)((char*)p - kHeaderSize); }
    static size_t SizeOf(const void* p) { return HeaderOf(p)->sizeAndFlag >> 1; }
    static bool FreedEarly(const void* p) { return HeaderOf(p)->sizeAndFlag & 1; }
    bool InBlock(const void* p) const
    {
        return (const char*)p >= m_Block && (const char*)p < m_Block + m_BlockSize;
    }
    char* Top() const { return m_LastAlloc ? m_LastAlloc + SizeOf(m_LastAlloc) : m_Block; }
    int64_t ChainUsed() const { return m_LastAlloc ? HeaderOf(m_LastAlloc)->chainUsed : 0; }
    // Fills in the counters of a new last allocation (its size and link already set) and the peak.
    void Record(Header* h)
    {
        const Header* below = h->previous ? HeaderOf(h->previous) : nullptr;
        h->chainUsed = (below ? below->chainUsed : 0) + int64_t(h->sizeAndFlag >> 1);
        h->chainCount = (below ? below->chainCount : 0) + 1;
        h->ownAdjust = 0;
        RaisePeakTo(h->chainUsed + m_Adjust - m_FreedEarlyBytes);
    }
    void RaisePeakTo(int64_t used)
    {
        if (used > int64_t(m_Peak))
            m_Peak = size_t(used);
    }
    void PopLast();
    void UnwindFreedEarly();
    void* AllocateOther(size_t size, int align);
    void DeallocateOther(void* p);

    char* m_Block;
    size_t m_BlockSize;
    char* m_LastAlloc = nullptr;
    int64_t m_FreedEarlyBytes = 0; // sizes of the allocations flagged freed early
    int64_t m_FreedEarlyCount = 0;
    int64_t m_Adjust = 0; // size changes of allocations below the top (their own ownAdjust)
    size_t m_Peak = 0;
};
