// Global new and delete go through the memory manager under label NewDelete.
#include "Runtime/Allocator/MemoryManager.h"

#include <new>

namespace
{
inline void* NewLabelled(size_t size, size_t align, const char* source, bool nothrow)
{
    // The manager can answer null for size 0, but new must return a real pointer even for an empty
    // request.
    if (size == 0)
        size = 4;
    // Raising smaller alignments to 16 also keeps them eligible for the manager's thread cache.
    void* p = GetMemoryManager().Allocate(size, (int)(align < 16 ? 16 : align), kMemNewDelete,
                                          kAllocateOptionNone, source, 0);
    // The ordinary forms may not return null. The nothrow forms are noexcept, so an exception
    // there would end the program.
    if (!p && !nothrow)
        throw std::bad_alloc();
    return p;
}
} // namespace

void* operator new(size_t size)
{
    return NewLabelled(size, 16, "Overloaded New", false);
}
void* operator new[](size_t size)
{
    return NewLabelled(size, 16, "Overloaded New[]", false);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return NewLabelled(size, 16, "Overloaded New", true);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return NewLabelled(size, 16, "Overloaded New[]", true);
}
// The compiler picks the align_val_t forms for types whose alignment exceeds the default of new.
void* operator new(size_t size, std::align_val_t align)
{
    return NewLabelled(size, (size_t)align, "Overloaded New", false);
}
void* operator new[](size_t size, std::align_val_t align)
{
    return NewLabelled(size, (size_t)align, "Overloaded New[]", false);
}
void* operator new(size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return NewLabelled(size, (size_t)align, "Overloaded New", true);
}
void* operator new[](size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return NewLabelled(size, (size_t)align, "Overloaded New[]", true);
}

// Uses the label that NewLabelled allocates under, so the first allocator asked is normally the
// right one.
void operator delete(void* p) noexcept
{
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}
void operator delete[](void* p) noexcept
{
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}
// The size is not needed, as the manager works from the address alone.
void operator delete(void* p, size_t) noexcept
{
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}
void operator delete[](void* p, size_t) noexcept
{
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}
// Called by the language when a constructor throws inside a nothrow new expression.
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept
{
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept
{
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}
