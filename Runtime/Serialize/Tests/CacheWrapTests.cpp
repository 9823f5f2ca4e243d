/*
 * Checks the cached reader and writer together with the memory and file classes that lend them
 * blocks. The reader tests count block locks, direct reads and log messages, so they pin down how
 * bytes are fetched as well as their values. A round trip then joins writer and reader over
 * several block sizes. The remaining tests drive sinks and sources directly through LockBlock and
 * UnlockBlock, with lengths chosen to fall on or just past a block edge.
 */
#include "Runtime/Serialize/CacheWrap.h"
#include "Runtime/Serialize/Tests/SerializeTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace
{
// The common tail of the out-of-range message. Tests count it by substring, because one bad read
// can log it once for the range end and once for the source end.
const char* const kCorrupted = "is corrupted! Remove it and launch vantle again!\n[Position out of bounds!]";

TEST(CachedStreamReader, FixedSizeReadsUseTheLockedBlockUntilItsLastByte)
{
    RecordingSource source(CountingBytes(32), 8);
    CachedStreamReader reader;
    reader.Init(source, 4, 28);
    UInt32 value = 0;
    // The read ends exactly at the block's edge, and block 1 must not be locked yet. The writer
    // differs: it takes the next block as soon as one is full.
    reader.Read(value); // bytes 4..7: the last four bytes of block 0
    EXPECT_EQ(source.lockedBlocks, std::vector<size_t>{0});
    EXPECT_EQ(memcmp(&value, CountingBytes(32).data() + 4, 4), 0);

    UInt8 three[3];
    // The skip starts at 8 and crosses into block 1, so the two reads that follow need just one
    // new lock.
    reader.Skip(3); // position 11
    reader.Read(three[0]);
    reader.Read(&three, 3); // 12..14 inside block 1
    EXPECT_EQ(reader.GetPosition(), 15u);
    EXPECT_EQ(source.lockedBlocks, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(reader.End(), 15u);
    // End must give back the block the reader still held.
    EXPECT_EQ(source.locked, 0);
}

TEST(CachedStreamReader, ThreeBytesAcrossABlockBoundary)
{
    const std::vector<UInt8> bytes = CountingBytes(32);
    RecordingSource source(bytes, 8);
    CachedStreamReader reader;
    reader.Init(source, 0, 32);
    reader.Skip(6);
    UInt8 out[3];
    // Bytes 6 and 7 come from block 0 and byte 8 from block 1.
    reader.ReadAcrossBlocks(out, 3);
    EXPECT_EQ(memcmp(out, bytes.data() + 6, 3), 0);
    EXPECT_EQ(reader.GetPosition(), 9u);
    EXPECT_EQ(source.lockedBlocks.back(), 1u);
    UInt8 next = 0;
    reader.Read(next); // the cursor stands in block 1
    EXPECT_EQ(next, bytes[9]);
    EXPECT_EQ(source.lockedBlocks.size(), 2u);
    reader.End();
}

TEST(CachedStreamReader, LargeReadBypassesTheCacheForWholeBlocks)
{
    const std::vector<UInt8> bytes = CountingBytes(20100 + 500);
    RecordingSource source(bytes, 7168);
    CachedStreamReader reader;
    reader.Init(source, 0, bytes.size());
    reader.Seek(100);
    std::vector<UInt8> out(20000);
    reader.Read(out.data(), out.size());
    EXPECT_EQ(memcmp(out.data(), bytes.data() + 100, out.size()), 0);
    // The read covers 100 to 20100. Block 1, from 7168 to 14336, is the one block wholly inside
    // it, so it goes straight to the destination and is never locked.
    ASSERT_EQ(source.directReads.size(), 1u);
    EXPECT_EQ(source.directReads[0].position, 7168u);
    EXPECT_EQ(source.directReads[0].count, 7168u);
    // 7068 bytes from block 0 and 5764 from block 2 came through the cache.
    EXPECT_EQ(source.lockedBlocks, (std::vector<size_t>{0, 2}));
    EXPECT_EQ(reader.GetPosition(), 20100u);
    reader.End();
}

TEST(CachedStreamReader, ReadsOutsideTheRangeLogOncePerFailedTestAndGiveZeros)
{
    LogCapture log;
    RecordingSource source(CountingBytes(16), 8);
    CachedStreamReader reader;
    reader.Init(source, 0, 12);
    reader.Seek(10);
    // Starting from all ones shows that the failed read writes zeros instead of leaving the value
    // alone.
    UInt32 value = 0xFFFFFFFF;
    // Bytes 10 to 13 pass the range end 12 but stay inside the 16 source bytes, so one of the two
    // end tests fails and logs.
    reader.Read(value); // past the range end only
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(log.CountContaining(kCorrupted), 1u);
    EXPECT_EQ(log.CountContaining("'recorded'"), 1u);
    EXPECT_TRUE(reader.HasError());
    // Later slow-path reads log nothing more and read zeros.
    UInt8 big[64];
    memset(big, 0xAA, sizeof(big));
    reader.Read(big, sizeof(big));
    EXPECT_EQ(big[0], 0);
    EXPECT_EQ(big[63], 0);
    EXPECT_EQ(log.Count(), 1u);
    // Reads that stay in the locked block still give its bytes.
    reader.End();

    log.Clear();
    // A fresh reader is needed because the first one is in its error state and logs nothing more.
    CachedStreamReader second;
    second.Init(source, 0, 12);
    second.Seek(8);
    UInt8 tail[12];
    // The read would end at 20, past both 12 and 16, which gives two messages.
    second.Read(tail, sizeof(tail)); // past the range end and past the source end
    EXPECT_EQ(log.CountContaining(kCorrupted), 2u);
    second.End();
}

TEST(CachedStreamReader, HugeCountsAreRefusedWithoutOverflow)
{
    LogCapture log;
    RecordingSource source(CountingBytes(64), 16);
    CachedStreamReader reader;
    reader.Init(source, 8, 40);
    // The range is 8 to 48, so a count of exactly 40 from position 8 still passes.
    EXPECT_TRUE(reader.CheckReadable(40));
    // Adding SIZE_MAX to position 8 would wrap to 7 and look in range. The check has to compare
    // against the bytes that remain, and both end tests must fail.
    EXPECT_FALSE(reader.CheckReadable(SIZE_MAX));
    EXPECT_EQ(log.CountContaining(kCorrupted), 2u);
    reader.End();

    // A reader placed before its range start refuses too.
    CachedStreamReader early;
    early.Init(source, 8, 8);
    log.Clear();
    // Bytes 4 and 5 lie before both ends, so the single message comes from the range start, 8.
    early.CheckRange(4, 2);
    EXPECT_EQ(log.CountContaining(kCorrupted), 1u);
    early.End();
}

TEST(CachedStreamReader, RangeEndLimitsTheBlock)
{
    RecordingSource source(CountingBytes(64), 32);
    CachedStreamReader reader;
    reader.Init(source, 2, 10); // [2, 12]
    UInt32 a, b;
    // The two reads take bytes 2 to 5 and 6 to 9, which leaves two readable bytes before the range
    // end.
    reader.Read(a);
    reader.Read(b);
    EXPECT_FALSE(reader.HasError());
    LogCapture log;
    reader.Read(a); // 10..13 passes the range end 12 though block 0 holds it
    EXPECT_TRUE(reader.HasError());
    reader.End();
}

TEST(CachedStreams, RandomRoundTripsOverManyBlockSizes)
{
    // The fixed seed gives the same pieces on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (size_t blockSize : {4u, 8u, 12u, 256u, 7168u})
    {
        dynamic_array<UInt8> buffer;
        std::vector<std::vector<UInt8>> pieces;
        {
            MemoryCacheWriter sink(buffer);
            CachedStreamWriter writer;
            writer.Init(sink);
            for (int i = 0; i < 300; i++)
            {
                // Lengths run from 0 to 699, which covers empty pieces, pieces inside one block
                // and pieces over several.
                std::vector<UInt8> piece(random() % 700);
                for (UInt8& b : piece)
                    b = UInt8(random());
                writer.Write(piece.data(), piece.size());
                // The marker after each piece exposes a reader that has slipped by even one byte,
                // also after an empty piece.
                const UInt32 marker = UInt32(i);
                writer.Write(marker);
                pieces.push_back(piece);
            }
            // Completing cuts the buffer from whole blocks down to the bytes written, so
            // buffer.size() below is the true stream length.
            ASSERT_TRUE(writer.CompleteWriting());
        }
        // Read back through equal memory blocks of the size under test.
        std::vector<UInt8*> blocks;
        std::vector<std::vector<UInt8>> storage;
        for (size_t at = 0; at < buffer.size(); at += blockSize)
        {
            storage.emplace_back(buffer.begin() + at,
                                 buffer.begin() + std::min(buffer.size(), at + blockSize));
            // The last block is padded to full size, but the source is given buffer.size() as its
            // length, so the padding is not part of the stream.
            storage.back().resize(blockSize);
        }
        // The addresses are collected after each block has its final size, because resize may move
        // a block's bytes.
        for (auto& s : storage)
            blocks.push_back(s.data());
        MemoryCacherReadBlocks source(blocks.data(), buffer.size(), blockSize);
        CachedStreamReader reader;
        reader.Init(source, 0, buffer.size());
        for (size_t i = 0; i < pieces.size(); i++)
        {
            std::vector<UInt8> got(pieces[i].size());
            reader.Read(got.data(), got.size());
            UInt32 marker = 0;
            reader.Read(marker);
            ASSERT_EQ(got, pieces[i]) << "block size " << blockSize << " piece " << i;
            ASSERT_EQ(marker, UInt32(i));
        }
        EXPECT_EQ(reader.End(), buffer.size());
        EXPECT_FALSE(reader.HasError());
    }
}

// A sink over BlockMemoryCacheWriter that records its locks.
class CountingSink : public CacheWriterBase
{
public:
    BlockMemoryCacheWriter inner{kMemDefault};
    std::vector<size_t> locks;
    bool FinishWriting(size_t length) override { return inner.FinishWriting(length); }
    void LockBlock(size_t block, UInt8** begin, UInt8** end) override
    {
        // Recorded before forwarding, so the list keeps the order of the requests, repeats
        // included.
        locks.push_back(block);
        inner.LockBlock(block, begin, end);
    }
    void UnlockBlock(size_t block) override { inner.UnlockBlock(block); }
    size_t GetBlockSize() const override { return inner.GetBlockSize(); }
    std::string GetSourceName() const override { return "sink"; }
    size_t GetSourceLength() const override { return inner.GetSourceLength(); }
};

TEST(CachedStreamWriter, AWriteEndingAtTheBlockEndLocksTheNextBlock)
{
    CountingSink sink;
    CachedStreamWriter writer;
    writer.Init(sink);
    // The 252 bytes leave room for exactly one four-byte value in the 256-byte block.
    std::vector<UInt8> head(252, 1);
    writer.Write(head.data(), head.size());
    EXPECT_EQ(sink.locks, std::vector<size_t>{0});
    const UInt32 value = 0x01020304;
    writer.Write(value); // ends exactly at 256
    EXPECT_EQ(sink.locks, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(writer.GetPosition(), 256u);
    writer.Align4(); // already aligned: nothing
    EXPECT_EQ(writer.GetPosition(), 256u);
    const UInt8 one = 1;
    // One byte moves the position to 257, and alignment then adds three bytes to reach 260.
    writer.Write(one);
    writer.Align4();
    EXPECT_EQ(writer.GetPosition(), 260u);
    EXPECT_TRUE(writer.CompleteWriting());
    EXPECT_EQ(sink.GetSourceLength(), 260u);
    // The value must lie whole in the last four bytes of block 0, with none of it in block 1.
    EXPECT_EQ(memcmp(sink.inner.GetCacheBlocks()[0] + 252, &value, 4), 0);
}

TEST(BlockMemoryCacheWriter, FinishWritingKeepsLengthOver256PlusOneBlocks)
{
    BlockMemoryCacheWriter sink(kMemDefault);
    UInt8 *begin, *end;
    for (size_t b = 0; b < 5; b++)
    {
        sink.LockBlock(b, &begin, &end);
        sink.UnlockBlock(b);
    }
    EXPECT_EQ(sink.GetCacheBlockCount(), 5u);
    // 512 / 256 + 1 gives 3, so two of the five blocks are freed even though the length fills its
    // blocks exactly.
    EXPECT_TRUE(sink.FinishWriting(512));
    EXPECT_EQ(sink.GetCacheBlockCount(), 3u);
    EXPECT_EQ(sink.GetSourceLength(), 512u);
    // 1000 / 256 + 1 gives 4: finishing with a greater length adds a block again.
    EXPECT_TRUE(sink.FinishWriting(1000));
    EXPECT_EQ(sink.GetCacheBlockCount(), 4u);
}

TEST(MemoryCacheWriter, GrowsByBlocksAndShrinksToTheFinalLength)
{
    dynamic_array<UInt8> data;
    MemoryCacheWriter sink(data);
    UInt8 *begin, *end;
    // Locking block 2 first must make room for blocks 0 and 1 as well, 3 * 256 bytes in all.
    sink.LockBlock(2, &begin, &end);
    EXPECT_EQ(data.size(), 768u);
    EXPECT_EQ(end - begin, 256);
    sink.UnlockBlock(2);
    EXPECT_TRUE(sink.FinishWriting(600));
    EXPECT_EQ(data.size(), 600u);
    EXPECT_EQ(data.capacity(), 600u);
}

TEST(CacheSources, AddressOfMemoryIsRefusedWhereNotContiguous)
{
    LogCapture log;
    BlockMemoryCacheWriter sink(kMemDefault);
    // The blocks are separate allocations, so no single address can stand for the whole content.
    EXPECT_EQ(sink.GetAddressOfMemory(), nullptr);
    EXPECT_EQ(log.CountContaining("GetAddressOfMemory called on CacheWriterBase which does not support it"),
              1u);
    dynamic_array<UInt8> data(10, kMemDefault);
    MemoryCacheReader reader(data);
    EXPECT_EQ(reader.GetAddressOfMemory(), data.data());
    EXPECT_EQ(reader.GetSourceName(), "MemoryStream");
}

TEST(MemoryCacherReadBlocks, BlocksPastTheLengthAreEmpty)
{
    std::vector<UInt8> a(16, 1), b(16, 2);
    UInt8* blocks[] = {a.data(), b.data()};
    // With a length of 20, block 1 offers bytes 16 to 19 although its vector holds 16.
    MemoryCacherReadBlocks source(blocks, 20, 16);
    UInt8 *begin, *end;
    source.LockBlock(1, &begin, &end);
    EXPECT_EQ(end - begin, 4);
    source.LockBlock(2, &begin, &end);
    EXPECT_EQ(begin, end);
    // The pointer array has two entries, so a block this far out must be answered from the length,
    // without indexing the array.
    source.LockBlock(1000000, &begin, &end);
    EXPECT_EQ(begin, end);
    UInt8 out[6];
    // Bytes 14 and 15 come from the first block and the other four from the second, so out[2] is
    // the first 2.
    source.ReadRange(out, 14, 6);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[2], 2);
    EXPECT_EQ(out[5], 2);
    EXPECT_EQ(source.GetAddressOfMemory(), a.data());
}

TEST(FileCacherRead, KeepsAtMostTheMaximumOfUnlockedBlocks)
{
    ScratchFolder folder;
    const std::vector<UInt8> bytes = CountingBytes(7168 * 3 + 100);
    ASSERT_TRUE(WriteBytesToFile(folder.File("f"), bytes.data(), bytes.size()));
    FileCacherRead file(folder.File("f"), 7168, 2);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetSourceLength(), bytes.size());
    EXPECT_EQ(file.GetSourceName(), folder.File("f"));
    UInt8 *begin, *end;
    file.LockBlock(0, &begin, &end);
    EXPECT_EQ(memcmp(begin, bytes.data(), 7168), 0);
    file.UnlockBlock(0);
    file.LockBlock(1, &begin, &end);
    file.UnlockBlock(1);
    file.LockBlock(2, &begin, &end);
    file.UnlockBlock(2);
    EXPECT_EQ(file.GetCachedBlockCount(), 2u);
    EXPECT_FALSE(file.IsBlockCached(0)); // the oldest lock went
    // The file's last block is short, and its end pointer must stop at the 100 bytes that exist.
    file.LockBlock(3, &begin, &end);
    EXPECT_EQ(end - begin, 100);
    EXPECT_EQ(memcmp(begin, bytes.data() + 7168 * 3, 100), 0);
    file.UnlockBlock(3);

    // Locked blocks are never evicted: the cache grows instead.
    FileCacherRead locked(folder.File("f"), 7168, 2);
    locked.LockBlock(0, &begin, &end);
    locked.LockBlock(1, &begin, &end);
    locked.LockBlock(2, &begin, &end);
    EXPECT_EQ(locked.GetCachedBlockCount(), 3u);
    // Once a block is unlocked the cache can shrink back to its maximum of two.
    locked.UnlockBlock(2);
    EXPECT_EQ(locked.GetCachedBlockCount(), 2u);
    locked.UnlockBlock(1);
    locked.UnlockBlock(0);
}

TEST(FileCacherRead, MissingFileAndReadsPastTheEnd)
{
    ScratchFolder folder;
    LogCapture log;
    FileCacherRead missing(folder.File("none"), 7168, 2);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(log.CountContaining("Could not open file " + folder.File("none") + " for read"), 1u);

    const std::vector<UInt8> bytes = CountingBytes(10);
    ASSERT_TRUE(WriteBytesToFile(folder.File("f"), bytes.data(), bytes.size()));
    FileCacherRead file(folder.File("f"), 8, 2);
    UInt8 out[8];
    memset(out, 0xAA, sizeof(out));
    // Four bytes remain after position 6. They are delivered, the failed check is logged, and the
    // rest of the destination is zeroed over the 0xAA fill.
    file.ReadRange(out, 6, 8);
    EXPECT_EQ(log.CountContaining("m_FileSize - position < size"), 1u);
    EXPECT_EQ(memcmp(out, bytes.data() + 6, 4), 0);
    EXPECT_EQ(out[4], 0);
}
} // namespace
