/*
 * Deforms meshes by their bones and draws the result. Visible, enabled and active renderers sit in
 * a shared list; the per-frame hook walks it, fills one job per renderer and submits the jobs as a
 * single batch. Renderers with cloth in a running game take a separate pass that skins into memory
 * and hands the vertices to the cloth, after which they can be copied to the vertex buffers.
 * Render skins on the spot when the batch has not served the renderer, and UpdateTransformInfo
 * derives the bounds from the bones or a cached box.
 */
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "External/hueframe/Library/ChannelAssigns.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Filters/Deformation/SkinnedMeshDevice.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Graphics/DrawUtil.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Kernels/VectorKernels.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Serialize/Renamings.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>
#include <new>

IMPLEMENT_CLASS_FULL(SkinnedMeshRenderer, &SkinnedMeshRenderer::InitializeClass, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(SkinnedMeshRenderer)

namespace
{
// A function-local static is built on first use, so the list does not depend on the order in which
// globals are initialised.
List<ListNode<SkinnedMeshRenderer>>& SkinList()
{
    static List<ListNode<SkinnedMeshRenderer>> list;
    return list;
}

// Renderers filled by the latest pass, in job order. These are plain pointers kept after the pass
// for CopyCPUSkinsToVertexBuffers, so the destructor has to take its renderer out.
std::vector<SkinnedMeshRenderer*>& LastSkinned()
{
    static std::vector<SkinnedMeshRenderer*> list;
    return list;
}

const uint32_t kNormalBit = 1u << kShaderChannelNormal;

// A block of T on the stack while it stays small, else from the heap under "SkinningTemp".
template <class T, size_t StackCount> class TempBlock
{
public:
    // Supplies raw memory only: no T is constructed or destroyed, so users must write an element
    // before reading it. With StackCount 30, 30 elements stay on the stack and 31 go to the heap;
    // both are aligned to 32 bytes.
    explicit TempBlock(size_t count)
    {
        if (count > StackCount)
            m_Heap = static_cast<T*>(
                AllocateLabelledAligned(sizeof(T) * count, 32, kMemSkinningTemp, 0, __FILE__, __LINE__));
    }
    ~TempBlock()
    {
        if (m_Heap)
            FreeLabelled(m_Heap, kMemSkinningTemp);
    }
    T* Get() { return m_Heap ? m_Heap : reinterpret_cast<T*>(m_Stack); }
    bool OnHeap() const { return m_Heap != nullptr; }

private:
    alignas(32) unsigned char m_Stack[sizeof(T) * StackCount];
    T* m_Heap = nullptr;
};
} // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(kRendererSkinnedMesh, label, mode), m_MeshUsersNode(this), m_SkinListNode(this)
{
}

SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    DeleteSkinBuffer(m_SkinBuffer);
    m_SkinBuffer = nullptr;
    // Both nodes and the last-skinned entry refer to this object; leaving any of them behind would
    // make a later walk touch freed memory.
    m_SkinListNode.RemoveFromList();
    m_MeshUsersNode.RemoveFromList();
    std::vector<SkinnedMeshRenderer*>& last = LastSkinned();
    last.erase(std::remove(last.begin(), last.end(), this), last.end());
}

void SkinnedMeshRenderer::InitializeClass()
{
    // "m_Animation" is read under a name the layout no longer holds, so its old value is dropped.
    RegisterFieldRenaming("SkinnedMeshRenderer", "m_LodMesh", "m_Mesh");
    RegisterFieldRenaming("SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen");
    REGISTER_MESSAGE_VOID(SkinnedMeshRenderer, kOnDidModifyMesh, OnDidModifyMesh);
    REGISTER_MESSAGE_VOID(SkinnedMeshRenderer, kOnDidModifyMeshDelete, OnDidModifyMeshDelete);
}

void SkinnedMeshRenderer::Reset()
{
    Super::Reset();
    // A quality of 0 makes GetBonesPerVertex follow the quality settings.
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
    m_AABB = AABB::zero;
}

void SkinnedMeshRenderer::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // The loaded mesh reference is resolved here, since the skinning code reads the cached pointer
    // and not m_Mesh.
    RefreshCachedMesh();
    UpdateSkinListMembership(IsActive());
    TransformChanged();
}

