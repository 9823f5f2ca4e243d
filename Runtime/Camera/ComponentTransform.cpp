/*
 * Each function looks up the component's Transform and returns the result by value, so callers
 * need no null check: without a Transform they get a zero position, an identity matrix or their
 * own input back.
 */
#include "Runtime/Camera/ComponentTransform.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"

Vector3f GetComponentPosition(const Component& component)
{
    const Transform* transform = component.QueryComponent<Transform>();
    return transform ? transform->GetPosition() : Vector3f::zero;
}

// The identity fallback of this function is the input itself: without a Transform, (0, 0, 1) comes
// back as (0, 0, 1).
Vector3f GetComponentDirection(const Component& component, const Vector3f& localDirection)
{
    const Transform* transform = component.QueryComponent<Transform>();
    return transform ? transform->TransformDirection(localDirection) : localDirection;
}

Matrix4x4f GetComponentWorldToLocalNoScale(const Component& component)
{
    const Transform* transform = component.QueryComponent<Transform>();
    return transform ? transform->GetWorldToLocalMatrixNoScale() : Matrix4x4f::identity;
}

Matrix4x4f GetComponentLocalToWorldNoScale(const Component& component)
{
    const Transform* transform = component.QueryComponent<Transform>();
    return transform ? transform->GetLocalToWorldMatrixNoScale() : Matrix4x4f::identity;
}
