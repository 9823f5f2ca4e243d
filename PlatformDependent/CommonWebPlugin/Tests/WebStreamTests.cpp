/*
 * Checks the web stream container reader and the streaming class on containers built in memory.
 * Helpers write a container, feed it in pieces of a chosen size, wait for the worker thread and
 * turn the result into name-to-bytes maps that can be compared. The plain tests cover header
 * parsing, error messages and the moment entries become ready, while the fixture tests run against
 * a real download cache in a sandbox folder. Each streaming test releases its streams itself, and
 * several then check that no stream is still counted as live or that no temporary folder remains.
 */
#include "PlatformDependent/CommonWebPlugin/FileStreamDiskCache.h"
#include "PlatformDependent/CommonWebPlugin/VantleWebStream.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tools/WebStreamTool/WebStreamWriter.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sys/file.h>

namespace
{
// Bytes that compress a little but not to nothing.
std::string Pattern(size_t size, unsigned seed)
{
    // The result depends only on size and seed, so two calls with the same arguments return equal
    // bytes. TwoFiles relies on this when a test calls it once to write a container and again to
    // work out what to expect.
    std::string out(size, '\0');
    unsigned x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; i++)
    {
        // The unsigned arithmetic wraps modulo 2^32, which is well defined. The letter comes from
        // bits 16 and up because the low bits of such a generator repeat after short cycles; the
        // remainder by 23 yields 'a' to 'w'.
        x = x * 1103515245u + 12345u;
        out[i] = char((x >> 16) % 23 + 'a');
    }
    return out;
}

std::vector<WebStreamFile> TwoFiles()
{
    return {{"CustomAssetBundle-1", Pattern(150000, 1)}, {"level0", Pattern(4000, 2)}};
}

// Streams the container in pieces of the given size, counting entries after each piece, then waits for
// the worker. The caller releases the stream.
VantleWebStream* Stream(const std::string& container, size_t piece, const char* cacheURL = nullptr,
                        int version = 0)
{
    // A cacheURL of null selects storage in memory, any other non-empty URL the disk cache. The
    // Retain below gives the caller the reference that its later Release drops, which deletes the
    // stream.
    VantleWebStream* stream = new VantleWebStream(cacheURL, version);
    stream->Retain();
    for (size_t at = 0; at < container.size(); at += piece)
    {
        // The last piece may be shorter: 2500 bytes in pieces of 997 go in as 997, 997 and 506,
        // and only the third call passes true for the end of the input.
        const size_t count = std::min(piece, container.size() - at);
        stream->Feed(reinterpret_cast<const UInt8*>(container.data()) + at, count,
                     at + count == container.size());
        stream->UpdateEntries();
    }
    // The loop body never runs for an empty container, so the end has to be announced here;
    // without it the worker would go on waiting and WaitForWorker would not return.
    if (container.empty())
        stream->Feed(nullptr, 0, true);
    stream->WaitForWorker();
    return stream;
}

std::map<std::string, std::string> MemoryFiles(const VantleWebStream& stream)
{
    // Reads each listed file back through its block table. Storage is null when the stream failed
    // before its header was parsed, and the map is then empty.
    std::map<std::string, std::string> files;
    if (stream.GetStorage() == nullptr)
        return files;
    for (const FileStream::Entry& entry : stream.GetStorage()->GetFiles())
    {
        std::string bytes;
        // Offsets count from the start of the unpacked payload, so every byte is looked up by
        // block number and position within the block. A file that begins in one block and ends in
        // another is joined correctly this way.
        for (size_t p = entry.offset; p < entry.offset + entry.size; p++)
            bytes += char(entry.blocks[p / kFileStreamBlockSize][p % kFileStreamBlockSize]);
        files[entry.name] = bytes;
    }
    return files;
}

std::map<std::string, std::string> AsMap(const std::vector<WebStreamFile>& files)
{
    // The map sorts by name, so a comparison with MemoryFiles checks names and contents but not
    // the order in which the files are listed.
    std::map<std::string, std::string> out;
    for (const WebStreamFile& file : files)
        out[file.name] = file.data;
    return out;
}

WebStreamWriteOptions Options(bool compressed, uint32_t version)
{
    WebStreamWriteOptions options;
    options.compressed = compressed;
    options.formatVersion = version;
    return options;
}

void PutU32(std::string& out, uint32_t value)
{
    // Most significant byte first, the order in which the container stores its numbers: 0x01020304
    // becomes 01 02 03 04.
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes, 4);
}

