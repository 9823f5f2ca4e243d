#pragma once

#include "Runtime/Graphics/Texture.h"
#include "Runtime/Utilities/LinkedList.h"

// A texture that cameras, image filters and grab passes render into: a size, colour and depth formats and
// flags as stored data, and the device surfaces it creates on demand.
class RenderTexture : public Texture
{
    REGISTER_DERIVED_CLASS(RenderTexture, Texture)
    DECLARE_OBJECT_SERIALIZE(RenderTexture)

    RenderTexture(MemLabelId label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    size_t GetMemoryFootprint() const override { return GetMemorySize(); }

    int GetDimension() const override { return m_IsCubemap ? kTexDimCUBE : kTexDim2D; }
    bool ExtractImage(ImageView&, int = 0) const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMaps() const override { return m_MipMap; }
    void ApplySettings() override;
    void ReloadToDevice() override {}

    // Refused (logged) while the surfaces exist.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetColorFormat(int format);
    void SetDepthFormat(int format);
    void SetSRGB(bool srgb);
    void SetCubemap(bool cubemap);
    void SetMipMap(bool mipMap) { m_MipMap = mipMap; }
    void SetDiscardHint(bool hint) { m_DiscardHint = hint; }
    // Set for a render texture a script made (by its constructor), before its reset.
    void SetCreatedByScript(bool byScript) { m_CreatedByScript = byScript; }
    bool IsCreatedByScript() const { return m_CreatedByScript; }

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetColorFormat() const { return m_ColorFormat; }
    int GetDepthFormat() const { return m_DepthFormat; }
    bool GetSRGB() const { return m_SRGB; }
    bool GetDiscardHint() const { return m_DiscardHint; }
    bool IsCubemap() const { return m_IsCubemap; }
    bool IsCreated() const { return m_ColorSurface || m_DepthSurface; }
    bool IsDepthTextureInUse() const { return m_DepthTextureInUse; }
    TextureID GetDepthTextureID() const { return m_DepthTexID; }
    RenderSurfaceHandle GetColorSurface() const { return m_ColorSurface; }
    RenderSurfaceHandle GetDepthSurface() const { return m_DepthSurface; }

    bool Create();
    void Release();
    void DiscardContents();
    void GrabPixels(int x, int y, int width, int height);
    size_t GetMemorySize() const;
    void ResetTexelSize();

    static bool IsEnabled();
    // Binds the texture's surfaces (null: the back buffer), creating them first when needed.
    static void SetActive(RenderTexture* rt, int face = -1, int flags = 0);
    static bool SetActiveSurfaces(int count, RenderSurfaceHandle* colorSurfaces,
                                  RenderSurfaceHandle depthSurface, RenderTexture* rt, int width, int height,
                                  int face, int flags);
    static RenderTexture* GetActive();
    // Makes the screen the target, then releases every render texture's surfaces.
    static void ReleaseAll();
    static void CorrectVerticalTexelSize(RenderTexture* rt, bool positive);
    static void ApplySRGBWrite(RenderTexture* rt);
    // The sRGB flag a texture of this colour format keeps when asked for one: only in linear space, and
    // never for the device's format without sRGB.
    static bool KeepsSRGB(bool requested, int colorFormat);
    // Bytes of render-texture surfaces on the device.
    static size_t GetDeviceMemory();

protected:
    ~RenderTexture() override;

private:
    bool RefuseWhileLoaded(const char* message) const;
    void DestroySurfaces();

    int m_Width = 256;
    int m_Height = 256;
    int m_ColorFormat = 0;
    int m_DepthFormat = 2;
    bool m_IsCubemap = false;
    bool m_MipMap = false;
    bool m_SRGB = false;
    TextureID m_DepthTexID = 0;
    RenderSurfaceHandle m_ColorSurface = nullptr;
    RenderSurfaceHandle m_DepthSurface = nullptr;
    ListNode<RenderTexture> m_ListNode{this};
    bool m_DepthTextureInUse = false;
    bool m_DiscardHint = false;
    bool m_CreatedByScript = false;
};

// Requested depth bits to a depth format: 0 none, 1 16-bit, 2 24-bit.
int DepthBitsToDepthFormat(int bits);

void RegisterClass_RenderTexture();
