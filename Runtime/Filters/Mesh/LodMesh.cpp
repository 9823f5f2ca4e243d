/*
 * Holds a mesh's vertices, 16-bit indices, sub-meshes and skin, and keeps what is derived from
 * them in step: boxes, bone caches, the stored compressed record, the collision mesh and the
 * shared vertex buffer. The vertex setters and SetTriangles call ReleaseDeviceGeometry, change the
 * data, then call SetChannelsDirty, which marks the change and messages the users. m_Edits counts
 * these steps, so a cached result can tell whether it is still current. Loading runs through
 * Transfer, which unpacks and validates the data or empties the mesh, and then FinishLoading.
 * GetSharedVBO uploads late, once the indices are known to fit the vertices.
 */
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Filters/Mesh/MeshMemory.h"
#include "Runtime/Filters/Mesh/MeshSerializeTraits.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/ReferenceRemapTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/TriangleStrip.h"

#include <algorithm>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
const char* const kLodMeshSourceFile = "Runtime/Filters/Mesh/LodMesh";
// A change of positions is the vertex change that also makes the collision mesh and the bone boxes
// stale; SetChannelsDirty tests for this bit.
const uint32_t kPositionBit = 1u << kShaderChannelVertex;

void MeshError(const std::string& message, const Object* context)
{
    LogMessage(message, 0, kLodMeshSourceFile, 0, kLogModeError, context ? context->GetInstanceID() : 0);
}

// Writes source into memory and reads it back into destination, then finishes it as a run-time object.
void CopyMeshSerialized(Mesh& source, Mesh& destination)
{
    // The copy passes through Mesh::Transfer both ways, so it is validated like a loaded mesh. A
    // source with m_MeshCompression set travels as its compressed record, and its copy holds the
    // unpacked values.
    dynamic_array<UInt8> bytes;
    {
        MemoryCacheWriter sink(bytes);
        StreamWriteTransfer writer;
        writer.SetupWrite(sink, 0);
        source.VirtualTransfer(writer);
        writer.CompleteWriting();
    }
    MemoryCacheReader reader(bytes);
    StreamReadTransfer transfer;
    transfer.SetupRead(reader, 0, bytes.size(), 0);
    destination.VirtualTransfer(transfer);
    transfer.End();
    // The read fills only the data; this call creates the copy's vertex buffer when there is a
    // device and uploads to it.
    destination.FinishLoading(4);
}
} // namespace

IMPLEMENT_CLASS(Mesh)

template <class TransferFunction> void Mesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(6);
    transfer.Transfer(m_SubMeshes, "m_SubMeshes", kHideInEditorMask);
    transfer.Transfer(m_MeshCompression, "m_MeshCompression", kHideInEditorMask);
    // The compression level is a single byte, so the stream is padded before the arrays. The level
    // has to be read before them, because packed depends on it.
    transfer.Align();
    // A compressed mesh's plain arrays are stored empty (the bind poses excepted); whatever a file holds
    // in them is read into these and dropped.
    const bool packed =
        (TransferFunction::IsReading() || TransferFunction::IsWriting()) && m_MeshCompression != 0;
    IndexContainer noIndices;
    std::vector<BoneInfluence> noSkin;
    VertexData noVertices;
    CompressedMesh compressed;
    if constexpr (TransferFunction::IsReading())
    {
        // Whatever was cached for the old contents ends here, before new data arrives. Raising
        // m_Edits also outdates the sub-mesh box remembered by SetTriangles.
        m_StoredCompressed.reset();
        m_IndicesFit = false;
        ++m_Edits;
    }
    if constexpr (TransferFunction::IsWriting())
    {
        if (packed)
        {
            // Lays the empty vertex data out for no vertices and no channels, the same state
            // ClearLoadedData leaves.
            noVertices.Resize(0, 0);
            // Unedited since it was read, the mesh writes its record again (no second quantisation).
            if (m_StoredCompressed)
                compressed = *m_StoredCompressed;
            else
                compressed.Compress(*this, m_MeshCompression);
        }
    }
    transfer.Transfer(packed ? noIndices : m_IndexBuffer, "m_IndexBuffer", kHideInEditorMask);
    transfer.Transfer(packed ? noSkin : m_Skin, "m_Skin", kHideInEditorMask);
    transfer.Transfer(m_BindPoses, "m_BindPose", kHideInEditorMask);
    transfer.Transfer(packed ? noVertices : m_VertexData, "m_VertexData", kHideInEditorMask);
    transfer.Align();
    transfer.Transfer(compressed, "m_CompressedMesh", kHideInEditorMask);
    transfer.Transfer(m_LocalAABB, "m_LocalAABB", kHideInEditorMask);
    transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags", kHideInEditorMask);
    if constexpr (TransferFunction::IsReading())
    {
        bool valid = true;
        if (packed)
        {
            // Decompress fills the mesh from the record and leaves it untouched on failure. The
            // record is kept only after that, because an edit through ReleaseDeviceGeometry or
            // SetChannelsDirty during unpacking would drop it again.
            valid = compressed.Decompress(*this);
            if (valid)
                m_StoredCompressed = std::make_unique<CompressedMesh>(std::move(compressed));
        }
        // Unpacked data goes through the same checks as plain data. A failure of either step
        // empties the mesh, so later code never meets half of a loaded mesh.
        if (!valid || !ValidateLoadedData())
        {
            ClearLoadedData();
            m_StoredCompressed.reset();
        }
    }
}

IMPLEMENT_OBJECT_SERIALIZE(Mesh)

bool Mesh::ValidateLoadedData()
{
    // Checks are chained through problem: the first one that fails is reported and the rest are
    // skipped. The order matters, since CheckIndices reads the buffer as whole 16-bit values and
    // so wants an even byte count first.
    const uint32_t vertexCount = GetVertexCount();
    const char* problem = nullptr;
    if (m_IndexBuffer.size() % 2 != 0)
        problem = "the index buffer has an odd byte count";
    for (size_t s = 0; !problem && s < m_SubMeshes.size(); s++)
    {
        const SubMesh& sub = m_SubMeshes[s];
        // The sum is taken in 64 bits because both values come from the file. With firstByte
        // 4294967294 and indexCount 2 it is 4294967298 and is rejected, while in 32 bits it would
        // wrap to 2 and pass. An odd firstByte would split the 16-bit indices.
        if (uint64_t(sub.firstByte) + 2ull * sub.indexCount > m_IndexBuffer.size() || sub.firstByte % 2 != 0)
            problem = "a sub-mesh lies outside the index buffer";
    }
    // Covers the whole buffer, including bytes that no sub-mesh refers to. With no vertices, a
    // single index is enough to fail.
    if (!problem && !CheckIndices(vertexCount))
        problem = "indices point past the vertices";
    // An empty skin means an unskinned mesh; otherwise code that walks vertices and skin together
    // relies on equal lengths.
    if (!problem && !m_Skin.empty() && m_Skin.size() != vertexCount)
        problem = "the skin does not hold one entry per vertex";
    if (!problem)
        return true;
    MeshError(FormatString("Mesh data is inconsistent (%s); the mesh is left empty.", problem), this);
    return false;
}

