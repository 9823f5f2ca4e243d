/*
 * Checks how SerializedFile opens and reads what SerializedFileWriter produced. Most tests write a
 * small file to a buffer, some then overwrite single header or table fields, and the result is
 * opened from memory blocks and its objects read by local ID. Captured log messages are part of
 * the expected result: some refusals must be silent, others must report exactly one message. The
 * fixture owns the bytes behind the blocks and replaces them on the next open, so objects are read
 * before another file is opened through it.
 */
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/Tests/SerializeTestClasses.h"
#include "Runtime/Serialize/Tests/SerializeTestSupport.h"
#include "Tools/Common/SerializedFileWriter.h"

#include <gtest/gtest.h>

namespace
{
const char* const kCorruptedFile = "because it is corrupted.";

class SerializedFileTest : public ObjectTestFixture
{
protected:
    TestAsset* MakeAsset(SInt32 value, const std::string& name = "asset")
    {
        TestAsset* asset = Make<TestAsset>();
        asset->SetName(name.c_str());
        asset->m_Value = value;
        asset->m_Data = {float(value), 0.5f};
        return asset;
    }
    // A file of two assets (local IDs 1 and 3) written with the given settings.
    dynamic_array<UInt8>
    TwoAssetFile(const SerializedFileWriteSettings& settings = SerializedFileWriteSettings())
    {
        // The higher ID is added first, so tests that look up 1 and 3 do not lean on ascending
        // insertion.
        SerializedFileWriter writer("two", settings);
        writer.AddObject(3, *MakeAsset(30, "third"));
        writer.AddObject(1, *MakeAsset(10, "first"));
        dynamic_array<UInt8> bytes;
        // An ASSERT would need a void function, so a failed write is only recorded here and the
        // bytes are returned anyway.
        EXPECT_TRUE(writer.WriteToBuffer(bytes));
        return bytes;
    }
    // Opens bytes as a file held in memory blocks.
    bool Open(SerializedFile& file, const dynamic_array<UInt8>& bytes, UInt32 options = 0,
              size_t readOffset = 0)
    {
        m_Blocks.clear();
        m_Storage.assign(bytes.begin(), bytes.end());
        // Rounds up to whole blocks and leaves at least one: with a block size of B, 2B + 10 bytes
        // give three blocks, and so do exactly 2B. Resizing may move the storage, so the block
        // pointers are taken afterwards.
        m_Storage.resize((bytes.size() / kMemoryFileBlockSize + 1) * kMemoryFileBlockSize);
        for (size_t at = 0; at < m_Storage.size(); at += kMemoryFileBlockSize)
            m_Blocks.push_back(m_Storage.data() + at);
        // The real byte count is passed, not the padded one, so the zeros that fill the last block
        // do not count as file content.
        return file.InitializeMemoryBlocks("test", m_Blocks.data(), bytes.size(), readOffset, options);
    }
    TestAsset* Read(SerializedFile& file, SInt32 localID)
    {
        Object* object = nullptr;
        file.ReadObject(localID, 0, kCreateObjectDefault, true, &object);
        if (object)
            m_Objects.push_back(object);
        // Null means either that nothing was produced or that the object is of another class; in
        // the second case it has still been added to m_Objects.
        return dynamic_cast<TestAsset*>(object);
    }

