#pragma once

#include "Runtime/Allocator/BaseAllocator.h"

// Temporary memory of one thread: allocations stack up inside one block; out-of-order frees are flagged until
// the stack unwinds past them; what does not fit goes to the heap under TempOverflow.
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
        CountAllocation(m_Shards[0], true, size, kHeaderSize);
        return p;
    }
    // Freeing the last allocation when it lies in the block; false leaves the pointer to Deallocate.
    bool FreeLastInBlock(void* p)
    {
        if (p != m_LastAlloc || !InBlock(p) || FreedEarly(p))
            return false;
        CountDeallocation(m_Shards[0], true, SizeOf(p), kHeaderSize);
        m_LastAlloc = HeaderOf(p)->previous;
        if (m_LastAlloc && FreedEarly(m_LastAlloc))
            UnwindFreedEarly();
        return true;
    }
    bool Owns(const void* p) const override;
    size_t GetAllocationSize(const void* p) const override;
    const void* GetAllocationRecord(const void* p) const override;

    struct Header
    {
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
    void PopLast();
    void UnwindFreedEarly();
    void* AllocateOther(size_t size, int align);
    void DeallocateOther(void* p);

    char* m_Block;
    size_t m_BlockSize;
    char* m_LastAlloc = nullptr;
};
