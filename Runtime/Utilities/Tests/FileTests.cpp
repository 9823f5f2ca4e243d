/*
 * Exercises file access, whole-file helpers, folder handling, lock detection and the device
 * folders against the real file system. Each test works in its own temporary folder, which is also
 * the relative-path root, so "x" and Path("x") name the same file. Log output is checked through
 * ScopedLogCapture, opened in its own scope where one test needs separate counts. Contents are
 * usually verified by closing the file and reading it back by name.
 */
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// A fresh folder per test, also used as the relative-path root.
class FileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the X's in place.
        char pattern[] = "/tmp/vantle-files-XXXXXX";
        // A fatal failure in SetUp makes the framework skip the test body.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Root = pattern;
        SetRelativePathRoot(m_Root);
    }
    void TearDown() override
    {
        SetRelativePathRoot("");
        // m_Root is absolute, so deletion works although the relative root has just been reset.
        DeleteFileOrDirectory(m_Root);
    }
    std::string Path(const std::string& name) const { return m_Root + "/" + name; }
    // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
    void Touch(const std::string& name, const std::string& content = "")
    {
        ASSERT_TRUE(WriteWholeFile(content.data(), content.size(), Path(name)));
    }
    std::string m_Root;
};
} // namespace

// Covers the two ways an open can fail, then access to a file that never opened.
TEST_F(FileTest, OpenFailureIsLoggedOnceOrRetriedSilently)
{
    File file;
    {
        ScopedLogCapture capture;
        EXPECT_FALSE(file.Open("missing.bin", kReadPermission, kFileOpenNormal));
        ASSERT_EQ(capture.Count(), 1u);
        // The message shows the path as the caller gave it, not the absolute one.
        EXPECT_EQ(capture.Messages()[0], "Failed to open file at path: missing.bin");
    }
    {
        ScopedLogCapture capture;
        auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(file.Open("missing.bin", kReadPermission, kFileOpenSilent | kFileOpenRetry));
        double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The pauses add up to 0.8 s; the bound sits a little lower to allow for timing tolerance.
        // There is no upper bound, so a slow machine does not fail the test.
        EXPECT_GE(waited, 0.75); // four pauses of 0.2 s between five attempts
        EXPECT_EQ(capture.Count(), 0u);
    }
    {
        ScopedLogCapture capture;
        char buffer[4];
        // Both opens above failed, so the same File object is still closed here.
        EXPECT_EQ(file.Read(0, buffer, 4), 0);
        EXPECT_FALSE(file.Write(0, buffer, 4));
        EXPECT_TRUE(capture.Contains("Reading failed because the file was not opened"));
        EXPECT_TRUE(capture.Contains("Writing failed because the file was not opened"));
    }
}