    std::vector<UInt8> m_Storage;
    std::vector<UInt8*> m_Blocks;
};

// Stores the value with its highest byte first, as the file header holds its numbers: 0x01020304
// becomes 01 02 03 04. The four bytes from at on must exist.
void PokeBigEndian(dynamic_array<UInt8>& bytes, size_t at, UInt32 value)
{
    bytes[at] = UInt8(value >> 24);
    bytes[at + 1] = UInt8(value >> 16);
    bytes[at + 2] = UInt8(value >> 8);
    bytes[at + 3] = UInt8(value);
}

TEST_F(SerializedFileTest, EveryFormatVersionReadsBackWhatWasWritten)
{
    // Version 1 is left out because it is refused, as HeaderRefusalsSayNothing checks.
    for (int version : {0, 2, 3, 4, 5, 6, 7, 8, 9})
    {
        LogCapture log;
        SerializedFileWriteSettings settings;
        settings.version = version;
        SerializedFile file;
        // Without an engine version string (before version 7) only the built-in file passes the version
        // check.
        const UInt32 options = version < 7 ? UInt32(kSerializedFileOptionsBuiltinResources) : 0u;
        ASSERT_TRUE(Open(file, TwoAssetFile(settings), options)) << version;
        EXPECT_EQ(file.GetObjects().size(), 2u);
        EXPECT_EQ(file.GetHighestLocalID(), 3);
        // The writer gets the same target for all versions, but files before version 8 read back
        // as -2.
        EXPECT_EQ(file.GetBuildTarget(), version >= 8 ? 9 : -2);
        TestAsset* first = Read(file, 1);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->m_Value, 10);
        EXPECT_STREQ(first->GetName(), "first");
        EXPECT_EQ(first->m_Data, (std::vector<float>{10.f, 0.5f}));
        EXPECT_TRUE(first->IsPersistent());
        EXPECT_EQ(Read(file, 3)->m_Value, 30);
        if (version < 7)
        {
            SerializedFile checked;
            // The same bytes without the option must be refused. That refusal may log, so the log
            // is cleared and the count at the end covers what comes after it.
            EXPECT_FALSE(Open(checked, TwoAssetFile(settings)));
            log.Clear();
        }
        // ID 2 falls in the gap between the two stored IDs: a missing object gives null without a
        // message.
        EXPECT_EQ(Read(file, 2), nullptr);
        EXPECT_EQ(log.Count(), 0u) << version;
    }
}

// The header fields lie at fixed offsets: metadata size at 0, file size at 4, version at 8, data
// offset at 12, the endianness byte at 16. Each case damages one of them, or cuts the header
// short, in a fresh copy of a good file.
TEST_F(SerializedFileTest, HeaderRefusalsSayNothing)
{
    const dynamic_array<UInt8> good = TwoAssetFile();
    struct Case
    {
        const char* what;
        std::function<void(dynamic_array<UInt8>&)> damage;
        bool accepted;
    };
    const UInt32 fileSize = UInt32(good.size());
    // The last case changes nothing. It shows that the others are refused for their damage and not
    // for something in the common file.
    const Case cases[] = {
        {"19 bytes", [](dynamic_array<UInt8>& b) { b.resize(19); }, false},
        {"metadata size FFFFFFFF", [](dynamic_array<UInt8>& b) { PokeBigEndian(b, 0, 0xFFFFFFFF); }, false},
        {"version 1", [](dynamic_array<UInt8>& b) { PokeBigEndian(b, 8, 1); }, false},
        {"version 10", [](dynamic_array<UInt8>& b) { PokeBigEndian(b, 8, 10); }, false},
        {"file size past the source", [&](dynamic_array<UInt8>& b) { PokeBigEndian(b, 4, fileSize + 1); },
         false},
        {"data offset past the file", [&](dynamic_array<UInt8>& b) { PokeBigEndian(b, 12, fileSize + 1); },
         false},
        {"endianness 2", [](dynamic_array<UInt8>& b) { b[16] = 2; }, false},
        {"metadata larger than the file", [&](dynamic_array<UInt8>& b) { PokeBigEndian(b, 0, fileSize); },
         false},
        {"untouched", [](dynamic_array<UInt8>&) {}, true},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        dynamic_array<UInt8> bytes = good;
        c.damage(bytes);
        SerializedFile file;
        EXPECT_EQ(Open(file, bytes), c.accepted) << c.what;
        EXPECT_EQ(log.Count(), 0u) << c.what;
    }

    // Older layouts refuse an empty metadata block.
    SerializedFileWriteSettings old;
    old.version = 6;
    dynamic_array<UInt8> bytes = TwoAssetFile(old);
    PokeBigEndian(bytes, 0, 0);
    SerializedFile file;
    EXPECT_FALSE(Open(file, bytes));
}

