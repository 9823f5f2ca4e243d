/*
 * Passes each call on to the stack allocator installed for the calling thread, so one object
 * serves all threads without a lock. The pointer is static and thread-local: SetThreadAllocator
 * and TakeThreadAllocator change it for the calling thread alone, whichever instance they are
 * called on. A thread with no stack gets null, zero or false, and Deallocate does nothing there.
 */
#include "Runtime/Allocator/TLSAllocator.h"

constinit thread_local StackAllocator* TLSAllocator::tThreadAllocator = nullptr;

TLSAllocator::~TLSAllocator()
{
    tThreadAllocator = nullptr;
}

void TLSAllocator::SetThreadAllocator(StackAllocator* allocator)
{
    tThreadAllocator = allocator;
}

StackAllocator* TLSAllocator::TakeThreadAllocator()
{
    // Hands the stack to the caller and clears the slot, so later calls on this thread find none.
    StackAllocator* allocator = tThreadAllocator;
    tThreadAllocator = nullptr;
    return allocator;
}

StackAllocator* TLSAllocator::GetThreadAllocator() const
{
    return tThreadAllocator;
}

void* TLSAllocator::Allocate(size_t size, int align)
{
    return tThreadAllocator ? tThreadAllocator->Allocate(size, align) : nullptr;
}

void* TLSAllocator::Reallocate(void* p, size_t size, int align)
{
    return tThreadAllocator ? tThreadAllocator->Reallocate(p, size, align) : nullptr;
}

void TLSAllocator::Deallocate(void* p)
{
    if (tThreadAllocator)
        tThreadAllocator->Deallocate(p);
}

bool TLSAllocator::TryDeallocate(void* p)
{
    StackAllocator* stack = tThreadAllocator;
    // Only this thread's stack is asked, so a pointer from another thread's stack yields false and
    // stays untouched.
    if (!stack || !stack->Owns(p))
        return false;
    stack->Deallocate(p);
    return true;
}

bool TLSAllocator::Owns(const void* p) const
{
    return tThreadAllocator && tThreadAllocator->Owns(p);
}

size_t TLSAllocator::GetUsedBytes() const
{
    return tThreadAllocator ? tThreadAllocator->GetUsedBytes() : 0;
}

size_t TLSAllocator::GetUsedBytesWithOverhead() const
{
    return tThreadAllocator ? tThreadAllocator->GetUsedBytesWithOverhead() : 0;
}

size_t TLSAllocator::GetReservedBytes() const
{
    return tThreadAllocator ? tThreadAllocator->GetReservedBytes() : 0;
}

size_t TLSAllocator::GetAllocationSize(const void* p) const
{
    return tThreadAllocator ? tThreadAllocator->GetAllocationSize(p) : 0;
}

const void* TLSAllocator::GetAllocationRecord(const void* p) const
{
    return tThreadAllocator ? tThreadAllocator->GetAllocationRecord(p) : nullptr;
}
