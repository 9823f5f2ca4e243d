/*
 * Builds one mesh out of sub-meshes of several, in three stages. First the instances are walked to
 * check them and to add up vertices, channels, bind poses and indices; then the output is cleared
 * and sized from those totals; last, vertices and indices are copied with offsets that grow by the
 * sources passed. The result consists of strips only if each chosen sub-mesh is a strip, otherwise
 * strips are unpacked into triangle lists.
 */
#include "Runtime/Filters/Mesh/MeshCombiner.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshMemory.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/TriangleStrip.h"

#include <cstring>
#include <vector>

namespace
{
void CombineError(const std::string& message, const Mesh& output)
{
    LogMessage(message, 0, "Runtime/Filters/Mesh/MeshCombiner", 0, kLogModeError, output.GetInstanceID());
}

// Brings each column of the upper 3x3 part to length 1, so that scale along an axis does not
// stretch normals and tangents: column (0, 2, 0) becomes (0, 1, 0). A zero column is left as it
// is, which avoids dividing by zero.
Matrix3x3f NormalisedColumns(const Matrix4x4f& m)
{
    Matrix3x3f r(m);
    for (int c = 0; c < 3; c++)
    {
        const float len = Magnitude(r.GetColumn(c));
        if (len > 0.0f)
            for (int k = 0; k < 3; k++)
                r.Get(k, c) /= len;
    }
    return r;
}
} // namespace

