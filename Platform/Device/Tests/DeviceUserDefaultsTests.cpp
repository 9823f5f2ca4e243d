/*
 * Exercises the user defaults store through its text file: setters change values in memory,
 * Synchronize writes them out, and Load in a second object reads them back. Using a second object
 * on the same path is what proves that a value reached the disk. Each test works in its own
 * temporary folder, and damaged or blocked files are made by hand to see what the store keeps.
 */
#include "Platform/Device/DeviceUserDefaults.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace
{
struct TempFolder
{
    std::string path;
    TempFolder()
    {
        // mkdtemp writes the unique name over the X's in place, so this must be a writable array
        // and not a pointer to a literal.
        char name[] = "/tmp/vantle-defaults-XXXXXX";
        path = mkdtemp(name);
    }
    // The folder goes however the test ends, a failed ASSERT included. Tests declare it first, so
    // it is destroyed after the stores that use its path.
    ~TempFolder() { DeleteFileOrDirectory(path); }
};
} // namespace

TEST(DeviceUserDefaults, ValuesOfEveryKindSurviveAWriteAndARead)
{
    TempFolder folder;
    // Library/Preferences does not exist yet, so Synchronize has to create the parent folders too.
    const std::string path = folder.path + "/Library/Preferences/UserDefaults.txt";
    {
        DeviceUserDefaults defaults(path);
        defaults.SetInteger("Screenmanager Resolution Width", 640);
        defaults.SetReal("ratio", 0.25);
        defaults.SetBoolean("on", true);
        // Tab and newline separate fields and lines in the file, and the backslash starts an
        // escape, so key and text must be escaped on writing to come back unchanged.
        defaults.SetString("tricky\tkey=\n", "a\\b\tc");
        // The empty item in the middle must survive: reading may not drop empty entries or join
        // their neighbours.
        defaults.SetStringArray("AppleLanguages", {"de", "", "en"});
        ASSERT_TRUE(defaults.Synchronize());
        EXPECT_FALSE(defaults.IsDirty());
    }
    DeviceUserDefaults defaults(path);
    ASSERT_TRUE(defaults.Load());
    DeviceUserDefaults::Value v;
    ASSERT_TRUE(defaults.Get("Screenmanager Resolution Width", v));
    EXPECT_EQ('q', v.TypeCode());
    EXPECT_EQ(640, v.integer);
    ASSERT_TRUE(defaults.Get("ratio", v));
    EXPECT_EQ('d', v.TypeCode());
    EXPECT_EQ(0.25, v.real);
    ASSERT_TRUE(defaults.Get("on", v));
    // A boolean keeps its value in the integer field, so the kind is what tells it from a number.
    EXPECT_EQ(DeviceUserDefaults::kBoolean, v.kind);
    EXPECT_EQ(1, v.integer);
    ASSERT_TRUE(defaults.Get("tricky\tkey=\n", v));
    EXPECT_EQ("a\\b\tc", v.text);
    ASSERT_TRUE(defaults.Get("AppleLanguages", v));
    EXPECT_EQ((std::vector<std::string>{"de", "", "en"}), v.items);
}

TEST(DeviceUserDefaults, StoringDoesNotWriteUntilSynchronised)
{
    TempFolder folder;
    const std::string path = folder.path + "/UserDefaults.txt";
    DeviceUserDefaults defaults(path);
    defaults.SetInteger("a", 1);
    EXPECT_FALSE(IsFileCreated(path));
    EXPECT_TRUE(defaults.Synchronize());
    // This second value stays in memory, so the other store below still reads 1.
    defaults.SetInteger("a", 2);
    DeviceUserDefaults other(path);
    other.Load();
    DeviceUserDefaults::Value v;
    ASSERT_TRUE(other.Get("a", v));
    EXPECT_EQ(1, v.integer);
}

TEST(DeviceUserDefaults, AFailedWriteKeepsTheValuesAndLeavesNoTemporaryFile)
{
    TempFolder folder;
    // A folder where the file should be: the new file cannot be renamed over it.
    const std::string path = folder.path + "/UserDefaults.txt";
    ASSERT_TRUE(CreateDirectory(path));
    // A file inside makes the folder non-empty, so it cannot be removed as an empty one to make
    // room either.
    ASSERT_TRUE(WriteWholeFile("x", 1, path + "/keep"));
    DeviceUserDefaults defaults(path);
    defaults.SetInteger("a", 2);
    {
        ScopedLogCapture log;
        EXPECT_FALSE(defaults.Synchronize());
        EXPECT_TRUE(log.Contains("Could not write the user defaults file"));
    }
    // Staying dirty is what lets a later Synchronize try again instead of taking the values as
    // saved.
    EXPECT_TRUE(defaults.IsDirty());
    std::set<std::string> entries;
    ASSERT_TRUE(ListFolderContents(folder.path, entries));
    // The one entry is the blocking folder itself; a temporary file left beside it would make two.
    EXPECT_EQ(1u, entries.size());
    DeleteFileOrDirectory(path);
    EXPECT_TRUE(defaults.Synchronize());
    DeviceUserDefaults other(path);
    other.Load();
    DeviceUserDefaults::Value v;
    ASSERT_TRUE(other.Get("a", v));
    EXPECT_EQ(2, v.integer);
}

TEST(DeviceUserDefaults, DamagedLinesAreSkippedAndRegisteredDefaultsAnswerAbsentKeys)
{
    TempFolder folder;
    const std::string path = folder.path + "/UserDefaults.txt";
    // Only the first line is good. The others have, in turn, a number that is no number, an
    // unknown kind letter, a boolean of 2 and the unknown escape \q: four lines, four log entries.
    const char text[] = "i\tgood\t5\ni\tbad\tfive\nz\tunknown\t1\nb\tflag\t2\ns\tname\tok\\q\n";
    // The size less one leaves out the literal's terminating zero byte, which is no part of the
    // text.
    ASSERT_TRUE(WriteWholeFile(text, sizeof(text) - 1, path));
    ScopedLogCapture log;
    DeviceUserDefaults defaults(path);
    DeviceUserDefaults::Value registered;
    registered.kind = DeviceUserDefaults::kStringArray;
    registered.items = {"fr"};
    // Registered before Load and still answering after it: loading does not clear the registered
    // defaults, and a stored value hides them without needing a Synchronize.
    defaults.RegisterDefault("AppleLanguages", registered);
    ASSERT_TRUE(defaults.Load());
    DeviceUserDefaults::Value v;
    EXPECT_TRUE(defaults.Get("good", v));
    EXPECT_FALSE(defaults.Get("bad", v));
    EXPECT_FALSE(defaults.Get("unknown", v));
    EXPECT_FALSE(defaults.Get("flag", v));
    EXPECT_FALSE(defaults.Get("name", v));
    EXPECT_EQ(4u, log.Count());
    ASSERT_TRUE(defaults.Get("AppleLanguages", v));
    EXPECT_EQ("fr", v.items[0]);
    defaults.SetStringArray("AppleLanguages", {"ja"});
    ASSERT_TRUE(defaults.Get("AppleLanguages", v));
    EXPECT_EQ("ja", v.items[0]);
}
