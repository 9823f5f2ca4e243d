/*
 * Creates small textures in code (solid colours, ramps, falloffs, a dither volume, defaults per
 * dimension) and binds many of them to built-in shader names. Initialize runs the Create
 * functions, which call a fill function for each texel and upload the result. s_Slots keeps
 * instance IDs rather than pointers, so the texture getters look the object up at each call.
 * Cleanup unbinds, destroys and resets, after which Initialize can run again.
 */
#include "Runtime/Graphics/BuiltinTextures.h"
#include "External/hueframe/Library/TexEnv.h"
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Math/RandomGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
struct Slots
{
    bool initialized = false;
    int white = 0, black = 0, radialFalloff = 0, attenuationRamp = 0, ditherMask = 0;
    int defaults[6] = {0, 0, 0, 0, 0, 0};
    std::vector<int> all;
};
Slots s_Slots;
RandomGenerator s_Random(0);

template <class T> T* Resolve(int instanceID)
{
    return dynamic_cast<T*>(PPtrBase::Dereference(instanceID));
}

uint8_t ToByte(float v)
{
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Bind(Texture2D* texture, const char* name)
{
    int textureIndex = -1, vectorIndex = -1;
    if (!AreBuiltinShaderParamNamesInitialized())
        InitBuiltinShaderParamNames();
    // Without a device or a known name the texture still exists but stays unbound.
    if (!IsGfxDevice() || !FindBuiltinTexturePropName(name, textureIndex))
        return;
    FindBuiltinVectorParam((std::string(name) + "_TexelSize").c_str(), vectorIndex);
    GetGfxDevice()
        .GetBuiltinParamValues()
        .GetTexEnvParam(textureIndex)
        .SetTexture(texture, nullptr, vectorIndex);
}

void Keep(Texture2D* texture)
{
    s_Slots.all.push_back(texture->GetInstanceID());
}

void Clamp(Texture2D* texture)
{
    texture->SetWrapMode(kTexWrapClamp);
}

template <int R, int G, int B, int A> void Solid(uint8_t* p, int, int, int, int)
{
    p[0] = R;
    p[1] = G;
    p[2] = B;
    p[3] = A;
}

void Gray128Cube(uint8_t* p, const Vector3f&)
{
    std::memset(p, 128, 4);
}

void Gray128Volume(uint8_t* p, int, int, int, int, int, int)
{
    std::memset(p, 128, 4);
}

void RandomRotation(uint8_t* p, int, int, int, int)
{
    // 23 random bits divided by 2 to the 23rd give a fraction below 1, so the angle stays below a
    // full turn.
    const float angle = float(s_Random.Next() & 0x7FFFFFu) * (1.0f / 8388608.0f) * 6.2831855f;
    const float c = std::cos(angle), s = std::sin(angle);
    // The texel holds a 2 x 2 rotation matrix (cos, -sin, sin, cos) with -1..1 mapped to 0..255;
    // angle 0 gives 255, 128, 128, 255.
    p[0] = ToByte(c * 0.5f + 0.5f);
    p[1] = ToByte(0.5f - s * 0.5f);
    p[2] = ToByte(s * 0.5f + 0.5f);
    p[3] = ToByte(c * 0.5f + 0.5f);
}

void GrayscaleRamp(uint8_t* p, int x, int, int, int)
{
    // Relies on the ramp's width of 256: x is then the byte value itself, 0 to 255.
    std::memset(p, x, 4);
}

void RadialFalloff(uint8_t* p, int x, int y, int, int)
{
    // Centre and radius are fixed for a 64 x 64 texture. Texel (32, 32) gives 255, (48, 32) has an
    // r2 of 0.25 and gives 191, and (0, 32) gives 0.
    const float c = 32.0f, dx = (x - c) / c, dy = (y - c) / c;
    const float r2 = dx * dx + dy * dy;
    p[0] = r2 > 1.0f ? 0 : uint8_t((1.0f - r2) * 255.0f + 0.5f);
}

void AttenuationRamp8(uint8_t* p, int x, int, int, int)
{
    const float v = BuiltinTextures::AttenuationCurve(float(x) / 1024.0f) * 255.0f + 0.5f;
    p[0] = uint8_t(std::max(v, 0.0f));
}

void AttenuationRamp16(uint8_t* p, int x, int, int, int)
{
    // The divisor is the texture's width. At x = 512 the curve is 1 / 13.5, stored here as 4854
    // but as 19 in the 8-bit ramp, so the low tail keeps far more steps.
    const float v = BuiltinTextures::AttenuationCurve(float(x) / 1024.0f) * 65535.0f + 0.5f;
    const uint16_t value = uint16_t(std::max(v, 0.0f));
    std::memcpy(p, &value, 2);
}

// Each of 0 to 7 appears once; the other eight cells hold 9, which is above every threshold
// DitherMask compares with.
const int kDitherPattern[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};

void DitherMask(uint8_t* p, int x, int y, int z, int, int, int)
{
    const int j = y * 4 + x;
    // Layer z lights z texels up to z = 7 and z + 1 from z = 8 on: layer 0 is empty, 7 has seven,
    // 8 has nine and 15 is full. Layers z and 15 - z are exact complements.
    p[0] = z < 8 ? (kDitherPattern[j] < z ? 255 : 0) : (kDitherPattern[j] >= 15 - z ? 255 : 0);
}

// Faces run +X, -X, +Y, -Y, +Z, -Z, the order in which CreateCubemap writes them. One component is
// 1 or -1, so the vector is never zero and can be normalised.
Vector3f CubeDirection(int face, float u, float v)
{
    // u, v in -1..1 across the face.
    switch (face)
    {
    case 0:
        return Vector3f(1.0f, -v, -u);
    case 1:
        return Vector3f(-1.0f, -v, u);
    case 2:
        return Vector3f(u, 1.0f, v);
    case 3:
        return Vector3f(u, -1.0f, -v);
    case 4:
        return Vector3f(u, -v, 1.0f);
    default:
        return Vector3f(-u, -v, -1.0f);
    }
}

TextureID DefaultTextureForDimension(int dimension)
{
    return BuiltinTextures::GetDefaultTextureID(dimension);
}
} // namespace