void SkinnedMeshRenderer::Deactivate(int mode)
{
    Super::Deactivate(mode);
    // Passing false forces removal whatever IsActive() reports at this moment.
    UpdateSkinListMembership(false);
}

Mesh* SkinnedMeshRenderer::GetMesh() const
{
    return m_Mesh.Get();
}

void SkinnedMeshRenderer::SetMesh(Mesh* mesh)
{
    m_Mesh = PPtr<Mesh>(mesh);
    RefreshCachedMesh();
}

void SkinnedMeshRenderer::RefreshCachedMesh()
{
    Mesh* mesh = m_Mesh.Get();
    // The same mesh again costs nothing and keeps the uploaded buffer; a new one sets m_MeshDirty,
    // which makes the next FillSkinJob upload it.
    if (mesh == m_ResolvedMesh)
        return;
    m_ResolvedMesh = mesh;
    m_MeshDirty = true;
    SetBoundsDirty();
    SetTransformDirty();
    // The node leaves the old mesh's user list before joining the new one. With a null mesh it
    // stays out of both.
    m_MeshUsersNode.RemoveFromList();
    if (mesh)
        mesh->GetUsers().PushBack(m_MeshUsersNode);
}

void SkinnedMeshRenderer::UpdateSkinListMembership(bool active)
{
    // Must be called again whenever one of these three conditions changes. Repeated calls with the
    // same outcome stop at the next test, so a node is not inserted twice.
    const bool wanted = m_IsVisible && m_Enabled && active;
    if (wanted == m_SkinListNode.IsInList())
        return;
    if (wanted)
        SkinList().PushBack(m_SkinListNode);
    else
        m_SkinListNode.RemoveFromList();
}

void SkinnedMeshRenderer::RendererBecameVisible()
{
    Super::RendererBecameVisible();
    m_IsVisible = true;
    // In these cases the bounds follow bones or a root that may have moved while the renderer was
    // hidden, so they are marked for recalculation.
    if (m_UpdateWhenOffscreen || !m_RootBone.IsNull())
        SetTransformDirty();
    UpdateSkinListMembership(IsActive());
    // The batch of this frame has run: the first draw skins.
    m_SkinPending = true;
    // While the cloth's invisible count is 0, as it may be on a first appearance, there is nothing
    // to undo and no call is made.
    if (m_AttachedCloth && m_AttachedCloth->GetInvisibleCount() != 0)
        m_AttachedCloth->ChangeVisibleCount(false);
}

void SkinnedMeshRenderer::RendererBecameInvisible()
{
    Super::RendererBecameInvisible();
    m_IsVisible = false;
    UpdateSkinListMembership(IsActive());
    if (m_AttachedCloth)
        m_AttachedCloth->ChangeVisibleCount(true);
}

void SkinnedMeshRenderer::UpdateRenderer()
{
    // Bones can move without this renderer's own transform changing, so the update is requested
    // again each time and the transform is treated as changed.
    if (m_Enabled && IsActive() && (m_UpdateWhenOffscreen || !m_RootBone.IsNull()))
    {
        SetPendingUpdate(true);
        TransformChanged();
    }
    UpdateSkinListMembership(IsActive());
    Super::UpdateRenderer();
}

Transform& SkinnedMeshRenderer::GetSkinRoot()
{
    // An unset root, or one that is not a Transform, falls back to the renderer's own transform.
    if (Transform* root = dynamic_cast<Transform*>(m_RootBone.Get()))
        return *root;
    return GetTransformForRendering();
}

int SkinnedMeshRenderer::GetBonesPerVertex() const
{
    // The renderer's own value wins: with m_Quality 2 the result is 2 even if the quality level
    // allows 4. Without any settings object it is 1.
    if (m_Quality != 0)
        return m_Quality;
    QualitySettings* settings = GetQualitySettingsIfExists();
    return settings ? settings->GetCurrent().blendWeights : 1;
}

