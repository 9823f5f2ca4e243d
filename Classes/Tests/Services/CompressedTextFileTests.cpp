#include "Classes/CompressedTextFiles.h"
#include "Classes/Tests/Services/ServiceTestSupport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <zlib.h>

namespace
{
std::string ReadBytes(const std::string& path)
{
    std::string bytes;
    ReadTextFile(bytes, path);
    return bytes;
}
} // namespace

TEST(CompressedTextFiles, AGzipFileOfTheTextAndOneNulReadsBackUnchanged)
{
    ServiceTestFolder folder;
    const std::string path = folder.root + "/save.gz";
    const std::string text = "{\"name\": \"J\xC3\xBCrgen\", \"cars\": [1, 2, 3]}\n" + std::string(5000, 'x');
    ASSERT_EQ(1, ZLIBCompressTextToFile(path.c_str(), text.c_str()));
    const std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 18u);
    EXPECT_EQ('\x1f', bytes[0]);
    EXPECT_EQ('\x8b', bytes[1]);
    // The stream holds the text and its NUL.
    std::string raw(text.size() + 16, '\0');
    z_stream stream = {};
    inflateInit2(&stream, 31);
    stream.next_in = (Bytef*)bytes.data();
    stream.avail_in = (uInt)bytes.size();
    stream.next_out = (Bytef*)&raw[0];
    stream.avail_out = (uInt)raw.size();
    EXPECT_EQ(Z_STREAM_END, inflate(&stream, Z_FINISH));
    EXPECT_EQ(text.size() + 1, stream.total_out);
    inflateEnd(&stream);
    EXPECT_EQ(text, TakeResult(ZLIBDecompressTextFromFile(path.c_str())));

    // The empty text, and a replaced file.
    ASSERT_EQ(1, ZLIBCompressTextToFile(path.c_str(), nullptr));
    EXPECT_EQ("", TakeResult(ZLIBDecompressTextFromFile(path.c_str())));
}

TEST(CompressedTextFiles, AZlibStreamReadsToo)
{
    ServiceTestFolder folder;
    const std::string text = "zlib wrapped";
    std::string input = text + '\0' + "after the nul";
    uLongf length = compressBound((uLong)input.size());
    std::string compressed(length, '\0');
    ASSERT_EQ(Z_OK,
              compress2((Bytef*)&compressed[0], &length, (const Bytef*)input.data(), (uLong)input.size(), 6));
    compressed.resize(length);
    const std::string path = folder.root + "/zlib.bin";
    std::ofstream(path, std::ios::binary) << compressed;
    EXPECT_EQ(text, TakeResult(ZLIBDecompressTextFromFile(path.c_str())));
}

TEST(CompressedTextFiles, MissingDamagedAndUnwritableFilesGiveTheEmptyTextOrFalseWithTheirLine)
{
    ServiceTestFolder folder;
    const std::string missing = folder.root + "/missing.gz";
    EXPECT_EQ("", TakeResult(ZLIBDecompressTextFromFile(missing.c_str())));
    EXPECT_EQ(1,
              CountServiceLog(TakeServiceLog(), "ZLIBDecompressTextFromFile file does not exist " + missing));

    const std::string path = folder.root + "/save.gz";
    ASSERT_EQ(1, ZLIBCompressTextToFile(path.c_str(), "a whole text"));
    const std::string whole = ReadBytes(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() - 6);
    EXPECT_EQ("", TakeResult(ZLIBDecompressTextFromFile(path.c_str())));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "not compressed at all";
    EXPECT_EQ("", TakeResult(ZLIBDecompressTextFromFile(path.c_str())));
    EXPECT_EQ(2, CountServiceLog(TakeServiceLog(),
                                 "ZLIBDecompressTextFromFile failed to decompress data in file " + path));

    // A target that cannot be replaced (a folder): false, the line, what was there stays, and no
    // temporary file is left beside it.
    const std::string blocked = folder.root + "/blocked";
    ASSERT_TRUE(CreateDirectory(blocked));
    ASSERT_EQ(1, ZLIBCompressTextToFile((blocked + "/kept.gz").c_str(), "kept"));
    EXPECT_EQ(0, ZLIBCompressTextToFile(blocked.c_str(), "new"));
    EXPECT_EQ(1, CountServiceLog(TakeServiceLog(), "ZLIBCompressTextToFile failed to write file " + blocked));
    EXPECT_EQ("kept", TakeResult(ZLIBDecompressTextFromFile((blocked + "/kept.gz").c_str())));
    std::set<std::string> entries;
    ListFolderContents(folder.root, entries);
    EXPECT_EQ((std::set<std::string>{folder.root + "/blocked", folder.root + "/sandbox", path}), entries);
}
