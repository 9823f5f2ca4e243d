#include "Runtime/Allocator/IphoneNewLabelAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace
{
constexpr int kMallocAlignment = 16;
}

// The registry's node bytes are kept apart: this allocator reports no counters.
IphoneNewLabelAllocator::IphoneNewLabelAllocator(const char* name) : BaseAllocator(name), m_Registry() {}

void* IphoneNewLabelAllocator::Allocate(size_t size, int align)
{
    if (size >= kMaxAllocationSize || align <= 0 || (align & (align - 1)) != 0)
        return nullptr;
    void* p = nullptr;
    if (align <= kMallocAlignment)
        p = malloc(size);
    else if (posix_memalign(&p, align, size) != 0)
        p = nullptr;
    if (!p)
        return nullptr;
    if (!m_Registry.Insert(p))
    {
        free(p);
        return nullptr;
    }
    return p;
}

void* IphoneNewLabelAllocator::Reallocate(void* p, size_t size, int align)
{
    if (!p)
        return Allocate(size, align);
    if (size >= kMaxAllocationSize || !m_Registry.Remove(p))
        return nullptr;
    void* result;
    if (align <= kMallocAlignment)
        result = realloc(p, size);
    else
    {
        result = nullptr;
        if (posix_memalign(&result, align, size) == 0)
        {
            size_t old = malloc_usable_size(p);
            memcpy(result, p, old < size ? old : size);
            free(p);
        }
        else
            result = nullptr;
    }
    if (!result)
    {
        m_Registry.Insert(p);
        return nullptr;
    }
    if (!m_Registry.Insert(result))
    {
        free(result);
        return nullptr;
    }
    return result;
}

void IphoneNewLabelAllocator::Deallocate(void* p)
{
    TryDeallocate(p);
}

bool IphoneNewLabelAllocator::TryDeallocate(void* p)
{
    if (!p || !m_Registry.Remove(p))
        return false;
    free(p);
    return true;
}

bool IphoneNewLabelAllocator::Owns(const void* p) const
{
    return p && m_Registry.Contains(p);
}

size_t IphoneNewLabelAllocator::GetAllocationSize(const void* p) const
{
    return Owns(p) ? malloc_usable_size(const_cast<void*>(p)) : 0;
}