// A payload whose directory lists (name, offset, size) as given, followed by body.
std::string Payload(const std::vector<std::tuple<std::string, uint32_t, uint32_t>>& items,
                    const std::string& body)
{
    // Nothing is checked or corrected here, so tests can describe odd layouts. The given offsets
    // are written as they are and must count from the start of the payload, directory included.
    // One item takes its name, a zero byte and eight bytes for offset and size.
    std::string out;
    PutU32(out, uint32_t(items.size()));
    for (const auto& item : items)
    {
        out += std::get<0>(item);
        out += '\0';
        PutU32(out, std::get<1>(item));
        PutU32(out, std::get<2>(item));
    }
    return out + body;
}

TEST(WebStreamHeaderReader, AnswersCompleteMoreOrNotAWebStream)
{
    const std::string good = WriteWebStream(TwoFiles(), Options(true, 3));
    WebStreamHeader header;
    const UInt8* bytes = reinterpret_cast<const UInt8*>(good.data());
    // Sizes and counts are compared exactly, since the stream later takes its payload start and
    // its entry ends from these fields.
    ASSERT_EQ(ReadWebStreamHeader(header, bytes, bytes + good.size()), kWebStreamHeaderComplete);
    EXPECT_TRUE(header.compressed);
    EXPECT_TRUE(header.complete);
    EXPECT_EQ(header.formatVersion, 3u);
    EXPECT_EQ(header.firstText, "vantle/2");
    EXPECT_EQ(header.secondText, "3.5.7");
    EXPECT_EQ(header.requiredEntries, 2u);
    ASSERT_EQ(header.entries.size(), 2u);
    EXPECT_EQ(header.entries[1].second, WebStreamFileEnds(TwoFiles())[1]);
    EXPECT_EQ(header.completeFileSize, good.size());
    // Every prefix shorter than the header needs more bytes, however many fields it holds.
    for (uint32_t n = 0; n < header.headerSize; n++)
    {
        // A fresh header for each length keeps fields read from one prefix from influencing the
        // next.
        WebStreamHeader partial;
        ASSERT_EQ(ReadWebStreamHeader(partial, bytes, bytes + n), kWebStreamHeaderNeedsMoreBytes) << n;
    }

    struct Case
    {
        const char* what;
        std::string bytes;
        int result;
        uint32_t completeSize;
    };
    WebStreamWriteOptions required = Options(false, 2);
    // The container lists two entries, as the check above shows, so asking for three can never be
    // met and the reader has to reject it.
    required.requiredEntries = 3;
    WebStreamWriteOptions many = Options(false, 2);
    many.useEntries = true;
    many.entries.assign(2, {0, 0});
    std::string hugeCount = WriteWebStream(std::string("x"), {}, many);
    // The entry count field (behind the required entries) claims 2^30 pairs.
    const size_t countAt = std::string("VantleRaw").size() + 1 + 4 + 9 + 6 + 4 + 4 + 4;
    // This is the top byte of a big-endian number, so 0x40 here stands for 0x40000000, or 2^30.
    hugeCount[countAt] = 0x40;
    std::string hugeHeader = WriteWebStream(TwoFiles(), Options(false, 2));
    hugeHeader[countAt - 8] = char(0x80); // header size 2^31 and more
    // The strings with an explicit length keep their zero byte, which ends the signature; without
    // it the reader would only ask for more bytes. The last column is used as a flag: 1 means that
    // the header must state the full container size, 0 that it must state none.
    const Case cases[] = {
        {"other signature", std::string("VantleXYZ\0", 10), kWebStreamHeaderNotAWebStream, 0},
        {"signature not ended", "VantleWe", kWebStreamHeaderNeedsMoreBytes, 0},
        {"plain text", std::string("hello world\0", 12), kWebStreamHeaderNotAWebStream, 0},
        {"required over count", WriteWebStream(TwoFiles(), required), kWebStreamHeaderNotAWebStream, 0},
        {"count past the bytes", hugeCount, kWebStreamHeaderNeedsMoreBytes, 0},
        {"header size 2^31", hugeHeader, kWebStreamHeaderNotAWebStream, 0},
        {"version 0", WriteWebStream(TwoFiles(), Options(false, 0)), kWebStreamHeaderComplete, 0},
        {"version 1", WriteWebStream(TwoFiles(), Options(false, 1)), kWebStreamHeaderComplete, 0},
        {"version 2", WriteWebStream(TwoFiles(), Options(false, 2)), kWebStreamHeaderComplete, 1},
    };
    for (const Case& c : cases)
    {
        WebStreamHeader h;
        const UInt8* b = reinterpret_cast<const UInt8*>(c.bytes.data());
        EXPECT_EQ(ReadWebStreamHeader(h, b, b + c.bytes.size()), c.result) << c.what;
        if (c.result == kWebStreamHeaderComplete)
        {
            EXPECT_FALSE(h.compressed) << c.what;
            EXPECT_EQ(h.completeFileSize, c.completeSize ? c.bytes.size() : 0u) << c.what;
        }
    }
}

