/*
 * Checks the memory manager, the default allocator, the stack allocator and its per-thread front.
 * The manager tests run on the global instance and judge it by names, ownership, byte counts and
 * captured log messages, while the default and stack allocator tests build their own and can
 * expect exact totals. The stack tests share a fixture whose 1024-byte block is small enough for a
 * few requests to push the chain onto the heap. Tests that depend on thread state or contention
 * start their own Thread and wait for it to end.
 */
#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/StackAllocator.h"
#include "Runtime/Allocator/TLSAllocator.h"
#include "Runtime/Allocator/VantleDefaultAllocator.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace
{
MemoryManager& MM()
{
    return GetMemoryManager();
}

TEST(MemoryManager, LabelTableChoosesAllocators)
{
    struct Case
    {
        MemLabelId label;
        const char* allocator;
    } cases[] = {{kMemDefault, "ALLOC_DEFAULT"},      {kMemSTL, "ALLOC_DEFAULT"},
                 {kMemNewDelete, "IOS new_delete"},   {kMemBaseObject, "ALLOC_GAMEOBJECT"},
                 {kMemVertexData, "ALLOC_GFX"},       {kMemTexture, "ALLOC_GFX"},
                 {kMemParticles, "ALLOC_DEFAULT"},    {kMemMemoryProfilerString, "ALLOC_PROFILER"},
                 {kMemPS3RSXBuffers, "ALLOC_DEFAULT"}};
    for (const Case& c : cases)
        EXPECT_STREQ(MM().GetAllocator(c.label)->GetName(), c.allocator) << GetMemLabelName(c.label);
    // A label number with no entry gives null instead of falling back to the default allocator.
    EXPECT_EQ(MM().GetAllocator(kMemLabelCount), nullptr);
    EXPECT_EQ(MM().GetAllocator(500), nullptr);

    // Numbers on both sides of the separator at 73: the ones checked just above it carry a plain
    // label's name with Temp behind it, and 200 is named Custom instead of failing.
    EXPECT_STREQ(GetMemLabelName(74), "DefaultTemp");
    EXPECT_STREQ(GetMemLabelName(108), "TempOverflowTemp");
    EXPECT_STREQ(GetMemLabelName(113), "MemoryProfilerStringTemp");
    EXPECT_STREQ(GetMemLabelName(146), "PS3RSXBuffersTemp");
    EXPECT_STREQ(GetMemLabelName(73), "MemLabelSeperator");
    EXPECT_STREQ(GetMemLabelName(43), "STL");
    EXPECT_STREQ(GetMemLabelName(200), "Custom");
}

TEST(MemoryManager, ZeroSizesAndNull)
{
    ScopedLogCapture log;
    // Null is the right answer for zero bytes, so the capture has to stay empty: null alone must
    // not be taken for running out of memory.
    EXPECT_EQ(AllocateLabelled(0, kMemDefault, __FILE__, __LINE__), nullptr);
    EXPECT_EQ(ReallocateLabelled(nullptr, 0, 16, kMemDefault, 0, __FILE__, __LINE__), nullptr);
    FreeLabelled(nullptr, kMemDefault);
    EXPECT_EQ(log.Count(), 0u) << "no out-of-memory report for empty requests";

    // C++ requires a non-null pointer from new even for zero elements, so this path cannot return
    // null as the labelled calls do.
    char* p = new char[0];
    ASSERT_NE(p, nullptr);
    EXPECT_GE(MM().GetAllocator(kMemNewDelete)->GetAllocationSize(p), 4u);
    delete[] p;
}

TEST(MemoryManager, FreeUnderWrongLabelFindsTheOwner)
{
    BaseAllocator* gfx = MM().GetAllocator(kMemTexture);
    size_t before = gfx->GetUsedBytes();
    void* p = VANTLE_MALLOC(kMemTexture, 100);
    EXPECT_EQ(gfx->GetUsedBytes(), before + 100);
    EXPECT_TRUE(gfx->Owns(p));
    EXPECT_FALSE(MM().GetAllocator(kMemDefault)->Owns(p));
    EXPECT_EQ(MM().FindAllocatorOwning(p), gfx);
    // Freed under a label whose allocator does not own it; the count dropping back shows that the
    // owner was looked up.
    VANTLE_FREE(kMemDefault, p);
    EXPECT_EQ(gfx->GetUsedBytes(), before);
}

TEST(MemoryManager, ForeignPointersAndDoubleFreesAreLoggedNotFreed)
{
    ScopedLogCapture log;
    int onStack = 0;
    void* fromMalloc = malloc(32);
    FreeLabelled(&onStack, kMemDefault);
    FreeLabelled(fromMalloc, kMemDefault);
    // One message for each foreign pointer. The malloc block is still live, which is why it can go
    // to free below.
    EXPECT_EQ(log.Count(), 2u);
    EXPECT_TRUE(log.Contains("no allocator owns"));
    free(fromMalloc);

    void* p = VANTLE_MALLOC(kMemDefault, 48);
    VANTLE_FREE(kMemDefault, p);
    VANTLE_FREE(kMemDefault, p);
    EXPECT_EQ(log.Count(), 3u);

    int* q = new int(5);
    delete q;
    // The operator is called directly because the int is already gone. The global operators report
    // a second free as the labelled calls do, which brings the count to 4.
    operator delete(q);
    EXPECT_EQ(log.Count(), 4u);

    EXPECT_EQ(ReallocateLabelled(&onStack, 64, 16, kMemDefault, 0, __FILE__, __LINE__), nullptr);
    EXPECT_TRUE(log.Contains("Reallocating a pointer"));
}

TEST(MemoryManager, OversizedRequestsAreRefusedWithTheReport)
{
    ScopedLogCapture log;
    // This is the 2147483648B of the report; the cast keeps the shift out of int, where the value
    // would not fit.
    size_t huge = size_t(1) << 31;
    EXPECT_EQ(AllocateLabelled(huge, kMemDefault, "Here.cpp", 77), nullptr);
    ASSERT_EQ(log.Count(), 1u);
    const std::string& report = ScopedLogCapture::Messages()[0];
    EXPECT_NE(report.find("Could not allocate memory: System out of memory!\n"), std::string::npos);
    EXPECT_NE(report.find("Trying to allocate: 2147483648B with 16 alignment. MemoryLabel: Default\n"),
              std::string::npos);
    EXPECT_NE(report.find("Allocation happend at: Line:77 in Here.cpp\n"), std::string::npos);
    EXPECT_NE(report.find("Memory overview\n\n"), std::string::npos);
    for (const char* name : {"ALLOC_TEMP_THREAD", "ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT",
                             "ALLOC_GFX", "ALLOC_PROFILER"})
        EXPECT_NE(report.find(std::string("[ ") + name + " ]"), std::string::npos) << name;
    EXPECT_NE(report.find("[ IOS new_delete ] used: 0B | peak: 0B | reserved: 0B \n"), std::string::npos);
    EXPECT_NE(report.find("Size           |  Num Used|  Num Free|\n"), std::string::npos);

    // The option only silences the report: the result is null either way and the count stays at 1.
    EXPECT_EQ(AllocateLabelledAligned(huge, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory, "", 0),
              nullptr);
    EXPECT_EQ(log.Count(), 1u) << "may-fail requests come back silently";

    void* p = VANTLE_MALLOC(kMemDefault, 16);
    // A failed reallocation must not free its input, or a caller that keeps the old pointer would
    // lose its data. StackAllocator::Reallocate relies on this when it moves bytes back.
    EXPECT_EQ(ReallocateLabelled(p, huge, 16, kMemDefault, 0, "", 0), nullptr);
    EXPECT_TRUE(MM().GetAllocator(kMemDefault)->Owns(p)) << "the old block stays valid";
    VANTLE_FREE(kMemDefault, p);

    // Plain new reports and throws; the nothrow form turns the same refusal into null.
    EXPECT_THROW((void)operator new(huge), std::bad_alloc);
    EXPECT_TRUE(log.Contains("MemoryLabel: NewDelete"));
    EXPECT_EQ(operator new(huge, std::nothrow), nullptr);
}

TEST(MemoryManager, TempLabelWithoutThreadAllocatorUsesDefault)
{
    // The temp allocator belongs to a thread, so it is removed on a separate one and the main
    // thread keeps its stack.
    Thread t;
    t.Run(
        [](void*) -> void*
        {
            // Engine threads get a stack allocator; take it away to see the fallback.
            MM().DestroyThreadTempAllocator();
            BaseAllocator* def = MM().GetAllocator(kMemDefault);
            EXPECT_EQ(MM().GetAllocator(kMemDefaultTemp), def);
            void* p = VANTLE_MALLOC(kMemDefaultTemp, 64);
            EXPECT_TRUE(def->Owns(p));
            VANTLE_FREE(kMemDefaultTemp, p);
            EXPECT_FALSE(def->Owns(p));
            return nullptr;
        },
        nullptr);
    t.WaitForExit(false);
}

TEST(DefaultAllocator, HeaderAlignmentAndCounters)
{
    VantleDefaultAllocator a("test");
    void* warm = a.Allocate(16, 16);
    // The address table's nodes count too, and p may start a region of its own: the header's bytes alone.
    const size_t headersBefore = a.GetBookKeepingBytes() - a.GetTableBytes();
    void* p = a.Allocate(16, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    EXPECT_EQ(a.GetUsedBytes(), 32u);
    // These 23 bytes come from p alone, since headersBefore was taken with warm already live.
    EXPECT_EQ(a.GetBookKeepingBytes() - a.GetTableBytes() - headersBefore, 23u);
    EXPECT_EQ(a.GetAllocationSize(p), 16u);
    EXPECT_TRUE(a.Owns(p));
    EXPECT_FALSE(a.Owns(static_cast<char*>(p) + 1));
    EXPECT_FALSE(a.Owns(static_cast<char*>(p) + 8));
    a.Deallocate(p);
    a.Deallocate(warm);
    EXPECT_EQ(a.GetUsedBytes(), 0u);
    // The peak keeps the 16 + 16 bytes that were live together, even after both are freed.
    EXPECT_EQ(a.GetPeakUsedBytes(), 32u);
    EXPECT_EQ(a.GetAllocationCount(), 0u);
}

TEST(DefaultAllocator, AlignmentsAndReallocationKeepBytes)
{
    VantleDefaultAllocator a("test");
    for (int align : {4, 8, 16, 32, 64, 256, 4096})
    {
        unsigned char* p = static_cast<unsigned char*>(a.Allocate(100, align));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % align, 0u) << align;
        for (int i = 0; i < 100; ++i)
            p[i] = (unsigned char)(i * 7);
        // Grow, shrink and grow again, each from the last result. The step to 60 cuts off the
        // rest, so only the first 60 of the 100 bytes can be checked throughout.
        for (size_t size : {size_t(40000), size_t(60), size_t(100000)})
        {
            unsigned char* q = static_cast<unsigned char*>(a.Reallocate(p, size, align));
            ASSERT_NE(q, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(q) % align, 0u);
            for (int i = 0; i < 60; ++i)
                ASSERT_EQ(q[i], (unsigned char)(i * 7)) << "align " << align << " size " << size;
            EXPECT_EQ(a.GetAllocationSize(q), size);
            // The block may stay in place; only when it moves must the old address be forgotten.
            if (q != p)
            {
                EXPECT_FALSE(a.Owns(p));
            }
            p = q;
        }
        a.Deallocate(p);
    }
    EXPECT_EQ(a.GetUsedBytes(), 0u);
    EXPECT_EQ(a.Allocate(16, 3), nullptr) << "alignment must be a power of two";
}

// Reallocation on one thread must never undo another thread's registration of a re-issued address.
TEST(DefaultAllocator, ConcurrentReallocationKeepsOwnershipExact)
{
    static VantleDefaultAllocator a("shared");
    constexpr int kThreads = 4;
    Thread threads[kThreads];
    static std::atomic<int> failures{0};
    for (Thread& t : threads)
        t.Run(
            [](void*) -> void*
            {
                std::vector<void*> live;
                for (int i = 0; i < 20000; ++i)
                {
                    // Allocate, reallocate and free take turns, so each thread holds at most one
                    // block, and a freed address can come out again on another thread. 19999 % 3
                    // is 1, so the run ends on a reallocation with one block left for the final
                    // loop.
                    int op = i % 3;
                    if (op == 0 || live.empty())
                        live.push_back(a.Allocate(16 + (i % 200), 16));
                    else if (op == 1)
                    {
                        size_t k = i % live.size();
                        void* q = a.Reallocate(live[k], 16 + (i * 13 % 500), 16);
                        if (!q)
                            ++failures;
                        live[k] = q;
                    }
                    else
                    {
                        size_t k = (i * 7) % live.size();
                        a.Deallocate(live[k]);
                        live[k] = live.back();
                        live.pop_back();
                    }
                    for (void* p : live)
                        if (i % 1000 == 0 && !a.Owns(p))
                            ++failures;
                }
                for (void* p : live)
                {
                    if (!a.Owns(p))
                        ++failures;
                    a.Deallocate(p);
                }
                return nullptr;
            },
            nullptr);
    for (Thread& t : threads)
        t.WaitForExit(false);
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(a.GetUsedBytes(), 0u);
    EXPECT_EQ(a.GetAllocationCount(), 0u);
}

TEST(DefaultAllocator, ThreadCacheReusesBlocksAndStillCatchesDoubleFrees)
{
    VantleDefaultAllocator a("cached");
    a.EnableThreadCache();
    void* p = a.Allocate(40, 16);
    a.Deallocate(p);
    EXPECT_FALSE(a.Owns(p)) << "a cached block is not owned";
    EXPECT_FALSE(a.TryDeallocate(p)) << "second free is caught";
    EXPECT_EQ(a.GetUsedBytes(), 0u);
    // 48 bytes are asked for where 40 were freed: the block is reused, and the size it reports has
    // to be the new one.
    void* q = a.Allocate(48, 16);
    EXPECT_EQ(q, p) << "same size class comes back from the cache";
    EXPECT_EQ(a.GetAllocationSize(q), 48u);
    void* grown = a.Reallocate(q, 4000, 16);
    ASSERT_NE(grown, nullptr);
    a.Deallocate(grown);
    void* big = a.Allocate(600, 16);
    void* aligned = a.Allocate(40, 64);
    a.Deallocate(big);
    a.Deallocate(aligned);
    EXPECT_EQ(a.GetUsedBytes(), 0u);
    std::vector<void*> many;
    for (int i = 0; i < 100; ++i)
        many.push_back(a.Allocate(16, 16));
    for (void* m : many)
        a.Deallocate(m);
    // Freed blocks may wait in the cache until this call; after it none may turn up as owned or
    // count as allocated.
    a.FlushThreadCache();
    for (void* m : many)
        EXPECT_FALSE(a.Owns(m));
    EXPECT_EQ(a.GetAllocationCount(), 0u);
}

class StackAllocatorTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so every one starts with an empty stack.
    StackAllocator s{1024, "ALLOC_TEMP_THREAD"};
};

