/*
 * Builds a visible list in stages and keeps the order between them. Cull lets the scene call
 * CullCallback for each node that passes, which appends to the output and to handle arrays running
 * parallel to it; then the will-render messages go out, and last the list is compacted and
 * transform data copied. The handles tie entries back to scene nodes, so removals made by message
 * receivers can be noticed. A process-wide set of live cullers lets FlushAll empty their lists.
 */
#include "Runtime/Camera/Culler.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Camera/LODManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include <set>

namespace
{
const char* const kCullerSource = "Runtime/Camera/Culler";
const char* const kFlushWhileRendering = "Flushing Culler but we havent completed rendering. Are you setting "
                                         "material.shader inside of a Render call?";

// A negative handle, as intermediate renderers have, is never pending removal. The range check
// comes first because GetRendererNode is indexed with h.
bool IsPendingRemoval(Scene* scene, SceneHandle h)
{
    return scene && h >= 0 && h < scene->GetNumRenderers() && scene->GetRendererNode(h).pendingRemoval;
}

std::set<Culler*>& AllCullers()
{
    static std::set<Culler*> cullers;
    return cullers;
}
} // namespace

int& GetCullingOrRenderingInProgress()
{
    static int counter = 0;
    return counter;
}

Culler::Culler() : m_WillRender(kMemSTL)
{
    AllCullers().insert(this);
}

Culler::~Culler()
{
    Flush();
    AllCullers().erase(this);
}

// The handle is the node's index in the scene's array: a node at m_SceneNodes + 5 gets handle 5,
// and one stored outside that array gets the invalid handle. Every push to a list is paired with a
// push to its handle list, since Cull reads both with the same index.
bool Culler::CullCallback(void* userData, const SceneNode& node, const AABB&)
{
    Culler& culler = *static_cast<Culler*>(userData);
    const bool inScene =
        &node >= culler.m_SceneNodes && &node < culler.m_SceneNodes + culler.m_SceneNodeCount;
    const SceneHandle handle = inScene ? SceneHandle(&node - culler.m_SceneNodes) : kInvalidSceneHandle;
    if (!node.skipWillRender && node.wantsWillRender)
    {
        culler.m_WillRender.push_back(node.renderer);
        culler.m_WillRenderHandles.push_back(handle);
    }
    VisibleNode visible;
    visible.renderer = node.renderer;
    visible.lodFade = GetLODManager().GetLODFade(node.lodGroup, node.lodIndexMask);
    culler.m_Output->push_back(visible);
    culler.m_OutputHandles.push_back(handle);
    return true;
}

void Culler::Cull(const CullingParameters& parameters, std::vector<IntermediateRenderer*>* intermediate,
                  VisibleNodes& output)
{
    int& inProgress = GetCullingOrRenderingInProgress();
    ++inProgress;
    // Checked before the lists are cleared, so a nested call leaves the outer run's data intact.
    // The counter is lowered again here to stay balanced on this early return.
    if (m_InCull)
    {
        LogMessage("Recursive culling with the same camera is not possible", 0, kCullerSource, 114, kLogModeError);
        --inProgress;
        return;
    }
    m_Output = &output;
    m_InCull = true;
    m_WillRender.clear();
    m_WillRenderHandles.clear();
    m_OutputHandles.clear();
    output.clear();

    Scene* scene = GetScenePtr();
    if (parameters.cullingMask != 0 && scene)
    {
        CullingParameters local = parameters;
        // The address of node 0 is taken only when there is one. Base and count serve CullCallback
        // during CullScene and are reset right after it.
        m_SceneNodes = scene->GetNumRenderers() ? &scene->GetRendererNode(0) : nullptr;
        m_SceneNodeCount = scene->GetNumRenderers();
        scene->CullScene(local, &CullCallback, this, intermediate);
        m_SceneNodes = nullptr;
        m_SceneNodeCount = 0;
    }

    if (scene)
        scene->SetPreventAddRemoveRenderer(true);
    for (size_t i = 0; i < m_WillRender.size(); ++i)
    {
        // A renderer destroyed by an earlier receiver is pending removal: it is no longer told.
        if (IsPendingRemoval(scene, m_WillRenderHandles[i]))
            continue;
        if (Component* component = m_WillRender[i]->GetRendererComponent())
            component->SendMessage(kOnWillRenderObject);
    }
    if (scene)
        scene->SetPreventAddRemoveRenderer(false);

    // Renderers removed during the messages leave the list before their (possibly freed) data is read.
    size_t kept = 0;
    // Compacts in place: kept never exceeds i, so no unread entry is overwritten. With A, B, C and
    // B pending removal, C moves to index 1 and the list shrinks to 2.
    for (size_t i = 0; i < output.size(); ++i)
    {
        if (IsPendingRemoval(scene, m_OutputHandles[i]))
            continue;
        VisibleNode& node = output[kept++];
        node = output[i];
        node.renderer->UpdateTransformInfoIfDirty();
        node.transformInfo = node.renderer->GetTransformInfo();
    }
    output.resize(kept);
    m_OutputHandles.clear();

    m_InCull = false;
    --inProgress;
}

// m_Output still points at the caller's list after Cull returns, and the destructor flushes too,
// so that list must outlive the culler. Before the first Cull there is nothing to clear.
void Culler::Flush()
{
    if (m_Output == nullptr)
        return;
    if (GetCullingOrRenderingInProgress() > 0 && !m_Output->empty())
        LogMessage(kFlushWhileRendering, 0, kCullerSource, 100, kLogModeError);
    m_Output->clear();
}

void Culler::FlushAll()
{
    if (GetCullingOrRenderingInProgress() > 0)
        LogMessage(kFlushWhileRendering, 0, kCullerSource, 163, kLogModeError);
    for (Culler* culler : AllCullers())
        culler->Flush();
    if (Scene* scene = GetScenePtr())
    {
        scene->NotifyInvisible();
        scene->ClearVisibility();
    }
}