TEST(WebStream, EverySignatureAndVersionDeliversTheFilesInAnyPieces)
{
    ScopedLogCapture log;
    // The three piece sizes cover many small feeds that share a block, medium feeds, and a single
    // feed larger than the whole container. The outcome must not depend on which one is used.
    const std::vector<WebStreamFile> files = TwoFiles();
    for (bool compressed : {true, false})
        for (uint32_t version = 0; version <= 3; version++)
            for (size_t piece : {size_t(997), size_t(131072), size_t(1) << 22})
            {
                const std::string container = WriteWebStream(files, Options(compressed, version));
                VantleWebStream* stream = Stream(container, piece);
                const std::string what =
                    std::to_string(compressed) + " v" + std::to_string(version) + " " + std::to_string(piece);
                // Headers of versions 0 and 1 carry no file size, and a stored payload has no
                // other source for its length. A compressed payload states its own unpacked size,
                // so it works with every version.
                if (!compressed && version < 2)
                {
                    // A stored payload needs the complete file size.
                    EXPECT_EQ(stream->GetError(), "Bad file length.") << what;
                    EXPECT_FALSE(stream->HasEnoughEntries()) << what;
                }
                else
                {
                    EXPECT_EQ(stream->GetError(), "") << what;
                    EXPECT_TRUE(stream->HasEnoughEntries()) << what;
                    EXPECT_EQ(stream->GetEntriesReady(), 2) << what;
                    EXPECT_EQ(MemoryFiles(*stream), AsMap(files)) << what;
                    EXPECT_EQ(stream->GetStorage()->GetKind(),
                              compressed ? kFileStreamMemoryCompressed : kFileStreamMemoryUncompressed);
                }
                // The worker has ended by now, so every block it took must have been given back. A
                // count above zero would mean a leaked block, and enough of those would stall the
                // feeder.
                EXPECT_EQ(stream->GetBlocksInUse(), 0) << what;
                stream->Release();
            }
    // Failed streams are not taken off the live list by UpdateEntries, so for them this relies on
    // the destructor having removed them.
    EXPECT_EQ(GetLiveWebStreamCount(), 0u);
}