// The limit is inclusive: an offset equal to the size leaves an empty data part, which suits a
// file without objects. One byte more is refused in HeaderRefusalsSayNothing.
TEST_F(SerializedFileTest, DataOffsetEqualToTheFileSizeIsAccepted)
{
    SerializedFileWriter writer("empty");
    dynamic_array<UInt8> bytes;
    ASSERT_TRUE(writer.WriteToBuffer(bytes));
    PokeBigEndian(bytes, 12, UInt32(bytes.size()));
    SerializedFile file;
    EXPECT_TRUE(Open(file, bytes));
}

TEST_F(SerializedFileTest, ObjectRangesMustEndInsideTheData)
{
    // Tests both sides of the limit: with 0 the object ends exactly at the file's end, with 1 it
    // passes it by one byte.
    for (int extra : {0, 1})
    {
        LogCapture log;
        SerializedFileWriter writer("ranges");
        std::vector<UInt8> raw(12, 0);
        writer.AddObjectData(1, CLASS_TestAsset, raw.data(), raw.size());
        dynamic_array<UInt8> bytes;
        ASSERT_TRUE(writer.WriteToBuffer(bytes));
        // The only object ends at the file's end; let its size reach one byte further.
        const size_t dataOffset =
            (size_t(bytes[12]) << 24) | (size_t(bytes[13]) << 16) | (size_t(bytes[14]) << 8) | bytes[15];
        // The lone object starts at the data offset, so its largest size is what remains of the
        // file. With 200 bytes and data at 150, that is 50, and 51 is one too many.
        const SInt32 size = SInt32(bytes.size() - dataOffset) + extra;
        // Entry layout: path ID, start, size, ... after the header fields of the metadata.
        const std::string version = GetVantleVersion();
        // Skips the header, the version string with its terminating zero and four 4-byte fields,
        // the last of which is the object count. The size is then 8 bytes into the entry, after
        // the path ID and the start.
        const size_t entry = kSerializedFileHeaderSize + version.size() + 1 + 4 + 4 + 4 + 4;
        // The metadata is in the machine's byte order, unlike the big-endian header, so a plain
        // copy is enough.
        memcpy(bytes.data() + entry + 8, &size, 4);
        SerializedFile file;
        EXPECT_EQ(Open(file, bytes), extra == 0);
        EXPECT_EQ(log.CountContaining(kCorruptedFile), extra == 0 ? 0u : 1u);
    }
}

TEST_F(SerializedFileTest, TruncatedOrOversizedTablesAreRefusedAsCorrupted)
{
    const dynamic_array<UInt8> good = TwoAssetFile();
    const std::string version = GetVantleVersion();
    // One 4-byte field before the first table entry, hence three fields of 4 here where the entry
    // offset in the test above has four.
    const size_t objectCount = kSerializedFileHeaderSize + version.size() + 1 + 4 + 4 + 4;
    struct Case
    {
        const char* what;
        SInt32 count;
    };
    // The table holds two entries. The counts are below zero, far larger than the file could hold,
    // and just one above the truth, and each must end in a single message.
    for (const Case& c : {Case{"negative", -1}, Case{"huge", 0x7FFFFFFF}, Case{"one more", 3}})
    {
        LogCapture log;
        dynamic_array<UInt8> bytes = good;
        memcpy(bytes.data() + objectCount, &c.count, 4);
        SerializedFile file;
        EXPECT_FALSE(Open(file, bytes)) << c.what;
        EXPECT_EQ(log.CountContaining(kCorruptedFile), 1u) << c.what;
    }
}

