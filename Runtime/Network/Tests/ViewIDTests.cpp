#include "Platform/NetKit/BitStream.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Network/NetworkViewIDAllocator.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string ViewBitsOf(const BitStream& stream)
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
} // namespace

TEST(NetworkViewID, PicksTheFirstCompactFormThatFits)
{
    struct Case
    {
        NetworkViewID id;
        const char* bits; // empty: fits no form
    };
    const Case cases[] = {
        // 0 0, 4 bits of the prefix, 10 bits of the ID (whole byte first, then the low bits of the next).
        {NetworkViewID::Scene(5, 2), "00"
                                     "0010"
                                     "00000101"
                                     "00"},
        {NetworkViewID::Scene(1023, 15), "00"
                                         "1111"
                                         "11111111"
                                         "11"},
        {NetworkViewID::Scene(1024, 0), "100"
                                        "00000000"
                                        "0000000"
                                        "00000000"
                                        "000100"},
        {NetworkViewID::Scene(5, 16), "100"
                                      "00010000"
                                      "0000000"
                                      "00000101"
                                      "000000"},
        {NetworkViewID::Scene(16384, 0), ""},
        {NetworkViewID::Scene(1, 32768), ""},
        {NetworkViewID::Allocated(16383), "01"
                                          "11111111"
                                          "111111"},
        {NetworkViewID::Allocated(16384), "101"
                                          "00000000"
                                          "01000000"
                                          "00000000"
                                          "00000"},
        {NetworkViewID::Allocated(536870911), "101"
                                              "11111111"
                                              "11111111"
                                              "11111111"
                                              "11111"},
        {NetworkViewID::Allocated(536870912), ""},
    };
    for (const Case& c : cases)
    {
        BitStream stream;
        const bool written = c.id.Write(stream);
        EXPECT_EQ(std::string(c.bits), ViewBitsOf(stream)) << c.id.ToString();
        EXPECT_EQ(*c.bits != 0, written);
        if (!written)
            continue;
        NetworkViewID read;
        ASSERT_TRUE(read.Read(stream)) << c.id.ToString();
        EXPECT_EQ(c.id, read);
    }
}

TEST(NetworkViewID, ReaderNeedsTheBitsOfItsForm)
{
    struct Case
    {
        std::string bits;
        bool ok;
        NetworkViewID expected;
    };
    const Case cases[] = {
        {std::string(15, '0'), false, {}},
        {"10" + std::string(29, '0'), false, {}},
        // 1 1 needs 62 further bits, reads only the type bit.
        {"11" + std::string(61, '1'), false, {}},
        {"11"
         "1" +
             std::string(61, '1'),
         true, NetworkViewID::Allocated(0)},
        {"11"
         "0" +
             std::string(61, '1'),
         true, NetworkViewID::Scene(0, 0)},
    };
    for (const Case& c : cases)
    {
        BitStream stream;
        for (char b : c.bits)
            stream.WriteBit(b == '1');
        NetworkViewID read = NetworkViewID::Allocated(77);
        EXPECT_EQ(c.ok, read.Read(stream)) << c.bits.size();
        EXPECT_EQ(c.ok ? c.expected : NetworkViewID::Allocated(77), read);
    }
}

TEST(NetworkViewID, TextForLogs)
{
    EXPECT_EQ("SceneID: 5 Level Prefix: 2", NetworkViewID::Scene(5, 2).ToString());
    EXPECT_EQ("AllocatedID: 300", NetworkViewID::Allocated(300).ToString());
    EXPECT_TRUE(NetworkViewID().IsUnassigned());
    EXPECT_NE(NetworkViewID::Scene(5, 1), NetworkViewID::Scene(5, 2));
    EXPECT_NE(NetworkViewID::Scene(5, 0), NetworkViewID::Allocated(5));
}

TEST(NetworkViewIDAllocator, BatchesAndOwners)
{
    NetworkViewIDAllocator server;
    server.Reset(50, 100, 0, 0);
    EXPECT_EQ(0u, server.GiveBatch(1));
    EXPECT_EQ(1u, server.GiveBatch(1));
    EXPECT_EQ(2u, server.GiveBatch(2));
    struct OwnerCase
    {
        NetworkViewID id;
        int owner;
    };
    for (const OwnerCase& c :
         {OwnerCase{NetworkViewID::Allocated(0), 1}, OwnerCase{NetworkViewID::Allocated(99), 1},
          OwnerCase{NetworkViewID::Allocated(100), 2}, OwnerCase{NetworkViewID::Allocated(150), -1},
          OwnerCase{NetworkViewID::Scene(3, 0), 0}})
        EXPECT_EQ(c.owner, server.FindOwner(c.id)) << c.id.ToString();

    NetworkViewIDAllocator client;
    client.Reset(50, 100, 0, 4);
    client.AddBatch(2);
    ASSERT_EQ(1u, client.GetAvailable().size());
    EXPECT_EQ(100u, client.GetAvailable()[0].first);
    EXPECT_EQ(50u, client.GetAvailable()[0].count);
    EXPECT_EQ(4, client.FindOwner(NetworkViewID::Allocated(149)));
    EXPECT_EQ(0, client.FindOwner(NetworkViewID::Allocated(150)));
    EXPECT_EQ(0, client.FindOwner(NetworkViewID::Scene(1, 0)));
}
