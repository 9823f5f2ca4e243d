#pragma once

// Memory labels: 0..72 base labels, 73 the separator, 74 + n the temporary twin of base label n.
// Labels above 146 are custom labels looked up in the custom allocator registry.
typedef int MemLabelId;

enum MemLabelIdentifier : int
{
#define MEM_LABEL(name) kMem##name,
#include "Runtime/Allocator/MemoryLabels.def"
#undef MEM_LABEL
    kMemLabelSeperator,
#define MEM_LABEL(name) kMem##name##Temp,
#include "Runtime/Allocator/MemoryLabels.def"
#undef MEM_LABEL
    kMemLabelCount, // 147: names nothing
    kMemBaseLabelCount = kMemLabelSeperator,
    kMemFirstTempLabel = kMemLabelSeperator + 1,
};

static_assert(kMemLabelSeperator == 73 && kMemDefaultTemp == 74 && kMemLabelCount == 147);

inline bool IsTempLabel(MemLabelId label)
{
    return label > kMemLabelSeperator && label < kMemLabelCount;
}

// The label's name from the name table, or "Custom" above 146.
const char* GetMemLabelName(MemLabelId label);
