/*
 * Checks the download cache from its text formats up to whole downloads. The first tests call the
 * folder naming and the "__info" parsers directly, without a sandbox. The fixture tests put
 * bundles or temp folders on disk, start the manager, and compare its index with what is left in
 * the folders. Tests that read the index after a start wait for the scan first. A bundle in use is
 * imitated by a flock on one of its files, held through a separate open descriptor.
 */
#include "Runtime/Misc/Tests/BundleTestSupport.h"
#include "Runtime/Misc/VantleWebStream.h"
#include "Runtime/Misc/WWW.h"
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
// Seconds, like the times in the info files; 64 bits wide, so products such as 151 * kDay are too.
const int64_t kDay = 24 * 60 * 60;

TEST(CacheFolderName, HashesTheLastPathComponentWithTheVersion)
{
    EXPECT_EQ(Cache::GetFolderName("http://a.example/x/cars.bundle", 0),
              "a2a16c72068e92c5aa5ae9c290cb8772678fc365");
    EXPECT_EQ(Cache::GetFolderName("http://a.example/x/cars.bundle", 3),
              "ff807b97ea239571ac6fb8999afca59f49479c64");
    // The query is cut off before hashing, so a changed token still finds the same folder: the
    // hash equals the one above for version 3.
    EXPECT_EQ(Cache::GetFolderName("http://a.example/x/cars.bundle?token=secret", 3),
              "ff807b97ea239571ac6fb8999afca59f49479c64");
    // Known limit: only the last component counts, so other hosts and folders share the bundle folder.
    EXPECT_EQ(Cache::GetFolderName("http://b.example/other/cars.bundle", 0),
              Cache::GetFolderName("http://a.example/x/cars.bundle", 0));
}

TEST(CacheInfoFiles, BundleInfoReader)
{
    // The time is expected even where parsing fails later on: three names announced but two
    // present gives false with time 1000. A failure on or before the time line leaves it at 0.
    struct Case
    {
        const char* text;
        bool ok;
        int64_t time;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"-1\n1000\n2\na\nb\n", true, 1000, {"a", "b"}},
        {"-1\n1000\n1\na\nb\n", true, 1000, {"a"}},          // lines after the N-th name are ignored
        {"-1\n1000\n0\n", false, 1000, {}},                  // no fourth line
        {"-1\n1000\n0\nextra\n", true, 1000, {}},            // with one: an empty list
        {"-1\n1000\n3\na\nb\n", false, 1000, {}},            // the names run out
        {"-1\n1000\n2147483647\na\n", false, 1000, {}},      // a count no file can hold
        {"-1\n1000\n-5\na\n", false, 1000, {}},              // negative count
        {"-1\n4102444800\n1\na\n", true, 4102444800, {"a"}}, // a time past 2038
        {"1\n1000\n1\na\n", false, 0, {}},                   // first line not negative
        {"-1\n", false, 0, {}},
        {"", false, 0, {}},
        {"\n\n-1\n\n77\n\n1\n\nz\n", true, 77, {"z"}}, // empty lines do not count
    };
    for (const Case& c : cases)
    {
        int64_t time = 0;
        std::vector<std::string> names;
        EXPECT_EQ(ParseBundleInfo(c.text, &time, &names), c.ok) << c.text;
        EXPECT_EQ(time, c.time) << c.text;
        // After a failure the contents of the name list are left open, so callers must not rely on
        // them.
        if (c.ok)
        {
            EXPECT_EQ(names, c.names) << c.text;
        }
    }
    int64_t time = 0;
    // The same shape with a count of 0 and no fourth line fails in the table above, where a name
    // list is asked for.
    EXPECT_TRUE(ParseBundleInfo("-1\n5\n0\n", &time, nullptr)); // without a name list three lines do
}

