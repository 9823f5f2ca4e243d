/*
 * Builds volume textures on the 2D texture storage: the depth goes down as the image count, and
 * the upload hands all the images to the device as one volume. CreateImage has to come first,
 * because an upload without image data does nothing.
 */
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/LogAssert.h"

Texture3D::Texture3D(MemLabelId label, ObjectCreationMode mode) : Texture2D(label, mode) {}

Texture3D* Texture3D::CreateHidden()
{
    Texture3D* texture = VANTLE_NEW(Texture3D, kMemTexture)(kMemTexture, kCreateObjectDefault);
    Object::AllocateAndAssignInstanceID(texture);
    texture->Reset();
    texture->SetHideFlags(kHideAndDontSave);
    return texture;
}

bool Texture3D::CreateImage(int width, int height, int format, int flags, int depth)
{
    // Checked before the base class is called, so a refused size leaves the existing image as it
    // was.
    if (!::IsPowerOfTwo(uint32_t(width)) || !::IsPowerOfTwo(uint32_t(height)) ||
        !::IsPowerOfTwo(uint32_t(depth)))
    {
        LogMessage("Texture has non-power of two size", 0, "Runtime/Graphics/Texture3D", __LINE__,
                   kLogModeError, GetInstanceID());
        return false;
    }
    return Texture2D::CreateImage(width, height, format, flags, depth);
}

int Texture3D::CountDeviceMipLevels() const
{
    return m_MipMap ? CalculateMipMapCount(m_GLWidth, m_GLHeight, m_ImageCount) : 1;
}

void Texture3D::UploadToDevice(bool forceCreate)
{
    // Leaves m_Uploaded as it was and skips the sampler settings too, so a texture that returns
    // here can still be uploaded later.
    if (!IsGfxDevice() || !m_ImageData)
        return;
    (void)forceCreate;
    GetGfxDevice().UploadTexture3D(m_TexID, m_ImageData, int(m_CompleteImageSize), GetGLWidth(),
                                   GetGLHeight(), m_ImageCount, m_TextureFormat, CountDeviceMipLevels());
    ApplySettings();
    m_Uploaded = true;
}
