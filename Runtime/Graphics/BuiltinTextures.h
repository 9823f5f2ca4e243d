#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>

class Texture2D;

// The textures shaders name without an asset ("white", "black", "bump", the lightmap slots...), the light
// and halo lookup textures, and the gray default texture of each dimension; made once, from code.
namespace BuiltinTextures
{
// Writes one pixel at (x, y) (z: slice) in the texture's format.
typedef void (*Fill2D)(uint8_t* pixel, int x, int y, int width, int height);
typedef void (*Fill3D)(uint8_t* pixel, int x, int y, int z, int width, int height, int depth);
typedef void (*FillCube)(uint8_t* pixel, const Vector3f& direction);

// Creates the textures and binds the named ones; later calls do nothing.
void Initialize();
bool IsInitialized();
// Destroys them (engine shutdown, tests).
void Cleanup();

Texture2D* CreateTexture2D(int width, int height, int format, Fill2D fill, bool mipMaps);
Texture2D* CreateTexture3D(int width, int height, int depth, int format, Fill3D fill);
Texture2D* CreateCubemap(int size, int format, FillCube fill);

// The gray default of a dimension (2, 3, 4, 5); 0 when it was not made.
TextureID GetDefaultTextureID(int dimension);
Texture2D* GetRadialFalloffTexture();
Texture2D* GetAttenuationRampTexture();
Texture2D* GetWhiteTexture();
TextureID GetBlackTextureID();
// The LOD dither volume (null on devices without volume textures).
Texture2D* GetDitherMaskTexture();
// Instance IDs (0 before initialisation).
int GetWhiteTextureInstanceID();

// 1 / (1 + 25 t) faded to 0 between 0.64 and 1.
float AttenuationCurve(float t);
} // namespace BuiltinTextures
