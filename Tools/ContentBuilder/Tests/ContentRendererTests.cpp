/*
 * Builds a level with a textureless quad, loads its renderer, filter and lightmap settings from
 * mainData, and draws the quad through the batch renderer into a GLES target. Mesh, material and
 * shader are reached through the loaded components, so a reference broken by the build shows up
 * before the draw. The final pixel checks then tie the material's colour and the mesh's extent to
 * what is on the target.
 */
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Tests/RendererGles.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Graphics/BatchRenderer.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"
#include <memory>

namespace
{
// Cull Off draws the quad whichever way it winds. The pass colour comes from the material's
// _Color, whose default is white, so a green pixel proves that the material's own value arrived.
const char kShaderText[] = "Shader \"Kit/Plain\" { Properties { _Color (\"C\", Color) = (1, 1, 1, 1) }"
                           " SubShader { Pass { Cull Off Color [_Color] } } }";

// A quad over the middle of the view.
const char kQuad[] = "v -0.5 -0.5 0\nv 0.5 -0.5 0\nv 0.5 0.5 0\nv -0.5 0.5 0\nf 1 2 3\nf 1 3 4\n";

// The quad, a material of one colour, and the game object showing it.
const char kLevel[] = R"({"objects": [
  {"class": "Material", "name": "Paint", "m_Shader": "shaders/Plain.shader", "colors": {"_Color": [0, 1, 0, 1]}},
  {"name": "Sign", "components": [{"class": "Transform"}, {"class": "MeshFilter", "m_Mesh": "meshes/quad.obj"},
    {"class": "MeshRenderer", "m_Materials": ["#Paint"], "m_LightmapIndex": 1}]}],
  "managers": {"LightmapSettings": {"m_LightmapsMode": 2}}})";

TEST_F(ContentTest, ALevelsMeshRendererIsDrawnThroughTheBatchList)
{
    WriteSource("project.json", ProjectWithLevels({"levels/Sign.json"}));
    WriteSource("shaders/Plain.shader", kShaderText);
    WriteSource("meshes/quad.obj", kQuad);
    WriteSource("levels/Sign.json", kLevel);
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    RendererGlesTarget target;
    ASSERT_TRUE(target.IsReady());
    MeshRenderer* renderer = nullptr;
    MeshFilter* filter = nullptr;
    LightmapSettings* lightmaps = nullptr;
    // The scan starts at 1 because managers such as LightmapSettings have low IDs, while scene
    // objects start at 1000. The first match of each type is kept.
    for (int localID = 1; localID < 2000; ++localID)
    {
        Object* o = Load("mainData", localID);
        if (!o)
            continue;
        if (!renderer && o->IsDerivedFrom(ClassID(MeshRenderer)))
            renderer = static_cast<MeshRenderer*>(o);
        if (!filter && o->IsDerivedFrom(ClassID(MeshFilter)))
            filter = static_cast<MeshFilter*>(o);
        if (!lightmaps && o->IsDerivedFrom(ClassID(LightmapSettings)))
            lightmaps = static_cast<LightmapSettings*>(o);
    }
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(lightmaps, nullptr);
    EXPECT_EQ(lightmaps->GetLightmapsMode(), 2);
    EXPECT_EQ(renderer->GetLightmapIndex(), 1);
    Mesh* mesh = filter->GetSharedMesh().Get();
    ASSERT_NE(mesh, nullptr);
    // The two triangles name six corners but share vertices 1 and 3, so the mesh has four
    // vertices.
    EXPECT_EQ(mesh->GetVertexCount(), 4u);
    EXPECT_EQ(renderer->GetCachedMesh(), mesh);
    Material* material = renderer->GetMaterial(0).Get();
    ASSERT_NE(material, nullptr);

    const float white[4] = {1, 1, 1, 1};
    target.ResetDrawState(white);
    target.Clear(0, 0, 0);
    // SetPass comes first because Add needs the channels it returns; the transform info is
    // refreshed before its world matrix is read.
    const ChannelAssigns* channels = material->SetPass(0);
    ASSERT_NE(channels, nullptr);
    renderer->UpdateTransformInfoIfDirty();
    BatchRenderer batch;
    batch.Add(*renderer, renderer->GetSubsetIndex(0), channels, renderer->GetTransformInfo().worldMatrix,
              renderer->GetTransformInfo().transformType);
    // Counted after Add, so the one extra draw call must come from Flush.
    const int drawsBefore = target.Device().GetFrameStats().drawCalls;
    batch.Flush();
    EXPECT_EQ(target.Device().GetFrameStats().drawCalls, drawsBefore + 1);
    EXPECT_EQ(target.Pixel(8, 8), 0xFF00FF00u);
    // This pixel lies outside the quad and keeps the opaque black of the clear.
    EXPECT_EQ(target.Pixel(1, 1), 0xFF000000u);
}
} // namespace
