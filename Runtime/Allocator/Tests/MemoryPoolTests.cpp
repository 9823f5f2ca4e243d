/*
 * Checks the pool's element size, its growth by blocks, its last-in, first-out reuse and its
 * refusal of requests larger than an element.
 */
#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
TEST(MemoryPool, SmallElementsHoldALink)
{
    MemoryPool pool(false, "mempoolalloc", 2, 32 * 1024, kMemPoolAlloc);
    // The 2 bytes asked for are raised to a pointer's size; with 8-byte pointers a block then
    // holds 32768 / 8 = 4096 elements.
    EXPECT_EQ(pool.GetElementSize(), sizeof(void*));
    EXPECT_EQ(pool.GetElementsPerBlock(), 32u * 1024 / sizeof(void*));
}

TEST(MemoryPool, ReusesMostRecentlyReleasedAndGrowsByBlocks)
{
    MemoryPool pool(false, "mempoolalloc", 56, 56 * 4, kMemPoolAlloc);
    std::set<void*> seen;
    void* e[9];
    for (void*& p : e)
    {
        p = pool.Allocate(56);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(seen.insert(p).second);
    }
    // A block holds four elements, so nine need three blocks: 4 + 4 + 1.
    EXPECT_EQ(pool.GetBlockCount(), 3u);
    EXPECT_EQ(static_cast<char*>(e[1]) - static_cast<char*>(e[0]), 56) << "handed out in address order";
    pool.Deallocate(e[3]);
    pool.Deallocate(e[7]);
    // e[7] was released last, so it comes back first, even for a request smaller than the element.
    EXPECT_EQ(pool.Allocate(10), e[7]);
    EXPECT_EQ(pool.Allocate(56), e[3]);
    pool.Deallocate(nullptr);
}

TEST(MemoryPool, OversizedRequestIsRefused)
{
    ScopedLogCapture log;
    MemoryPool pool(false, "Remapper pool", 24, 16 * 1024, kMemPoolAlloc);
    EXPECT_EQ(pool.Allocate(25), nullptr);
    EXPECT_TRUE(log.Contains("requested larger amount than block size! requested: 25, blocksize: 24"));
}
} // namespace