void CombineMeshes(const CombineInstance* instances, size_t count, Mesh& output, bool mergeSubMeshes,
                   bool useMatrices)
{
    output.ClearSkinCache();
    uint64_t vertexTotal = 0;
    uint32_t channels = 0;
    bool skinned = false;
    size_t bindPoseTotal = 0;
    size_t instanceCount = 0;
    bool allStrips = true;
    uint32_t stripTotal = 0;
    for (size_t i = 0; i < count; i++)
    {
        const Mesh* mesh = instances[i].mesh;
        if (mesh == nullptr)
            continue;
        // The output is cleared before the copy, which would wipe a source that is the same
        // object.
        if (mesh == &output)
        {
            CombineError("Output mesh can't be the same as one of the input meshes!", output);
            return;
        }
        // The output gets the union of the source channels; a source without normals, tangents,
        // colours or texture coordinates gets defaults in the copy below.
        channels |= mesh->GetAvailableChannels();
        if (!mesh->GetSkin().empty() && !mesh->GetBindPoses().empty())
        {
            skinned = true;
            bindPoseTotal += mesh->GetBindPoses().size();
        }
        vertexTotal += mesh->GetVertexCount();
        instanceCount++;
        // One non-strip sub-mesh settles the format, so later indices go unchecked here and are
        // checked in the list pass, still ahead of the clear.
        if (!allStrips)
            continue;
        const int32_t s = instances[i].subMeshIndex;
        if (s < 0 || uint32_t(s) >= mesh->GetSubMeshCount())
        {
            CombineError(FormatString("Submesh index out of range: %d!", s), output);
            return;
        }
        const SubMesh& sub = mesh->GetSubMesh(uint32_t(s));
        if (!sub.isTriStrip)
            allStrips = false;
        else if (sub.indexCount != 0)
        {
            // Strips are joined by repeating indices: 2 after an even total, 3 after an odd one,
            // so each strip starts at an even position and keeps its winding. Strips of 5 and 4
            // indices take 5 + 3 + 4 = 12. The writing loop must add exactly as many, since the
            // buffer is sized from this sum.
            if (stripTotal != 0)
                stripTotal += (stripTotal & 1) ? 3 : 2;
            stripTotal += sub.indexCount;
        }
    }
    // Source indices are offset in 16 bits: more vertices would wrap onto other vertices.
    if (vertexTotal > 65536)
    {
        CombineError(FormatString("Combined mesh would have %llu vertices; at most 65536 are supported.",
                                  (unsigned long long)vertexTotal),
                     output);
        return;
    }

    std::vector<Mesh::TriangleList> lists(count);
    uint32_t listTotal = 0;
    if (!allStrips)
        for (size_t i = 0; i < count; i++)
        {
            const Mesh* mesh = instances[i].mesh;
            if (mesh == nullptr)
                continue;
            const int32_t s = instances[i].subMeshIndex;
            if (s < 0 || uint32_t(s) >= mesh->GetSubMeshCount())
            {
                CombineError("Submesh index out of range!", output);
                return;
            }
            const SubMesh& sub = mesh->GetSubMesh(uint32_t(s));
            if (sub.isTriStrip)
            {
                mesh->GetSubMeshTriangles(lists[i], uint32_t(s));
                listTotal += uint32_t(lists[i].size());
            }
            else
                listTotal += sub.indexCount;
        }

    output.Clear();
    // Skipped instances get no sub-mesh, so the writing loop counts its own slot rather than using
    // i.
    output.m_SubMeshes.assign(mergeSubMeshes ? 1 : instanceCount, SubMesh());
    output.ResizeVertices(uint32_t(vertexTotal), channels);
    const uint32_t indexTotal = allStrips ? stripTotal : listTotal;
    output.m_IndexBuffer.assign(size_t(indexTotal) * 2, 0);
    if (mergeSubMeshes)
    {
        SubMesh& merged = output.m_SubMeshes[0];
        merged.indexCount = indexTotal;
        // A strip's triangles are counted from the finished indices at the end; only a list's
        // count, a third of its indices, is known here.
        merged.isTriStrip = allStrips ? 2 : 0;
        merged.triangleCount = allStrips ? 0 : listTotal / 3;
    }
    if (skinned)
    {
        output.m_Skin.assign(size_t(vertexTotal), BoneInfluence());
        output.m_BindPoses.resize(bindPoseTotal);
    }

    VertexData& out = output.m_VertexData;
    uint32_t offset = 0;
    uint32_t boneOffset = 0;
    size_t poseAt = 0;
    for (size_t i = 0; i < count; i++)
    {
        const Mesh* mesh = instances[i].mesh;
        if (mesh == nullptr)
            continue;
        const VertexData& src = mesh->GetVertexData();
        const uint32_t n = src.GetVertexCount();
        const Matrix4x4f& m = instances[i].transform;
        const Matrix3x3f rotation = NormalisedColumns(m);
        for (int c = 0; c < kShaderChannelCount; c++)
        {
            if (!(channels & (1u << c)))
                continue;
            // Each mesh has its own stride, as the output may hold more channels than the source.
            // A null source pointer selects the default value.
            uint32_t ds = 0, ss = 0;
            uint8_t* dst = out.GetChannelData(c, &ds) + size_t(offset) * ds;
            const uint8_t* sp = src.GetChannelData(c, &ss);
            for (uint32_t v = 0; v < n; v++)
            {
                uint8_t* d = dst + size_t(v) * ds;
                const uint8_t* p = sp ? sp + size_t(v) * ss : nullptr;
                switch (c)
                {
                case kShaderChannelVertex:
                    StoreAt(d, useMatrices ? m.MultiplyPoint3(LoadAt<Vector3f>(p)) : LoadAt<Vector3f>(p));
                    break;
                case kShaderChannelNormal:
                    if (!p)
                        StoreAt(d, Vector3f(0, 1, 0));
                    else
                        StoreAt(d, useMatrices ? rotation.MultiplyVector3(LoadAt<Vector3f>(p))
                                               : LoadAt<Vector3f>(p));
                    break;
                case kShaderChannelTangent:
                    if (!p)
                        StoreAt(d, Vector4f(1, 0, 0, 1));
                    else
                    {
                        Vector4f t = LoadAt<Vector4f>(p);
                        if (useMatrices)
                        {
                            // w is carried over unchanged, as it holds the side of the bitangent
                            // and not a direction.
                            const Vector3f xyz = rotation.MultiplyVector3(Vector3f(t.x, t.y, t.z));
                            t = Vector4f(xyz.x, xyz.y, xyz.z, t.w);
                        }
                        StoreAt(d, t);
                    }
                    break;
                case kShaderChannelColor:
                    StoreAt(d, p ? LoadAt<ColorRGBA32>(p) : ColorRGBA32(255, 255, 255, 255));
                    break;
                default:
                    StoreAt(d, p ? LoadAt<Vector2f>(p) : Vector2f(0, 0));
                    break;
                }
            }
        }
        if (skinned)
        {
            const std::vector<BoneInfluence>& skin = mesh->GetSkin();
            // Vertices past the end of a source's skin, or of a source without one, keep the
            // default influence set above.
            for (uint32_t v = 0; v < n && v < skin.size(); v++)
            {
                BoneInfluence b = skin[v];
                // Bone indices move past the poses of earlier sources: after 20 poses, bone 3
                // becomes 23.
                for (int k = 0; k < 4; k++)
                    b.boneIndex[k] += int32_t(boneOffset);
                output.m_Skin[offset + v] = b;
            }
            for (const Matrix4x4f& pose : mesh->GetBindPoses())
                if (poseAt < output.m_BindPoses.size())
                    output.m_BindPoses[poseAt++] = pose;
            boneOffset += uint32_t(mesh->GetBindPoses().size());
        }
        offset += n;
    }

    uint8_t* indices = output.m_IndexBuffer.data();
    auto put = [&](uint32_t at, uint32_t value) { StoreAt(indices + size_t(at) * 2, uint16_t(value)); };
    auto get = [&](uint32_t at) { return uint32_t(LoadAt<uint16_t>(indices + size_t(at) * 2)); };
    // v is the first vertex of the current source and c the next free index. v moves by the whole
    // vertex count, as all vertices of a source are copied even when one sub-mesh is used.
    uint32_t v = 0, c = 0;
    size_t slot = 0;
    for (size_t i = 0; i < count; i++)
    {
        const Mesh* mesh = instances[i].mesh;
        if (mesh == nullptr)
            continue;
        const uint32_t s = uint32_t(instances[i].subMeshIndex);
        const SubMesh& sub = mesh->GetSubMesh(s);
        const uint16_t* src = mesh->GetSubMeshIndices(s);
        auto srcAt = [&](uint32_t k)
        { return uint32_t(LoadAt<uint16_t>(reinterpret_cast<const uint8_t*>(src) + 2 * k)); };
        if (allStrips)
        {
            // The join repeats the last index written, then the first of the next strip, twice
            // when c is odd. With 5 indices ending in 4 and a next strip starting at 0 with v =
            // 10, this adds 4, 10, 10 and the strip starts at position 8.
            if (c != 0 && sub.indexCount != 0)
            {
                const uint32_t previous = get(c - 1);
                const bool odd = (c & 1) != 0;
                put(c++, previous);
                put(c++, srcAt(0) + v);
                if (odd)
                    put(c++, srcAt(0) + v);
            }
            if (!mergeSubMeshes)
            {
                SubMesh& target = output.m_SubMeshes[slot];
                // Taken after the join, so a separate sub-mesh starts at its own first index and
                // leaves out the joining ones.
                target.firstByte = 2 * c;
                target.indexCount = sub.indexCount;
                target.isTriStrip = 2;
                target.triangleCount = uint32_t(CountTrianglesInStrip(src, int(sub.indexCount)));
                target.firstVertex = v;
                target.vertexCount = mesh->GetVertexCount();
            }
            for (uint32_t k = 0; k < sub.indexCount; k++)
                put(c++, srcAt(k) + v);
        }
        else
        {
            // For a strip the unpacked size counts, not its index count: 5 strip indices can give
            // up to 9.
            const uint32_t n = sub.isTriStrip ? uint32_t(lists[i].size()) : sub.indexCount;
            if (!mergeSubMeshes)
            {
                SubMesh& target = output.m_SubMeshes[slot];
                target.firstByte = 2 * c;
                target.indexCount = n;
                target.isTriStrip = 0;
                target.triangleCount = n / 3;
                target.firstVertex = v;
                target.vertexCount = mesh->GetVertexCount();
            }
            for (uint32_t k = 0; k < n; k++)
                put(c + k, (sub.isTriStrip ? uint32_t(lists[i][k]) : srcAt(k)) + v);
            c += n;
        }
        v += mesh->GetVertexCount();
        slot++;
    }
    if (mergeSubMeshes)
    {
        SubMesh& merged = output.m_SubMeshes[0];
        if (allStrips)
            merged.triangleCount =
                uint32_t(CountTrianglesInStrip(reinterpret_cast<const uint16_t*>(indices), int(indexTotal)));
        merged.firstVertex = 0;
        merged.vertexCount = uint32_t(vertexTotal);
    }
    output.ClearSkinCache();
    output.SetChannelsDirty(output.GetAvailableChannels(), true);
    // Bounds come last, once vertices and sub-mesh ranges are final.
    output.RecalculateBounds();
}
