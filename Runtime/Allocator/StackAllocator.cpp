#include "Runtime/Allocator/StackAllocator.h"
#include "Runtime/Allocator/LowLevelAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
inline uintptr_t AlignUp(uintptr_t value, size_t align)
{
    return (value + align - 1) & ~uintptr_t(align - 1);
}
inline bool ValidAlignment(int align)
{
    return align > 0 && (align & (align - 1)) == 0;
}
} // namespace

StackAllocator::StackAllocator(size_t blockSize, const char* name)
    : BaseAllocator(name), m_Block((char*)LowLevelAllocator::Malloc(blockSize)),
      m_BlockSize(m_Block ? blockSize : 0)
{
    m_ReservedBytes = m_BlockSize;
    m_SingleThreaded = true;
}

StackAllocator::~StackAllocator()
{
    LowLevelAllocator::Free(m_Block);
}

void* StackAllocator::AllocateOther(size_t size, int align)
{
    if (size >= kMaxAllocationSize || !ValidAlignment(align))
        return nullptr;
    uintptr_t top = (uintptr_t)Top();
    uintptr_t candidate = AlignUp(top, align);
    size_t headerSpace = AlignUp(kHeaderSize, align);
    size_t total = AlignUp(size + headerSpace, align);
    uintptr_t blockEnd = (uintptr_t)m_Block + m_BlockSize;

    char* start;
    if (candidate >= (uintptr_t)m_Block && candidate < blockEnd && total < blockEnd - candidate)
        start = (char*)candidate;
    else
    {
        start = (char*)AllocateLabelledAligned(total, align, kMemTempOverflow, kAllocateOptionNone, __FILE__,
                                               __LINE__);
        if (!start)
            return nullptr;
    }
    char* p = start + headerSpace;
    Header* h = HeaderOf(p);
    h->sizeAndFlag = size << 1;
    h->previous = m_LastAlloc;
    h->start = start;
    m_LastAlloc = p;
    Record(h);
    return p;
}

void StackAllocator::PopLast()
{
    char* p = m_LastAlloc;
    Header* h = HeaderOf(p);
    if (FreedEarly(p))
    {
        m_FreedEarlyBytes -= int64_t(SizeOf(p));
        m_FreedEarlyCount--;
    }
    m_Adjust -= h->ownAdjust;
    m_LastAlloc = h->previous;
    if (!InBlock(p))
        FreeLabelled(h->start, kMemTempOverflow);
}

void StackAllocator::UnwindFreedEarly()
{
    while (m_LastAlloc && FreedEarly(m_LastAlloc))
        PopLast();
}

void StackAllocator::DeallocateOther(void* p)
{
    if (!p)
        return;
    if (p != m_LastAlloc)
    {
        if (!FreedEarly(p))
        {
            m_FreedEarlyBytes += int64_t(SizeOf(p));
            m_FreedEarlyCount++;
        }
        HeaderOf(p)->sizeAndFlag |= 1;
        return;
    }
    PopLast();
    UnwindFreedEarly();
}

void* StackAllocator::Reallocate(void* p, size_t size, int align)
{
    if (!p)
        return Allocate(size, align);
    if (size >= kMaxAllocationSize || !ValidAlignment(align))
        return nullptr;
    size_t oldSize = SizeOf(p);
    uintptr_t blockEnd = (uintptr_t)m_Block + m_BlockSize;

    if (InBlock(p))
    {
        if (p == m_LastAlloc && ((uintptr_t)p & (align - 1)) == 0)
        {
            uintptr_t top = AlignUp((uintptr_t)p + oldSize, align);
            size_t room = top < blockEnd ? blockEnd - top : 0;
            if (size < oldSize + room)
            {
                Header* h = HeaderOf(p);
                h->sizeAndFlag = (size << 1) | (h->sizeAndFlag & 1);
                h->chainUsed += int64_t(size) - int64_t(oldSize);
                RaisePeakTo(int64_t(GetUsedBytes()));
                return p;
            }
        }
        void* fresh = Allocate(size, align);
        if (!fresh)
            return nullptr;
        memcpy(fresh, p, oldSize < size ? oldSize : size);
        Deallocate(p);
        return fresh;
    }

    // The header and bytes move with the header space; a smaller one moves them down first, while the old
    // block still holds them (after the shrink they would be read from past the new block's end).
    size_t headerSpace = AlignUp(kHeaderSize, align);
    size_t total = AlignUp(size + headerSpace, align);
    char* oldStart = HeaderOf(p)->start;
    size_t oldHeaderSpace = (char*)p - oldStart;
    const size_t kept = kHeaderSize + (oldSize < size ? oldSize : size);
    if (headerSpace < oldHeaderSpace)
        memmove(oldStart + headerSpace - kHeaderSize, oldStart + oldHeaderSpace - kHeaderSize, kept);
    char* start = (char*)ReallocateLabelled(oldStart, total, align, kMemTempOverflow, kAllocateOptionNone,
                                            __FILE__, __LINE__);
    if (!start)
    {
        if (headerSpace < oldHeaderSpace)
            memmove(oldStart + oldHeaderSpace - kHeaderSize, oldStart + headerSpace - kHeaderSize, kept);
        return nullptr;
    }
    if (headerSpace > oldHeaderSpace)
        memmove(start + headerSpace - kHeaderSize, start + oldHeaderSpace - kHeaderSize, kept);
    char* result = start + headerSpace;
    Header* h = HeaderOf(result);
    h->start = start;
    h->sizeAndFlag = size << 1;
    if (p == m_LastAlloc)
        m_LastAlloc = result;
    else
    {
        bool linked = false;
        for (char* a = m_LastAlloc; a && !InBlock(a); a = HeaderOf(a)->previous)
        {
            if (HeaderOf(a)->previous == p)
            {
                HeaderOf(a)->previous = result;
                linked = true;
                break;
            }
        }
        if (!linked)
            LogMessage("Allocation no found in temp allocation list", 0, "Runtime/Allocator/StackAllocator",
                       229, kLogModeSerious);
    }
    const int64_t delta = int64_t(size) - int64_t(oldSize);
    if (result == m_LastAlloc)
        h->chainUsed += delta;
    else
    {
        h->ownAdjust += delta;
        m_Adjust += delta;
    }
    RaisePeakTo(int64_t(GetUsedBytes()));
    return result;
}

bool StackAllocator::Owns(const void* p) const
{
    if (!m_LastAlloc || !p)
        return false;
    if (InBlock(p))
        return true;
    for (char* a = m_LastAlloc; a && !InBlock(a); a = HeaderOf(a)->previous)
        if (a == p)
            return true;
    return false;
}

size_t StackAllocator::GetAllocationSize(const void* p) const
{
    return SizeOf(p);
}

const void* StackAllocator::GetAllocationRecord(const void* p) const
{
    return HeaderOf(p);
}
