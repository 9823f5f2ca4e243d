/*
 * Checks the string helpers and the GUID functions against fixed expected values. The string part
 * covers case mapping, comparison, prefixes, replacement and the parsing of numbers and versions,
 * mostly with tables whose rows hold the edge cases. The GUID part checks the order of the
 * hexadecimal digits, then creates GUIDs and tests what must hold for random ones: a valid
 * version, no repeats and 32 lower-case digits.
 */
#include "Runtime/Utilities/GUID.h"
#include "Runtime/Utilities/Word.h"
#include <gtest/gtest.h>
#include <set>

TEST(Word, CaseMappingAndComparison)
{
    EXPECT_EQ(ToLower('Q'), 'q');
    EXPECT_EQ(ToLower('['), '[');
    EXPECT_EQ(ToUpper('z'), 'Z');
    // Bytes outside ASCII are left as they are.
    EXPECT_EQ(ToLower((char)0xC4), (char)0xC4);
    EXPECT_EQ(ToLower(std::string("MiXeD 1")), "mixed 1");

    EXPECT_EQ(StrICmp("Abc", "aBC"), 0);
    EXPECT_EQ(StrICmp("a", "b"), -1);
    // The result is a difference of characters, not just -1, 0 or 1: here 'b' stands against the
    // terminating zero. Callers should use only the sign.
    EXPECT_EQ(StrICmp("ab", "a"), 'b');
    EXPECT_LT(StrICmp("a", "ab"), 0);
    // Bytes above 127 compare as signed characters.
    EXPECT_LT(StrICmp("\xC4", "a"), 0);

    EXPECT_TRUE(BeginsWith("Assets/x", "Assets/"));
    EXPECT_TRUE(BeginsWith("abc", ""));
    EXPECT_FALSE(BeginsWith("ab", "abc"));
    EXPECT_TRUE(BeginsWith(std::string("library"), "lib"));
    EXPECT_FALSE(BeginsWith(std::string("li"), std::string("lib")));
}

TEST(Word, ReplaceAllContinuesAfterEachReplacement)
{
    // The search goes on behind the inserted text, so "aaa" with "a" replaced by "aa" ends at six
    // letters instead of growing forever. A start of 2 skips the first dot of "a.b.c", and an
    // empty search text changes nothing.
    struct Case
    {
        const char* text;
        const char* find;
        const char* replacement;
        size_t start;
        const char* expected;
    } cases[] = {
        {"aaa", "a", "aa", 0, "aaaaaa"},
        {"gl_FragColor = x; gl_FragColor.a = 1.0;", "gl_FragColor", "_c", 0, "_c = x; _c.a = 1.0;"},
        {"a.b.c", ".", "", 2, "a.bc"},
        {"abc", "", "x", 0, "abc"},
        {"abab", "ab", "b", 0, "bb"},
    };
    for (const Case& c : cases)
    {
        std::string text = c.text;
        ReplaceAll(text, c.find, c.replacement, c.start);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(Word, NumberConversions)
{
    EXPECT_EQ(IntToString(-42), "-42");
    EXPECT_EQ(StringToInt("17 apples"), 17);
    EXPECT_EQ(StringToInt(std::string("-3")), -3);
    EXPECT_EQ(ConcatStrings("ab", "cd"), "abcd");

    // Exponents aren't read, so "1e3" gives 1 after one character. A trailing dot is consumed, and
    // text without a number gives 0 with nothing consumed.
    struct Case
    {
        const char* text;
        float value;
        int consumed;
    } cases[] = {
        {"-12.5x", -12.5f, 5}, {"1e3", 1.0f, 1}, {"+0.25", 0.25f, 5}, {"3.", 3.0f, 2}, {"abc", 0.0f, 0},
    };
    for (const Case& c : cases)
    {
        // Starts at -1 so that the row with no number shows the count really is written.
        int consumed = -1;
        EXPECT_FLOAT_EQ(SimpleStringToFloat(c.text, &consumed), c.value) << c.text;
        EXPECT_EQ(consumed, c.consumed) << c.text;
    }
    EXPECT_FLOAT_EQ(SimpleStringToFloat("7.125", nullptr), 7.125f);
}

TEST(Word, VersionNumbers)
{
    // Decimal digits are stored as hexadecimal ones: two for the major number, one each for minor
    // and patch, one for the release letter and three for the build. "12.3.1d7" becomes 0x12, 3,
    // 1, 2 for 'd' and 007. Letters map to d=2, a=4, b=6 and f=8, a missing letter counts as 8,
    // and a fourth build digit is ignored.
    struct Case
    {
        const char* text;
        unsigned expected;
    } cases[] = {
        {"3.5.6f4", 0x03568004},  {"3.4.0", 0x03408000},     {"3.5.2b1", 0x03526001},
        {"4.0.0a5", 0x04004005},  {"3", 0x03008000},         {"", 0},
        {"12.3.1d7", 0x12312007}, {"3.5", 0x03508000},       {"3.5b2", 0x03506002},
        {"2r", 0x02008000},       {"3.5.2f123", 0x03528123}, {"3.5.2f1234", 0x03528123},
        {"3.", 0x03008000},       {"3.5.", 0x03508000},
    };
    for (const Case& c : cases)
        EXPECT_EQ((unsigned)VersionStringToNumber(c.text), c.expected) << c.text;

    // A second major digit of 9 is not taken: the 9 becomes the (unknown) release letter.
    unsigned odd = (unsigned)VersionStringToNumber("19.1.0");
    EXPECT_EQ(odd >> 24, 0x01u);
    EXPECT_EQ((odd >> 12) & 0xF, 0u);

    // Comparing numbers orders versions.
    const char* ordered[] = {"3.4.9f9", "3.5.0d1", "3.5.0a1", "3.5.0b1",
                             "3.5.0b2", "3.5.0f1", "3.5.1f1", "4.0.0a1"};
    for (size_t i = 1; i < sizeof(ordered) / sizeof(ordered[0]); ++i)
        EXPECT_LT(VersionStringToNumber(ordered[i - 1]), VersionStringToNumber(ordered[i])) << ordered[i];
    // 'r' gets the same value as 'f', so the two versions are equal.
    EXPECT_EQ(VersionStringToNumber("3.5.0f1"), VersionStringToNumber("3.5.0r1"));
}

TEST(GUID, TextFormWritesLeastSignificantNibbleFirst)
{
    EXPECT_EQ(GUIDToString(GUID(15, 0, 0, 0)), "f" + std::string(31, '0'));
    // The words keep their order, but each is written from its lowest nibble up: 0x12345678
    // becomes "87654321" and 0x80000000 becomes "00000008".
    EXPECT_EQ(GUIDToString(GUID(0x12345678, 0, 0xabcdef01, 0x80000000)), "876543210000000010fedcba00000008");
}

TEST(GUID, CreatedFromTheSystemGenerator)
{
    std::set<GUID> seen;
    for (int i = 0; i < 100; ++i)
    {
        GUID g = CreateGUID();
        EXPECT_TRUE(g.IsValid());
        // The UUID version sits in the high nibble of byte 6, i.e. bits 20-23 of the second word.
        unsigned version = (g.data[1] >> 20) & 0xF;
        EXPECT_TRUE(version == 4 || version == 1) << version;
        seen.insert(g);
    }
    // A set drops duplicates, so 100 entries mean that no GUID came twice.
    EXPECT_EQ(seen.size(), 100u);
    std::string text = GUIDToString(CreateGUID());
    EXPECT_EQ(text.size(), 32u);
    EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos);
}
