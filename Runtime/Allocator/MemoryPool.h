/*
 * Declares a pool that owns its blocks until it is destroyed, so freed elements are reused but
 * never returned to the label's allocator one by one. Copying is disabled because two pools would
 * free the same blocks.
 */
#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Utilities/dynamic_array.h"

// Fixed-size elements handed out from large blocks; not locked (its owner provides any locking).
class MemoryPool
{
public:
    MemoryPool(bool threadCheck, const char* name, int elementSize, int blockSize, MemLabelId label);
    ~MemoryPool();
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    void* Allocate(size_t size);
    void* Allocate() { return Allocate(m_ElementSize); }
    void Deallocate(void* element);

    size_t GetElementSize() const { return m_ElementSize; }
    size_t GetElementsPerBlock() const { return m_ElementsPerBlock; }
    size_t GetBlockCount() const { return m_Blocks.size(); }
    const char* GetName() const { return m_Name; }

private:
    // Laid over the memory of a free element; the link is lost as soon as the caller writes to it.
    struct FreeElement
    {
        FreeElement* next;
    };
    void AddBlock();

    size_t m_ElementSize;
    size_t m_BlockSize;
    size_t m_ElementsPerBlock;
    dynamic_array<void*> m_Blocks;
    FreeElement* m_FreeList = nullptr;
    bool m_AllowGrow = true;
    MemLabelId m_Label;
    const char* m_Name;
};
