/*
 * Bakes occlusion data for a scene from a cell grid, optional occluder boxes and the renderers of
 * static objects. The entry is validated before the scene is touched; then the hierarchy is
 * flattened, and for a renderer with a usable mesh a world box goes to the bake and a reference
 * into the scene's table. The two are tied by index, so the table and the baked bytes must come
 * from the same run. The first problem ends the bake with the field's path and a message.
 */
#include "Tools/ContentBuilder/ContentOcclusionStep.h"
#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include <cmath>

namespace
{
// On failure the error carries the full path, such as "occlusion.cells.size[1]" for a bad second
// number, and out may already hold the numbers before it.
bool ReadVector(const ContentJson& entry, const char* key, const std::string& field, float out[3],
                ContentOcclusionError& error)
{
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_array() || it->size() != 3)
    {
        error = {field + "." + key, "expected three numbers [x, y, z]"};
        return false;
    }
    for (int a = 0; a < 3; ++a)
    {
        const ContentJson& v = (*it)[size_t(a)];
        if (!v.is_number() || !std::isfinite(v.get<double>()))
        {
            error = {field + "." + key + "[" + std::to_string(a) + "]", "expected a number"};
            return false;
        }
        out[a] = v.get<float>();
    }
    return true;
}

// Adds a parent's renderer ahead of its children's, depth first, which fixes the order in which
// objects are numbered later.
void Gather(Transform& transform, std::vector<MeshRenderer*>& out)
{
    GameObject* go = transform.GetGameObjectPtr();
    if (go)
        if (MeshRenderer* renderer = go->QueryComponent<MeshRenderer>())
            out.push_back(renderer);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            Gather(*child, out);
}
} // namespace

bool BakeContentOcclusion(const ContentJson& entry, const std::vector<GameObject*>& staticRoots, Scene& scene,
                          ContentOcclusionError& error)
{
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() != "cells" && it.key() != "static" && it.key() != "occluders")
        {
            error = {"occlusion." + it.key(), "unknown key (the bake has \"cells\", \"static\", \"occluders\")"};
            return false;
        }
    OcclusionKit::BakeInput input{};
    auto cells = entry.find("cells");
    if (cells == entry.end() || !cells->is_object())
    {
        error = {"occlusion.cells", "expected the cell grid {\"min\": [...], \"max\": [...], \"size\": [...]}"};
        return false;
    }
    if (!ReadVector(*cells, "min", "occlusion.cells", input.gridMin, error) ||
        !ReadVector(*cells, "max", "occlusion.cells", input.gridMax, error) ||
        !ReadVector(*cells, "size", "occlusion.cells", input.cellSize, error))
        return false;

    auto occluders = entry.find("occluders");
    if (occluders != entry.end())
    {
        if (!occluders->is_array())
        {
            error = {"occlusion.occluders", "expected a list of boxes {\"min\": [...], \"max\": [...]}"};
            return false;
        }
        for (size_t i = 0; i < occluders->size(); ++i)
        {
            const std::string field = "occlusion.occluders[" + std::to_string(i) + "]";
            const ContentJson& box = (*occluders)[i];
            if (!box.is_object())
            {
                error = {field, "expected a box {\"min\": [...], \"max\": [...]}"};
                return false;
            }
            OcclusionKit::BakeOccluder occluder{};
            if (!ReadVector(box, "min", field, occluder.min, error) ||
                !ReadVector(box, "max", field, occluder.max, error))
                return false;
            // Equality fails too: min [0, 0, 0] with max [1, 0, 1] is refused on the second axis,
            // so a flat box is no occluder.
            for (int a = 0; a < 3; ++a)
                if (!(occluder.max[a] > occluder.min[a]))
                {
                    error = {field, "a box's maximum must lie above its minimum on every axis"};
                    return false;
                }
            // Elements 0, 5, 10 and 15 are the diagonal of the 4x4 matrix and the braces zeroed
            // the rest, which gives the identity: the box's numbers are taken as world
            // coordinates.
            occluder.localToWorld[0] = occluder.localToWorld[5] = occluder.localToWorld[10] =
                occluder.localToWorld[15] = 1.0f;
            input.occluders.push_back(occluder);
        }
    }

    // The static renderers in hierarchy order; a renderer without a mesh (one a script fills) stays
    // dynamic.
    std::vector<MeshRenderer*> renderers;
    for (GameObject* root : staticRoots)
        if (Transform* transform = root->QueryComponent<Transform>())
            Gather(*transform, renderers);
    // A reference into the scene, so filling it edits the scene directly. Clearing drops the
    // entries of an earlier bake, which would otherwise offset the new indices.
    std::vector<RendererRef>& table = scene.GetPVSObjectsArray();
    table.clear();
    for (MeshRenderer* renderer : renderers)
    {
        GameObject& go = renderer->GetGameObject();
        MeshFilter* filter = go.QueryComponent<MeshFilter>();
        Mesh* mesh = filter ? filter->GetSharedMesh().Get() : nullptr;
        if (mesh == nullptr || mesh->GetBounds().m_Extent == Vector3f::zero)
            continue;
        AABB world;
        TransformAABB(mesh->GetBounds(), go.QueryComponent<Transform>()->GetLocalToWorldMatrix(), world);
        const Vector3f mn = world.m_Center - world.m_Extent;
        const Vector3f mx = world.m_Center + world.m_Extent;
        // The object's number is the table size before the push below, so the first kept renderer
        // is 0 and skipped ones leave no gaps. Swapping the two pushes would make the numbers one
        // too high.
        input.objects.push_back(
            {{mn.x, mn.y, mn.z}, {mx.x, mx.y, mx.z}, int(table.size())});
        table.push_back(RendererRef{renderer->GetInstanceID()});
    }

    std::string reason;
    const std::vector<uint8_t> bytes = OcclusionKit::Bake(input, reason);
    // An empty result is how the bake reports failure, with the explanation in reason.
    if (bytes.empty())
    {
        error = {"occlusion.cells", reason};
        return false;
    }
    dynamic_array<UInt8> data;
    data.assign(bytes.begin(), bytes.end());
    scene.SetPVSData(data);
    return true;
}