TEST(WebStream, BrokenContainersFailWithTheirMessage)
{
    ScopedLogCapture log;
    const std::vector<WebStreamFile> files = TwoFiles();
    const std::string good = WriteWebStream(files, Options(true, 3));
    const std::string goodRaw = WriteWebStream(files, Options(false, 3));

    WebStreamWriteOptions padded = Options(false, 3);
    // The worker parses the header from the first block alone, so padding it beyond one block
    // makes it unreadable even though the container is well formed.
    padded.headerPadding = 140000;
    // Three megabytes keep the feeder busy long after the worker has given up, which exercises the
    // path where no block comes back.
    std::vector<WebStreamFile> big = {{"CustomAssetBundle-big", Pattern(3 << 20, 9)}};

    // The LZMA size field claims 2^31 bytes.
    std::string huge = good;
    WebStreamHeader header;
    ReadWebStreamHeader(header, reinterpret_cast<const UInt8*>(good.data()),
                        reinterpret_cast<const UInt8*>(good.data()) + good.size());
    // An LZMA header has 13 bytes: one for properties, four for the dictionary size and eight for
    // the unpacked size, least significant byte first. Bytes 00 00 00 80 at offset 5 therefore
    // read as 2147483648, the number in the expected message.
    huge.replace(header.headerSize + 5, 4, std::string("\0\0\0\x80", 4));
    std::string corrupt = good;
    // The damage starts 20 bytes in, behind the 13-byte LZMA header, so the size is still accepted
    // and the failure comes from decoding the data.
    for (size_t i = header.headerSize + 20; i < header.headerSize + 60; i++)
        corrupt[i] = char(0xFF);
    // Setting useEntries with an empty list writes a header with no entries at all, leaving an
    // empty payload that is then cut within its LZMA header.
    WebStreamWriteOptions noEntries = Options(true, 3);
    noEntries.useEntries = true;
    const std::string empty = WriteWebStream(std::string(), {}, noEntries);
    WebStreamHeader emptyHeader;
    ReadWebStreamHeader(emptyHeader, reinterpret_cast<const UInt8*>(empty.data()),
                        reinterpret_cast<const UInt8*>(empty.data()) + empty.size());

    struct Case
    {
        const char* what;
        std::string container;
        std::string error;
    };
    // Some cuts are chosen by the byte. Twelve LZMA bytes are one short of a header. The text
    // "abc" is shorter than the 4-byte file count. Nine bytes of the directory hold the count, the
    // name "a" with its zero byte and three of the four offset bytes, so reading stops inside the
    // first item.
    const Case cases[] = {
        {"early end", good.substr(0, good.size() - 10), "Bad file length."},
        {"early end, stored", goodRaw.substr(0, goodRaw.size() - 10), "Bad file length."},
        {"stored past its size", goodRaw + "extra", "Bad file length."},
        {"header over a block", WriteWebStream(big, padded), "Invalid Vantle Web File (Can't parse header)."},
        {"LZMA size of 2^31", huge, "Invalid Vantle Web File (LZMA size 2147483648 is too large)."},
        {"corrupt LZMA data", corrupt, "Invalid Vantle Web File (Decompression Failure)."},
        {"12 LZMA bytes", empty.substr(0, emptyHeader.headerSize + 12),
         "Invalid Vantle Web File (LZMA header to short, got 12, needed 13)."},
        {"unreadable directory", WriteWebStream(std::string("abc"), {}, Options(false, 2)),
         "Invalid Vantle Web File (Can't read Directory)."},
        {"directory past the bytes",
         WriteWebStream(Payload({{"a", 0, 4}, {"b", 4, 4}}, "").substr(0, 9), {}, Options(true, 2)),
         "Invalid Vantle Web File (Can't read Directory)."},
    };
    for (const Case& c : cases)
    {
        // Feeding a failed stream never waits for blocks that no worker returns.
        VantleWebStream* stream = Stream(c.container, 65536);
        EXPECT_EQ(stream->GetError(), c.error) << c.what;
        EXPECT_TRUE(stream->HasFailed()) << c.what;
        EXPECT_FALSE(stream->HasEnoughEntries()) << c.what;
        stream->Release();
    }
    // A stream that fails must still leave the live list when it is released.
    EXPECT_EQ(GetLiveWebStreamCount(), 0u);
}

TEST(WebStream, AnLzmaHeaderSplitAcrossBlocksIsGathered)
{
    // The unpadded container is written first only to learn its header size, from which the
    // padding is worked out.
    const std::vector<WebStreamFile> files = TwoFiles();
    const std::string plain = WriteWebStream(files, Options(true, 3));
    WebStreamHeader header;
    ReadWebStreamHeader(header, reinterpret_cast<const UInt8*>(plain.data()),
                        reinterpret_cast<const UInt8*>(plain.data()) + plain.size());
    // The first block ends 5 bytes into the LZMA header.
    WebStreamWriteOptions options = Options(true, 3);
    // With this padding the header takes up kBlockSize - 5 bytes. The first block then ends with 5
    // LZMA bytes, and the other 8 arrive in the second block, so the reader has to keep the first
    // part between two calls.
    options.headerPadding = VantleWebStream::kBlockSize - 5 - header.headerSize;
    VantleWebStream* stream = Stream(WriteWebStream(files, options), 4096);
    EXPECT_EQ(stream->GetError(), "");
    EXPECT_EQ(MemoryFiles(*stream), AsMap(files));
    stream->Release();
}

