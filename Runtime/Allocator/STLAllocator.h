#pragma once

#include "Runtime/Allocator/MemoryManager.h"
#include <new>
#include <string>
#include <vector>

// Allocator of the engine's standard containers: carries a memory label.
template <class T> class STLAllocator
{
public:
    typedef T value_type;

    STLAllocator() noexcept : m_Label(kMemSTL) {}
    STLAllocator(MemLabelId label) noexcept : m_Label(label) {}
    template <class U> STLAllocator(const STLAllocator<U>& other) noexcept : m_Label(other.GetLabel()) {}

    T* allocate(size_t n) { return AllocateAligned(n, alignof(T) > 16 ? alignof(T) : 16); }
    void deallocate(T* p, size_t) noexcept { FreeLabelled(p, m_Label); }
    MemLabelId GetLabel() const noexcept { return m_Label; }

    template <class U> bool operator==(const STLAllocator<U>& o) const noexcept
    {
        return m_Label == o.GetLabel();
    }
    template <class U> bool operator!=(const STLAllocator<U>& o) const noexcept
    {
        return m_Label != o.GetLabel();
    }

    typedef std::true_type propagate_on_container_copy_assignment;
    typedef std::true_type propagate_on_container_move_assignment;
    typedef std::true_type propagate_on_container_swap;

protected:
    T* AllocateAligned(size_t n, size_t align)
    {
        void* p = AllocateLabelledAligned(n * sizeof(T), int(align), m_Label, 0, "./Runtime/Allocator/STLAllocator",
                                          54);
        if (!p)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }

private:
    MemLabelId m_Label;
};

// Bytes under a label (dynamic_array<UInt8> and others): their members are compiled once, optimised, in
// STLAllocator.cpp; unoptimised, the allocator makes each copy, growth and destruction a call per byte.
typedef std::vector<unsigned char, STLAllocator<unsigned char>> LabeledBytes;
extern template class std::vector<unsigned char, STLAllocator<unsigned char>>;
extern template LabeledBytes::iterator LabeledBytes::insert(const_iterator, const unsigned char*,
                                                            const unsigned char*);
extern template LabeledBytes::iterator LabeledBytes::insert(const_iterator, unsigned char*, unsigned char*);
extern template LabeledBytes::iterator LabeledBytes::insert(const_iterator, const_iterator, const_iterator);
extern template LabeledBytes::iterator LabeledBytes::insert(const_iterator, iterator, iterator);

// A string whose characters live under a chosen label.
typedef std::basic_string<char, std::char_traits<char>, STLAllocator<char>> LabeledString;