void Mesh::ClearLoadedData()
{
    m_SubMeshes.clear();
    // One empty sub-mesh remains, as in a newly constructed mesh, so SetTriangles on sub-mesh 0
    // works straight away.
    m_SubMeshes.resize(1);
    m_IndexBuffer.clear();
    m_Skin.clear();
    m_BindPoses.clear();
    VertexData empty;
    m_VertexData.Swap(empty);
    // Streams laid out for no channels, as reading an empty record gives them.
    m_VertexData.Resize(0, 0);
    m_LocalAABB = AABB::zero;
    ClearSkinCache();
}

Mesh::Mesh(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    m_SubMeshes.resize(1);
}

Mesh::~Mesh()
{
    // The users are told before the buffer is deleted and before they are unlinked, so they can
    // still let go of the mesh while its members exist.
    ReleaseDeviceGeometry();
    SendMessageToUsers(kOnDidModifyMeshDelete);
    if (m_VBO)
    {
        // The device may already be gone at shutdown; the pointer is then just cleared.
        if (GfxDevice* device = GetGfxDevicePtr())
            device->DeleteVBO(m_VBO);
        m_VBO = nullptr;
    }
    // Unlinks the remaining users, so that no list node outlives the list head inside this mesh.
    // Each pass removes the first node, which ends the loop.
    while (!m_Users.IsEmpty())
        m_Users.begin()->RemoveFromList();
    m_CollisionMesh.Release();
}

void Mesh::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // The buffer is made once and only with a device. Without one m_VBO stays null and
    // GetSharedVBO returns null.
    if (m_VBO == nullptr)
        if (GfxDevice* device = GetGfxDevicePtr())
            m_VBO = device->CreateVBO();
    ClearSkinCache();
    m_CollisionMesh.FinishLoading(mode);
    uint32_t missing = 0;
    // Called for its upload, with the channels the mesh has; the returned buffer and the missing
    // mask are not needed here.
    GetSharedVBO(m_VertexData.GetChannelMask(), missing);
}

void Mesh::FinishLoadingOnLoadThread(int mode)
{
    Super::FinishLoadingOnLoadThread(mode);
    // The collision mesh is cooked here from the loaded data, off the main thread; FinishLoading
    // later completes it.
    m_CollisionMesh.CookOnLoadThread(*this, m_MeshUsageFlags);
}

// Delivers the message to each component in m_Users whose class has a callback for it. Callbacks
// run at once, inside the edit that sent the message, and may call back into the mesh;
// SetTriangles allows for that by comparing m_Edits.
void Mesh::SendMessageToUsers(const MessageIdentifier& message)
{
    const MessageHandler& handler = GetMessageHandler();
    for (auto it = m_Users.begin(); it != m_Users.end();)
    {
        Component* component = it->GetData();
        // Steps on before the callback runs, because a component may unlink itself from the list
        // in answer and its node would then no longer lead to the next one.
        ++it;
        if (component == nullptr)
            continue;
        const int classID = component->GetClassID();
        if (handler.HasMessageCallback(classID, message.messageID))
        {
            MessageData data;
            handler.HandleMessage(component, classID, message.messageID, data);
        }
    }
}

void Mesh::ReleaseDeviceGeometry()
{
    // The device keeps no per-handle geometry here; the handle is only handed back. Every edit comes
    // through here first, so the stored compressed record no longer matches.
    m_StoredCompressed.reset();
    m_GeometryHeld = false;
    m_GeometryHandle = 0;
    ++m_Edits;
}

// The closing step of an edit. changed holds the vertex channels that were written and
// indicesChanged covers the index buffer; both only add to the pending upload that GetSharedVBO
// clears. With 0 and false, as SetBoneWeights calls it, nothing is queued for upload, but the
// stored record is still dropped and the users are still told.
void Mesh::SetChannelsDirty(uint32_t changed, bool indicesChanged)
{
    ++m_Edits;
    m_StoredCompressed.reset();
    // The next upload has to test the indices again, since the vertex count or the indices may
    // have changed under the remembered result.
    m_IndicesFit = false;
    if (changed != 0)
        m_VerticesDirty = true;
    if (indicesChanged)
        m_IndicesDirty = true;
    // Colours, normals or texture coordinates do not move the surface, so they leave the cooked
    // collision mesh and the bone boxes alone.
    if ((changed & kPositionBit) || indicesChanged)
    {
        m_CollisionMesh.SetStale();
        m_CachedBonesBounds.clear();
    }
    SendMessageToUsers(kOnDidModifyMesh);
}

// Adds the channels the mesh does not have yet and returns their bits. When there are none it
// returns 0 without touching the data or messaging anyone. Channel pointers taken before a call
// that adds channels must be fetched again, as the vertex data is laid out anew.
uint32_t Mesh::FormatVertices(uint32_t channels)
{
    const uint32_t added = channels & ~m_VertexData.GetChannelMask();
    if (added == 0)
        return 0;
    ReleaseDeviceGeometry();
    m_VertexData.Resize(m_VertexData.GetVertexCount(), m_VertexData.GetChannelMask() | added);
    SendMessageToUsers(kOnDidModifyMesh);
    return added;
}

// Sets count and channel mask together, optionally with the stream layout of another mesh, and
// returns the bits of the new channels. It sends no message: SetVertices and CopyTransformed
// follow it with SetChannelsDirty once the data is written. When count and mask already match, the
// present layout stays and layoutSource is not looked at.
uint32_t Mesh::ResizeVertices(uint32_t count, uint32_t channels, const VertexData* layoutSource)
{
    const uint32_t old = m_VertexData.GetChannelMask();
    if (channels == old && count == m_VertexData.GetVertexCount())
        return 0;
    ReleaseDeviceGeometry();
    m_VertexData.Resize(count, channels, layoutSource ? layoutSource->GetStreams() : nullptr);
    // Keeps one skin entry per vertex, the rule ValidateLoadedData tests. An empty skin stays
    // empty, so resizing does not turn the mesh into a skinned one.
    if (!m_Skin.empty())
        m_Skin.resize(count);
    return channels & ~old;
}

