/*
 * Packs mesh vertices into an interleaved batch buffer, transforming positions, normals and
 * tangents on the way, and appends indices to a batch. TransformVerticesForBatch gathers the
 * channels present into a bit mask, and the mask picks a loop compiled for just that combination.
 * That loop reads and writes past some channels, so the last vertex goes through the exact
 * per-channel loops, which also take over when a stride is too small. The index functions join
 * strips with repeated indices and keep their length even, so that facing survives.
 */
#include "Runtime/GfxDevice/BatchGeometry.h"
#include "Runtime/Shaders/VBO.h"
#include <array>
#include <cstring>
#include <utility>

namespace
{
// Four-wide float vectors of the compiler (the processor's vector unit, or scalar code where it has none).
typedef float Float4 __attribute__((vector_size(16)));

// The matrix columns, held in locals: the destination is raw bytes, which could otherwise alias the matrix.
struct Affine
{
    // Takes the matrix column by column; the fourth lane is set to 0 and never stored as a result.
    explicit Affine(const float* m)
        : x{m[0], m[1], m[2], 0}, y{m[4], m[5], m[6], 0}, z{m[8], m[9], m[10], 0}, w{m[12], m[13], m[14], 0}
    {
    }
    Float4 x, y, z, w;
};

inline float Load(const uint8_t* p)
{
    float v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

// Scalar loads and a 12-byte store: packing a vertex through a small array costs a store-to-load stall per
// vertex.
template <int Kind>
void TransformChannel(const uint8_t* __restrict in, size_t inStride, uint8_t* __restrict out,
                      size_t outStride, const Affine a, int count)
{
    // Kind 0 is a point and takes the translation, 1 a normal, 2 a tangent whose fourth float is
    // copied. Directions are not normalised again, so a scaling matrix scales them too. __restrict
    // requires that the output does not overlap the input.
    for (int i = 0; i < count; ++i, in += inStride, out += outStride)
    {
        Float4 r = a.x * Load(in) + a.y * Load(in + 4) + a.z * Load(in + 8);
        if constexpr (Kind == 0)
            r += a.w;
        // Only three lanes are stored, so the bytes after the channel stay untouched.
        std::memcpy(out, &r, 12);
        if constexpr (Kind == 2)
            std::memcpy(out + 12, in + 12, 4);
    }
}

template <size_t Size>
void CopyChannel(const uint8_t* __restrict in, size_t inStride, uint8_t* __restrict out, size_t outStride,
                 int count)
{
    for (int i = 0; i < count; ++i, in += inStride, out += outStride)
        std::memcpy(out, in, Size);
}

// The per-channel loops for count vertices; nothing is read or written outside the channels' bytes.
void TransformChannels(uint8_t* out, size_t outStride, const Affine& m, const VertexBufferData& streams,
                       int firstVertex, int count)
{
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        // A missing channel takes no room in the output vertex.
        if (!streams.channels[channel])
            continue;
        const size_t inStride = size_t(streams.GetChannelStride(channel));
        const uint8_t* in =
            static_cast<const uint8_t*>(streams.channels[channel]) + size_t(firstVertex) * inStride;
        switch (channel)
        {
        case kShaderChannelVertex:
            TransformChannel<0>(in, inStride, out, outStride, m, count);
            break;
        case kShaderChannelNormal:
            TransformChannel<1>(in, inStride, out, outStride, m, count);
            break;
        case kShaderChannelTangent:
            TransformChannel<2>(in, inStride, out, outStride, m, count);
            break;
        case kShaderChannelColor:
            CopyChannel<4>(in, inStride, out, outStride, count);
            break;
        // The remaining channels are texture coordinates, two floats each.
        default:
            CopyChannel<8>(in, inStride, out, outStride, count);
            break;
        }
        // Moves to the next channel's place within the first output vertex; outStride then steps
        // over whole vertices.
        out += GetVertexChannelSize(channel);
    }
}

// Copying through memcpy allows any alignment of the source.
inline Float4 Load4(const uint8_t* p)
{
    Float4 v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

// The same sums as TransformChannel, in the same order, from one 16-byte load.
template <bool Point> inline Float4 Transform4(const Affine& a, const uint8_t* in)
{
    // The fourth lane holds whatever follows the channel and is left out of the sum.
    const Float4 v = Load4(in);
    Float4 r = a.x * v[0] + a.y * v[1] + a.z * v[2];
    if constexpr (Point)
        r += a.w;
    return r;
}

struct ChannelInputs
{
    const uint8_t* in[kShaderChannelCount];
    size_t stride[kShaderChannelCount];
};

// Vertex after vertex, every channel of the mask: a transformed channel is read and written 16 bytes at a
// time. The four bytes past a channel belong to the next channel or the next vertex, both written after it,
// and to the next vertex's input, which exists; so the last vertex of a run never comes here.
template <unsigned Mask>
void InterleavedVertices(uint8_t* __restrict out, size_t outStride, const Affine a, ChannelInputs inputs,
                         int count)
{
    // The blocks below must follow the channel order of TransformChannels, because that function
    // writes the last vertex of the same buffer. The conditions are resolved at compile time, so
    // the loop has no branch per channel.
    constexpr unsigned kVertex = 1u << kShaderChannelVertex, kNormal = 1u << kShaderChannelNormal,
                       kColor = 1u << kShaderChannelColor, kUV0 = 1u << kShaderChannelTexCoord0,
                       kUV1 = 1u << kShaderChannelTexCoord1, kTangent = 1u << kShaderChannelTangent;
    for (int i = 0; i < count; ++i, out += outStride)
    {
        uint8_t* o = out;
        if constexpr ((Mask & kVertex) != 0)
        {
            const Float4 r = Transform4<true>(a, inputs.in[kShaderChannelVertex]);
            std::memcpy(o, &r, 16);
            inputs.in[kShaderChannelVertex] += inputs.stride[kShaderChannelVertex];
            o += 12;
        }
        if constexpr ((Mask & kNormal) != 0)
        {
            const Float4 r = Transform4<false>(a, inputs.in[kShaderChannelNormal]);
            std::memcpy(o, &r, 16);
            inputs.in[kShaderChannelNormal] += inputs.stride[kShaderChannelNormal];
            o += 12;
        }
        if constexpr ((Mask & kColor) != 0)
        {
            std::memcpy(o, inputs.in[kShaderChannelColor], 4);
            inputs.in[kShaderChannelColor] += inputs.stride[kShaderChannelColor];
            o += 4;
        }
        if constexpr ((Mask & kUV0) != 0)
        {
            std::memcpy(o, inputs.in[kShaderChannelTexCoord0], 8);
            inputs.in[kShaderChannelTexCoord0] += inputs.stride[kShaderChannelTexCoord0];
            o += 8;
        }
        if constexpr ((Mask & kUV1) != 0)
        {
            std::memcpy(o, inputs.in[kShaderChannelTexCoord1], 8);
            inputs.in[kShaderChannelTexCoord1] += inputs.stride[kShaderChannelTexCoord1];
            o += 8;
        }
        if constexpr ((Mask & kTangent) != 0)
        {
            const uint8_t* t = inputs.in[kShaderChannelTangent];
            const Float4 r = Transform4<false>(a, t);
            // The tangent is stored in two parts, since a 16-byte store of the result would
            // replace its fourth float with the sum's empty lane.
            std::memcpy(o, &r, 12);
            std::memcpy(o + 12, t + 12, 4); // w as it is, bit for bit
            inputs.in[kShaderChannelTangent] += inputs.stride[kShaderChannelTangent];
        }
    }
}

typedef void InterleavedFunction(uint8_t*, size_t, const Affine, ChannelInputs, int);

// Entry i is the function compiled for mask i, so a mask can index the table directly.
template <unsigned... Masks> constexpr auto MakeInterleavedTable(std::integer_sequence<unsigned, Masks...>)
{
    return std::array<InterleavedFunction*, sizeof...(Masks)>{&InterleavedVertices<Masks>...};
}

constexpr auto kInterleaved =
    MakeInterleavedTable(std::make_integer_sequence<unsigned, 1u << kShaderChannelCount>());
} // namespace

int TransformVerticesForBatch(void* destination, const Matrix4x4f& matrix, const VertexBufferData& streams,
                              int firstVertex, int count)
{
    if (count <= 0)
        return 0;
    size_t outStride = 0;
    unsigned mask = 0;
    ChannelInputs inputs{};
    // A 16-byte read covers bytes 0 to 15 of a 12-byte channel. With stride 4 the next vertex's
    // channel ends at byte 15 too, so the read just fits; with stride 0, where all vertices share
    // one value, there is nothing behind it to read.
    bool wide = true;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if (streams.channels[channel])
        {
            outStride += size_t(GetVertexChannelSize(channel));
            mask |= 1u << channel;
            inputs.stride[channel] = size_t(streams.GetChannelStride(channel));
            inputs.in[channel] = static_cast<const uint8_t*>(streams.channels[channel]) +
                                 size_t(firstVertex) * inputs.stride[channel];
            // A 16-byte read must end within the next vertex's bytes.
            if (inputs.stride[channel] < 4)
                wide = false;
        }

    uint8_t* out = static_cast<uint8_t*>(destination);
    const Affine m(matrix.GetPtr());
    if (!wide)
    {
        TransformChannels(out, outStride, m, streams, firstVertex, count);
        return count;
    }
    // All but the last vertex; with a count of 1 this loop does nothing. The exact loops then
    // finish at count * outStride, so no byte past the batch's own range is written.
    kInterleaved[mask](out, outStride, m, inputs, count - 1);
    TransformChannels(out + size_t(count - 1) * outStride, outStride, m, streams, firstVertex + count - 1, 1);
    return count;
}

// Here destination is the start of the whole index buffer and indexCount the number already in it;
// the return value is the new number. A strip can take up to count + 3 places. The indices are
// copied unchanged.
uint32_t AppendStaticBatchIndices(uint16_t* destination, uint32_t indexCount, const uint16_t* source,
                                  uint32_t count, bool strip)
{
    if (count == 0)
        return indexCount;
    // The repeated last and first indices form triangles of zero area. Two extra entries keep the
    // position even, given that the earlier strips ended on an even count.
    if (strip && indexCount > 0)
    {
        destination[indexCount] = destination[indexCount - 1];
        destination[indexCount + 1] = source[0];
        indexCount += 2;
    }
    std::memcpy(destination + indexCount, source, count * sizeof(uint16_t));
    indexCount += count;
    // An odd strip is padded so that the next one starts at an even position with its facing
    // intact. {0, 1, 2} followed by {3, 4, 5} becomes 0 1 2 2 2 3 3 4 5 5.
    if (strip && (count & 1))
    {
        destination[indexCount] = destination[indexCount - 1];
        ++indexCount;
    }
    return indexCount;
}

// In contrast to the static form, destination is the place to write next and the result is the
// number of indices added, joins and padding included. firstByte is a byte offset and has to leave
// the pointer aligned for 16-bit reads.
uint32_t AppendDynamicBatchIndices(uint16_t* destination, const uint16_t* source, uint32_t firstByte,
                                   uint32_t count, uint32_t firstVertex, uint32_t vertexBase, bool strip,
                                   bool batchHoldsIndices)
{
    if (count == 0)
        return 0;
    const uint16_t* in =
        reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(source) + firstByte);
    // Moves indices from the source's vertex range to the batch's, and may be negative: with
    // firstVertex 100 and vertexBase 40, index 102 becomes 42. The sum has to fit in 16 bits, as
    // the cast drops the rest.
    const int offset = int(vertexBase) - int(firstVertex);
    uint16_t* out = destination;
    if (strip && batchHoldsIndices)
    {
        // Reads the index just before destination, so the batch's earlier indices must lie
        // directly in front of it; batchHoldsIndices guards the first strip, which has none.
        out[0] = out[-1];
        out[1] = uint16_t(in[0] + offset);
        out += 2;
    }
    for (uint32_t i = 0; i < count; ++i)
        out[i] = uint16_t(in[i] + offset);
    out += count;
    if (strip && (count & 1))
    {
        out[0] = out[-1];
        ++out;
    }
    return uint32_t(out - destination);
}
