#pragma once

#include "Runtime/Allocator/BaseAllocator.h"

// Temporary memory of one thread: allocations stack up inside one block; out-of-order frees are flagged until
// the stack unwinds past them; what does not fit goes to the heap under TempOverflow.
//
// The pointer bump at alignment 16 and the free of the last allocation it placed touch only a few members
// and the header. The last allocation is kept as is when the bump placed it and bitwise inverted otherwise,
// and every header links the allocation below in the same form: freeing the last bump-placed allocation
// takes its link as the new last, its pointer as the next bump's place and the bytes below kept in its
// header as the chain's, with no other header read. The allocation count is the chain's live entries,
// counted when asked.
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
        const uintptr_t p = m_Next;
        const size_t total = (size + kHeaderSpace16 + 15) & ~size_t(15);
        if (size >= kMaxAllocationSize || p + total > m_Limit)
            return nullptr;
        const size_t below = m_ChainBytes;
        Header* h = HeaderOf((void*)p);
        h->size = uint32_t(size);
        h->below = uint32_t(below);
        h->previous = (char*)m_Last;
        m_Last = p;
        m_Next = p + total;
        const size_t chain = below + size;
        m_ChainBytes = chain;
        if (chain > m_PeakChain)
            m_PeakChain = chain;
        return (void*)p;
    }
    // Freeing the last allocation when the bump placed it; false leaves the pointer to Deallocate. The last
    // allocation is never flagged freed early (flags go only to allocations below it).
    bool FreeLastInBlock(void* p)
    {
        if ((uintptr_t)p != m_Last)
            return false;
        const Header* h = HeaderOf(p);
        m_ChainBytes = h->below;
        m_Last = (uintptr_t)h->previous;
        m_Next = (uintptr_t)p;
        if (m_FreedEarlyCount)
            UnwindFreedEarly();
        return true;
    }
    bool Owns(const void* p) const override;
    size_t GetUsedBytes() const override { return m_ChainBytes - m_FreedEarlyBytes; }
    size_t GetUsedBytesWithOverhead() const override { return GetUsedBytes() + GetBookKeepingBytes(); }
    size_t GetPeakUsedBytes() const override { return m_PeakChain - m_FreedEarlyBytes; }
    size_t GetBookKeepingBytes() const override { return GetAllocationCount() * kHeaderSize; }
    size_t GetAllocationCount() const override;
    size_t GetAllocationSize(const void* p) const override;
    const void* GetAllocationRecord(const void* p) const override;

    // Packed: allocations at alignments below 8 put it at any address.
    struct __attribute__((packed)) Header
    {
        uint32_t size;  // bits 0-30: the size; bit 31: freed early
        uint32_t below; // in the block the chain's bytes below, on the heap the header space
        char* previous; // the allocation below, kept as the last allocation is
    };
    static constexpr size_t kHeaderSize = sizeof(Header);
    static constexpr size_t kHeaderSpace16 = (kHeaderSize + 15) & ~size_t(15);

private:
    static constexpr uint32_t kFreedEarly = 0x80000000u;
    static Header* HeaderOf(const void* p) { return (Header*)((char*)p - kHeaderSize); }
    static size_t SizeOf(const void* p) { return HeaderOf(p)->size & ~kFreedEarly; }
    static bool FreedEarly(const void* p) { return HeaderOf(p)->size & kFreedEarly; }
    // The heap block of an allocation outside the block.
    static char* HeapStartOf(const void* p) { return (char*)p - HeaderOf(p)->below; }
    bool InBlock(const void* p) const { return (uintptr_t)p - (uintptr_t)m_Block < m_BlockSize; }
    // An allocation from its kept form (null stays null; user addresses never have the top bit set), and the
    // kept form of one the bump did not place.
    static char* Decode(uintptr_t kept) { return (char*)(intptr_t(kept) < 0 ? ~kept : kept); }
    static uintptr_t Inverted(const void* p) { return p ? ~(uintptr_t)p : 0; }
    char* LastAlloc() const { return Decode(m_Last); }
    static char* Below(const void* p) { return Decode((uintptr_t)HeaderOf(p)->previous); }
    void RaisePeak()
    {
        if (m_ChainBytes > m_PeakChain)
            m_PeakChain = m_ChainBytes;
    }
    // The bytes freed early change: the peak stays where it was.
    void AddFreedEarly(size_t bytes)
    {
        m_FreedEarlyBytes += bytes;
        m_PeakChain += bytes;
        m_FreedEarlyCount++;
    }
    void RemoveFreedEarly(size_t bytes)
    {
        m_FreedEarlyBytes -= bytes;
        m_PeakChain -= bytes;
        m_FreedEarlyCount--;
    }
    // The next bump's place after the last allocation changed; past the limit (no room) while the last
    // allocation lies on the heap.
    void ResetNext();
    void PopLast();
    void UnwindFreedEarly();
    void* AllocateOther(size_t size, int align);
    void DeallocateOther(void* p);

    // The members the bump and the free write lie apart, with ones they only read between: stores to
    // neighbours would be merged into one wide store, which the next call's narrow loads cannot take
    // their values from at once.
    uintptr_t m_Next;  // where the next bump places an allocation: the last one's end raised to 16, plus 16
    uintptr_t m_Limit; // the highest end of a bump's total: the block end plus 15 (a header starts inside)
    uintptr_t m_Last = 0;         // the last allocation, in its kept form (0 when there is none)
    size_t m_FreedEarlyCount = 0; // the chain's allocations freed early
    size_t m_ChainBytes = 0;      // sizes of the chain's allocations, the ones freed early included
    size_t m_PeakChain = 0;       // the peak plus the bytes freed early
    size_t m_FreedEarlyBytes = 0; // sizes of the chain's allocations freed early
    char* m_Block;
    size_t m_BlockSize;
    uintptr_t m_BlockStart; // the block start raised to 16
};