TEST(CacheInfoFiles, CacheInfoFormatKeepsWideTimes)
{
    // The lines are the expiration time, the format number and the last-use time.
    EXPECT_EQ(FormatCacheInfo(1700000000, 0), "1700000000\n1\n0\n");
    // now + 150 days after 2037 no longer fits 32 bits; the text stays the same shape.
    const int64_t late = int64_t(2145916800) + Cache::kDefaultExpirationDelay;
    // 150 days are 12,960,000 seconds, so the sum is 2,158,876,800, above the signed 32-bit
    // maximum of 2,147,483,647.
    int64_t expiration = 0;
    ASSERT_TRUE(ParseCacheInfoExpiration(FormatCacheInfo(late, 5), expiration));
    EXPECT_EQ(expiration, late);
    EXPECT_FALSE(ParseCacheInfoExpiration("", expiration));
}

// TEST_F takes the suite name from its fixture class, so this empty class only gives the tests
// below their own suite.
class CachingManagerTest : public BundleTest
{
};

TEST_F(CachingManagerTest, ScanDeletesExpiredBundlesAndIndexesRecentOnes)
{
    // Read before the manager starts, so the renewed expiration checked at the end cannot be lower
    // than this time plus the delay.
    const int64_t now = GetCacheTimeNow();
    // 151 and 149 days lie one day on either side of the 150-day expiration delay, so one bundle
    // must go and the other must stay.
    const std::string old = MakeCachedBundle("http://h/old.bundle", 0, now - 151 * kDay, {{"f", "1234"}});
    const std::string recent =
        MakeCachedBundle("http://h/recent.bundle", 2, now - 149 * kDay, {{"f", "123456"}});
    const std::string damaged = MakeCachedBundle("http://h/damaged.bundle", 0, now, {{"g", "12"}});
    WriteText(AppendPathName(damaged, "__info"), "garbage\n");

    CachingManager& manager = GetCachingManager();
    // The index is complete only after the scan; checks made earlier could miss entries or see the
    // expired folder still there.
    manager.GetCurrentCache().WaitForScan();
    ASSERT_TRUE(manager.GetCurrentCache().IsScanFinished());

    EXPECT_FALSE(IsDirectoryCreated(old));
    EXPECT_TRUE(IsDirectoryCreated(recent));
    EXPECT_TRUE(manager.IsVersionCached("http://h/recent.bundle", 2));
    // The version is part of the key: version 2 on disk does not answer for version 0.
    EXPECT_FALSE(manager.IsVersionCached("http://h/recent.bundle", 0));
    // A damaged "__info" is indexed as oldest and never counts as cached.
    EXPECT_TRUE(IsDirectoryCreated(damaged));
    EXPECT_FALSE(manager.IsVersionCached("http://h/damaged.bundle", 0));

    // Entries run from the oldest use to the newest. The damaged bundle has time 0 and so comes
    // first, yet it is not deleted as expired.
    std::vector<Cache::Entry> entries = manager.GetCurrentCache().GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, damaged);
    EXPECT_EQ(entries[0].time, 0);
    EXPECT_EQ(entries[1].path, recent);
    // An entry's size counts its "__info" file as well as the 6 bytes of content.
    EXPECT_EQ(entries[1].size, int64_t(6 + ReadText(AppendPathName(recent, "__info")).size()));
    EXPECT_EQ(manager.GetCurrentCache().GetBytesUsed(), entries[0].size + entries[1].size);

    // The cache's own "__info": expiration renewed at start, format 1, the oldest use (0 here).
    int64_t expiration = 0;
    const std::string info = ReadText(AppendPathName(SharedFolder(), "__info"));
    ASSERT_TRUE(ParseCacheInfoExpiration(info, expiration));
    EXPECT_GE(expiration, now + Cache::kDefaultExpirationDelay);
    EXPECT_NE(info.find("\n1\n0\n"), std::string::npos) << info;
}

