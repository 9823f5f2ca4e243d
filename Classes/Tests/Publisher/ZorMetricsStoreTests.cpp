/*
 * Drives the metrics client's event store without a server and compares the files it leaves with
 * exact text and sizes. Events are logged into memory under the test's clock, then
 * FlushFromMemoryToFile moves them to numbered files used as a ring. Their content is
 * percent-encoded JSON whose last session is left open, so more can be appended. Limits are mostly
 * set before StartSession, because a running session holds new ones back until the next Update.
 */
#include "Classes/Tests/Publisher/PublisherTestSupport.h"
#include "Platform/Device/DeviceScreen.h"

#include <sys/stat.h>

namespace
{
// An event whose encoded text is 140 bytes when logged at a four-digit time.
const std::map<std::string, std::string> kPaddedParameters = {{"k", std::string(38, 'x')}};

// Undoes the percent-encoding only; the text still lacks its closing brackets and is not yet valid
// JSON.
std::string DecodedEventFile(const std::string& path)
{
    return PercentDecode(ReadPublisherFile(path));
}

class ZorMetricsStoreTest : public PublisherTest
{
};

// Checks the raw bytes, so a change of the encoding shows here even if the decoded text stays the
// same.
TEST_F(ZorMetricsStoreTest, TwoEventsInAnEmptyFileAreWrittenNewestFirstAfterTheOpening)
{
    ASSERT_TRUE(ZorMetrics::StartSession("psk", "product"));
    ZorMetrics::LogEvent("race", {{"car", "7"}});
    PublisherClock::Now() = 1001;
    ZorMetrics::LogEvent("shift", {{"gear", "2"}});
    EXPECT_EQ(2, ZorMetrics::GetNumberOfEventsInMemory());

    EXPECT_EQ(2, ZorMetrics::FlushFromMemoryToFile());
    // The event of 1001 stands before the one of 1000, and nothing closes the events array or the
    // session.
    EXPECT_EQ(
        "%5B%7B%22sessionStartTime%22%3A1000%2C%22events%22%3A%5B%7B%22event%22%3A%22shift%22%2C%22"
        "parameters%22%3A%7B%22gear%22%3A%222%22%2C%22timestamp%22%3A%221001%22%7D%7D%2C%7B%22event%22%3A"
        "%22race%22%2C%22parameters%22%3A%7B%22car%22%3A%227%22%2C%22timestamp%22%3A%221000%22%7D%7D",
        ReadPublisherFile(EventFile(0)));
    EXPECT_EQ(0, ZorMetrics::GetNumberOfEventsInMemory());
    EXPECT_EQ(0, ZorMetrics::GetMemoryUsage());
    EXPECT_EQ(1, ZorMetrics::GetNumberOfStorageFiles());
    // The entry counts encoded bytes as they lie on disk, not the length of the decoded JSON.
    EXPECT_EQ((long)ReadPublisherFile(EventFile(0)).size(), ZorMetrics::GetFileEntry(0).size);
}

// Walks through background and foreground by notifications alone: the first ends the session and
// writes it out, the second starts a new one at the time then set.
TEST_F(ZorMetricsStoreTest, EndSessionOpensWithBothTimesAndTheNextSessionGetsItsOwnRow)
{
    ASSERT_TRUE(ZorMetrics::StartSession("psk", "product"));
    ZorMetrics::LogEvent("first", {{"a", "1"}});
    PublisherClock::Now() = 1100;
    PostDeviceNotification(kZorApplicationDidEnterBackground, nullptr);
    EXPECT_FALSE(ZorMetrics::IsSessionRunning());
    EXPECT_EQ(0, ZorMetrics::GetSessionStartTime());
    // With the session already ended at the time of writing, sessionEndTime stands in the opening
    // itself, before the events.
    const std::string opening = "[{\"sessionStartTime\":1000,\"sessionEndTime\":1100,\"events\":["
                                "{\"event\":\"first\",\"parameters\":{\"a\":\"1\",\"timestamp\":\"1000\"}}";
    EXPECT_EQ(opening, DecodedEventFile(EventFile(0)));

    // Logged while in the background: dropped.
    ZorMetrics::LogEvent("dropped", {{"a", "1"}});
    PublisherClock::Now() = 1200;
    PostDeviceNotification(kZorApplicationWillEnterForeground, nullptr);
    EXPECT_TRUE(ZorMetrics::IsSessionRunning());
    PublisherClock::Now() = 1201;
    ZorMetrics::LogEvent("second", {{"b", "2"}});
    PublisherClock::Now() = 1202;
    ZorMetrics::LogEvent("third", {{"c", "3"}});
    // Two and not three: the event logged in the background did not wait in memory for the new
    // session.
    EXPECT_EQ(2, ZorMetrics::FlushFromMemoryToFile());
    // The new chunk starts with the brackets that the first one left open, then adds its own row.
    // That row has no end time because its session is still running.
    EXPECT_EQ(opening + "]},{\"sessionStartTime\":1200,\"events\":["
                        "{\"event\":\"third\",\"parameters\":{\"c\":\"3\",\"timestamp\":\"1202\"}},"
                        "{\"event\":\"second\",\"parameters\":{\"b\":\"2\",\"timestamp\":\"1201\"}}",
              DecodedEventFile(EventFile(0)));
    // The same seam in encoded form, since decoding would hide a bracket that was written
    // unencoded.
    const std::string raw = ReadPublisherFile(EventFile(0));
    EXPECT_NE(
        std::string::npos,
        raw.find("%5D%7D%2C%7B%22sessionStartTime%22%3A1200%2C%22events%22%3A%5B%7B%22event%22%3A%22third"));
}

// Uses quotes, a backslash, a line break, a tab, a control character and UTF-8 text, which must
// all come back unchanged from a JSON parser.
TEST_F(ZorMetricsStoreTest, NamesKeysAndValuesAreWrittenAsJSONStringsAndEmptyParametersStoreNothing)
{
    ASSERT_TRUE(ZorMetrics::StartSession("psk", "product"));
    ZorMetrics::LogEvent("nothing", {});
    EXPECT_EQ(0, ZorMetrics::GetNumberOfEventsInMemory());
    ZorMetrics::LogEvent("say \"hi\"\\", {{"a\nb", "tab\there\x01"}, {"plain", "caf\xc3\xa9"}});
    ASSERT_EQ(1, ZorMetrics::FlushFromMemoryToFile());
    // The three brackets close the events array, the session and the list, which the store leaves
    // open.
    const nlohmann::json sessions =
        nlohmann::json::parse(DecodedEventFile(EventFile(0)) + "]}]", nullptr, false);
    ASSERT_FALSE(sessions.is_discarded()) << DecodedEventFile(EventFile(0));
    const nlohmann::json& event = sessions[0]["events"][0];
    EXPECT_EQ("say \"hi\"\\", event["event"]);
    EXPECT_EQ("tab\there\x01", event["parameters"]["a\nb"]);
    EXPECT_EQ("caf\xc3\xa9", event["parameters"]["plain"]);
    EXPECT_EQ("1000", event["parameters"]["timestamp"]);
    EXPECT_NE(std::string::npos, ReadPublisherFile(EventFile(0)).find("caf%C3%A9"));
}

// The smaller initial limit applies to the first file only; once a file is stored, the next ones
// fill up to the maximum.
TEST_F(ZorMetricsStoreTest, FilesAreFullAtTheInitialSizeWhileNoneIsStoredThenAtTheMaximum)
{
    ZorMetrics::SetSystemParams(100000, 512, 4, 300);
    ASSERT_TRUE(ZorMetrics::StartSession("psk", "product"));
    // Guards the sums below: if the encoding of an event changed in length, the test stops here
    // and not at a puzzling file size.
    ASSERT_EQ(140u, ZorMetrics::CreateMetricsEvent("e", kPaddedParameters).size());
    for (int i = 0; i < 8; ++i)
        ZorMetrics::LogEvent("e", kPaddedParameters);
    EXPECT_EQ(8, ZorMetrics::FlushFromMemoryToFile());
    // 56-byte opening, 140-byte events, 3-byte separators: two events reach 300, four reach 512.
    const struct
    {
        long size;
        bool full;
    } expected[] = {{339, true}, {625, true}, {339, false}, {0, false}};
    // The eight events fall as 2, 4 and 2. File 0 is full at 56 + 2 * 140 + 3 = 339, past 300.
    // File 1 would hold 482 bytes with three events, so it takes a fourth and reaches 625. File 2
    // also has 339 bytes but is measured against 512 and stays open, and file 3 is untouched.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(expected[i].size, ZorMetrics::GetFileEntry(i).size) << i;
        EXPECT_EQ(expected[i].full, ZorMetrics::GetFileEntry(i).full) << i;
        EXPECT_EQ(expected[i].size, (long)ReadPublisherFile(EventFile(i)).size()) << i;
    }
    EXPECT_EQ(3, ZorMetrics::GetNumberOfStorageFiles());
    EXPECT_EQ(2, ZorMetrics::GetCurrentFileIndex());
    EXPECT_EQ(0, ZorMetrics::GetMemoryUsage());
}