float BuiltinTextures::AttenuationCurve(float t)
{
    // The two constants add up to 1: from t = 0.64 a linear fade takes the curve down to 0 at t =
    // 1. At t = 0.82 half the fade is left, so 1 / 21.5 becomes about 0.023.
    const float kFadeStart = 0.64000005f, kFadeLength = 0.35999995f;
    if (t > 1.0f)
        return 0.0f;
    const float v = 1.0f / (1.0f + 25.0f * t);
    if (t < kFadeStart)
        return v;
    return v * (1.0f - (t - kFadeStart) / kFadeLength);
}

Texture2D* BuiltinTextures::CreateTexture2D(int width, int height, int format, Fill2D fill, bool mipMaps)
{
    Texture2D* texture = CreateHiddenTexture<Texture2D>();
    // Recorded before the image is created, so Cleanup also destroys a texture whose CreateImage
    // failed; the caller gets that texture back unfilled, not null.
    Keep(texture);
    if (!texture->CreateImage(width, height, format, mipMaps ? Texture2D::kMipMapFlag : 0, 1))
        return texture;
    texture->GetSettings().m_Aniso = 0;
    const int bpp = GetBytesPerPixel(format);
    uint8_t* p = texture->GetImageData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, p += bpp)
            fill(p, x, y, width, height);
    if (mipMaps)
        texture->RebuildMipMapsAndUpload();
    else
        texture->UploadChangedImage();
    return texture;
}

Texture2D* BuiltinTextures::CreateTexture3D(int width, int height, int depth, int format, Fill3D fill)
{
    Texture3D* texture = Texture3D::CreateHidden();
    Keep(texture);
    if (!texture->CreateImage(width, height, format, 0, depth))
        return texture;
    texture->GetSettings().m_Aniso = 0;
    const int bpp = GetBytesPerPixel(format);
    // Texels lie with x fastest, then y, then z, without padding, so one running pointer covers
    // the volume.
    uint8_t* p = texture->GetImageData();
    for (int z = 0; z < depth; ++z)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x, p += bpp)
                fill(p, x, y, z, width, height, depth);
    texture->UploadChangedImage();
    return texture;
}

Texture2D* BuiltinTextures::CreateCubemap(int size, int format, FillCube fill)
{
    Cubemap* texture = CreateHiddenTexture<Cubemap>();
    Keep(texture);
    if (!texture->CreateImage(size, size, format, 0, 6))
        return texture;
    texture->GetSettings().m_Aniso = 0;
    const int bpp = GetBytesPerPixel(format);
    uint8_t* p = texture->GetImageData();
    for (int face = 0; face < 6; ++face)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x, p += bpp)
            {
                // Samples at texel centres: size 1 gives 0, the face's axis, and size 4 gives
                // -0.75, -0.25, 0.25 and 0.75.
                const float u = (x + 0.5f) / size * 2.0f - 1.0f, v = (y + 0.5f) / size * 2.0f - 1.0f;
                fill(p, Normalize(CubeDirection(face, u, v)));
            }
    texture->UploadChangedImage();
    texture->SetWrapMode(kTexWrapClamp);
    texture->ApplySettings();
    return texture;
}