TEST_F(CachingManagerTest, StartRemovesTempFoldersWithoutALiveLock)
{
    const std::string noLock = AppendPathName(TempFolder(), "nolock");
    const std::string staleLock = AppendPathName(TempFolder(), "stale");
    const std::string liveLock = AppendPathName(TempFolder(), "live");
    for (const std::string& folder : {noLock, staleLock, liveLock})
    {
        CreateDirectoryRecursive(folder);
        WriteText(AppendPathName(folder, "part"), "data");
    }
    // A lock file alone protects nothing. This one is held by nobody, so its folder is removed
    // just like the one without a lock file.
    WriteText(AppendPathName(staleLock, "__lock"), "");
    WriteText(AppendPathName(liveLock, "__lock"), "");
    // Another download holds its lock (flock locks conflict across open files, even in one process).
    const int fd = open(AppendPathName(liveLock, "__lock").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);

    // There is no wait here: the temp folders must already be cleaned up when this call returns.
    GetCachingManager();
    EXPECT_FALSE(IsDirectoryCreated(noLock));
    EXPECT_FALSE(IsDirectoryCreated(staleLock));
    EXPECT_TRUE(IsFileCreated(AppendPathName(liveLock, "part")));
    close(fd);
}

TEST_F(CachingManagerTest, FreeSpaceDeletesTheLeastRecentlyUsedBundlesNotInUse)
{
    // The times 30, 20 and 10 seconds ago fix the order of deletion as a, b, c.
    const int64_t now = GetCacheTimeNow();
    const std::string a = MakeCachedBundle("http://h/a", 0, now - 30, {{"f", std::string(100, 'a')}});
    const std::string b = MakeCachedBundle("http://h/b", 0, now - 20, {{"f", std::string(100, 'b')}});
    const std::string c = MakeCachedBundle("http://h/c", 0, now - 10, {{"f", std::string(100, 'c')}});
    Cache& cache = GetCachingManager().GetCurrentCache();
    cache.WaitForScan();

    EXPECT_TRUE(cache.FreeSpace(1u << 30)); // no limit: nothing goes
    EXPECT_EQ(cache.GetEntries().size(), 3u);

    const int fd = open(AppendPathName(a, "f").c_str(), O_RDONLY);
    ASSERT_EQ(flock(fd, LOCK_SH), 0); // a is being read by another download
    // The limit leaves 50 bytes free, so a request for 150 has to release at least 100. The oldest
    // bundle, a, is locked and gets skipped; b holds 100 bytes of content plus its "__info", which
    // is enough, so c stays.
    cache.SetMaximumBytes(cache.GetBytesUsed() + 50);
    EXPECT_TRUE(cache.FreeSpace(150));
    EXPECT_TRUE(IsDirectoryCreated(a));
    EXPECT_FALSE(IsDirectoryCreated(b));
    EXPECT_TRUE(IsDirectoryCreated(c));
    // A request as large as the whole limit needs an empty cache, which the lock on a prevents.
    EXPECT_FALSE(cache.FreeSpace(uint32_t(cache.GetMaximumBytes()))); // a is in use and c alone is not enough
    EXPECT_TRUE(IsDirectoryCreated(a));
    close(fd);

    // Touching moves an entry to the newest end.
    const std::vector<Cache::Entry> before = cache.GetEntries();
    ASSERT_FALSE(before.empty());
    // now + 5 is later than the times given to the three bundles, so the entry belongs at the
    // back.
    cache.TouchEntry(before.front().path, now + 5);
    EXPECT_EQ(cache.GetEntries().back().path, before.front().path);
}

TEST_F(CachingManagerTest, CleanCacheRefusesWhileABundleIsInUse)
{
    const std::string a = MakeCachedBundle("http://h/a", 0, GetCacheTimeNow(), {{"f", "x"}});
    Cache& cache = GetCachingManager().GetCurrentCache();
    const int fd = open(AppendPathName(a, "f").c_str(), O_RDONLY);
    ASSERT_EQ(flock(fd, LOCK_SH), 0);
    // One locked file is enough to make the call fail, and the bundle it belongs to must stay on
    // disk.
    EXPECT_FALSE(cache.CleanCache());
    EXPECT_TRUE(IsDirectoryCreated(a));
    close(fd);
    // Closing the descriptor released the lock, so the same call now succeeds. It removes the
    // Shared folder itself and resets the index and the byte count with it.
    EXPECT_TRUE(cache.CleanCache());
    EXPECT_FALSE(IsDirectoryCreated(SharedFolder()));
    EXPECT_TRUE(cache.GetEntries().empty());
    EXPECT_EQ(cache.GetBytesUsed(), 0);
}

