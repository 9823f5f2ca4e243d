#include "Classes/Tests/Services/ServiceTestSupport.h"
#include "Platform/Services/Keychain.h"
#include "Runtime/Utilities/DurableWrites.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <climits>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
std::string KeychainFileText()
{
    FinishDurableWrites();
    std::string text;
    ReadTextFile(text, GetKeychainPath());
    return text;
}
// The file as it stands once the queued writes are done.
int StatKeychain(struct stat* info)
{
    FinishDurableWrites();
    return stat(GetKeychainPath().c_str(), info);
}
} // namespace

TEST(KeychainNatives, TheFirstWrapperStaysOpenAndReadsAndWritesOnlyItsKinds)
{
    ServiceTestFolder folder;
    KeychainCreateWrapper("a");
    KeychainWriteString(0, "secret of a");
    KeychainCreateWrapper("b");
    KeychainWriteString(3, "still a");
    EXPECT_EQ("secret of a", TakeResult(KeychainReadString(0)));
    EXPECT_EQ("a", TakeResult(KeychainReadString(6)));
    EXPECT_EQ("<null>", TakeResult(KeychainReadString(2)));
    EXPECT_EQ("<null>", TakeResult(KeychainReadString(7)));
    KeychainWriteString(9, "not a string slot");
    KeychainWriteString(11, "no slot");
    KeychainWriteBoolean(5, 1);
    EXPECT_EQ(0, KeychainDestroyWrapper());
    EXPECT_EQ(0, KeychainDestroyWrapper());

    const KeychainItem a = ReadKeychainItem("a");
    EXPECT_EQ((std::map<std::string, std::string>{
                  {"comment", "still a"}, {"service", "a"}, {"value", "secret of a"}}),
              a.strings);
    EXPECT_TRUE(a.booleans.empty());
    EXPECT_TRUE(a.dates.empty());
    EXPECT_TRUE(ReadKeychainItem("b").strings.empty());
    // With no wrapper open nothing is read or written.
    EXPECT_EQ("<null>", TakeResult(KeychainReadString(0)));
    KeychainWriteString(0, "lost");
    EXPECT_EQ(0, KeychainReadBoolean(7));
    EXPECT_EQ(0, KeychainReadTimestamp(9));
}

// The keychain file is written (and synced) only when an item changes: opening a wrapper to read writes
// nothing, its service attribute is stored with the item's first write, and writing a value the item
// already holds leaves the file as it is.
TEST(KeychainNatives, OnlyAChangeWritesTheFile)
{
    ServiceTestFolder folder;
    KeychainCreateWrapper("slot0");
    EXPECT_EQ("<null>", TakeResult(KeychainReadString(0)));
    EXPECT_EQ("slot0", TakeResult(KeychainReadString(6)));
    KeychainDestroyWrapper();
    FinishDurableWrites();
    EXPECT_FALSE(IsFileCreated(GetKeychainPath()));

    KeychainCreateWrapper("slot0");
    KeychainWriteString(0, "account");
    KeychainDestroyWrapper();
    EXPECT_EQ((std::map<std::string, std::string>{{"service", "slot0"}, {"value", "account"}}),
              ReadKeychainItem("slot0").strings);
    struct stat before = {};
    ASSERT_EQ(0, StatKeychain(&before));

    const struct
    {
        const char* item;
        int attribute;
        const char* value;
    } same[] = {{"slot0", 0, "account"}, {"slot0", 6, "slot0"}, {"slot1", -1, nullptr}};
    for (const auto& c : same)
    {
        KeychainCreateWrapper(c.item);
        if (c.value != nullptr)
            KeychainWriteString(c.attribute, c.value);
        KeychainDestroyWrapper();
        struct stat after = {};
        ASSERT_EQ(0, StatKeychain(&after));
        EXPECT_EQ(before.st_ino, after.st_ino) << c.item << " " << c.attribute;
    }
    ResetKeychain();
    EXPECT_TRUE(ReadKeychainItem("slot1").strings.empty());
    EXPECT_EQ("account", ReadKeychainItem("slot0").strings.at("value"));

    KeychainCreateWrapper("slot0");
    KeychainWriteString(0, "changed");
    KeychainDestroyWrapper();
    struct stat changed = {};
    ASSERT_EQ(0, StatKeychain(&changed));
    EXPECT_NE(before.st_ino, changed.st_ino);
    ResetKeychain();
    EXPECT_EQ("changed", ReadKeychainItem("slot0").strings.at("value"));
}

TEST(KeychainNatives, BooleansAreStoredInvertedAndReadBackUnchanged)
{
    ServiceTestFolder folder;
    KeychainCreateWrapper("flags");
    EXPECT_EQ(0, KeychainReadBoolean(7)); // never written
    KeychainWriteBoolean(7, 1);
    KeychainWriteBoolean(8, 0);
    EXPECT_EQ(1, KeychainReadBoolean(7));
    EXPECT_EQ(0, KeychainReadBoolean(8));
    EXPECT_EQ(0, KeychainReadBoolean(6));
    KeychainDestroyWrapper();
    // What the platform holds is the negation: items written before keep their meaning.
    EXPECT_EQ((std::map<std::string, bool>{{"invisible", false}, {"negative", true}}),
              ReadKeychainItem("flags").booleans);
}

