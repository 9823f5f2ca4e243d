#include "Platform/NetKit/BitStream.h"
#include "Runtime/Network/StatePacker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace
{
std::string PackerBitsOf(const BitStream& stream)
{
    std::string bits;
    BitStream copy(stream.GetData(), stream.GetNumberOfBytesUsed());
    for (size_t i = 0; i < stream.GetNumberOfBitsUsed(); i++)
    {
        bool bit = false;
        copy.ReadBit(bit);
        bits += bit ? '1' : '0';
    }
    return bits;
}

std::vector<uint8_t> FloatRecord(float value)
{
    std::vector<uint8_t> bytes(4);
    memcpy(bytes.data(), &value, 4);
    return bytes;
}
} // namespace

TEST(StatePacker, DeltaWritesAgainstThePreviousState)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        float previous;
        float value;
        float maxDifference;
        bool changed;
    };
    const Case cases[] = {
        {"zero against empty", 0.0f, 0.0f, 0.01f, false},
        {"non-zero against empty", 0.0f, 2.0f, 0.01f, true},
        {"below the difference", 1.0f, 1.005f, 0.01f, false},
        {"exactly the difference", 1.0f, 1.5f, 0.5f, true},
        {"NaN difference", 1.0f, nan, 0.01f, true},
        {"no difference allowed", 1.0f, 1.0f, 0.0f, true},
    };
    for (const Case& c : cases)
    {
        const std::vector<uint8_t> previous = FloatRecord(c.previous);
        BitStream stream;
        std::vector<uint8_t> recorded;
        StatePacker packer(stream, &recorded, previous.data(), previous.size(), false);
        float value = c.value;
        packer.SerializeFloat(value, c.maxDifference);
        EXPECT_EQ(c.changed, packer.IsChanged()) << c.name;
        EXPECT_EQ(c.changed ? 33u : 1u, stream.GetNumberOfBitsUsed()) << c.name;
        // An unchanged value records the previous one.
        const std::vector<uint8_t> expected = FloatRecord(c.changed ? c.value : c.previous);
        EXPECT_EQ(0, memcmp(expected.data(), recorded.data(), 4)) << c.name;
    }
}

TEST(StatePacker, EmptyPreviousStateComparesAgainstZero)
{
    BitStream stream;
    std::vector<uint8_t> recorded;
    StatePacker packer(stream, &recorded, nullptr, 0, false);
    bool flag = true;
    int zero = 0, seven = 7;
    uint8_t byte = 0;
    NetworkViewID id = NetworkViewID::Allocated(3);
    packer.SerializeBool(flag);
    packer.SerializeInt(zero);
    packer.SerializeInt(seven);
    packer.SerializeByte(byte);
    packer.SerializeViewID(id);
    EXPECT_EQ("1"
              "0"
              "1"
              "00000000000000000000000000000111"
              "0"
              "1"
              "01"
              "00000011"
              "000000",
              PackerBitsOf(stream));
    EXPECT_TRUE(packer.IsChanged());
    // Recorded layout: bool 1, int 4, int 4, byte 1, view ID 12 (prefix, ID, type).
    ASSERT_EQ(22u, recorded.size());
    uint32_t words[3];
    memcpy(words, recorded.data() + 10, 12);
    EXPECT_EQ(0u, words[0]);
    EXPECT_EQ(3u, words[1]);
    EXPECT_EQ(0u, words[2]);

    // An all-zero state writes single 0 bits and reports no change.
    BitStream quiet;
    std::vector<uint8_t> again;
    StatePacker zeros(quiet, &again, nullptr, 0, false);
    bool off = false;
    float f = 0.0f;
    zeros.SerializeBool(off);
    zeros.SerializeFloat(f, 0.01f);
    EXPECT_EQ("00", PackerBitsOf(quiet));
    EXPECT_FALSE(zeros.IsChanged());
}