TEST_F(StackAllocatorTest, OutOfOrderFreeWaitsForTheAllocationsAbove)
{
    void* a = s.Allocate(100, 16);
    void* b = s.Allocate(100, 16);
    EXPECT_EQ(s.GetUsedBytes(), 200u);
    // With b above it, a is only flagged: its 100 bytes leave the used count while its place stays
    // taken.
    s.Deallocate(a);
    EXPECT_EQ(s.GetUsedBytes(), 100u);
    EXPECT_TRUE(s.Owns(a)) << "memory stays taken until b goes";
    void* c = s.Allocate(10, 16);
    EXPECT_GT(c, b);
    s.Deallocate(c);
    // Pops b and then the flagged a under it, which empties the chain; an empty stack owns
    // nothing.
    s.Deallocate(b);
    EXPECT_EQ(s.GetUsedBytes(), 0u);
    EXPECT_FALSE(s.Owns(a));
    EXPECT_EQ(s.Allocate(100, 16), a) << "the whole stack unwound";
}

TEST_F(StackAllocatorTest, OverflowGoesToTheHeapAndComesBack)
{
    void* inBlock = s.Allocate(600, 16);
    // Counted from a block start on a multiple of 16, the first allocation ends at 616. The next
    // header could start at 624, but that leaves 400 bytes for a total of 624, so this goes to the
    // heap.
    void* overflow = s.Allocate(600, 16);
    void* after = s.Allocate(8, 16);
    BaseAllocator* def = GetMemoryManager().GetAllocator(kMemTempOverflow);
    auto inside = [&](void* p)
    { return p >= s.GetAllocationRecord(inBlock) && (char*)p < (char*)inBlock + 1024; };
    EXPECT_TRUE(inside(inBlock));
    EXPECT_FALSE(inside(overflow));
    EXPECT_FALSE(inside(after)) << "once on the heap, later allocations follow";
    EXPECT_TRUE(s.Owns(overflow));
    EXPECT_TRUE(s.Owns(after));
    EXPECT_TRUE(def->Owns(s.GetAllocationRecord(overflow)) || def->GetUsedBytes() > 0);
    s.Deallocate(after);
    s.Deallocate(overflow);
    EXPECT_FALSE(s.Owns(overflow));
    // With the last heap allocation gone, the next place returns from its parked spot to just
    // behind inBlock.
    void* back = s.Allocate(8, 16);
    EXPECT_TRUE(inside(back));
    s.Deallocate(back);
    s.Deallocate(inBlock);
    EXPECT_EQ(s.GetUsedBytes(), 0u);
}

