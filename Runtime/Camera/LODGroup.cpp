/*
 * Ties a level-of-detail group to the manager's slot table and to the scene nodes of its
 * renderers. Registering takes a slot, then claims the renderers listed in the levels and writes
 * the slot index and a level bit mask into their nodes; unregistering clears those nodes and gives
 * the slot back. The slot index steers it all: -1 means unregistered, 0 registered while disabled,
 * and a positive value names a live slot.
 */
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Camera/LODManager.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS_FULL(LODGroup, &LODGroup::InitializeClass, &LODGroup::CleanupClass)
IMPLEMENT_OBJECT_SERIALIZE(LODGroup)

BaseRenderer* GetBaseRendererOf(Object* object)
{
    return dynamic_cast<BaseRenderer*>(object);
}

void LODGroup::InitializeClass()
{
    CreateLODManager();
    REGISTER_MESSAGE(LODGroup, kOnTransformChanged, OnTransformChanged, int, kIntMessageParameter);
}

void LODGroup::CleanupClass()
{
    DeleteLODManager();
}

LODGroup::LODGroup(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_LocalReferencePoint(0.0f, 0.0f, 0.0f), m_Size(1.0f), m_LODGroupIndex(-1),
      m_Enabled(true), m_ScreenRelativeTransitionHeight(0.0f)
{
}

LODGroup::~LODGroup()
{
    Unregister();
}

void LODGroup::Reset()
{
    Super::Reset();
    m_LocalReferencePoint = Vector3f(0.0f, 0.0f, 0.0f);
    m_Size = 1.0f;
    m_ScreenRelativeTransitionHeight = 0.0f;
    m_LODs.clear();
}

void LODGroup::SmartReset()
{
    // With a world size of 1 these heights end the levels at distances 1.67, 3.33 and 10, as the
    // manager divides size by height.
    m_LODs.assign(3, LOD());
    m_LODs[0].screenRelativeHeight = 0.6f;
    m_LODs[1].screenRelativeHeight = 0.3f;
    m_LODs[2].screenRelativeHeight = 0.1f;
}

void LODGroup::CheckConsistency()
{
    Super::CheckConsistency();
    // The manager keeps a group's level mask in 8 bits, so a ninth level could not be represented.
    if (m_LODs.size() > kMaximumLODLevels)
        m_LODs.resize(kMaximumLODLevels);
}

void LODGroup::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Loading may have replaced the levels of a registered group. Releasing works from m_Renderers
    // rather than the levels, so the old claims are still found, and no second slot is taken.
    Unregister();
    if (IsActive())
        Register();
}

void LODGroup::Deactivate(int mode)
{
    Super::Deactivate(mode);
    Unregister();
}

Vector3f LODGroup::GetWorldReferencePoint() const
{
    const Transform* transform = QueryComponent<Transform>();
    return transform ? transform->TransformPoint(m_LocalReferencePoint) : m_LocalReferencePoint;
}

float LODGroup::GetWorldSize() const
{
    const Transform* transform = QueryComponent<Transform>();
    if (!transform)
        return m_Size;
    // Mirrored axes count by magnitude and the largest axis wins: scale (-2, 1, 3) with size 1
    // gives 3.
    const Vector3f scale = Abs(transform->GetWorldScaleLossy());
    return m_Size * std::max(scale.x, std::max(scale.y, scale.z));
}

void LODGroup::Register()
{
    if (m_Enabled)
        GetLODManager().AddLODGroup(*this, GetWorldReferencePoint(), GetWorldSize());
    else
        m_LODGroupIndex = 0;
    // Must follow the index assignment above, because the index is copied into the renderer nodes.
    AssignRenderers();
}

void LODGroup::Unregister()
{
    if (m_LODGroupIndex == -1)
        return;
    ClearRenderers();
    // Index 0 is the manager's shared empty slot, so a disabled group has nothing to remove there.
    if (m_LODGroupIndex != 0)
        GetLODManager().RemoveLODGroup(*this);
    else
        m_LODGroupIndex = -1;
}

