#include "Runtime/Allocator/VantleDefaultAllocator.h"
#include "Runtime/Threads/Thread.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

namespace
{
// Small blocks of a cached allocator live in slots of its own address range; ownership of them is
// decided by the range, the slot grid of the page and the header, never by a search.
TEST(DefaultAllocatorSlots, OwnershipIsExact)
{
    VantleDefaultAllocator a("slots");
    VantleDefaultAllocator b("other");
    a.EnableThreadCache();
    b.EnableThreadCache();
    char* p = static_cast<char*>(a.Allocate(100, 16));
    char* q = static_cast<char*>(a.Allocate(100, 16));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    EXPECT_TRUE(a.Owns(p));
    EXPECT_FALSE(b.Owns(p));
    for (size_t offset : {size_t(1), size_t(8), size_t(16), size_t(64), size_t(128), size_t(256)})
        EXPECT_FALSE(a.Owns(p + offset)) << offset; // inside a slot, or a slot nobody holds
    EXPECT_FALSE(a.Owns(p - 16));
    int onStack = 0;
    EXPECT_FALSE(a.Owns(&onStack));
    EXPECT_FALSE(a.TryDeallocate(&onStack));
    EXPECT_EQ(a.GetAllocationSize(p), 100u);
    EXPECT_EQ(a.GetUsedBytes(), 200u);

    // Freed: not owned, a second free is refused, through either path.
    a.Deallocate(p);
    EXPECT_FALSE(a.Owns(p));
    EXPECT_FALSE(a.TryDeallocate(p));
    EXPECT_FALSE(a.FreeCached(p));
    EXPECT_FALSE(b.TryDeallocate(q));
    EXPECT_FALSE(b.FreeCached(q));
    EXPECT_TRUE(a.Owns(q));

    // The cached path hands out and takes back the same slots, with the same counts.
    void* again = a.AllocateCached(90);
    EXPECT_EQ(again, p);
    EXPECT_EQ(a.GetAllocationSize(again), 90u);
    EXPECT_EQ(a.AllocateCached(0), nullptr);
    EXPECT_EQ(a.AllocateCached(VantleDefaultAllocator::kSmallMaxSize + 1), nullptr);
    EXPECT_TRUE(a.FreeCached(again));
    EXPECT_FALSE(a.FreeCached(again));
    EXPECT_TRUE(a.FreeCached(q));
    EXPECT_EQ(a.GetUsedBytes(), 0u);
    EXPECT_EQ(a.GetAllocationCount(), 0u);
}

TEST(DefaultAllocatorSlots, ManyPagesReallocationAndOtherThreads)
{
    VantleDefaultAllocator a("slots");
    a.EnableThreadCache();
    // Enough 240-byte blocks for several pages; all distinct, aligned and owned.
    std::vector<char*> blocks;
    std::set<char*> distinct;
    for (int i = 0; i < 3000; ++i)
    {
        char* p = static_cast<char*>(a.Allocate(240, 16));
        ASSERT_NE(p, nullptr);
        memset(p, i & 0xFF, 240);
        blocks.push_back(p);
        distinct.insert(p);
    }
    EXPECT_EQ(distinct.size(), blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        ASSERT_TRUE(a.Owns(blocks[i]));
        ASSERT_EQ(static_cast<unsigned char>(blocks[i][239]), i & 0xFF);
    }

    // Within its slot a block grows in place; past it, it moves and keeps its bytes.
    char* first = blocks[0];
    EXPECT_EQ(a.Reallocate(first, 200, 16), first);
    char* moved = static_cast<char*>(a.Reallocate(first, 5000, 16));
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, first);
    EXPECT_FALSE(a.Owns(first));
    EXPECT_TRUE(a.Owns(moved));
    EXPECT_EQ(static_cast<unsigned char>(moved[199]), 0u);
    blocks[0] = moved;

    // Blocks freed by another thread go to that thread's cache and back to the allocator when it ends.
    static VantleDefaultAllocator* shared;
    static std::vector<char*>* toFree;
    shared = &a;
    toFree = &blocks;
    Thread t;
    t.Run(
        [](void*) -> void*
        {
            for (char* p : *toFree)
                shared->Deallocate(p);
            return nullptr;
        },
        nullptr);
    t.WaitForExit(false);
    EXPECT_EQ(a.GetUsedBytes(), 0u);
    EXPECT_EQ(a.GetAllocationCount(), 0u);
    for (char* p : blocks)
        ASSERT_FALSE(a.Owns(p));
    // Their slots serve new requests.
    char* reused = static_cast<char*>(a.Allocate(240, 16));
    EXPECT_NE(distinct.find(reused), distinct.end());
    a.Deallocate(reused);
}
} // namespace
