#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// Requests of this size or more are refused (reported, null).
constexpr size_t kMaxAllocationSize = size_t(1) << 31;

// Root of all allocators.
//
// The counters are kept in per-thread shards, so threads allocating at once never share a cache line; totals
// are the sums of the shards. The peak is raised whenever a thread reaches a new high of its own shard: exact
// for allocations from one thread, the highest total seen at those moments with several.
class BaseAllocator
{
public:
    explicit BaseAllocator(const char* name);
    virtual ~BaseAllocator();
    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    virtual void* Allocate(size_t size, int align) = 0;
    virtual void* Reallocate(void* p, size_t size, int align);
    virtual void Deallocate(void* p) = 0;
    virtual bool Owns(const void* p) const = 0;
    virtual bool CheckIntegrity() { return true; }
    virtual size_t GetUsedBytes() const { return (size_t)Sum(&Shard::used); }
    virtual size_t GetUsedBytesWithOverhead() const
    {
        return (size_t)(Sum(&Shard::used) + Sum(&Shard::bookKeeping)) + GetTableBytes();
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
    virtual size_t GetBookKeepingBytes() const { return (size_t)Sum(&Shard::bookKeeping) + GetTableBytes(); }
    virtual size_t GetAllocationCount() const { return (size_t)Sum(&Shard::count); }

protected:
    void RegisterAllocation(size_t size, size_t overhead);
    void RegisterDeallocation(size_t size, size_t overhead);
    // Bytes of lookup tables an allocator keeps besides its per-allocation headers.
    virtual size_t GetTableBytes() const { return 0; }

    struct alignas(64) Shard
    {
        std::atomic<int64_t> used;
        std::atomic<int64_t> bookKeeping;
        std::atomic<int64_t> count;
        std::atomic<int64_t> localPeak;
    };
    static constexpr int kExclusiveShards =
        32; // one per thread for the first threads; the rest share the last
    static constexpr int kShardCount = kExclusiveShards + 1;

    int64_t Sum(std::atomic<int64_t> Shard::*field) const;
    int CurrentShard() const;
    // The calling thread's shard, and whether the thread alone writes it.
    Shard& ThreadShard(bool& exclusive)
    {
        int index = CurrentShard();
        exclusive = index < kExclusiveShards;
        return m_Shards[index];
    }
    // The owning thread alone writes an exclusive shard: a plain read and write suffice.
    static int64_t Add(std::atomic<int64_t>& cell, int64_t delta, bool exclusive)
    {
        if (exclusive)
        {
            int64_t v = cell.load(std::memory_order_relaxed) + delta;
            cell.store(v, std::memory_order_relaxed);
            return v;
        }
        return cell.fetch_add(delta, std::memory_order_relaxed) + delta;
    }
    // Counts into a shard the caller already holds; RegisterAllocation and RegisterDeallocation with
    // the shard look-up done.
    void CountAllocation(Shard& shard, bool exclusive, size_t size, size_t overhead)
    {
        int64_t used = Add(shard.used, (int64_t)size, exclusive);
        Add(shard.bookKeeping, (int64_t)overhead, exclusive);
        Add(shard.count, 1, exclusive);
        if (used > shard.localPeak.load(std::memory_order_relaxed))
            RaisePeak(shard, used);
    }
    static void CountDeallocation(Shard& shard, bool exclusive, size_t size, size_t overhead)
    {
        Add(shard.used, -(int64_t)size, exclusive);
        Add(shard.bookKeeping, -(int64_t)overhead, exclusive);
        Add(shard.count, -1, exclusive);
    }
    void RaisePeak(Shard& shard, int64_t used);

    // Set by allocators that only their own thread uses: all counting goes to the first shard.
    bool m_SingleThreaded = false;
    // Cleared by allocators that keep no counters (they all read 0).
    bool m_KeepsCounters = true;

    const char* m_Name;
    int m_Identifier;
    size_t m_ReservedBytes = 0;
    Shard* m_Shards;
    void* m_ShardsBlock;
    std::atomic<size_t> m_PeakUsedBytes{0};
};
