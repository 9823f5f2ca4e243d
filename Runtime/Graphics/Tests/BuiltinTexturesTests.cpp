/*
 * Checks the textures that BuiltinTextures makes at start-up, both by reading their pixels and by
 * looking up which texture ID the device has bound to each shader property name. Each test sets
 * the global graphics caps first and then calls Initialize, because the caps decide which formats
 * and dimensions get made. The fixture cleans the textures up and puts the caps back afterwards,
 * so no test sees another's settings.
 */
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/Graphics/Tests/TextureTestSupport.h"

#include "External/hueframe/Library/TexEnv.h"

namespace
{
class BuiltinTexturesTest : public TextureTest
{
protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        m_SavedCaps = GetGraphicsCaps();
    }
    void TearDown() override
    {
        // The textures go first and the caps come back last, so the clean-up still runs under the
        // caps the textures were made with.
        BuiltinTextures::Cleanup();
        SetDefaultTextureForDimensionFunc(nullptr);
        TextureTest::TearDown();
        GetGraphicsCaps() = m_SavedCaps;
    }
    // Steps over whole images first, then rows, then pixels. For the 3D dither mask, image is the
    // slice number.
    static const uint8_t* Pixel(Texture2D* t, int x, int y, int image = 0)
    {
        return t->GetImageData() + size_t(image) * t->GetCompleteImageSize() +
               (size_t(y) * t->GetDataWidth() + x) * GetBytesPerPixel(t->GetTextureFormat());
    }
    TextureID BoundTexture(const char* name)
    {
        int index = -1;
        EXPECT_TRUE(FindBuiltinTexturePropName(name, index)) << name;
        // An unknown name fails the expectation above and gives 0, so the parameter table is not
        // read at index -1.
        return index < 0 ? 0 : Device().GetBuiltinParamValues().GetTexEnvParam(index).GetTextureID();
    }
    GraphicsCaps m_SavedCaps;
};
} // namespace

TEST_F(BuiltinTexturesTest, MakesTheNamedTexturesOnceWithTheirPixels)
{
    GetGraphicsCaps().has3DTexture = false;
    GetGraphicsCaps().hasCubeMaps = true;
    GetGraphicsCaps().supportsTextureFormat[kFmt16Bit] = false;
    BuiltinTextures::Initialize();
    // An equal object count after the second Initialize shows that it made no further textures.
    const size_t objects = Object::GetLoadedObjectCount();
    BuiltinTextures::Initialize();
    EXPECT_EQ(objects, Object::GetLoadedObjectCount());

    Texture2D* white = BuiltinTextures::GetWhiteTexture();
    ASSERT_NE(nullptr, white);
    EXPECT_EQ(kHideAndDontSave, white->GetHideFlags());
    EXPECT_EQ(0, white->GetSettings().m_Aniso);
    EXPECT_EQ(white->GetTextureID(), BoundTexture("white"));
    EXPECT_EQ(255, Pixel(white, 3, 3)[3]);
    for (const char* name :
         {"black", "lightmap", "vantle_Lightmap", "vantle_LightmapInd", "vantle_LightmapThird"})
        EXPECT_EQ(BuiltinTextures::GetBlackTextureID(), BoundTexture(name)) << name;
    EXPECT_EQ(BoundTexture("gray"), BoundTexture("grey"));
    EXPECT_EQ(BoundTexture("grayscaleRamp"), BoundTexture("greyscaleRamp"));
    EXPECT_NE(0u, BoundTexture("bump"));
    EXPECT_NE(0u, BoundTexture("red"));
    EXPECT_NE(0u, BoundTexture("vantle_RandomRotation16"));
    EXPECT_EQ(0u, BoundTexture("_DitherMaskLOD"));
    // The texel-size vector follows the texture.
    int vector = -1;
    ASSERT_TRUE(FindBuiltinVectorParam("white_TexelSize", vector));
    // One over the width: the white texture is 4 pixels wide, so x is 1 / 4.
    EXPECT_FLOAT_EQ(0.25f, Device().GetBuiltinParamValues().GetVectorParam(vector).x);

    Texture2D* falloff = BuiltinTextures::GetRadialFalloffTexture();
    ASSERT_EQ(kFmtA8, falloff->GetTextureFormat());
    EXPECT_EQ(0, Pixel(falloff, 0, 32)[0]);
    EXPECT_EQ(255, Pixel(falloff, 32, 32)[0]);
    // Brightness falls with the squared distance from the centre at 32. Pixel 48 is 16 of 32
    // pixels out, so 0.5 squared is 0.25 and the byte is int(191.75) = 191.
    EXPECT_EQ(int((1.0f - 0.25f) * 255.0f + 0.5f), Pixel(falloff, 48, 32)[0]);
    EXPECT_EQ(kTexWrapClamp, falloff->GetWrapMode());

    Texture2D* ramp = BuiltinTextures::GetAttenuationRampTexture();
    ASSERT_EQ(kFmtA8, ramp->GetTextureFormat());
    EXPECT_EQ(1024, ramp->GetDataWidth());
    EXPECT_EQ(255, Pixel(ramp, 0, 0)[0]);
    // Pixel 256 of 1024 lies at 0.25 of the range: 255 / 7.25 is about 35.2, which is stored as
    // 35.
    EXPECT_EQ(int(255.0f / (1.0f + 25.0f * 0.25f) + 0.5f), Pixel(ramp, 256, 0)[0]);
    // The same formula would still give about 10 here; the last pixel is forced to 0 so that
    // clamped lookups past the range add no light.
    EXPECT_EQ(0, Pixel(ramp, 1023, 0)[0]);

    const TextureID default2D = BuiltinTextures::GetDefaultTextureID(kTexDim2D);
    EXPECT_NE(0u, default2D);
    EXPECT_EQ(default2D, BuiltinTextures::GetDefaultTextureID(kTexDimAny));
    EXPECT_EQ(default2D, GetDefaultTextureForDimension(kTexDim2D));
    // With has3DTexture off there is no 3D default, and the ID is 0.
    EXPECT_EQ(0u, BuiltinTextures::GetDefaultTextureID(kTexDim3D));
    EXPECT_NE(0u, BuiltinTextures::GetDefaultTextureID(kTexDimCUBE));
    EXPECT_EQ(1, Device().CountCalls("UploadTextureCube"));
}

