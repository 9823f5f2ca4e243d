/*
 * Exercises meshes, stream buffers, dynamic chunks, texture uploads, render targets and readback
 * on a live ES 1.1 device, judging most results by the pixels that reach the framebuffer. The
 * fixture supplies a full-screen quad mesh and a textured draw, which the tests combine with
 * clears so that a stale image cannot pass for a fresh one. Where pixels cannot tell, a call
 * counter checks which GL functions ran, a log capture checks the messages, and the frame stats
 * check the device's own counting.
 */
#include "External/hueframe/Library/ChannelAssigns.h"
#include "External/hueframe/Library/ShaderState.h"
#include "Runtime/GfxDevice/opengles/GLESVBO.h"
#include "Runtime/GfxDevice/opengles/Tests/Gles1TestSupport.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Bindings reading position and colour (and texture coordinate 0 when asked).
ChannelAssigns PositionColorChannels(bool uv = false)
{
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelColor, kVertexCompColor);
    if (uv)
        channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    return channels;
}

// Laid over the memory of a dynamic chunk holding position and colour: 12 bytes of floats, then 4
// colour bytes, 16 in all. The order and size must match the chunk's layout.
struct Vertex
{
    float x, y, z;
    uint8_t color[4];
};

// The mesh descriptions point into the fixture's own arrays, so calling FillQuadMesh again changes
// what an earlier m_Data refers to.
class GLESResourcesTest : public Gles1DeviceFixture
{
protected:
    // A screen-covering quad mesh (two triangles) in one colour.
    void FillQuadMesh(uint8_t r, uint8_t g, uint8_t b)
    {
        // Counter-clockwise from the lower left. The indices 0, 1, 2 and 0, 2, 3 split the quad
        // along the diagonal from lower left to upper right.
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i)
        {
            m_Positions[i * 3 + 0] = corners[i][0];
            m_Positions[i * 3 + 1] = corners[i][1];
            m_Positions[i * 3 + 2] = 0;
            m_Colors[i * 4 + 0] = r;
            m_Colors[i * 4 + 1] = g;
            m_Colors[i * 4 + 2] = b;
            m_Colors[i * 4 + 3] = 255;
        }
        // Starts from an empty description so that no channel or count survives from an earlier
        // fill.
        m_Data = VertexBufferData();
        m_Data.channels[kShaderChannelVertex] = m_Positions;
        m_Data.channels[kShaderChannelColor] = m_Colors;
        m_Data.vertexCount = 4;
        m_IndexData.indices = m_QuadIndices;
        m_IndexData.count = 6;
    }
    // Draws a textured quad through a stage that replaces the colour by the texture.
    void DrawTexture(TextureID texture)
    {
        PassTextureStage stage;
        TextureCombinersHandle combiners = Device().CreateTextureCombiners(1, &stage, nullptr, false);
        Device().SetTextureCombiners(combiners, nullptr);
        Device().SetTexture(0, texture, kTexDim2D);
        DrawTexturedQuad(1, 1, 1, 1);
        // The combiners are unset before they are deleted, so the device is not left pointing at a
        // deleted object.
        Device().SetTextureCombiners(nullptr, nullptr);
        Device().DeleteTextureCombiners(combiners);
    }

    float m_Positions[12];
    uint8_t m_Colors[16];
    const uint16_t m_QuadIndices[6] = {0, 1, 2, 0, 2, 3};
    VertexBufferData m_Data;
    IndexBufferData m_IndexData;
};

