#pragma once

#include "External/hueframe/Library/ShaderTexture.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Graphics/TextureSettings.h"

class ImageView;

// The abstract base of every texture asset: the device texture ID, the sampler settings, the colour-space
// and lightmap tags, the UV scale and texel size, and the texture environments that use it.
class Texture : public NamedObject, public ShaderTexture
{
    REGISTER_DERIVED_CLASS(Texture, NamedObject)

    Texture(MemLabelId label, ObjectCreationMode mode);

    void CheckConsistency() override;
    void Reset() override;
    bool SkipsReferenceMarking() const override { return true; }

    // ShaderTexture
    TextureID GetTextureID() const override { return m_TexID; }
    int GetGLWidth() const override { return GetDataWidth(); }
    int GetGLHeight() const override { return GetDataHeight(); }
    float GetTexelSizeX() const override { return m_TexelSizeX; }
    float GetTexelSizeY() const override { return m_TexelSizeY; }
    Vector2f GetUVScale() const override { return Vector2f(m_UVScaleX, m_UVScaleY); }
    float GetMipBias() const override { return m_TextureSettings.m_MipBias; }

    virtual bool ExtractImage(ImageView& dst, int imageIndex = 0) const = 0;
    virtual TextureID GetPaddedTextureID() const { return m_TexID; }
    virtual bool HasMipMaps() const = 0;
    virtual void ApplySettings();
    virtual void ReloadToDevice() = 0;

    void SetFilterMode(int mode);
    void SetWrapMode(int mode);
    void SetColorSpace(int colorSpace);
    void SetColorSpaceNoApply(int colorSpace) { m_ColorSpace = colorSpace; }
    int GetFilterMode() const { return m_TextureSettings.m_FilterMode; }
    int GetWrapMode() const { return m_TextureSettings.m_WrapMode; }
    int GetColorSpace() const { return m_ColorSpace; }
    int GetLightmapFormat() const { return m_LightmapFormat; }
    void SetMipBias(float bias) { m_TextureSettings.m_MipBias = bias; }
    GLTextureSettings& GetSettings() { return m_TextureSettings; }
    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    void SetUVScale(float u, float v);
    void SetTexelSize(float x, float y);
    // Negates the texel height (render targets stored upside down).
    void SetTexelSizeY(float y) { m_TexelSizeY = y; }
    void NotifyUVScaleChanged() { NotifyTexelScaleChanged(); }
    // The colour space handed to the device: the texture's under linear rendering, else 0.
    int GetActiveTextureColorSpace() const;

    // Process-wide settings driven by the quality settings.
    static void ChangeAnisotropyMode(int mode);
    static int GetAnisotropyMode();
    static void ChangeMasterTextureLimit(int limit, bool reload);
    static int GetMasterTextureLimit();
    static void ReloadAllToDevice();

protected:
    ~Texture() override;
    template <class TransferFunction> void TransferTextureFields(TransferFunction& transfer);
    void ResetLightmapFields()
    {
        m_LightmapFormat = 0;
        m_ColorSpace = 0;
    }

    GLTextureSettings m_TextureSettings;
    TextureID m_TexID = 0;
    int m_LightmapFormat = 0;
    int m_ColorSpace = 0;
    float m_UVScaleX = 1.0f, m_UVScaleY = 1.0f;
    float m_TexelSizeX = 1.0f, m_TexelSizeY = 1.0f;
};

// A texture made from code: registered, reset and hidden (not shown, not saved).
template <class T> T* CreateHiddenTexture()
{
    T* texture = Object::Produce<T>();
    texture->Reset();
    texture->SetHideFlags(kHideAndDontSave);
    return texture;
}

void RegisterClass_Texture();
