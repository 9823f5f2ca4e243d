#pragma once

#include "Platform/GLES/GlesApi1.h"
#include "Platform/GLES/GlesContext.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

struct Rgba1
{
    int r, g, b, a;
};

// A surfaceless Mesa ES 1.1 context with a small framebuffer and the ES 1.1 device on it.
class Gles1DeviceFixture : public ::testing::Test
{
protected:
    static constexpr int kSize = 16;
    void SetUp() override;
    void TearDown() override;
    // Renderer string standing in for Mesa's (for the other GPUs' paths), before the device is made.
    virtual std::string RendererOverride() const { return std::string(); }

    GfxDeviceGLES& Device() { return *m_Device; }
    Rgba1 Pixel(int x, int y);
    void ExpectPixel(int x, int y, Rgba1 expected, int tolerance = 2);
    // Identity transforms, culling and depth off, no blending, lighting or texture stages.
    void ResetDrawState();
    // A screen-covering quad of one colour at clip depth z (immediate mode), normal (0, 0, 1).
    void DrawQuad(float z, float r, float g, float b, float a);
    // A quad with texture coordinates 0..1 on every unit.
    void DrawTexturedQuad(float r, float g, float b, float a);
    void SetBlend(int src, int dst, int alphaTest = kFuncDisabled, float alphaRef = 0.0f, uint32_t mask = 15);
    void SetDepth(int func, bool write);
    void SetCull(int mode);
    void ClearTo(float r, float g, float b, float a);
    // A size x size RGBA32 texture of one colour (no unit is left texturing).
    TextureID MakeTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a, int size = 2);
    unsigned MainFramebuffer() const { return m_Framebuffer; }

private:
    std::unique_ptr<GlesContext> m_Context;
    GfxDeviceGLES* m_Device = nullptr;
    unsigned m_Framebuffer = 0, m_Color = 0, m_Depth = 0;
};

inline int ToByte(float v)
{
    return int(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f);
}
