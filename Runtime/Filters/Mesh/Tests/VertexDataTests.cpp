/*
 * Checks the vertex block through its public calls: where channels land, which values survive a
 * resize, the exact stored bytes, the refusal of damaged records, and the packed output of the
 * transform routine. Most cases fill channels through the pointer and stride that GetChannelData
 * gives, change the record, then read single floats back by the same route. The storage cases pass
 * a record through in-memory write and read transfers, or build the expected bytes by hand.
 * Expected sizes and offsets are literal numbers, so a change to channel sizes, stream alignment
 * or stored order shows up here.
 */
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/CacheWrap.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"
#include "Runtime/Utilities/LogAssert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Each constant is 1 shifted left by the channel's index, while GetChannel and GetChannelData take
// the index itself: kVertexUV0 is 8, that is 1 << 3, so its data is channel 3.
const uint32_t kVertexPosition = 1, kVertexNormal = 2, kVertexColor = 4, kVertexUV0 = 8, kVertexUV1 = 16;

// Two streams: position alone, then colour and both texture coordinates.
void TwoStreams(StreamInfo layout[kMaxVertexStreams])
{
    // Only masks are set. Resize works out strides and offsets from them and keeps the alignment
    // StreamInfo starts with, 16 bytes.
    layout[0] = StreamInfo();
    layout[0].channelMask = kVertexPosition;
    layout[1] = StreamInfo();
    layout[1].channelMask = kVertexColor | kVertexUV0 | kVertexUV1;
    layout[2] = layout[3] = StreamInfo();
}

// Gives every float a value that tells its vertex and component: base + 10 * vertex + component,
// so base 1000, vertex 3, component 2 holds 1032. A value copied from the wrong vertex or
// component then fails the comparison. The channel must be present, since the pointer is not
// checked.
void FillFloats(VertexData& data, int channel, float base)
{
    uint32_t stride = 0;
    uint8_t* p = data.GetChannelData(channel, &stride);
    const int floats = GetVertexChannelSize(channel) / 4;
    for (uint32_t v = 0; v < data.GetVertexCount(); v++)
        for (int f = 0; f < floats; f++)
        {
            const float value = base + float(v) * 10 + float(f);
            std::memcpy(p + v * stride + f * 4, &value, 4);
        }
}

// Reads one float by the channel's own stride, so the same call works before and after a resize
// that moves the channel. Vertex and component are not range-checked.
float FloatAt(const VertexData& data, int channel, uint32_t vertex, int component = 0)
{
    uint32_t stride = 0;
    const uint8_t* p = data.GetChannelData(channel, &stride);
    float value;
    std::memcpy(&value, p + vertex * stride + component * 4, 4);
    return value;
}

// CompleteWriting must run before the bytes are returned; its result also tells whether the write
// succeeded.
dynamic_array<UInt8> Write(VertexData& data)
{
    dynamic_array<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer;
    writer.SetupWrite(sink, 0);
    writer.Transfer(data, "m_VertexData");
    EXPECT_TRUE(writer.CompleteWriting());
    return bytes;
}

void Read(VertexData& data, const dynamic_array<UInt8>& bytes)
{
    MemoryCacheReader source(bytes);
    StreamReadTransfer reader;
    reader.SetupRead(source, 0, bytes.size(), 0);
    reader.Transfer(data, "m_VertexData");
    reader.End();
}
} // namespace