TEST(WebStream, EntriesBecomeReadyAsTheirBytesArrive)
{
    // The small file first: it is complete long before the big one.
    const std::vector<WebStreamFile> files = {{"CustomAssetBundle-1", Pattern(1000, 3)},
                                              {"level0", Pattern(1200000, 4)}};
    for (bool compressed : {false, true})
    {
        WebStreamWriteOptions options = Options(compressed, 3);
        // One entry is enough for HasEnoughEntries, so it can turn true while the second file is
        // still missing.
        options.requiredEntries = 1;
        options.level = 0;
        const std::string container = WriteWebStream(files, options);
        VantleWebStream* stream = new VantleWebStream(nullptr, 0);
        stream->Retain();
        // Whole blocks matter here: until the input ends the worker takes only full ones, and a
        // partly filled block would sit in the queue while the loop below waits.
        const size_t first = 2 * VantleWebStream::kBlockSize;
        // Guarantees that more than a block is still to come, so the big file cannot be complete
        // after the first feed.
        ASSERT_GT(container.size(), first + VantleWebStream::kBlockSize);
        stream->Feed(reinterpret_cast<const UInt8*>(container.data()), first, false);
        // The worker runs on its own thread, so the test polls, with a limit of five seconds so
        // that a stall fails the checks below instead of hanging.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (stream->GetEntriesReady() == 0 && std::chrono::steady_clock::now() < end)
        {
            Thread::Sleep(0.01);
            stream->UpdateEntries();
        }
        EXPECT_EQ(stream->GetEntriesReady(), 1) << compressed;
        EXPECT_TRUE(stream->HasEnoughEntries()) << compressed;
        // The end has not been announced yet, so the worker is waiting for more bytes.
        EXPECT_FALSE(stream->IsWorkerFinished()) << compressed;
        // Only the complete file is listed.
        ASSERT_EQ(stream->GetStorage()->GetFiles().size(), 1u) << compressed;
        EXPECT_EQ(stream->GetStorage()->GetFiles()[0].name, "CustomAssetBundle-1");
        // One entry of two is ready, so the stream still needs its regular updates and stays on
        // the live list.
        EXPECT_EQ(GetLiveWebStreamCount(), 1u);

        stream->Feed(reinterpret_cast<const UInt8*>(container.data()) + first, container.size() - first,
                     true);
        stream->WaitForWorker();
        EXPECT_EQ(stream->GetEntriesReady(), 2) << compressed;
        EXPECT_EQ(MemoryFiles(*stream), AsMap(files)) << compressed;
        // With every entry ready the stream is no longer counted each frame.
        EXPECT_EQ(GetLiveWebStreamCount(), 0u);
        stream->Release();
    }
}

TEST(WebStream, AContainerWithoutEntriesIsDoneWhenItsWorkerEnds)
{
    WebStreamWriteOptions options = Options(true, 3);
    options.useEntries = true;
    const std::vector<WebStreamFile> files = TwoFiles();
    // With no entry ends to compare against, UpdateEntries cannot tell progress and reports the
    // stream as done only once the worker has finished. The update inside WaitForWorker is the one
    // that sees this.
    VantleWebStream* stream = Stream(WriteWebStream(files, options), 50000);
    EXPECT_EQ(stream->GetError(), "");
    EXPECT_TRUE(stream->IsWorkerFinished());
    EXPECT_TRUE(stream->HasEnoughEntries());
    EXPECT_EQ(GetLiveWebStreamCount(), 0u);
    stream->Release();
}

// A Library folder and a download cache of its own.
class WebStreamCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char name[] = "/tmp/vantle-webstreams-XXXXXX";
        m_Sandbox = mkdtemp(name);
        SetSandboxRoot(m_Sandbox);
        // The manager is dropped after the sandbox is set, so the next GetCachingManager call
        // builds a new one for this folder. Waiting for its scan keeps a test from racing with it.
        DestroyCachingManager();
        GetCachingManager().GetCurrentCache().WaitForScan();
    }
    void TearDown() override
    {
        // The manager goes before the folder it works in is deleted.
        DestroyCachingManager();
        DeleteFileOrDirectory(m_Sandbox);
    }
    std::string CachedFolder(const std::string& url, int version)
    {
        return GetCachingManager().GetCurrentCache().GetFolderPath(Cache::GetFolderName(url, version), false);
    }
    static std::string Read(const std::string& path)
    {
        std::string text;
        ReadTextFile(text, path);
        return text;
    }
    std::set<std::string> TempEntries()
    {
        // The entries are full paths, and an empty set means that no stream has left a temporary
        // folder behind.
        std::set<std::string> entries;
        ListFolderContents(AppendPathName(GetCacheRoot(), "Temp"), entries);
        return entries;
    }
    std::string m_Sandbox;
};

