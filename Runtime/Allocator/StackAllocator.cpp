/*
 * Serves what the inline bump and free turn away: other alignments, requests that do not fit,
 * frees out of order and every reallocation. AllocateOther places memory behind the last
 * allocation or on the heap; DeallocateOther flags a lower allocation, or pops the top and then
 * the flagged ones beneath it. Each path here that changes the top ends in SetLast, which
 * recomputes m_Next and writes the block's byte count and the kept last below it. Those bytes are
 * the only record of the top, so they are read before anything overwrites them.
 */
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
    // A power of two shares no bit with the number below it: 16 & 15 is 0, but 3 & 2 is 2.
    return align > 0 && (align & (align - 1)) == 0;
}
} // namespace

StackAllocator::StackAllocator(size_t blockSize, const char* name)
    : BaseAllocator(name),
      // Headers in the block keep the bytes below them in 32 bits.
      m_Block(blockSize <= UINT32_MAX ? (char*)LowLevelAllocator::Malloc(blockSize + kSpareBytes) : nullptr),
      m_BlockSize(m_Block ? blockSize : 0)
{
    m_ReservedBytes = m_BlockSize;
    m_SingleThreaded = true;
    // Without a block, the stand-in bytes take the kept last and no bump fits.
    const uintptr_t blockEnd = m_Block ? (uintptr_t)m_Block + m_BlockSize : AlignUp((uintptr_t)m_NoBlock, 16);
    m_BlockStart = m_Block ? AlignUp((uintptr_t)m_Block, 16) : blockEnd;
    // With a 1024-byte block starting on a multiple of 16 the limit is offset 1039: 992 bytes
    // bumped from offset 16 put the next place at 1024 and fit, 993 put it at 1040 and do not. The
    // parked place is 1040, so even a bump of zero bytes fails there.
    m_Limit = blockEnd + 15;
    m_Parked = AlignUp(blockEnd, 16) + kHeaderSpace16;
    SetLast(Inverted(nullptr));
}

StackAllocator::~StackAllocator()
{
    LowLevelAllocator::Free(m_Block);
}

void StackAllocator::SetLast(uintptr_t kept)
{
    const char* last = Decode(kept);
    uint32_t blockChain = 0;
    if (!last)
        m_Next = m_BlockStart + kHeaderSpace16;
    else if (InBlock(last))
    {
        blockChain = HeaderOf(last)->below + uint32_t(SizeOf(last));
        m_Next = AlignUp((uintptr_t)last + SizeOf(last), 16) + kHeaderSpace16;
    }
    else
    {
        // A heap header does not hold this count, so it is carried over from the old next place
        // before m_Next moves.
        blockChain = LoadBlockChain(m_Next);
        m_Next = m_Parked;
    }
    StoreBlockChain(m_Next, blockChain);
    StoreKept(m_Next, kept);
}

void* StackAllocator::AllocateOther(size_t size, int align)
{
    if (size >= kMaxAllocationSize || !ValidAlignment(align))
        return nullptr;
    // Read before the header is written: it may cover them.
    const uintptr_t kept = KeptLast();
    const uint32_t blockChain = LoadBlockChain(m_Next);
    char* const last = Decode(kept);
    uintptr_t top = last ? (uintptr_t)last + SizeOf(last) : (uintptr_t)m_Block;
    uintptr_t candidate = AlignUp(top, align);
    // The header sits directly below the user pointer, so its space is padded to the alignment: at
    // 256 it takes 256 bytes and the header starts at offset 240.
    size_t headerSpace = AlignUp(kHeaderSize, align);
    size_t total = AlignUp(size + headerSpace, align);
    const uintptr_t blockEnd = (uintptr_t)m_Block + m_BlockSize;

    char* p;
    // While the last allocation lies on the heap, so does the next: its top may lie just below the block.
    if ((!last || InBlock(last)) && candidate >= (uintptr_t)m_Block && candidate < blockEnd &&
        total < blockEnd - candidate)
    {
        p = (char*)candidate + headerSpace;
        HeaderOf(p)->below = blockChain;
    }
    else
    {
        char* start = (char*)AllocateLabelledAligned(total, align, kMemTempOverflow, kAllocateOptionNone,
                                                     __FILE__, __LINE__);
        if (!start)
            return nullptr;
        p = start + headerSpace;
        HeaderOf(p)->below = uint32_t(headerSpace);
        m_HeapChainBytes += size;
    }
    HeaderOf(p)->size = uint32_t(size);
    HeaderOf(p)->previous = (char*)kept;
    SetLast(Inverted(p));
    RaisePeak();
    return p;
}

void StackAllocator::PopLast()
{
    char* p = LastAlloc();
    if (FreedEarly(p))
        RemoveFreedEarly(SizeOf(p));
    // The link and the size are read before FreeLabelled gives back the memory that holds them.
    const uintptr_t below = (uintptr_t)HeaderOf(p)->previous;
    if (!InBlock(p))
    {
        m_HeapChainBytes -= SizeOf(p);
        FreeLabelled(HeapStartOf(p), kMemTempOverflow);
    }
    SetLast(below);
}

