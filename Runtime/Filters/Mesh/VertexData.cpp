/*
 * Keeps vertices in one aligned block divided into up to four interleaved streams, and resizes,
 * stores and transforms them. Stream masks and alignments with a vertex count give strides and
 * offsets in UpdateStreams, from which UpdateChannelInfos works out where each channel lies;
 * Resize and a reading Transfer run the two in that order. Streams, channel places, mask, count
 * and size all describe the same block, so they have to change together. TransformVerticesStrided
 * stands apart: it works on raw pointers and uses no record.
 */
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Math/Kernels/VectorKernels.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/ReferenceRemapTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>

namespace
{
const char* const kVertexDataSource = "Runtime/Filters/Mesh/VertexData";
// Added to every allocation and reallocation of the block but not counted in m_DataSize or stored.
// A block of size 0 therefore still asks for 16 bytes.
constexpr uint32_t kSpareBytes = 16;
constexpr int kBlockAlignment = 32;

// Channels are packed with no padding between them: position and uv0 give 12 + 8 = 20, and an
// empty mask gives 0.
uint32_t StrideOfChannels(uint32_t channels)
{
    uint32_t stride = 0;
    for (int c = 0; c < kShaderChannelCount; c++)
        if (channels & (1u << c))
            stride += GetVertexChannelSize(c);
    return stride;
}

StreamInfo MakeDefaultStream(uint32_t mask)
{
    StreamInfo s;
    s.channelMask = mask;
    s.stride = StrideOfChannels(mask);
    return s;
}
} // namespace

// Puts all six channels in stream 0 and leaves the others empty. The table is built on the first
// call, so it is ready even for a record constructed during static initialisation.
const StreamInfo* GetDefaultVertexStreamsLayout()
{
    static const StreamInfo kLayout[kMaxVertexStreams] = {MakeDefaultStream(63), StreamInfo(), StreamInfo(),
                                                          StreamInfo()};
    return kLayout;
}

// The streams start with the full default masks although no channel is present yet. A stream's
// mask says what it may carry; m_CurrentChannels says what the block holds.
VertexData::VertexData()
{
    std::copy(GetDefaultVertexStreamsLayout(), GetDefaultVertexStreamsLayout() + kMaxVertexStreams,
              m_Streams);
}

VertexData::~VertexData()
{
    if (m_Data)
        VANTLE_FREE(kMemVertexData, m_Data);
}

// Puts the record back in the state of a new one. The pointer must be reset after the free, or the
// destructor would free the block again.
void VertexData::Clear()
{
    if (m_Data)
        VANTLE_FREE(kMemVertexData, m_Data);
    m_Data = nullptr;
    std::copy(GetDefaultVertexStreamsLayout(), GetDefaultVertexStreamsLayout() + kMaxVertexStreams,
              m_Streams);
    for (ChannelInfo& info : m_Channels)
        info = ChannelInfo();
    m_VertexSize = m_CurrentChannels = m_VertexCount = m_DataSize = 0;
}

// Compares addresses, not contents. It tells whether the caller passed this record's own streams,
// which must not be copied onto themselves; an equal layout held elsewhere counts as different and
// is simply copied and recomputed.
bool VertexData::SameLayout(const StreamInfo* layout) const
{
    return layout == m_Streams;
}

uint32_t VertexData::SumOfStrides() const
{
    uint32_t size = 0;
    for (const StreamInfo& s : m_Streams)
        if (s.channelMask != 0)
            size += s.stride;
    return size;
}