// Fills vertices first to first + count - 1 of the named channels: colours become opaque white,
// the second texture coordinates copy the first when those exist, and the rest become zero.
// Channels the mesh lacks are skipped.
void Mesh::InitChannelsToDefault(uint32_t first, uint32_t count, uint32_t channels)
{
    for (int c = 0; c < kShaderChannelCount; c++)
    {
        if (!(channels & (1u << c)) || !m_VertexData.HasChannel(c))
            continue;
        uint32_t stride = 0;
        uint8_t* data = m_VertexData.GetChannelData(c, &stride);
        uint32_t uvStride = 0;
        const uint8_t* uv = m_VertexData.GetChannelData(kShaderChannelTexCoord0, &uvStride);
        for (uint32_t v = first; v < first + count; v++)
        {
            uint8_t* p = data + size_t(v) * stride;
            if (c == kShaderChannelColor)
                StoreAt(p, ColorRGBA32(255, 255, 255, 255));
            else if (c == kShaderChannelTexCoord1 && uv)
                std::memcpy(p, uv + size_t(v) * uvStride, 8);
            else
                std::memset(p, 0, GetVertexChannelSize(c));
        }
    }
}

// Replaces the positions and sets the vertex count. Other channels keep their place in the layout,
// so this comes before setters such as SetNormals, which demand a matching count. A null data
// changes the count but writes no positions.
void Mesh::SetVertices(const Vector3f* data, size_t count)
{
    ReleaseDeviceGeometry();
    const uint32_t old = GetVertexCount();
    const uint32_t n = (uint32_t)count;
    if (n != old)
    {
        const uint32_t mask = m_VertexData.GetChannelMask();
        ResizeVertices(n, mask | kPositionBit);
        // Vertices added to a mesh that already had some get default values in the other channels.
        // Growing from 4 to 6 fills vertices 4 and 5; positions are left out because the loop
        // below writes them.
        if (old != 0 && old < n && (mask & ~kPositionBit))
            InitChannelsToDefault(old, n - old, mask & ~kPositionBit);
    }
    const uint32_t k = std::min(n, GetVertexCount());
    uint32_t stride = 0;
    uint8_t* dst = m_VertexData.GetChannelData(kShaderChannelVertex, &stride);
    for (uint32_t i = 0; i < k && data; i++)
        StoreAt(dst + size_t(i) * stride, data[i]);
    SetChannelsDirty(kPositionBit, false);
    // The box is recomputed when the count changed. After moving the same number of vertices, the
    // caller asks for it with RecalculateBounds.
    if (k != old)
        RecalculateBounds();
}

// The shared first half of the channel setters. True means the channel exists and has room for
// count elements, so the caller writes them and then calls SetChannelsDirty; false means the
// caller has nothing to write. name is used for the error text.
bool Mesh::SetChannel(int channel, const char* name, const void* data, size_t count)
{
    ReleaseDeviceGeometry();
    const uint32_t bit = 1u << channel;
    if (data == nullptr || count == 0)
    {
        FormatVertices(m_VertexData.GetChannelMask() & ~bit);
        SetChannelsDirty(bit, false);
        return false;
    }
    // A channel has exactly one element per vertex, so a shorter or longer array is refused before
    // the layout changes.
    if (count != GetVertexCount())
    {
        MeshError(
            FormatString("Mesh.%s is out of bounds. The supplied array needs to be the same size as the "
                         "Mesh.vertices array.",
                         name),
            this);
        return false;
    }
    if (!m_VertexData.HasChannel(channel))
        FormatVertices(m_VertexData.GetChannelMask() | bit);
    return true;
}

namespace
{
// Writes count elements into the channel at its stride, each converted to the stored type.
template <class Stored, class Source>
void WriteChannel(VertexData& vertices, int channel, const Source* data, size_t count)
{
    // The stride is the distance between two vertices in the channel's stream, which can exceed
    // the element size when channels are interleaved.
    uint32_t stride = 0;
    uint8_t* dst = vertices.GetChannelData(channel, &stride);
    for (size_t i = 0; i < count; i++)
        StoreAt(dst + i * stride, Stored(data[i]));
}
} // namespace

void Mesh::SetNormals(const Vector3f* data, size_t count)
{
    if (!SetChannel(kShaderChannelNormal, "normals", data, count))
        return;
    WriteChannel<Vector3f>(m_VertexData, kShaderChannelNormal, data, count);
    SetChannelsDirty(1u << kShaderChannelNormal, false);
}

void Mesh::SetTangents(const Vector4f* data, size_t count)
{
    if (!SetChannel(kShaderChannelTangent, "tangents", data, count))
        return;
    WriteChannel<Vector4f>(m_VertexData, kShaderChannelTangent, data, count);
    SetChannelsDirty(1u << kShaderChannelTangent, false);
}

void Mesh::SetUv(int uvIndex, const Vector2f* data, size_t count)
{
    // Index 0 picks the first set; any other index picks the second.
    const int channel = uvIndex == 0 ? kShaderChannelTexCoord0 : kShaderChannelTexCoord1;
    if (!SetChannel(channel, uvIndex == 0 ? "uv" : "uv2", data, count))
        return;
    WriteChannel<Vector2f>(m_VertexData, channel, data, count);
    SetChannelsDirty(1u << channel, false);
}

namespace
{
// The byte colours of ColorRGBA32(ColorRGBAf), four channels at once where SSE2 is there: the same clamp
// (NaN gives 0 as the truncation of NaN does), times 255, plus 0.5, truncated.
void WriteByteColors(uint8_t* dst, uint32_t stride, const ColorRGBAf* data, size_t count)
{
#if defined(__SSE2__)
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), scale = _mm_set1_ps(255.0f),
                 half = _mm_set1_ps(0.5f);
    for (size_t i = 0; i < count; i++)
    {
        // The operand order of the maximum matters: with NaN in the first operand the instruction
        // returns the second, here zero. Swapping the operands would let NaN through to the
        // conversion.
        const __m128 c = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(&data[i].r), zero), one);
        // Half is added because the conversion truncates. A channel of 0.5 gives 127.5, then
        // 128.0, and is stored as 128; 1.0 gives 255.5 and is stored as 255.
        const __m128i n = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(c, scale), half));
        // Narrows the four 32-bit values to 16 and then to 8 bits. They already lie between 0 and
        // 255, so the saturating packs do not alter them, and the low four bytes hold the colour
        // in r, g, b, a order.
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(n, n), _mm_setzero_si128());
        const uint32_t packed = uint32_t(_mm_cvtsi128_si32(bytes));
        std::memcpy(dst + i * stride, &packed, 4);
    }
#else
    for (size_t i = 0; i < count; i++)
        StoreAt(dst + i * stride, ColorRGBA32(data[i]));
#endif
}
} // namespace

void Mesh::SetColors(const ColorRGBAf* data, size_t count)
{
    if (!SetChannel(kShaderChannelColor, "colors", data, count))
        return;
    uint32_t stride = 0;
    uint8_t* dst = m_VertexData.GetChannelData(kShaderChannelColor, &stride);
    WriteByteColors(dst, stride, data, count);
    SetChannelsDirty(1u << kShaderChannelColor, false);
}

