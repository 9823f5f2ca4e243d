/*
 * Converts a mesh to packed bit vectors and back, trading precision for size. Compress reads
 * vertex channels, indices and skin into separate vectors, where an empty vector stands for absent
 * data. Decompress checks the vectors against each other and decodes indices and skin into locals
 * first, so rejected data returns before the mesh is written. Parts that follow from others are
 * not stored: z of normals and tangents comes back from x, y and a sign, and a fourth bone weight
 * from the fixed sum of 31. The two directions must therefore agree on item order.
 */
#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshMemory.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
const char* const kMeshSourceFile = "Runtime/Filters/Mesh/LodMesh";
// 16-bit indices name at most this many vertices.
const uint64_t kMaxCompressedVertices = 65536;
// 16,777,216 items per vector, checked before buffers are sized from the counts, so a damaged
// count cannot demand a huge allocation.
const uint64_t kMaxCompressedItems = uint64_t(1) << 24;

// Levels 1 to 3 share the same widths; other levels pass 0 bits to PackFloats.
int BitsAtLevel(int bits, int compression)
{
    return compression >= 1 && compression <= 3 ? bits : 0;
}

uint32_t ChannelBit(int channel)
{
    return 1u << channel;
}

// Rebuilds z of a unit vector from x and y; sign 0 makes it negative.
Vector3f RestoreUnitVector(float x, float y, bool positive)
{
    Vector3f v(x, y, 0.0f);
    // x = 0.6, y = 0 gives z = 0.8. Quantising can push x and y past unit length, as 0.8 and 0.7
    // do with 1.13; z then stays 0 and the vector is scaled back, which avoids the root of a
    // negative number.
    const float zz = 1.0f - x * x - y * y;
    if (zz >= 0.0f)
        v.z = std::sqrt(zz);
    else
        v = Normalize(v);
    if (!positive)
        v.z = -v.z;
    return v;
}

// A null problem means the walk succeeded. Otherwise skin is only partly filled and must not be
// used.
struct SkinWalk
{
    std::vector<BoneInfluence> skin;
    const char* problem = nullptr;
};

// Quantised weights of a vertex sum to 31; the fourth is implied by the other three.
SkinWalk DecodeSkin(const std::vector<UInt32>& weights, const std::vector<UInt32>& bones, uint32_t vertexCount)
{
    // The data holds no bone count per vertex, so the running sum finds where each one ends.
    // Weights 23 and 8 reach 31 and close a vertex with two bones. Weights 10, 10, 5 stop at 25,
    // so the fourth bone gets 6/31 and takes one more index.
    SkinWalk walk;
    // Vertices left over when the weights run out keep this default; weights beyond the last
    // vertex are ignored.
    walk.skin.assign(vertexCount, BoneInfluence());
    size_t bone = 0;
    uint32_t vertex = 0;
    int slot = 0;
    UInt32 sum = 0;
    for (size_t w = 0; w < weights.size() && vertex < vertexCount; w++)
    {
        if (bone >= bones.size())
        {
            walk.problem = "the bone indices end before the weights";
            return walk;
        }
        BoneInfluence& influence = walk.skin[vertex];
        influence.weight[slot] = float(double(weights[w]) / 31.0);
        influence.boneIndex[slot] = int32_t(bones[bone++]);
        sum += weights[w];
        // Testing for more than 30 instead of exactly 31 also closes a vertex whose damaged
        // weights overshoot, and it keeps 31 - sum below from wrapping.
        if (sum > 30)
        {
            vertex++;
            slot = 0;
            sum = 0;
        }
        else if (slot == 2)
        {
            // The fourth index is used up without a weight of its own, so the check at the top of
            // the loop does not cover it.
            if (bone >= bones.size())
            {
                walk.problem = "the bone indices end before the weights";
                return walk;
            }
            influence.weight[3] = float(double(31 - sum) / 31.0);
            influence.boneIndex[3] = int32_t(bones[bone++]);
            vertex++;
            slot = 0;
            sum = 0;
        }
        else
            slot++;
    }
    return walk;
}
} // namespace