// Returns the bytes the layout needs and updates only the streams and m_VertexSize; the caller
// stores the mask, count and size. The shortcut compares against the mask and count still in the
// record, so Resize sets those afterwards. A null layout means the default one.
uint32_t VertexData::UpdateStreams(const StreamInfo* layout, uint32_t channels, uint32_t vertexCount)
{
    if (layout == nullptr)
        layout = GetDefaultVertexStreamsLayout();
    if (SameLayout(layout) && channels == m_CurrentChannels && vertexCount == m_VertexCount)
    {
        if (m_VertexSize == 0)
            m_VertexSize = SumOfStrides();
        return m_DataSize;
    }
    if (!SameLayout(layout))
        std::copy(layout, layout + kMaxVertexStreams, m_Streams);
    // In 64 bits: counts and alignments read from a file must not wrap the size the block is checked by.
    uint64_t end = 0;
    for (StreamInfo& s : m_Streams)
    {
        // The narrowing stays in m_Streams: a channel dropped here cannot come back through a
        // later call with the record's own streams, only through a layout that carries it.
        s.channelMask &= channels;
        s.stride = StrideOfChannels(s.channelMask);
        s.offset = 0;
        if (s.channelMask != 0)
        {
            // An alignment of 0 counts as 1, which avoids a division by zero. Rounding by division
            // works for any alignment, not just powers of two: an end of 4 with alignment 3 gives
            // 6.
            const uint64_t align = s.align ? s.align : 1;
            const uint64_t offset = (end + align - 1) / align * align;
            s.offset = uint32_t(std::min<uint64_t>(offset, UINT32_MAX));
            end = offset + uint64_t(vertexCount) * s.stride;
        }
    }
    m_VertexSize = SumOfStrides();
    // Clamped rather than cut to 32 bits. For 2^30 vertices of 12 bytes the low 32 bits would be 0
    // and any block would seem long enough; the clamp returns the largest value instead.
    return uint32_t(std::min<uint64_t>(end, UINT32_MAX));
}

// Lays out each stream's channels in ascending index order, all sharing the stream's stride: a
// stream at 48 with colour, uv0 and uv1 gives 48, 52 and 60. If two streams carry the same
// channel, the later one wins. Results go to the caller's array, so Resize can hold old and new
// places side by side.
void VertexData::UpdateChannelInfos(ChannelInfo infos[kShaderChannelCount], uint32_t channels) const
{
    uint32_t placed = 0;
    for (const StreamInfo& s : m_Streams)
    {
        const uint32_t mask = channels & s.channelMask;
        uint32_t running = 0;
        for (int c = 0; c < kShaderChannelCount; c++)
        {
            if (!(mask & (1u << c)))
                continue;
            infos[c].offset = int32_t(s.offset + running);
            infos[c].stride = s.stride;
            running += GetVertexChannelSize(c);
            placed |= 1u << c;
        }
    }
    // A channel that was asked for but is in no stream gets an empty entry as well, so it reads as
    // absent.
    for (int c = 0; c < kShaderChannelCount; c++)
        if (!(placed & (1u << c)))
            infos[c] = ChannelInfo();
}

uint8_t* VertexData::AllocateBlock(uint32_t size)
{
    // The size is widened before the spare bytes are added, so with a 64-bit size_t a size near
    // the 32-bit limit does not wrap to a tiny allocation.
    return static_cast<uint8_t*>(
        VANTLE_MALLOC_ALIGNED(kMemVertexData, size_t(size) + kSpareBytes, kBlockAlignment));
}

