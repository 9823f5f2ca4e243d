/*
 * Lets a node-based container take its nodes from a memory pool of its own. The allocator holds
 * only a pointer to the pool and asks Serves, on allocation and on release, where the memory
 * belongs. Single elements that fit go to the pool, arrays and larger elements to the label's
 * allocator.
 */
#pragma once

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/MemoryPool.h"
#include <cstddef>
#include <new>

// A memory pool for the nodes of one node-based container, created on first use with the node's size.
// It must outlive the container.
class ContainerNodePool
{
public:
    ContainerNodePool(const char* name, int blockSize, MemLabelId label)
        : m_Name(name), m_BlockSize(blockSize), m_Label(label)
    {
    }
    ~ContainerNodePool() { VANTLE_DELETE(m_Pool, m_Label); }
    // The pool is deleted with this object and allocators keep its address, so a copy would delete
    // it twice.
    ContainerNodePool(const ContainerNodePool&) = delete;
    ContainerNodePool& operator=(const ContainerNodePool&) = delete;

    // Single nodes come from the pool; anything else from the label's allocator.
    bool Serves(size_t size, size_t count)
    {
        if (count != 1)
            return false;
        if (m_Pool == nullptr)
            m_Pool = VANTLE_NEW(MemoryPool, m_Label)(false, m_Name, int(size), m_BlockSize, m_Label);
        // The first single request fixes the element size: with 48, a 32-byte node is served and a
        // 64-byte one is not.
        return size <= m_Pool->GetElementSize();
    }
    void* Allocate(size_t size) { return m_Pool->Allocate(size); }
    void Deallocate(void* p) { m_Pool->Deallocate(p); }
    MemLabelId GetLabel() const { return m_Label; }

private:
    MemoryPool* m_Pool = nullptr;
    const char* m_Name;
    int m_BlockSize;
    MemLabelId m_Label;
};

template <class T> class NodePoolAllocator
{
public:
    typedef T value_type;

    explicit NodePoolAllocator(ContainerNodePool* pool) noexcept : m_Pool(pool) {}
    template <class U> NodePoolAllocator(const NodePoolAllocator<U>& other) noexcept : m_Pool(other.GetPool())
    {
    }

    T* allocate(size_t n)
    {
        void* p = m_Pool->Serves(sizeof(T), n)
                      ? m_Pool->Allocate(sizeof(T))
                      : AllocateLabelledAligned(n * sizeof(T), alignof(T) > 16 ? alignof(T) : 16,
                                                m_Pool->GetLabel(), 0, __FILE__, __LINE__);
        if (p == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) noexcept
    {
        // Must give the same answer as in allocate, so n has to be the count passed there.
        if (m_Pool->Serves(sizeof(T), n))
            m_Pool->Deallocate(p);
        else
            FreeLabelled(p, m_Pool->GetLabel());
    }
    ContainerNodePool* GetPool() const noexcept { return m_Pool; }
    template <class U> bool operator==(const NodePoolAllocator<U>& o) const noexcept
    {
        // Equal allocators can free each other's memory, which needs a shared pool.
        return m_Pool == o.GetPool();
    }
    template <class U> bool operator!=(const NodePoolAllocator<U>& o) const noexcept
    {
        return m_Pool != o.GetPool();
    }

private:
    ContainerNodePool* m_Pool;
};