// Leaves a gap at index 1 and sets the two sizes on both sides of the limit: 513 counts as full,
// 512 does not.
TEST_F(ZorMetricsStoreTest, TheStartUpScanCountsOnlyFilesAboveTheMaximumAsFullAndEndsOnTheHighest)
{
    ZorMetrics::SetSystemParams(100000, 512, 4, 300);
    CreateDirectoryRecursive(Documents("ZorMetrics"));
    WritePublisherFile(EventFile(0), std::string(513, 'a'));
    WritePublisherFile(EventFile(2), std::string(512, 'a'));
    ASSERT_TRUE(ZorMetrics::StartSession("psk", "product"));
    EXPECT_TRUE(ZorMetrics::GetFileEntry(0).full);
    EXPECT_EQ(513, ZorMetrics::GetFileEntry(0).size);
    EXPECT_FALSE(ZorMetrics::GetFileEntry(2).full);
    EXPECT_EQ(2, ZorMetrics::GetNumberOfStorageFiles());
    // The scan resumes at the highest stored index and does not go back to the gap.
    EXPECT_EQ(2, ZorMetrics::GetCurrentFileIndex());
    // The next chunk is appended to the highest file, which is not empty.
    ZorMetrics::LogEvent("e", {{"k", "v"}});
    ZorMetrics::FlushFromMemoryToFile();
    const std::string text = ReadPublisherFile(EventFile(2));
    // The text put there is no JSON, yet the client still writes the closing brackets of an
    // earlier session first: it goes by the file not being empty and does not read its content.
    const std::string expected = std::string(512, 'a') + "%5D%7D%2C%7B%22sessionStartTime%22%3A1000";
    EXPECT_EQ(expected, text.substr(0, expected.size()));
}

