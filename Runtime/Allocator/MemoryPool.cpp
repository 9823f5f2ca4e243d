/*
 * Cuts large labelled blocks into equal elements and chains the free ones into a list. Allocate
 * pops the head, adding a block first when the list is empty, and Deallocate pushes the element
 * back.
 */
#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Utilities/LogAssert.h"

// Elements are at least as large as a pointer, since a free one must hold its link. With 4096-byte
// blocks and 48-byte elements, a block gives 85 elements and 16 bytes stay unused.
MemoryPool::MemoryPool(bool, const char* name, int elementSize, int blockSize, MemLabelId label)
    : m_ElementSize(elementSize < (int)sizeof(FreeElement) ? sizeof(FreeElement) : (size_t)elementSize),
      m_BlockSize(blockSize > 0 ? (size_t)blockSize : 0), m_ElementsPerBlock(m_BlockSize / m_ElementSize),
      m_Blocks(label), m_Label(label), m_Name(name)
{
    m_Blocks.reserve(1);
}

MemoryPool::~MemoryPool()
{
    // Elements still in use disappear with their blocks; no destructors are run on them.
    for (void* block : m_Blocks)
        FreeLabelled(block, m_Label);
    m_Blocks.clear();
    m_FreeList = nullptr;
}

void MemoryPool::AddBlock()
{
    if (!m_AllowGrow || m_ElementsPerBlock == 0)
        return;
    char* block =
        (char*)AllocateLabelledAligned(m_BlockSize, 16, m_Label, kAllocateOptionNone, __FILE__, __LINE__);
    if (!block)
        return;
    if (m_Blocks.size() == m_Blocks.capacity())
        m_Blocks.reserve(m_Blocks.capacity() * 2);
    m_Blocks.push_back(block);
    FreeElement* head = m_FreeList;
    // Linking from the last element down leaves the first one at the head, so a new block is
    // handed out in rising address order.
    for (size_t i = m_ElementsPerBlock; i-- > 0;)
    {
        FreeElement* e = (FreeElement*)(block + i * m_ElementSize);
        e->next = head;
        head = e;
    }
    m_FreeList = head;
}

void* MemoryPool::Allocate(size_t size)
{
    if (size > m_ElementSize)
    {
        ErrorString(FormatString("requested larger amount than block size! requested: %d, blocksize: %d",
                                 (int)size, (int)m_ElementSize));
        return nullptr;
    }
    if (!m_FreeList)
    {
        AddBlock();
        if (!m_FreeList)
            ErrorString("out of memory!");
    }
    FreeElement* e = m_FreeList;
    if (!e)
        return nullptr;
    m_FreeList = e->next;
    return e;
}

void MemoryPool::Deallocate(void* element)
{
    if (!element)
        return;
    FreeElement* e = (FreeElement*)element;
    e->next = m_FreeList;
    m_FreeList = e;
}
