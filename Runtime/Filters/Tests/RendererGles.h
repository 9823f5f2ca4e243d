#pragma once

#include <cstdint>
#include <memory>

class GlesContext;
class GfxDeviceGLES20;

// A surfaceless ES 2.0 context with a small framebuffer and the device on it, made current and installed as
// the engine's device while the object lives.
class RendererGlesTarget
{
public:
    static constexpr int kSize = 16;
    RendererGlesTarget();
    ~RendererGlesTarget();
    bool IsReady() const { return m_Device != nullptr; }
    GfxDeviceGLES20& Device() { return *m_Device; }

    // Identity matrices, no culling, depth, blending or texture stages; the fixed-function colour.
    void ResetDrawState(const float color[4]);
    void Clear(float r, float g, float b);
    uint32_t Pixel(int x, int y) const; // r | g << 8 | b << 16 | a << 24

private:
    std::unique_ptr<GlesContext> m_Context;
    GfxDeviceGLES20* m_Device = nullptr;
    unsigned m_Framebuffer = 0, m_Color = 0, m_Depth = 0;
};
