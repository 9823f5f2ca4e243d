#include "Runtime/GfxDevice/opengles20/Tests/GlesTestSupport.h"
#include "External/hueframe/Library/HueframeLibrary.h"
#include "External/hueframe/Library/ShaderState.h"
#include "Runtime/GfxDevice/opengles/GlesShellServices.h"
#include "Runtime/GfxDevice/opengles20/ShaderGeneratorGLES20.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

void GlesDeviceFixture::SetUp()
{
    m_Context.reset(GlesContext::Create(2));
    ASSERT_TRUE(m_Context);
    ASSERT_TRUE(GlesContext::SetCurrentContext(m_Context.get()));
    ASSERT_TRUE(LoadGlesApiForCurrentContext());
    const GlesApi& gl = GLES();
    gl.GenRenderbuffers(1, &m_Color);
    gl.BindRenderbuffer(GL_RENDERBUFFER, m_Color);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, kSize, kSize);
    gl.GenRenderbuffers(1, &m_Depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, m_Depth);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, kSize, kSize);
    gl.GenFramebuffers(1, &m_Framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    ASSERT_EQ(GLenum(GL_FRAMEBUFFER_COMPLETE), gl.CheckFramebufferStatus(GL_FRAMEBUFFER));
    GetGlesCapsOverride().renderer = RendererOverride();
    {
        ScopedLogCapture quiet;
        GfxDevice* device = CreateGLES20GfxDevice();
        ASSERT_TRUE(device);
        m_Device = static_cast<GfxDeviceGLES20*>(device);
    }
    SetGfxDevice(m_Device);
    InitializeHueframe();
    m_Device->SetViewport(0, 0, kSize, kSize);
    ResetDrawState();
}

void GlesDeviceFixture::TearDown()
{
    if (m_Device)
    {
        m_Device->DeleteTextureCombiners(m_Combiners);
        SetGfxDevice(nullptr);
        delete m_Device;
    }
    GetGlesCapsOverride() = GlesCapsOverride();
    if (m_Context)
    {
        const GlesApi& gl = GLES();
        gl.DeleteFramebuffers(1, &m_Framebuffer);
        gl.DeleteRenderbuffers(1, &m_Color);
        gl.DeleteRenderbuffers(1, &m_Depth);
        GlesContext::SetCurrentContext(nullptr);
    }
}

Rgba GlesDeviceFixture::Pixel(int x, int y)
{
    uint8_t p[4] = {0, 0, 0, 0};
    GLES().ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

void GlesDeviceFixture::ExpectPixel(int x, int y, Rgba e, int tolerance)
{
    const Rgba p = Pixel(x, y);
    EXPECT_NEAR(e.r, p.r, tolerance) << "red at " << x << "," << y;
    EXPECT_NEAR(e.g, p.g, tolerance) << "green at " << x << "," << y;
    EXPECT_NEAR(e.b, p.b, tolerance) << "blue at " << x << "," << y;
    EXPECT_NEAR(e.a, p.a, tolerance) << "alpha at " << x << "," << y;
}

void GlesDeviceFixture::ResetDrawState()
{
    GfxDeviceGLES20& d = *m_Device;
    d.SetProjectionMatrix(Matrix4x4f::identity);
    d.SetViewMatrix(Matrix4x4f::identity.GetPtr());
    SetBlend(kBlendOne, kBlendZero);
    SetDepth(kFuncDisabled, false);
    SetCull(kCullOff);
    d.DisableScissor();
    d.SetFFLighting(false, false, 0);
    d.DisableFog();
    d.DeleteTextureCombiners(m_Combiners);
    d.SetTextureCombiners(nullptr, nullptr);
    d.SetShaders(nullptr, nullptr, nullptr);
}

void GlesDeviceFixture::DrawQuad(float z, float r, float g, float b, float a)
{
    GfxDeviceGLES20& d = *m_Device;
    d.ImmediateBegin(kPrimitiveQuads);
    d.ImmediateColor(r, g, b, a);
    d.ImmediateVertex(-1, -1, z);
    d.ImmediateVertex(1, -1, z);
    d.ImmediateVertex(1, 1, z);
    d.ImmediateVertex(-1, 1, z);
    d.ImmediateEnd();
}

void GlesDeviceFixture::DrawTexturedQuad(TextureID texture, int dimension)
{
    GfxDeviceGLES20& d = *m_Device;
    static PassTextureStage stage; // replace: texture colour and alpha
    d.DeleteTextureCombiners(m_Combiners);
    m_Combiners = d.CreateTextureCombiners(1, &stage, nullptr, false);
    ASSERT_TRUE(m_Combiners);
    d.SetTextureCombiners(m_Combiners, nullptr);
    d.SetTexture(0, texture, dimension);
    d.SetTextureTransform(0, dimension, kTexGenDisabled, true, nullptr);
    d.ImmediateBegin(kPrimitiveQuads);
    d.ImmediateColor(1, 1, 1, 1);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners)
    {
        if (dimension == kTexDimCUBE)
            d.ImmediateTexCoord(0, 1.0f, c[1], -c[0]); // the +X face
        else
            d.ImmediateTexCoord(0, (c[0] + 1) / 2, (c[1] + 1) / 2, 0);
        d.ImmediateVertex(c[0], c[1], 0);
    }
    d.ImmediateEnd();
}

void GlesDeviceFixture::SetBlend(int src, int dst, int op, int alphaTest, float alphaRef, uint32_t mask)
{
    BlendStateDesc desc;
    desc.srcBlend = desc.srcBlendAlpha = src;
    desc.dstBlend = desc.dstBlendAlpha = dst;
    desc.blendOp = desc.blendOpAlpha = op;
    desc.alphaTest = alphaTest;
    desc.renderTargetWriteMask = mask;
    m_Device->SetBlendState(m_Device->CreateBlendState(desc), alphaRef);
}

void GlesDeviceFixture::SetDepth(int func, bool write)
{
    DepthStateDesc desc;
    desc.depthFunc = func;
    desc.depthWrite = write;
    m_Device->SetDepthState(m_Device->CreateDepthState(desc));
}

void GlesDeviceFixture::SetCull(int mode)
{
    RasterStateDesc desc;
    desc.cullMode = mode;
    m_Device->SetRasterState(m_Device->CreateRasterState(desc));
}

void GlesDeviceFixture::ClearTo(float r, float g, float b, float a)
{
    const float color[4] = {r, g, b, a};
    m_Device->Clear(kGfxClearAll, color, 1.0f, 0);
}

std::string ValidateGlslES100(const std::string& text, const char* stage)
{
    char path[] = "/tmp/vantle-glslXXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return "no temporary file";
    close(fd);
    const std::string file = std::string(path) + "." + stage;
    {
        std::ofstream out(file);
        out << "#version 100\n" << text;
    }
    const std::string command = "glslangValidator -S " + std::string(stage) + " " + file + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    int status = -1;
    if (pipe)
    {
        char buffer[512];
        while (std::fgets(buffer, sizeof(buffer), pipe))
            output += buffer;
        status = pclose(pipe);
    }
    std::remove(file.c_str());
    std::remove(path);
    return status == 0 ? std::string()
                       : (output.empty() ? std::string("glslangValidator did not run") : output);
}