// Keeps the values of channels present before and after, for the vertices both counts cover. Added
// vertices and channels are not given values here; the caller has to fill them. Pointers obtained
// earlier from GetChannelData must be fetched again, since the block may move on either path.
void VertexData::Resize(uint32_t vertexCount, uint32_t channels, const StreamInfo* layout)
{
    const uint32_t oldCount = m_VertexCount;
    ChannelInfo oldInfos[kShaderChannelCount];
    std::copy(m_Channels, m_Channels + kShaderChannelCount, oldInfos);

    const uint32_t size = UpdateStreams(layout, channels, vertexCount);
    m_DataSize = size;
    ChannelInfo infos[kShaderChannelCount];
    UpdateChannelInfos(infos, channels);

    // If no channel changes its offset or stride, the bytes are already in place and a
    // reallocation is enough. Two streams of 12 and 20 bytes growing from 3 to 4 vertices qualify,
    // as 36 and 48 both round to 48; at 5 vertices the second stream starts at 64 and a new block
    // is needed.
    bool samePlaces = m_Data != nullptr && channels == m_CurrentChannels;
    for (int c = 0; samePlaces && c < kShaderChannelCount; c++)
        samePlaces = infos[c].offset == oldInfos[c].offset && infos[c].stride == oldInfos[c].stride;
    if (samePlaces)
    {
        m_Data = static_cast<uint8_t*>(ReallocateLabelled(m_Data, size_t(size) + kSpareBytes, kBlockAlignment,
                                                          kMemVertexData, kAllocateOptionNone, __FILE__,
                                                          __LINE__));
    }
    else
    {
        uint8_t* block = AllocateBlock(size);
        if (m_Data)
        {
            // Must run before the old block is freed and before m_CurrentChannels is replaced: the
            // old mask combined with the new one selects the channels to carry over.
            CopyVertexChannels(m_Data, std::min(oldCount, vertexCount), oldInfos, block, infos,
                               m_CurrentChannels & channels);
            VANTLE_FREE(kMemVertexData, m_Data);
        }
        std::copy(infos, infos + kShaderChannelCount, m_Channels);
        m_Data = block;
        m_CurrentChannels = channels;
    }
    m_VertexCount = vertexCount;
}

// Copies channel by channel because the stride and offset may differ on each side. Channels
// outside the mask, or absent on either side, are skipped. Both blocks must hold at least count
// vertices and must not overlap.
void CopyVertexChannels(const uint8_t* source, uint32_t count, const ChannelInfo* sourceInfos,
                        uint8_t* destination, const ChannelInfo* destinationInfos, uint32_t mask)
{
    for (int c = 0; c < kShaderChannelCount; c++)
    {
        if (!(mask & (1u << c)) || sourceInfos[c].offset < 0 || destinationInfos[c].offset < 0)
            continue;
        const size_t bytes = size_t(GetVertexChannelSize(c));
        const uint8_t* from = source + sourceInfos[c].offset;
        uint8_t* to = destination + destinationInfos[c].offset;
        for (uint32_t k = 0; k < count; k++)
            std::memcpy(to + size_t(k) * destinationInfos[c].stride, from + size_t(k) * sourceInfos[c].stride,
                        bytes);
    }
}

// Exchanges the blocks by pointer without copying vertices. Channel places are offsets, not
// addresses, so they stay right as long as they travel with their block.
void VertexData::Swap(VertexData& other)
{
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_VertexSize, other.m_VertexSize);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
}

// An index out of range, an absent channel or a record without a block gives null and a stride of
// 0. The stride pointer may be null. The result is writable even though the method is const.
uint8_t* VertexData::GetChannelData(int channel, uint32_t* stride) const
{
    if (channel < 0 || channel >= kShaderChannelCount || m_Channels[channel].offset < 0 || m_Data == nullptr)
    {
        if (stride)
            *stride = 0;
        return nullptr;
    }
    if (stride)
        *stride = m_Channels[channel].stride;
    return m_Data + m_Channels[channel].offset;
}

