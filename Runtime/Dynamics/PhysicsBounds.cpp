/*
 * Splits the box found for the object into centre and extents, writing zero to both on failure.
 */
#include "Runtime/Dynamics/PhysicsBounds.h"
#include "Runtime/Filters/GameObjectBounds.h"

bool CalculateLocalAABB(GameObject& go, Vector3f& center, Vector3f& extents)
{
    AABB box;
    const bool found = GetLocalBoundsOfGameObject(go, box);
    center = found ? box.GetCenter() : Vector3f(0, 0, 0);
    extents = found ? box.GetExtent() : Vector3f(0, 0, 0);
    return found;
}
