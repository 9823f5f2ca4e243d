#include "Runtime/GfxDevice/opengles20/Tests/GlesTestSupport.h"
#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Tests/TextureTestSupport.h"

#include <cstring>

namespace
{
// A real Mesa ES 2.0 device; the textures made here are destroyed at the end.
class TextureGLES : public GlesDeviceFixture
{
protected:
    void SetUp() override
    {
        InitializeTextureClassesForTests();
        GlesDeviceFixture::SetUp();
    }
    void TearDown() override
    {
        for (int id : m_Objects)
            if (Object* o = Object::IDToPointerThreadSafe(id))
                DestroySingleObject(o);
        GlesDeviceFixture::TearDown();
    }
    template <class T> T* Make()
    {
        T* t = CreateHiddenTexture<T>();
        m_Objects.push_back(t->GetInstanceID());
        return t;
    }
    std::vector<int> m_Objects;
};
} // namespace

TEST_F(TextureGLES, NonPowerOfTwoTextureSamplesScaledAndPadded)
{
    Texture2D* t = Make<Texture2D>();
    ASSERT_TRUE(t->CreateImage(100, 50, kFmtRGB24, 0, 1));
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
        {
            uint8_t* p = t->GetImageData() + (y * 100 + x) * 3;
            p[0] = x < 50 ? 255 : 0;
            p[1] = 0;
            p[2] = x < 50 ? 0 : 255;
        }
    t->GetSettings().m_FilterMode = kTexFilterNearest;
    t->UploadToDevice(false);
    ASSERT_TRUE(t->IsPaddedUploaded());

    // The scaled copy fills the whole 128 x 64 texture: column 7 of 16 lies in the red half.
    DrawTexturedQuad(t->GetTextureID());
    ExpectPixel(2, 8, {255, 0, 0, 255});
    ExpectPixel(7, 8, {255, 0, 0, 255});
    ExpectPixel(13, 8, {0, 0, 255, 255});
    // The padded copy keeps the image at its size in the corner: column 7 is already blue, and the
    // edges repeat beyond the image.
    DrawTexturedQuad(t->GetPaddedTextureID());
    ExpectPixel(2, 2, {255, 0, 0, 255});
    ExpectPixel(7, 2, {0, 0, 255, 255});
    ExpectPixel(15, 15, {0, 0, 255, 255});
    ExpectPixel(0, 15, {255, 0, 0, 255});
}

TEST_F(TextureGLES, ReadPixelsCopiesTheFramebufferIntoTheClippedRectangle)
{
    ClearTo(0.0f, 1.0f, 0.0f, 1.0f);
    Texture2D* t = Make<Texture2D>();
    ASSERT_TRUE(t->CreateImage(16, 16, kFmtARGB32, 0, 1));
    std::memset(t->GetImageData(), 0x11, 16 * 16 * 4);
    // x = -4 with width 8 reads 4 columns from column 0 into columns 2..5.
    t->ReadPixels(0, -4, 0, 8, 3, 2, 1, false, false);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const uint8_t* p = t->GetImageData() + (y * 16 + x) * 4;
            const bool inside = x >= 2 && x < 6 && y >= 1 && y < 4;
            ASSERT_EQ(inside ? 255 : 0x11, p[0]) << x << "," << y;
            ASSERT_EQ(inside ? 0 : 0x11, p[1]) << x << "," << y;
            ASSERT_EQ(inside ? 255 : 0x11, p[2]) << x << "," << y;
        }
}

TEST_F(TextureGLES, RenderTextureIsRenderedIntoAndSampled)
{
    RenderTexture* rt = Make<RenderTexture>();
    rt->SetWidth(8);
    rt->SetHeight(8);
    rt->FinishLoading(kInstantiateOrCreateFromCode);
    ClearTo(0, 0, 0, 1);
    RenderTexture::SetActive(rt);
    ASSERT_TRUE(rt->IsCreated());
    EXPECT_EQ(rt, RenderTexture::GetActive());
    ClearTo(0, 1, 0, 1);
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(nullptr, RenderTexture::GetActive());
    Device().SetViewport(0, 0, kSize, kSize);
    ExpectPixel(8, 8, {0, 0, 0, 255});
    rt->SetFilterMode(kTexFilterNearest);
    DrawTexturedQuad(rt->GetTextureID());
    ExpectPixel(8, 8, {0, 255, 0, 255});

    // A size the device cannot render is refused with its message.
    RenderTexture* huge = Make<RenderTexture>();
    huge->SetWidth(3000);
    huge->SetHeight(3000);
    huge->FinishLoading(kInstantiateOrCreateFromCode);
    ScopedLogCapture log;
    const int saved = GetGraphicsCaps().maxRenderTextureSize;
    GetGraphicsCaps().maxRenderTextureSize = 1024;
    EXPECT_FALSE(huge->Create());
    GetGraphicsCaps().maxRenderTextureSize = saved;
    EXPECT_TRUE(log.Contains("RenderTexture.Create failed: requested size is too large."));
}

TEST_F(TextureGLES, CubemapFacesAreSampled)
{
    Cubemap* cube = Make<Cubemap>();
    ASSERT_TRUE(cube->CreateImage(4, 4, kFmtRGBA32, 0, 6));
    // Each face one colour: +X red, -X green, +Y blue, -Y white, +Z yellow, -Z cyan.
    const uint8_t colors[6][4] = {{255, 0, 0, 255},     {0, 255, 0, 255},   {0, 0, 255, 255},
                                  {255, 255, 255, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}};
    for (int face = 0; face < 6; ++face)
        for (int p = 0; p < 16; ++p)
            std::memcpy(cube->GetImageData() + face * cube->GetCompleteImageSize() + p * 4, colors[face], 4);
    cube->GetSettings().m_WrapMode = kTexWrapRepeat;
    cube->UploadToDevice(false);
    EXPECT_TRUE(cube->IsUploaded());
    EXPECT_EQ(kTexWrapClamp, cube->GetWrapMode());
    // The fixture's quad looks along +X at the centre of the screen: face 0.
    DrawTexturedQuad(cube->GetTextureID(), kTexDimCUBE);
    ExpectPixel(8, 8, {255, 0, 0, 255});
}