TEST_F(StackAllocatorTest, ReallocationInPlaceOnlyWhileRoomRemains)
{
    char* a = static_cast<char*>(s.Allocate(100, 16));
    memset(a, 'x', 100);
    EXPECT_EQ(s.Reallocate(a, 400, 16), a) << "grows in place";
    EXPECT_EQ(s.GetUsedBytes(), 400u);
    // Too big for the block, so the bytes are copied to the heap and a stays below, flagged: a
    // chain of 5400 less 400 freed early gives 5000 used.
    char* big = static_cast<char*>(s.Reallocate(a, 5000, 16));
    ASSERT_NE(big, a);
    EXPECT_EQ(big[99], 'x');
    EXPECT_EQ(s.GetUsedBytes(), 5000u);
    char* bigger = static_cast<char*>(s.Reallocate(big, 9000, 16));
    EXPECT_EQ(bigger[0], 'x');
    s.Deallocate(bigger);
    EXPECT_EQ(s.GetUsedBytes(), 0u);
    EXPECT_EQ(s.Allocate(16, 16), a) << "old place released once nothing above it lives";
}

TEST_F(StackAllocatorTest, ReallocatingAnOverflowBelowTheTopRelinksTheChain)
{
    s.Allocate(900, 16);
    char* low = static_cast<char*>(s.Allocate(200, 16)); // heap
    char* top = static_cast<char*>(s.Allocate(50, 16));  // heap
    memset(low, 'k', 200);
    // top links to low, so that link has to follow when low's block moves. A stale one would lead
    // the chain to freed memory once top is popped.
    char* moved = static_cast<char*>(s.Reallocate(low, 20000, 16));
    EXPECT_EQ(moved[199], 'k');
    EXPECT_TRUE(s.Owns(moved));
    s.Deallocate(top);
    s.Deallocate(moved);
    EXPECT_EQ(s.GetUsedBytes(), 900u);
}

