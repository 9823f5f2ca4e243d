/*
 * Turns device calls into GL calls through the traits' function table while remembering what GL
 * was last told. Setters such as those for the colour mask, depth and culling compare a request
 * with the cached member and skip the GL call on a match, so a GL call made around them leaves the
 * cache wrong. State objects are created once per distinct description, belong to the device's
 * maps and are afterwards compared by pointer. Clearing and switching targets null the current
 * pointers they upset, which lets the next set through. The bound targets are static, so devices
 * with the same surface type share them.
 */
#pragma once

// The members of GfxDeviceGLESCommon; included by each device's source after its GL header, which then
// instantiates the class for its traits.

#include "Runtime/GfxDevice/DrawGLESCommon.h"
#include "Runtime/GfxDevice/GfxDeviceGLESCommon.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GlesShellServices.h"
#include "Runtime/GfxDevice/opengles20/TexturesGLES20.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <vector>

template <class Traits> GfxDeviceGLESCommon<Traits>::~GfxDeviceGLESCommon()
{
    // The device owns the dynamic buffer, the framebuffer and the state objects in the four maps,
    // so pointers handed out by the Create...State methods dangle after this. Deleting the
    // framebuffer is a GL call and needs the context still current.
    delete m_DynamicVBO;
    if (m_RenderFramebuffer)
        Traits::Framebuffers().DeleteFramebuffers(1, &m_RenderFramebuffer);
    for (auto& s : m_BlendStates)
        delete s.second;
    for (auto& s : m_DepthStates)
        delete s.second;
    for (auto& s : m_StencilStates)
        delete s.second;
    for (auto& s : m_RasterStates)
        delete s.second;
}

// InvalidateState is virtual: called from this class's own constructor it would not reach the
// derived device's override, which is why this is a separate step for the device to run.
template <class Traits> void GfxDeviceGLESCommon<Traits>::StartDevice(int renderer)
{
    m_Stats.ResetFrame();
    InvalidateState();
    m_Renderer = renderer;
    m_UsesOpenGLTextureCoords = true;
    m_UsesHalfTexelOffset = false;
    m_CurrentBlend = nullptr;
    m_CurrentDepth = nullptr;
    m_CurrentStencil = nullptr;
    m_CurrentRaster = nullptr;
}

template <class Traits>
bool GfxDeviceGLESCommon<Traits>::TakeBlendState(const DeviceBlendState* state, float alphaRef)
{
    // Both values have to match, because one state object can be used with different alpha
    // references. A null state is still recorded, so the same object set after it counts as a
    // change.
    if (state == m_CurrentBlend && alphaRef == m_CurrentBlendAlphaRef)
        return false;
    m_CurrentBlend = state;
    m_CurrentBlendAlphaRef = alphaRef;
    return state != nullptr;
}

template <class Traits> bool GfxDeviceGLESCommon<Traits>::TakeDepthState(const DeviceDepthState* state)
{
    if (state == m_CurrentDepth)
        return false;
    m_CurrentDepth = state;
    return state != nullptr;
}

template <class Traits> void GfxDeviceGLESCommon<Traits>::ApplyBlendEnabled(bool on)
{
    // The cache starts at -1, which equals neither 0 nor 1, so the first request reaches GL either
    // way.
    const int enabled = on ? 1 : 0;
    if (enabled == m_BlendEnabled)
        return;
    if (on)
        Traits::GL().Enable(GL_BLEND);
    else
        Traits::GL().Disable(GL_BLEND);
    m_BlendEnabled = enabled;
}

template <class Traits> int GfxDeviceGLESCommon<Traits>::GetAppliedAlphaFunc(int func, float alphaRef)
{
    // Only the strict greater-than test is affected: with the workaround on, a reference of 0.01
    // gives kFuncDisabled, while 0.5, or kFuncGEqual with 0, keeps its function.
    if (GetGraphicsCaps().alphaTestThresholdWorkaround && func == kFuncGreater && alphaRef <= 0.01f)
        return kFuncDisabled;
    return func;
}

template <class Traits>
void GfxDeviceGLESCommon<Traits>::DrawImmediatePrimitives(int primitive, size_t n, const void* quadIndices)
{
    // The ticks cover the time the host spends submitting the draw, not the time the GPU takes to
    // run it. The primitive count for the statistics comes from the draw helper, since it depends
    // on the primitive type.
    const int64_t start = GetGfxHostTicks();
    const int primitives = DrawImmediateGLES(Traits::GL(), primitive, n, quadIndices);
    m_Stats.AddDrawCall(primitives, int(n), GetGfxHostTicks() - start);
}