// Tests the item counts of the eleven packed vectors; the bit sizes and ranges do not matter.
bool CompressedMesh::IsEmpty() const
{
    return m_Vertices.m_NumItems == 0 && m_UV.m_NumItems == 0 && m_BindPoses.m_NumItems == 0 &&
           m_Normals.m_NumItems == 0 && m_Tangents.m_NumItems == 0 && m_Weights.m_NumItems == 0 &&
           m_NormalSigns.m_NumItems == 0 && m_TangentSigns.m_NumItems == 0 && m_BoneIndices.m_NumItems == 0 &&
           m_Triangles.m_NumItems == 0 && m_Colors.m_NumItems == 0;
}

// Starts from a fresh object, so a channel this mesh lacks cannot keep data from an earlier call.
void CompressedMesh::Compress(const Mesh& mesh, int compression)
{
    *this = CompressedMesh();
    const VertexData& data = mesh.GetVertexData();
    const int vertexCount = int(data.GetVertexCount());
    uint32_t stride = 0;

    // The stride lets the packer read straight from interleaved vertices, without a copy.
    if (const uint8_t* p = data.GetChannelData(kShaderChannelVertex, &stride))
        m_Vertices.PackFloats(reinterpret_cast<const float*>(p), 3, int(stride), vertexCount,
                              BitsAtLevel(20, compression), false);

    // The index buffer is raw bytes, two per index, and is packed whole, across sub-mesh borders.
    const Mesh::IndexContainer& indexBytes = mesh.GetIndexBuffer();
    std::vector<UInt16> indices(indexBytes.size() / 2);
    if (!indices.empty())
        std::memcpy(indices.data(), indexBytes.data(), indices.size() * 2);
    m_Triangles.PackInts16(indices.data(), indices.size());

    const bool uv0 = data.HasChannel(kShaderChannelTexCoord0);
    const bool uv1 = data.HasChannel(kShaderChannelTexCoord1);
    // Both sets go into one vector, uv0 for the whole mesh and then uv1: 3 vertices give 12 items,
    // with uv1 from item 6. Decompress tells the cases apart by 2 or 4 items per vertex, so a uv1
    // on its own would be read as uv0.
    if (uv0 && uv1)
    {
        std::vector<Vector2f> both(size_t(vertexCount) * 2);
        mesh.GetUv(0, both.data());
        mesh.GetUv(1, both.data() + vertexCount);
        m_UV.PackFloats(&both[0].x, 2, 8, vertexCount * 2, BitsAtLevel(16, compression), true);
    }
    else if (uv0)
    {
        const uint8_t* p = data.GetChannelData(kShaderChannelTexCoord0, &stride);
        m_UV.PackFloats(reinterpret_cast<const float*>(p), 2, int(stride), vertexCount,
                        BitsAtLevel(16, compression), true);
    }
    else if (uv1)
        LogMessage("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 channel. "
                   "UVs will be dropped.",
                   0, kMeshSourceFile, 0, kLogModeError, mesh.GetInstanceID());

    if (const uint8_t* p = data.GetChannelData(kShaderChannelNormal, &stride))
    {
        // Takes x and y alone, two floats per stride; the sign vector below keeps what is needed
        // to rebuild z.
        m_Normals.PackFloats(reinterpret_cast<const float*>(p), 2, int(stride), vertexCount,
                             BitsAtLevel(8, compression), false);
        std::vector<UInt32> signs(static_cast<size_t>(vertexCount));
        for (int v = 0; v < vertexCount; v++)
            signs[size_t(v)] = LoadAt<Vector3f>(p + size_t(v) * stride).z > 0.0f ? 1 : 0;
        m_NormalSigns.PackInts(signs.data(), signs.size());
    }
    if (const uint8_t* p = data.GetChannelData(kShaderChannelTangent, &stride))
    {
        m_Tangents.PackFloats(reinterpret_cast<const float*>(p), 2, int(stride), vertexCount,
                              BitsAtLevel(8, compression), false);
        // Two signs per tangent, z then w, in the order Decompress reads them. The size of w is
        // not kept: it returns as 1 or -1.
        std::vector<UInt32> signs(size_t(vertexCount) * 2);
        for (int v = 0; v < vertexCount; v++)
        {
            const Vector4f t = LoadAt<Vector4f>(p + size_t(v) * stride);
            signs[size_t(v) * 2] = t.z > 0.0f ? 1 : 0;
            signs[size_t(v) * 2 + 1] = t.w > 0.0f ? 1 : 0;
        }
        m_TangentSigns.PackInts(signs.data(), signs.size());
    }
    if (const uint8_t* p = data.GetChannelData(kShaderChannelColor, &stride))
    {
        // A colour is packed as one raw 32-bit value, not as four components.
        std::vector<UInt32> colors(static_cast<size_t>(vertexCount));
        for (int v = 0; v < vertexCount; v++)
            colors[size_t(v)] = LoadAt<UInt32>(p + size_t(v) * stride);
        m_Colors.PackInts(colors.data(), colors.size());
    }

    const std::vector<BoneInfluence>& skin = mesh.GetSkin();
    // Skin is packed only when there is one influence per vertex, because the packed form is
    // matched to vertices by order alone.
    if (!skin.empty() && skin.size() == size_t(vertexCount))
    {
        std::vector<UInt32> weights, bones;
        for (const BoneInfluence& influence : skin)
        {
            // Finds the last non-zero slot, so a zero between used slots is kept: 0.5, 0, 0.5
            // stores three weights.
            const int last = influence.weight[3] != 0.0f   ? 3
                             : influence.weight[2] != 0.0f ? 2
                             : influence.weight[1] != 0.0f ? 1
                                                           : 0;
            UInt32 sum = 0;
            int stored = 0;
            // Stores at most three weights and stops once the sum reaches 31, which is where
            // DecodeSkin ends the vertex.
            for (int l = 0; l < 3 && l <= last && sum <= 30; l++, stored++)
            {
                // Truncation loses up to one unit per weight; the step after the loop makes up the
                // difference.
                const UInt32 q = UInt32(influence.weight[l] * 31.0f);
                weights.push_back(q);
                bones.push_back(UInt32(influence.boneIndex[l]));
                sum += q;
            }
            // Weights 0.75 and 0.25 become 23 and 7, and the missing 1 goes to the last, giving 23
            // and 8. After three stored weights an index is written instead, because DecodeSkin
            // then reads a fourth: 0.4, 0.3, 0.2, 0.1 give 12, 9, 6 and an implied 4. The first
            // slot is always stored, so back() is valid.
            if (sum <= 30)
            {
                if (stored == 3)
                    bones.push_back(UInt32(influence.boneIndex[3]));
                else
                    weights.back() += 31 - sum;
            }
        }
        m_Weights.PackInts(weights.data(), weights.size());
        m_BoneIndices.PackInts(bones.data(), bones.size());
    }
}

