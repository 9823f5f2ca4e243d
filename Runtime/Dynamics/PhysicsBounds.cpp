#include "Runtime/Dynamics/PhysicsBounds.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"

bool CalculateLocalAABB(GameObject& go, Vector3f& center, Vector3f& extents)
{
    center = extents = Vector3f(0, 0, 0);
    MeshFilter* filter = go.QueryComponent<MeshFilter>();
    Mesh* mesh = filter ? filter->GetSharedMesh().Get() : nullptr;
    if (mesh == nullptr)
        return false;
    center = mesh->GetBounds().GetCenter();
    extents = mesh->GetBounds().GetExtent();
    return true;
}