template <class Traits> void GfxDeviceGLESCommon<Traits>::ApplyColorMask(int mask)
{
    if (mask == m_ColorMask)
        return;
    // Bits run from red at 8 down to alpha at 1, the order of renderTargetWriteMask: 14 writes
    // red, green and blue and leaves alpha alone.
    Traits::GL().ColorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);
    m_ColorMask = mask;
}

template <class Traits>
void GfxDeviceGLESCommon<Traits>::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    const typename Traits::Api& gl = Traits::GL();
    GLbitfield bits = 0;
    if ((clearFlags & kGfxClearColor) && Traits::CanTargetTakeColor())
    {
        // glClear obeys the colour mask, so a channel masked off by the last blend state would
        // keep its old contents. Forgetting the current blend state makes TakeBlendState accept
        // that same state again, which lets its own mask come back.
        if (m_ColorMask != 15)
        {
            ApplyColorMask(15);
            m_CurrentBlend = nullptr;
        }
        gl.ClearColor(color[0], color[1], color[2], color[3]);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (clearFlags & kGfxClearDepth)
    {
        // The depth mask also limits glClear, so writes go on first. The cache is set to 1 to
        // match GL, and the current depth state is dropped so that one with writes off is applied
        // again instead of being skipped as unchanged.
        gl.DepthMask(GL_TRUE);
        m_DepthWrite = 1;
        m_CurrentDepth = nullptr;
        gl.ClearDepthf(depth);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (clearFlags & kGfxClearStencil)
    {
        gl.ClearStencil(stencil);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    gl.Clear(bits);
}

// The caches key on the descriptions with their padding cleared.
template <class Traits>
DeviceBlendState* GfxDeviceGLESCommon<Traits>::CreateBlendState(const BlendStateDesc& desc)
{
    // DescLessGLES compares raw bytes, so leftover padding would make equal descriptions look
    // different and create duplicate objects. Callers share the returned object and must not
    // delete it.
    BlendStateDesc key = desc;
    std::memset(key.padding, 0, sizeof(key.padding));
    auto it = m_BlendStates.find(key);
    if (it == m_BlendStates.end())
        it = m_BlendStates.emplace(key, new typename Traits::BlendState(key)).first;
    return it->second;
}

template <class Traits>
DeviceDepthState* GfxDeviceGLESCommon<Traits>::CreateDepthState(const DepthStateDesc& desc)
{
    DepthStateDesc key = desc;
    std::memset(key.padding, 0, sizeof(key.padding));
    auto it = m_DepthStates.find(key);
    if (it == m_DepthStates.end())
        it = m_DepthStates.emplace(key, new GLESDepthState(key, Traits::StateTables())).first;
    return it->second;
}

template <class Traits>
DeviceStencilState* GfxDeviceGLESCommon<Traits>::CreateStencilState(const StencilStateDesc& desc)
{
    StencilStateDesc key = desc;
    // The single padding byte sits between the masks and the face descriptions and takes part in
    // the byte comparison like the rest.
    key.padding = 0;
    auto it = m_StencilStates.find(key);
    if (it == m_StencilStates.end())
        it = m_StencilStates.emplace(key, new GLESStencilState(key, Traits::StateTables())).first;
    return it->second;
}

template <class Traits>
DeviceRasterState* GfxDeviceGLESCommon<Traits>::CreateRasterState(const RasterStateDesc& desc)
{
    // Three four-byte members leave no padding to clear. As the comparison is bytewise, biases of
    // 0.0 and -0.0 get separate objects, though SetRasterState treats the two values as equal.
    auto it = m_RasterStates.find(desc);
    if (it == m_RasterStates.end())
        it = m_RasterStates.emplace(desc, new DeviceRasterState(desc)).first;
    return it->second;
}

template <class Traits> void GfxDeviceGLESCommon<Traits>::SetRasterState(const DeviceRasterState* state)
{
    // There is no early return for an unchanged pointer; the cull and bias comparisons below avoid
    // the repeated GL calls. Null is recorded and leaves GL as it was.
    m_CurrentRaster = state;
    if (!state)
        return;
    const typename Traits::Api& gl = Traits::GL();
    const RasterStateDesc& d = state->sourceState;
    if (d.cullMode != m_CullMode)
    {
        if (d.cullMode == kCullFront || d.cullMode == kCullBack)
        {
            gl.CullFace(d.cullMode == kCullFront ? GL_FRONT : GL_BACK);
            gl.Enable(GL_CULL_FACE);
        }
        else
            gl.Disable(GL_CULL_FACE);
        m_CullMode = d.cullMode;
    }
    if (d.slopeScaledDepthBias != m_DepthBiasFactor || d.depthBias != m_DepthBiasUnits)
    {
        // GL takes the slope factor first and the constant units second. The offset is enabled
        // when either is non-zero: a bias of 1 with slope 0 turns it on, and 0 with 0 turns it
        // off.
        gl.PolygonOffset(d.slopeScaledDepthBias, d.depthBias);
        if (d.slopeScaledDepthBias != 0.0f || d.depthBias != 0.0f)
            gl.Enable(GL_POLYGON_OFFSET_FILL);
        else
            gl.Disable(GL_POLYGON_OFFSET_FILL);
        m_DepthBiasFactor = d.slopeScaledDepthBias;
        m_DepthBiasUnits = d.depthBias;
    }
}

template <class Traits>
void GfxDeviceGLESCommon<Traits>::ApplyDepth(int key, bool off, unsigned func, bool write)
{
    const typename Traits::Api& gl = Traits::GL();
    // The test and the write mask are cached apart, so a state differing only in writes costs one
    // DepthMask call. When off is set, func is unused, and GL then writes no depth whatever the
    // mask says.
    if (key != m_DepthFunc)
    {
        if (off)
            gl.Disable(GL_DEPTH_TEST);
        else
        {
            gl.DepthFunc(func);
            gl.Enable(GL_DEPTH_TEST);
        }
        m_DepthFunc = key;
    }
    const int w = write ? 1 : 0;
    if (w != m_DepthWrite)
    {
        gl.DepthMask(write ? GL_TRUE : GL_FALSE);
        m_DepthWrite = w;
    }
}

template <class Traits>
void GfxDeviceGLESCommon<Traits>::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    if (state == m_CurrentStencil && stencilRef == m_CurrentStencilRef)
        return;
    // On null only the pointer changes and the old reference stays. That is enough, because the
    // next real state differs from null and is applied whatever its reference.
    m_CurrentStencil = state;
    if (!state)
        return;
    const typename Traits::Api& gl = Traits::GL();
    const auto* s = static_cast<const GLESStencilState*>(state);
    const StencilStateDesc& d = state->sourceState;
    if (d.stencilEnable)
        gl.Enable(GL_STENCIL_TEST);
    else
        gl.Disable(GL_STENCIL_TEST);
    bool separate = false;
    // The branch is discarded at compile time for traits without separate stencil, so their GL
    // table need not have the Separate functions. Where it is compiled in, the capabilities still
    // decide at run time.
    if constexpr (Traits::kSeparateStencil)
    {
        separate = GetGraphicsCaps().hasTwoSidedStencil;
        if (separate)
        {
            gl.StencilFuncSeparate(GL_FRONT, s->funcFront, stencilRef, d.readMask);
            gl.StencilOpSeparate(GL_FRONT, s->failOpFront, s->zFailOpFront, s->passOpFront);
            gl.StencilFuncSeparate(GL_BACK, s->funcBack, stencilRef, d.readMask);
            gl.StencilOpSeparate(GL_BACK, s->failOpBack, s->zFailOpBack, s->passOpBack);
        }
    }
    if (!separate)
    {
        // Here the front description serves both faces and the back one is ignored.
        gl.StencilFunc(s->funcFront, stencilRef, d.readMask);
        gl.StencilOp(s->failOpFront, s->zFailOpFront, s->passOpFront);
    }
    gl.StencilMask(d.writeMask);
    m_CurrentStencilRef = stencilRef;
}

template <class Traits> void GfxDeviceGLESCommon<Traits>::SetFrontFace()
{
    // Equal flags cancel out: a mirrored transform in back-face mode gives GL_CW, just as neither
    // does. No cached winding is checked, so each call reaches GL.
    Traits::GL().FrontFace(m_TransformMirrors == m_UserBackface ? GL_CW : GL_CCW);
}

template <class Traits> void GfxDeviceGLESCommon<Traits>::SetUserBackfaceMode(bool enable)
{
    if (enable != m_UserBackface)
    {
        m_UserBackface = enable;
        SetFrontFace();
    }
}

template <class Traits> void GfxDeviceGLESCommon<Traits>::SetViewport(int x, int y, int width, int height)
{
    // The copy lets GetViewport answer without querying GL. The GL call is made even for an
    // unchanged rectangle.
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
    Traits::GL().Viewport(x, y, width, height);
}

template <class Traits> void GfxDeviceGLESCommon<Traits>::GetViewport(int outValues[4]) const
{
    std::copy(m_Viewport, m_Viewport + 4, outValues);
}

template <class Traits> void GfxDeviceGLESCommon<Traits>::SetScissorRect(int x, int y, int width, int height)
{
    // An unknown value of -1 counts as not enabled, so the test is switched on explicitly. The
    // rectangle itself is sent on every call.
    if (m_ScissorEnabled != 1)
    {
        Traits::GL().Enable(GL_SCISSOR_TEST);
        m_ScissorEnabled = 1;
    }
    m_Scissor[0] = x;
    m_Scissor[1] = y;
    m_Scissor[2] = width;
    m_Scissor[3] = height;
    Traits::GL().Scissor(x, y, width, height);
}

template <class Traits> void GfxDeviceGLESCommon<Traits>::GetScissorRect(int outValues[4]) const
{
    std::copy(m_Scissor, m_Scissor + 4, outValues);
}

template <class Traits> void GfxDeviceGLESCommon<Traits>::SetActiveTextureUnit(int unit)
{
    if (unit != m_ActiveUnit)
    {
        // GL numbers its texture unit constants consecutively, so unit 2 becomes GL_TEXTURE2.
        Traits::GL().ActiveTexture(GL_TEXTURE0 + unit);
        m_ActiveUnit = unit;
    }
}

template <class Traits> unsigned GfxDeviceGLESCommon<Traits>::GetRenderFramebuffer()
{
    // Without render-to-texture support the result stays 0 and no framebuffer call is made.
    if (!m_RenderFramebuffer && GetGraphicsCaps().hasRenderToTexture)
        Traits::Framebuffers().GenFramebuffers(1, &m_RenderFramebuffer);
    return m_RenderFramebuffer;
}

template <class Traits> void GfxDeviceGLESCommon<Traits>::DestroyRenderSurface(RenderSurfaceHandle& handle)
{
    if (!handle)
        return;
    auto* s = static_cast<typename Traits::Surface*>(handle);
    if (s->textureID)
        DeleteTexture(s->textureID);
    if (s == Targets::activeColor || s == Targets::activeDepth)
    {
        LogMessage("RenderTexture warning: Destroying active render texture. Switching to main context.", 0,
                   Traits::kRenderTextureSource, __LINE__, kLogModeError);
        // The surface is unbound before its renderbuffer and memory go, so the static targets are
        // not left pointing at a deleted object. A default framebuffer of -1 means none was
        // recorded, and 0 is used instead.
        const int main = Targets::defaultFramebuffer;
        Traits::SetTargets(*this, nullptr, nullptr, -1, main < 0 ? 0 : unsigned(main));
    }
    if (s->renderbuffer)
        Traits::Framebuffers().DeleteRenderbuffers(1, &s->renderbuffer);
    delete s;
    // The handle is a reference, so the caller's variable becomes null; other copies of it dangle.
    handle = nullptr;
    InvalidateState();
}

template <class Traits>
bool GfxDeviceGLESCommon<Traits>::SetRenderTargets(int count, RenderSurfaceHandle* colorSurfaces,
                                                   RenderSurfaceHandle depthSurface, int cubeFace)
{
    using Surface = typename Traits::Surface;
    // Only the first colour surface is used. The casts are unchecked, so handles must come from a
    // device with the same surface type.
    Surface* c = count > 0 && colorSurfaces ? static_cast<Surface*>(colorSurfaces[0]) : nullptr;
    Surface* d = static_cast<Surface*>(depthSurface);
    if (c == Targets::activeColor && d == Targets::activeDepth && cubeFace == Targets::activeFace)
        return false;
    GetFrameStats().AddRenderTargetChange();
    // The device's own framebuffer is used only when both colour and depth are given; otherwise 0
    // is passed. The current blend state is dropped afterwards because whether colour can be
    // written depends on the target.
    Traits::SetTargets(*this, c, d, cubeFace, (c && d) ? GetRenderFramebuffer() : 0);
    m_CurrentBlend = nullptr;
    return true;
}

template <class Traits>
RenderSurfaceHandle GfxDeviceGLESCommon<Traits>::GetActiveRenderColorSurface(int index) const
{
    // Null is returned for an index other than 0 and also while no surface is active.
    return index == 0 ? Targets::activeColor : nullptr;
}

template <class Traits> RenderSurfaceHandle GfxDeviceGLESCommon<Traits>::GetActiveRenderDepthSurface() const
{
    return Targets::activeDepth;
}

template <class Traits> VBO* GfxDeviceGLESCommon<Traits>::CreateVBO()
{
    VBO* vbo = new typename Traits::VBO;
    AddVBOToList(vbo);
    return vbo;
}

template <class Traits> void GfxDeviceGLESCommon<Traits>::DeleteVBO(VBO* vbo)
{
    if (!vbo)
        return;
    // Leaving the list before deletion keeps it from holding a dangling pointer.
    RemoveVBOFromList(vbo);
    delete vbo;
}

template <class Traits> DynamicVBO& GfxDeviceGLESCommon<Traits>::GetDynamicVBO()
{
    if (!m_DynamicVBO)
        m_DynamicVBO = new typename Traits::DynamicVBO;
    return *m_DynamicVBO;
}

template <class Traits> void GfxDeviceGLESCommon<Traits>::FinishRendering()
{
    Traits::GL().Finish();
}

template <class Traits> void GfxDeviceGLESCommon<Traits>::PresentFrame()
{
    PresentRenderBufferGLES();
}

template <class Traits>
bool GfxDeviceGLESCommon<Traits>::CaptureScreenshot(int left, int bottom, int width, int height,
                                                    uint8_t* rgba32)
{
    if (!rgba32 || width <= 0 || height <= 0)
        return false;
    // The caller's buffer needs width x height x 4 bytes, so 16 for a 2 x 2 area. GL delivers the
    // bottom row first.
    Traits::GL().ReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
    return true;
}

template <class Traits>
bool GfxDeviceGLESCommon<Traits>::ReadbackImage(ImageView& image, int left, int bottom, int width, int height,
                                                int destX, int destY)
{
    if (!ClipReadbackRectGLES(image, left, bottom, width, height, destX, destY))
        return false;
    const typename Traits::Api& gl = Traits::GL();
    const int format = image.GetFormat();
    // Rows must be packed without gaps: at GL's default alignment of 4, three 2-byte pixels would
    // take 8 bytes instead of 6.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    const int bpp = GetBytesPerPixel(format);
    // With 256-byte rows and 4-byte pixels, destX 3 and destY 2 start at 2 x 256 + 3 x 4 = 524.
    uint8_t* dest = image.GetImageData() + size_t(destY) * image.GetRowBytes() + size_t(destX) * bpp;
    // Four-byte pixels in tight rows are read in place and, unless already RGBA, reordered there.
    if (bpp == 4 && image.GetRowBytes() == width * 4)
    {
        gl.ReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, dest);
        if (format != kFmtRGBA32)
        {
            // Both views cover the same bytes, which works because source and target pixels are
            // equally large.
            ImageView src(width, height, width * 4, kFmtRGBA32, dest);
            ImageView dst(width, height, width * 4, format, dest);
            ImageView::BlitImage(dst, src, 0);
        }
        return true;
    }
    if (format != kFmtRGBA32)
    {
        // The implementation's own read format (the same values in ES 2.0 and ES 1.1's OES extension).
        constexpr GLenum kReadFormat = 0x8B9B, kReadType = 0x8B9A;
        // A failing glGetIntegerv writes nothing, so the zeros remain if a query is not
        // recognised.
        GLint readFormat = 0, readType = 0;
        gl.GetIntegerv(kReadFormat, &readFormat);
        gl.GetIntegerv(kReadType, &readType);
        const UploadFormatGL& row = GetUploadFormatGL(format);
        // A direct read needs the same format and type as well as tight rows: at 2 bytes per pixel
        // and width 64, rows of exactly 128 bytes.
        if (row.format == readFormat && row.type == readType && image.GetRowBytes() == width * bpp)
        {
            gl.ReadPixels(left, bottom, width, height, GLenum(readFormat), GLenum(readType), dest);
            return true;
        }
    }
    // The remaining cases read RGBA bytes, then convert. The size_t cast comes first so the
    // product is not computed in int.
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    gl.ReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    ImageView src(width, height, width * 4, kFmtRGBA32, rgba.data());
    // Using the image's own row size as the stride steps over the pixels beside the rectangle.
    ImageView dst(width, height, image.GetRowBytes(), format, dest);
    ImageView::BlitImage(dst, src, 0);
    return true;
}
