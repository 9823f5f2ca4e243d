/*
 * Checks that cube map faces are square and a power of two, stores them through Texture2D as six
 * images, and hands them to the device in one upload. UploadToDevice tests the shape again,
 * because CreateImage's checks do not run when an object is filled by Transfer.
 */
#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS(Cubemap)
IMPLEMENT_OBJECT_SERIALIZE(Cubemap)

namespace
{
const char* const kCubemapTextureSource = "Runtime/Graphics/CubemapTexture";
}

Cubemap::Cubemap(MemLabelId label, ObjectCreationMode mode) : Texture2D(label, mode) {}

template <class TransferFunction> void Cubemap::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

// The caller's image count is ignored. Both size checks come before the base call, so a refused
// size leaves the current images alone.
bool Cubemap::CreateImage(int width, int height, int format, int flags, int)
{
    if (!::IsPowerOfTwo(uint32_t(width)) || !::IsPowerOfTwo(uint32_t(height)))
    {
        LogMessage("Texture has non-power of two size", 0, kCubemapTextureSource, __LINE__, kLogModeError, GetInstanceID());
        return false;
    }
    if (width != height)
    {
        LogMessage("Cubemap faces must be square", 0, kCubemapTextureSource, __LINE__, kLogModeError, GetInstanceID());
        return false;
    }
    return Texture2D::CreateImage(width, width, format, flags, 6);
}

void Cubemap::UploadToDevice(bool forceCreate)
{
    if (!IsGfxDevice() || !GetGraphicsCaps().hasCubeMaps)
        return;
    // Faces that are not six equal squares would make the device read past the data.
    if (GetGLWidth() != GetGLHeight() || m_ImageCount != 6)
    {
        LogMessage("GetGLWidth() != GetGLHeight() || m_ImageCount != 6", 0, kCubemapTextureSource, __LINE__, kLogModeError,
                   GetInstanceID());
        return;
    }
    if (!m_ImageData)
    {
        LogMessage("No Texture memory available to upload", 0, kCubemapTextureSource, __LINE__, kLogModeError,
                   GetInstanceID());
        return;
    }
    (void)forceCreate;
    // The six faces lie one after another, m_CompleteImageSize bytes each.
    GetGfxDevice().UploadTextureCube(m_TexID, m_ImageData, int(6 * m_CompleteImageSize),
                                     int(m_CompleteImageSize), GetGLWidth(), m_TextureFormat,
                                     CountDeviceMipLevels());
    // Replaces whatever wrap mode was set, and must come before ApplySettings for the clamp to be
    // applied.
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    ApplySettings();
    // Reached only after an upload; the early returns leave the flag as it was.
    m_Uploaded = true;
}