TEST(VertexData, LayoutsPlaceStreamsOnTheirAlignment)
{
    VertexData data;
    EXPECT_EQ(0u, data.GetDataSize());
    EXPECT_EQ(nullptr, data.GetDataPtr());

    // Position (12 bytes) and uv0 (8) interleave in stream 0: stride 20, uv0 at offset 12, 10 * 20
    // = 200 bytes.
    data.Resize(10, kVertexPosition | kVertexUV0);
    EXPECT_EQ(20u, data.GetStream(0).stride);
    EXPECT_EQ(0u, data.GetStream(0).offset);
    EXPECT_EQ(200u, data.GetDataSize());
    EXPECT_EQ(0, data.GetChannel(0).offset);
    EXPECT_EQ(12, data.GetChannel(3).offset);
    EXPECT_EQ(20u, data.GetChannel(3).stride);
    // Absent channels report offset -1 rather than 0, because 0 is a real place, the one position
    // holds here.
    for (int c : {1, 2, 4, 5})
    {
        EXPECT_EQ(-1, data.GetChannel(c).offset);
        EXPECT_EQ(0u, data.GetChannel(c).stride);
        EXPECT_EQ(nullptr, data.GetChannelData(c));
    }
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(data.GetDataPtr()) % 32);

    StreamInfo layout[kMaxVertexStreams];
    TwoStreams(layout);
    VertexData split;
    // The mask 63 asks for all six channels but the layout carries four, and only those are
    // placed. Position takes 3 * 12 = 36 bytes, rounded up to 48 for the second stream, whose 3 *
    // 20 bytes end at 108.
    split.Resize(3, 63, layout);
    EXPECT_EQ(12u, split.GetStream(0).stride);
    EXPECT_EQ(48u, split.GetStream(1).offset);
    EXPECT_EQ(20u, split.GetStream(1).stride);
    EXPECT_EQ(108u, split.GetDataSize());
    EXPECT_EQ(-1, split.GetChannel(1).offset); // no stream holds the normal
    EXPECT_EQ(-1, split.GetChannel(5).offset);
    EXPECT_EQ(48, split.GetChannel(2).offset);
    EXPECT_EQ(52, split.GetChannel(3).offset);
    EXPECT_EQ(60, split.GetChannel(4).offset);

    VertexData empty;
    // A resize to nothing still allocates, so the pointer tells a resized empty record from one
    // never resized.
    empty.Resize(0, 0);
    EXPECT_NE(nullptr, empty.GetDataPtr());
    EXPECT_EQ(0u, empty.GetDataSize());
}

TEST(VertexData, ResizingKeepsTheCommonChannelsOfTheVerticesBothCountsHold)
{
    VertexData data;
    data.Resize(10, kVertexPosition | kVertexUV0);
    FillFloats(data, 0, 1000);
    FillFloats(data, 3, 2000);
    // Adding the normal moves uv0 from offset 12 to 24 and widens the stride from 20 to 32, so the
    // values must be copied channel by channel. Only min(10, 4) = 4 vertices are carried over.
    data.Resize(4, kVertexPosition | kVertexNormal | kVertexUV0);
    EXPECT_EQ(4u, data.GetVertexCount());
    EXPECT_NE(nullptr, data.GetChannelData(1));
    for (uint32_t v = 0; v < 4; v++)
    {
        EXPECT_EQ(1000 + 10.0f * v + 2, FloatAt(data, 0, v, 2));
        EXPECT_EQ(2000 + 10.0f * v + 1, FloatAt(data, 3, v, 1));
    }

    // Two streams growing from 3 to 5 vertices: the second stream moves, its values with it.
    StreamInfo layout[kMaxVertexStreams];
    TwoStreams(layout);
    VertexData split;
    split.Resize(3, kVertexPosition | kVertexColor | kVertexUV0 | kVertexUV1, layout);
    FillFloats(split, 3, 500);
    FillFloats(split, 4, 700);
    // Passing the record's own streams keeps the split; a resize without a layout would go back to
    // the single default stream. Position now takes 5 * 12 = 60 bytes, so the second stream starts
    // at 64 instead of 48.
    split.Resize(5, kVertexPosition | kVertexColor | kVertexUV0 | kVertexUV1, split.GetStreams());
    EXPECT_EQ(64u, split.GetStream(1).offset);
    for (uint32_t v = 0; v < 3; v++)
    {
        EXPECT_EQ(500 + 10.0f * v, FloatAt(split, 3, v));
        EXPECT_EQ(700 + 10.0f * v + 1, FloatAt(split, 4, v, 1));
    }

    // One stream of the same channels grows in place: positions keep their places.
    VertexData single;
    single.Resize(3, kVertexPosition | kVertexUV0);
    FillFloats(single, 0, 1);
    const int offset = single.GetChannel(3).offset;
    single.Resize(6, kVertexPosition | kVertexUV0);
    EXPECT_EQ(offset, single.GetChannel(3).offset);
    // Vertex 2, component 0 was filled as 1 + 2 * 10 + 0.
    EXPECT_EQ(21.0f, FloatAt(single, 0, 2));
}

