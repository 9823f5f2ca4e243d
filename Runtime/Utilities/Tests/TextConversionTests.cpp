/*
 * Checks the conversion from UTF-8 to UTF-16, both through the string helper and through the
 * pointer-based function below it. Well-formed text is compared unit by unit, including every code
 * point from 1 to 0x10FFFF except the surrogates. Input that ends in the middle of a sequence
 * succeeds without that sequence, whereas an ill-formed sequence fails and leaves no output. The
 * last test looks at result codes and at how far the pointers have moved.
 */
#include "Runtime/Utilities/UTF8.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
// Copies the result into a std::vector for comparison. A wrong return value is reported here, but
// the units still go back to the caller, so both checks run.
std::vector<UTF16> Convert(const std::string& text, bool expectOk = true)
{
    dynamic_array<UTF16> out;
    EXPECT_EQ(UTF8StringToUTF16Vector(text, out), expectOk);
    return std::vector<UTF16>(out.begin(), out.end());
}
} // namespace

TEST(UTF8ToUTF16, WellFormedText)
{
    EXPECT_EQ(Convert("abc"), (std::vector<UTF16>{'a', 'b', 'c'}));
    EXPECT_EQ(Convert(""), std::vector<UTF16>{});
    // Two-, three- and four-byte sequences, and a long ASCII run around them.
    EXPECT_EQ(Convert("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::vector<UTF16>{0xE9, 0x20AC, 0xD83D, 0xDE00}));
    std::string mixed = "0123456789abcdef\xC3\xA9"
                        "0123456789";
    std::vector<UTF16> units = Convert(mixed);
    // 16 ASCII characters, one unit for the two-byte sequence and 10 more digits make 27, so the
    // accented letter is at index 16.
    ASSERT_EQ(units.size(), 27u);
    EXPECT_EQ(units[15], 'f');
    EXPECT_EQ(units[16], 0xE9);
    EXPECT_EQ(units[26], '9');
    EXPECT_EQ(Convert("\xF4\x8F\xBF\xBF"), (std::vector<UTF16>{0xDBFF, 0xDFFF}));
}

TEST(UTF8ToUTF16, EveryCodePointRoundTrips)
{
    std::string text;
    std::vector<UTF16> expected;
    for (uint32_t cp = 1; cp <= 0x10FFFF; ++cp)
    {
        // Surrogates are no characters of their own and have no valid UTF-8 form; including them
        // would make the whole conversion fail.
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        if (cp < 0x80)
            text += (char)cp;
        else if (cp < 0x800)
        {
            text += (char)(0xC0 | (cp >> 6));
            text += (char)(0x80 | (cp & 0x3F));
        }
        else if (cp < 0x10000)
        {
            text += (char)(0xE0 | (cp >> 12));
            text += (char)(0x80 | ((cp >> 6) & 0x3F));
            text += (char)(0x80 | (cp & 0x3F));
        }
        else
        {
            text += (char)(0xF0 | (cp >> 18));
            text += (char)(0x80 | ((cp >> 12) & 0x3F));
            text += (char)(0x80 | ((cp >> 6) & 0x3F));
            text += (char)(0x80 | (cp & 0x3F));
        }
        if (cp < 0x10000)
            expected.push_back((UTF16)cp);
        else
        {
            // The offset above 0x10000 has 20 bits, split into two halves of ten. For U+1F600 it
            // is 0xF600: the upper half 0x3D gives 0xD83D, the lower half 0x200 gives 0xDE00.
            expected.push_back((UTF16)(0xD800 + ((cp - 0x10000) >> 10)));
            expected.push_back((UTF16)(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
    // Compared as a plain bool, so a failure doesn't try to print vectors of about two million
    // units.
    EXPECT_TRUE(Convert(text) == expected);
}

TEST(UTF8ToUTF16, CutOffLastSequenceIsDropped)
{
    // 0xE2 announces three bytes but only two are there; the call still reports success.
    EXPECT_EQ(Convert("ab\xE2\x82"), (std::vector<UTF16>{'a', 'b'}));
    EXPECT_EQ(Convert("0123456789\xF0\x9F\x98"), Convert("0123456789"));
    // A lead byte whose sequence would pass the end counts as cut off, whatever it is.
    EXPECT_EQ(Convert("0123456789\xFF"), Convert("0123456789"));
}

TEST(UTF8ToUTF16, IllFormedSequencesFail)
{
    // Valid text before the bad sequence is discarded too. In the last row 0xFF has enough bytes
    // behind it not to count as cut off, so it fails.
    const char* bad[] = {
        "\xC0\x80",             // overlong
        "a\xE0\x80\xAF",        // overlong three-byte form
        "\xED\xA0\x80",         // a surrogate
        "\xF4\x90\x80\x80",     // above U+10FFFF
        "\x80",                 // stray continuation byte
        "\xC3\x28",             // bad continuation byte
        "\xF8\x88\x80\x80\x80", // five-byte form
        "0123456789\xFF\x80\x80\x80\x80\x80",
    };
    for (const char* text : bad)
        EXPECT_TRUE(Convert(text, false).empty()) << text;
}

// A low second byte after the leads whose second byte has a narrower range (0xED, 0xF4) is no continuation.
TEST(UTF8ToUTF16, LowSecondByteAfterANarrowLeadFails)
{
    const char* bad[] = {"\xED\x41\x80", "\xED\x7F\xBF", "\xF4\x41\x80\x80", "ab\xF4\x7F\x80\x80"};
    for (const char* text : bad)
        EXPECT_TRUE(Convert(text, false).empty()) << text;
    // The highest second byte allowed after 0xED gives the last code point before the surrogates,
    // and the lowest after 0xF4 gives U+100000.
    EXPECT_EQ(Convert("\xED\x9F\xBF"), (std::vector<UTF16>{0xD7FF}));
    EXPECT_EQ(Convert("\xF4\x80\x80\x80"), (std::vector<UTF16>{0xDBC0, 0xDC00}));
}

TEST(UTF8ToUTF16, ResultCodesAndPositions)
{
    const std::string text = "a\xF0\x9F\x98\x80z";
    const uint8_t* source = reinterpret_cast<const uint8_t*>(text.data());
    UTF16 out[2];
    UTF16* target = out;
    // Room for 'a' and one unit: the pair does not fit.
    EXPECT_EQ(ConvertUTF8ToUTF16(&source, source + text.size(), &target, out + 2, true),
              kUTF8TargetExhausted);
    EXPECT_EQ(target - out, 1);
    // The source stops at the lead byte of the pair, not in the middle of it, so a caller can
    // continue from there with a new buffer.
    EXPECT_EQ(source - reinterpret_cast<const uint8_t*>(text.data()), 1);

    const std::string cut = "a\xE2\x82";
    // Both pointers were moved by the call above and have to be set again.
    source = reinterpret_cast<const uint8_t*>(cut.data());
    target = out;
    EXPECT_EQ(ConvertUTF8ToUTF16(&source, source + cut.size(), &target, out + 2, true), kUTF8SourceExhausted);
    EXPECT_EQ(target - out, 1);

    UTF16 buffer[8];
    // Starts at a wrong value to show that a failure sets the count to 0, even though "ok" could
    // be converted.
    size_t count = 99;
    EXPECT_FALSE(UTF8ToUTF16("ok\xC0\x80", 4, buffer, count));
    EXPECT_EQ(count, 0u);
}
