#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// Root of all allocators. Counters are atomics so any allocator may update them from any thread.
class BaseAllocator
{
public:
    explicit BaseAllocator(const char* name);
    virtual ~BaseAllocator() = default;

    virtual void* Allocate(size_t size, int align) = 0;
    virtual void* Reallocate(void* p, size_t size, int align);
    virtual void Deallocate(void* p) = 0;
    virtual bool Owns(const void* p) const = 0;
    virtual bool CheckIntegrity() { return true; }
    virtual size_t GetUsedBytes() const { return m_UsedBytes.load(std::memory_order_relaxed); }
    virtual size_t GetUsedBytesWithOverhead() const
    {
        return m_UsedBytes.load(std::memory_order_relaxed) +
               m_BookKeepingBytes.load(std::memory_order_relaxed);
    }
    virtual size_t GetReservedBytes() const { return m_ReservedBytes; }
    virtual size_t GetPeakUsedBytes() const { return m_PeakUsedBytes.load(std::memory_order_relaxed); }
    virtual void GetFreeBlockHistogram(int* /*counts*/, int /*bucketCount*/) const {}
    virtual void GetUsedBlockHistogram(int* /*counts*/, int /*bucketCount*/) const {}
    virtual size_t GetAllocationSize(const void* /*p*/) const { return 0; }
    virtual const void* GetAllocationRecord(const void* /*p*/) const { return nullptr; }
    virtual const char* GetName() const { return m_Name; }
    // Frees the pointer when this allocator owns it; false (and nothing freed) otherwise.
    virtual bool TryDeallocate(void* p);

    int GetIdentifier() const { return m_Identifier; }
    size_t GetBookKeepingBytes() const { return m_BookKeepingBytes.load(std::memory_order_relaxed); }
    size_t GetAllocationCount() const { return m_NumAllocations.load(std::memory_order_relaxed); }

protected:
    void RegisterAllocation(size_t size, size_t overhead);
    void RegisterDeallocation(size_t size, size_t overhead);
    void AddBookKeeping(ptrdiff_t bytes) { m_BookKeepingBytes.fetch_add(bytes, std::memory_order_relaxed); }

    const char* m_Name;
    int m_Identifier;
    std::atomic<size_t> m_UsedBytes{0};
    size_t m_ReservedBytes = 0;
    std::atomic<size_t> m_BookKeepingBytes{0};
    std::atomic<size_t> m_PeakUsedBytes{0};
    std::atomic<size_t> m_NumAllocations{0};
};
