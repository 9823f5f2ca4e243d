/*
 * Draws coloured cubes through the mesh renderer on a real GLES device and compares the pixels
 * read back. The fixture makes the target, then the world, and sets a plain draw state in which
 * vertex colours reach the framebuffer. With identity view and projection, world x and y are clip
 * coordinates, so a coordinate c falls at pixel (c + 1) * 8.
 */
#include "Runtime/Filters/Tests/RendererGles.h"
#include "Runtime/Filters/Tests/RendererTestSupport.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Graphics/BatchRenderer.h"
#include <gtest/gtest.h>
#include <memory>

namespace
{
const uint32_t kBlack = 0xFF000000u;

struct GlesRendererTest : ::testing::Test
{
    void SetUp() override
    {
        target = std::make_unique<RendererGlesTarget>();
        ASSERT_TRUE(target->IsReady());
        world = std::make_unique<RendererWorld>();
        const float white[4] = {1, 1, 1, 1};
        target->ResetDrawState(white);
        channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        channels.Bind(kShaderChannelColor, kVertexCompColor);
    }
    void TearDown() override
    {
        // The world goes first, so its meshes and renderers are destroyed while the device and
        // context still exist.
        world.reset();
        target.reset();
    }
    Mesh* ColouredCube(float half, const ColorRGBAf& colour)
    {
        Mesh* mesh = world->MakeMesh();
        FillCube(*mesh, Vector3f::zero, half);
        // The colours are sized from the vertex count, so the cube must be filled first; it gives
        // 24 entries.
        std::vector<ColorRGBAf> colours(mesh->GetVertexCount(), colour);
        mesh->SetColors(colours.data(), colours.size());
        return mesh;
    }
    std::vector<uint32_t> Frame() const
    {
        std::vector<uint32_t> pixels;
        // Rows run from y = 0, so pixel (x, y) is at index y * 16 + x.
        for (int y = 0; y < RendererGlesTarget::kSize; ++y)
            for (int x = 0; x < RendererGlesTarget::kSize; ++x)
                pixels.push_back(target->Pixel(x, y));
        return pixels;
    }
    std::unique_ptr<RendererGlesTarget> target;
    std::unique_ptr<RendererWorld> world;
    ChannelAssigns channels;
};
} // namespace

TEST_F(GlesRendererTest, AMeshRendererDrawsItsCube)
{
    MeshRenderer& r = world->MakeMeshRenderer("Cube", ColouredCube(0.5f, ColorRGBAf(1, 0, 0, 1)));
    target->Clear(0, 0, 0);
    // The matrix and type read below come from the cached transform info, so it is brought up to
    // date first.
    r.UpdateTransformInfoIfDirty();
    target->Device().SetWorldMatrixAndType(r.GetTransformInfo().worldMatrix.GetPtr(),
                                           r.GetTransformInfo().transformType);
    r.Render(0, channels);
    // The cube spans -0.5 to 0.5, which is pixels 4 to 11 on both axes: 8 is inside, 1 and 14 are
    // outside.
    EXPECT_EQ(target->Pixel(8, 8), 0xFF0000FFu);
    EXPECT_EQ(target->Pixel(1, 1), kBlack);
    EXPECT_EQ(target->Pixel(14, 14), kBlack);
}

TEST_F(GlesRendererTest, ThreeBatchedCubesGiveThePixelsOfThreeSingleDraws)
{
    const ColorRGBAf colours[3] = {ColorRGBAf(1, 0, 0, 1), ColorRGBAf(0, 1, 0, 1), ColorRGBAf(0, 0, 1, 1)};
    // With half size 0.2 the cubes cover x from -0.8 to -0.4, -0.2 to 0.2 and 0.4 to 0.8. They
    // don't overlap, so draw order cannot change the picture although depth testing is off.
    const float xs[3] = {-0.6f, 0.0f, 0.6f};
    std::vector<BatchInstance> instances;
    for (int i = 0; i < 3; ++i)
    {
        MeshRenderer& r =
            world->MakeMeshRenderer("Cube", ColouredCube(0.2f, colours[i]), Vector3f(xs[i], 0.1f * i, 0));
        r.UpdateTransformInfoIfDirty();
        instances.push_back({r.GetTransformInfo().worldMatrix, &r, 0, r.GetTransformInfo().transformType});
    }

    target->Clear(0, 0, 0);
    for (const BatchInstance& instance : instances)
    {
        target->Device().SetWorldMatrixAndType(instance.matrix.GetPtr(), instance.transformType);
        instance.renderer->Render(0, channels);
    }
    const std::vector<uint32_t> single = Frame();

    target->Clear(0, 0, 0);
    const int batchesBefore = target->Device().GetFrameStats().batches;
    MeshRenderer::RenderMultiple(instances.data(), instances.size(), channels);
    // Equal pixels alone would not show batching; the counter must rise by one for all three
    // cubes.
    EXPECT_EQ(target->Device().GetFrameStats().batches, batchesBefore + 1);
    const std::vector<uint32_t> batched = Frame();
    EXPECT_EQ(batched, single);
    // Each cube shows its own colour.
    EXPECT_EQ(target->Pixel(3, 8), 0xFF0000FFu);
    // The second cube is centred at y = 0.1 and covers rows 7.2 to 10.4, so row 9 is well inside
    // it.
    EXPECT_EQ(target->Pixel(8, 9), 0xFF00FF00u);
    EXPECT_EQ(target->Pixel(13, 9), 0xFFFF0000u);
}
