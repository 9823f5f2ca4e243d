#include "Runtime/GfxDevice/opengles/Tests/Gles1TestSupport.h"
#include "External/hueframe/Library/HueframeLibrary.h"
#include "Runtime/GfxDevice/opengles/GlesShellServices.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <vector>

void Gles1DeviceFixture::SetUp()
{
    m_Context.reset(GlesContext::Create(1));
    ASSERT_TRUE(m_Context);
    ASSERT_TRUE(GlesContext::SetCurrentContext(m_Context.get()));
    ASSERT_TRUE(LoadGles1ApiForCurrentContext());
    const Gles1Api& gl = GLES1();
    gl.GenRenderbuffersOES(1, &m_Color);
    gl.BindRenderbufferOES(GL_RENDERBUFFER_OES, m_Color);
    gl.RenderbufferStorageOES(GL_RENDERBUFFER_OES, GL_RGBA8_OES, kSize, kSize);
    gl.GenRenderbuffersOES(1, &m_Depth);
    gl.BindRenderbufferOES(GL_RENDERBUFFER_OES, m_Depth);
    gl.RenderbufferStorageOES(GL_RENDERBUFFER_OES, GL_DEPTH24_STENCIL8_OES, kSize, kSize);
    gl.GenFramebuffersOES(1, &m_Framebuffer);
    gl.BindFramebufferOES(GL_FRAMEBUFFER_OES, m_Framebuffer);
    gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, m_Color);
    gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, m_Depth);
    gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_STENCIL_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
                                  m_Depth);
    ASSERT_EQ(GLenum(GL_FRAMEBUFFER_COMPLETE_OES), gl.CheckFramebufferStatusOES(GL_FRAMEBUFFER_OES));
    GetGlesCapsOverride().renderer = RendererOverride();
    {
        ScopedLogCapture quiet;
        GfxDevice* device = CreateGLESGfxDevice();
        ASSERT_TRUE(device);
        m_Device = static_cast<GfxDeviceGLES*>(device);
    }
    SetGfxDevice(m_Device);
    InitializeHueframe();
    m_Device->SetViewport(0, 0, kSize, kSize);
    ResetDrawState();
}

void Gles1DeviceFixture::TearDown()
{
    if (m_Device)
    {
        SetGfxDevice(nullptr);
        delete m_Device;
    }
    GetGlesCapsOverride() = GlesCapsOverride();
    SetCombinerCachingActive(false);
    if (m_Context)
    {
        const Gles1Api& gl = GLES1();
        gl.DeleteFramebuffersOES(1, &m_Framebuffer);
        gl.DeleteRenderbuffersOES(1, &m_Color);
        gl.DeleteRenderbuffersOES(1, &m_Depth);
        GlesContext::SetCurrentContext(nullptr);
    }
}

Rgba1 Gles1DeviceFixture::Pixel(int x, int y)
{
    uint8_t p[4] = {0, 0, 0, 0};
    GLES1().ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

void Gles1DeviceFixture::ExpectPixel(int x, int y, Rgba1 e, int tolerance)
{
    const Rgba1 p = Pixel(x, y);
    EXPECT_NEAR(e.r, p.r, tolerance) << "red at " << x << "," << y;
    EXPECT_NEAR(e.g, p.g, tolerance) << "green at " << x << "," << y;
    EXPECT_NEAR(e.b, p.b, tolerance) << "blue at " << x << "," << y;
    EXPECT_NEAR(e.a, p.a, tolerance) << "alpha at " << x << "," << y;
}

void Gles1DeviceFixture::ResetDrawState()
{
    GfxDeviceGLES& d = *m_Device;
    d.SetProjectionMatrix(Matrix4x4f::identity);
    d.SetViewMatrix(Matrix4x4f::identity.GetPtr());
    SetBlend(kBlendOne, kBlendZero);
    SetDepth(kFuncDisabled, false);
    SetCull(kCullOff);
    d.DisableScissor();
    d.SetFFLighting(false, false, 0);
    d.DisableFog();
    d.SetTextureCombiners(nullptr, nullptr);
}

void Gles1DeviceFixture::DrawQuad(float z, float r, float g, float b, float a)
{
    GfxDeviceGLES& d = *m_Device;
    d.ImmediateBegin(kPrimitiveQuads);
    d.ImmediateColor(r, g, b, a);
    d.ImmediateNormal(0, 0, 1);
    d.ImmediateVertex(-1, -1, z);
    d.ImmediateVertex(1, -1, z);
    d.ImmediateVertex(1, 1, z);
    d.ImmediateVertex(-1, 1, z);
    d.ImmediateEnd();
}

void Gles1DeviceFixture::DrawTexturedQuad(float r, float g, float b, float a)
{
    GfxDeviceGLES& d = *m_Device;
    d.ImmediateBegin(kPrimitiveQuads);
    d.ImmediateColor(r, g, b, a);
    d.ImmediateNormal(0, 0, 1);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners)
    {
        d.ImmediateTexCoordAll((c[0] + 1) / 2, (c[1] + 1) / 2, 0);
        d.ImmediateVertex(c[0], c[1], 0);
    }
    d.ImmediateEnd();
}

void Gles1DeviceFixture::SetBlend(int src, int dst, int alphaTest, float alphaRef, uint32_t mask)
{
    BlendStateDesc desc;
    desc.srcBlend = desc.srcBlendAlpha = src;
    desc.dstBlend = desc.dstBlendAlpha = dst;
    desc.alphaTest = alphaTest;
    desc.renderTargetWriteMask = mask;
    m_Device->SetBlendState(m_Device->CreateBlendState(desc), alphaRef);
}

void Gles1DeviceFixture::SetDepth(int func, bool write)
{
    DepthStateDesc desc;
    desc.depthFunc = func;
    desc.depthWrite = write;
    m_Device->SetDepthState(m_Device->CreateDepthState(desc));
}

void Gles1DeviceFixture::SetCull(int mode)
{
    RasterStateDesc desc;
    desc.cullMode = mode;
    m_Device->SetRasterState(m_Device->CreateRasterState(desc));
}

void Gles1DeviceFixture::ClearTo(float r, float g, float b, float a)
{
    const float color[4] = {r, g, b, a};
    m_Device->Clear(kGfxClearAll, color, 1.0f, 0);
}

TextureID Gles1DeviceFixture::MakeTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a, int size)
{
    std::vector<uint8_t> pixels(size_t(size) * size * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = a;
    }
    const TextureID id = m_Device->CreateTextureID();
    m_Device->UploadTexture2D(id, kTexDim2D, pixels.data(), int(pixels.size()), size, size, 4, 1, 0, 0);
    m_Device->SetTextureParams(id, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    m_Device->SetTextureCombiners(nullptr, nullptr); // leaves no unit texturing
    return id;
}
