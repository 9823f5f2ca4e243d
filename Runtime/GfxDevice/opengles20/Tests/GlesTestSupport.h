#pragma once

#include "Platform/GLES/GlesApi.h"
#include "Runtime/GfxDevice/Tests/GlesFixtureCommon.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using Rgba = GlesRgba;

struct GlesFixtureTraits
{
    static constexpr int kApiLevel = 2;
    static bool Load() { return LoadGlesApiForCurrentContext(); }
    static const GlesApi& GL() { return GLES(); }
    static const GlesApi& Framebuffers() { return GLES(); }
    static GfxDevice* CreateDevice() { return CreateGLES20GfxDevice(); }
};

// A surfaceless Mesa ES 2 context with a small framebuffer and the device on it.
class GlesDeviceFixture : public GlesFixtureCommon<GfxDeviceGLES20, GlesFixtureTraits>
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Identity transforms, culling and depth off, no blending, no texture stages.
    void ResetDrawState();
    // A screen-covering quad of one colour at clip depth z (immediate mode).
    void DrawQuad(float z, float r, float g, float b, float a);
    // A screen-covering quad sampling unit 0's texture with the stage replacing colour by the texture.
    void DrawTexturedQuad(TextureID texture, int dimension = kTexDim2D);
    void SetBlend(int src, int dst, int op = kBlendOpAdd, int alphaTest = kFuncDisabled,
                  float alphaRef = 0.0f, uint32_t mask = 15);

private:
    TextureCombinersHandle m_Combiners = nullptr;
};

// Runs Debian's glslangValidator on a GLSL ES 1.00 text of a stage ("vert" or "frag"); empty when valid, else
// its output.
std::string ValidateGlslES100(const std::string& text, const char* stage);