TEST_F(BuiltinTexturesTest, SixteenBitRampAndTheDitherMaskWhereTheDeviceHasThem)
{
    GetGraphicsCaps().has3DTexture = true;
    GetGraphicsCaps().supportsTextureFormat[kFmt16Bit] = true;
    BuiltinTextures::Initialize();
    Texture2D* ramp = BuiltinTextures::GetAttenuationRampTexture();
    ASSERT_EQ(kFmt16Bit, ramp->GetTextureFormat());
    uint16_t first;
    std::memcpy(&first, Pixel(ramp, 0, 0), 2);
    EXPECT_EQ(65535, first);
    EXPECT_NE(0u, BuiltinTextures::GetDefaultTextureID(kTexDim3D));

    int index = -1;
    ASSERT_TRUE(FindBuiltinTexturePropName("_DitherMaskLOD", index));
    const TextureID dither = Device().GetBuiltinParamValues().GetTexEnvParam(index).GetTextureID();
    ASSERT_NE(0u, dither);
    Texture2D* mask = BuiltinTextures::GetDitherMaskTexture();
    EXPECT_EQ(dither, mask ? mask->GetTextureID() : 0u);
    ASSERT_NE(nullptr, mask);
    EXPECT_EQ(kTexDim3D, mask->GetDimension());
    EXPECT_EQ(kTexFilterNearest, mask->GetFilterMode());
    // Counts the lit pixels among the 16 of one 4 x 4 slice.
    auto count255 = [&](int slice)
    {
        int n = 0;
        for (int j = 0; j < 16; ++j)
            n += Pixel(mask, j % 4, j / 4, slice)[0] == 255;
        return n;
    };
    // The count of lit pixels rises with the slice: none in slice 0, 7 in slice 7 and all 16 in
    // slice 15.
    EXPECT_EQ(0, count255(0));
    EXPECT_EQ(16, count255(15));
    EXPECT_EQ(7, count255(7));
    EXPECT_EQ(255, Pixel(mask, 0, 0, 1)[0]); // pattern 0 < 1
    // Slice 8 is 15 - 7: 255 where the pattern is at least 7.
    EXPECT_EQ(255, Pixel(mask, 1, 0, 8)[0]);
    // This pixel has pattern value 0, which is below 7, so slice 8 leaves it dark although slice 1
    // lights it.
    EXPECT_EQ(0, Pixel(mask, 0, 0, 8)[0]);
}
