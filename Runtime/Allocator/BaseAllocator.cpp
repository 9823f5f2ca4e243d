#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/LowLevelAllocator.h"

#include <bit>

namespace
{
// Identifiers of allocators start at 16.
std::atomic<int> gNextAllocatorIdentifier{16};
// Exclusive shard slots in use, one bit each; a thread gives its slot back when it ends.
std::atomic<uint64_t> gShardSlotsInUse{0};

struct ShardSlot
{
    int index = -1;
    ~ShardSlot()
    {
        if (index >= 0 && index < 64)
            gShardSlotsInUse.fetch_and(~(uint64_t(1) << index));
        index = 64; // anything this thread still frees goes to the shared shard
    }
};
thread_local ShardSlot tShardSlot;

inline int ShardIndex(int exclusiveShards)
{
    int index = tShardSlot.index;
    if (index >= 0)
        return index < exclusiveShards ? index : exclusiveShards;
    uint64_t used = gShardSlotsInUse.load(std::memory_order_relaxed);
    while (true)
    {
        int free = std::countr_one(used);
        if (free >= exclusiveShards)
        {
            tShardSlot.index = 64;
            return exclusiveShards;
        }
        if (gShardSlotsInUse.compare_exchange_weak(used, used | (uint64_t(1) << free),
                                                   std::memory_order_acq_rel))
        {
            tShardSlot.index = free;
            return free;
        }
    }
}

} // namespace

BaseAllocator::BaseAllocator(const char* name)
    : m_Name(name), m_Identifier(gNextAllocatorIdentifier.fetch_add(1)),
      m_Shards(static_cast<Shard*>(LowLevelAllocator::Calloc(kShardCount + 1, sizeof(Shard))))
{
    // The low-level prefix is 16 bytes: step to the first 64-byte boundary inside the block.
    uintptr_t aligned = (reinterpret_cast<uintptr_t>(m_Shards) + 63) & ~uintptr_t(63);
    m_ShardsBlock = m_Shards;
    m_Shards = reinterpret_cast<Shard*>(aligned);
}

BaseAllocator::~BaseAllocator()
{
    LowLevelAllocator::Free(m_ShardsBlock);
}

int64_t BaseAllocator::Sum(std::atomic<int64_t> Shard::*field) const
{
    int64_t total = 0;
    for (int i = 0; i < kShardCount; ++i)
        total += (m_Shards[i].*field).load(std::memory_order_relaxed);
    return total;
}

void* BaseAllocator::Reallocate(void*, size_t, int)
{
    return nullptr;
}

bool BaseAllocator::TryDeallocate(void* p)
{
    if (!Owns(p))
        return false;
    Deallocate(p);
    return true;
}

int BaseAllocator::CurrentShard() const
{
    return m_SingleThreaded ? 0 : ShardIndex(kExclusiveShards);
}

void BaseAllocator::RegisterAllocation(size_t size, size_t overhead)
{
    if (!m_KeepsCounters)
        return;
    bool exclusive;
    Shard& shard = ThreadShard(exclusive);
    CountAllocation(shard, exclusive, size, overhead);
}

void BaseAllocator::RaisePeak(Shard& shard, int64_t used)
{
    shard.localPeak.store(used, std::memory_order_relaxed);
    size_t total = (size_t)Sum(&Shard::used);
    size_t peak = m_PeakUsedBytes.load(std::memory_order_relaxed);
    while (total > peak && !m_PeakUsedBytes.compare_exchange_weak(peak, total, std::memory_order_relaxed))
    {
    }
}

void BaseAllocator::RegisterDeallocation(size_t size, size_t overhead)
{
    if (!m_KeepsCounters)
        return;
    bool exclusive;
    Shard& shard = ThreadShard(exclusive);
    CountDeallocation(shard, exclusive, size, overhead);
}
