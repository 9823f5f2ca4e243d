/*
 * Creates a game object from the table row of the requested type, then fills in its components.
 * The mesh and material are fetched as built-in resources and handed over through the level
 * loading hooks; where a hook is not set, that step is skipped and the object is still returned.
 */
#include "Runtime/Misc/CreatePrimitive.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/LevelLoadingHooks.h"

namespace
{
struct PrimitiveEntry
{
    const char* name;
    const char* collider;
    const char* mesh;
};

// Indexed by PrimitiveType, so the rows must keep the enum's order: type 2 gives "Cylinder", which
// uses a capsule collider.
const PrimitiveEntry kPrimitives[] = {
    {"Sphere", "SphereCollider", "New-Sphere.fbx"},      {"Capsule", "CapsuleCollider", "New-Capsule.fbx"},
    {"Cylinder", "CapsuleCollider", "New-Cylinder.fbx"}, {"Cube", "BoxCollider", "Cube.fbx"},
    {"Plane", "MeshCollider", "New-Plane.fbx"},
};
} // namespace

GameObject* CreatePrimitive(int type)
{
    if (type < 0 || type > kPrimitivePlane)
        return nullptr;
    const PrimitiveEntry& entry = kPrimitives[type];
    GameObject* go =
        CreateGameObjectWithComponents(entry.name, "MeshFilter", entry.collider, "MeshRenderer", nullptr);
    if (go == nullptr)
        return nullptr;
    LevelLoadingHooks& hooks = GetLevelLoadingHooks();

    if (Component* filter = go->QueryComponentDerivedFrom(ClassID(MeshFilter)))
    {
        Object* mesh = GetResourceManager().GetResource(ClassID(Mesh), entry.mesh);
        if (mesh != nullptr && hooks.setSharedMesh)
            hooks.setSharedMesh(*filter, mesh);
    }
    // Looked up by the base class, so one branch serves each collider named in the table.
    if (Component* collider = go->QueryComponentDerivedFrom(ClassID(Collider)))
    {
        ResetObjectToDefaults(*collider);
    }
    if (Component* renderer = go->QueryComponentDerivedFrom(ClassID(Renderer)))
    {
        Object* material = GetResourceManager().GetResource(ClassID(Material), "Default-Diffuse.mat");
        if (hooks.setMaterial)
            hooks.setMaterial(*renderer, 0, material);
    }
    return go;
}
