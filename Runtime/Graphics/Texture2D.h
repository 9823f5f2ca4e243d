#pragma once

#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/Texture.h"

#include <vector>

// A texture that keeps its pixels in main memory: read from files, made by scripts, filled from PNG or
// JPEG bytes or from the screen, and uploaded to the device (with a scaled and a padded copy for sizes
// that are not powers of two). Cube maps and volume textures reuse its storage.
class Texture2D : public Texture
{
    REGISTER_DERIVED_CLASS(Texture2D, Texture)
    DECLARE_OBJECT_SERIALIZE(Texture2D)

    enum
    {
        kMipMapFlag = 1,
        kKeepOldDataFlag = 4,
        kMaxTextureSize = 10000,
    };

    Texture2D(MemLabelId label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void FinishLoadingOnLoadThread(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    size_t GetMemoryFootprint() const override { return sizeof(*this); }

    int GetDimension() const override { return m_TextureDimension; }
    bool ExtractImage(ImageView& dst, int imageIndex = 0) const override;
    TextureID GetPaddedTextureID() const override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    int GetGLWidth() const override { return m_GLWidth; }
    int GetGLHeight() const override { return m_GLHeight; }
    bool HasMipMaps() const override { return m_MipMap; }
    void ApplySettings() override;
    void ReloadToDevice() override;

    virtual void UploadToDevice(bool forceCreate);
    // Flags: kMipMapFlag allocates a mip chain, kKeepOldDataFlag keeps the old data and device textures.
    virtual bool CreateImage(int width, int height, int format, int flags, int imageCount = 1);
    virtual void RebuildMipMapsAndUpload();
    virtual void UploadChangedImage();

    bool GetImageView(ImageView& out, int imageIndex = 0, int mipLevel = 0) const;
    bool ExtractImageInternal(ImageView& dst, bool scale, int imageIndex) const;
    int CountDataMipLevels() const;
    int CountDeviceMipLevels() const;
    void RebuildMipMaps();
    void ReadPixels(int imageIndex, int x, int y, int width, int height, int destX, int destY, bool flipped,
                    bool rebuildMipMaps);
    bool EncodeToPNG(std::vector<uint8_t>& bytes);
    void DestroyImageAndDeviceTextures();

    int GetTextureFormat() const { return m_TextureFormat; }
    int GetImageCount() const { return m_ImageCount; }
    uint32_t GetCompleteImageSize() const { return m_CompleteImageSize; }
    uint8_t* GetImageData() const { return m_ImageData; }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    void SetIsUnreloadable(bool value) { m_NoReload = value; }
    bool IsUploaded() const { return m_Uploaded; }
    bool IsPaddedUploaded() const { return m_PaddedUploaded; }
    bool IsPowerOfTwo() const { return m_PowerOfTwo; }

    // Uploads the textures the loading thread queued; main thread.
    static void UploadQueuedTextures();
    static size_t GetQueuedTextureCount();

protected:
    ~Texture2D() override;
    bool AllocateImageData(uint32_t size, int format);
    void SetImageFields(int width, int height, int format, uint32_t imageSize, uint8_t* data, bool mipMap,
                        int imageCount, bool keepOld);
    bool CopyCompressedPadded(uint8_t* dst, int dstWidth, int dstHeight, int imageIndex, int level) const;

    uint8_t* m_ImageData = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    int m_TextureFormat = kFmtARGB32;
    uint32_t m_CompleteImageSize = 0;
    TextureID m_PaddedTexID = 0;
    int m_ImageCount = 0;
    int m_TextureDimension = 0;
    int m_GLWidth = 0;
    int m_GLHeight = 0;
    bool m_MipMap = false;
    bool m_PowerOfTwo = true;
    bool m_Uploaded = false;
    bool m_PaddedUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_NoReload = false;

private:
    struct UploadImage
    {
        uint8_t* pixels = nullptr;
        int width = 0, height = 0, format = 0;
        uint32_t imageSize = 0;
    };
    void FillUploadMip(UploadImage& buffer, int imageIndex, int level, bool padded, bool scale);
    // Whether the image data read from a file is the size its description needs.
    bool IsStoredImageSizeValid(uint64_t dataSize) const;
};

// Decodes JPEG or PNG bytes into the texture (recreated at the image's size: RGB24 for JPEG, ARGB32 for
// PNG); false, nothing logged, for bytes that are neither.
bool DecodeImageIntoTexture(Texture2D& texture, const uint8_t* bytes, size_t length);
// Fills the texture from PNG or JPEG bytes and uploads it; bytes that are neither leave a question-mark
// placeholder, are logged and answer false.
bool LoadImageIntoTexture(Texture2D& texture, const uint8_t* bytes, size_t length, bool compress,
                          bool makeNonReadable);

void RegisterClass_Texture2D();
