#pragma once

#include "Runtime/Serialize/SerializationTypes.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Utilities/dynamic_array.h"
#include <cstdint>

// Items of a fixed bit size stored one after another, least significant bit first.
struct PackedBitVectorInts
{
    UInt32 m_NumItems = 0;
    dynamic_array<UInt8> m_Data;
    UInt8 m_BitSize = 0;

    void PackInts(const UInt32* values, size_t count);
    void PackInts16(const UInt16* values, size_t count);
    // m_NumItems entries; false (output untouched) when the data holds fewer bits than the items need.
    bool UnpackInts(UInt32* output) const;
    bool UnpackInts16(UInt16* output) const;
    bool IsConsistent() const;

    static const char* GetTypeString() { return "PackedBitVector"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
};

// Floats quantised over one range.
struct PackedBitVectorFloats
{
    UInt32 m_NumItems = 0;
    float m_Range = 0.0f;
    float m_Start = 0.0f;
    dynamic_array<UInt8> m_Data;
    UInt8 m_BitSize = 0;

    // c chunks of n floats, chunk i at byte i * stride of values. No values give an empty vector; the
    // bit size adjusted to the range stays within 1-32.
    void PackFloats(const float* values, int itemsPerChunk, int chunkStride, int chunkCount, int bitSize,
                    bool adjustBitSize);
    // chunkCount chunks (-1: all items) from item first on into output, chunk i at byte i * stride;
    // false (output untouched) when the data is too short or the items end before the chunks do.
    bool UnpackFloats(float* output, int itemsPerChunk, int chunkStride, uint32_t firstItem = 0,
                      int chunkCount = -1) const;
    bool IsConsistent() const;

    static const char* GetTypeString() { return "PackedBitVector"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Range, "m_Range");
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
};

// Unit quaternions in 32 bits each: the largest component is left out.
struct PackedQuatVector
{
    UInt32 m_NumItems = 0;
    dynamic_array<UInt8> m_Data;

    template <class Quaternion> void Pack(const Quaternion* values, size_t count);
    template <class Quaternion> bool Unpack(Quaternion* output) const;
    bool IsConsistent() const { return m_Data.size() / 4 >= m_NumItems; }

    static const char* GetTypeString() { return "PackedBitVector"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
    }
};

// The bit stream shared by the packers.
class BitWriter
{
public:
    explicit BitWriter(dynamic_array<UInt8>& data) : m_Data(data) {}
    void Write(UInt32 value, int bits);

private:
    dynamic_array<UInt8>& m_Data;
    uint64_t m_Bit = 0;
};

class BitReader
{
public:
    explicit BitReader(const dynamic_array<UInt8>& data, uint64_t firstBit = 0)
        : m_Data(data), m_Bit(firstBit)
    {
    }
    UInt32 Read(int bits);

private:
    const dynamic_array<UInt8>& m_Data;
    uint64_t m_Bit;
};

// An item spans at most five bytes; it is read with one word load where eight bytes remain.
inline UInt32 BitReader::Read(int bits)
{
    if (bits <= 0)
        return 0;
    const size_t byte = size_t(m_Bit >> 3);
    const int shift = int(m_Bit & 7);
    uint64_t word = 0;
    if (byte + 8 <= m_Data.size())
        __builtin_memcpy(&word, m_Data.data() + byte, 8);
    else if (byte < m_Data.size())
        __builtin_memcpy(&word, m_Data.data() + byte, m_Data.size() - byte);
    m_Bit += uint64_t(bits);
    const uint64_t mask = bits >= 32 ? 0xFFFFFFFFull : ((uint64_t(1) << bits) - 1);
    return UInt32((word >> shift) & mask);
}

// Whether count items of bits each fit in byteCount bytes (computed in 64 bits).
inline bool BitsFit(uint64_t count, int bits, uint64_t byteCount)
{
    return (count * uint64_t(bits) + 7) / 8 <= byteCount;
}

template <class Quaternion> void PackedQuatVector::Pack(const Quaternion* values, size_t count)
{
    m_NumItems = UInt32(count);
    m_Data.assign(count * 4, 0);
    BitWriter writer(m_Data);
    for (size_t k = 0; k < count; k++)
    {
        const float q[4] = {values[k].x, values[k].y, values[k].z, values[k].w};
        int largest = 0;
        for (int i = 1; i < 4; i++)
            if (__builtin_fabsf(q[i]) > __builtin_fabsf(q[largest]))
                largest = i;
        writer.Write(UInt32(largest) | (q[largest] < 0.0f ? 4u : 0u), 3);
        for (int i = 0; i < 4; i++)
        {
            if (i == largest)
                continue;
            const int bits = i == (largest + 1) % 4 ? 9 : 10;
            float m = (q[i] + 1.0f) * 0.5f;
            m = m < 0.0f ? 0.0f : (m > 1.0f ? 1.0f : m);
            writer.Write(UInt32(m * float((1u << bits) - 1)), bits);
        }
    }
}

template <class Quaternion> bool PackedQuatVector::Unpack(Quaternion* output) const
{
    if (!IsConsistent())
        return false;
    BitReader reader(m_Data);
    for (UInt32 k = 0; k < m_NumItems; k++)
    {
        const UInt32 header = reader.Read(3);
        const int dropped = int(header & 3);
        float q[4];
        float sum = 0.0f;
        for (int i = 0; i < 4; i++)
        {
            if (i == dropped)
                continue;
            const int bits = i == (dropped + 1) % 4 ? 9 : 10;
            const double quantised = reader.Read(bits);
            q[i] = float(quantised / (double((1u << bits) - 1) * 0.5) - 1.0);
            sum += q[i] * q[i];
        }
        const float rest = 1.0f - sum;
        q[dropped] = __builtin_sqrtf(rest > 0.0f ? rest : 0.0f);
        if (header & 4)
            q[dropped] = -q[dropped];
        output[k].x = q[0];
        output[k].y = q[1];
        output[k].z = q[2];
        output[k].w = q[3];
    }
    return true;
}