TEST(VertexData, StoredLayoutIsEighteenWordsThenTheBlock)
{
    VertexData data;
    data.Resize(2, kVertexPosition | kVertexColor);
    FillFloats(data, 0, 3);
    uint8_t* color = data.GetChannelData(2);
    const uint8_t rgba[4] = {1, 2, 3, 4};
    // Colour is four raw bytes, not a float, so it is set by hand. It sits 12 bytes into a 16-byte
    // vertex, which puts the second vertex's colour 16 bytes after the first.
    std::memcpy(color, rgba, 4);
    std::memcpy(color + 16, rgba, 4);

    ExpectedBytes expected;
    // The channel mask and vertex count come first, then four words for each stream: mask, offset,
    // stride, alignment. That makes 2 + 4 * 4 = 18 words, and unused streams still store their
    // alignment of 16.
    expected.U32(kVertexPosition | kVertexColor).U32(2);
    expected.U32(kVertexPosition | kVertexColor).U32(0).U32(16).U32(16);
    for (int s = 1; s < 4; s++)
        expected.U32(0).U32(0).U32(0).U32(16);
    // The block is preceded by its size in bytes, 2 vertices of 16.
    expected.U32(32);
    for (uint32_t v = 0; v < 2; v++)
    {
        expected.F32(3 + 10.0f * v).F32(4 + 10.0f * v).F32(5 + 10.0f * v);
        for (uint8_t b : rgba)
            expected.U8(b);
    }
    const dynamic_array<UInt8> bytes = Write(data);
    ASSERT_EQ(expected.Bytes().size(), bytes.size());
    EXPECT_EQ(0, std::memcmp(expected.Bytes().data(), bytes.data(), bytes.size()));

    VertexData back;
    Read(back, bytes);
    EXPECT_EQ(kVertexPosition | kVertexColor, back.GetChannelMask());
    EXPECT_EQ(2u, back.GetVertexCount());
    EXPECT_EQ(13.0f, FloatAt(back, 0, 1));
    EXPECT_EQ(0, std::memcmp(back.GetChannelData(2) + 16, rgba, 4));
}

TEST(VertexData, ReadingTakesTheMaskFromTheStreamsAndRefusesAShortBlock)
{
    VertexData data;
    data.Resize(5, kVertexPosition);
    FillFloats(data, 0, 0);
    dynamic_array<UInt8> bytes = Write(data);
    // "m_CurrentChannels" written as 0 by an older writer.
    std::memset(bytes.data(), 0, 4);
    VertexData back;
    Read(back, bytes);
    EXPECT_EQ(kVertexPosition, back.GetChannelMask());
    EXPECT_EQ(40.0f, FloatAt(back, 0, 4));

    // Damaged records, each refused with one error and left empty: a block of 20 bytes for 5 positions
    // (60 needed); 2^30 positions, whose 12-byte stride wraps a 32-bit size to 0; a second stream on an
    // alignment of 3 that puts its end past a block only big enough for a rounding by bit mask.
    struct Damaged
    {
        // One row gives the vertex count, the first two streams as mask, offset, stride and
        // alignment, and the block size in bytes. In the third row colour ends at 4, which rounds
        // up to 6 for an alignment of 3, so position ends at 18, past the 16 bytes given. Rounding
        // with a bit mask would give 4 and an end of exactly 16.
        uint32_t count;
        uint32_t streams[2][4];
        uint32_t block;
    } cases[] = {
        {5, {{kVertexPosition, 0, 12, 16}, {0, 0, 0, 16}}, 20},
        {1u << 30, {{kVertexPosition, 0, 12, 16}, {0, 0, 0, 16}}, 20},
        {1, {{kVertexColor, 0, 4, 16}, {kVertexPosition, 0, 12, 3}}, 16},
    };
    // Static so that the callback below, which captures nothing, can still reach it. It outlives
    // each pass of the loop and is therefore cleared before every read.
    static std::vector<std::string> errors;
    SetLogCallback(
        [](const std::string& message, const std::string&, LogType type)
        {
            if (type == LogType_Error)
                errors.push_back(message);
        },
        false);
    for (const Damaged& c : cases)
    {
        ExpectedBytes record;
        record.U32(c.streams[0][0] | c.streams[1][0]).U32(c.count);
        for (int s = 0; s < 2; s++)
            record.U32(c.streams[s][0]).U32(c.streams[s][1]).U32(c.streams[s][2]).U32(c.streams[s][3]);
        for (int s = 2; s < 4; s++)
            record.U32(0).U32(0).U32(0).U32(16);
        record.U32(c.block);
        for (uint32_t i = 0; i < c.block / 4; i++)
            record.F32(1);
        dynamic_array<UInt8> damaged;
        damaged.assign(record.Bytes().begin(), record.Bytes().end());
        errors.clear();
        VertexData refused;
        Read(refused, damaged);
        EXPECT_EQ(0u, refused.GetVertexCount()) << c.count;
        EXPECT_EQ(0u, refused.GetChannelMask()) << c.count;
        EXPECT_EQ(nullptr, refused.GetChannelData(0)) << c.count;
        ASSERT_EQ(1u, errors.size()) << c.count;
        EXPECT_NE(std::string::npos, errors[0].find("too short"));
    }
    // Removes the callback so that errors logged by later tests are not collected here.
    SetLogCallback(nullptr, false);
}

