/*
 * Follows one GUI text mesh through the installed services: it is created, filled, drawn, filled
 * again and destroyed. The services hand out an id, and the test looks up the object behind it to
 * check the stored data. The drawing is checked through the call log of the test device.
 */
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Misc/FontPlayerHooks.h"
#include "Runtime/Filters/Misc/Tests/FontTestSupport.h"
#include "Runtime/GUI/GUIServices.h"

#include <algorithm>

TEST_F(FontTest, GUITextMeshesAreHiddenMeshesDrawnAsTheirFirstSubMesh)
{
    InstallFontPlayerHooks();
    GUIServices& services = GetGUIServices();
    const int id = services.CreateTextMesh();
    Mesh* mesh = dynamic_cast<Mesh*>(Object::IDToPointerThreadSafe(id));
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(13, mesh->GetHideFlags());

    // The indices name only vertices 0 to 3. The fifth vertex therefore counts in the mesh's total
    // of 5 but lies outside the range that the draw covers.
    const TextVertex vertices[] = {
        {0, 0, 0, 0, 1}, {8, 0, 0, 1, 1}, {8, -12, 0, 1, 0}, {0, -12, 0, 0, 0}, {9, 0, 0, 0, 0}};
    const uint16_t indices[] = {1, 2, 0, 2, 3, 0};
    services.SetTextMeshData(id, vertices, 5, indices, 6);
    ASSERT_EQ(5u, mesh->GetVertexCount());
    ASSERT_EQ(1u, mesh->GetSubMeshCount());
    EXPECT_EQ(6u, mesh->GetSubMesh(0).indexCount);
    Vector3f positions[5];
    Vector2f uvs[5];
    mesh->GetVertices(positions);
    mesh->GetUv(0, uvs);
    EXPECT_EQ(Vector3f(8, -12, 0), positions[2]);
    EXPECT_EQ(Vector2f(1, 0), uvs[2]);

    // Drawn from the mesh's buffer: sub-mesh 0 (the four vertices it uses), position and first texture
    // coordinates.
    m_Device->ClearCalls();
    services.DrawTextMesh(id, 0);
    const auto& calls = m_Device->GetCalls();
    const auto draw = std::find_if(calls.begin(), calls.end(),
                                   [](const std::string& c) { return c.find("VBO.DrawVBO") == 0; });
    ASSERT_NE(calls.end(), draw);
    EXPECT_EQ("VBO.DrawVBO 34 0 6 0 0 4 0", *draw);

    // New data replaces the old.
    services.SetTextMeshData(id, vertices, 4, indices, 3);
    EXPECT_EQ(4u, mesh->GetVertexCount());
    EXPECT_EQ(3u, mesh->GetSubMesh(0).indexCount);

    services.DestroyTextMesh(id);
    EXPECT_EQ(nullptr, Object::IDToPointerThreadSafe(id));
    // The services are reached through a global accessor, so they are cleared once the mesh is
    // gone.
    SetGUIServices(nullptr);
}