// out must have room for GetVertexCount() elements. Without a position channel nothing is written
// and out keeps its contents; GetUv and GetColors behave the same way for theirs.
void Mesh::GetVertices(Vector3f* out) const
{
    uint32_t stride = 0;
    const uint8_t* src = m_VertexData.GetChannelData(kShaderChannelVertex, &stride);
    for (uint32_t i = 0; src && i < GetVertexCount(); i++)
        out[i] = LoadAt<Vector3f>(src + size_t(i) * stride);
}

void Mesh::GetUv(int uvIndex, Vector2f* out) const
{
    uint32_t stride = 0;
    const uint8_t* src = m_VertexData.GetChannelData(
        uvIndex == 0 ? kShaderChannelTexCoord0 : kShaderChannelTexCoord1, &stride);
    for (uint32_t i = 0; src && i < GetVertexCount(); i++)
        out[i] = LoadAt<Vector2f>(src + size_t(i) * stride);
}

void Mesh::GetColors(ColorRGBAf* out) const
{
    uint32_t stride = 0;
    const uint8_t* src = m_VertexData.GetChannelData(kShaderChannelColor, &stride);
    // Returns the stored bytes as floats, so a colour set through SetColors comes back rounded to
    // steps of 1/255.
    for (uint32_t i = 0; src && i < GetVertexCount(); i++)
        out[i] = LoadAt<ColorRGBA32>(src + size_t(i) * stride).ToColorRGBAf();
}

// Replaces the indices of sub-mesh s from 16-bit or 32-bit input, as a triangle list or a strip
// according to flags. Every check runs before the first change, so a false return leaves the mesh
// as it was. Later sub-meshes are shifted to stay packed directly behind this one.
bool Mesh::SetTriangles(const void* source, size_t count, uint32_t s, int flags)
{
    if (count != 0 && source == nullptr)
    {
        MeshError("failed setting triangles. triangles is NULL", this);
        return false;
    }
    if (s >= m_SubMeshes.size())
    {
        MeshError("Failed setting triangles. Submesh index is out of bounds.", this);
        return false;
    }
    const bool strip = (flags & kMeshIndicesAreStrip) != 0;
    // A strip may have any length, since each index after the second continues it.
    if (!strip && count % 3 != 0)
    {
        MeshError(
            "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.",
            this);
        return false;
    }
    const bool shorts = (flags & kMeshIndicesAre16Bit) != 0;
    const uint32_t vertexCount = GetVertexCount();
    for (size_t i = 0; i < count; i++)
    {
        // A 32-bit index that does not fit 16 bits would point at another vertex once stored.
        const uint32_t value = shorts ? static_cast<const uint16_t*>(source)[i]
                                      : (uint32_t) static_cast<const int32_t*>(source)[i];
        // Negative 32-bit input is caught as well: -1 becomes 4294967295 as an unsigned value and
        // fails the comparison.
        if (value >= vertexCount || value > 0xFFFFu)
        {
            MeshError("Failed setting triangles. Some indices are referencing out of bounds vertices.", this);
            return false;
        }
    }

    ReleaseDeviceGeometry();
    SubMesh& sub = m_SubMeshes[s];
    // The change of the sub-mesh's size in bytes. Going from 6 indices to 3 gives 6 - 12 = -6, so
    // 6 bytes are erased and a following sub-mesh that began at byte 12 now begins at byte 6.
    // Which of the old bytes go does not matter, as the whole range is overwritten below.
    const ptrdiff_t d = ptrdiff_t(2 * count) - ptrdiff_t(2 * sub.indexCount);
    if (d > 0)
        m_IndexBuffer.insert(m_IndexBuffer.begin() + sub.firstByte + 2 * sub.indexCount, size_t(d),
                             uint8_t(0));
    else if (d < 0)
        m_IndexBuffer.erase(m_IndexBuffer.begin() + sub.firstByte, m_IndexBuffer.begin() + sub.firstByte - d);
    sub.indexCount = (uint32_t)count;
    sub.isTriStrip = strip ? 2 : 0;
    // Each later start is the end of the sub-mesh before it, so the loop must run upwards.
    for (size_t i = s + 1; i < m_SubMeshes.size(); i++)
        m_SubMeshes[i].firstByte = m_SubMeshes[i - 1].firstByte + 2 * m_SubMeshes[i - 1].indexCount;
    uint8_t* dst = m_IndexBuffer.data() + sub.firstByte;
    for (size_t i = 0; i < count; i++)
    {
        // The narrowing loses nothing, since values above 65535 were refused above.
        const uint16_t v = shorts ? static_cast<const uint16_t*>(source)[i]
                                  : uint16_t(static_cast<const int32_t*>(source)[i]);
        StoreAt(dst + 2 * i, v);
    }
    // A strip's triangles are counted from the stored indices, so this has to follow the copy. A
    // list of 12 indices is simply 4 triangles.
    sub.triangleCount =
        strip ? (uint32_t)CountTrianglesInStrip(GetSubMeshIndices(s), (int)count) : (uint32_t)(count / 3);
    UpdateSubMeshVertexRange(s);
    // Remembered before the users are messaged. SetChannelsDirty raises m_Edits by exactly one, so
    // 7 here and 8 afterwards means no callback edited the mesh. The sub-mesh's fresh box is then
    // still right, and CalculateBounds can skip it.
    const uint64_t edits = m_Edits;
    RecalculateSubMeshBounds(s);
    if (flags & kMeshDirtyCollision)
        m_CollisionMesh.SetStale();
    SetChannelsDirty(0, true);
    // Current when no user edited the mesh in answer to the two messages.
    m_BoxCurrentSubMesh = m_Edits == edits + 1 ? int(s) : -1;
    m_BoxCurrentAt = m_Edits;
    return true;
}

// s must be a valid sub-mesh index; it is not checked here. The pointer goes into m_IndexBuffer
// and ends with the next change of its size.
const uint16_t* Mesh::GetSubMeshIndices(uint32_t s) const
{
    return reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + m_SubMeshes[s].firstByte);
}

