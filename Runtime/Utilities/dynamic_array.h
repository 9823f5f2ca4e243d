#pragma once

#include "Runtime/Allocator/STLAllocator.h"
#include <vector>

// The engine's growable array: a vector whose storage carries a memory label (default DynamicArray).
template <class T> class dynamic_array : public std::vector<T, STLAllocator<T>>
{
    typedef std::vector<T, STLAllocator<T>> Base;

public:
    dynamic_array() : Base(STLAllocator<T>(kMemDynamicArray)) {}
    explicit dynamic_array(MemLabelId label) : Base(STLAllocator<T>(label)) {}
    dynamic_array(size_t count, MemLabelId label) : Base(count, T(), STLAllocator<T>(label)) {}
    dynamic_array(std::initializer_list<T> init) : Base(init, STLAllocator<T>(kMemDynamicArray)) {}

    MemLabelId GetLabel() const { return this->get_allocator().GetLabel(); }
};
