#pragma once

#include "Runtime/Allocator/BaseAllocator.h"

// Temporary memory of one thread: allocations stack up inside one block; out-of-order frees are flagged until
// the stack unwinds past them; what does not fit goes to the heap under TempOverflow.
class StackAllocator final : public BaseAllocator
{
public:
    StackAllocator(size_t blockSize, const char* name);
    ~StackAllocator() override;

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* p, size_t size, int align) override;
    void Deallocate(void* p) override;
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

    char* m_Block;
    size_t m_BlockSize;
    char* m_LastAlloc = nullptr;
};
