#include "Runtime/Allocator/StackAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
uintptr_t AlignUp(uintptr_t v, size_t a)
{
    return (v + a - 1) & ~uintptr_t(a - 1);
}

// The stack allocator's rules written out plainly: where each allocation goes (top = the last allocation's
// end, raised to the alignment; 16-byte header raised to it; in the block only when the total strictly fits),
// and the counters as sums over the chain. The allocator keeps shortcuts for these (the next place and the
// block's bytes kept below it, the bytes below in each header, the count taken from the chain): every step is
// compared.
class StackModel
{
public:
    struct Entry
    {
        char* p;
        size_t size;
        bool flagged;
        bool heap;
    };

    StackModel(StackAllocator& s, uintptr_t block, size_t blockSize)
        : m_S(s), m_Block(block), m_End(block + blockSize)
    {
    }

    char* Allocate(size_t size, int align)
    {
        const bool inBlock = Fits(size, align);
        char* p = static_cast<char*>(m_S.Allocate(size, align));
        EXPECT_NE(p, nullptr);
        EXPECT_EQ(uintptr_t(p) % align, 0u);
        if (inBlock)
            EXPECT_EQ(uintptr_t(p), Candidate(align) + HeaderSpace(align))
                << "size " << size << " align " << align;
        else
            EXPECT_FALSE(InBlock(p)) << "size " << size << " align " << align;
        m_Chain.push_back({p, size, false, !inBlock});
        RaisePeak();
        return p;
    }

    void Free(size_t index)
    {
        Entry& e = m_Chain[index];
        m_S.Deallocate(e.p);
        e.flagged = true;
        while (!m_Chain.empty() && m_Chain.back().flagged)
            m_Chain.pop_back();
    }

    // Only the last allocation in the block may grow in place; otherwise the bytes move.
    void Reallocate(size_t index, size_t size, int align)
    {
        Entry e = m_Chain[index];
        const bool last = index + 1 == m_Chain.size();
        char* q = static_cast<char*>(m_S.Reallocate(e.p, size, align));
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(uintptr_t(q) % align, 0u);
        if (e.heap)
        {
            m_Chain[index].p = q;
            m_Chain[index].size = size;
            RaisePeak();
            return;
        }
        if (last && uintptr_t(e.p) % align == 0)
        {
            const uintptr_t top = AlignUp(uintptr_t(e.p) + e.size, align);
            const size_t room = top < m_End ? m_End - top : 0;
            if (size < e.size + room)
            {
                EXPECT_EQ(q, e.p);
                m_Chain[index].size = size;
                RaisePeak();
                return;
            }
        }
        const bool inBlock = Fits(size, align);
        if (inBlock)
        {
            EXPECT_EQ(uintptr_t(q), Candidate(align) + HeaderSpace(align));
        }
        m_Chain.push_back({q, size, false, !inBlock});
        RaisePeak();
        // The old place is only flagged while the new allocation lies above it.
        m_Chain[index].flagged = true;
    }

    void Check() const
    {
        size_t used = 0, count = 0;
        for (const Entry& e : m_Chain)
            if (!e.flagged)
            {
                used += e.size;
                count++;
                EXPECT_TRUE(m_S.Owns(e.p));
                EXPECT_EQ(m_S.GetAllocationSize(e.p), e.size);
            }
        EXPECT_EQ(m_S.GetUsedBytes(), used);
        EXPECT_EQ(m_S.GetAllocationCount(), count);
        EXPECT_EQ(m_S.GetBookKeepingBytes(), count * StackAllocator::kHeaderSize);
        EXPECT_EQ(m_S.GetPeakUsedBytes(), m_Peak);
        EXPECT_EQ(m_S.Owns(m_Chain.empty() ? nullptr : m_Chain.back().p), !m_Chain.empty());
    }

