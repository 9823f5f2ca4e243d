#include "Runtime/Allocator/BaseAllocator.h"

namespace
{
// Identifiers of allocators start at 16.
std::atomic<int> gNextAllocatorIdentifier{16};
} // namespace

BaseAllocator::BaseAllocator(const char* name)
    : m_Name(name), m_Identifier(gNextAllocatorIdentifier.fetch_add(1))
{
}

void* BaseAllocator::Reallocate(void*, size_t, int)
{
    return nullptr;
}

bool BaseAllocator::TryDeallocate(void* p)
{
    if (!Owns(p))
        return false;
    Deallocate(p);
    return true;
}

void BaseAllocator::RegisterAllocation(size_t size, size_t overhead)
{
    size_t used = m_UsedBytes.fetch_add(size, std::memory_order_relaxed) + size;
    m_BookKeepingBytes.fetch_add(overhead, std::memory_order_relaxed);
    m_NumAllocations.fetch_add(1, std::memory_order_relaxed);
    size_t peak = m_PeakUsedBytes.load(std::memory_order_relaxed);
    while (used > peak && !m_PeakUsedBytes.compare_exchange_weak(peak, used, std::memory_order_relaxed))
    {
    }
}

void BaseAllocator::RegisterDeallocation(size_t size, size_t overhead)
{
    m_UsedBytes.fetch_sub(size, std::memory_order_relaxed);
    m_BookKeepingBytes.fetch_sub(overhead, std::memory_order_relaxed);
    m_NumAllocations.fetch_sub(1, std::memory_order_relaxed);
}
