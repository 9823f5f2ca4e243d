#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"

#include <cstring>
#include <map>

// A device's translation table entry for an engine enum value (the first entry for values out of range).
template <class T> unsigned LookupGLES(const unsigned* table, int count, T value)
{
    return (value >= 0 && value < count) ? table[value] : table[0];
}

// What a device translates compare functions and stencil operations into.
struct GLESStateTables
{
    const unsigned* compareFuncs;
    int compareCount;
    const unsigned* stencilOps;
    int stencilOpCount;
};

// Depth and stencil state objects with their translated GL values.
struct GLESDepthState : DeviceDepthState
{
    GLESDepthState(const DepthStateDesc& desc, const GLESStateTables& tables)
        : DeviceDepthState(desc),
          depthFunc(LookupGLES(tables.compareFuncs, tables.compareCount, desc.depthFunc))
    {
    }
    unsigned depthFunc;
};

struct GLESStencilState : DeviceStencilState
{
    GLESStencilState(const StencilStateDesc& desc, const GLESStateTables& t)
        : DeviceStencilState(desc), funcFront(LookupGLES(t.compareFuncs, t.compareCount, desc.front.func)),
          failOpFront(LookupGLES(t.stencilOps, t.stencilOpCount, desc.front.failOp)),
          zFailOpFront(LookupGLES(t.stencilOps, t.stencilOpCount, desc.front.zFailOp)),
          passOpFront(LookupGLES(t.stencilOps, t.stencilOpCount, desc.front.passOp)),
          funcBack(LookupGLES(t.compareFuncs, t.compareCount, desc.back.func)),
          failOpBack(LookupGLES(t.stencilOps, t.stencilOpCount, desc.back.failOp)),
          zFailOpBack(LookupGLES(t.stencilOps, t.stencilOpCount, desc.back.zFailOp)),
          passOpBack(LookupGLES(t.stencilOps, t.stencilOpCount, desc.back.passOp))
    {
    }
    unsigned funcFront, failOpFront, zFailOpFront, passOpFront;
    unsigned funcBack, failOpBack, zFailOpBack, passOpBack;
};

inline bool IsDepthRenderFormat(int format)
{
    return format == kRTFormatDepth || format == kRTFormatShadowMap;
}

// The render targets bound on the devices of one kind, and the framebuffer the context had before the
// first binding.
template <class Surface> struct GLESRenderTargets
{
    static inline Surface* activeColor = nullptr;
    static inline Surface* activeDepth = nullptr;
    static inline int activeFace = -1;
    static inline int defaultFramebuffer = -1;

    static void Reset()
    {
        activeColor = activeDepth = nullptr;
        activeFace = -1;
        defaultFramebuffer = -1;
    }
    static bool CanTakeColor() { return !(activeColor && IsDepthRenderFormat(activeColor->format)); }
    static void SetActive(Surface* color, Surface* depth, int face)
    {
        activeColor = color && depth ? color : nullptr;
        activeDepth = color && depth ? depth : nullptr;
        activeFace = color && depth ? face : -1;
    }
};

template <class Desc> struct DescLessGLES
{
    bool operator()(const Desc& a, const Desc& b) const { return std::memcmp(&a, &b, sizeof(Desc)) < 0; }
};