TEST_F(GLESResourcesTest, AMeshDrawsAndDrawsAgainAfterTheContextsResourcesAreRebuilt)
{
    FillQuadMesh(255, 128, 0);
    VBO* vbo = Device().CreateVBO();
    vbo->UpdateVertexData(m_Data);
    vbo->UpdateIndexData(m_IndexData);
    // The stride is 12 bytes of position plus 4 of colour, and the memory size is 4 vertices of 16
    // bytes; the 12 bytes of indices are not counted.
    EXPECT_EQ(16, vbo->GetVertexStride());
    EXPECT_EQ(64, vbo->GetRuntimeMemorySize());
    ClearTo(0, 0, 0, 0);
    vbo->DrawVBO(PositionColorChannels(), 0, 6, false, 0, 4, 0);
    ExpectPixel(8, 8, {255, 128, 0, 255});
    // This point lies in the upper-left triangle and the centre is on the diagonal, so the check
    // shows that the second triangle was drawn too.
    ExpectPixel(1, 14, {255, 128, 0, 255});

    // Installed after the first upload, so only what the rebuild sends is counted.
    Gles1CallCounter counter(GLES1());
    counter.Install();
    Device().ReleaseAllGpuResources();
    EXPECT_EQ(1, counter.GetCount(kGles1Func_BufferData)) << "the kept copy is uploaded once";
    EXPECT_FALSE(vbo->IsVertexBufferLost());
    ClearTo(0, 0, 0, 0);
    vbo->DrawVBO(PositionColorChannels(), 0, 6, false, 0, 4, 0);
    ExpectPixel(8, 8, {255, 128, 0, 255});
    // Half the indices: only the lower-right triangle.
    ClearTo(0, 0, 0, 0);
    vbo->DrawVBO(PositionColorChannels(), 0, 3, false, 0, 4, 0);
    // Indices 0, 1, 2 cover the lower-right half. The opposite corner must keep the clear colour,
    // which shows that the index count was respected.
    ExpectPixel(14, 1, {255, 128, 0, 255});
    ExpectPixel(1, 14, {0, 0, 0, 0});
    // An index range past the mesh's indices is refused.
    {
        ScopedLogCapture log;
        vbo->DrawVBO(PositionColorChannels(), 6, 6, false, 0, 4, 0);
        EXPECT_EQ(1u, log.Count());
    }
    Device().DeleteVBO(vbo);
}

TEST_F(GLESResourcesTest, AStreamBufferDrawsFromItsCopyAndMapsIt)
{
    FillQuadMesh(0, 0, 255);
    GLESVBO* vbo = static_cast<GLESVBO*>(Device().CreateVBO());
    // The mode is set before the data arrives, so the update keeps a client-side copy and creates
    // no GL buffer, which the zero name below confirms.
    vbo->SetStreamMode(1);
    vbo->UpdateVertexData(m_Data);
    vbo->UpdateIndexData(m_IndexData);
    EXPECT_EQ(0u, vbo->GetBuffer());
    EXPECT_FALSE(vbo->IsVertexBufferLost());
    VertexBufferData mapped;
    ASSERT_TRUE(vbo->MapVertexStream(mapped));
    EXPECT_TRUE(vbo->IsMapped());
    uint8_t* color = static_cast<uint8_t*>(mapped.channels[kShaderChannelColor]);
    // Steps by the mapped stride, as the channels may be interleaved. Offset 1 is the green byte,
    // so blue (0, 0, 255) becomes cyan (0, 255, 255).
    for (int v = 0; v < 4; ++v)
        color[v * mapped.stride + 1] = 255; // add green
    // Unmapped before drawing, so the draw sees the edited bytes.
    vbo->UnmapVertexStream();
    ClearTo(0, 0, 0, 0);
    // The indices come from the caller here, not from those stored in the buffer.
    vbo->DrawCustomIndexed(PositionColorChannels(), m_QuadIndices, 6, false, 0, 4, 4, 0);
    ExpectPixel(8, 8, {0, 255, 255, 255});
    Device().DeleteVBO(vbo);
}