void BuiltinTextures::Initialize()
{
    if (s_Slots.initialized)
        return;
    s_Slots.initialized = true;
    const GraphicsCaps& caps = GetGraphicsCaps();

    Bind(CreateTexture2D(4, 4, kFmtRGBA32, &Solid<127, 127, 255, 127>, false), "bump");
    Texture2D* white = CreateTexture2D(4, 4, kFmtRGBA32, &Solid<255, 255, 255, 255>, false);
    s_Slots.white = white->GetInstanceID();
    Bind(white, "white");
    Texture2D* black = CreateTexture2D(4, 4, kFmtRGBA32, &Solid<0, 0, 0, 0>, false);
    s_Slots.black = black->GetInstanceID();
    for (const char* name :
         {"black", "lightmap", "vantle_Lightmap", "vantle_LightmapInd", "vantle_LightmapThird"})
        Bind(black, name);
    Bind(CreateTexture2D(16, 16, kFmtRGBA32, &RandomRotation, false), "vantle_RandomRotation16");
    Bind(CreateTexture2D(4, 4, kFmtRGBA32, &Solid<255, 0, 0, 0>, true), "red");
    Texture2D* gray = CreateTexture2D(4, 4, kFmtRGBA32, &Solid<127, 127, 127, 127>, false);
    Bind(gray, "gray");
    Bind(gray, "grey");
    Texture2D* ramp = CreateTexture2D(256, 2, kFmtRGBA32, &GrayscaleRamp, false);
    Clamp(ramp);
    Bind(ramp, "grayscaleRamp");
    Bind(ramp, "greyscaleRamp");
    Texture2D* falloff = CreateTexture2D(64, 64, kFmtA8, &RadialFalloff, false);
    Clamp(falloff);
    s_Slots.radialFalloff = falloff->GetInstanceID();
    // Format and fill function must change together: one fill writes two bytes a texel, the other
    // one.
    const bool sixteen = caps.supportsTextureFormat[kFmt16Bit];
    Texture2D* attenuation = CreateTexture2D(1024, 1, sixteen ? kFmt16Bit : kFmtA8,
                                             sixteen ? &AttenuationRamp16 : &AttenuationRamp8, false);
    Clamp(attenuation);
    s_Slots.attenuationRamp = attenuation->GetInstanceID();
    Texture2D* default2D = CreateTexture2D(16, 16, kFmtRGBA32, &Solid<128, 128, 128, 128>, false);
    s_Slots.defaults[kTexDim2D] = s_Slots.defaults[kTexDimAny] = default2D->GetInstanceID();
    if (caps.has3DTexture)
        s_Slots.defaults[kTexDim3D] = CreateTexture3D(1, 1, 1, kFmtRGBA32, &Gray128Volume)->GetInstanceID();
    if (caps.hasCubeMaps)
        s_Slots.defaults[kTexDimCUBE] = CreateCubemap(1, kFmtRGBA32, &Gray128Cube)->GetInstanceID();
    if (caps.has3DTexture)
    {
        Texture2D* dither = CreateTexture3D(4, 4, 16, kFmtA8, &DitherMask);
        dither->GetSettings().m_FilterMode = kTexFilterNearest;
        dither->GetSettings().m_Aniso = 0;
        dither->ApplySettings();
        s_Slots.ditherMask = dither->GetInstanceID();
        Bind(dither, "_DitherMaskLOD");
    }
    // Registered once the default slots are filled; the callback reads them at call time, not now.
    SetDefaultTextureForDimensionFunc(&DefaultTextureForDimension);
}

bool BuiltinTextures::IsInitialized()
{
    return s_Slots.initialized;
}

void BuiltinTextures::Cleanup()
{
    if (!s_Slots.initialized)
        return;
    // Bindings are cleared before the textures they refer to are destroyed.
    if (IsGfxDevice())
        for (int i = 0; i < kShaderTexEnvCount; ++i)
            GetGfxDevice().GetBuiltinParamValues().GetTexEnvParam(i).SetTexture(nullptr, nullptr, -1);
    for (int id : s_Slots.all)
        if (Object* object = PPtrBase::Dereference(id))
            DestroySingleObject(object);
    s_Slots = Slots();
    // Reseeded so that a later Initialize makes the same random rotations.
    s_Random.SetSeed(0);
}

TextureID BuiltinTextures::GetDefaultTextureID(int dimension)
{
    // The slot array has six entries; any other dimension gets 0, as does a slot whose texture
    // cannot be found.
    if (dimension < 0 || dimension > 5)
        return 0;
    Texture2D* texture = Resolve<Texture2D>(s_Slots.defaults[dimension]);
    return texture ? texture->GetTextureID() : 0;
}

Texture2D* BuiltinTextures::GetRadialFalloffTexture()
{
    return Resolve<Texture2D>(s_Slots.radialFalloff);
}

Texture2D* BuiltinTextures::GetAttenuationRampTexture()
{
    return Resolve<Texture2D>(s_Slots.attenuationRamp);
}

Texture2D* BuiltinTextures::GetWhiteTexture()
{
    return Resolve<Texture2D>(s_Slots.white);
}

// The slot stays 0 when the device has no 3D textures, as Initialize then skips the mask.
Texture2D* BuiltinTextures::GetDitherMaskTexture()
{
    return Resolve<Texture2D>(s_Slots.ditherMask);
}

int BuiltinTextures::GetWhiteTextureInstanceID()
{
    // Returns the ID without looking the object up, so it is 0 before Initialize and may outlive
    // the texture.
    return s_Slots.white;
}

TextureID BuiltinTextures::GetBlackTextureID()
{
    Texture2D* texture = Resolve<Texture2D>(s_Slots.black);
    return texture ? texture->GetTextureID() : 0;
}
