/*
 * Draws a mesh for a game object, singly or in batches. A cached pointer to the mesh is kept
 * together with a node in that mesh's user list, and messages about the mesh and the transform set
 * dirty flags that a later draw or bounds update acts on. Under non-uniform scale the renderer
 * owns a scaled copy, built when it is needed for drawing. Batched drawing splits a list of
 * instances into runs that can share a batch and draws the rest singly.
 */
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BatchRenderer.h"
#include "Runtime/Graphics/DrawUtil.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Shaders/VBO.h"
#include <bit>
#include <cmath>

IMPLEMENT_CLASS_FULL(MeshRenderer, &MeshRenderer::InitializeClass, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(MeshRenderer)

namespace
{
// Dynamic batches limit channels times vertices per sub-mesh: at 3 channels 900 allows 300
// vertices, at 4 only 225.
constexpr int kDynamicBatchChannelElements = 900;
constexpr uint32_t kDynamicBatchIndices = 32000;
constexpr uint32_t kStaticBatchIndices = 49152;
constexpr int kScaleChangedBit = 8;

// Keeps the index within the sub-meshes: with 3 of them, 5 reads number 2 and -1 reads number 0.
// The mesh must have at least one, or there is no valid index to fall back on; callers check this
// first.
const SubMesh& ClampedSubMesh(const Mesh& mesh, int index)
{
    const int last = int(mesh.GetSubMeshCount()) - 1;
    return mesh.GetSubMesh(uint32_t(index < 0 ? 0 : (index > last ? last : index)));
}

// Compares element by element with a tolerance of 0.00001. The negated test makes a NaN count as
// different, so it never passes for a match.
bool MatricesClose(const Matrix4x4f& a, const Matrix4x4f& b)
{
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a[i] - b[i]) < 0.00001f))
            return false;
    return true;
}

MeshRenderer& MeshRendererOf(const BatchInstance& instance)
{
    return *static_cast<MeshRenderer*>(instance.renderer);
}

// A mesh with indices, or null when the entry has nothing to draw.
Mesh* DrawableMesh(const BatchInstance& instance)
{
    Mesh* mesh = MeshRendererOf(instance).GetMeshForRendering();
    return mesh && mesh->GetSubMeshCount() > 0 ? mesh : nullptr;
}

void RenderSingly(const BatchInstance* instances, size_t count, const ChannelAssigns& channels)
{
    GfxDevice& device = GetGfxDevice();
    for (size_t i = 0; i < count; ++i)
    {
        const BatchInstance& instance = instances[i];
        Mesh* mesh = DrawableMesh(instance);
        if (!mesh)
            continue;
        uint32_t missing = 0;
        VBO* vbo = mesh->GetSharedVBO(channels.GetSourceMap(), missing);
        if (!vbo)
            continue;
        device.SetWorldMatrixAndType(instance.matrix.GetPtr(), instance.transformType);
        DrawMeshSubsetRaw(*vbo, *mesh, channels, instance.subsetIndex, missing);
    }
}
} // namespace

MeshRenderer::MeshRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(kRendererMesh, label, mode), m_MeshNode(this)
{
}

// The scaled copy belongs to this renderer and goes with it; the shared mesh is only left, by
// taking the node off its user list.
MeshRenderer::~MeshRenderer()
{
    DestroyScaledMesh();
    m_MeshNode.RemoveFromList();
}

void MeshRenderer::InitializeClass()
{
    REGISTER_MESSAGE(MeshRenderer, kOnTransformChanged, OnTransformChanged, int, kIntMessageParameter);
    REGISTER_MESSAGE_VOID(MeshRenderer, kOnDidModifyMeshBounds, OnDidModifyMeshBounds);
    REGISTER_MESSAGE_VOID(MeshRenderer, kOnDidModifyMeshDelete, OnDidModifyMeshDelete);
    REGISTER_MESSAGE_VOID(MeshRenderer, kOnDidModifyMesh, OnDidModifyMesh);
}

