#pragma once

#include "Runtime/Allocator/BaseAllocator.h"

// Temporary memory of one thread: allocations stack up inside one block; out-of-order frees are flagged until
// the stack unwinds past them; what does not fit goes to the heap under TempOverflow.
//
// The allocation path reads only members (the 16-byte-aligned top, the last allocation, the chain's bytes),
// never a header it has just written; the free of the last allocation reads its headers through the caller's
// pointer and updates no counter by arithmetic (each header in the block keeps the chain's bytes below it).
// The allocation count is the chain's live entries, counted when asked.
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
        const uintptr_t top = m_Top;
        const size_t total = (size + kHeaderSpace16 + 15) & ~size_t(15);
        if (size >= kMaxAllocationSize || total >= m_BlockEnd - top)
            return nullptr;
        // The last allocation lies in the block (the top would be the block end otherwise), so its
        // member value is its pointer.
        char* const previous = m_Last;
        const size_t below = m_ChainBytes;
        const size_t chain = below + size;
        char* p = (char*)top + kHeaderSpace16;
        Header* h = HeaderOf(p);
        h->info = MakeInfo(size, below);
        h->previous = previous;
        m_Last = p;
        m_Top = top + total;
        m_ChainBytes = chain;
        if (chain > m_PeakChain)
            m_PeakChain = chain;
        return p;
    }
    // Freeing the last allocation when it lies in the block; false leaves the pointer to Deallocate. The last
    // allocation is never flagged freed early (flags go only to allocations below it).
    bool FreeLastInBlock(void* p)
    {
        // A last allocation on the heap is kept inverted, so it never equals a caller's pointer here.
        if (p != m_Last)
            return false;
        const Header* h = HeaderOf(p);
        char* previous = h->previous;
        m_ChainBytes = h->info >> 32;
        m_Last = previous;
        if (!previous)
        {
            m_Top = m_BlockStart;
            return true;
        }
        // Allocations below one in the block lie in the block too.
        const uint64_t below = HeaderOf(previous)->info;
        m_Top = ((uintptr_t)previous + SizeOf(below) + 15) & ~uintptr_t(15);
        if (below & kFreedEarly)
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
        // bit 0: freed early; bits 1-31: size; bits 32-63: in the block the chain's bytes below, on the heap
        // the header space
        uint64_t info;
        char* previous; // the previous allocation's pointer
    };
    static constexpr size_t kHeaderSize = sizeof(Header);
    static constexpr size_t kHeaderSpace16 = (kHeaderSize + 15) & ~size_t(15);

private:
    static constexpr uint64_t kFreedEarly = 1;
    static uint64_t MakeInfo(size_t size, size_t high)
    {
        return (uint64_t(size) << 1) | (uint64_t(high) << 32);
    }
    static size_t SizeOf(uint64_t info) { return size_t(uint32_t(info) >> 1); }
    static Header* HeaderOf(const void* p) { return (Header*)((char*)p - kHeaderSize); }
    static size_t SizeOf(const void* p) { return SizeOf(HeaderOf(p)->info); }
    static bool FreedEarly(const void* p) { return HeaderOf(p)->info & kFreedEarly; }
    // The heap block of an allocation outside the block.
    static char* HeapStartOf(const void* p) { return (char*)p - (HeaderOf(p)->info >> 32); }
    bool InBlock(const void* p) const { return (uintptr_t)p - (uintptr_t)m_Block < m_BlockSize; }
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
    }
    void RemoveFreedEarly(size_t bytes)
    {
        m_FreedEarlyBytes -= bytes;
        m_PeakChain -= bytes;
    }
    // The last allocation (null when there is none), and the value kept for it.
    char* LastAlloc() const { return InBlock(m_Last) || !m_Last ? m_Last : (char*)~(uintptr_t)m_Last; }
    void SetLastAlloc(char* p) { m_Last = !p || InBlock(p) ? p : (char*)~(uintptr_t)p; }
    // The top for the next allocation at alignment 16 after the last allocation changed; the block end
    // (no room) while the last allocation lies on the heap.
    void ResetTop();
    void PopLast();
    void UnwindFreedEarly();
    void* AllocateOther(size_t size, int align);
    void DeallocateOther(void* p);

    uintptr_t m_Top; // the last allocation's end raised to 16 (the block start when there is none)
    uintptr_t m_BlockEnd;
    char* m_Last = nullptr;       // the last allocation; bitwise inverted when it lies on the heap
    size_t m_ChainBytes = 0;      // sizes of the chain's allocations, the ones freed early included
    size_t m_FreedEarlyBytes = 0; // sizes of the chain's allocations freed early
    size_t m_PeakChain = 0;       // the peak plus the bytes freed early
    char* m_Block;
    size_t m_BlockSize;
    uintptr_t m_BlockStart; // the block start raised to 16
};