// What the OpenGL ES 1.1 and 2.0 devices do alike: the state objects and their caches, the cached colour
// mask, culling, depth bias, winding, viewport, scissor rectangle and active unit, clearing and read-back.
// Traits give the GL table (`Api`, `GL()`), whether the current target takes colour (`CanTargetTakeColor()`),
// the device's blend state object (`BlendState`), buffers (`VBO`, `DynamicVBO`), render surfaces (`Surface`,
// bound by `SetTargets`, `kRenderTextureSource` naming its log lines), its framebuffer-object calls
// (`Framebuffers()`), its translation tables (`StateTables()`) and whether it
// can set the two faces' stencil apart (`kSeparateStencil`, then as the capabilities say). The member
// definitions are in GfxDeviceGLESCommonImpl.h, which each device's source includes after its GL header.
template <class Traits> class GfxDeviceGLESCommon : public GfxDevice
{
public:
    ~GfxDeviceGLESCommon() override;

    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;

    DeviceBlendState* CreateBlendState(const BlendStateDesc& desc) override;
    DeviceDepthState* CreateDepthState(const DepthStateDesc& desc) override;
    DeviceStencilState* CreateStencilState(const StencilStateDesc& desc) override;
    DeviceRasterState* CreateRasterState(const RasterStateDesc& desc) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetUserBackfaceMode(bool enable) override;

    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int outValues[4]) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    bool IsScissorEnabled() const override { return m_ScissorEnabled == 1; }
    void GetScissorRect(int outValues[4]) const override;

    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    bool SetRenderTargets(int count, RenderSurfaceHandle* colorSurfaces, RenderSurfaceHandle depthSurface,
                          int cubeFace) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) const override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() const override;
    // Surfaces bind through this framebuffer (made on first use when framebuffers exist).
    unsigned GetRenderFramebuffer();

    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;

    const float* GetWorldMatrix() const override { return m_World.GetPtr(); }
    const float* GetViewMatrix() const override { return m_View.GetPtr(); }

    void FinishRendering() override;
    void PresentFrame() override;
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    bool ReadbackImage(ImageView& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;

    void SetActiveTextureUnit(int unit);

protected:
    using Targets = GLESRenderTargets<typename Traits::Surface>;

    // What both devices set up when made: fresh frame statistics, the device's own state invalidated (its
    // InvalidateState), the renderer and GL's texture-coordinate conventions, no state object current.
    void StartDevice(int renderer);
    // Takes the blend state and alpha reference as current; false when they already are or there is none.
    bool TakeBlendState(const DeviceBlendState* state, float alphaRef);
    // Takes the depth state as current; false when it already is or there is none.
    bool TakeDepthState(const DeviceDepthState* state);
    // Blending on or off through the cache.
    void ApplyBlendEnabled(bool on);
    // The alpha test as applied: a greater-than test of a reference up to 0.01 is off where the capabilities
    // ask for the threshold workaround.
    static int GetAppliedAlphaFunc(int func, float alphaRef);
    // Draws n immediate vertices of the primitive (quads through the quad index list) and counts the call.
    void DrawImmediatePrimitives(int primitive, size_t n, const void* quadIndices);
    void ApplyColorMask(int mask);
    // The depth test and writes through the cache: key is what the cache holds for the test, off turns it
    // off, else func is set.
    void ApplyDepth(int key, bool off, unsigned func, bool write);
    // Front faces wind clockwise unless exactly one of the transform's mirroring and the user's back-face
    // mode turns them.
    void SetFrontFace();

    int m_ActiveUnit = -1;
    int m_DepthFunc = -1;
    int m_DepthWrite = -1;
    int m_BlendEnabled = -1;
    int m_SrcBlend = -1, m_DstBlend = -1, m_SrcBlendAlpha = -1, m_DstBlendAlpha = -1;
    int m_AlphaFunc = -1;
    float m_AlphaRef = -1.0f;
    int m_CullMode = -1;
    float m_DepthBiasFactor = -1000.0f, m_DepthBiasUnits = -1000.0f;
    int m_ColorMask = -1;
    int m_ScissorEnabled = -1;
    bool m_TransformMirrors = false;
    bool m_UserBackface = false;
    Matrix4x4f m_World, m_View;
    int m_Viewport[4] = {0, 0, 0, 0};
    int m_Scissor[4] = {0, 0, 0, 0};

    std::map<BlendStateDesc, DeviceBlendState*, DescLessGLES<BlendStateDesc>> m_BlendStates;
    std::map<DepthStateDesc, DeviceDepthState*, DescLessGLES<DepthStateDesc>> m_DepthStates;
    std::map<StencilStateDesc, DeviceStencilState*, DescLessGLES<StencilStateDesc>> m_StencilStates;
    std::map<RasterStateDesc, DeviceRasterState*, DescLessGLES<RasterStateDesc>> m_RasterStates;
    const DeviceBlendState* m_CurrentBlend = nullptr;
    float m_CurrentBlendAlphaRef = 0.0f;
    const DeviceDepthState* m_CurrentDepth = nullptr;
    const DeviceStencilState* m_CurrentStencil = nullptr;
    int m_CurrentStencilRef = 0;
    const DeviceRasterState* m_CurrentRaster = nullptr;
    typename Traits::DynamicVBO* m_DynamicVBO = nullptr;
    unsigned m_RenderFramebuffer = 0;
};
