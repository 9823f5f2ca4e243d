/*
 * Packs integers and floats into a bit stream and unpacks them again. Integers take the fewest
 * bits that hold the largest value; floats are scaled over their own range to a chosen bit size.
 * Packing sizes and zeroes the byte array first, then a BitWriter appends the items in order.
 * Unpacking checks that the stored count and bit size fit the bytes before a BitReader walks the
 * same bit positions.
 */
#include "Runtime/Filters/Mesh/PackedBitVector.h"
#include <algorithm>
#include <cstring>
#include <cmath>
#include <limits>

// Items span at most five bytes (7 bits of offset + 32 bits): they are moved a word at a time, touching
// only the bytes they occupy.
void BitWriter::Write(UInt32 value, int bits)
{
    if (bits <= 0)
        return;
    const size_t byte = size_t(m_Bit >> 3);
    const int shift = int(m_Bit & 7);
    const uint64_t mask = bits >= 32 ? 0xFFFFFFFFull : ((uint64_t(1) << bits) - 1);
    const uint64_t shifted = (uint64_t(value) & mask) << shift;
    const int bytes = (shift + bits + 7) / 8;
    // Bits are OR-ed in, so the bytes must be zero beforehand, and the array must already be long
    // enough, as it is not grown here. Ten bits starting at bit 5 of a byte touch (5 + 10 + 7) / 8
    // = 2 bytes.
    for (int k = 0; k < bytes; k++)
        m_Data[byte + size_t(k)] |= UInt8(shifted >> (8 * k));
    m_Bit += uint64_t(bits);
}

namespace
{
// 0 needs no bits, 5 needs 3 and 256 needs 9.
int BitsNeeded(UInt32 largest)
{
    int bits = 0;
    while (bits < 32 && (uint64_t(1) << bits) <= largest)
        bits++;
    return bits;
}

// 32 is a case of its own because shifting a 32-bit value by 32 is undefined.
UInt32 MaxQuantised(int bits)
{
    return bits >= 32 ? 0xFFFFFFFFu : (UInt32(1) << bits) - 1;
}
} // namespace

// The largest value sets the bit size, then each item is written with it. {1, 5, 3} take 3 bits
// each, 9 together, so 2 bytes; a list of zeros takes no data.
void PackedBitVectorInts::PackInts(const UInt32* values, size_t count)
{
    UInt32 largest = 0;
    for (size_t i = 0; i < count; i++)
        largest = std::max(largest, values[i]);
    m_NumItems = UInt32(count);
    m_BitSize = UInt8(BitsNeeded(largest));
    m_Data.assign((uint64_t(count) * m_BitSize + 7) / 8, 0);
    BitWriter writer(m_Data);
    for (size_t i = 0; i < count; i++)
        writer.Write(values[i], m_BitSize);
}

void PackedBitVectorInts::PackInts16(const UInt16* values, size_t count)
{
    dynamic_array<UInt32> wide;
    wide.resize(count);
    for (size_t i = 0; i < count; i++)
        wide[i] = values[i];
    PackInts(wide.data(), count);
}

bool PackedBitVectorInts::UnpackInts16(UInt16* output) const
{
    if (!IsConsistent())
        return false;
    BitReader reader(m_Data);
    for (UInt32 i = 0; i < m_NumItems; i++)
        output[i] = UInt16(reader.Read(m_BitSize) & MaxQuantised(m_BitSize));
    return true;
}

bool PackedBitVectorInts::IsConsistent() const
{
    // Sizes above 32 are refused because a read returns at most 32 bits.
    return m_BitSize <= 32 && BitsFit(m_NumItems, m_BitSize, m_Data.size());
}

bool PackedBitVectorInts::UnpackInts(UInt32* output) const
{
    if (!IsConsistent())
        return false;
    BitReader reader(m_Data);
    for (UInt32 i = 0; i < m_NumItems; i++)
        output[i] = reader.Read(m_BitSize) & MaxQuantised(m_BitSize);
    return true;
}