void LODGroup::AssignRenderers()
{
    Scene* scene = GetScenePtr();
    for (size_t level = 0; level < m_LODs.size(); ++level)
    {
        // A renderer listed in levels 0 and 1 is claimed with mask 1, then widened to 3 by the
        // last branch.
        const UInt32 bit = 1u << level;
        for (const LODRenderer& entry : m_LODs[level].renderers)
        {
            Object* object = PPtr<Object>(entry.renderer.instanceID).Get();
            BaseRenderer* renderer = GetBaseRendererOf(object);
            if (!renderer)
                continue;
            const SceneHandle handle = renderer->GetSceneHandle();
            // A renderer outside the scene is still claimed, though it has no node to write to.
            const bool inScene = scene && handle >= 0 && handle < scene->GetNumRenderers();
            LODGroup* owner = renderer->GetLODGroup();
            if (owner == nullptr)
            {
                renderer->SetLODGroup(this);
                if (inScene)
                {
                    scene->GetRendererNode(handle).lodGroup = m_LODGroupIndex;
                    scene->GetRendererNode(handle).lodIndexMask = bit;
                }
                m_Renderers.push_back(renderer);
            }
            else if (owner != this)
            {
                // The first group to claim a renderer keeps it; this group neither lists it nor
                // touches its node.
                LogMessage(
                    FormatString("Renderer '%s' is registered with more than one LODGroup ('%s' and '%s').",
                                 object->GetName(), GetName(), owner->GetName()),
                    0, "Runtime/Camera/LODGroup", 202, kLogModeWarning, object->GetInstanceID());
            }
            else if (inScene)
                scene->GetRendererNode(handle).lodIndexMask |= bit;
        }
    }
}

void LODGroup::ClearRenderers()
{
    Scene* scene = GetScenePtr();
    for (BaseRenderer* renderer : m_Renderers)
    {
        renderer->SetLODGroup(nullptr);
        const SceneHandle handle = renderer->GetSceneHandle();
        if (scene && handle >= 0 && handle < scene->GetNumRenderers())
        {
            scene->GetRendererNode(handle).lodGroup = 0;
            scene->GetRendererNode(handle).lodIndexMask = 0;
        }
    }
    m_Renderers.clear();
}

// Rebuilds the mask from the levels by instance ID instead of reading the node, so it also answers
// for a renderer that has none yet. A renderer found in no level gets mask 0.
void LODGroup::GetLODGroupIndexAndMask(BaseRenderer& renderer, int& outIndex, UInt32& outMask) const
{
    outIndex = m_LODGroupIndex;
    outMask = 0;
    Component* component = renderer.GetRendererComponent();
    const int id = component ? component->GetInstanceID() : 0;
    for (size_t level = 0; level < m_LODs.size(); ++level)
        for (const LODRenderer& entry : m_LODs[level].renderers)
            if (entry.renderer.instanceID == id)
                outMask |= 1u << level;
}

// Drops just the list entry, by overwriting it with the last one, so order is not kept. The
// renderer's own group pointer and its node stay as they are.
void LODGroup::RemoveRenderer(BaseRenderer& renderer)
{
    auto it = std::find(m_Renderers.begin(), m_Renderers.end(), &renderer);
    if (it == m_Renderers.end())
        return;
    *it = m_Renderers.back();
    m_Renderers.pop_back();
}

void LODGroup::SetLODGroupIndex(int index)
{
    m_LODGroupIndex = index;
    Scene* scene = GetScenePtr();
    if (!scene)
        return;
    // The manager calls this when it moves the group to another slot. Level masks in the nodes
    // stay valid, since a move does not alter the levels.
    for (BaseRenderer* renderer : m_Renderers)
    {
        const SceneHandle handle = renderer->GetSceneHandle();
        if (handle >= 0 && handle < scene->GetNumRenderers())
            scene->GetRendererNode(handle).lodGroup = index;
    }
}

void LODGroup::OnTransformChanged(int mask)
{
    if (m_LODGroupIndex <= 0)
        return;
    // Without bit 8 in the mask the size is taken as unchanged: the level distances are kept and
    // just the point moves.
    if (mask & 8)
        GetLODManager().UpdateLODGroup(m_LODGroupIndex, *this, GetWorldReferencePoint(), GetWorldSize());
    else
        GetLODManager().UpdateReferencePoint(m_LODGroupIndex, GetWorldReferencePoint());
}