// A heap allocation moved to a smaller alignment keeps its bytes: its header and bytes go down while the old
// block still holds them (moved after the shrink, they were read from past the new block's end).
TEST_F(StackAllocatorTest, AnOverflowReallocatedToASmallerAlignmentKeepsItsBytes)
{
    void* inBlock = s.Allocate(900, 16);
    char* wide = static_cast<char*>(s.Allocate(200, 256)); // heap
    ASSERT_EQ(0u, uintptr_t(wide) % 256);
    for (int i = 0; i < 200; i++)
        wide[i] = char(i);
    // At alignment 256 the bytes start at offset 256 of the heap block, at 16 they start at offset
    // 16. The new block is only 64 bytes, so the header and the first 40 bytes have to move down
    // before it shrinks.
    char* narrow = static_cast<char*>(s.Reallocate(wide, 40, 16));
    ASSERT_NE(nullptr, narrow);
    for (int i = 0; i < 40; i++)
        EXPECT_EQ(char(i), narrow[i]) << i;
    EXPECT_EQ(40u, s.GetAllocationSize(narrow));
    EXPECT_EQ(940u, s.GetUsedBytes());
    EXPECT_TRUE(s.Owns(narrow));
    s.Deallocate(narrow);
    s.Deallocate(inBlock);
    EXPECT_EQ(0u, s.GetUsedBytes());
    EXPECT_EQ(0u, s.GetAllocationCount());
}

TEST(TLSAllocator, ReportsTheCallingThreadsStackButNoPeak)
{
    BaseAllocator* tls = GetMemoryManager().GetAllocatorAt(0);
    ASSERT_STREQ(tls->GetName(), "ALLOC_TEMP_THREAD");
    Thread t;
    t.Run(
        [](void*) -> void*
        {
            BaseAllocator* w = GetMemoryManager().GetAllocatorAt(0);
            // The object is the one the main thread sees, but its answers come from the worker's
            // own 128 KB stack, hence exactly 1000 used bytes below.
            EXPECT_EQ(w->GetReservedBytes(), 128u * 1024u);
            void* p = VANTLE_MALLOC(kMemDefaultTemp, 1000);
            EXPECT_EQ(w->GetUsedBytes(), 1000u);
            EXPECT_TRUE(w->Owns(p));
            VANTLE_FREE(kMemDefaultTemp, p);
            // TLSAllocator does not override GetPeakUsedBytes, so the peak its stack recorded does
            // not show here.
            EXPECT_EQ(w->GetPeakUsedBytes(), 0u);
            return nullptr;
        },
        nullptr);
    t.WaitForExit(false);
}
} // namespace