// Fills all four places with 600 bytes each, above the 512 limit, so the next chunk has to wrap
// from file 3 to file 0.
TEST_F(ZorMetricsStoreTest, AFullRingOverwritesTheNextFileOnlyWhenOverwritingIsAllowed)
{
    for (bool overwrite : {true, false})
    {
        SCOPED_TRACE(overwrite);
        // The clients are reset before their folder is removed, so the second round starts from a
        // new scan and not from the entries of the first.
        ResetPublisherClients();
        DeleteFileOrDirectory(Documents("ZorMetrics"));
        CreateDirectoryRecursive(Documents("ZorMetrics"));
        // Each file gets its own letter, which shows later which one was replaced.
        for (int i = 0; i < 4; ++i)
            WritePublisherFile(EventFile(i), std::string(600, char('a' + i)));
        ZorMetrics::SetSystemParams(100000, 512, 4, 300);
        ZorMetrics::SetAllowOverwriteStorageFiles(overwrite);
        ASSERT_TRUE(ZorMetrics::StartSession("psk", "product"));
        EXPECT_EQ(3, ZorMetrics::GetCurrentFileIndex());
        ZorMetrics::LogEvent("e", kPaddedParameters);
        // When overwriting is refused, the flush reports 0 and the event stays in memory, so the
        // caller can try again.
        EXPECT_EQ(overwrite ? 1 : 0, ZorMetrics::FlushFromMemoryToFile());
        EXPECT_EQ(4, ZorMetrics::GetNumberOfStorageFiles());
        EXPECT_EQ(overwrite ? 0 : 1, ZorMetrics::GetNumberOfEventsInMemory());
        const std::string first = ReadPublisherFile(EventFile(0));
        if (overwrite)
        {
            // One opening of 56 bytes and one event of 140: the old 600 bytes are gone, not
            // appended to.
            EXPECT_EQ(196u, first.size());
            const std::string opening = "[{\"sessionStartTime\":1000,\"events\":[{\"event\":\"e\"";
            EXPECT_EQ(opening, PercentDecode(first).substr(0, opening.size()));
            EXPECT_EQ(0, ZorMetrics::GetCurrentFileIndex());
            EXPECT_EQ(196, ZorMetrics::GetFileEntry(0).size);
        }
        else
            EXPECT_EQ(std::string(600, 'a'), first);
        // Only one file is given up per wrap; file 1 keeps its content in both rounds.
        EXPECT_EQ(std::string(600, 'b'), ReadPublisherFile(EventFile(1)));
    }
}

