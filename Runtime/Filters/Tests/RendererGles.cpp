/*
 * Gives tests a 16 by 16 offscreen framebuffer to draw into, so pixels can be read back without a
 * window. The constructor makes the context current, builds the framebuffer and creates the device
 * last, so a failure at an earlier stage leaves m_Device null and IsReady() false. Drawing,
 * clearing and reading all rely on the framebuffer the constructor leaves bound. The destructor
 * takes down the device first, then the GL objects, then the context.
 */
#include "Runtime/Filters/Tests/RendererGles.h"
#include "External/hueframe/Library/HueframeLibrary.h"
#include "External/hueframe/Library/ShaderState.h"
#include "Platform/GLES/GlesApi.h"
#include "Platform/GLES/GlesContext.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

RendererGlesTarget::RendererGlesTarget()
{
    m_Context.reset(GlesContext::Create(2));
    if (!m_Context || !GlesContext::SetCurrentContext(m_Context.get()) || !LoadGlesApiForCurrentContext())
        return;
    const GlesApi& gl = GLES();
    gl.GenRenderbuffers(1, &m_Color);
    gl.BindRenderbuffer(GL_RENDERBUFFER, m_Color);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, kSize, kSize);
    gl.GenRenderbuffers(1, &m_Depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, m_Depth);
    // Depth and stencil are packed into one renderbuffer, which is why m_Depth is attached at two
    // points below.
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, kSize, kSize);
    gl.GenFramebuffers(1, &m_Framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return;
    m_Device = static_cast<GfxDeviceGLES20*>(CreateGLES20GfxDevice());
    if (!m_Device)
        return;
    SetGfxDevice(m_Device);
    InitializeHueframe();
    m_Device->SetViewport(0, 0, kSize, kSize);
}

RendererGlesTarget::~RendererGlesTarget()
{
    if (m_Device)
    {
        // The engine's device pointer is cleared before the delete, so it is not left naming a
        // dead device.
        SetGfxDevice(nullptr);
        delete m_Device;
    }
    if (m_Context)
    {
        const GlesApi& gl = GLES();
        gl.DeleteFramebuffers(1, &m_Framebuffer);
        gl.DeleteRenderbuffers(1, &m_Color);
        gl.DeleteRenderbuffers(1, &m_Depth);
        // m_Context is freed after this body ends, so it stops being current first.
        GlesContext::SetCurrentContext(nullptr);
    }
}

void RendererGlesTarget::ResetDrawState(const float color[4])
{
    GfxDeviceGLES20& d = *m_Device;
    d.SetProjectionMatrix(Matrix4x4f::identity);
    d.SetViewMatrix(Matrix4x4f::identity.GetPtr());
    BlendStateDesc blend;
    blend.srcBlend = blend.srcBlendAlpha = kBlendOne;
    // Factors one and zero make the source replace the target, so a pixel reads back as the colour
    // drawn.
    blend.dstBlend = blend.dstBlendAlpha = kBlendZero;
    blend.blendOp = blend.blendOpAlpha = kBlendOpAdd;
    blend.alphaTest = kFuncDisabled;
    blend.renderTargetWriteMask = 15;
    d.SetBlendState(d.CreateBlendState(blend), 0.0f);
    DepthStateDesc depth;
    depth.depthFunc = kFuncDisabled;
    depth.depthWrite = false;
    d.SetDepthState(d.CreateDepthState(depth));
    RasterStateDesc raster;
    raster.cullMode = kCullOff;
    d.SetRasterState(d.CreateRasterState(raster));
    d.DisableScissor();
    d.SetFFLighting(false, false, 0);
    d.DisableFog();
    d.SetTextureCombiners(nullptr, nullptr);
    d.SetShaders(nullptr, nullptr, nullptr);
    d.SetColor(color);
}

void RendererGlesTarget::Clear(float r, float g, float b)
{
    const float color[4] = {r, g, b, 1.0f};
    m_Device->Clear(kGfxClearAll, color, 1.0f, 0);
}

uint32_t RendererGlesTarget::Pixel(int x, int y) const
{
    uint8_t p[4] = {0, 0, 0, 0};
    GLES().ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    // The first byte lands lowest: opaque red, bytes 255, 0, 0, 255, gives 0xFF0000FF. The casts
    // come before the shifts because a byte promotes to int, and 255 << 24 does not fit in a
    // 32-bit int.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
