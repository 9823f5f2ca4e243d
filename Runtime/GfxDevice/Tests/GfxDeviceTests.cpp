#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/FloatOrProperty.h"
#include "External/hueframe/Library/HueframeLibrary.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "Runtime/GfxDevice/GLExtensionString.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <thread>
#include <vector>

namespace
{
class GfxDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CleanupHueframe();
        SetGfxDevice(&m_Device);
        InitializeHueframe();
        m_Device.ClearCalls();
    }
    void TearDown() override
    {
        CleanupHueframe();
        SetGfxDevice(nullptr);
    }

    RecordingGfxDevice m_Device;
};

ChannelAssigns PositionOnly()
{
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    return channels;
}

// A recording VBO of count vertices at x = 0, 1, 2, ...
RecordingVBO* MakeVBO(RecordingGfxDevice& device, int count)
{
    std::vector<Vector3f> positions(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        positions[size_t(i)] = Vector3f(float(i), 0, 0);
    RecordingVBO* vbo = static_cast<RecordingVBO*>(device.CreateVBO());
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = positions.data();
    data.vertexCount = count;
    vbo->UpdateVertexData(data);
    return vbo;
}

int s_SkinCalls = 0;
int s_SkinReleases = 0;
bool CountingSkin(SkinMeshInfo& info)
{
    ++s_SkinCalls;
    if (info.outVertices)
        *static_cast<float*>(info.outVertices) = 42.0f;
    return true;
}
void CountingRelease(SkinMeshInfo&)
{
    ++s_SkinReleases;
}

int s_UnloadFlags = 0;
void RecordUnload(int flags)
{
    s_UnloadFlags = flags;
}

GfxDevice* CreateRecordingDevice()
{
    return new RecordingGfxDevice();
}
} // namespace

TEST_F(GfxDeviceTest, StateObjectsAreSharedPerDescription)
{
    BlendStateDesc a;
    a.srcBlend = kBlendSrcAlpha;
    BlendStateDesc b = a;
    EXPECT_EQ(m_Device.CreateBlendState(a), m_Device.CreateBlendState(b));
    b.alphaToMask = 1;
    EXPECT_NE(m_Device.CreateBlendState(a), m_Device.CreateBlendState(b));

    DepthStateDesc depth;
    EXPECT_EQ(m_Device.CreateDepthState(depth), m_Device.CreateDepthState(DepthStateDesc()));
    StencilStateDesc stencil;
    stencil.back.func = kFuncNever;
    EXPECT_NE(m_Device.CreateStencilState(stencil), m_Device.CreateStencilState(StencilStateDesc()));
    RasterStateDesc raster;
    EXPECT_EQ(m_Device.CreateRasterState(raster)->sourceState.cullMode, kCullBack);
}

TEST_F(GfxDeviceTest, MatricesAndWinding)
{
    Matrix4x4f world;
    world.SetTranslate(Vector3f(1, 2, 3));
    m_Device.SetWorldMatrix(world.GetPtr());
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -5));
    m_Device.SetViewMatrix(view.GetPtr());
    EXPECT_EQ(Matrix4x4f(m_Device.GetWorldMatrix())[12], 0.0f);
    EXPECT_EQ(Matrix4x4f(m_Device.GetViewMatrix())[14], -5.0f);

    // A mirroring transform and the user's back-face mode cancel out.
    EXPECT_TRUE(m_Device.IsFrontFaceClockwise());
    m_Device.SetWorldMatrixAndType(world.GetPtr(), kOddNegativeScaleTransform | kNonUniformScaleTransform);
    EXPECT_FALSE(m_Device.IsFrontFaceClockwise());
    EXPECT_EQ(m_Device.GetNormalizationMode(), kNormalizationFull);
    m_Device.SetUserBackfaceMode(true);
    EXPECT_TRUE(m_Device.IsFrontFaceClockwise());
    EXPECT_EQ(Matrix4x4f(m_Device.GetWorldMatrix())[13], 2.0f);

    m_Device.SetInverseScale(0.25f);
    EXPECT_EQ(m_Device.GetBuiltinParamValues().GetVectorParam(kShaderVecScale), Vector4f(0, 0, 0, 0.25f));
}

