/*
 * Checks on an ES 2.0 device that a mesh's vertex buffer draws correctly and is uploaded again
 * only after an edit. The test builds a one-colour quad, fetches its shared buffer, draws it and
 * reads a pixel back, then counts the GL buffer calls that later fetches make. The last draw shows
 * that the counted upload carried the new colours.
 */
#include "Platform/GLES/GlesApi.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/Tests/MeshTestSupport.h"
#include "Runtime/GfxDevice/opengles20/Tests/GlesTestSupport.h"
#include "Runtime/Shaders/VBO.h"

namespace
{
class MeshOnGles20 : public GlesDeviceFixture
{
};

// A screen-covering quad of one colour, made while the ES 2.0 device is current.
Mesh* ColoredQuad(const ColorRGBAf& color)
{
    Mesh* mesh = NewMesh();
    const Vector3f positions[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    mesh->SetVertices(positions, 4);
    const ColorRGBAf colors[4] = {color, color, color, color};
    mesh->SetColors(colors, 4);
    const int32_t triangles[6] = {0, 1, 2, 0, 2, 3};
    EXPECT_TRUE(mesh->SetTrianglesInt(triangles, 6, 0, false));
    return mesh;
}

void Draw(VBO& vbo)
{
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelColor, kVertexCompColor);
    // The 6 and the 4 are the quad's index and vertex counts, so this helper fits only a mesh made
    // by ColoredQuad.
    vbo.DrawVBO(channels, 0, 6, false, 0, 4, 0);
}
} // namespace

TEST_F(MeshOnGles20, TheSharedBufferIsUploadedOnceAndAgainOnlyAfterAnEdit)
{
    Mesh* mesh = ColoredQuad(ColorRGBAf(1, 0, 0, 1));
    ASSERT_NE(nullptr, mesh->GetVBO());
    uint32_t missing = 0;
    const uint32_t wanted = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);
    VBO* vbo = mesh->GetSharedVBO(wanted, missing);
    ASSERT_NE(nullptr, vbo);
    EXPECT_EQ(0u, missing);
    ClearTo(0, 0, 0, 1);
    Draw(*vbo);
    ExpectPixel(8, 8, {255, 0, 0, 255});

    {
        // Nothing changed: nothing is sent.
        GlesCallCounter counter(GLES());
        counter.Install();
        EXPECT_EQ(vbo, mesh->GetSharedVBO(wanted, missing));
        EXPECT_EQ(0, counter.GetCount(kGlesFunc_BufferData) + counter.GetCount(kGlesFunc_BufferSubData));
        // The counter dies with this block, so the installed table is reset before later GL calls
        // can reach it.
        SetGlesApi(nullptr);
    }
    {
        // New colours: the vertices go again, the indices stay.
        const ColorRGBAf green[4] = {{0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}};
        mesh->SetColors(green, 4);
        GlesCallCounter counter(GLES());
        counter.Install();
        EXPECT_EQ(vbo, mesh->GetSharedVBO(wanted, missing));
        // Both calls are summed because either can carry an upload. A resend of the indices would
        // make the total 2.
        EXPECT_EQ(1, counter.GetCount(kGlesFunc_BufferData) + counter.GetCount(kGlesFunc_BufferSubData));
        SetGlesApi(nullptr);
    }
    ClearTo(0, 0, 0, 1);
    Draw(*vbo);
    ExpectPixel(8, 8, {0, 255, 0, 255});
    DestroyObject(mesh);
}