TEST_F(GLESResourcesTest, DynamicChunksDrawTheirModesAndRefuseWhatTheyCannotHold)
{
    DynamicVBO& dynamic = Device().GetDynamicVBO();
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);
    void* vertices = nullptr;
    void* indices = nullptr;
    // Two quads, left and right halves, in different colours.
    ASSERT_TRUE(dynamic.GetChunk(mask, 8, 0, kDrawQuads, &vertices, &indices));
    Vertex* v = static_cast<Vertex*>(vertices);
    // Each row is x0, y0, x1, y1: the first quad spans x from -1 to 0, the second from 0 to 1.
    const float quads[2][4] = {{-1, -1, 0, 1}, {0, -1, 1, 1}};
    for (int q = 0; q < 2; ++q)
    {
        const float x0 = quads[q][0], y0 = quads[q][1], x1 = quads[q][2], y1 = quads[q][3];
        const float corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        for (int c = 0; c < 4; ++c)
            v[q * 4 + c] = {
                corners[c][0], corners[c][1], 0, {uint8_t(q ? 0 : 255), uint8_t(q ? 255 : 0), 0, 255}};
    }
    dynamic.ReleaseChunk(8, 0);
    ClearTo(0, 0, 0, 0);
    // Reset after the clear, so the count that follows belongs to the chunk draws alone.
    Device().GetFrameStats().ResetFrame();
    // Two quads make the 4 triangles passed here.
    dynamic.DrawChunk(PositionColorChannels(), 4);
    ExpectPixel(3, 8, {255, 0, 0, 255});
    ExpectPixel(12, 8, {0, 255, 0, 255});
    // Both quads go out in a single draw call.
    EXPECT_EQ(1, Device().GetFrameStats().drawCalls);

    // Released empty: nothing drawn.
    ASSERT_TRUE(dynamic.GetChunk(mask, 3, 3, kDrawIndexedTriangles, &vertices, &indices));
    ASSERT_TRUE(indices);
    // Both ways of being empty are covered: vertices without indices here, then a strip with no
    // vertices. The draw count has to stay at 1 after both.
    dynamic.ReleaseChunk(3, 0);
    dynamic.DrawChunk(PositionColorChannels(), 1);
    ASSERT_TRUE(dynamic.GetChunk(mask, 3, 0, kDrawTriangleStrip, &vertices, &indices));
    dynamic.ReleaseChunk(0, 0);
    dynamic.DrawChunk(PositionColorChannels(), 1);
    EXPECT_EQ(1, Device().GetFrameStats().drawCalls);

    ScopedLogCapture log;
    // 70000 vertices are more than 16-bit indices can address, which reach 65535.
    EXPECT_FALSE(dynamic.GetChunk(mask, 70000, 0, kDrawTriangleStrip, &vertices, &indices));
    // The quad limit lies between these two requests: 16381 quads (65524 vertices) are refused,
    // while 16380 (65520) are accepted.
    EXPECT_FALSE(dynamic.GetChunk(mask, 16381 * 4, 0, kDrawQuads, &vertices, &indices));
    EXPECT_TRUE(dynamic.GetChunk(mask, 16380 * 4, 0, kDrawQuads, &vertices, &indices));
    // Releases 65524 vertices from a chunk of 65520, four more than were reserved.
    dynamic.ReleaseChunk(16380 * 4 + 4, 0);
    // One message for each of the two refused requests and one for the oversized release.
    EXPECT_EQ(3u, log.Count());
    dynamic.DrawChunk(PositionColorChannels(), 1);
    EXPECT_EQ(1, Device().GetFrameStats().drawCalls) << "a chunk released past its size draws nothing";
}