TEST(KeychainNatives, TimesAre64BitInTheKeychainAndSaturateAtTheBoundary)
{
    ServiceTestFolder folder;
    KeychainCreateWrapper("times");
    KeychainWriteTimestamp(9, 0);
    EXPECT_EQ(0, KeychainReadTimestamp(9));
    KeychainWriteTimestamp(10, INT_MIN);
    EXPECT_EQ(INT_MIN, KeychainReadTimestamp(10));
    KeychainWriteTimestamp(4, 77);
    KeychainDestroyWrapper();
    EXPECT_EQ(2u, ReadKeychainItem("times").dates.size());

    // A date of the year 2100 stored by the keychain itself: the 32-bit reader saturates, never wraps.
    KeychainItem item = ReadKeychainItem("times");
    item.dates["created"] = 4102444800LL;
    item.dates["modified"] = -4102444800LL;
    ASSERT_TRUE(WriteKeychainItem("times", item));
    KeychainCreateWrapper("times");
    EXPECT_EQ(INT_MAX, KeychainReadTimestamp(9));
    EXPECT_EQ(INT_MIN, KeychainReadTimestamp(10));
    KeychainDestroyWrapper();
    ResetKeychain();
    EXPECT_EQ(4102444800LL, ReadKeychainItem("times").dates.at("created"));
}

TEST(KeychainNatives, TheUUIDOutlivesAReinstallAndClosesAScriptsWrapper)
{
    ServiceTestFolder folder;
    KeychainCreateWrapper("uuid");
    const std::string first = TakeResult(GetUUID());
    EXPECT_EQ(36u, first.size());
    EXPECT_EQ(first, TakeResult(GetUUID()));
    // The script's wrapper was closed by the call: nothing is open now.
    EXPECT_EQ("<null>", TakeResult(KeychainReadString(5)));

    // A reinstall: the sandbox goes, the keychain file beside it stays.
    const std::string path = GetKeychainPath();
    EXPECT_EQ(AppendPathName(folder.root, "Keychain"), path);
    ASSERT_TRUE(DeleteFileOrDirectory(GetSandboxRoot()));
    ServiceTestFolder::ResetServiceState();
    EXPECT_EQ(first, TakeResult(GetUUID()));
    struct stat info = {};
    FinishDurableWrites();
    ASSERT_EQ(0, stat(path.c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777);

    // Another installation's keychain gives another identifier.
    folder.facts.keychain = folder.root + "/other-keychain";
    folder.Apply();
    EXPECT_NE(first, TakeResult(GetUUID()));
}

TEST(KeychainNatives, ADamagedFileReadsAsEmptyWithOneErrorAndIsKeptAside)
{
    ServiceTestFolder folder;
    KeychainCreateWrapper("uuid");
    KeychainWriteString(5, "kept");
    KeychainDestroyWrapper();
    const std::string good = KeychainFileText();
    const std::string broken = good.substr(0, good.size() - 4);
    std::ofstream(GetKeychainPath(), std::ios::trunc) << broken;
    ResetKeychain();
    TakeServiceLog();

    KeychainCreateWrapper("uuid");
    EXPECT_EQ("<null>", TakeResult(KeychainReadString(5)));
    KeychainDestroyWrapper();
    EXPECT_EQ(1, CountServiceLog(TakeServiceLog(), "is damaged"));
    std::string aside;
    ASSERT_TRUE(ReadTextFile(aside, GetKeychainPath() + ".damaged"));
    EXPECT_EQ(broken, aside);
    // The next write makes the file whole again.
    KeychainCreateWrapper("uuid");
    KeychainWriteString(5, "again");
    KeychainDestroyWrapper();
    KeychainItems items;
    EXPECT_TRUE(ParseKeychainText(KeychainFileText(), items));
}

TEST(KeychainFile, TextRoundTripsAndRejectsWhatIsNotWhole)
{
    KeychainItems items;
    items["a b"].strings["value"] = "line\none % two";
    items["a b"].booleans["invisible"] = true;
    items["a b"].dates["created"] = -5;
    items[""].strings[""] = "";
    KeychainItems read;
    ASSERT_TRUE(ParseKeychainText(FormatKeychainText(items), read));
    EXPECT_EQ(items, read);
    const char* const bad[] = {"",
                               "vantle-keychain 1\n",
                               "vantle-keychain 2\nend\n",
                               "vantle-keychain 1\ns value x\nend\n",
                               "vantle-keychain 1\nitem a\nb k 2\nend\n",
                               "vantle-keychain 1\nitem a\nt k 99999999999999999999\nend\n",
                               "vantle-keychain 1\nitem a\nitem a\nend\n",
                               "vantle-keychain 1\nitem %zz\nend\n",
                               "vantle-keychain 1\nend\nitem a\n"};
    for (const char* text : bad)
        EXPECT_FALSE(ParseKeychainText(text, read)) << text;
}