// Fills out[0] to out[n-1]; n must not exceed the size of m_Bones. A missing bone gets the
// identity matrix, so two live bones out of three still give true. False means that no bone was
// found, which includes n being 0.
bool SkinnedMeshRenderer::CollectBoneWorldMatrices(Matrix4x4f* out, int n)
{
    bool any = false;
    for (int i = 0; i < n; i++)
    {
        Transform* bone = dynamic_cast<Transform*>(m_Bones[size_t(i)].Get());
        if (bone)
        {
            bone->GetLocalToWorldMatrix(out[i]);
            any = true;
        }
        else
            out[i] = Matrix4x4f::identity;
    }
    return any;
}

// Combines base, bone and bind pose into one matrix per bone. It needs a resolved mesh with at
// least n bind poses, which FillSkinJob checks beforehand.
bool SkinnedMeshRenderer::ComputeSkinMatrices(const Matrix4x4f& base, Matrix4x4f* out, int n)
{
    TempBlock<Matrix4x4f, 30> world{size_t(n)};
    if (!CollectBoneWorldMatrices(world.Get(), n))
        return false;
    MultiplyMatrixArrayWithBase4x4_NEON(&base, world.Get(), m_ResolvedMesh->GetBindPoses().data(), out, n);
    return true;
}

bool SkinnedMeshRenderer::FillSkinJob(SkinJob& job, uint32_t channels, int flags)
{
    // Cleared before the checks, so a failed attempt clears it as well.
    m_SkinPending = false;
    Mesh* mesh = m_ResolvedMesh;
    if (mesh == nullptr || mesh->GetSkin().empty())
        return false;
    // With 4 bones the mesh needs 4 bind poses and a highest bone index of 3 at most; an index of
    // 4 would read past the matrix array and is rejected below.
    const int n = int(m_Bones.size());
    // Every influence must name a bone the renderer has; a negative index names none.
    if (size_t(n) != mesh->GetBindPoses().size() || n <= mesh->GetMaxBoneIndex() ||
        mesh->GetMinBoneIndex() < 0)
    {
        LogMessage("Number of bind poses doesn't match number of bones in skinned mesh.", 0,
                   "Runtime/Filters/Deformation/SkinnedMeshRenderer", 0, kLogModeError, GetInstanceID());
        return false;
    }
    Transform& root = GetSkinRoot();
    Matrix4x4f base;
    // World orientation only moves the origin to the root, so vertices keep the world's axes.
    // Otherwise they end up in the root's space without its scale, which stays baked into the
    // vertices and fits the scale-free world matrix set in UpdateTransformInfo.
    if (flags & kWorldOrientation)
        base.SetTranslate(-root.GetPosition());
    else
        base = root.GetWorldToLocalMatrixNoScale();

    // The kernels read one interleaved stream.
    const VertexData& data = mesh->GetVertexData();
    mesh->PrepareChannels(channels);
    uint32_t inStreams = 0;
    for (int s = 0; s < kMaxVertexStreams; s++)
        inStreams += data.GetStream(s).channelMask != 0 ? 1 : 0;
    // Data spread over several streams is refused without a log message. No matrices have been
    // allocated yet, so there is nothing to release.
    if (inStreams != 1 || data.GetStream(0).offset != 0)
        return false;

    job.AllocateBoneMatrices(n);
    job.boneCount = n;
    // The count is adjusted first because the influence data is then requested for exactly that
    // number of bones.
    job.bonesPerVertex = SupportedBonesPerVertex(GetBonesPerVertex());
    job.vertexCount = int(mesh->GetVertexCount());
    job.influences = mesh->GetSkinInfluence(job.bonesPerVertex);
    if (!ComputeSkinMatrices(base, job.boneMatrices, n))
    {
        // The batch loop reuses the slot of a failed job without running a destructor, so the
        // matrices must be released here.
        job.FreeBoneMatrices();
        return false;
    }
    if (m_SkinBuffer == nullptr)
        m_SkinBuffer = CreateSkinBuffer();
    job.vertexData = &data;
    m_SkinChannels = mesh->GetAvailableChannels();
    job.sourceVertices = data.GetDataPtr();
    job.sourceStride = job.targetStride = int(data.GetStream(0).stride);
    // The full upload also supplies the channels that skinning does not compute, and is needed
    // again after the device has lost the buffer.
    if (m_MeshDirty || m_SkinBuffer->IsVertexBufferLost())
    {
        uint32_t missing = 0;
        mesh->CopyToVBO(m_SkinChannels, missing, *m_SkinBuffer);
        // Every channel is rewritten by each skin: none stays as uploaded.
        m_StaticChannels = 0;
        m_MeshDirty = false;
    }
    // Adds up the sizes of the channels present, in channel order, to get offsets inside one
    // vertex. A missing normal still gets the offset where it would have been.
    int total = 0;
    for (int c = 0; c < kShaderChannelCount; c++)
    {
        if (c == kShaderChannelNormal)
            job.normalOffset = total;
        if (c == kShaderChannelTangent)
            job.tangentOffset = total;
        if (m_SkinChannels & (1u << c))
            total += GetVertexChannelSize(c);
    }
    // Describes the bytes copied unchanged. With position 12, normal 12, one 8-byte channel and
    // tangent 16, total is 48 and normalOffset 12: the copy starts at 24 and covers 48 - 12 - 12 -
    // 16 = 8 bytes. Taking the tangent off the end relies on it being the last channel.
    job.copyOffset = job.normalOffset;
    job.copySize = total - job.normalOffset;
    if (m_SkinChannels & kNormalBit)
    {
        job.hasNormals = true;
        job.copyOffset += 12;
        job.copySize -= 12;
    }
    if (m_SkinChannels & (1u << kShaderChannelTangent))
    {
        job.hasTangents = true;
        job.copySize -= 16;
    }
    if (flags & kSkinIntoMemory)
    {
        // Sized for the mesh's whole vertex data. The job keeps a raw pointer into this vector, so
        // it must not be resized before the job has run.
        m_CPUSkinVertices.resize(data.GetDataSize());
        job.targetVertices = m_CPUSkinVertices.data();
    }
    return true;
}

