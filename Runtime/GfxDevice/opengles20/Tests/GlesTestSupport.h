#pragma once

#include "Platform/GLES/GlesApi.h"
#include "Platform/GLES/GlesContext.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

struct Rgba
{
    int r, g, b, a;
};

// A surfaceless Mesa ES 2 context with a small framebuffer and the device on it.
class GlesDeviceFixture : public ::testing::Test
{
protected:
    static constexpr int kSize = 16;
    void SetUp() override;
    void TearDown() override;
    // Renderer string standing in for Mesa's (for the other GPUs' paths), before the device is made.
    virtual std::string RendererOverride() const { return std::string(); }

    GfxDeviceGLES20& Device() { return *m_Device; }
    Rgba Pixel(int x, int y);
    void ExpectPixel(int x, int y, Rgba expected, int tolerance = 2);
    // Identity transforms, culling and depth off, no blending, no texture stages.
    void ResetDrawState();
    // A screen-covering quad of one colour at clip depth z (immediate mode).
    void DrawQuad(float z, float r, float g, float b, float a);
    // A screen-covering quad sampling unit 0's texture with the stage replacing colour by the texture.
    void DrawTexturedQuad(TextureID texture, int dimension = kTexDim2D);
    void SetBlend(int src, int dst, int op = kBlendOpAdd, int alphaTest = kFuncDisabled,
                  float alphaRef = 0.0f, uint32_t mask = 15);
    void SetDepth(int func, bool write);
    void SetCull(int mode);
    void ClearTo(float r, float g, float b, float a);
    unsigned MainFramebuffer() const { return m_Framebuffer; }

private:
    std::unique_ptr<GlesContext> m_Context;
    GfxDeviceGLES20* m_Device = nullptr;
    unsigned m_Framebuffer = 0, m_Color = 0, m_Depth = 0;
    TextureCombinersHandle m_Combiners = nullptr;
};

// Runs Debian's glslangValidator on a GLSL ES 1.00 text of a stage ("vert" or "frag"); empty when valid, else
// its output.
std::string ValidateGlslES100(const std::string& text, const char* stage);
