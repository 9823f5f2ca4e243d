/*
 * Connects the GUI services to Font assets and to Mesh objects that hold laid-out text.
 * InstallFontPlayerHooks places one static layer over the services already installed, and a font
 * lookup this layer cannot answer goes on to the inner one. SetMaterialPass remembers the pass's
 * channel assignments and DrawTextMesh draws with them, so the pass has to be set before the mesh
 * is drawn.
 */
#include "Runtime/Filters/Misc/FontPlayerHooks.h"
#include "External/hueframe/Library/ChannelAssigns.h"
#include "External/hueframe/Library/ShaderChannels.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GUI/GUIServices.h"
#include "Runtime/Graphics/DrawUtil.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Shaders/Material.h"

#include <vector>

namespace
{
Mesh* FindMesh(int instanceID)
{
    // An ID that belongs to another type of object gives null, which the callers treat as nothing
    // to do.
    return dynamic_cast<Mesh*>(PPtrBase::Dereference(instanceID));
}

// Fonts and the GUI text meshes (hidden run-time meshes drawn as sub-mesh 0) over the services installed
// before (the shaders' and textures').
class FontGUIServices : public GUIServicesLayer
{
public:
    // Before any pass is set, position and texture coordinates feed the vertex and the first coordinate.
    FontGUIServices()
    {
        m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        m_Channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    }

    GUIFont* FindFont(int instanceID) override
    {
        if (Font* font = dynamic_cast<Font*>(PPtrBase::Dereference(instanceID)))
            return font;
        return inner->FindFont(instanceID);
    }

    int CreateTextMesh() override
    {
        Mesh* mesh = Object::Produce<Mesh>();
        // The mesh is made in code and not loaded, so both set-up steps are called by hand. It
        // lives until its ID is passed to DestroyTextMesh.
        mesh->Reset();
        mesh->FinishLoading(kInstantiateOrCreateFromCode);
        mesh->SetHideFlags(kHideAndDontSave);
        return mesh->GetInstanceID();
    }

    void SetTextMeshData(int id, const TextVertex* vertices, int vertexCount, const uint16_t* indices,
                         int indexCount) override
    {
        Mesh* mesh = FindMesh(id);
        if (mesh == nullptr || vertexCount < 0 || indexCount < 0)
            return;
        // The buffers are members so that their capacity is reused from one text to the next.
        m_Positions.resize(size_t(vertexCount));
        m_Uvs.resize(size_t(vertexCount));
        for (int i = 0; i < vertexCount; i++)
        {
            m_Positions[size_t(i)] = Vector3f(vertices[i].x, vertices[i].y, vertices[i].z);
            m_Uvs[size_t(i)] = Vector2f(vertices[i].u, vertices[i].v);
        }
        // The old contents go first, then the vertices, and the sub-mesh must exist before
        // triangles are stored at index 0.
        mesh->Clear();
        mesh->SetVertices(m_Positions.data(), m_Positions.size());
        mesh->SetUv(0, m_Uvs.data(), m_Uvs.size());
        mesh->SetSubMeshCount(1);
        mesh->SetTrianglesShort(indices, size_t(indexCount), 0, false);
    }

    void DrawTextMesh(int id, int /*pass*/) override
    {
        if (Mesh* mesh = FindMesh(id))
            DrawMeshSubset(m_Channels, *mesh, 0);
    }

    void DestroyTextMesh(int id) override
    {
        if (Mesh* mesh = FindMesh(id))
            DestroySingleObject(mesh);
    }

    // The pass's channel assignments are kept for the text meshes drawn with it.
    int SetMaterialPass(int material, int pass) override
    {
        // When the material is missing or the pass yields no assignments, those of the last
        // successful pass stay in force.
        if (Material* m = PPtr<Material>(material).Get())
            if (const ChannelAssigns* channels = m->SetPass(pass))
                m_Channels = *channels;
        return pass;
    }

private:
    ChannelAssigns m_Channels;
    std::vector<Vector3f> m_Positions;
    std::vector<Vector2f> m_Uvs;
};

FontGUIServices s_GUIServices;
} // namespace

void RegisterFontClasses()
{
    RegisterClass_Font();
}

void InstallFontPlayerHooks()
{
    AddClassRegistration(&RegisterFontClasses);
    InstallGUIServicesLayer(s_GUIServices);
}