TEST(StatePacker, SmallDriftIsSentOnceItReachesTheDifference)
{
    std::vector<uint8_t> previous;
    const float steps[] = {0.000006f, 0.000012f};
    const char* expectedBits[] = {"0", nullptr};
    for (int step = 0; step < 2; step++)
    {
        BitStream stream;
        std::vector<uint8_t> recorded;
        StatePacker packer(stream, &recorded, previous.data(), previous.size(), false);
        float x = steps[step];
        packer.SerializeFloat(x, 0.00001f);
        if (expectedBits[step])
            EXPECT_EQ(expectedBits[step], PackerBitsOf(stream));
        else
        {
            EXPECT_TRUE(packer.IsChanged());
            BitStream read(stream.GetData(), stream.GetNumberOfBytesUsed());
            std::vector<uint8_t> seen;
            StatePacker reader(read, &seen, previous.data(), previous.size(), true);
            float got = -1.0f;
            reader.SerializeFloat(got, 0.00001f);
            EXPECT_EQ(0.000012f, got);
        }
        previous = recorded;
    }
}

TEST(StatePacker, ReadingWithDeltaTakesThePreviousValue)
{
    std::vector<uint8_t> previous;
    {
        BitStream stream;
        StatePacker writer(stream, &previous, nullptr, 0, false);
        int a = 5;
        float b = 2.5f;
        writer.SerializeInt(a);
        writer.SerializeFloat(b, 0.1f);
    }
    BitStream stream;
    std::vector<uint8_t> recorded;
    StatePacker writer(stream, &recorded, previous.data(), previous.size(), false);
    int a = 5;
    float b = 3.5f;
    writer.SerializeInt(a);
    writer.SerializeFloat(b, 0.1f);
    EXPECT_EQ(34u, stream.GetNumberOfBitsUsed());

    BitStream in(stream.GetData(), stream.GetNumberOfBytesUsed());
    std::vector<uint8_t> seen;
    StatePacker reader(in, &seen, previous.data(), previous.size(), true);
    int ra = 0;
    float rb = 0;
    reader.SerializeInt(ra);
    reader.SerializeFloat(rb, 0.1f);
    EXPECT_TRUE(reader.IsOk());
    EXPECT_EQ(5, ra);
    EXPECT_EQ(3.5f, rb);
    EXPECT_EQ(recorded, seen);
}

TEST(StatePacker, FailedReadsClearTheOkFlag)
{
    struct Case
    {
        const char* name;
        bool delta;
        std::vector<uint8_t> bytes;
        float expected;
    };
    const std::vector<uint8_t> previous = FloatRecord(9.0f);
    const float inf = std::numeric_limits<float>::infinity();
    uint8_t infBytes[4];
    BitStream infStream;
    infStream.Write(inf);
    memcpy(infBytes, infStream.GetData(), 4);
    const Case cases[] = {
        {"empty without delta", false, {}, 1.0f},
        {"short without delta", false, {0x3F, 0x80}, 1.0f},
        {"infinite without delta", false, {infBytes[0], infBytes[1], infBytes[2], infBytes[3]}, 1.0f},
        {"empty with delta", true, {}, 9.0f},
        {"changed bit then short", true, {0x80}, 9.0f},
    };
    for (const Case& c : cases)
    {
        BitStream stream(c.bytes.data(), c.bytes.size());
        std::vector<uint8_t> recorded;
        float value = 1.0f;
        if (c.delta)
        {
            StatePacker packer(stream, &recorded, previous.data(), previous.size(), true);
            packer.SerializeFloat(value, 0.1f);
            EXPECT_FALSE(packer.IsOk()) << c.name;
        }
        else
        {
            StatePacker packer(stream, true);
            packer.SerializeFloat(value, 0.1f);
            EXPECT_FALSE(packer.IsOk()) << c.name;
        }
        EXPECT_EQ(c.expected, value) << c.name;
    }
    // Byte arrays: negative lengths and lengths beyond the bits left fail.
    BitStream three(reinterpret_cast<const uint8_t*>("abc"), 3);
    uint8_t buffer[8] = {};
    for (int length : {-1, 4})
    {
        three.ResetReadPointer();
        StatePacker packer(three, true);
        packer.SerializeBytes(buffer, length);
        EXPECT_FALSE(packer.IsOk()) << length;
    }
    three.ResetReadPointer();
    StatePacker packer(three, true);
    packer.SerializeBytes(buffer, 3);
    EXPECT_TRUE(packer.IsOk());
    EXPECT_EQ(0, memcmp(buffer, "abc", 3));
}