TEST_F(WebStreamCacheTest, BothKindsMoveTheirFilesIntoTheCache)
{
    const char* url = "http://127.0.0.1/bundles/cars.vantle3d?token=secret";
    // Both passes use the same URL and version, so the second one also replaces the folder that
    // the first one cached.
    for (bool compressed : {true, false})
    {
        ScopedLogCapture log;
        const std::vector<WebStreamFile> files = TwoFiles();
        VantleWebStream* stream = Stream(WriteWebStream(files, Options(compressed, 3)), 30000, url, 4);
        EXPECT_EQ(stream->GetError(), "") << compressed;
        EXPECT_TRUE(stream->HasEnoughEntries()) << compressed;
        EXPECT_EQ(stream->GetStorage()->GetKind(),
                  compressed ? kFileStreamDiskCacheCompressed : kFileStreamDiskCacheUncompressed);
        // The files are read from disk rather than through the stream, which proves that they
        // arrived under their final names in the final folder.
        const std::string folder = CachedFolder(url, 4);
        for (const WebStreamFile& file : files)
            EXPECT_EQ(Read(AppendPathName(folder, file.name)), file.data) << compressed << file.name;
        int64_t time = 0;
        std::vector<std::string> names;
        ASSERT_TRUE(ReadBundleInfoFile(folder, &time, &names));
        EXPECT_EQ(names, (std::vector<std::string>{"CustomAssetBundle-1", "level0"}));
        // The lock file belongs to the time of writing; the finished folder must not contain it.
        EXPECT_FALSE(IsFileCreated(AppendPathName(folder, "__lock")));
        EXPECT_TRUE(TempEntries().empty());
        EXPECT_TRUE(GetCachingManager().IsVersionCached(url, 4));
        // One console line once the folder is in place; it leaves the query out.
        EXPECT_EQ(log.Console(), "http://127.0.0.1/bundles/cars.vantle3d cached to " + folder + "\n")
            << compressed;
        EXPECT_FALSE(log.Contains("secret"));
        stream->Release();
    }
}

TEST_F(WebStreamCacheTest, FilesListedOutOfLayoutOrderAreWrittenWhole)
{
    const char* url = "http://127.0.0.1/order.vantle3d";
    const std::string a = Pattern(300000, 5), b = Pattern(5000, 6), c = Pattern(70000, 7);
    // Directory order c, b, a; layout order a, b, c.
    const uint32_t directory = 4 + 3 * (2 + 8);
    const std::string payload =
        Payload({{"c", directory + 305000, 70000}, {"b", directory + 300000, 5000}, {"a", directory, 300000}},
                a + b + c);
    for (bool compressed : {true, false})
    {
        // The header gets a single entry that ends with the payload, so readiness does not depend
        // on the unusual order of the files.
        VantleWebStream* stream = Stream(
            WriteWebStream(payload, {uint32_t(payload.size())}, Options(compressed, 3)), 20000, url, 0);
        EXPECT_EQ(stream->GetError(), "") << compressed;
        EXPECT_EQ(Read(AppendPathName(CachedFolder(url, 0), "a")), a) << compressed;
        EXPECT_EQ(Read(AppendPathName(CachedFolder(url, 0), "b")), b) << compressed;
        EXPECT_EQ(Read(AppendPathName(CachedFolder(url, 0), "c")), c) << compressed;
        stream->Release();
    }
}

TEST_F(WebStreamCacheTest, AFileStillOpenAtAChunkEndLetsTheFilesBeforeItBeWritten)
{
    // Directory order b, a; layout a then b, so b is open past the first chunk while a waits.
    const char* url = "http://127.0.0.1/late.vantle3d";
    // The directory takes 24 bytes, so a covers bytes 24 to 34 and b covers 34 to 300034.
    const uint32_t directory = 4 + 2 * (2 + 8);
    const std::string a = Pattern(10, 8), b = Pattern(300000, 9);
    const std::string payload = Payload({{"b", directory + 10, 300000}, {"a", directory, 10}}, a + b);
    for (bool compressed : {true, false})
    {
        const std::string container =
            WriteWebStream(payload, {uint32_t(payload.size())}, Options(compressed, 3));
        // The same container goes through memory storage first. Its result, checked against the
        // known contents, then serves as the expected result for the cache.
        VantleWebStream* memory = Stream(container, 20000);
        EXPECT_EQ(memory->GetError(), "") << compressed;
        const std::map<std::string, std::string> expected = MemoryFiles(*memory);
        memory->Release();
        EXPECT_EQ(expected, (std::map<std::string, std::string>{{"a", a}, {"b", b}})) << compressed;

        // Different versions give each pass a folder of its own, so neither can succeed on files
        // left by the other.
        const int version = compressed ? 1 : 2;
        VantleWebStream* cached = Stream(container, 20000, url, version);
        EXPECT_EQ(cached->GetError(), "") << compressed;
        EXPECT_TRUE(cached->HasEnoughEntries()) << compressed;
        cached->Release();
        std::vector<std::string> names;
        EXPECT_TRUE(ReadBundleInfoFile(CachedFolder(url, version), nullptr, &names)) << compressed;
        // The info file keeps the directory order, b before a, although a is complete first in the
        // payload.
        EXPECT_EQ(names, (std::vector<std::string>{"b", "a"})) << compressed;
        for (const auto& file : expected)
            EXPECT_EQ(Read(AppendPathName(CachedFolder(url, version), file.first)), file.second)
                << compressed << file.first;
    }
}