TEST_F(GLESResourcesTest, EachUploadFormatSamplesAsItsPixels)
{
    // One 2 x 2 level per format holding the colour (200, 100, 50, 255) (alpha 150 where there is alpha).
    struct Case
    {
        const char* name;
        int format;
        // The bytes of one pixel in memory order, so ARGB32 starts with its alpha, 150.
        std::vector<uint8_t> pixel;
        // What sampling should return. For RGB565 the two bytes form 0xCB2C, low byte first,
        // giving fields 25, 25 and 12: 25 * 255 / 31 is 206, 25 * 255 / 63 is 101 and 12 * 255 /
        // 31 is 99. Formats without alpha read back as 255.
        Rgba1 expected;
    } cases[] = {
        {"RGBA32", kFmtRGBA32, {200, 100, 50, 150}, {200, 100, 50, 150}},
        {"RGB24", kFmtRGB24, {200, 100, 50}, {200, 100, 50, 255}},
        {"ARGB32 converted", kFmtARGB32, {150, 200, 100, 50}, {200, 100, 50, 150}},
        {"RGB565", kFmtRGB565, {0x2C, 0xCB}, {206, 101, 99, 255}}, // 11001 011001 01100
    };
    for (const Case& c : cases)
    {
        // Four copies of the pixel with no row padding. RGB24 rows are 6 bytes long, so this case
        // also depends on the upload not assuming GL's default row alignment of 4.
        std::vector<uint8_t> level;
        for (int i = 0; i < 4; ++i)
            level.insert(level.end(), c.pixel.begin(), c.pixel.end());
        const TextureID id = Device().CreateTextureID();
        Device().UploadTexture2D(id, kTexDim2D, level.data(), int(level.size()), 2, 2, c.format, 1, 0, 0);
        Device().SetTextureParams(id, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
        ClearTo(0, 0, 0, 0);
        DrawTexture(id);
        const Rgba1 p = Pixel(8, 8);
        // The tolerance of 2 allows for rounding in the conversion, the texture sampling and the
        // framebuffer.
        EXPECT_NEAR(c.expected.r, p.r, 2) << c.name;
        EXPECT_NEAR(c.expected.g, p.g, 2) << c.name;
        EXPECT_NEAR(c.expected.b, p.b, 2) << c.name;
        EXPECT_NEAR(c.expected.a, p.a, 2) << c.name;
        Device().DeleteTexture(id);
    }
}

TEST_F(GLESResourcesTest, CompressedLevelsWithoutTheirExtensionAreDecompressedOnce)
{
    // The test only means something where PVRTC is missing; with the extension the levels would
    // not need decompressing.
    ASSERT_FALSE(GetGraphicsCaps().supportsTextureFormat[kFmtPVRTC4RGBA]);
    // An 8 x 8 PVRTC 4-bit texture of two levels (32 bytes each, the 8 x 8 minimum): every block white.
    std::vector<uint8_t> data(64, 0);
    // Each block is 8 bytes, 4 of modulation and then the two colours. With both colours white,
    // any blend of them is white, so the zero modulation bits do not matter.
    for (size_t block = 0; block < data.size(); block += 8)
    {
        data[block + 4] = 0xFF; // colour B: opaque white
        data[block + 5] = 0xFF;
        data[block + 6] = 0xFF; // colour A: opaque white
        data[block + 7] = 0xFF;
    }
    const TextureID id = Device().CreateTextureID();
    ScopedLogCapture log;
    Gles1CallCounter counter(GLES1());
    counter.Install();
    Device().UploadTexture2D(id, kTexDim2D, data.data(), int(data.size()), 8, 8, kFmtPVRTC4RGBA, 2, 0, 0);
    // One plain upload per level, 8 x 8 and 4 x 4, and none through the compressed entry point.
    EXPECT_EQ(2, counter.GetCount(kGles1Func_TexImage2D));
    EXPECT_EQ(0, counter.GetCount(kGles1Func_CompressedTexImage2D));
    const std::string console = log.Console();
    const std::string warning = "WARNING: PVRTC texture format is not supported, decompressing texture";
    EXPECT_NE(std::string::npos, console.find(warning));
    // The first and last positions agree only if the text occurs once, so the second level must
    // not repeat the warning.
    EXPECT_EQ(console.find(warning), console.rfind(warning)) << "printed once";
    Device().SetTextureParams(id, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    ClearTo(0, 0, 0, 0);
    DrawTexture(id);
    ExpectPixel(8, 8, {255, 255, 255, 255});
    // ATC has no decoder: one documented colour, opaque magenta.
    const TextureID atc = Device().CreateTextureID();
    // A single 4 x 4 block of 8 bytes; its content does not affect the expected colour.
    std::vector<uint8_t> atcData(8, 0x55);
    Device().UploadTexture2D(atc, kTexDim2D, atcData.data(), 8, 4, 4, kFmtATCRGB, 1, 0, 0);
    Device().SetTextureParams(atc, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    DrawTexture(atc);
    ExpectPixel(8, 8, {255, 0, 255, 255});
}

TEST_F(GLESResourcesTest, RenderTargetsSwitchRegenerateMipsOnceAndSurviveDestroyingTheActiveOne)
{
    const TextureID colorTex = Device().CreateTextureID();
    // Flag 2 requests mipmaps, which makes the device regenerate them when this target is left.
    RenderSurfaceHandle color = Device().CreateRenderColorSurface(colorTex, 8, 8, kRTFormatARGB32, 2);
    RenderSurfaceHandle depth = Device().CreateRenderDepthSurface(0, 8, 8, kDepthFormat16, 0);
    ASSERT_TRUE(color && depth);
    EXPECT_TRUE(Device().SetRenderTargets(1, &color, depth, -1));
    // Setting the pair that is already active reports false, meaning nothing changed.
    EXPECT_FALSE(Device().SetRenderTargets(1, &color, depth, -1));
    EXPECT_EQ(color, Device().GetActiveRenderColorSurface(0));
    Device().SetViewport(0, 0, 8, 8);
    ClearTo(0, 0.5f, 1, 1);
    // Installed only now because creating the surface with flag 2 generates mipmaps as well, which
    // would spoil the count.
    Gles1CallCounter counter(GLES1());
    counter.Install();
    RenderSurfaceHandle none = nullptr;
    EXPECT_TRUE(Device().SetRenderTargets(1, &none, nullptr, -1));
    EXPECT_EQ(1, counter.GetCount(kGles1Func_GenerateMipmapOES));
    // Repeating the switch to the main surface must neither count as a change nor generate the
    // levels a second time.
    EXPECT_FALSE(Device().SetRenderTargets(1, &none, nullptr, -1));
    EXPECT_EQ(1, counter.GetCount(kGles1Func_GenerateMipmapOES));
    GLint bound = 0;
    // Asks GL directly, so the check does not rest on the device's own record of its target.
    GLES1().GetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    EXPECT_EQ(GLint(MainFramebuffer()), bound);
    // The main surface shows what was drawn into the render texture.
    Device().SetViewport(0, 0, kSize, kSize);
    ClearTo(0, 0, 0, 0);
    Device().SetTextureParams(colorTex, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    DrawTexture(colorTex);
    ExpectPixel(8, 8, {0, 128, 255, 255});

    // Makes the surface active again, so that destroying it takes the path that first switches to
    // the main framebuffer.
    EXPECT_TRUE(Device().SetRenderTargets(1, &color, depth, -1));
    {
        ScopedLogCapture log;
        Device().DestroyRenderSurface(color);
        EXPECT_TRUE(log.Contains(
            "RenderTexture warning: Destroying active render texture. Switching to main context."));
    }
    // Destroying also nulls the caller's handle.
    EXPECT_EQ(nullptr, color);
    EXPECT_EQ(nullptr, Device().GetActiveRenderColorSurface(0));
    GLES1().GetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    EXPECT_EQ(GLint(MainFramebuffer()), bound);
    Device().DestroyRenderSurface(depth);
    // A depth-format colour surface takes no colour.
    RenderSurfaceHandle depthColor = Device().CreateRenderColorSurface(0, 8, 8, kRTFormatDepth, 0);
    ASSERT_TRUE(depthColor);
    // No renderbuffer is allocated for a depth format, even though no texture was supplied either.
    EXPECT_EQ(0u, static_cast<RenderSurfaceGLES*>(depthColor)->renderbuffer);
    Device().DestroyRenderSurface(depthColor);
}

TEST_F(GLESResourcesTest, TheStatsCountRenderTargetChangesAndBufferUploads)
{
    GfxDeviceStats& stats = Device().GetFrameStats();
    stats.ResetFrame();
    Gles1CallCounter counter(GLES1());
    counter.Install();
    FillQuadMesh(255, 128, 0);
    VBO* vbo = Device().CreateVBO();
    vbo->UpdateVertexData(m_Data);
    vbo->UpdateIndexData(m_IndexData); // indices stay in client memory
    // Only the vertices go up: one upload of 4 * 16 = 64 bytes.
    EXPECT_EQ(1, stats.bufferUploads);
    EXPECT_EQ(64, stats.bufferUploadBytes);
    // A stream buffer draws from its copy: nothing goes up.
    vbo->SetStreamMode(1);
    vbo->UpdateVertexData(m_Data);
    EXPECT_EQ(1, stats.bufferUploads);
    // Compares the device's statistic with the GL calls actually made, so neither can drift
    // unnoticed.
    EXPECT_EQ(stats.bufferUploads, counter.GetCount(kGles1Func_BufferData));
    Device().DeleteVBO(vbo);

    const TextureID colorTex = Device().CreateTextureID();
    RenderSurfaceHandle color = Device().CreateRenderColorSurface(colorTex, 8, 8, kRTFormatARGB32, 0);
    RenderSurfaceHandle depth = Device().CreateRenderDepthSurface(0, 8, 8, kDepthFormat16, 0);
    ASSERT_TRUE(color && depth);
    RenderSurfaceHandle none = nullptr;
    EXPECT_TRUE(Device().SetRenderTargets(1, &color, depth, -1));
    EXPECT_FALSE(Device().SetRenderTargets(1, &color, depth, -1));
    EXPECT_TRUE(Device().SetRenderTargets(1, &none, nullptr, -1));
    // Three calls but two changes, since the repeated pair does not count.
    EXPECT_EQ(2, stats.renderTargetChanges);
    // The main surface is active by now, so neither surface is a current target when it is
    // destroyed.
    Device().DestroyRenderSurface(color);
    Device().DestroyRenderSurface(depth);
    stats.ResetFrame();
    EXPECT_EQ(0, stats.renderTargetChanges);
    EXPECT_EQ(0, stats.bufferUploads);
}

TEST_F(GLESResourcesTest, GrabCopiesTheScreenIntoTheRenderTexture)
{
    const TextureID tex = Device().CreateTextureID();
    RenderSurfaceHandle color = Device().CreateRenderColorSurface(tex, 8, 8, kRTFormatARGB32, 0);
    ASSERT_TRUE(color);
    ClearTo(1, 1, 0, 1);
    Device().GrabIntoRenderTexture(color, nullptr, 4, 4, 8, 8);
    // Wipes the yellow from the screen after the grab, so that yellow at the centre can only have
    // come from the texture.
    ClearTo(0, 0, 0, 0);
    Device().SetTextureParams(tex, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    DrawTexture(tex);
    ExpectPixel(8, 8, {255, 255, 0, 255});
    Device().DestroyRenderSurface(color);
}

TEST_F(GLESResourcesTest, ReadbackConvertsAndClipsToTheImage)
{
    ClearTo(1, 0.5f, 0, 1);
    // Filled with 7 so that untouched bytes can be told from written ones.
    std::vector<uint8_t> rgb(4 * 4 * 3, 7);
    ImageView image(4, 4, 12, kFmtRGB24, rgb.data());
    // A 4 x 4 read placed at (2, 2): only its lower-left 2 x 2 lands in the image.
    EXPECT_TRUE(Device().ReadbackImage(image, 0, 0, 4, 4, 2, 2));
    EXPECT_EQ(7, rgb[0]);
    // Row 2, column 2 of the image: 2 rows of 12 bytes plus 2 pixels of 3 bytes is offset 30, the
    // first pixel the read may write.
    const uint8_t* p = &rgb[2 * 12 + 2 * 3];
    EXPECT_EQ(255, p[0]);
    EXPECT_NEAR(128, p[1], 1);
    EXPECT_EQ(0, p[2]);
    // Row 1, column 1 lies just outside the written area and must still hold the fill value.
    EXPECT_EQ(7, rgb[1 * 12 + 1 * 3]);
    std::vector<uint8_t> rgba(16 * 4);
    EXPECT_TRUE(Device().CaptureScreenshot(0, 0, 4, 4, rgba.data()));
    EXPECT_EQ(255, rgba[0]);
    // The fourth byte is alpha, as the screenshot is stored as RGBA with 4 bytes per pixel.
    EXPECT_EQ(255, rgba[3]);
    ImageView unsupported(4, 4, 8, kFmtRGB565, rgb.data());
    // RGB565 is not a format that readback converts to, so the call reports failure.
    EXPECT_FALSE(Device().ReadbackImage(unsupported, 0, 0, 4, 4, 0, 0));
}
} // namespace