// Covers the checks made after the header has been accepted: the build target first of all, then
// the engine version and the conditions under which a wrong version is let through.
TEST_F(SerializedFileTest, BuildTargetTypeTreesAndEngineVersion)
{
    struct Case
    {
        const char* what;
        SerializedFileWriteSettings settings;
        UInt32 options;
        bool accepted;
        // Text that must be logged exactly once, or null if nothing at all may be logged.
        const char* message;
    };
    SerializedFileWriteSettings otherTarget;
    otherTarget.buildTarget = 5;
    SerializedFileWriteSettings typeTrees;
    typeTrees.typeTreeFlag = 1;
    // The version is wrong on purpose: the file can only be accepted if type trees make the reader
    // skip the version check.
    typeTrees.engineVersion = "0.1";
    SerializedFileWriteSettings lineFeedOne;
    lineFeedOne.engineVersion = "anything at all\n1";
    SerializedFileWriteSettings lineFeedOneBlank;
    // The ending has to match exactly: a line feed and 1 let any version text pass, but one blank
    // after them brings the refusal back.
    lineFeedOneBlank.engineVersion = "anything at all\n1 ";
    SerializedFileWriteSettings otherVersion;
    otherVersion.engineVersion = "0.1";
    const Case cases[] = {
        {"other target", otherTarget, 0, false, "File's Build target is: 5\n"},
        {"type trees skip the version check", typeTrees, 0, true,
         "Serialized file contains typetree's but the target can't use them. Will ignore typetrees."},
        {"line feed and 1", lineFeedOne, 0, true, nullptr},
        {"line feed and 1 and a blank", lineFeedOneBlank, 0, false, "Actual version: anything at all\n1 ."},
        {"other version", otherVersion, 0, false,
         "Invalid serialized file version. File: \"none\". Expected version: "},
        {"other version in the built-in file", otherVersion, kSerializedFileOptionsBuiltinResources, true,
         nullptr},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        SerializedFile file;
        EXPECT_EQ(Open(file, TwoAssetFile(c.settings), c.options), c.accepted) << c.what;
        if (c.message)
            EXPECT_EQ(log.CountContaining(c.message), 1u) << c.what;
        else
            EXPECT_EQ(log.Count(), 0u) << c.what;
    }
    // An empty table skips the version check.
    SerializedFileWriter empty("empty", otherVersion);
    dynamic_array<UInt8> bytes;
    empty.WriteToBuffer(bytes);
    SerializedFile file;
    // The version is the same wrong one that was refused above with two objects in the table.
    EXPECT_TRUE(Open(file, bytes));
}

TEST_F(SerializedFileTest, LongIDsKeepTheLow32Bits)
{
    SerializedFileWriteSettings settings;
    settings.longIDs = true;
    SerializedFileWriter writer("long", settings);
    writer.AddObject(7, *MakeAsset(70));
    dynamic_array<UInt8> bytes;
    ASSERT_TRUE(writer.WriteToBuffer(bytes));
    // Set the high word of the 64-bit path ID.
    const size_t entry = kSerializedFileHeaderSize + strlen(GetVantleVersion()) + 1 + 4 + 4 + 4 + 4;
    // The path ID is stored with its low word first, so byte 4 is the lowest byte of the high
    // word. The ID becomes 0x100000007, and its low 32 bits are still 7.
    bytes[entry + 4] = 1;
    SerializedFile file;
    ASSERT_TRUE(Open(file, bytes));
    EXPECT_TRUE(file.IsAvailable(7));
    EXPECT_EQ(Read(file, 7)->m_Value, 70);
}

TEST_F(SerializedFileTest, BigEndianFilesProduceObjectsWithoutReadingThemAndSaySoOnce)
{
    LogCapture log;
    SerializedFileWriteSettings settings;
    settings.bigEndian = true;
    SerializedFile file;
    ASSERT_TRUE(Open(file, TwoAssetFile(settings)));
    // The header and the object table are swapped properly, so the IDs and the build target come
    // out right; just the object data is left unread.
    EXPECT_TRUE(file.IsByteSwapped());
    EXPECT_EQ(file.GetHighestLocalID(), 3);
    EXPECT_EQ(file.GetBuildTarget(), 9);
    TestAsset* first = Read(file, 1);
    ASSERT_NE(first, nullptr);
    // The stored value is 10. Zero shows that the object was created but its data was not applied.
    EXPECT_EQ(first->m_Value, 0);
    EXPECT_NE(Read(file, 3), nullptr);
    EXPECT_EQ(log.CountContaining("big-endian object data"), 1u);
    // Two objects were read by now, yet the message appears once for the file.
    EXPECT_EQ(log.Count(), 1u);
}