TEST_F(GfxDeviceTest, BuiltinValueStoreDefaults)
{
    const BuiltinShaderParamValues& values = m_Device.GetBuiltinParamValues();
    for (int i = 0; i < kShaderVecCount; ++i)
    {
        const bool lightPosition = i >= kShaderVecLight0Position && i < kShaderVecLight0Position + 4;
        EXPECT_EQ(values.GetVectorParam(i), lightPosition ? Vector4f(1, 0, 0, 0) : Vector4f(0, 0, 0, 0)) << i;
    }
    for (int i = 0; i < kShaderMatCount; ++i)
        for (int e = 0; e < 16; ++e)
            EXPECT_EQ(values.GetMatrixParam(i)[e], 0.0f);
    for (int i = 0; i < kShaderTexEnvCount; ++i)
        EXPECT_FALSE(values.GetTexEnvParam(i).HasTexture());
    EXPECT_EQ(m_Device.GetCurrentBuiltinMatrixParams(0), m_Device.GetDefaultBuiltinMatrixParams());
    EXPECT_EQ(m_Device.GetDefaultBuiltinMatrixParams()[kShaderInstanceMatCount - 1].location, -1);
}

TEST_F(GfxDeviceTest, PropertyFormsResolveThroughTheSheet)
{
    PropertySheet sheet;
    const int tint = GetShaderPropertyID("_Tint");
    sheet.SetVector(FastPropertyName(tint), Vector4f(0.5f, 0.25f, 1, 1));
    sheet.SetFloat(FastPropertyName(GetShaderPropertyID("_Cutoff")), 0.3f);

    VectorOrProperty color;
    color.prop = tint;
    m_Device.SetColorWithProperties(color, &sheet);
    EXPECT_EQ(m_Device.LastCall("SetColor"), "SetColor 0.5,0.25,1,1");

    BlendStateDesc desc;
    const DeviceBlendState* state = m_Device.CreateBlendState(desc);
    m_Device.SetBlendStateWithProperties(state, FloatOrProperty(0, GetShaderPropertyID("_Cutoff")), &sheet);
    EXPECT_FLOAT_EQ(m_Device.GetCurrentAlphaRef(), 0.3f);

    // Fog with the built-in fog properties of the device.
    m_Device.GetBuiltinParamValues().SetVectorParam(kShaderVecFogStart, Vector4f(2, 0, 0, 0));
    VectorOrProperty fogColor(0.1f, 0.2f, 0.3f, 1);
    m_Device.EnableFogWithProperties(kFogLinear, FloatOrProperty(0, GetShaderPropertyID("vantle_FogStart")),
                                     FloatOrProperty(10), FloatOrProperty(0.5f), fogColor, &sheet);
    EXPECT_EQ(m_Device.GetFogParams().mode, kFogLinear);
    EXPECT_EQ(m_Device.GetFogParams().start, 2.0f);
    EXPECT_EQ(m_Device.GetFogParams().end, 10.0f);
    EXPECT_FLOAT_EQ(m_Device.GetFogParams().color[2], 0.3f);

    VectorOrProperty ambient(1, 1, 1, 1);
    m_Device.SetMaterialWithProperties(ambient, color, ambient, ambient, FloatOrProperty(0.7f), &sheet);
    EXPECT_EQ(m_Device.LastCall("SetMaterial"), "SetMaterial 1,1,1,1 0.5,0.25,1,1 1,1,1,1 1,1,1,1 0.7");
}

