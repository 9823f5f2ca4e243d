/*
 * Pins down the bit layout of BitStream and the way its reads fail. One table compares written
 * values with the exact bytes expected, a second test writes and reads back a mixed sequence at
 * eight starting offsets, and the rest cover refused reads and the copying of bits between
 * streams. Writes append at the end while reads move an offset of their own, so a stream is
 * written and then read without a reset. Contents are compared through BytesOf, which takes a
 * partial last byte whole, so its unused bits count too.
 */
#include "Platform/NetKit/BitStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
std::vector<uint8_t> BytesOf(const BitStream& stream)
{
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}
} // namespace

TEST(BitStream, WritesFillEachByteFromItsTopBitInNetworkOrder)
{
    struct Case
    {
        const char* name;
        std::function<void(BitStream&)> write;
        // The length has to be checked apart from the bytes: 3 bits and 8 bits both fill one byte.
        size_t bits;
        std::vector<uint8_t> bytes;
    };
    SystemAddress loopback;
    loopback.FromString("127.0.0.1", 10746);
    // For 12 bits of 0x1234 the byte 0x34 goes first, then the low four bits of 0x12, a 2, move to
    // the top as 0x20; the 1 is dropped. Write puts the highest byte first instead, so uint16
    // 0x1234 gives 0x12, 0x34.
    const std::vector<Case> cases = {
        {"bits",
         [](BitStream& s)
         {
             s.Write1();
             s.Write0();
             s.Write1();
         },
         3,
         {0xA0}},
        {"3 bits of 5", [](BitStream& s) { s.WriteValueBits(5, 3); }, 3, {0xA0}},
        // Whole bytes least significant first, then the low bits of the last byte.
        {"12 bits of 0x1234", [](BitStream& s) { s.WriteValueBits(0x1234, 12); }, 12, {0x34, 0x20}},
        {"10 bits of 5", [](BitStream& s) { s.WriteValueBits(5, 10); }, 10, {0x05, 0x00}},
        {"10 bits of 0x3FF", [](BitStream& s) { s.WriteValueBits(0x3FF, 10); }, 10, {0xFF, 0xC0}},
        {"uint16", [](BitStream& s) { s.Write(uint16_t(0x1234)); }, 16, {0x12, 0x34}},
        {"int32", [](BitStream& s) { s.Write(int32_t(-2)); }, 32, {0xFF, 0xFF, 0xFF, 0xFE}},
        {"uint64",
         [](BitStream& s) { s.Write(uint64_t(0x0102030405060708ull)); },
         64,
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"float", [](BitStream& s) { s.Write(1.0f); }, 32, {0x3F, 0x80, 0x00, 0x00}},
        {"uint32 after one bit",
         [](BitStream& s)
         {
             // The leading 1 moves every later bit down one place: 1 and 0000000 make 0x80, the
             // last bit of 0x01 and 0000001 make 0x81, and the last 0 of 0x04 falls alone into a
             // fifth byte.
             s.Write1();
             s.Write(uint32_t(0x01020304));
         },
         33,
         {0x80, 0x81, 0x01, 0x82, 0x00}},
        {"byte after three bits",
         [](BitStream& s)
         {
             s.WriteValueBits(0, 3);
             s.Write(uint8_t(0xFF));
         },
         11,
         {0x1F, 0xE0}},
        // The IPv4 value inverted bit by bit, then the port.
        {"address", [&](BitStream& s) { s.Write(loopback); }, 48, {0x80, 0xFF, 0xFF, 0xFE, 0x29, 0xFA}},
        {"string", [](BitStream& s) { s.WriteString("ab"); }, 32, {0x00, 0x02, 'a', 'b'}},
    };
    for (const Case& c : cases)
    {
        BitStream stream;
        c.write(stream);
        EXPECT_EQ(c.bits, stream.GetNumberOfBitsUsed()) << c.name;
        EXPECT_EQ(c.bytes, BytesOf(stream)) << c.name;
    }
}