bool SkinnedMeshRenderer::SubmitSkinJob(SkinJob& job, int flags)
{
    m_ResolvedMesh->SetDeviceGeometry(0);
    return SkinIntoVertexBuffer(job, (flags & kSkinIntoMemory) ? nullptr : m_SkinBuffer);
}

bool SkinnedMeshRenderer::SkinNow(uint32_t channels)
{
    // A batch of one. It is closed even when filling fails, which keeps begin and end paired.
    BeginSkinBatch(1);
    SkinJob job;
    const bool filled = FillSkinJob(job, channels, 0);
    if (filled)
        SubmitSkinJob(job, 0);
    EndSkinBatch();
    return filled;
}

void SkinnedMeshRenderer::PassSkinToCloth()
{
    if (!m_AttachedCloth || m_CPUSkinVertices.empty() || m_ResolvedMesh == nullptr)
        return;
    const VertexData& data = m_ResolvedMesh->GetVertexData();
    const uint8_t* base = m_CPUSkinVertices.data();
    const ChannelInfo& normal = data.GetChannel(kShaderChannelNormal);
    const ChannelInfo& tangent = data.GetChannel(kShaderChannelTangent);
    // A negative offset marks an absent channel and becomes a null pointer; an offset of 12
    // becomes base + 12. The cloth steps through the data by the stride of stream 0.
    m_AttachedCloth->SetVerticesFromSkin(base, normal.offset >= 0 ? base + normal.offset : nullptr,
                                         tangent.offset >= 0 ? base + tangent.offset : nullptr,
                                         int(data.GetStream(0).stride));
}

