/*
 * Carries the stored bounds into the local space of the transform by its position and rotation
 * alone, leaving scale out; without a transform they pass unchanged.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/Graphics/Transform/Transform.h"

AABB ParticleSystemRenderer::ComputeLocalAABB() const
{
    AABB local = m_Bounds;
    GameObject* go = GetGameObjectPtr();
    if (Transform* t = go ? go->QueryComponent<Transform>() : nullptr)
        InverseRotateTranslateAABB(m_Bounds, t->GetPosition(), t->GetRotation(), local);
    return local;
}

void ParticleSystemRenderer::UpdateLocalAABB()
{
    m_TransformInfo.localAABB = ComputeLocalAABB();
}
