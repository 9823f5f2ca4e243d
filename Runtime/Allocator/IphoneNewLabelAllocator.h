#pragma once

#include "Runtime/Allocator/VantleDefaultAllocator.h"

// The allocator behind global operator new: the default allocator's blocks and ownership registry, without
// counters.
class IphoneNewLabelAllocator : public VantleDefaultAllocator
{
public:
    explicit IphoneNewLabelAllocator(const char* name) : VantleDefaultAllocator(name)
    {
        m_KeepsCounters = false;
    }
};