void SkinnedMeshRenderer::UpdateAllSkinnedMeshes(bool regularPass)
{
    const int flags = regularPass ? 0 : (kSkinIntoMemory | kWorldOrientation);
    std::vector<SkinnedMeshRenderer*>& last = LastSkinned();
    // Emptied before the early returns, so a pass without work does not leave the previous pass's
    // renderers for the copy step.
    last.clear();
    last.reserve(8);
    List<ListNode<SkinnedMeshRenderer>>& list = SkinList();
    const size_t count = list.Size();
    if (count == 0)
        return;
    TempBlock<SkinJob, 31> jobs{count};
    size_t filled = 0;
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        SkinnedMeshRenderer* renderer = it->GetData();
        // Outside a running game a renderer with cloth counts as a plain one and is skinned by the
        // regular pass.
        const bool clothPass = renderer->m_AttachedCloth != nullptr && IsGameRunning();
        // Equal values mean the wrong pass: a cloth renderer (true) is skipped when regularPass is
        // true, a plain one (false) when it is false.
        if (clothPass == regularPass)
            continue;
        // filled advances only on success, so a failed job's slot is used again and jobs[i] always
        // belongs to last[i].
        SkinJob* job = new (jobs.Get() + filled) SkinJob();
        if (renderer->FillSkinJob(*job, renderer->m_SkinChannels, flags))
        {
            last.push_back(renderer);
            filled++;
        }
    }
    if (filled == 0)
        return;
    // The batch needs its job count up front, which is why filling and submitting are separate
    // loops.
    BeginSkinBatch(int(filled));
    for (size_t i = 0; i < filled; i++)
        last[i]->SubmitSkinJob(jobs.Get()[i], flags);
    EndSkinBatch();
    // The cloth reads the skinned memory only after the batch has been closed.
    if (!regularPass)
        for (SkinnedMeshRenderer* renderer : last)
            renderer->PassSkinToCloth();
}

void SkinnedMeshRenderer::CopyCPUSkinsToVertexBuffers()
{
    for (SkinnedMeshRenderer* renderer : LastSkinned())
    {
        if (renderer->m_CPUSkinVertices.empty() || renderer->m_SkinBuffer == nullptr)
            continue;
        VertexBufferData mapped;
        if (!renderer->m_SkinBuffer->MapVertexStream(mapped))
            continue;
        // The channel pointers lie inside one interleaved stream, so the lowest non-null one is
        // its start: with channels at offsets 12, 0 and 24 it is the one at 0. The copy expects
        // the buffer to have the same layout as the memory skin.
        void* start = nullptr;
        for (void* channel : mapped.channels)
            if (channel && (start == nullptr || channel < start))
                start = channel;
        if (start)
            std::memcpy(start, renderer->m_CPUSkinVertices.data(), renderer->m_CPUSkinVertices.size());
        renderer->m_SkinBuffer->UnmapVertexStream();
    }
}

size_t SkinnedMeshRenderer::GetSkinListSize()
{
    return SkinList().Size();
}

const std::vector<SkinnedMeshRenderer*>& SkinnedMeshRenderer::GetLastSkinned()
{
    return LastSkinned();
}

void SkinnedMeshRenderer::Render(int subsetIndex, const ChannelAssigns& channels)
{
    Mesh* mesh = m_ResolvedMesh;
    if (mesh == nullptr)
        return;
    if (mesh->GetSkin().empty())
    {
        LogMessage("SkinnedMeshRenderer requires a mesh with skinning information.", 0,
                   "Runtime/Filters/Deformation/SkinnedMeshRenderer", 0, kLogModeError, GetInstanceID());
        return;
    }
    // Cloth needs normals even when the shader does not ask for them.
    uint32_t wanted = channels.GetSourceMap();
    if (m_AttachedCloth)
        wanted |= kNormalBit;
    // Normally the frame's batch has done the work already. After a successful skin here these
    // conditions are cleared, so drawing further subsets does not skin again; if it fails, nothing
    // is drawn.
    if (m_SkinPending || m_MeshDirty || m_SkinBuffer == nullptr || m_SkinBuffer->IsVertexBufferLost())
        if (!SkinNow(wanted))
            return;
    // The last argument names the wanted channels that the buffer lacks: wanted 1011 with 0011
    // present leaves 1000. It is worked out after SkinNow, which may update m_SkinChannels.
    DrawMeshSubsetRaw(*m_SkinBuffer, *mesh, channels, subsetIndex, wanted & ~m_SkinChannels);
}

