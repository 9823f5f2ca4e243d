#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

class Component;

// What the light and rendering code reads of a component's transform, kept apart from the transform's
// header (its transform-type bits differ from the graphics device's).
Vector3f GetComponentPosition(const Component& component);
Vector3f GetComponentDirection(const Component& component, const Vector3f& localDirection);
Matrix4x4f GetComponentWorldToLocalNoScale(const Component& component);
Matrix4x4f GetComponentLocalToWorldNoScale(const Component& component);