// Stores the span of vertices the sub-mesh refers to, from the lowest to the highest index.
// Indices 4, 7 and 5 give firstVertex 4 and vertexCount 4, with vertex 6 counted although nothing
// uses it.
void Mesh::UpdateSubMeshVertexRange(uint32_t s)
{
    SubMesh& sub = m_SubMeshes[s];
    // Without indices the loop would leave lo at 65535 and hi at 0, and the count would wrap.
    if (sub.indexCount == 0)
    {
        sub.firstVertex = sub.vertexCount = 0;
        return;
    }
    uint32_t lo = 65535, hi = 0;
    const uint8_t* p = m_IndexBuffer.data() + sub.firstByte;
    for (uint32_t i = 0; i < sub.indexCount; i++)
    {
        const uint32_t v = LoadAt<uint16_t>(p + 2 * i);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    sub.firstVertex = lo;
    sub.vertexCount = hi - lo + 1;
}

namespace
{
// A box grown point by point as MinMaxAABB::Encapsulate grows it, its corners held in locals: stored into the
// box after every point, they made each mesh edit's bounds most of its cost.
struct MeshBoxCorners
{
    // Starting from infinities the wrong way round lets the first point set both corners without a
    // special case.
    static constexpr float kFar = std::numeric_limits<float>::infinity();
    float minX = kFar, minY = kFar, minZ = kFar;
    float maxX = -kFar, maxY = -kFar, maxZ = -kFar;

    void Add(const Vector3f& p)
    {
        // Written so that a NaN coordinate fails the comparison and keeps the corner found so far;
        // a different operand order could carry NaN into the box.
        minX = p.x < minX ? p.x : minX;
        minY = p.y < minY ? p.y : minY;
        minZ = p.z < minZ ? p.z : minZ;
        maxX = maxX < p.x ? p.x : maxX;
        maxY = maxY < p.y ? p.y : maxY;
        maxZ = maxZ < p.z ? p.z : maxZ;
    }
    void Into(MinMaxAABB& box) const
    {
        box.min = Vector3f(minX, minY, minZ);
        box.max = Vector3f(maxX, maxY, maxZ);
    }
};
} // namespace

// Computes the sub-mesh's box from the vertices its indices name, without a message.
// RecalculateSubMeshBounds is the form that also tells the users.
void Mesh::CalculateSubMeshBounds(uint32_t s)
{
    SubMesh& sub = m_SubMeshes[s];
    MinMaxAABB box;
    uint32_t stride = 0;
    const uint8_t* pos = m_VertexData.GetChannelData(kShaderChannelVertex, &stride);
    const uint8_t* p = m_IndexBuffer.data() + sub.firstByte;
    const uint32_t vertexCount = GetVertexCount();
    MeshBoxCorners corners;
    for (uint32_t i = 0; pos && i < sub.indexCount; i++)
    {
        const uint32_t v = LoadAt<uint16_t>(p + 2 * i);
        // Indices can lie past the vertices after SetVertices has shrunk the mesh and before new
        // triangles are set; these are left out instead of being read.
        if (v < vertexCount)
            corners.Add(LoadAt<Vector3f>(pos + size_t(v) * stride));
    }
    corners.Into(box);
    // With no usable vertex the corners are still infinite, so the box is stored as zero.
    sub.localAABB = sub.indexCount != 0 && box.IsValid() ? AABBFromMinMaxAABB(box) : AABB::zero;
}

void Mesh::RecalculateSubMeshBounds(uint32_t s)
{
    CalculateSubMeshBounds(s);
    SendMessageToUsers(kOnDidModifyMeshBounds);
}

// Recomputes the mesh's box from all vertices, whether or not an index uses them, and then the
// boxes of the sub-meshes. It sends no message, unlike RecalculateBounds.
void Mesh::CalculateBounds()
{
    MinMaxAABB box;
    uint32_t stride = 0;
    const uint8_t* pos = m_VertexData.GetChannelData(kShaderChannelVertex, &stride);
    const uint32_t vertexCount = GetVertexCount();
    MeshBoxCorners corners;
    for (uint32_t v = 0; pos && v < vertexCount; v++)
        corners.Add(LoadAt<Vector3f>(pos + size_t(v) * stride));
    corners.Into(box);
    m_LocalAABB = GetVertexCount() != 0 && pos ? AABBFromMinMaxAABB(box) : AABB::zero;
    // Skips the sub-mesh whose box SetTriangles has just computed, as long as m_Edits shows no
    // edit since. Its box would come out the same.
    for (uint32_t s = 0; s < m_SubMeshes.size(); s++)
        if (int(s) != m_BoxCurrentSubMesh || m_BoxCurrentAt != m_Edits)
            CalculateSubMeshBounds(s);
}

void Mesh::RecalculateBounds()
{
    CalculateBounds();
    SendMessageToUsers(kOnDidModifyMeshBounds);
}

// Takes the caller's box as it is; the sub-mesh boxes keep their values, and a later
// RecalculateBounds replaces this one.
void Mesh::SetBounds(const AABB& bounds)
{
    m_LocalAABB = bounds;
    SendMessageToUsers(kOnDidModifyMeshBounds);
}

// Shrinking drops the last sub-meshes with their indices, and growing appends sub-meshes that
// SetTriangles can then fill. A count of 0 leaves no sub-mesh at all, whereas Clear leaves one.
void Mesh::SetSubMeshCount(uint32_t n)
{
    ReleaseDeviceGeometry();
    if (n == 0)
    {
        m_IndexBuffer.clear();
        m_SubMeshes.clear();
    }
    else if (n < m_SubMeshes.size())
    {
        // Cuts the buffer where the first dropped sub-mesh starts. This relies on sub-meshes lying
        // in the buffer in index order, the order SetTriangles keeps.
        m_IndexBuffer.resize(m_SubMeshes[n].firstByte);
        m_SubMeshes.resize(n);
    }
    else if (n > m_SubMeshes.size())
    {
        SubMesh added;
        // New sub-meshes all start at the end of the buffer. When one of them is filled,
        // SetTriangles moves the starts of those behind it.
        added.firstByte = (uint32_t)m_IndexBuffer.size();
        m_SubMeshes.resize(n, added);
        RecalculateBounds();
    }
}

// Adds the sub-mesh's triangles to out without clearing it, which lets GetTriangles join all
// sub-meshes into one list. Strips are unrolled, so out holds plain triples either way.
void Mesh::AppendTriangles(TriangleList& out, uint32_t s) const
{
    if (s >= m_SubMeshes.size())
    {
        MeshError("Failed getting triangles. Submesh index is out of bounds.", this);
        return;
    }
    const SubMesh& sub = m_SubMeshes[s];
    const uint16_t* indices = GetSubMeshIndices(s);
    if (sub.isTriStrip)
    {
        std::vector<uint32_t> list;
        AppendStripAsTriangles(indices, (int)sub.indexCount, list);
        out.insert(out.end(), list.begin(), list.end());
        return;
    }
    for (uint32_t i = 0; i < sub.indexCount; i++)
        out.push_back(LoadAt<uint16_t>(reinterpret_cast<const uint8_t*>(indices) + 2 * i));
}

void Mesh::GetTriangles(TriangleList& out) const
{
    out.clear();
    for (uint32_t s = 0; s < m_SubMeshes.size(); s++)
        AppendTriangles(out, s);
}

void Mesh::GetSubMeshTriangles(TriangleList& out, uint32_t s) const
{
    out.clear();
    AppendTriangles(out, s);
}

// Returns the raw strip indices. A sub-mesh stored as a list gives an empty result without an
// error, unlike an index out of range, which is logged.
void Mesh::GetTriangleStrip(TriangleList& out, uint32_t s) const
{
    out.clear();
    if (s >= m_SubMeshes.size())
    {
        MeshError("Failed getting triangles. Submesh index is out of bounds.", this);
        return;
    }
    if (!m_SubMeshes[s].isTriStrip)
        return;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(GetSubMeshIndices(s));
    for (uint32_t i = 0; i < m_SubMeshes[s].indexCount; i++)
        out.push_back(LoadAt<uint16_t>(p + 2 * i));
}

// t counts triangles across all sub-meshes, with strips unrolled. The whole list is built on each
// call, so a loop over many triangles is better served by GetTriangles.
bool Mesh::GetTriangle(uint32_t t, uint32_t out[3]) const
{
    TriangleList list;
    GetTriangles(list);
    // Triangle 2 needs entries 6 to 8, so a list of at least 9. Widening t first keeps the product
    // from wrapping.
    if (list.size() < size_t(t) * 3 + 3)
        return false;
    for (int k = 0; k < 3; k++)
        out[k] = (uint32_t)list[size_t(t) * 3 + k];
    return true;
}

// Adds up the stored counts that SetTriangles maintains, without reading any index.
uint32_t Mesh::GetPrimitiveCount() const
{
    uint32_t total = 0;
    for (const SubMesh& sub : m_SubMeshes)
        total += sub.triangleCount;
    return total;
}

// Tests the given indices, or the mesh's whole index buffer when indices is null, in which case
// count is ignored. An empty range passes with any vertex count.
bool Mesh::CheckIndices(uint32_t vertexCount, const uint16_t* indices, size_t count) const
{
    const uint8_t* p = indices ? reinterpret_cast<const uint8_t*>(indices) : m_IndexBuffer.data();
    const size_t n = indices ? count : m_IndexBuffer.size() / 2;
    for (size_t i = 0; i < n; i++)
        if (LoadAt<uint16_t>(p + 2 * i) >= vertexCount)
            return false;
    return true;
}

// Turns each triangle list into a strip where the stripifier manages it with a single one.
// Sub-meshes that are already strips, are empty, or do not fit into one strip keep their indices.
void Mesh::Optimize()
{
    ReleaseDeviceGeometry();
    RecalculateBounds();
    for (uint32_t s = 0; s < m_SubMeshes.size(); s++)
    {
        if (m_SubMeshes[s].isTriStrip || m_SubMeshes[s].indexCount == 0)
            continue;
        TriangleList triangles;
        GetSubMeshTriangles(triangles, s);
        std::vector<uint32_t> list(triangles.begin(), triangles.end()), strip;
        if (StripifyToSingleStrip(list.data(), (int)list.size(), strip) == 1)
        {
            // SetTriangles reads 32-bit input when the 16-bit flag is absent, so the strip is
            // handed over as int32_t. It also refreshes the triangle count, vertex range and box.
            std::vector<int32_t> values(strip.begin(), strip.end());
            SetTriangles(values.data(), values.size(), s, kMeshIndicesAreStrip | kMeshDirtyCollision);
        }
    }
    SetChannelsDirty(0, true);
}

void Mesh::RecalculateNormals()
{
    if (GetVertexCount() != 0)
    {
        // The channel is added before any pointer is taken, since adding it lays the vertex data
        // out again.
        if (!m_VertexData.HasChannel(kShaderChannelNormal))
            FormatVertices(m_VertexData.GetChannelMask() | (1u << kShaderChannelNormal));
        TriangleList triangles;
        // The unrolled list is used so that strips and lists contribute to the normals in the same
        // form.
        GetTriangles(triangles);
        uint32_t posStride = 0, normalStride = 0;
        const uint8_t* pos = m_VertexData.GetChannelData(kShaderChannelVertex, &posStride);
        uint8_t* normals = m_VertexData.GetChannelData(kShaderChannelNormal, &normalStride);
        if (pos && normals)
            ComputeVertexNormals(pos, posStride, triangles.data(), GetVertexCount(),
                                 (uint32_t)(triangles.size() / 3), normals, normalStride);
    }
    SetChannelsDirty(1u << kShaderChannelNormal, false);
}

// Replaces the skin. A count of 0 removes it; any other count must equal the vertex count, or the
// present skin stays. The bone caches are cleared before the checks and are rebuilt on demand.
bool Mesh::SetBoneWeights(const BoneInfluence* data, size_t count)
{
    ReleaseDeviceGeometry();
    ClearSkinCache();
    if (count == 0)
    {
        m_Skin.clear();
        return true;
    }
    if (count != GetVertexCount())
    {
        MeshError("Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the "
                  "Mesh.vertices array.",
                  this);
        return false;
    }
    m_Skin.assign(data, data + count);
    SetChannelsDirty(0, false);
    // SetChannelsDirty clears the bone boxes only for changes of positions or indices, so a skin
    // change clears them here.
    m_CachedBonesBounds.clear();
    return true;
}

void Mesh::SetBindPoses(const Matrix4x4f* data, size_t count)
{
    // This setter does not pass through ReleaseDeviceGeometry, so it drops the stored record
    // itself. Otherwise the next write would repeat a record made with the earlier bind poses.
    m_StoredCompressed.reset();
    m_BindPoses.assign(data, data + count);
}

void Mesh::ClearSkinCache()
{
    m_CachedBonesBounds.clear();
    m_CachedSkin1.clear();
    m_CachedSkin2.clear();
    // The value -1 marks the bone range as not computed. It cannot be a result, because
    // GetMaxBoneIndex starts its search at 0.
    m_MaxBoneIndex = -1;
}

// Gives the skin with n bones per vertex: 4 is the stored form, while 1 and 2 are built on first
// use and kept until ClearSkinCache. The result is null for an unskinned mesh or another n. The
// pointer belongs to the mesh and must not be held across a skin change.
const void* Mesh::GetSkinInfluence(int n)
{
    if (m_Skin.empty())
        return nullptr;
    if (n == 4)
        return m_Skin.data();
    if (n == 1)
    {
        // The one-bone form is a bare bone index; its weight is taken as 1. The first slot is used
        // without looking for the heaviest bone.
        if (m_CachedSkin1.empty())
            for (const BoneInfluence& b : m_Skin)
                m_CachedSkin1.push_back(b.boneIndex[0]);
        return m_CachedSkin1.data();
    }
    if (n == 2)
    {
        if (m_CachedSkin2.empty())
            for (const BoneInfluence& b : m_Skin)
            {
                BoneInfluence2 e;
                // The two weights are scaled to sum to 1 after the others are dropped. Weights
                // 0.4, 0.3, 0.2 and 0.1 give 0.4 / 0.7 and 0.3 / 0.7, about 0.571 and 0.429.
                const float sum = b.weight[0] + b.weight[1];
                // Without weight on the first two bones the first takes the whole vertex.
                if (sum > 0.0f)
                {
                    e.weight[0] = b.weight[0] / sum;
                    e.weight[1] = b.weight[1] / sum;
                }
                else
                {
                    e.weight[0] = 1.0f;
                    e.weight[1] = 0.0f;
                }
                e.boneIndex[0] = b.boneIndex[0];
                e.boneIndex[1] = b.boneIndex[1];
                m_CachedSkin2.push_back(e);
            }
        return m_CachedSkin2.data();
    }
    return nullptr;
}

// Finds the highest and lowest bone index in one pass and keeps both. All four slots count, even
// those of weight 0. The lowest starts at 0, so it drops below 0 only when the skin holds a
// negative index.
int Mesh::GetMaxBoneIndex()
{
    if (m_MaxBoneIndex == -1)
    {
        int highest = 0, lowest = 0;
        for (const BoneInfluence& b : m_Skin)
            for (int k = 0; k < 4; k++)
            {
                highest = std::max(highest, (int)b.boneIndex[k]);
                lowest = std::min(lowest, (int)b.boneIndex[k]);
            }
        m_MaxBoneIndex = highest;
        m_MinBoneIndex = lowest;
    }
    return m_MaxBoneIndex;
}

int Mesh::GetMinBoneIndex()
{
    // Called for its side effect: it fills m_MinBoneIndex when the range has not been computed.
    GetMaxBoneIndex();
    return m_MinBoneIndex;
}

// Gives one box per bind pose, enclosing the vertices the bone influences, in the bone's own bind
// space. The boxes are kept until the cache is cleared; a cleared cache is recognised by its size
// differing from the number of bind poses.
const std::vector<MinMaxAABB>& Mesh::GetBoneBounds()
{
    if (m_CachedBonesBounds.size() == m_BindPoses.size())
        return m_CachedBonesBounds;
    // Every box starts as a default MinMaxAABB, and a bone that influences no vertex keeps it.
    m_CachedBonesBounds.assign(m_BindPoses.size(), MinMaxAABB());
    uint32_t stride = 0;
    const uint8_t* pos = m_VertexData.GetChannelData(kShaderChannelVertex, &stride);
    // Takes the shorter of vertices and skin, so an unskinned mesh does no work in the loop.
    const size_t n = pos ? std::min<size_t>(GetVertexCount(), m_Skin.size()) : 0;
    for (size_t v = 0; v < n; v++)
    {
        const Vector3f p = LoadAt<Vector3f>(pos + v * stride);
        for (int k = 0; k < 4; k++)
        {
            const int bone = m_Skin[v].boneIndex[k];
            // Bone indices past the bind poses come from bad data and have no box to grow.
            if (m_Skin[v].weight[k] <= 0.0f || bone < 0 || size_t(bone) >= m_BindPoses.size())
                continue;
            // The bind pose carries the vertex from mesh space into the bone's space. A vertex
            // with several weighted bones grows the box of each, however small the weight.
            m_CachedBonesBounds[size_t(bone)].Encapsulate(m_BindPoses[size_t(bone)].MultiplyPoint3(p));
        }
    }
    return m_CachedBonesBounds;
}

// Empties vertices, indices and skin and leaves one empty sub-mesh. The bind poses stay.
void Mesh::Clear()
{
    ReleaseDeviceGeometry();
    // Taken before the vertex data is swapped away, so that SetChannelsDirty still learns which
    // channels have changed.
    const uint32_t channels = m_VertexData.GetChannelMask();
    m_SubMeshes.clear();
    m_SubMeshes.resize(1);
    m_IndexBuffer.clear();
    if (GetVertexCount() != 0)
    {
        VertexData empty;
        m_VertexData.Swap(empty);
    }
    m_Skin.clear();
    ClearSkinCache();
    SetChannelsDirty(channels, true);
}

// Makes this mesh a copy of source with positions, normals and tangents carried through m. The
// vertex data takes over the source's count, channels and, when it is resized, stream layout.
// Source and target strides are still read separately, because an unresized target keeps its own
// layout.
void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& m)
{
    const VertexData& src = source.GetVertexData();
    const uint32_t count = src.GetVertexCount();
    ResizeVertices(count, src.GetChannelMask(), &src);
    uint32_t ss = 0, ds = 0;
    if (const uint8_t* sp = src.GetChannelData(kShaderChannelVertex, &ss))
    {
        uint8_t* dp = m_VertexData.GetChannelData(kShaderChannelVertex, &ds);
        for (uint32_t v = 0; v < count; v++)
            StoreAt(dp + size_t(v) * ds, m.MultiplyPoint3(LoadAt<Vector3f>(sp + size_t(v) * ss)));
    }
    Matrix3x3f n(m);
    // Normals need the inverse transpose to stay perpendicular under uneven scaling. With x scaled
    // by 2, the direction (1, 1, 0) becomes (0.5, 1, 0), and about (0.447, 0.894, 0) once
    // normalised.
    n.InvertTranspose();
    if (const uint8_t* sp = src.GetChannelData(kShaderChannelNormal, &ss))
    {
        uint8_t* dp = m_VertexData.GetChannelData(kShaderChannelNormal, &ds);
        for (uint32_t v = 0; v < count; v++)
            StoreAt(dp + size_t(v) * ds,
                    NormalizeSafe(n.MultiplyVector3(LoadAt<Vector3f>(sp + size_t(v) * ss))));
    }
    if (const uint8_t* sp = src.GetChannelData(kShaderChannelTangent, &ss))
    {
        uint8_t* dp = m_VertexData.GetChannelData(kShaderChannelTangent, &ds);
        for (uint32_t v = 0; v < count; v++)
        {
            const Vector4f t = LoadAt<Vector4f>(sp + size_t(v) * ss);
            const Vector3f xyz = NormalizeSafe(n.MultiplyVector3(Vector3f(t.x, t.y, t.z)));
            // w is carried over unchanged, since it is a sign for the bitangent and not part of
            // the direction.
            StoreAt(dp + size_t(v) * ds, Vector4f(xyz.x, xyz.y, xyz.z, t.w));
        }
    }
    // These channels do not depend on the transform, so their bytes are copied as stored.
    for (int c : {kShaderChannelColor, kShaderChannelTexCoord0, kShaderChannelTexCoord1})
        if (const uint8_t* sp = src.GetChannelData(c, &ss))
        {
            uint8_t* dp = m_VertexData.GetChannelData(c, &ds);
            for (uint32_t v = 0; v < count; v++)
                std::memcpy(dp + size_t(v) * ds, sp + size_t(v) * ss, GetVertexChannelSize(c));
        }
    m_IndexBuffer = source.m_IndexBuffer;
    m_SubMeshes = source.m_SubMeshes;
    m_Skin = source.m_Skin;
    m_LocalAABB = source.m_LocalAABB;
    SetChannelsDirty(src.GetChannelMask(), true);
    ClearSkinCache();
}