void StackAllocator::UnwindFreedEarly()
{
    for (char* last = LastAlloc(); last && FreedEarly(last); last = LastAlloc())
        PopLast();
}

void StackAllocator::DeallocateOther(void* p)
{
    if (!p)
        return;
    if (p != LastAlloc())
    {
        // A repeated free of a lower allocation finds the flag set and leaves the counts alone.
        if (!FreedEarly(p))
            AddFreedEarly(SizeOf(p));
        HeaderOf(p)->size |= kFreedEarly;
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
    const uintptr_t blockEnd = (uintptr_t)m_Block + m_BlockSize;

    if (InBlock(p))
    {
        if (p == LastAlloc() && ((uintptr_t)p & (align - 1)) == 0)
        {
            // For 100 bytes at offset 16 of a 1024-byte block, top is 128 and room 896, so a size
            // below 996 stays in place.
            uintptr_t top = AlignUp((uintptr_t)p + oldSize, align);
            size_t room = top < blockEnd ? blockEnd - top : 0;
            if (size < oldSize + room)
            {
                Header* h = HeaderOf(p);
                h->size = uint32_t(size) | (h->size & kFreedEarly);
                SetLast(KeptLast());
                RaisePeak();
                return p;
            }
        }
        void* fresh = Allocate(size, align);
        if (!fresh)
            return nullptr;
        memcpy(fresh, p, oldSize < size ? oldSize : size);
        // The fresh allocation lies above p now, so this only flags p; its place comes back once
        // everything above it is gone.
        Deallocate(p);
        return fresh;
    }

    // The header and bytes move with the header space; a smaller one moves them down first, while the old
    // block still holds them (after the shrink they would be read from past the new block's end).
    size_t headerSpace = AlignUp(kHeaderSize, align);
    size_t total = AlignUp(size + headerSpace, align);
    char* oldStart = HeapStartOf(p);
    size_t oldHeaderSpace = (char*)p - oldStart;
    const size_t kept = kHeaderSize + (oldSize < size ? oldSize : size);
    if (headerSpace < oldHeaderSpace)
        memmove(oldStart + headerSpace - kHeaderSize, oldStart + oldHeaderSpace - kHeaderSize, kept);
    char* start = (char*)ReallocateLabelled(oldStart, total, align, kMemTempOverflow, kAllocateOptionNone,
                                            __FILE__, __LINE__);
    if (!start)
    {
        // After a failure the old block is still there and its header still has the old size and
        // header space, so moving the bytes back restores it.
        if (headerSpace < oldHeaderSpace)
            memmove(oldStart + oldHeaderSpace - kHeaderSize, oldStart + headerSpace - kHeaderSize, kept);
        return nullptr;
    }
    if (headerSpace > oldHeaderSpace)
        memmove(start + headerSpace - kHeaderSize, start + oldHeaderSpace - kHeaderSize, kept);
    char* result = start + headerSpace;
    Header* h = HeaderOf(result);
    h->size = uint32_t(size);
    h->below = uint32_t(headerSpace);
    if (p == LastAlloc())
        SetLast(Inverted(result));
    else
    {
        bool linked = false;
        // Only a heap allocation can lie above another, so the walk ends at the block. It stops at
        // the one that links to p, before it would read p's header, whose memory may be gone.
        for (char* a = LastAlloc(); a && !InBlock(a); a = Below(a))
        {
            if (Below(a) == p)
            {
                HeaderOf(a)->previous = (char*)Inverted(result);
                linked = true;
                break;
            }
        }
        if (!linked)
            LogMessage("Allocation no found in temp allocation list", 0, "Runtime/Allocator/StackAllocator",
                       229, kLogModeSerious);
    }
    // Shrinking wraps the unsigned difference, yet the sum comes out right: going from 200 to 40
    // lowers the total by 160.
    m_HeapChainBytes += size - oldSize;
    RaisePeak();
    return result;
}

bool StackAllocator::Owns(const void* p) const
{
    if (!LastAlloc() || !p)
        return false;
    // While the stack holds anything, every address in the block counts as owned, unused space
    // included; on the heap only an exact pointer does.
    if (InBlock(p))
        return true;
    for (char* a = LastAlloc(); a && !InBlock(a); a = Below(a))
        if (a == p)
            return true;
    return false;
}

size_t StackAllocator::GetAllocationCount() const
{
    size_t count = 0;
    for (const char* a = LastAlloc(); a; a = Below(a))
        count += !FreedEarly(a);
    return count;
}

size_t StackAllocator::GetAllocationSize(const void* p) const
{
    return SizeOf(p);
}

const void* StackAllocator::GetAllocationRecord(const void* p) const
{
    return HeaderOf(p);
}