TEST_F(GfxDeviceTest, StaticBatchingMergesStrips)
{
    RecordingVBO* vbo = MakeVBO(m_Device, 20);
    const uint16_t first[] = {0, 1, 2};
    const uint16_t second[] = {5, 6, 7, 8};
    m_Device.BeginStaticBatching(PositionOnly(), kPrimitiveTriangleStrip);
    EXPECT_TRUE(m_Device.StaticBatchMesh(0, 3, first, 3));
    EXPECT_TRUE(m_Device.StaticBatchMesh(5, 4, second, 4));
    EXPECT_EQ(m_Device.GetStaticBatchIndexCount(), 10u);
    m_Device.EndStaticBatching(*vbo, Matrix4x4f::identity, 0);

    const std::vector<uint16_t> expected = {0, 1, 2, 2, 2, 5, 5, 6, 7, 8};
    EXPECT_EQ(vbo->GetLastCustomIndices(), expected);
    EXPECT_EQ(m_Device.LastCall("VBO.DrawCustomIndexed"), "VBO.DrawCustomIndexed 2 10 1 0 9 7 0");
    EXPECT_EQ(m_Device.GetFrameStats().batches, 1);
    EXPECT_EQ(m_Device.GetFrameStats().batchedTriangles, 8);
    EXPECT_EQ(m_Device.GetFrameStats().batchedDrawCalls, 2);
    EXPECT_EQ(m_Device.GetFrameStats().batchedVertices, 7);

    // Lists are copied as they are.
    m_Device.BeginStaticBatching(PositionOnly(), kPrimitiveTriangles);
    EXPECT_TRUE(m_Device.StaticBatchMesh(0, 3, first, 3));
    EXPECT_TRUE(m_Device.StaticBatchMesh(0, 3, first, 3));
    m_Device.EndStaticBatching(*vbo, Matrix4x4f::identity, 0);
    EXPECT_EQ(vbo->GetLastCustomIndices().size(), 6u);
    EXPECT_EQ(m_Device.GetFrameStats().batchedTriangles, 8 + 2);
    m_Device.DeleteVBO(vbo);
}

TEST_F(GfxDeviceTest, StaticBatchingRefusesWhatDoesNotFit)
{
    ScopedLogCapture log;
    const int capacity = GfxDevice::GetStaticBatchIndexCapacity();
    EXPECT_EQ(capacity, 49152);
    std::vector<uint16_t> indices(size_t(capacity), 0);

    // Lists: exactly the capacity fits, one more index does not.
    m_Device.BeginStaticBatching(PositionOnly(), kPrimitiveTriangles);
    EXPECT_TRUE(m_Device.StaticBatchMesh(0, 1, indices.data(), uint32_t(capacity - 3)));
    EXPECT_FALSE(m_Device.StaticBatchMesh(0, 1, indices.data(), 6));
    EXPECT_TRUE(m_Device.StaticBatchMesh(0, 1, indices.data(), 3));
    EXPECT_EQ(m_Device.GetStaticBatchIndexCount(), uint32_t(capacity));
    EXPECT_EQ(log.Count(), 1u);

    // Strips: the bridge and the odd fix count too.
    m_Device.BeginStaticBatching(PositionOnly(), kPrimitiveTriangleStrip);
    EXPECT_TRUE(m_Device.StaticBatchMesh(0, 1, indices.data(), uint32_t(capacity - 4)));
    EXPECT_FALSE(m_Device.StaticBatchMesh(0, 1, indices.data(), 3)); // 2 + 3 + 1 = 6 > 4
    EXPECT_TRUE(m_Device.StaticBatchMesh(0, 1, indices.data(), 2));  // 2 + 2 = 4
    EXPECT_EQ(m_Device.GetStaticBatchIndexCount(), uint32_t(capacity));
    RecordingVBO* vbo = MakeVBO(m_Device, 4);
    m_Device.EndStaticBatching(*vbo, Matrix4x4f::identity, 0);
    EXPECT_EQ(vbo->GetLastCustomIndices().size(), size_t(capacity));
    m_Device.DeleteVBO(vbo);
}