// Returns the mesh that belongs to filter alone: current itself when it was already made for that
// filter, else a new copy. Repeated calls with the returned mesh therefore make no further copies.
// A null current gives a new empty mesh named after the filter.
Mesh* Mesh::GetInstantiatedMesh(Mesh* current, Component* filter)
{
    const int filterID = filter ? filter->GetInstanceID() : 0;
    if (current && current->m_InstantiatedFor == filterID)
        return current;
    // The error is only a report; the copy is made in edit mode too.
    if (!IsGameRunning())
        LogMessage(
            "Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak meshes. "
            "Please use MeshFilter.sharedMesh instead.",
            0, kLodMeshSourceFile, 0, kLogModeError, filterID);
    Mesh* copy = VANTLE_NEW(Mesh, kMemBaseObject)(kMemBaseObject, kCreateObjectDefault);
    Object::AllocateAndAssignInstanceID(copy);
    if (current)
    {
        CopyMeshSerialized(*current, *copy);
        copy->SetName((std::string(current->GetName()) + " Instance").c_str());
    }
    else
    {
        copy->Reset();
        if (filter)
            copy->SetName(filter->GetName());
        copy->FinishLoading(4);
    }
    // Marks the owner last, which is what lets the test at the top recognise this copy on the next
    // call.
    copy->m_InstantiatedFor = filterID;
    return copy;
}

