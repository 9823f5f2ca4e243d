#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/Allocator/StackAllocator.h"
#include "Runtime/Allocator/VantleDefaultAllocator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
constexpr int kBatch = 64;

// Allocates a batch of small blocks of mixed sizes, then frees them; the same pattern for every contender.
template <class Alloc, class Free> void AllocFreeBatch(benchmark::State& state, Alloc alloc, Free release)
{
    void* blocks[kBatch];
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
            blocks[i] = alloc(16 + (i & 7) * 8);
        benchmark::DoNotOptimize(blocks);
        for (int i = 0; i < kBatch; ++i)
            release(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_Malloc(benchmark::State& state)
{
    AllocFreeBatch(
        state, [](size_t n) { return malloc(n); }, [](void* p) { free(p); });
}

void BM_LabelledDefault(benchmark::State& state)
{
    AllocFreeBatch(
        state, [](size_t n) { return AllocateLabelled(n, kMemDefault, __FILE__, __LINE__); },
        [](void* p) { FreeLabelled(p, kMemDefault); });
}

void BM_GlobalNew(benchmark::State& state)
{
    AllocFreeBatch(
        state, [](size_t n) { return operator new(n); }, [](void* p) { operator delete(p); });
}

void BM_TempStack(benchmark::State& state)
{
    GetMemoryManager().CreateThreadTempAllocator(256 * 1024);
    void* blocks[kBatch];
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
            blocks[i] = AllocateLabelled(16 + (i & 7) * 8, kMemDefaultTemp, __FILE__, __LINE__);
        benchmark::DoNotOptimize(blocks);
        for (int i = kBatch; i-- > 0;)
            FreeLabelled(blocks[i], kMemDefaultTemp);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// The allocators alone, without the memory manager's label dispatch and owner search.
void BM_StackAllocatorDirect(benchmark::State& state)
{
    StackAllocator stack(256 * 1024, "ALLOC_TEMP_THREAD");
    void* blocks[kBatch];
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
            blocks[i] = stack.Allocate(16 + (i & 7) * 8, 16);
        benchmark::DoNotOptimize(blocks);
        for (int i = kBatch; i-- > 0;)
            stack.Deallocate(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_DefaultAllocatorDirect(benchmark::State& state)
{
    static VantleDefaultAllocator allocator("bench");
    AllocFreeBatch(
        state, [](size_t n) { return allocator.Allocate(n, 16); }, [](void* p) { allocator.Deallocate(p); });
}

void BM_MemoryPool(benchmark::State& state)
{
    MemoryPool pool(false, "mempoolalloc", 56, 32 * 1024, kMemPoolAlloc);
    AllocFreeBatch(
        state, [&](size_t) { return pool.Allocate(56); }, [&](void* p) { pool.Deallocate(p); });
}

BENCHMARK(BM_Malloc)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_LabelledDefault)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_GlobalNew)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_TempStack);
BENCHMARK(BM_StackAllocatorDirect);
BENCHMARK(BM_DefaultAllocatorDirect)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_MemoryPool);
} // namespace

BENCHMARK_MAIN();