// Events may leave memory only after their file has been written, and a failed write must not
// count as a stored file.
TEST_F(ZorMetricsStoreTest, AFileThatCannotBeWrittenLosesNoEvent)
{
    ASSERT_TRUE(ZorMetrics::StartSession("psk", "product"));
    // A folder in the file's place: it cannot be opened for writing.
    ASSERT_EQ(0, mkdir(EventFile(0).c_str(), 0700));
    ZorMetrics::LogEvent("kept", {{"a", "1"}});
    const int memory = ZorMetrics::GetMemoryUsage();
    EXPECT_EQ(0, ZorMetrics::FlushFromMemoryToFile());
    EXPECT_EQ(1, ZorMetrics::GetNumberOfEventsInMemory());
    // Event count and byte count must be restored together, or the budget would drift with each
    // failed flush.
    EXPECT_EQ(memory, ZorMetrics::GetMemoryUsage());
    EXPECT_EQ(0, ZorMetrics::GetFileEntry(0).size);
    EXPECT_EQ(0, ZorMetrics::GetNumberOfStorageFiles());

    DeleteFileOrDirectory(EventFile(0));
    // The same event goes out on the next flush, and its timestamp is still that of the logging.
    EXPECT_EQ(1, ZorMetrics::FlushFromMemoryToFile());
    EXPECT_EQ("[{\"sessionStartTime\":1000,\"events\":[{\"event\":\"kept\",\"parameters\":{\"a\":\"1\","
              "\"timestamp\":\"1000\"}}",
              DecodedEventFile(EventFile(0)));
    EXPECT_EQ(1, ZorMetrics::GetNumberOfStorageFiles());
}

// With a budget of 512, three events use 420 bytes and the fourth would make 560. The soft limit
// takes that fourth event and refuses the fifth; the hard limit refuses the fourth as well.
TEST_F(ZorMetricsStoreTest, TheEventCrossingTheBudgetIsKeptUnlessTheLimitIsHard)
{
    const struct
    {
        bool hard;
        int kept;
    } cases[] = {{false, 4}, {true, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hard);
        ResetPublisherClients();
        // The file limits are set far above the few events, so only the memory budget decides.
        ZorMetrics::SetSystemParams(512, 100000, 4, 100000);
        ZorMetrics::SetHardMemoryLimitEnabled(c.hard);
        ASSERT_TRUE(ZorMetrics::StartSession("psk", "product"));
        for (int i = 0; i < 5; ++i)
            ZorMetrics::LogEvent("e", kPaddedParameters);
        EXPECT_EQ(c.kept, ZorMetrics::GetNumberOfEventsInMemory());
        EXPECT_EQ(c.kept * 140, ZorMetrics::GetMemoryUsage());
    }
}

// Without a session new parameters act at once, which the first loop uses; with one they wait.
TEST_F(ZorMetricsStoreTest, SystemParamsAreClampedAndHeldForTheNextUpdateWhileASessionRuns)
{
    // The columns are memory budget, file size, number of files and initial file size. The first
    // two rows show the lower and upper bounds. In the third the initial size of 400 is cut to the
    // file size of 300, since it may not exceed it.
    const struct
    {
        int in[4];
        int out[4];
    } cases[] = {
        {{0, 0, 0, 0}, {512, 256, 4, 256}},
        {{2000000, 2000000, 20000, 2000000}, {1049600, 1048576, 16384, 1048576}},
        {{1000, 300, 5, 400}, {1000, 300, 5, 300}},
    };
    for (const auto& c : cases)
    {
        ZorMetrics::SetSystemParams(c.in[0], c.in[1], c.in[2], c.in[3]);
        EXPECT_EQ(c.out[0], ZorMetrics::GetMaxMemoryUsage());
        EXPECT_EQ(c.out[1], ZorMetrics::GetMaxFileSize());
        EXPECT_EQ(c.out[2], ZorMetrics::GetNumFiles());
        EXPECT_EQ(c.out[3], ZorMetrics::GetInitialMaxFileSize());
    }

    ResetPublisherClients();
    ZorMetrics::SetSystemParams(100000, 512, 8, 300);
    ASSERT_TRUE(ZorMetrics::StartSession("psk", "product"));
    ZorMetrics::LogEvent("e", kPaddedParameters);
    ZorMetrics::FlushFromMemoryToFile();
    // Halves the number of files while file 0 holds data, so applying it has to keep the entry.
    ZorMetrics::SetSystemParams(100000, 1024, 4, 1024);
    EXPECT_EQ(8, ZorMetrics::GetNumFiles());
    EXPECT_EQ(512, ZorMetrics::GetMaxFileSize());
    ZorMetrics::Update();
    EXPECT_EQ(4, ZorMetrics::GetNumFiles());
    EXPECT_EQ(1024, ZorMetrics::GetMaxFileSize());
    // The 56-byte opening and the 140-byte event are still accounted for after the change of
    // parameters.
    EXPECT_EQ(196, ZorMetrics::GetFileEntry(0).size);
}
} // namespace