// The order of the transfers is the stored format, so moving one changes how existing data is
// read. When reading, the layout is recomputed before the block arrives, giving the size to check
// it against.
template <class TransferFunction> void VertexData::Transfer(TransferFunction& transfer)
{
    // A local copy, because a mask read as 0 may still be filled in from the streams before it is
    // stored in the record.
    uint32_t channels = m_CurrentChannels;
    transfer.Transfer(channels, "m_CurrentChannels", kHideInEditorMask);
    transfer.Transfer(m_VertexCount, "m_VertexCount", kHideInEditorMask);
    // The streams as the channels present use them: a stream keeps only those channels (a record never
    // resized still has the default layout's full masks), so what is written reads back the same.
    StreamInfo streams[kMaxVertexStreams];
    std::copy(m_Streams, m_Streams + kMaxVertexStreams, streams);
    if constexpr (!TransferFunction::IsReading())
    {
        for (StreamInfo& stream : streams)
        {
            stream.channelMask &= m_CurrentChannels;
            stream.stride = StrideOfChannels(stream.channelMask);
            if (stream.channelMask == 0)
                stream.offset = 0;
        }
    }
    transfer.Transfer(streams[0], "m_Streams[0]");
    transfer.Transfer(streams[1], "m_Streams[1]");
    transfer.Transfer(streams[2], "m_Streams[2]");
    transfer.Transfer(streams[3], "m_Streams[3]");
    if constexpr (TransferFunction::IsReading())
        std::copy(streams, streams + kMaxVertexStreams, m_Streams);

    if constexpr (TransferFunction::IsReading())
    {
        // Data written before the mask was stored: the streams say which channels there are.
        if (m_VertexCount != 0 && channels == 0)
            for (const StreamInfo& s : m_Streams)
                channels |= s.channelMask;
        // Recompute the layout from the masks and alignments read.
        m_CurrentChannels = ~channels; // never the shortcut of an unchanged layout
        // The offsets and strides just read are overwritten here; only masks and alignments count.
        // m_VertexCount already holds the count read and the streams are the record's own, so
        // without the inverted mask above the shortcut would return the old block's size as the
        // size needed.
        const uint32_t needed = UpdateStreams(m_Streams, channels, m_VertexCount);
        UpdateChannelInfos(m_Channels, channels);
        m_CurrentChannels = channels;

        unsigned size = 0;
        transfer.TransferTypeless(&size, "m_DataSize", kHideInEditorMask);
        if (m_Data)
            VANTLE_FREE(kMemVertexData, m_Data);
        m_Data = AllocateBlock(size);
        // The whole block is read before its size is judged, so the reader stands after it even
        // when the data is then refused.
        transfer.TransferTypelessData(size, m_Data);
        m_DataSize = size;
        // A block shorter than the layout needs would let channel reads run past it.
        if (size < needed)
        {
            LogMessage(FormatString("Vertex data of %u bytes is too short for %u vertices of channels %u "
                                    "(%u bytes needed); the vertex data is cleared",
                                    size, m_VertexCount, channels, needed),
                       0, kVertexDataSource, __LINE__, kLogModeError);
            // Clearing also resets the channel places, so GetChannelData returns null instead of
            // pointing into the short block: 5 positions need 60 bytes, and a block of 20 ends up
            // here.
            Clear();
        }
    }
    else
    {
        unsigned size = m_DataSize;
        transfer.TransferTypeless(&size, "m_DataSize", kHideInEditorMask);
        transfer.TransferTypelessData(size, m_Data);
    }
}

// The template's body is only in this source file, so each transfer type used elsewhere needs its
// own instantiation here.
template void VertexData::Transfer(StreamReadTransfer&);
template void VertexData::Transfer(StreamWriteTransfer&);
template void VertexData::Transfer(TypeTreeTransfer&);
template void VertexData::Transfer(ReferenceRemapTransfer&);

