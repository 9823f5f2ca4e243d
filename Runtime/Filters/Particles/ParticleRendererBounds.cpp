/*
 * Computes the renderer's world and local boxes, apart from the device code. UpdateTransformInfo
 * refreshes the matrix when the transform is dirty and calls ComputeBounds when the bounds are.
 * ComputeBounds starts from the box kept in the emitter's private info, widens it and derives the
 * other space's box; without an emitter or a valid box both are zero.
 */
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include <cmath>

Matrix4x4f LegacyParticleLocalToWorldNoScale(const Component& component)
{
    const Transform* t = component.QueryComponent<Transform>();
    return t ? t->GetLocalToWorldMatrixNoScale() : Matrix4x4f::identity;
}

Vector3f LegacyParticleInverseTransformDirection(const Component& component, const Vector3f& direction)
{
    const Transform* t = component.QueryComponent<Transform>();
    return t ? t->InverseTransformDirection(direction) : direction;
}

void ParticleRenderer::UpdateTransformInfo()
{
    Transform* transform = QueryComponent<Transform>();
    TransformInfo& info = m_TransformInfo;
    if (m_TransformDirty && transform)
    {
        info.transformType = transform->GetLocalToWorldMatrix(info.worldMatrix);
        info.invScale = 1.0f;
    }
    if (m_BoundsDirty)
        ComputeBounds();
}

void ParticleRenderer::ComputeBounds()
{
    TransformInfo& info = m_TransformInfo;
    ParticleEmitter* emitter = GetEmitter();
    if (!emitter)
    {
        info.worldAABB = info.localAABB = AABB::zero;
        return;
    }
    const PrivateParticleInfo& particleInfo = emitter->GetPrivateInfo();
    MinMaxAABB box = particleInfo.aabb;
    if (!box.IsValid())
    {
        info.worldAABB = info.localAABB = AABB::zero;
        return;
    }
    // In this mode a quad reaches back to a tail that may lie outside the box of the positions, so
    // each tail is added.
    if (stretchParticles == kStretch)
        for (const Particle& p : emitter->GetParticles())
        {
            const float speed2 = SqrMagnitude(p.velocity);
            if (speed2 > 0.00001f)
                box.Encapsulate(p.position -
                                p.velocity * (velocityScale + lengthScale * p.size / std::sqrt(speed2)));
        }
    // Half the diagonal of the largest quad, so that a corner stays inside at any rotation: size 2
    // adds 1.41 on each side.
    const float r = particleInfo.maxParticleSize * 0.7071068f;
    box.min = box.min - Vector3f(r, r, r);
    box.max = box.max + Vector3f(r, r, r);
    Transform* transform = QueryComponent<Transform>();
    const Vector3f position = transform ? transform->GetPosition() : Vector3f::zero;
    const Quaternionf rotation = transform ? transform->GetRotation() : Quaternionf::identity();
    // The box is in the space the particles simulate in, and the other one follows from position
    // and rotation alone.
    if (particleInfo.useWorldSpace)
    {
        info.worldAABB = AABBFromMinMaxAABB(box);
        InverseRotateTranslateAABB(info.worldAABB, position, rotation, info.localAABB);
    }
    else
    {
        info.localAABB = AABBFromMinMaxAABB(box);
        RotateTranslateAABB(info.localAABB, position, rotation, info.worldAABB);
    }
}