// Joins the bone boxes, each moved by its matrix, so the result is in whatever space the matrices
// lead to. Invalid boxes are skipped; if none is valid the box is zero and the result still true.
// False means that the boxes do not fit the bones.
bool SkinnedMeshRenderer::ComputeBoundsFromBones(const Matrix4x4f* matrices, int n, AABB& out)
{
    Mesh* mesh = m_ResolvedMesh;
    if (mesh == nullptr)
        return false;
    const std::vector<MinMaxAABB>& boxes = mesh->GetBoneBounds();
    if (boxes.size() != size_t(n) || n <= mesh->GetMaxBoneIndex())
        return false;
    MinMaxAABB total;
    for (int i = 0; i < n; i++)
    {
        if (!boxes[size_t(i)].IsValid())
            continue;
        AABB moved;
        TransformAABB(AABBFromMinMaxAABB(boxes[size_t(i)]), matrices[i], moved);
        total.Encapsulate(moved.GetMin());
        total.Encapsulate(moved.GetMax());
    }
    out = total.IsValid() ? AABBFromMinMaxAABB(total) : AABB::zero;
    return true;
}

void SkinnedMeshRenderer::UpdateTransformInfo()
{
    Transform& root = GetSkinRoot();
    Vector3f position;
    Quaternionf rotation;
    const int rootType = root.GetPositionRotationAndType(position, rotation);
    TransformInfo& info = m_TransformInfo;
    // Only the mirroring bit of the root's type is kept, because scale is already in the skinned
    // vertices and the matrix below holds just position and rotation.
    info.transformType = rootType & kOddNegativeScaleTransform;
    info.worldMatrix.SetTR(position, rotation);
    if (GetBonesPerVertex() != 1)
        info.transformType |= kNonUniformScaleTransform;
    info.invScale = 1.0f;
    // Cleared ahead of the early return below, so each path leaves the flags reset.
    m_TransformDirty = false;
    m_BoundsDirty = false;
    const int n = int(m_Bones.size());

    // Measures the current pose on each update and leaves the cached m_AABB alone. If no bone
    // resolves or the bone boxes do not fit, the cached box below is used instead.
    if (m_UpdateWhenOffscreen)
    {
        TempBlock<Matrix4x4f, 31> world{size_t(n)};
        AABB bounds;
        if (CollectBoneWorldMatrices(world.Get(), n) && ComputeBoundsFromBones(world.Get(), n, bounds))
        {
            info.worldAABB = bounds;
            InverseRotateTranslateAABB(bounds, position, rotation, info.localAABB);
            return;
        }
    }
    // Builds the cached box once from the current pose, relative to the root. On failure the box
    // is zero and the flag stays set, so the next update tries again.
    if (m_DirtyAABB)
    {
        TempBlock<Matrix4x4f, 31> relative{size_t(n)};
        bool ok = CollectBoneWorldMatrices(relative.Get(), n);
        if (ok)
        {
            const Matrix4x4f toRoot = root.GetWorldToLocalMatrix();
            for (int i = 0; i < n; i++)
                relative.Get()[i] = toRoot * relative.Get()[i];
        }
        AABB bounds;
        if (ok && ComputeBoundsFromBones(relative.Get(), n, bounds))
        {
            m_AABB = bounds;
            m_DirtyAABB = false;
        }
        else
            m_AABB = AABB::zero;
    }
    // Without scale the cached box already fits the position-and-rotation space, and only the
    // world box needs to be calculated.
    if ((rootType & (kUniformScaleTransform | kNonUniformScaleTransform)) == 0)
    {
        info.localAABB = m_AABB;
        RotateTranslateAABB(m_AABB, position, rotation, info.worldAABB);
    }
    else
    {
        Matrix4x4f localToWorld;
        root.GetLocalToWorldMatrix(localToWorld);
        TransformAABB(m_AABB, localToWorld, info.worldAABB);
        // Removing position and rotation from the full matrix leaves the scale. For an unrotated
        // root at (5, 0, 0) with scale 2, a centred box of extent 1 gets extent 2 in both results,
        // centred at (5, 0, 0) in world space and at the origin in local space.
        Matrix4x4f inverse;
        inverse.SetTRInverse(position, rotation);
        TransformAABB(m_AABB, inverse * localToWorld, info.localAABB);
    }
}

void InstallSkinnedMeshPlayerHooks()
{
    AddClassRegistration(&RegisterClass_SkinnedMeshRenderer);
    // The hook's bool argument is regularPass, so whoever calls the hook chooses between the plain
    // and the cloth pass.
    GetPlayerHooks().meshes.updateAllSkinnedMeshes = &SkinnedMeshRenderer::UpdateAllSkinnedMeshes;
}