TEST(VertexData, TransformedVerticesArePackedInChannelOrder)
{
    // Source: position, normal, colour, uv1, tangent (no uv0): 52 bytes a vertex.
    struct Source
    {
        float p[3], n[3];
        uint8_t c[4];
        float uv1[2];
        float t[4];
    } source[2] = {{{1, 2, 3}, {0, 1, 0}, {9, 8, 7, 6}, {0.5f, 0.25f}, {1, 0, 0, -1}},
                   {{-1, 0, 4}, {1, 0, 0}, {1, 2, 3, 4}, {0.75f, 1}, {0, 0, 1, 1}}};
    // The matrix maps (x, y, z) to (10 - y, x, z - 5), so the first position (1, 2, 3) becomes (8,
    // 1, -2).
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(0, 0) = 0;
    m.Get(0, 1) = -1;
    m.Get(1, 0) = 1;
    m.Get(1, 1) = 0; // 90 degrees about z
    m.Get(0, 3) = 10;
    m.Get(2, 3) = -5;
    std::vector<uint8_t> out(2 * (12 + 12 + 4 + 8 + 16));
    const uint8_t* base = reinterpret_cast<const uint8_t*>(source);
    // Colour with uv1 but no uv0 is a combination the kernels do not take, so this goes through
    // the plain routine. The output closes the gap: colour at 24, uv1 at 28, tangent at 36, and
    // the next vertex at 52.
    TransformVerticesStrided(base, base + 12, base + 24, nullptr, base + 28, base + 36, out.data(), m, 2,
                             sizeof(Source));
    float f[13];
    std::memcpy(f, out.data(), 12 + 12);
    EXPECT_FLOAT_EQ(10 - 2, f[0]);
    EXPECT_FLOAT_EQ(1, f[1]);
    EXPECT_FLOAT_EQ(3 - 5, f[2]);
    EXPECT_FLOAT_EQ(-1, f[3]); // the normal turned, not translated
    EXPECT_FLOAT_EQ(0, f[4]);
    EXPECT_EQ(0, std::memcmp(out.data() + 24, source[0].c, 4));
    float uv1[2], t[4];
    std::memcpy(uv1, out.data() + 28, 8);
    std::memcpy(t, out.data() + 36, 16);
    EXPECT_EQ(0.5f, uv1[0]);
    EXPECT_FLOAT_EQ(0, t[0]);
    EXPECT_FLOAT_EQ(1, t[1]);
    EXPECT_EQ(-1.0f, t[3]); // w copied
    float second[3];
    std::memcpy(second, out.data() + 52, 12);
    EXPECT_FLOAT_EQ(10, second[0]);
    EXPECT_FLOAT_EQ(-1, second[1]);
}

TEST(VertexData, ARecordNeverResizedWritesWhatItReadsBack)
{
    // A new record keeps the default layout's masks with no channels present; its stored streams are
    // those the channels use, so a read and a second write give the same bytes.
    VertexData fresh;
    // Writing narrows a copy of the streams, which is why the last check still finds the full mask
    // 63 in the record itself.
    const dynamic_array<UInt8> first = Write(fresh);
    VertexData back;
    Read(back, first);
    const dynamic_array<UInt8> second = Write(back);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(0, std::memcmp(first.data(), second.data(), first.size()));
    EXPECT_EQ(0u, back.GetChannelMask());
    EXPECT_EQ(0u, back.GetStream(0).channelMask);
    // The record in memory keeps its default layout.
    EXPECT_EQ(63u, fresh.GetStream(0).channelMask);
}