TEST_F(GfxDeviceTest, DynamicBatchingTransformsIntoTheChunk)
{
    std::vector<Vector3f> positions = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0),
                                       Vector3f(1, 1, 0)};
    std::vector<Vector3f> normals(4, Vector3f(0, 0, 1));
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = positions.data();
    data.channels[kShaderChannelNormal] = normals.data();
    data.vertexCount = 4;
    const uint16_t indices[] = {0, 1, 2, 1, 3, 2};
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal);

    ASSERT_TRUE(m_Device.BeginDynamicBatching(PositionOnly(), mask, 8, 12, kPrimitiveTriangles));
    Matrix4x4f move;
    move.SetTranslate(Vector3f(10, 0, 0));
    m_Device.DynamicBatchMesh(move, data, 0, 4, indices, 0, 6);
    Matrix4x4f turn;
    turn.SetScale(Vector3f(1, 1, -1));
    m_Device.DynamicBatchMesh(turn, data, 1, 3, indices, 3, 3);
    m_Device.EndDynamicBatching(0);

    RecordingDynamicVBO& chunk = m_Device.GetRecordingDynamicVBO();
    EXPECT_EQ(m_Device.LastCall("DynamicVBO.GetChunk"), "DynamicVBO.GetChunk 3 8 12 0");
    EXPECT_EQ(m_Device.LastCall("DynamicVBO.ReleaseChunk"), "DynamicVBO.ReleaseChunk 7 9");
    const std::vector<uint16_t> expectedIndices = {0, 1, 2, 1, 3, 2, 4, 6, 5};
    EXPECT_EQ(chunk.GetIndices(), expectedIndices);
    const float* v = reinterpret_cast<const float*>(chunk.GetVertexBytes().data());
    EXPECT_EQ(v[0], 10.0f);         // first position moved
    EXPECT_EQ(v[6 + 0], 11.0f);     // second vertex
    EXPECT_EQ(v[4 * 6 + 0], 1.0f);  // first vertex of the second mesh is source vertex 1
    EXPECT_EQ(v[4 * 6 + 5], -1.0f); // its normal turned by the 3x3 part
    EXPECT_EQ(m_Device.GetFrameStats().batches, 1);
    EXPECT_EQ(m_Device.GetFrameStats().batchedTriangles, 3);
    EXPECT_EQ(m_Device.GetFrameStats().batchedVertices, 7);
    EXPECT_EQ(m_Device.GetFrameStats().batchedDrawCalls, 2);
    EXPECT_EQ(Matrix4x4f(m_Device.GetWorldMatrix())[12], 0.0f);
}

TEST_F(GfxDeviceTest, DynamicBatchingRefusals)
{
    ScopedLogCapture log;
    m_Device.GetRecordingDynamicVBO().SetChunkFails(true);
    EXPECT_FALSE(m_Device.BeginDynamicBatching(PositionOnly(), 1, 4, 6, kPrimitiveTriangles));
    EXPECT_FALSE(m_Device.IsDynamicBatching());
    m_Device.GetRecordingDynamicVBO().SetChunkFails(false);

    std::vector<Vector3f> positions(8);
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = positions.data();
    data.vertexCount = 8;
    const uint16_t indices[] = {0, 1, 2, 3, 4, 5};
    ASSERT_TRUE(m_Device.BeginDynamicBatching(PositionOnly(), 1, 4, 6, kPrimitiveTriangles));
    m_Device.DynamicBatchMesh(Matrix4x4f::identity, data, 0, 8, indices, 0, 3); // too many vertices
    m_Device.DynamicBatchMesh(Matrix4x4f::identity, data, 0, 3, indices, 0, 6);
    m_Device.DynamicBatchMesh(Matrix4x4f::identity, data, 0, 1, indices, 0, 3); // too many indices
    m_Device.EndDynamicBatching(0);
    EXPECT_EQ(log.Count(), 2u);
    EXPECT_EQ(m_Device.LastCall("DynamicVBO.ReleaseChunk"), "DynamicVBO.ReleaseChunk 3 6");
}

TEST_F(GfxDeviceTest, SkinningBookkeeping)
{
    SetSkinningFunctions(&CountingSkin, &CountingRelease);
    s_SkinCalls = s_SkinReleases = 0;
    RecordingVBO* target = MakeVBO(m_Device, 2);
    m_Device.BeginSkinning(2);
    EXPECT_TRUE(m_Device.IsInsideSkinning());
    EXPECT_TRUE(m_Device.SkinMesh(SkinMeshInfo(), target));
    EXPECT_EQ(reinterpret_cast<const float*>(target->GetVertexBytes().data())[0], 42.0f);
    EXPECT_FALSE(target->IsMapped());
    target->SetMapFails(true);
    EXPECT_FALSE(m_Device.SkinMesh(SkinMeshInfo(), target));
    m_Device.EndSkinning();
    EXPECT_FALSE(m_Device.IsInsideSkinning());
    EXPECT_EQ(s_SkinCalls, 1);
    EXPECT_EQ(s_SkinReleases, 2);
    SetSkinningFunctions(nullptr, nullptr);
    m_Device.DeleteVBO(target);
}

