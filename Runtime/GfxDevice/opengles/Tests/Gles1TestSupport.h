#pragma once

#include "Platform/GLES/GlesApi1.h"
#include "Runtime/GfxDevice/Tests/GlesFixtureCommon.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

#include <algorithm>

using Rgba1 = GlesRgba;

struct Gles1FixtureTraits
{
    static constexpr int kApiLevel = 1;
    static bool Load() { return LoadGles1ApiForCurrentContext(); }
    static const Gles1Api& GL() { return GLES1(); }
    static Gles1Framebuffers Framebuffers() { return {GLES1()}; }
    static GfxDevice* CreateDevice() { return CreateGLESGfxDevice(); }
};

// A surfaceless Mesa ES 1.1 context with a small framebuffer and the ES 1.1 device on it.
class Gles1DeviceFixture : public GlesFixtureCommon<GfxDeviceGLES, Gles1FixtureTraits>
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Identity transforms, culling and depth off, no blending, lighting or texture stages.
    void ResetDrawState();
    // A screen-covering quad of one colour at clip depth z (immediate mode), normal (0, 0, 1).
    void DrawQuad(float z, float r, float g, float b, float a);
    // A quad with texture coordinates 0..1 on every unit.
    void DrawTexturedQuad(float r, float g, float b, float a);
    void SetBlend(int src, int dst, int alphaTest = kFuncDisabled, float alphaRef = 0.0f, uint32_t mask = 15);
    // A size x size RGBA32 texture of one colour (no unit is left texturing).
    TextureID MakeTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a, int size = 2);
};

inline int ToByte(float v)
{
    return int(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f);
}