// Only the scale bit makes the scaled copy stale, since moving or turning does not change its
// vertices.
void MeshRenderer::OnTransformChanged(int changeMask)
{
    if (changeMask & kScaleChangedBit)
        m_ScaledMeshDirty = true;
    TransformChanged();
}

void MeshRenderer::OnDidModifyMeshBounds()
{
    m_TransformDirty = true;
    SetBoundsDirty();
}

// While the cached pointer is null, drawing gets no mesh and the local bounds are zero.
void MeshRenderer::OnDidModifyMeshDelete()
{
    m_CachedMesh = nullptr;
    m_MeshNode.RemoveFromList();
}

void MeshRenderer::OnDidModifyMesh()
{
    m_ScaledMeshDirty = true;
    m_MeshWasModified = true;
    m_TransformDirty = true;
    SetBoundsDirty();
}

void MeshRenderer::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    UpdateCachedMesh();
}

void MeshRenderer::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    UpdateCachedMesh();
}

// Brings the raw pointer in line with m_Mesh and returns early when they already agree. On a
// change the node must leave the old mesh's user list before joining the new one; with a null mesh
// it joins none.
void MeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh.Get();
    if (mesh == m_CachedMesh)
        return;
    m_CachedMesh = mesh;
    m_ScaledMeshDirty = true;
    m_MeshWasModified = true;
    m_TransformDirty = true;
    SetBoundsDirty();
    m_MeshNode.RemoveFromList();
    if (mesh)
        mesh->GetUsers().PushBack(m_MeshNode);
}

// Renderers with subset indices that show the same mesh return the same key, which lets
// RenderMultiple group them; 0 means no static batching.
int MeshRenderer::GetStaticBatchIndex() const
{
    if (m_SubsetIndices.empty() || !m_CachedMesh)
        return 0;
    return m_CachedMesh->GetInstanceID();
}

// The whole mesh's bounds serve when no subset is chosen; otherwise the boxes of the drawn
// sub-meshes are joined, so a renderer showing part of a big mesh is not given the big box.
void MeshRenderer::UpdateLocalAABB()
{
    AABB& local = m_TransformInfo.localAABB;
    if (!m_CachedMesh)
    {
        local = AABB::zero;
        return;
    }
    const int subMeshes = int(m_CachedMesh->GetSubMeshCount());
    if (m_SubsetIndices.empty() || subMeshes == 0)
    {
        local = m_CachedMesh->GetBounds();
        return;
    }
    // A subset index past the mesh's sub-meshes reads the last one, as drawing does.
    if (GetMaterialCount() == 1)
    {
        local = ClampedSubMesh(*m_CachedMesh, GetSubsetIndex(0)).localAABB;
        return;
    }
    MinMaxAABB box;
    for (int i = 0; i < GetMaterialCount(); ++i)
    {
        const AABB& sub = ClampedSubMesh(*m_CachedMesh, GetSubsetIndex(i)).localAABB;
        box.Encapsulate(sub.GetMin());
        box.Encapsulate(sub.GetMax());
    }
    local = AABBFromMinMaxAABB(box);
}

void MeshRenderer::DestroyScaledMesh()
{
    if (!m_ScaledMesh)
        return;
    DestroySingleObject(m_ScaledMesh->mesh);
    delete m_ScaledMesh;
    m_ScaledMesh = nullptr;
}

