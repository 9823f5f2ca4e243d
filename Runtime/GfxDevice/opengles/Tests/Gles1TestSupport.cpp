/*
 * Supplies what the device tests share: a known starting state, quads drawn through immediate mode
 * and single-colour textures. SetUp creates the device and then resets it, and the other helpers
 * need that device to exist.
 */
#include "Runtime/GfxDevice/opengles/Tests/Gles1TestSupport.h"

#include <vector>

void Gles1DeviceFixture::SetUp()
{
    SetUpDevice();
    // A fatal failure in SetUpDevice only returns from that function, so it is checked here before
    // the device is used.
    if (!HasFatalFailure())
        ResetDrawState();
}

void Gles1DeviceFixture::TearDown()
{
    TearDownDevice([](GfxDeviceGLES&) {});
    // Keeps a test that ends with caching on from affecting the next one.
    SetCombinerCachingActive(false);
}

void Gles1DeviceFixture::ResetDrawState()
{
    ResetTransformsAndTests();
    SetBlend(kBlendOne, kBlendZero);
    m_Device->SetTextureCombiners(nullptr, nullptr);
}

void Gles1DeviceFixture::DrawQuad(float z, float r, float g, float b, float a)
{
    GfxDeviceGLES& d = *m_Device;
    d.ImmediateBegin(kPrimitiveQuads);
    d.ImmediateColor(r, g, b, a);
    d.ImmediateNormal(0, 0, 1);
    EmitScreenQuadCorners(z);
    d.ImmediateEnd();
}

void Gles1DeviceFixture::DrawTexturedQuad(float r, float g, float b, float a)
{
    GfxDeviceGLES& d = *m_Device;
    d.ImmediateBegin(kPrimitiveQuads);
    d.ImmediateColor(r, g, b, a);
    d.ImmediateNormal(0, 0, 1);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners)
    {
        // Maps -1..1 to 0..1, so the corner (1, -1) gets (1, 0). It must precede its vertex.
        d.ImmediateTexCoordAll((c[0] + 1) / 2, (c[1] + 1) / 2, 0);
        d.ImmediateVertex(c[0], c[1], 0);
    }
    d.ImmediateEnd();
}

void Gles1DeviceFixture::SetBlend(int src, int dst, int alphaTest, float alphaRef, uint32_t mask)
{
    ApplyBlend(MakeBlendDesc(src, dst, alphaTest, mask), alphaRef);
}

TextureID Gles1DeviceFixture::MakeTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a, int size)
{
    // Four bytes per texel, all texels alike, so the sampling position cannot change the result.
    std::vector<uint8_t> pixels(size_t(size) * size * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = a;
    }
    const TextureID id = m_Device->CreateTextureID();
    m_Device->UploadTexture2D(id, kTexDim2D, pixels.data(), int(pixels.size()), size, size, 4, 1, 0, 0);
    m_Device->SetTextureParams(id, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    m_Device->SetTextureCombiners(nullptr, nullptr); // leaves no unit texturing
    return id;
}
