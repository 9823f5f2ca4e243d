#pragma once

// What the two GL ES devices' test fixtures share; included after the device's GL table header.

#include "External/hueframe/Library/HueframeLibrary.h"
#include "Platform/GLES/GlesContext.h"
#include "Runtime/GfxDevice/RenderTargetsGLESCommon.h"
#include "Runtime/GfxDevice/opengles/GlesShellServices.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

struct GlesRgba
{
    int r, g, b, a;
};

// A surfaceless Mesa context with a small framebuffer (colour, packed depth and stencil) and a device on it.
// Traits give the context's API level (`kApiLevel`), load its table (`Load()`), its calls (`GL()`,
// `Framebuffers()`) and make the device (`CreateDevice()`).
template <class DeviceT, class Traits> class GlesFixtureCommon : public ::testing::Test
{
protected:
    static constexpr int kSize = 16;

    // Renderer string standing in for Mesa's (for the other GPUs' paths), before the device is made.
    virtual std::string RendererOverride() const { return std::string(); }

    DeviceT& Device() { return *m_Device; }
    unsigned MainFramebuffer() const { return m_Framebuffer; }

    GlesRgba Pixel(int x, int y)
    {
        uint8_t p[4] = {0, 0, 0, 0};
        Traits::GL().ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }
    void ExpectPixel(int x, int y, GlesRgba e, int tolerance = 2)
    {
        const GlesRgba p = Pixel(x, y);
        EXPECT_NEAR(e.r, p.r, tolerance) << "red at " << x << "," << y;
        EXPECT_NEAR(e.g, p.g, tolerance) << "green at " << x << "," << y;
        EXPECT_NEAR(e.b, p.b, tolerance) << "blue at " << x << "," << y;
        EXPECT_NEAR(e.a, p.a, tolerance) << "alpha at " << x << "," << y;
    }
    void SetDepth(int func, bool write)
    {
        DepthStateDesc desc;
        desc.depthFunc = func;
        desc.depthWrite = write;
        m_Device->SetDepthState(m_Device->CreateDepthState(desc));
    }
    void SetCull(int mode)
    {
        RasterStateDesc desc;
        desc.cullMode = mode;
        m_Device->SetRasterState(m_Device->CreateRasterState(desc));
    }
    void ClearTo(float r, float g, float b, float a)
    {
        const float color[4] = {r, g, b, a};
        m_Device->Clear(kGfxClearAll, color, 1.0f, 0);
    }
    // Blending src/dst for colour and alpha, with the alpha test and colour write mask.
    static BlendStateDesc MakeBlendDesc(int src, int dst, int alphaTest, uint32_t mask)
    {
        BlendStateDesc desc;
        desc.srcBlend = desc.srcBlendAlpha = src;
        desc.dstBlend = desc.dstBlendAlpha = dst;
        desc.alphaTest = alphaTest;
        desc.renderTargetWriteMask = mask;
        return desc;
    }
    void ApplyBlend(const BlendStateDesc& desc, float alphaRef)
    {
        m_Device->SetBlendState(m_Device->CreateBlendState(desc), alphaRef);
    }
    // Identity view and projection; depth test, culling, scissor, lighting and fog off.
    void ResetTransformsAndTests()
    {
        m_Device->SetProjectionMatrix(Matrix4x4f::identity);
        m_Device->SetViewMatrix(Matrix4x4f::identity.GetPtr());
        SetDepth(kFuncDisabled, false);
        SetCull(kCullOff);
        m_Device->DisableScissor();
        m_Device->SetFFLighting(false, false, 0);
        m_Device->DisableFog();
    }
    // The corners of a screen-covering quad at clip depth z, counter-clockwise from the bottom left.
    void EmitScreenQuadCorners(float z)
    {
        m_Device->ImmediateVertex(-1, -1, z);
        m_Device->ImmediateVertex(1, -1, z);
        m_Device->ImmediateVertex(1, 1, z);
        m_Device->ImmediateVertex(-1, 1, z);
    }

    // Makes the context, its framebuffer and the device (current, viewport over the framebuffer).
    void SetUpDevice()
    {
        m_Context.reset(GlesContext::Create(Traits::kApiLevel));
        ASSERT_TRUE(m_Context);
        ASSERT_TRUE(GlesContext::SetCurrentContext(m_Context.get()));
        ASSERT_TRUE(Traits::Load());
        const auto& fb = Traits::Framebuffers();
        fb.GenRenderbuffers(1, &m_Color);
        fb.BindRenderbuffer(GLESFbo::kRenderbuffer, m_Color);
        fb.RenderbufferStorage(GLESFbo::kRenderbuffer, GL_RGBA8_OES, kSize, kSize);
        fb.GenRenderbuffers(1, &m_Depth);
        fb.BindRenderbuffer(GLESFbo::kRenderbuffer, m_Depth);
        fb.RenderbufferStorage(GLESFbo::kRenderbuffer, GL_DEPTH24_STENCIL8_OES, kSize, kSize);
        fb.GenFramebuffers(1, &m_Framebuffer);
        fb.BindFramebuffer(GLESFbo::kFramebuffer, m_Framebuffer);
        fb.FramebufferRenderbuffer(GLESFbo::kFramebuffer, GLESFbo::kColorAttachment0, GLESFbo::kRenderbuffer,
                                   m_Color);
        fb.FramebufferRenderbuffer(GLESFbo::kFramebuffer, GLESFbo::kDepthAttachment, GLESFbo::kRenderbuffer,
                                   m_Depth);
        fb.FramebufferRenderbuffer(GLESFbo::kFramebuffer, GLESFbo::kStencilAttachment, GLESFbo::kRenderbuffer,
                                   m_Depth);
        ASSERT_EQ(GLenum(GLESFbo::kFramebufferComplete), fb.CheckFramebufferStatus(GLESFbo::kFramebuffer));
        GetGlesCapsOverride().renderer = RendererOverride();
        {
            ScopedLogCapture quiet;
            GfxDevice* device = Traits::CreateDevice();
            ASSERT_TRUE(device);
            m_Device = static_cast<DeviceT*>(device);
        }
        SetGfxDevice(m_Device);
        InitializeHueframe();
        m_Device->SetViewport(0, 0, kSize, kSize);
    }
    // Deletes the device (after `beforeDelete`), the framebuffer and the context.
    template <class F> void TearDownDevice(F beforeDelete)
    {
        if (m_Device)
        {
            beforeDelete(*m_Device);
            SetGfxDevice(nullptr);
            delete m_Device;
        }
        GetGlesCapsOverride() = GlesCapsOverride();
        if (m_Context)
        {
            const auto& fb = Traits::Framebuffers();
            fb.DeleteFramebuffers(1, &m_Framebuffer);
            fb.DeleteRenderbuffers(1, &m_Color);
            fb.DeleteRenderbuffers(1, &m_Depth);
            GlesContext::SetCurrentContext(nullptr);
        }
    }

    DeviceT* m_Device = nullptr;

private:
    std::unique_ptr<GlesContext> m_Context;
    unsigned m_Framebuffer = 0, m_Color = 0, m_Depth = 0;
};