bool CompressedMesh::Decompress(Mesh& mesh) const
{
    // The positions set the vertex count that the other vectors are checked against. At 64 bits, 4
    // * v cannot wrap.
    const uint64_t v = m_Vertices.m_NumItems / 3;
    const char* problem = nullptr;
    // Keeps the first failure, so the message names the earliest check that did not hold.
    auto require = [&](bool condition, const char* what)
    {
        if (!problem && !condition)
            problem = what;
    };
    const PackedBitVectorFloats* floats[] = {&m_Vertices, &m_UV, &m_BindPoses, &m_Normals, &m_Tangents};
    const PackedBitVectorInts* ints[] = {&m_Weights,     &m_NormalSigns, &m_TangentSigns,
                                         &m_BoneIndices, &m_Triangles,   &m_Colors};
    // Comes before any unpacking, which would otherwise read past the end of a vector that is too
    // short.
    for (const PackedBitVectorFloats* f : floats)
    {
        require(f->IsConsistent(), "a packed vector holds fewer bytes than its items need");
        require(f->m_NumItems <= kMaxCompressedItems, "a packed vector holds too many items");
    }
    for (const PackedBitVectorInts* i : ints)
    {
        require(i->IsConsistent(), "a packed vector holds fewer bytes than its items need");
        require(i->m_NumItems <= kMaxCompressedItems, "a packed vector holds too many items");
    }
    require(m_Vertices.m_NumItems % 3 == 0, "the positions are not three items per vertex");
    require(v <= kMaxCompressedVertices, "more vertices than 16-bit indices can name");
    require(m_UV.m_NumItems == 0 || m_UV.m_NumItems == 2 * v || m_UV.m_NumItems == 4 * v,
            "the texture coordinates do not match the vertex count");
    require(m_Normals.m_NumItems == 0 || (m_Normals.m_NumItems == 2 * v && m_NormalSigns.m_NumItems == v),
            "the normals do not match the vertex count");
    require(m_Tangents.m_NumItems == 0 || (m_Tangents.m_NumItems == 2 * v && m_TangentSigns.m_NumItems == 2 * v),
            "the tangents do not match the vertex count");
    require(m_Colors.m_NumItems == 0 || m_Colors.m_NumItems == v, "the colours do not match the vertex count");
    require(m_BindPoses.m_NumItems % 16 == 0, "the bind poses are not 16 items each");

    Mesh::IndexContainer indexBytes;
    SkinWalk skin;
    if (!problem)
    {
        // Reached only after the size checks, so the allocation is bounded.
        indexBytes.resize(size_t(m_Triangles.m_NumItems) * 2);
        UInt16* indices = reinterpret_cast<UInt16*>(indexBytes.data());
        m_Triangles.UnpackInts16(indices);
        UInt16 largest = 0;
        for (UInt32 i = 0; i < m_Triangles.m_NumItems; i++)
            largest = indices[i] > largest ? indices[i] : largest;
        // With 100 vertices, index 99 passes and 100 fails. Without triangles there is nothing to
        // compare, so even an empty mesh passes.
        require(m_Triangles.m_NumItems == 0 || largest < v, "indices point past the vertices");
    }
    if (!problem && m_Weights.m_NumItems != 0)
    {
        std::vector<UInt32> weights(m_Weights.m_NumItems), bones(m_BoneIndices.m_NumItems);
        m_Weights.UnpackInts(weights.data());
        m_BoneIndices.UnpackInts(bones.data());
        skin = DecodeSkin(weights, bones, uint32_t(v));
        require(skin.problem == nullptr, skin.problem);
    }
    // Last way out before the mesh is changed; the steps below have no failure path.
    if (problem)
    {
        LogMessage(FormatString("Compressed mesh data is inconsistent (%s); the mesh is left empty.", problem), 0,
                   kMeshSourceFile, 0, kLogModeError, mesh.GetInstanceID());
        return false;
    }

    // Swapping hands over the checked indices without copying them.
    mesh.m_IndexBuffer.swap(indexBytes);

    const uint32_t vertexCount = uint32_t(v);
    uint32_t channels = 0;
    if (m_Vertices.m_NumItems != 0)
        channels |= ChannelBit(kShaderChannelVertex);
    if (m_Normals.m_NumItems != 0)
        channels |= ChannelBit(kShaderChannelNormal);
    if (m_Colors.m_NumItems != 0)
        channels |= ChannelBit(kShaderChannelColor);
    if (m_UV.m_NumItems != 0)
        channels |= ChannelBit(kShaderChannelTexCoord0);
    // The test for items matters when v is 0, where an empty vector would also equal 4 * v.
    if (m_UV.m_NumItems != 0 && m_UV.m_NumItems == 4 * v)
        channels |= ChannelBit(kShaderChannelTexCoord1);
    if (m_Tangents.m_NumItems != 0)
        channels |= ChannelBit(kShaderChannelTangent);
    mesh.m_Skin.clear();
    // Lays out the channels before pointers into them are fetched. A channel left out of the mask
    // gives no pointer below, so its block is skipped.
    mesh.m_VertexData.Resize(vertexCount, channels);

    VertexData& data = mesh.m_VertexData;
    uint32_t stride = 0;
    if (uint8_t* p = data.GetChannelData(kShaderChannelVertex, &stride))
        m_Vertices.UnpackFloats(reinterpret_cast<float*>(p), 3, int(stride));
    if (uint8_t* p = data.GetChannelData(kShaderChannelTexCoord0, &stride))
        m_UV.UnpackFloats(reinterpret_cast<float*>(p), 2, int(stride), 0, int(vertexCount));
    // uv1 starts after the uv0 pairs of the whole mesh, at item 2 * vertexCount.
    if (uint8_t* p = data.GetChannelData(kShaderChannelTexCoord1, &stride))
        m_UV.UnpackFloats(reinterpret_cast<float*>(p), 2, int(stride), 2 * vertexCount, int(vertexCount));
    // Sixteen floats per matrix. When none are packed, the mesh keeps the bind poses it has.
    if (m_BindPoses.m_NumItems != 0)
    {
        mesh.m_BindPoses.resize(m_BindPoses.m_NumItems / 16);
        m_BindPoses.UnpackFloats(mesh.m_BindPoses.data()->GetPtr(), 16, sizeof(Matrix4x4f));
    }
    // x and y go straight into the channel; z comes from them and the sign.
    if (uint8_t* p = data.GetChannelData(kShaderChannelNormal, &stride))
    {
        m_Normals.UnpackFloats(reinterpret_cast<float*>(p), 2, int(stride));
        // The reader moves on with each Read, so exactly one sign must be taken per vertex, in
        // vertex order.
        BitReader signs(m_NormalSigns.m_Data);
        for (uint32_t i = 0; i < vertexCount; i++)
        {
            uint8_t* n = p + size_t(i) * stride;
            StoreAt(n, RestoreUnitVector(LoadAt<float>(n), LoadAt<float>(n + 4), signs.Read(m_NormalSigns.m_BitSize) != 0));
        }
    }
    if (uint8_t* p = data.GetChannelData(kShaderChannelTangent, &stride))
    {
        m_Tangents.UnpackFloats(reinterpret_cast<float*>(p), 2, int(stride));
        BitReader signs(m_TangentSigns.m_Data);
        for (uint32_t i = 0; i < vertexCount; i++)
        {
            uint8_t* t = p + size_t(i) * stride;
            // Two separate statements fix the order as z, then w. As arguments of one call, the
            // reads could happen in either order.
            const bool zPositive = signs.Read(m_TangentSigns.m_BitSize) != 0;
            const bool wPositive = signs.Read(m_TangentSigns.m_BitSize) != 0;
            const Vector3f d = RestoreUnitVector(LoadAt<float>(t), LoadAt<float>(t + 4), zPositive);
            // Overwrites x and y as well, since RestoreUnitVector may have rescaled them.
            StoreAt(t, Vector4f(d.x, d.y, d.z, wPositive ? 1.0f : -1.0f));
        }
    }
    if (uint8_t* p = data.GetChannelData(kShaderChannelColor, &stride))
    {
        BitReader colors(m_Colors.m_Data);
        for (uint32_t i = 0; i < vertexCount; i++)
            StoreAt(p + size_t(i) * stride, colors.Read(m_Colors.m_BitSize));
    }
    // The skin was decoded and checked earlier, so it only changes hands here. Without weights the
    // mesh stays unskinned, as m_Skin was cleared above.
    if (m_Weights.m_NumItems != 0)
        mesh.m_Skin.swap(skin.skin);
    return true;
}
