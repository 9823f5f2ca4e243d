/*
 * Joins labelled memory requests to the allocators behind them. The allocating macros add the call
 * site, which is used in the failure report. AllocateLabelled and FreeLabelled first try the
 * calling thread's stack allocator for temporary labels and pass on to the manager whatever it
 * does not take. The manager picks an allocator by label and keeps a list of its allocators for
 * finding the owner of a pointer when the label does not lead to it.
 */
#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Allocator/TLSAllocator.h"
#include <cstddef>
#include <new>
#include <string>
#include <utility>

class BaseAllocator;

// Tested as bits, so a new option needs a value of its own power of two.
enum AllocateOptions
{
    kAllocateOptionNone = 0,
    kAllocateOptionReturnNullIfOutOfMemory = 1, // a failed request comes back null without a report
};

// The constructor is private; GetMemoryManager, a friend, builds the single instance.
class MemoryManager
{
public:
    static constexpr int kMaxAllocators = 16;

    void* Allocate(size_t size, int align, MemLabelId label, int options = 0, const char* file = "",
                   int line = 0);
    void* Reallocate(void* p, size_t size, int align, MemLabelId label, int options = 0,
                     const char* file = "", int line = 0);
    void Deallocate(void* p, MemLabelId label);

    BaseAllocator* GetAllocator(MemLabelId label) const;
    BaseAllocator* FindAllocatorOwning(const void* p) const;
    int GetAllocatorCount() const { return m_NumAllocators; }
    // The index is not checked and must lie in 0 to GetAllocatorCount() - 1.
    BaseAllocator* GetAllocatorAt(int i) const { return m_Allocators[i]; }

    // The calling thread's temporary stack allocator (labels 74..146).
    void CreateThreadTempAllocator(size_t blockSize);
    void DestroyThreadTempAllocator();

    void BuildMemoryOverview(std::string& text, MemLabelId label) const;
    void* ReportAllocationFailure(void* result, size_t size, int align, MemLabelId label, const char* file,
                                  int line);

private:
    friend MemoryManager& GetMemoryManager();
    MemoryManager();

    BaseAllocator* m_ThreadTempAllocator; // the TLS wrapper; also m_Allocators[0]
    // Filled from the front by the constructor; entries from m_NumAllocators on are not set.
    BaseAllocator* m_Allocators[kMaxAllocators];
    int m_NumAllocators = 0;
    // Indexed directly by label, so a label must be range-checked before it is used here.
    BaseAllocator* m_LabelTable[kMemLabelCount];
    // Set where the label's allocator is a default allocator with its thread cache on.
    bool m_LabelCached[kMemLabelCount] = {};
};

MemoryManager& GetMemoryManager();
void* AllocateFromStaticArea(size_t size);

void* AllocateLabelledAligned(size_t size, int align, MemLabelId label, int options, const char* file,
                              int line);
// Temporary labels (the separator included) are served by the calling thread's stack allocator when it
// has one: its pointer bump and the free of its last allocation are done here, inline.
inline void* AllocateLabelled(size_t size, MemLabelId label, const char* file, int line)
{
    // A size of 0 is left to the manager, which returns null for it. A request that the current
    // stack block cannot take also falls through to the manager.
    if (label >= kMemLabelSeperator && label < kMemLabelCount && size != 0)
        if (StackAllocator* stack = TLSAllocator::CurrentStack())
            if (void* p = stack->AllocateInBlock(size))
                return p;
    return GetMemoryManager().Allocate(size, 16, label, 0, file, line);
}
void* ReallocateLabelled(void* p, size_t size, int align, MemLabelId label, int options, const char* file,
                         int line);
inline void FreeLabelled(void* p, MemLabelId label)
{
    // Blocks that are not the stack's last allocation, or came from another allocator, go on to
    // the manager.
    if (label >= kMemLabelSeperator && label < kMemLabelCount)
        if (StackAllocator* stack = TLSAllocator::CurrentStack())
            if (stack->FreeLastInBlock(p))
                return;
    GetMemoryManager().Deallocate(p, label);
}
void FreeLabelledAt(void* p, MemLabelId label, const char* file, int line);

#define VANTLE_MALLOC(label, size) AllocateLabelled((size), (label), __FILE__, __LINE__)
#define VANTLE_MALLOC_ALIGNED(label, size, align)                                                            \
    AllocateLabelledAligned((size), (align), (label), kAllocateOptionNone, __FILE__, __LINE__)
// For callers that handle null themselves: a failure writes no report.
#define VANTLE_MALLOC_NULL(label, size)                                                                      \
    AllocateLabelledAligned((size), 16, (label), kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__)
#define VANTLE_REALLOC(label, p, size)                                                                       \
    ReallocateLabelled((p), (size), 16, (label), kAllocateOptionNone, __FILE__, __LINE__)
#define VANTLE_FREE(label, p) FreeLabelled((p), (label))

// Objects placed in labelled memory: T* p = VANTLE_NEW(T, kMemFoo)(args); VANTLE_DELETE(p, kMemFoo);
#define VANTLE_NEW(T, label)                                                                                 \
    new (AllocateLabelledAligned(sizeof(T), alignof(T) > 16 ? alignof(T) : 16, (label), 0, __FILE__,         \
                                 __LINE__)) T
// Runs the destructor before the memory goes back. The address must be the one VANTLE_NEW
// returned: a base-class pointer that lies at an offset inside the object would not match any
// block. The const_cast allows deleting through a pointer to const.
template <class T> inline void DeleteLabelled(T* p, MemLabelId label)
{
    if (p)
    {
        p->~T();
        FreeLabelled(const_cast<void*>(static_cast<const void*>(p)), label);
    }
}
#define VANTLE_DELETE(p, label) DeleteLabelled((p), (label))