// Adds the wanted channels that have a sensible default, which are colour and the second texture
// coordinates. If normals and colours are wanted from a mesh with positions only, colours are
// added as white and normals are left for GetVertexBufferData to report as missing.
void Mesh::PrepareChannels(uint32_t wanted)
{
    const uint32_t have = m_VertexData.GetChannelMask();
    const uint32_t add = wanted & ~have & ((1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord1));
    if (add == 0)
        return;
    FormatVertices(have | add);
    InitChannelsToDefault(0, GetVertexCount(), add);
}

// Describes the wanted channels for an upload. out points into the mesh's own vertex data without
// copying it, so it must be used before the next resize. Wanted channels the mesh cannot supply
// are returned in missing.
void Mesh::GetVertexBufferData(VertexBufferData& out, uint32_t channels, uint32_t& missing)
{
    // Runs first because it may lay the vertex data out again, which would invalidate pointers
    // gathered before it.
    PrepareChannels(channels);
    out = VertexBufferData();
    out.vertexSize = m_VertexData.GetVertexSize();
    out.channelFormats[kShaderChannelColor] = 7;
    missing = 0;
    for (int c = 0; c < kShaderChannelCount; c++)
    {
        if (!(channels & (1u << c)))
            continue;
        uint32_t stride = 0;
        uint8_t* data = m_VertexData.GetChannelData(c, &stride);
        if (data == nullptr)
        {
            missing |= 1u << c;
            continue;
        }
        out.channels[c] = data;
        out.channelStrides[c] = stride;
    }
    out.vertexCount = (int)GetVertexCount();
}