void PackedBitVectorFloats::PackFloats(const float* values, int itemsPerChunk, int chunkStride,
                                       int chunkCount, int bitSize, bool adjustBitSize)
{
    float lo = std::numeric_limits<float>::infinity();
    float hi = -std::numeric_limits<float>::infinity();
    auto value = [&](int chunk, int item)
    {
        // chunkStride counts bytes, so the floats can be picked out of interleaved vertices.
        return reinterpret_cast<const float*>(reinterpret_cast<const UInt8*>(values) +
                                              size_t(chunk) * chunkStride)[item];
    };
    if (itemsPerChunk <= 0 || chunkCount <= 0)
    {
        *this = PackedBitVectorFloats();
        return;
    }
    for (int c = 0; c < chunkCount; c++)
        for (int j = 0; j < itemsPerChunk; j++)
        {
            lo = std::min(lo, value(c, j));
            hi = std::max(hi, value(c, j));
        }
    m_Range = hi - lo;
    m_Start = lo;
    // The requested size is meant for a range of 1; larger ranges add bits and smaller ones remove
    // them. With 10 bits, a range of 6 has a log2 of about 2.58, rounded up to 3, which gives 13.
    if (adjustBitSize)
    {
        // A range below 1 lowers the count, a range of 0 (or none) would take it to minus infinity.
        const float extra = std::ceil(std::log2(m_Range));
        if (std::isfinite(extra))
            bitSize += int(std::clamp(extra, -64.0f, 64.0f));
        bitSize = std::clamp(bitSize, 1, 32);
    }
    m_BitSize = UInt8(std::clamp(bitSize, 0, 32));
    m_NumItems = UInt32(itemsPerChunk) * UInt32(chunkCount);
    m_Data.assign((uint64_t(m_NumItems) * m_BitSize + 7) / 8, 0);
    BitWriter writer(m_Data);
    // Equal values give a range of 0 and an infinite scale; 0 times infinity is NaN, which is
    // written as 0. With at least one bit, UnpackFloats then divides 0 by infinity and gets
    // m_Start back.
    const float scale = 1.0f / m_Range;
    const UInt32 top = MaxQuantised(m_BitSize);
    const float steps = float(top);
    for (int c = 0; c < chunkCount; c++)
        for (int j = 0; j < itemsPerChunk; j++)
        {
            float t = (value(c, j) - m_Start) * scale;
            if (!std::isnan(t))
                t = std::clamp(t, 0.0f, 1.0f);
            // At 32 bits the top step rounds up to 2^32 as a float, past every 32-bit value: it is the top.
            const float q = t * steps;
            // Steps are cut down, not rounded: 5 in a range from 0 to 10 at 8 bits is 127.5,
            // stored as 127, and unpacks to about 4.98.
            writer.Write(std::isnan(q) ? 0u : q >= steps ? top : UInt32(q), m_BitSize);
        }
}

bool PackedBitVectorFloats::IsConsistent() const
{
    return m_BitSize <= 32 && BitsFit(m_NumItems, m_BitSize, m_Data.size());
}

bool PackedBitVectorFloats::UnpackFloats(float* output, int itemsPerChunk, int chunkStride, uint32_t firstItem,
                                         int chunkCount) const
{
    if (!IsConsistent() || itemsPerChunk <= 0)
        return false;
    // A negative count takes whole chunks: 10 items in chunks of 3 give 3 chunks, and one item is
    // not read.
    const uint64_t chunks = chunkCount < 0 ? m_NumItems / UInt32(itemsPerChunk) : uint64_t(chunkCount);
    if (uint64_t(firstItem) + chunks * uint64_t(itemsPerChunk) > m_NumItems)
        return false;
    // Items have a fixed size, so the start is found by multiplying: item 5 at 13 bits begins at
    // bit 65.
    BitReader reader(m_Data, uint64_t(firstItem) * m_BitSize);
    const float divisor = float(MaxQuantised(m_BitSize)) * (1.0f / m_Range);
    const float start = m_Start;
    const int bits = m_BitSize;
    for (uint64_t c = 0; c < chunks; c++)
    {
        float* out = reinterpret_cast<float*>(reinterpret_cast<UInt8*>(output) + size_t(c) * chunkStride);
        for (int j = 0; j < itemsPerChunk; j++)
            out[j] = float(reader.Read(bits)) / divisor + start;
    }
    return true;
}