TEST_F(SerializedFileTest, DestroyedEntriesAndMarkDestroyed)
{
    SerializedFileWriter writer("destroyed");
    std::vector<UInt8> raw(4, 0);
    // The last argument marks the entry as destroyed; both 1 and 2 make the object unavailable.
    writer.AddObjectData(2, CLASS_TestAsset, raw.data(), raw.size(), 1);
    writer.AddObjectData(4, CLASS_TestAsset, raw.data(), raw.size(), 2);
    writer.AddObject(6, *MakeAsset(6));
    writer.AddObjectData(8, 199, raw.data(), raw.size()); // no such class
    dynamic_array<UInt8> bytes;
    ASSERT_TRUE(writer.WriteToBuffer(bytes));
    SerializedFile file;
    ASSERT_TRUE(Open(file, bytes));
    EXPECT_FALSE(file.IsAvailable(2));
    EXPECT_FALSE(file.IsAvailable(4));
    EXPECT_TRUE(file.IsAvailable(6));
    EXPECT_EQ(Read(file, 2), nullptr);
    EXPECT_EQ(Read(file, 4), nullptr);
    std::vector<SInt32> loadable;
    file.GetAllObjectIDsOfLoadableClasses(loadable);
    // 2 and 4 are destroyed and 8 has a class that cannot be produced, which leaves 6.
    EXPECT_EQ(loadable, std::vector<SInt32>{6});

    // 5 is not in the table, so the result is false, but an entry for it is still inserted. The
    // IDs are then 2, 4, 5, 6, 8, which is why there are five entries and index 2 holds 5.
    EXPECT_FALSE(file.MarkDestroyed(5));
    EXPECT_TRUE(file.MarkDestroyed(6));
    EXPECT_TRUE(file.IsChanged());
    ASSERT_EQ(file.GetObjects().size(), 5u);
    EXPECT_EQ(file.GetObjects()[2].localIdentifierInFile, 5);
    EXPECT_FALSE(file.IsAvailable(5));
    EXPECT_FALSE(file.IsAvailable(6));

    LogCapture log;
    Object* unknown = nullptr;
    // Calls ReadObject directly because the helper's cast would also turn an object of another
    // class into null.
    file.ReadObject(8, 0, kCreateObjectDefault, true, &unknown);
    EXPECT_EQ(unknown, nullptr);
    EXPECT_EQ(log.CountContaining("Could not produce class with ID 199"), 1u);
}

TEST_F(SerializedFileTest, LayoutMismatchesAreReported)
{
    TestAsset* source = MakeAsset(5, "x");
    dynamic_array<UInt8> body;
    {
        MemoryCacheWriter sink(body);
        StreamWriteTransfer transfer;
        // Writes the body with the serialized-file flag, so that its length is what the reader
        // will consume for this asset.
        transfer.SetupWrite(sink, kReadWriteFromSerializedFile);
        source->VirtualTransfer(transfer);
        transfer.CompleteWriting();
    }
    std::vector<UInt8> longer(body.begin(), body.end());
    // Eight bytes too many: the asset still reads correctly and only the leftover is reported.
    // Four too few, below, make the read run past the end, which adds a corruption message to the
    // mismatch.
    longer.resize(longer.size() + 8, 0);
    std::vector<UInt8> shorter(body.begin(), body.end() - 4);
    SerializedFileWriter writer("mismatch");
    writer.AddObjectData(1, CLASS_TestAsset, longer.data(), longer.size());
    writer.AddObjectData(2, CLASS_TestAsset, shorter.data(), shorter.size());
    const std::vector<UInt8> zeros(12, 0);
    // Eight bytes are exactly the component's reference and load silently. Twelve leave four
    // unread, which a script reports with its own message, not with that of a builtin class.
    writer.AddObjectData(3, CLASS_TestScript, zeros.data(), 8); // a component: its game object reference
    writer.AddObjectData(4, CLASS_TestScript, zeros.data(), 12);
    dynamic_array<UInt8> bytes;
    ASSERT_TRUE(writer.WriteToBuffer(bytes));
    SerializedFile file;
    ASSERT_TRUE(Open(file, bytes));

    LogCapture log;
    TestAsset* read = Read(file, 1);
    EXPECT_EQ(read->m_Value, 5);
    EXPECT_EQ(log.CountContaining(
                  FormatString("Mismatched serialization in the builtin class 'TestAsset'. (Read %d "
                               "bytes but expected %d bytes)",
                               int(body.size()), int(longer.size()))),
              1u);
    log.Clear();
    Read(file, 2);
    EXPECT_EQ(log.CountContaining("is corrupted!"), 1u);
    EXPECT_EQ(log.CountContaining("Mismatched serialization in the builtin class 'TestAsset'."), 1u);
    log.Clear();
    Read(file, 3);
    EXPECT_EQ(log.Count(), 0u);
    Read(file, 4);
    EXPECT_EQ(
        log.CountContaining("A script behaviour has a different serialization layout when loading. (Read 8 "
                            "bytes but expected 12 bytes)"),
        1u);
}