// Returns the cached mesh, or the scaled copy under non-uniform scale. A change of scale sets only
// m_ScaledMeshDirty, while a change of mesh also sets m_MeshWasModified, so a scale close to the
// copied one can reuse the copy unless the mesh changed.
Mesh* MeshRenderer::GetMeshForRendering()
{
    if (!m_CachedMesh)
        return nullptr;
    // Renderers with subset indices never build a copy here, whatever their scale.
    if (!m_ScaledMeshDirty || !m_SubsetIndices.empty())
        return m_ScaledMesh ? m_ScaledMesh->mesh : m_CachedMesh;

    m_ScaledMeshDirty = false;
    Matrix4x4f scale;
    const int type = GetRenderingScaleMatrix(scale);
    if (!(type & kNonUniformScaleTransform))
    {
        // Without non-uniform scale the original mesh is drawn, so the copy is freed.
        DestroyScaledMesh();
        m_MeshWasModified = false;
        return m_CachedMesh;
    }
    if (m_ScaledMesh && !m_MeshWasModified && MatricesClose(m_ScaledMesh->matrix, scale))
        return m_ScaledMesh->mesh;
    // The copy object is made once and refilled for later scales; its flags keep it hidden and out
    // of saved data.
    if (!m_ScaledMesh)
    {
        m_ScaledMesh = new ScaledMesh;
        m_ScaledMesh->mesh = Object::Produce<Mesh>();
        m_ScaledMesh->mesh->Reset();
        m_ScaledMesh->mesh->FinishLoading(kInstantiateOrCreateFromCode);
        m_ScaledMesh->mesh->SetHideFlags(kHideAndDontSave);
    }
    m_MeshWasModified = false;
    m_ScaledMesh->matrix = scale;
    m_ScaledMesh->mesh->CopyTransformed(*m_CachedMesh, scale);
    return m_ScaledMesh->mesh;
}

void MeshRenderer::Render(int subsetIndex, const ChannelAssigns& channels)
{
    if (Mesh* mesh = GetMeshForRendering())
        DrawMeshSubset(channels, *mesh, subsetIndex);
}