TEST_F(WebStreamCacheTest, AnExistingFolderIsReplaced)
{
    ScopedLogCapture log;
    const char* url = "http://127.0.0.1/again.vantle3d";
    // The first download has a file y that the second lacks. If the new files were merely copied
    // over the old folder, y would survive and the last check would fail.
    VantleWebStream* first =
        Stream(WriteWebStream({{"x", "old contents"}, {"y", "y"}}, Options(true, 3)), 1000, url, 1);
    EXPECT_EQ(first->GetError(), "");
    first->Release();
    VantleWebStream* second = Stream(WriteWebStream({{"x", "new"}}, Options(false, 3)), 1000, url, 1);
    EXPECT_EQ(second->GetError(), "");
    second->Release();
    EXPECT_EQ(Read(AppendPathName(CachedFolder(url, 1), "x")), "new");
    EXPECT_FALSE(IsFileCreated(AppendPathName(CachedFolder(url, 1), "y")));
}

TEST_F(WebStreamCacheTest, ANameThatLeavesTheFolderOrIsTheCachesOwnFailsTheStream)
{
    ScopedLogCapture log;
    const char* url = "http://127.0.0.1/evil.vantle3d";
    for (bool compressed : {true, false})
        for (const char* name : {"../escaped", "sub/file", "..", "__lock", "__info", "__info.tmp"})
        {
            VantleWebStream* stream = Stream(
                WriteWebStream({{"fine", "ok"}, {name, "bad bytes"}}, Options(compressed, 3)), 4096, url, 0);
            EXPECT_EQ(stream->GetError(), "Couldn't write to cache file!") << name;
            EXPECT_TRUE(log.Contains(std::string("Refusing the file name '") + name + "'")) << name;
            // Clearing the log makes each pass prove its own message, since the same names come
            // round again for the stored container.
            log.Clear();
            stream->Release();
            // Nothing is left in the temporary folders, nothing is cached, nothing escaped.
            EXPECT_TRUE(TempEntries().empty()) << name;
            EXPECT_FALSE(IsDirectoryCreated(CachedFolder(url, 0))) << name;
            // Seen from a folder inside Temp, "../escaped" would land exactly here.
            EXPECT_FALSE(IsFileCreated(AppendPathName(GetCacheRoot(), "Temp/escaped"))) << name;
        }
}

TEST_F(WebStreamCacheTest, ACacheWithoutRoomRefusesTheStream)
{
    ScopedLogCapture log;
    // The two files add up to 154000 bytes, far more than the 1000 allowed.
    GetCachingManager().GetCurrentCache().SetMaximumBytes(1000);
    for (bool compressed : {true, false})
    {
        VantleWebStream* stream =
            Stream(WriteWebStream(TwoFiles(), Options(compressed, 3)), 65536, "http://127.0.0.1/full", 0);
        EXPECT_EQ(stream->GetError(), "Not enough space in cache to write file.") << compressed;
        stream->Release();
        EXPECT_TRUE(TempEntries().empty());
    }
}

// Feeds the first block, runs meanwhile once the file stream holds its temporary folder, then the rest.
VantleWebStream* StreamAround(const std::string& container, const char* url, int version,
                              const std::function<void()>& meanwhile)
{
    // The container must be longer than one block: the first Feed reads a full block without
    // checking, and the length of the rest is an unsigned difference that would wrap. The caller
    // asserts this beforehand.
    VantleWebStream* stream = new VantleWebStream(url, version);
    stream->Retain();
    const size_t first = VantleWebStream::kBlockSize;
    const UInt8* bytes = reinterpret_cast<const UInt8*>(container.data());
    // One full block is enough for the worker to parse the header and create the storage. As the
    // end is not announced, it cannot finish before meanwhile has run.
    stream->Feed(bytes, first, false);
    // The check for failure ends the wait for a stream that will never get a storage.
    while (stream->GetStorage() == nullptr && !stream->HasFailed())
        Thread::Sleep(0.001);
    meanwhile();
    stream->Feed(bytes + first, container.size() - first, true);
    stream->WaitForWorker();
    return stream;
}