TEST_F(CachingManagerTest, TempFolderNamesAreNewGUIDFolders)
{
    const std::string a = CachingManager::CreateTempFolderName();
    const std::string b = CachingManager::CreateTempFolderName();
    EXPECT_NE(a, b);
    // The call creates the folder as well as naming it, directly below Temp.
    EXPECT_TRUE(IsDirectoryCreated(a));
    EXPECT_EQ(DeleteLastPathNameComponent(a), TempFolder());
    // 32 characters hold the 128 bits of a GUID as hex digits without dashes.
    EXPECT_EQ(GetLastPathNameComponent(a).size(), 32u);
}

TEST_F(CachingManagerTest, AFailedWriteLosesNoBundle)
{
    const int64_t now = GetCacheTimeNow();
    const std::string other = MakeCachedBundle("http://h/other.bundle", 0, now, {{"f", "keep me"}});
    const std::string same = MakeCachedBundle("http://h/big.bundle", 0, now, {{"old", "older copy"}});
    const std::string otherInfo = ReadText(AppendPathName(other, "__info"));
    GetCachingManager().GetCurrentCache().WaitForScan();

    const std::string source = Scratch("big.bundle");
    // Written before the limit applies, so the source is complete: 65,536 bytes against a limit of
    // 16,384.
    WriteText(source, std::string(64 * 1024, 'z'));
    // Declared outside the block because the results are examined after the limit is lifted.
    WWW* download = nullptr;
    {
        ScopedFileSizeLimit limit(16 * 1024);
        download = WWW::Create(("file://" + source).c_str(), nullptr, 0, WWWHeaders(), 1, true, 0);
        // Rewriting an "__info" that no longer fits keeps the old one.
        EXPECT_EQ(WriteBundleInfoFile(other, std::vector<std::string>(4000, "a-long-file-name")), 0u);
    }
    // Holds a reference while the error and the stream are read; the pointer is not used again
    // after Release().
    download->Retain();
    ASSERT_TRUE(download->IsDone());
    ASSERT_NE(download->GetError(), nullptr);
    ASSERT_NE(download->GetWebStream(), nullptr);
    EXPECT_FALSE(download->GetWebStream()->GetError().empty());
    download->Release();

    EXPECT_EQ(ReadText(AppendPathName(other, "f")), "keep me");
    EXPECT_EQ(ReadText(AppendPathName(other, "__info")), otherInfo);
    // The failed download must not touch the older copy in its own target folder, which also still
    // counts as cached.
    EXPECT_EQ(ReadText(AppendPathName(same, "old")), "older copy");
    EXPECT_TRUE(GetCachingManager().IsVersionCached("http://h/other.bundle", 0));
    EXPECT_TRUE(GetCachingManager().IsVersionCached("http://h/big.bundle", 0));
    // A failed download must leave no partial folder behind in Temp.
    std::set<std::string> temp;
    ListFolderContents(TempFolder(), temp);
    EXPECT_TRUE(temp.empty());

    // Without the limit the same download replaces the older copy.
    download = WWW::Create(("file://" + source).c_str(), nullptr, 0, WWWHeaders(), 1, true, 0);
    download->Retain();
    EXPECT_EQ(download->GetError(), nullptr);
    download->Release();
    EXPECT_EQ(ReadText(AppendPathName(same, "big.bundle")).size(), 64u * 1024);
    // The new copy takes the place of the whole folder instead of being merged into it, so files
    // of the older copy are gone, and no lock file stays in the finished bundle.
    EXPECT_FALSE(IsFileCreated(AppendPathName(same, "old")));
    EXPECT_FALSE(IsFileCreated(AppendPathName(same, "__lock")));
}
} // namespace