// Describes the whole index buffer, all sub-meshes together, again by pointer. An empty buffer
// gives a null pointer and a count of 0.
void Mesh::GetIndexBufferData(IndexBufferData& out) const
{
    out.indices = m_IndexBuffer.empty() ? nullptr : m_IndexBuffer.data();
    out.bytesPerIndex = 2;
    out.count = (int)(m_IndexBuffer.size() / 2);
}

// Remembers a successful check, so that drawing an unchanged mesh does not scan its indices every
// time. The result holds while the vertex count and the buffer's address and size are the same and
// SetChannelsDirty has not cleared it. A failure is not remembered, so it is checked and logged on
// each call.
bool Mesh::IndicesFitVertices() const
{
    const uint32_t vertexCount = GetVertexCount();
    if (m_IndicesFit && m_FitVertexCount == vertexCount && m_FitIndices == m_IndexBuffer.data() &&
        m_FitIndexBytes == m_IndexBuffer.size())
        return true;
    if (CheckIndices(vertexCount))
    {
        m_IndicesFit = true;
        m_FitVertexCount = vertexCount;
        m_FitIndices = m_IndexBuffer.data();
        m_FitIndexBytes = m_IndexBuffer.size();
        return true;
    }
    m_IndicesFit = false;
    // After a shrinking SetVertices the indices would make the device read past the vertices.
    MeshError("Mesh indices reference vertices past the vertex count; the mesh is not uploaded.", this);
    return false;
}

// Returns the mesh's vertex buffer, first uploading what has changed. Null means there are no
// indices, no buffer or indices past the vertices, and missing is then not written. Otherwise
// missing names the wanted channels the mesh cannot supply.
VBO* Mesh::GetSharedVBO(uint32_t wanted, uint32_t& missing)
{
    if (m_IndexBuffer.empty() || m_VBO == nullptr)
        return nullptr;
    if (!IndicesFitVertices())
        return nullptr;
    // The buffer's channel set only grows. If one caller wants positions and normals and the next
    // positions and colours, the buffer ends up with all three, and the two can then alternate
    // without an upload each time.
    const uint32_t all = wanted | m_BufferChannels;
    if (m_VerticesDirty || m_IndicesDirty || all != m_BufferChannels || m_VBO->IsVertexBufferLost())
    {
        VertexBufferData vertices;
        GetVertexBufferData(vertices, all, missing);
        if (m_VerticesDirty || all != m_BufferChannels)
            m_VBO->UpdateVertexData(vertices);
        IndexBufferData indices;
        GetIndexBufferData(indices);
        if (m_IndicesDirty)
            m_VBO->UpdateIndexData(indices);
        m_BufferChannels = all;
        m_VerticesDirty = m_IndicesDirty = false;
        // Kept for later calls that find the buffer current and do not gather the vertex data
        // again.
        m_MissingChannels = missing;
    }
    else
        missing = m_MissingChannels;
    // The mask covers every channel asked for so far, so it is cut down to what this caller wants.
    missing &= wanted;
    return m_VBO;
}

// Uploads the mesh into a buffer owned by the caller. The shared buffer's dirty flags and channel
// set are not updated, so pending changes still reach it through GetSharedVBO. On false the target
// has not been touched.
bool Mesh::CopyToVBO(uint32_t channels, uint32_t& missing, VBO& target)
{
    if (m_IndexBuffer.empty() || !IndicesFitVertices())
        return false;
    VertexBufferData vertices;
    GetVertexBufferData(vertices, channels, missing);
    target.UpdateVertexData(vertices);
    IndexBufferData indices;
    GetIndexBufferData(indices);
    target.UpdateIndexData(indices);
    return true;
}
