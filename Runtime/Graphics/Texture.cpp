/*
 * Holds the behaviour common to textures: the device's texture ID, the sampler settings and the
 * global anisotropy mode and size limit. A setter stores a changed value and passes the settings
 * to the device through ApplySettings. The two global setters do the same on a larger scale,
 * reapplying the settings of the loaded textures or reloading them.
 */
#include "Runtime/Graphics/Texture.h"
#include "External/hueframe/Library/TexEnv.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Serialize/PersistentManager.h"

#include <vector>

IMPLEMENT_ABSTRACT_CLASS(Texture)

namespace
{
// A first request for mode 1 matches this value and returns early, so the limits then stay as
// GLTextureSettings starts with them.
int s_AnisoMode = 1;
int s_MasterTextureLimit = 0;

// Looks among loaded objects first and dereferences the ID only if that fails. The result is null
// for an object that is not a texture.
Texture* ResolveTexture(int instanceID)
{
    Object* object = FindLoadedObjectByInstanceID(instanceID);
    if (!object)
        object = PPtrBase::Dereference(instanceID);
    return dynamic_cast<Texture*>(object);
}
} // namespace

Texture::Texture(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    // Textures can exist without a device, as in tools or tests; they then get no ID here.
    if (IsGfxDevice())
        m_TexID = GetGfxDevice().CreateTextureID();
}

Texture::~Texture()
{
    // The device may already be gone at shutdown, so the ID is returned only while there is one.
    if (m_TexID && IsGfxDevice())
        GetGfxDevice().FreeTextureID(m_TexID);
    GetTexEnvUsers().Clear();
}

void Texture::CheckConsistency()
{
    Super::CheckConsistency();
    m_TextureSettings.Clamp();
}

void Texture::Reset()
{
    Super::Reset();
    ResetLightmapFields();
}

void Texture::SetFilterMode(int mode)
{
    // An unchanged value skips the device call.
    if (m_TextureSettings.m_FilterMode == mode)
        return;
    m_TextureSettings.m_FilterMode = mode;
    ApplySettings();
}

void Texture::SetWrapMode(int mode)
{
    if (m_TextureSettings.m_WrapMode == mode)
        return;
    m_TextureSettings.m_WrapMode = mode;
    ApplySettings();
}

void Texture::SetColorSpace(int colorSpace)
{
    if (m_ColorSpace == colorSpace)
        return;
    m_ColorSpace = colorSpace;
    ApplySettings();
}

int Texture::GetActiveTextureColorSpace() const
{
    // The texture's colour space counts only in linear rendering; otherwise 0 is passed on,
    // whatever is stored.
    return GetActiveColorSpace() == kLinearColorSpace ? m_ColorSpace : 0;
}

void Texture::ApplySettings()
{
    m_TextureSettings.ApplyToDevice(m_TexID, GetDimension(), HasMipMaps(), GetActiveTextureColorSpace());
    NotifyMipBiasChanged();
}

void Texture::SetUVScale(float u, float v)
{
    m_UVScaleX = u;
    m_UVScaleY = v;
}

void Texture::SetTexelSize(float x, float y)
{
    m_TexelSizeX = x;
    m_TexelSizeY = y;
}

void Texture::ChangeAnisotropyMode(int mode)
{
    if (mode == s_AnisoMode)
        return;
    s_AnisoMode = mode;
    // The limits must change before the loop below, since each texture works out its level from
    // them. In mode 2 a texture with level 1 is raised to 9; in mode 0 each one ends at 1.
    if (mode == 0)
        GLTextureSettings::SetAnisotropyLimits(1, 1);
    else if (mode == 2)
        GLTextureSettings::SetAnisotropyLimits(9, 16);
    else
        GLTextureSettings::SetAnisotropyLimits(1, 16);
    std::vector<Object*> textures;
    Object::FindObjectsOfClassSorted(ClassID(Texture), &textures, true);
    for (Object* object : textures)
        static_cast<Texture*>(object)->ApplySettings();
}

int Texture::GetAnisotropyMode()
{
    return s_AnisoMode;
}

void Texture::ChangeMasterTextureLimit(int limit, bool reload)
{
    if (limit == s_MasterTextureLimit)
        return;
    // Stored before the reload, so code that asks for the limit during it gets the new one.
    // Without reload, textures already on the device are left as they are.
    s_MasterTextureLimit = limit;
    if (reload)
        ReloadAllToDevice();
}

int Texture::GetMasterTextureLimit()
{
    return s_MasterTextureLimit;
}

void Texture::ReloadAllToDevice()
{
    // Collects IDs, not pointers, so each texture is looked up again at its turn and skipped if it
    // no longer resolves.
    std::vector<int> ids;
    Object::FindObjectsOfClass(ClassID(Texture), &ids, false);
    for (int id : ids)
        if (Texture* texture = ResolveTexture(id))
            texture->ReloadToDevice();
}