TEST_F(GfxDeviceTest, FrameStatistics)
{
    GfxDeviceStats& stats = m_Device.GetFrameStats();
    EXPECT_EQ(stats.screenWidth, 64);
    EXPECT_EQ(stats.screenBytes, 64 * 64 * 12);
    stats.SetScreenParams(100, 50, 4);
    EXPECT_EQ(stats.screenBytes, 100 * 50 * (4 + 8 * 4));
    m_Device.ImmediateBegin(kPrimitiveQuads);
    for (int i = 0; i < 8; ++i)
        m_Device.ImmediateVertex(0, 0, 0);
    m_Device.ImmediateEnd();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.primitives, 4);
    m_Device.SaveStats();
    m_Device.ImmediateBegin(kPrimitiveTriangles);
    m_Device.ImmediateVertex(0, 0, 0);
    m_Device.ImmediateEnd();
    EXPECT_EQ(stats.drawCalls, 2);
    m_Device.RestoreStats();
    EXPECT_EQ(stats.drawCalls, 1);
    m_Device.BeginFrameStats();
    EXPECT_TRUE(stats.timingActive);
    m_Device.EndFrameStats();
    EXPECT_FALSE(stats.timingActive);
    EXPECT_GE(stats.frameTime, 0.0f);
    m_Device.ResetFrameStats();
    EXPECT_EQ(stats.drawCalls, 0);
    EXPECT_EQ(stats.screenWidth, 100);
}

TEST_F(GfxDeviceTest, TextureIDsAreUniqueAcrossThreads)
{
    const int perThread = 2000;
    std::vector<std::vector<TextureID>> ids(4);
    std::vector<std::thread> threads;
    for (auto& list : ids)
        threads.emplace_back(
            [this, &list]
            {
                for (int i = 0; i < perThread; ++i)
                    list.push_back(m_Device.CreateTextureID());
            });
    for (std::thread& t : threads)
        t.join();
    std::set<TextureID> all;
    for (const auto& list : ids)
        all.insert(list.begin(), list.end());
    EXPECT_EQ(all.size(), size_t(4 * perThread));
    EXPECT_EQ(all.count(0), 0u);
}

TEST_F(GfxDeviceTest, RenderTargetSizeAndDepthFormats)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    const int saved = caps.maxRenderTextureSize;
    caps.maxRenderTextureSize = 2048;
    EXPECT_TRUE(m_Device.IsRenderTargetSupported(2048, 2048, 0, 0));
    EXPECT_FALSE(m_Device.IsRenderTargetSupported(2049, 16, 0, 0));
    EXPECT_FALSE(m_Device.IsRenderTargetSupported(16, 2049, 0, 0));
    caps.maxRenderTextureSize = saved;

    EXPECT_EQ(GetDepthFormatFromBits(-3), kDepthFormatNone);
    EXPECT_EQ(GetDepthFormatFromBits(0), kDepthFormatNone);
    EXPECT_EQ(GetDepthFormatFromBits(16), kDepthFormat16);
    EXPECT_EQ(GetDepthFormatFromBits(17), kDepthFormat24);

    RenderSurfaceHandle color = m_Device.CreateRenderColorSurface(5, 32, 32, 0, 0);
    RenderSurfaceHandle depth = m_Device.CreateRenderDepthSurface(5, 32, 32, kDepthFormat16, 0);
    EXPECT_TRUE(m_Device.SetRenderTargetsWithFlags(1, &color, depth, 0, 0));
    EXPECT_EQ(m_Device.GetActiveRenderColorSurface(0), color);
    EXPECT_FALSE(m_Device.SetRenderTargets(1, &color, depth, 0));
    m_Device.DestroyRenderSurface(color);
    m_Device.DestroyRenderSurface(depth);
    EXPECT_EQ(color, nullptr);
    EXPECT_EQ(m_Device.GetActiveRenderColorSurface(0), nullptr);
}