TEST(BitStream, ReadsGiveBackWhatWasWrittenAtAnyBitOffset)
{
    for (size_t offset = 0; offset < 8; offset++)
    {
        BitStream stream;
        // Offset 0 writes nothing and offset 7 leaves one free bit, so the values after it start
        // at each position within a byte.
        stream.WriteValueBits(0x55, offset);
        stream.Write(int32_t(-123456));
        stream.Write(3.5f);
        stream.Write(uint16_t(0xBEEF));
        stream.WriteValueBits(0x2AB, 10);
        SystemAddress address;
        address.FromString("10.1.2.3", 4321);
        stream.Write(address);
        stream.WriteString("hello");

        uint64_t skipped = 0, tenBits = 0;
        int32_t i = 0;
        float f = 0;
        uint16_t u = 0;
        SystemAddress readAddress;
        std::string text;
        ASSERT_TRUE(stream.ReadValueBits(skipped, offset));
        ASSERT_TRUE(stream.Read(i));
        ASSERT_TRUE(stream.Read(f));
        ASSERT_TRUE(stream.Read(u));
        ASSERT_TRUE(stream.ReadValueBits(tenBits, 10));
        ASSERT_TRUE(stream.Read(readAddress));
        ASSERT_TRUE(stream.ReadString(text));
        EXPECT_EQ(-123456, i) << offset;
        EXPECT_EQ(3.5f, f);
        EXPECT_EQ(0xBEEF, u);
        EXPECT_EQ(0x2ABu, tenBits);
        EXPECT_EQ(address, readAddress);
        EXPECT_EQ("hello", text);
        // Nothing left over shows that the reads together took exactly as many bits as were
        // written.
        EXPECT_EQ(0u, stream.GetNumberOfUnreadBits());
    }
}

TEST(BitStream, ReadsPastTheEndFailAndKeepTheValue)
{
    BitStream stream;
    stream.Write(uint16_t(7));
    // The read needs 32 bits and the stream holds 16; the 42 must survive.
    int32_t value = 42;
    EXPECT_FALSE(stream.Read(value));
    EXPECT_EQ(42, value);
    EXPECT_EQ(0u, stream.GetReadOffset());

    // A string length beyond the bits left, or beyond 4096, is refused without moving.
    struct Case
    {
        uint16_t length;
        size_t bytesFollowing;
    };
    // The first announces 5 bytes with 4 present, the second has all its 5000 but exceeds 4096,
    // and the third breaks both limits.
    for (const Case& c : {Case{5, 4}, Case{5000, 5000}, Case{0xFFFF, 10}})
    {
        BitStream s;
        s.Write(c.length);
        for (size_t k = 0; k < c.bytesFollowing; k++)
            s.Write(uint8_t('x'));
        std::string text = "kept";
        EXPECT_FALSE(s.ReadString(text)) << c.length;
        EXPECT_EQ("kept", text);
        // The 16 bits of the length are given back too, not just the text.
        EXPECT_EQ(0u, s.GetReadOffset());
    }
    uint8_t bytes[4];
    BitStream small;
    small.Write(uint8_t(1));
    EXPECT_FALSE(small.ReadBytes(bytes, 2));
}

TEST(BitStream, UnreadBitsAndStreamBitsCopyExactly)
{
    BitStream source;
    source.Write1();
    source.WriteValueBits(0x1ABC, 13);
    source.Write(uint8_t(0x5A));
    // Of 22 bits written one is skipped, so 21 are copied; with the 0 in front copy has 22 again
    // and must equal direct.
    source.IgnoreBits(1);
    BitStream copy;
    copy.Write0();
    copy.WriteUnreadBitsOf(source);
    // Copying the unread bits does not consume them in the source.
    EXPECT_EQ(1u, source.GetReadOffset());
    BitStream direct;
    direct.Write0();
    direct.WriteValueBits(0x1ABC, 13);
    direct.Write(uint8_t(0x5A));
    EXPECT_EQ(BytesOf(direct), BytesOf(copy));
    EXPECT_EQ(direct.GetNumberOfBitsUsed(), copy.GetNumberOfBitsUsed());

    BitStream again;
    again.Write1();
    // The 22 bits land one place off the byte border here, and reading the first bit lets rest
    // bring them back into line.
    again.WriteStreamBits(direct.GetData(), direct.GetNumberOfBitsUsed());
    bool first = false;
    ASSERT_TRUE(again.ReadBit(first));
    EXPECT_TRUE(first);
    BitStream rest;
    rest.WriteUnreadBitsOf(again);
    EXPECT_EQ(BytesOf(direct), BytesOf(rest));
}

// A stream made over another's bits holds what writing them gives, the unused bits of a partial last
// byte cleared, and appends after them.
TEST(BitStream, AStreamOverStreamBitsMatchesWritingThem)
{
    const uint8_t input[] = {0xA5, 0x3C, 0xFF};
    // With 13 bits the second byte, 0x3C, keeps only its top five bits, 00111, and becomes 0x38.
    for (size_t bits : {0, 1, 8, 13, 16, 23, 24})
    {
        BitStream written;
        written.WriteStreamBits(input, bits);
        BitStream made = BitStream::FromStreamBits(input, bits);
        EXPECT_EQ(BytesOf(written), BytesOf(made)) << bits;
        EXPECT_EQ(bits, made.GetNumberOfBitsUsed());
        EXPECT_EQ(0u, made.GetReadOffset());
        // The new bit must follow the last one kept: at 13 bits 0x38 turns into 0x3C in both
        // streams.
        written.Write1();
        made.Write1();
        EXPECT_EQ(BytesOf(written), BytesOf(made)) << bits;
    }
}