// Grows a run from start while the next instance is compatible, draws it and goes on at end. Order
// is kept, so two matching instances with a different one between them are not joined. end is at
// least one past start, so each pass makes progress.
void MeshRenderer::RenderMultiple(const BatchInstance* instances, size_t count,
                                  const ChannelAssigns& channels)
{
    GfxDevice& device = GetGfxDevice();
    const BuildSettings* settings = GetBuildSettingsPtr();
    const bool dynamicBatching = settings ? settings->enableDynamicBatching : true;
    const uint32_t channelMask = channels.GetSourceMap();
    const int channelCount = std::popcount(channelMask);

    size_t start = 0;
    while (start < count)
    {
        const BatchInstance& first = instances[start];
        const int key = MeshRendererOf(first).GetStaticBatchIndex();
        Mesh* mesh0 = DrawableMesh(first);
        size_t end = start + 1;
        if (!mesh0)
        {
            start = end;
            continue;
        }
        const SubMesh& sub0 = ClampedSubMesh(*mesh0, first.subsetIndex);
        const bool strip = sub0.isTriStrip != 0;
        // Counts the run's indices, plus 1 for the first entry and 3 for each further one:
        // sub-meshes of 100 and 60 give 101 + 63 = 164.
        uint32_t indices = sub0.indexCount + 1;
        uint32_t vertices = sub0.vertexCount;
        uint32_t missing0 = 0;
        VBO* vbo0 = mesh0->GetSharedVBO(channelMask, missing0);

        if (key != 0)
        {
            for (; end < count && vbo0; ++end)
            {
                const BatchInstance& entry = instances[end];
                Mesh* mesh = DrawableMesh(entry);
                if (!mesh)
                    break;
                uint32_t missing = 0;
                VBO* vbo = mesh->GetSharedVBO(channelMask, missing);
                if (!vbo)
                    break;
                const SubMesh& sub = ClampedSubMesh(*mesh, entry.subsetIndex);
                indices += sub.indexCount + 3;
                if (indices > kStaticBatchIndices || MeshRendererOf(entry).GetStaticBatchIndex() != key ||
                    (sub.isTriStrip != 0) != strip || vbo != vbo0 ||
                    entry.transformType != first.transformType || missing != missing0)
                    break;
            }
            // A batch needs two entries and index data in memory, because StaticBatchMesh is given
            // pointers into that data.
            if (end - start >= 2 && !mesh0->GetIndexBuffer().empty())
            {
                device.BeginStaticBatching(channels, strip ? kPrimitiveTriangleStrip : kPrimitiveTriangles);
                const uint16_t* indexData = reinterpret_cast<const uint16_t*>(mesh0->GetIndexBuffer().data());
                for (size_t i = start; i < end; ++i)
                {
                    const SubMesh& sub = ClampedSubMesh(*mesh0, instances[i].subsetIndex);
                    device.StaticBatchMesh(sub.firstVertex, sub.vertexCount, indexData + sub.firstByte / 2,
                                           sub.indexCount);
                }
                device.EndStaticBatching(*vbo0, first.matrix, first.transformType);
                mesh0->SetDeviceGeometry(0);
            }
            else
                RenderSingly(instances + start, end - start, channels);
            start = end;
            continue;
        }

        const uint32_t meshChannels = mesh0->GetAvailableChannels();
        // The first entry must itself fit the limits; if not, the run stays at one and is drawn
        // singly.
        bool batchable = vbo0 && missing0 == 0 && dynamicBatching &&
                         channelCount * int(vertices) <= kDynamicBatchChannelElements &&
                         indices <= kDynamicBatchIndices;
        for (; batchable && end < count; ++end)
        {
            const BatchInstance& entry = instances[end];
            Mesh* mesh = DrawableMesh(entry);
            if (!mesh || mesh->GetAvailableChannels() != meshChannels)
                break;
            uint32_t missing = 0;
            if (!mesh->GetSharedVBO(channelMask, missing))
                break;
            const SubMesh& sub = ClampedSubMesh(*mesh, entry.subsetIndex);
            // The limit on channel elements holds for each sub-mesh alone, the index limit for the
            // whole run. The totals are raised only after these tests, because they are passed on
            // to size the batch.
            if (MeshRendererOf(entry).GetStaticBatchIndex() != 0 ||
                channelCount * int(sub.vertexCount) > kDynamicBatchChannelElements ||
                indices + sub.indexCount + 3 > kDynamicBatchIndices || (sub.isTriStrip != 0) != strip ||
                entry.transformType != first.transformType || missing != missing0)
                break;
            vertices += sub.vertexCount;
            indices += sub.indexCount + 3;
        }
        // If the device refuses the batch, the same run is drawn singly instead.
        if (end - start >= 2 &&
            device.BeginDynamicBatching(channels, meshChannels, vertices, indices,
                                        strip ? kPrimitiveTriangleStrip : kPrimitiveTriangles))
        {
            for (size_t i = start; i < end; ++i)
            {
                Mesh* mesh = DrawableMesh(instances[i]);
                if (!mesh)
                    continue;
                VertexBufferData vertexData;
                uint32_t missing = 0;
                mesh->GetVertexBufferData(vertexData, meshChannels, missing);
                IndexBufferData indexData;
                mesh->GetIndexBufferData(indexData);
                mesh->SetDeviceGeometry(0);
                const SubMesh& sub = ClampedSubMesh(*mesh, instances[i].subsetIndex);
                device.DynamicBatchMesh(instances[i].matrix, vertexData, sub.firstVertex, sub.vertexCount,
                                        static_cast<const uint16_t*>(indexData.indices), sub.firstByte / 2,
                                        sub.indexCount);
            }
            // Each entry has its own matrix and so perhaps its own scale; a uniform scale is
            // therefore passed on as non-uniform for the batch.
            int type = first.transformType;
            if (type & kUniformScaleTransform)
                type = (type & ~kUniformScaleTransform) | kNonUniformScaleTransform;
            device.EndDynamicBatching(type);
        }
        else
            RenderSingly(instances + start, end - start, channels);
        start = end;
    }
}