TEST_F(GfxDeviceTest, VBOListAndGpuResourceRelease)
{
    VBO* a = m_Device.CreateVBO();
    VBO* b = m_Device.CreateVBO();
    EXPECT_EQ(m_Device.GetVBOList().Size(), 2u);
    m_Device.ClearCalls();
    SetUnloadGpuResourcesFunc(&RecordUnload);
    m_Device.ReleaseAllGpuResources();
    SetUnloadGpuResourcesFunc(nullptr);
    EXPECT_EQ(s_UnloadFlags, kUnloadAll);
    EXPECT_EQ(m_Device.CountCalls("VBO.Recreate"), 2);
    EXPECT_EQ(m_Device.CountCalls("DynamicVBO.Recreate"), 1);
    EXPECT_EQ(m_Device.CountCalls("InvalidateState"), 1);
    m_Device.DeleteVBO(a);
    EXPECT_EQ(m_Device.GetVBOList().Size(), 1u);
    m_Device.DeleteVBO(b);
    EXPECT_TRUE(m_Device.GetVBOList().IsEmpty());
}

TEST(GfxDeviceCreation, InitializeFromTheShellsCreator)
{
    ScopedLogCapture log;
    FILE* console = std::tmpfile();
    SetConsoleStream(console);
    SetCreateGLSurfaceAndDeviceFunc(nullptr);
    EXPECT_FALSE(InitializeGfxDevice(kLinearColorSpace));
    EXPECT_FALSE(IsGfxDevice());
    std::rewind(console);
    char line[128] = {};
    ASSERT_NE(std::fgets(line, sizeof(line), console), nullptr);
    EXPECT_STREQ(line, "   gfx device intialization failed\n");
    SetConsoleStream(nullptr);
    std::fclose(console);

    SetCreateGLSurfaceAndDeviceFunc(&CreateRecordingDevice);
    EXPECT_TRUE(InitializeGfxDevice(kLinearColorSpace));
    ASSERT_TRUE(IsGfxDevice());
    EXPECT_EQ(GetGfxDevice().GetRenderer(), kGfxRendererOpenGLES20Mobile);
    EXPECT_EQ(GetActiveColorSpace(), kGammaColorSpace); // no sRGB support
    EXPECT_TRUE(GetGfxDevice().UsesOpenGLTextureCoords());
    DestroyGfxDevice();
    EXPECT_FALSE(IsGfxDevice());
    SetCreateGLSurfaceAndDeviceFunc(nullptr);
}

TEST(GLExtensionString, WholeNamesOnly)
{
    const char* list = "GL_OES_depth24 GL_OES_depth_texture GL_EXT_blend_minmax";
    EXPECT_TRUE(FindExtensionInString(list, "GL_OES_depth24"));
    EXPECT_TRUE(FindExtensionInString(list, "GL_EXT_blend_minmax"));
    EXPECT_TRUE(FindExtensionInString(list, "GL_OES_depth_texture"));
    EXPECT_FALSE(FindExtensionInString(list, "GL_OES_"));
    EXPECT_FALSE(FindExtensionInString(list, "GL_OES_depth"));
    EXPECT_FALSE(FindExtensionInString(list, "depth24"));
    EXPECT_FALSE(FindExtensionInString(list, "GL_OES_depth24 GL_OES_depth_texture"));
    EXPECT_FALSE(FindExtensionInString(list, ""));
    EXPECT_FALSE(FindExtensionInString(list, nullptr));
    EXPECT_FALSE(FindExtensionInString(nullptr, "GL_OES_depth24"));
    // A later whole occurrence is found after an earlier partial one.
    EXPECT_TRUE(FindExtensionInString("GL_A_long GL_A", "GL_A"));
}

TEST(ChannelAssigns, DirectWiring)
{
    ChannelAssigns channels;
    EXPECT_TRUE(channels.IsDirectlyWired());
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelTexCoord1, kVertexCompTexCoord0 + 1);
    EXPECT_TRUE(channels.IsDirectlyWired());
    channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0 + 3);
    EXPECT_FALSE(channels.IsDirectlyWired());
    EXPECT_EQ(channels.GetSourceMap(), 0x19u);
    channels.Unbind(kVertexCompTexCoord0 + 3);
    EXPECT_TRUE(channels.IsDirectlyWired());
    EXPECT_EQ(channels.GetSourceMap(), 0x19u); // the source bit stays
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompTexCoord0 + 3), -1);

    ChannelAssigns merged;
    merged.MergeFrom(channels);
    EXPECT_EQ(merged.GetTargetMap(), channels.GetTargetMap());
    EXPECT_EQ(merged.GetSourceForTarget(kVertexCompVertex), kShaderChannelVertex);
}