TEST_F(WebStreamCacheTest, AFailedMoveIntoTheCacheReportsItsErrorAndLeavesNothingBehind)
{
    const std::vector<WebStreamFile> files = {{"CustomAssetBundle-1", Pattern(300000, 10)},
                                              {"level0", Pattern(4000, 11)}};
    // Declared outside the cases because one of them opens it in its first callback and the lock
    // has to last until the stream has ended.
    File held;
    struct Case
    {
        const char* what;
        std::string error;
        // Given the URL, the version and its final folder, before the stream starts.
        std::function<void(const char*, int, const std::string&)> before;
        // Given the temporary folder, while the stream is under way.
        std::function<void(const std::string&)> meanwhile;
        bool keepsOldFolder;
    };
    const auto nothingBefore = [](const char*, int, const std::string&) {};
    const auto nothingMeanwhile = [](const std::string&) {};
    // Each case blocks a different step. A folder named __info keeps the info file from being
    // written, a lock on an old file keeps the old folder from being removed, and a plain file at
    // the target, or in place of the cache's own folder, keeps the move from succeeding.
    const Case cases[] = {
        {"info file cannot be written", "Couldn't write cache header file.", nothingBefore,
         [](const std::string& temp)
         { ASSERT_TRUE(CreateDirectoryRecursive(AppendPathName(temp, "__info"))); },
         false},
        {"old folder in use", "Couldn't remove existing cached file.",
         [&](const char* url, int version, const std::string& folder)
         {
             VantleWebStream* old =
                 Stream(WriteWebStream({{"x", "old"}}, Options(false, 3)), 1000, url, version);
             ASSERT_EQ(old->GetError(), "");
             old->Release();
             ASSERT_TRUE(held.Open(AppendPathName(folder, "x"), kReadPermission));
             // The exclusive lock lasts as long as held stays open, and LOCK_NB makes the call
             // fail at once instead of waiting if something else holds the file.
             ASSERT_EQ(flock(fileno(held.GetHandle()), LOCK_EX | LOCK_NB), 0);
         },
         nothingMeanwhile, true},
        {"a file where the folder goes", "Couldn't move cache data into place.",
         [](const char*, int, const std::string& folder) { ASSERT_TRUE(WriteWholeFile("x", 1, folder)); },
         nothingMeanwhile, false},
        {"the cache's folder is a file", "Couldn't move cache data into place.",
         [](const char*, int, const std::string&)
         {
             const std::string shared = GetCachePath(GetCachingManager().GetCurrentCache().GetPath(), false);
             // The second pass of this case finds the plain file written by the first one, which
             // is deleted here in the same way as a folder.
             ASSERT_TRUE(DeleteFileOrDirectory(shared));
             ASSERT_TRUE(WriteWholeFile("x", 1, shared));
         },
         nothingMeanwhile, false},
    };
    int version = 0;
    for (const Case& c : cases)
        for (bool compressed : {true, false})
        {
            ScopedLogCapture log;
            const std::string what = std::string(c.what) + (compressed ? ", compressed" : ", stored");
            // Each run its own folder; the last case spoils the cache for the rest.
            const char* url = "http://127.0.0.1/fail.vantle3d";
            // Counts from 1 to 8 over four cases with two passes each.
            ++version;
            const std::string folder = CachedFolder(url, version);
            c.before(url, version, folder);
            // Taken after the before callback, because preparing the old folder is itself a
            // successful download that may print a "cached to" line. The search further down
            // starts from this position.
            const size_t console = log.Console().size();
            const std::string container = WriteWebStream(files, Options(compressed, 3));
            ASSERT_GT(container.size(), size_t(VantleWebStream::kBlockSize)) << what;
            VantleWebStream* stream = StreamAround(container, url, version,
                                                   [&]
                                                   {
                                                       const std::set<std::string> temp = TempEntries();
                                                       // Exactly one entry means that it belongs to the
                                                       // stream under test, so the callback gets the right
                                                       // folder.
                                                       ASSERT_EQ(temp.size(), 1u) << what;
                                                       c.meanwhile(*temp.begin());
                                                   });
            EXPECT_EQ(stream->GetError(), c.error) << what;
            EXPECT_TRUE(stream->HasFailed()) << what;
            EXPECT_FALSE(stream->HasEnoughEntries()) << what;
            // Released before the folder checks, so that they see the state after the stream and
            // its storage are gone.
            stream->Release();
            EXPECT_EQ(log.Console().find("cached to", console), std::string::npos) << what;
            EXPECT_TRUE(TempEntries().empty()) << what;
            if (c.keepsOldFolder)
                EXPECT_EQ(Read(AppendPathName(folder, "x")), "old") << what;
            else
                EXPECT_FALSE(IsDirectoryCreated(folder)) << what;
            // Only the locked-file case opens it. Closing it frees the lock before the next pass
            // opens its own file.
            if (held.IsOpen())
                held.Close();
        }
}
} // namespace
