#pragma once

#include "Runtime/Allocator/BaseAllocator.h"

#include <cstddef>
#include <cstring>

// Temporary memory of one thread: allocations stack up inside one block; out-of-order frees are flagged until
// the stack unwinds past them; what does not fit goes to the heap under TempOverflow.
//
// The pointer bump at alignment 16 and the free of the last allocation it placed touch only the next place
// and the header. Neither the last allocation nor the chain's bytes in the block are members: they are kept
// in the 12 bytes below the next bump's place, which are the bytes-below and link fields of the header the
// next bump writes, so the bump finds both already in place and writes only the size. The last allocation
// is kept as is when the bump placed it and bitwise inverted otherwise (none is the inverted null), and
// every header links the allocation below in the same form: freeing the last bump-placed allocation moves
// the next place back to it, where its header holds the chain below it and its link. Allocations above one
// on the heap go to the heap too, so the chain is a run in the block under a run on the heap, whose bytes
// are a member. While the last allocation lies on the heap the next place is parked past the block (spare
// bytes there hold the kept last and the block's bytes) and no bump fits. The allocation count is the
// chain's live entries, counted when asked.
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
        if (__builtin_expect(size >= kMaxAllocationSize || p + total > m_Limit, 0))
            return nullptr;
        // Sizes in the block stay below 2^32 together.
        const uint32_t chain = LoadBlockChain(p) + uint32_t(size);
        HeaderOf((void*)p)->size = uint32_t(size);
        StoreBlockChain(p + total, chain);
        StoreKept(p + total, p);
        m_Next = p + total;
        if (__builtin_expect(chain > m_PeakChain, 0))
            m_PeakChain = chain;
        return (void*)p;
    }
    // Freeing the last allocation when the bump placed it; false leaves the pointer to Deallocate. The last
    // allocation is never flagged freed early (flags go only to allocations below it).
    bool FreeLastInBlock(void* p)
    {
        if (LoadKept(m_Next) != (uintptr_t)p)
            return false;
        m_Next = (uintptr_t)p;
        if (m_FreedEarlyCount)
            UnwindFreedEarly();
        return true;
    }
    bool Owns(const void* p) const override;
    size_t GetUsedBytes() const override { return ChainBytes() - m_FreedEarlyBytes; }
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
    static uintptr_t Inverted(const void* p) { return ~(uintptr_t)p; }
    // The chain's bytes in the block, in the 4 bytes below the kept last.
    static uint32_t LoadBlockChain(uintptr_t next)
    {
        uint32_t bytes;
        memcpy(&bytes, (const char*)next - kBlockChainBelowNext, sizeof(bytes));
        return bytes;
    }
    static void StoreBlockChain(uintptr_t next, uint32_t bytes)
    {
        memcpy((char*)next - kBlockChainBelowNext, &bytes, sizeof(bytes));
    }
    static constexpr size_t kBlockChainBelowNext = kHeaderSize - offsetof(Header, below);
    size_t ChainBytes() const { return LoadBlockChain(m_Next) + m_HeapChainBytes; }
    // The kept last allocation, in the 8 bytes below a next place.
    static uintptr_t LoadKept(uintptr_t next)
    {
        uintptr_t kept;
        memcpy(&kept, (const char*)next - sizeof(kept), sizeof(kept));
        return kept;
    }
    static void StoreKept(uintptr_t next, uintptr_t kept)
    {
        memcpy((char*)next - sizeof(kept), &kept, sizeof(kept));
    }
    uintptr_t KeptLast() const { return LoadKept(m_Next); }
    char* LastAlloc() const { return Decode(KeptLast()); }
    static char* Below(const void* p) { return Decode((uintptr_t)HeaderOf(p)->previous); }
    void RaisePeak()
    {
        const size_t chain = ChainBytes();
        if (chain > m_PeakChain)
            m_PeakChain = chain;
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
    // Makes the allocation in this kept form the last one: the next place follows it (parked while it lies
    // on the heap) and holds it with the chain's bytes in the block (taken from its header, or kept as they
    // were when it lies on the heap).
    void SetLast(uintptr_t kept);
    void PopLast();
    void UnwindFreedEarly();
    void* AllocateOther(size_t size, int align);
    void DeallocateOther(void* p);

    // The members the bump and the free write lie apart, with ones they only read between: stores to
    // neighbours would be merged into one wide store, which the next call's narrow loads cannot take
    // their values from at once.
    uintptr_t m_Next;  // where the next bump places an allocation: the last one's end raised to 16, plus 16
    uintptr_t m_Limit; // the highest end of a bump's total: the block end plus 15 (a header starts inside)
    size_t m_FreedEarlyCount = 0; // the chain's allocations freed early
    size_t m_PeakChain = 0;       // the peak plus the bytes freed early
    size_t m_HeapChainBytes = 0;  // sizes of the chain's allocations on the heap
    size_t m_FreedEarlyBytes = 0; // sizes of the chain's allocations freed early
    char* m_Block;
    size_t m_BlockSize;
    uintptr_t m_BlockStart; // the block start raised to 16
    uintptr_t m_Parked;     // the next place while the last allocation lies on the heap
    // Past the block: the bytes and link below a next place that follows an allocation ending at the block's
    // last byte (up to 31 bytes past the end when the end is not a multiple of 16), and the parked place's.
    static constexpr size_t kSpareBytes = 32;
    // Stands in for the block's spare bytes when there is no block.
    alignas(16) char m_NoBlock[kSpareBytes + 16];
};