namespace
{
// The plain routine: any channel set, each channel where its own pointer says.
void TransformVerticesStridedPlain(const uint8_t* position, const uint8_t* normal, const uint8_t* color,
                                   const uint8_t* uv0, const uint8_t* uv1, const uint8_t* tangent, uint8_t* out,
                                   const Matrix4x4f& matrix, uint32_t count, uint32_t stride)
{
    // The matrix is stored by columns: elements 0, 4 and 8 make the first row, and 12 to 14 hold
    // the translation.
    const float* m = matrix.m_Data;
    for (uint32_t i = 0; i < count; i++)
    {
        const size_t at = size_t(i) * stride;
        float p[3];
        // Copied through a local array because the source bytes need not be aligned for floats.
        std::memcpy(p, position + at, 12);
        const float tp[3] = {m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12],
                             m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13],
                             m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14]};
        std::memcpy(out, tp, 12);
        out += 12;
        // A null pointer means the channel is absent and takes no room in the output. The output
        // pointer advances only by what is written, so vertices come out tightly packed whatever
        // the source stride.
        if (normal)
        {
            float n[3];
            std::memcpy(n, normal + at, 12);
            // A direction takes the 3x3 part without the translation. Its length is not restored
            // afterwards.
            const float tn[3] = {m[0] * n[0] + m[4] * n[1] + m[8] * n[2],
                                 m[1] * n[0] + m[5] * n[1] + m[9] * n[2],
                                 m[2] * n[0] + m[6] * n[1] + m[10] * n[2]};
            std::memcpy(out, tn, 12);
            out += 12;
        }
        if (color)
        {
            std::memcpy(out, color + at, 4);
            out += 4;
        }
        if (uv0)
        {
            std::memcpy(out, uv0 + at, 8);
            out += 8;
        }
        if (uv1)
        {
            std::memcpy(out, uv1 + at, 8);
            out += 8;
        }
        if (tangent)
        {
            float t[4];
            std::memcpy(t, tangent + at, 16);
            const float tt[3] = {m[0] * t[0] + m[4] * t[1] + m[8] * t[2],
                                 m[1] * t[0] + m[5] * t[1] + m[9] * t[2],
                                 m[2] * t[0] + m[6] * t[1] + m[10] * t[2]};
            std::memcpy(out, tt, 12);
            // The fourth float is copied unchanged, so a w of -1 stays -1 under any matrix.
            std::memcpy(out + 12, tangent + at + 12, 4);
            out += 16;
        }
    }
}
} // namespace

// Writes the vertices packed in channel order, through a kernel where the source layout allows it
// and the plain routine otherwise. Position is required and the other channels may be null. The
// output must have room for count vertices of the present channels' total size.
void TransformVerticesStrided(const uint8_t* position, const uint8_t* normal, const uint8_t* color,
                              const uint8_t* uv0, const uint8_t* uv1, const uint8_t* tangent, uint8_t* out,
                              const Matrix4x4f& matrix, uint32_t count, uint32_t stride)
{
    if (count == 0)
        return;
    // Counts the 4-byte words copied untransformed: one for colour and two for each texture
    // coordinate, so 0 to 5.
    const int words = (color ? 1 : 0) + (uv0 ? 2 : 0) + (uv1 ? 2 : 0);
    const uint8_t* extra = color ? color : (uv0 ? uv0 : uv1);
    // The kernels read the normal as the three floats after the position and the copied words as one run:
    // other layouts (split streams, colour and uv1 without uv0, a tangent without a normal) go the plain way.
    const bool contiguous = (!color || !uv0 || uv0 == color + 4) && (!uv0 || !uv1 || uv1 == uv0 + 8) &&
                            (!color || !uv1 || uv0);
    const bool normalFollows = !normal || normal == position + 12;
    // The third test is needed because the family chosen below stands for a normal as well
    // whenever there is a tangent.
    if (!contiguous || !normalFollows || (tangent && !normal))
    {
        TransformVerticesStridedPlain(position, normal, color, uv0, uv1, tangent, out, matrix, count, stride);
        return;
    }
    const int family = tangent ? 2 : (normal ? 1 : 0);
    // The table has six entries per family, one for each word count. Position, normal, colour and
    // uv0 give family 1 and 3 words, hence entry 9. The second argument is the end of the source,
    // count strides past the first position.
    kStridedTransformKernels[family * 6 + words](position, position + size_t(count) * stride, extra, &matrix, out,
                                                 int(stride), tangent);
}