TEST_F(FileTest, PositionedReadsAndWrites)
{
    File file;
    ASSERT_TRUE(file.Open("data.bin", kWritePermission));
    EXPECT_EQ(file.GetPosition(), 0);
    ASSERT_TRUE(file.Write("0123456789", 10));
    // Overwrites bytes 4 and 5, giving "0123ab6789". The position ends at 4 + 2 = 6, not at the
    // end of the file.
    ASSERT_TRUE(file.Write(4, "ab", 2));
    EXPECT_EQ(file.GetPosition(), 6);
    EXPECT_TRUE(file.Close());
    // Closing also forgets the path.
    EXPECT_EQ(file.GetPath(), "");

    // Opened by absolute path this time; it must reach the file written above under its relative
    // name.
    ASSERT_TRUE(file.Open(Path("data.bin"), kReadWritePermission));
    char buffer[16] = {};
    EXPECT_EQ(file.Read(2, buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "23ab");
    EXPECT_EQ(file.GetPosition(), 6);
    // Write straight after a read at the same position, then read on.
    ASSERT_TRUE(file.Write(6, "XY", 2));
    // XY filled bytes 6 and 7, so 2 of the 16 requested bytes remain; the short count is the
    // result and the position stops at 10.
    EXPECT_EQ(file.Read(8, buffer, 16), 2);
    EXPECT_EQ(std::string(buffer, 2), "89");
    EXPECT_EQ(file.GetPosition(), 10);
    // At the end: a short (empty) count, no error.
    EXPECT_EQ(file.Read(10, buffer, 4), 0);
    EXPECT_EQ(file.GetPosition(), 10);
    // A negative offset also reads 0 bytes but, unlike the end of the file, leaves the position at
    // -1.
    EXPECT_EQ(file.Read(-5, buffer, 4), 0);
    EXPECT_EQ(file.GetPosition(), -1);
    file.Close();

    std::string text;
    ASSERT_TRUE(ReadTextFile(text, "data.bin"));
    EXPECT_EQ(text, "0123abXY89");
}

// After a failed access the position is -1, and neither form of Write may put bytes anywhere until
// a valid position is set.
TEST_F(FileTest, WritesAfterAFailedAccessFailAndWriteNothing)
{
    // The positioned write after a write, then the write at the current position.
    struct Case
    {
        const char* name;
        bool positioned;
    };
    const Case cases[] = {{"positioned", true}, {"current", false}};
    for (const Case& c : cases)
    {
        // Rewritten for each case, so the second does not depend on what the first left behind.
        Touch("probe.bin", "0123456789");
        File file;
        ASSERT_TRUE(file.Open("probe.bin", kReadWritePermission));
        // Puts back the byte already there, so the expected contents stay "0123456789" while the
        // file has seen a write.
        ASSERT_TRUE(file.Write(0, "0", 1));
        char buffer[4];
        EXPECT_EQ(file.Read(-5, buffer, 4), 0);
        ASSERT_EQ(file.GetPosition(), -1);
        // The positioned case asks for -1, which equals the current position; a shortcut that
        // skips seeking when the two match must still fail.
        const bool written = c.positioned ? file.Write(-1, "XY", 2) : file.Write("XY", 2);
        EXPECT_FALSE(written) << c.name;
        EXPECT_EQ(file.GetPosition(), -1) << c.name;
        // Closed before the check, so anything still buffered would show up in the file.
        file.Close();
        std::string text;
        ASSERT_TRUE(ReadTextFile(text, "probe.bin"));
        EXPECT_EQ(text, "0123456789") << c.name;
    }
}

TEST_F(FileTest, AppendStartsAtTheEnd)
{
    std::string hundred(100, 'x');
    Touch("log.txt", hundred);
    File file;
    ASSERT_TRUE(file.Open("log.txt", kAppendPermission));
    // The position already counts the 100 existing bytes before the first write; 3 more make 103.
    EXPECT_EQ(file.GetPosition(), 100);
    ASSERT_TRUE(file.Write("end", 3));
    file.Close();
    EXPECT_EQ(QueryFileLength("log.txt"), 103u);
}

TEST_F(FileTest, WholeFileRoutines)
{
    Touch("head.bin", "HEADERbody");
    char head[6];
    EXPECT_TRUE(ReadFileHead("head.bin", head, 6));
    EXPECT_EQ(std::string(head, 6), "HEADER");
    char tooMuch[32];
    // One byte more than the 10 in the file: a head that cannot be filled completely is a failure.
    EXPECT_FALSE(ReadFileHead("head.bin", tooMuch, 11));
    EXPECT_EQ(QueryFileLength("head.bin"), 10u);
    // A missing file has length 0, the same as an empty one, so the length alone does not tell
    // whether a file exists.
    EXPECT_EQ(QueryFileLength("nothing"), 0u);
    // Starts non-empty so that reading the empty file below must visibly clear it.
    std::string text = "keep";
    EXPECT_FALSE(ReadTextFile(text, "nothing"));
    Touch("empty");
    EXPECT_TRUE(ReadTextFile(text, "empty"));
    EXPECT_EQ(text, "");

    ScopedLogCapture capture;
    // Writing does not create missing parent folders.
    EXPECT_FALSE(WriteWholeFile("x", 1, "no/such/folder/file"));
    EXPECT_TRUE(capture.Contains("Failed to open file at path: no/such/folder/file"));
}

TEST_F(FileTest, FoldersAreCreatedRecursivelyAndDeletedWhole)
{
    EXPECT_TRUE(CreateDirectory("p"));
    // Creating a folder that already exists counts as success.
    EXPECT_TRUE(CreateDirectory("p"));
    EXPECT_TRUE(CreateDirectoryRecursive(Path("p/q/r")));
    EXPECT_TRUE(IsDirectoryCreated("p/q"));
    EXPECT_TRUE(IsDirectoryCreated("p/q/r"));
    EXPECT_TRUE(CreateDirectoryRecursive("p/q/r"));

    Touch("p/q/file");
    EXPECT_TRUE(IsFileCreated("p/q/file"));
    EXPECT_FALSE(IsDirectoryCreated("p/q/file"));
    // A file of that name is no substitute for a folder, either as the last component or on the
    // way to it.
    EXPECT_FALSE(CreateDirectory("p/q/file"));
    EXPECT_FALSE(CreateDirectoryRecursive("p/q/file"));
    EXPECT_FALSE(CreateDirectoryRecursive("p/q/file/below"));

    // A link to a folder outside is removed, not followed.
    Touch("outside");
    // mkdir and symlink are system calls that know nothing of the relative-path root, so they need
    // full paths.
    ASSERT_EQ(mkdir(Path("keep").c_str(), 0755), 0);
    Touch("keep/precious");
    ASSERT_EQ(symlink(Path("keep").c_str(), Path("p/q/link").c_str()), 0);

    EXPECT_TRUE(DeleteFileOrDirectory("p"));
    EXPECT_FALSE(IsDirectoryCreated("p"));
    EXPECT_TRUE(IsFileCreated("keep/precious"));
    // Deleting something that is no longer there reports failure.
    EXPECT_FALSE(DeleteFileOrDirectory("p"));
    EXPECT_TRUE(DeleteFileOrDirectory("outside"));
    EXPECT_FALSE(IsFileCreated("outside"));
}

// Eight threads create the same four missing levels together. A thread that finds a level just
// made by another must still report success; the rounds use fresh paths to give the race more
// chances.
TEST_F(FileTest, FoldersMadeAtOnceByManyThreadsAreMadeForEachOfThem)
{
    for (int round = 0; round < 20; round++)
    {
        const std::string folder = Path("round" + std::to_string(round) + "/a/b/c");
        std::vector<std::thread> threads;
        // char rather than bool: std::vector<bool> packs its elements into shared words, so writes
        // from different threads would race.
        std::vector<char> made(8, 0);
        for (size_t i = 0; i < made.size(); i++)
            threads.emplace_back([&folder, &made, i] { made[i] = CreateDirectoryRecursive(folder); });
        // All threads are joined before the results are read.
        for (std::thread& thread : threads)
            thread.join();
        for (size_t i = 0; i < made.size(); i++)
            EXPECT_TRUE(made[i]) << "round " << round << ", thread " << i;
        EXPECT_TRUE(IsDirectoryCreated(folder));
    }
}

TEST_F(FileTest, ListingLeavesOutHiddenBackupAndTemporaryNames)
{
    ASSERT_TRUE(CreateDirectory("list"));
    // "tmp" is kept although "b.TMP" is not: it is the extension that counts, and here its upper
    // case does not matter.
    for (const char* name : {".hidden", "CVS", "a~", "b.TMP", "tmp", "c"})
        Touch(std::string("list/") + name);
    std::set<std::string> paths;
    ASSERT_TRUE(ListFolderContents("list", paths));
    // Results carry the folder as it was passed, "list/", and the set makes the order on disk
    // irrelevant.
    EXPECT_EQ(paths, (std::set<std::string>{"list/c", "list/tmp"}));
    EXPECT_FALSE(ListFolderContents("absent", paths));
}

TEST_F(FileTest, FileInUseWhenAnotherHolderLocksIt)
{
    ASSERT_TRUE(CreateDirectoryRecursive("locked/inner"));
    Touch("locked/inner/a");
    Touch("locked/b");
    EXPECT_FALSE(IsFileInUse("locked"));
    EXPECT_FALSE(IsFileInUse("locked/b"));

    // A flock lock belongs to the open file description, so a descriptor opened here can play the
    // other holder within the same process.
    int fd = open(Path("locked/inner/a").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    EXPECT_TRUE(IsFileInUse("locked/inner/a"));
    // The folder counts as in use because of a file two levels down, while its unlocked sibling
    // does not.
    EXPECT_TRUE(IsFileInUse("locked"));
    EXPECT_FALSE(IsFileInUse("locked/b"));
    flock(fd, LOCK_UN);
    close(fd);
    EXPECT_FALSE(IsFileInUse("locked"));
    EXPECT_FALSE(IsFileInUse("nothing-here"));
}

TEST_F(FileTest, DeviceFoldersComeFromTheSandboxRoot)
{
    // Both settings are process-wide, so a test that relies on device folders has to set them
    // itself. The trailing slash must be gone in the result.
    SetBundlePath(Path("App.app/"));
    SetSandboxRoot(Path("sandbox"));
    EXPECT_EQ(GetBundlePath(), Path("App.app"));
    EXPECT_EQ(GetDocumentsDirectory(), Path("sandbox/Documents"));
    EXPECT_EQ(GetLibraryDirectory(), Path("sandbox/Library"));
    EXPECT_EQ(GetCachesDirectory(), Path("sandbox/Library/Caches"));
    EXPECT_EQ(DataFolderPath(), Path("App.app/Data"));
    EXPECT_EQ(StreamingAssetsFolderPath(), Path("App.app/Data/Raw"));

    // GetCachesDirectory above only composed the path; TemporaryCacheFolderPath also creates the
    // folder.
    EXPECT_FALSE(IsDirectoryCreated(Path("sandbox/Library/Caches")));
    EXPECT_EQ(TemporaryCacheFolderPath(), Path("sandbox/Library/Caches"));
    EXPECT_TRUE(IsDirectoryCreated(Path("sandbox/Library/Caches")));
    EXPECT_EQ(PersistentDataFolderPath(), Path("sandbox/Documents"));
    EXPECT_TRUE(IsDirectoryCreated(Path("sandbox/Documents")));

    // A sandbox that cannot be created gives empty folders.
    Touch("blocker");
    // The root is now a regular file, so no folder can be made below it.
    SetSandboxRoot(Path("blocker"));
    EXPECT_EQ(PersistentDataFolderPath(), "");
    // With an empty root the result is empty too, not a relative "Documents".
    SetSandboxRoot("");
    EXPECT_EQ(GetDocumentsDirectory(), "");
    EXPECT_EQ(TemporaryCacheFolderPath(), "");
}