    std::vector<Entry> m_Chain;

private:
    static size_t HeaderSpace(int align) { return AlignUp(StackAllocator::kHeaderSize, align); }
    uintptr_t Top() const
    {
        return m_Chain.empty() ? m_Block : uintptr_t(m_Chain.back().p) + m_Chain.back().size;
    }
    uintptr_t Candidate(int align) const { return AlignUp(Top(), align); }
    bool InBlock(const void* p) const { return uintptr_t(p) >= m_Block && uintptr_t(p) < m_End; }
    bool Fits(size_t size, int align) const
    {
        if (!m_Chain.empty() && m_Chain.back().heap)
            return false;
        const uintptr_t candidate = Candidate(align);
        const size_t total = AlignUp(size + HeaderSpace(align), align);
        return candidate >= m_Block && candidate < m_End && total < m_End - candidate;
    }
    void RaisePeak()
    {
        size_t used = 0;
        for (const Entry& e : m_Chain)
            if (!e.flagged)
                used += e.size;
        m_Peak = std::max(m_Peak, used);
    }

    StackAllocator& m_S;
    uintptr_t m_Block;
    uintptr_t m_End;
    size_t m_Peak = 0;
};

// The last allocation ends 5 bytes before a block end that is not a multiple of 16: its end raised to 16
// lies past the block, so what follows goes to the heap and nothing is written past the block.
TEST(StackAllocatorModel, NothingIsPlacedPastABlockEndOffSixteen)
{
    constexpr size_t kBlockSize = 2045;
    StackAllocator s(kBlockSize, "ALLOC_TEMP_THREAD");
    void* first = s.Allocate(16, 16);
    const uintptr_t block = uintptr_t(s.GetAllocationRecord(first));
    s.Deallocate(first);
    StackModel model(s, block, kBlockSize);
    model.Allocate(16, 16);
    model.Allocate(1968, 16); // ends at 2016
    model.Allocate(8, 8);     // ends at 2040
    ASSERT_EQ(uintptr_t(model.m_Chain.back().p) + 8, block + 2040);
    model.Allocate(0, 16);
    model.Allocate(8, 16);
    EXPECT_TRUE(model.m_Chain[3].heap && model.m_Chain[4].heap);
    model.Check();
    for (size_t i = model.m_Chain.size(); i-- > 0;)
    {
        model.Free(i);
        model.Check();
    }
}

// Random runs of allocations (alignments 4 to 64, sizes up to a fifth of the block, some past it), frees in
// and out of order and reallocations, each step compared with the rules; the block overflows to the heap
// and comes back many times in each run; also in a block whose end is not a multiple of 16, where the
// last allocation's end raised to 16 can lie past the block.
TEST(StackAllocatorModel, EveryStepMatchesTheRules)
{
    for (const size_t kBlockSize : {size_t(2048), size_t(2045)})
        for (uint32_t seed : {1u, 7u, 42u, 1234u, 99991u})
        {
            StackAllocator s(kBlockSize, "ALLOC_TEMP_THREAD");
            // The first allocation at 16 starts the block: its header is the block start.
            void* first = s.Allocate(16, 16);
            const uintptr_t block = uintptr_t(s.GetAllocationRecord(first));
            ASSERT_EQ(block % 16, 0u);
            s.Deallocate(first);
            EXPECT_EQ(s.GetPeakUsedBytes(), 16u);

            StackModel model(s, block, kBlockSize);
            model.Allocate(16, 16); // the peak so far, as the allocator counted it
            uint32_t rng = seed;
            auto next = [&rng](uint32_t n)
            {
                rng = rng * 1664525u + 1013904223u;
                return (rng >> 8) % n;
            };
            const int aligns[] = {16, 16, 16, 8, 4, 32, 64};
            for (int step = 0; step < 3000 && !::testing::Test::HasFailure(); ++step)
            {
                const uint32_t op = next(100);
                const size_t live = model.m_Chain.size();
                if (op < 50 || live == 0)
                {
                    size_t size = next(10) == 0 ? kBlockSize / 2 + next(kBlockSize) : next(kBlockSize / 5);
                    model.Allocate(size, aligns[next(7)]);
                }
                else if (op < 85)
                {
                    model.Free(live - 1);
                }
                else
                {
                    const size_t i = next(uint32_t(live));
                    if (model.m_Chain[i].flagged)
                        continue;
                    if (op < 93)
                        model.Free(i);
                    else
                        model.Reallocate(i, next(kBlockSize / 3), aligns[next(7)]);
                }
                model.Check();
            }
            while (!model.m_Chain.empty())
            {
                size_t i = model.m_Chain.size() - 1;
                while (model.m_Chain[i].flagged)
                    --i;
                model.Free(i);
            }
            model.Check();
            EXPECT_EQ(s.GetUsedBytes(), 0u);
        }
}
} // namespace