TEST_F(SerializedFileTest, TheBuiltinResourceFileHidesItsObjects)
{
    SerializedFile file;
    ASSERT_TRUE(Open(file, TwoAssetFile(), kSerializedFileOptionsBuiltinResources));
    // The flags come from the option alone, since the second file has the same bytes. This object
    // is read before the next Open replaces the storage.
    EXPECT_EQ(Read(file, 1)->GetHideFlags(), 15);
    SerializedFile plain;
    ASSERT_TRUE(Open(plain, TwoAssetFile()));
    EXPECT_EQ(Read(plain, 1)->GetHideFlags(), 0);
}

TEST_F(SerializedFileTest, AFileInsideItsSourceAtAReadOffset)
{
    const dynamic_array<UInt8> inner = TwoAssetFile();
    dynamic_array<UInt8> outer;
    // The filler is not a valid header, so a reader that ignored the offset would fail to open the
    // file.
    outer.resize(64, 0xEE);
    outer.insert(outer.end(), inner.begin(), inner.end());
    SerializedFile file;
    ASSERT_TRUE(Open(file, outer, 0, 64));
    EXPECT_EQ(Read(file, 3)->m_Value, 30);
}

// A web stream's files lie at any payload offset: padding after the 5-character name counts from the
// file's start, not from the source's.
TEST_F(SerializedFileTest, AFileAtAnUnalignedOffsetAlignsFromItsOwnStart)
{
    const dynamic_array<UInt8> inner = TwoAssetFile();
    // 1, 2 and 3 cover the ways to miss a 4-byte boundary. The name's count and 5 characters take
    // 9 bytes and need 3 of padding; counted from a source shifted by 1 they would get 2, and the
    // fields behind would be read one byte early.
    for (size_t offset : {size_t(1), size_t(2), size_t(3), size_t(39)})
    {
        dynamic_array<UInt8> outer;
        outer.resize(offset, 0xEE);
        outer.insert(outer.end(), inner.begin(), inner.end());
        SerializedFile file;
        ASSERT_TRUE(Open(file, outer, 0, offset)) << offset;
        TestAsset* third = Read(file, 3);
        ASSERT_NE(third, nullptr) << offset;
        EXPECT_STREQ(third->GetName(), "third") << offset;
        EXPECT_EQ(third->m_Value, 30) << offset;
        EXPECT_EQ(third->m_Data, (std::vector<float>{30.0f, 0.5f})) << offset;
    }
}

TEST_F(SerializedFileTest, DiskFilesReadThroughTheFileCache)
{
    // Declared first so that it is destroyed last, after the file opened from it.
    ScratchFolder folder;
    SerializedFileWriter writer("disk");
    TestAsset* big = MakeAsset(1);
    // 5000 floats take 20000 bytes, more than two blocks of 7168 hold.
    big->m_Data.assign(5000, 2.5f); // spans several 7168-byte blocks
    writer.AddObject(1, *big);
    ASSERT_TRUE(writer.WriteToFile(folder.File("disk.assets")));
    SerializedFile file;
    ASSERT_TRUE(file.InitializeRead(folder.File("disk.assets"), nullptr, kDiskFileBlockSize, 2, 0, 0));
    EXPECT_EQ(Read(file, 1)->m_Data, big->m_Data);
    // A missing file fails with the cache's message.
    LogCapture log;
    SerializedFile missing;
    EXPECT_FALSE(missing.InitializeRead(folder.File("none"), nullptr, kDiskFileBlockSize, 2, 0, 0));
    EXPECT_EQ(log.CountContaining("Could not open file"), 1u);
}
} // namespace
