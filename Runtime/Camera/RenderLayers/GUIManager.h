#pragma once

#include "Runtime/Allocator/MemoryPool.h"

#include <cstddef>
#include <functional>
#include <new>
#include <set>
#include <utility>
#include <vector>

// Single nodes from a memory pool; anything larger from the heap.
template <class T> class GUIPoolAllocator
{
public:
    typedef T value_type;
    explicit GUIPoolAllocator(MemoryPool* pool) : m_Pool(pool) {}
    template <class U> GUIPoolAllocator(const GUIPoolAllocator<U>& other) : m_Pool(other.GetPool()) {}

    T* allocate(size_t n)
    {
        if (n == 1 && sizeof(T) <= m_Pool->GetElementSize())
            if (void* p = m_Pool->Allocate(sizeof(T)))
                return static_cast<T*>(p);
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n)
    {
        if (n == 1 && sizeof(T) <= m_Pool->GetElementSize())
            m_Pool->Deallocate(p);
        else
            ::operator delete(p);
    }
    MemoryPool* GetPool() const { return m_Pool; }
    template <class U> bool operator==(const GUIPoolAllocator<U>& o) const { return m_Pool == o.GetPool(); }
    template <class U> bool operator!=(const GUIPoolAllocator<U>& o) const { return m_Pool != o.GetPool(); }

private:
    MemoryPool* m_Pool;
};

// The registered screen-space GUI elements (instance IDs, ascending) and the joins and leaves queued
// since the last GUI layer rendered. One per process, made when the GUI layer class is initialised.
class GUIManager
{
public:
    typedef std::set<int, std::less<int>, GUIPoolAllocator<int>> ElementSet;

    GUIManager();
    GUIManager(const GUIManager&) = delete;
    GUIManager& operator=(const GUIManager&) = delete;

    void QueueAdd(int instanceID) { m_Pending.emplace_back(true, instanceID); }
    void QueueRemove(int instanceID) { m_Pending.emplace_back(false, instanceID); }
    // Applies the queued changes in their order and empties the queue.
    void ApplyPending();
    const ElementSet& GetElements() const { return m_Elements; }
    size_t GetPendingCount() const { return m_Pending.size(); }

    static GUIManager* Get();
    static void Create();
    static void Destroy();

private:
    MemoryPool m_Pool;
    ElementSet m_Elements;
    std::vector<std::pair<bool, int>> m_Pending;
};
