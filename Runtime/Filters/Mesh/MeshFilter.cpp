/*
 * Holds a game object's mesh and passes it on to the mesh renderer beside it. A mesh set by code,
 * loaded data and a newly added component each lead to the same hand-over, and a game object or
 * renderer that is absent is skipped.
 */
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Serialize/Renamings.h"

IMPLEMENT_CLASS_FULL(MeshFilter, &MeshFilter::InitializeClass, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(MeshFilter)

MeshFilter::MeshFilter(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

void MeshFilter::InitializeClass()
{
    // Data stored as m_LodMesh or PPtr<LodMesh> loads as m_Mesh and PPtr<Mesh>.
    RegisterFieldRenaming("MeshFilter", "m_LodMesh", "m_Mesh");
    RegisterTypeRenaming("PPtr<LodMesh>", "PPtr<Mesh>");
    REGISTER_MESSAGE_VOID(MeshFilter, kOnDidAddComponent, AssignMeshToRenderer);
}

void MeshFilter::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    if (GameObject* go = GetGameObjectPtr())
        if (MeshRenderer* renderer =
                static_cast<MeshRenderer*>(go->QueryComponentExactClass(ClassID(MeshRenderer))))
            renderer->SetSharedMesh(m_Mesh);
}

void MeshFilter::AssignMeshToRenderer()
{
    GameObject* go = GetGameObjectPtr();
    if (!go)
        return;
    MeshRenderer* renderer = static_cast<MeshRenderer*>(go->QueryComponentExactClass(ClassID(MeshRenderer)));
    if (renderer && renderer->GetSharedMesh() != m_Mesh)
        renderer->SetSharedMesh(m_Mesh);
}

void MeshFilter::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    AssignMeshToRenderer();
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* mesh = Mesh::GetInstantiatedMesh(m_Mesh.Get(), this);
    // A copy that differs from the shared mesh replaces it here and in the renderer, so both show
    // the same copy.
    if (PPtr<Mesh>(mesh) != m_Mesh)
        SetSharedMesh(mesh);
    return mesh;
}
