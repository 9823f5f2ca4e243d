/*
 * Answers both queries through one order of fallback, so the world and the local box describe the
 * same geometry. A renderer's box comes from the renderer, while a filter's mesh box is placed by
 * the game object's transform, or by a default-constructed matrix when there is none.
 */
#include "Runtime/Filters/GameObjectBounds.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Graphics/Transform/Transform.h"

namespace
{
Renderer* DrawableRenderer(GameObject& go)
{
    Renderer* renderer = static_cast<Renderer*>(go.QueryComponentDerivedFrom(ClassID(Renderer)));
    return renderer && renderer->IsActiveAndDrawable() ? renderer : nullptr;
}

Mesh* FilterMesh(GameObject& go)
{
    MeshFilter* filter = static_cast<MeshFilter*>(go.QueryComponentDerivedFrom(ClassID(MeshFilter)));
    return filter ? filter->GetSharedMesh().Get() : nullptr;
}
} // namespace

bool GetWorldBoundsOfGameObject(GameObject& go, AABB& out)
{
    if (Renderer* renderer = DrawableRenderer(go))
    {
        renderer->GetWorldAABB(out);
        return true;
    }
    if (Mesh* mesh = FilterMesh(go))
    {
        Transform* transform = go.QueryComponent<Transform>();
        const Matrix4x4f matrix = transform ? transform->GetLocalToWorldMatrix() : Matrix4x4f();
        TransformAABB(mesh->GetBounds(), matrix, out);
        return true;
    }
    out = AABB::zero;
    return false;
}

bool GetLocalBoundsOfGameObject(GameObject& go, AABB& out)
{
    if (Renderer* renderer = DrawableRenderer(go))
    {
        // Has to run before GetTransformInfo, so that the local box and the world matrix read from
        // it are current.
        renderer->UpdateTransformInfoIfDirty();
        const TransformInfo& info = renderer->GetTransformInfo();
        Transform* transform = go.QueryComponent<Transform>();
        const Matrix4x4f worldToLocal = transform ? transform->GetWorldToLocalMatrix() : Matrix4x4f();
        // Goes from the renderer's local space to world and back into the transform's space, which
        // holds even where the renderer's world matrix differs from the transform's.
        TransformAABB(info.localAABB, worldToLocal * info.worldMatrix, out);
        return true;
    }
    if (Mesh* mesh = FilterMesh(go))
    {
        out = mesh->GetBounds();
        return true;
    }
    out = AABB::zero;
    return false;
}
