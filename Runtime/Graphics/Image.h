#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Engine pixel formats (a 32-bit integer wherever one is stored).
enum TextureFormat
{
    kFmtA8 = 1,
    kFmtARGB4444 = 2,
    kFmtRGB24 = 3,
    kFmtRGBA32 = 4,
    kFmtARGB32 = 5,
    kFmtARGBFloat = 6,
    kFmtRGB565 = 7,
    kFmtRGB24Alt = 8,
    kFmt16Bit = 9,
    kFmtDXT1 = 10,
    kFmtDXT3 = 11,
    kFmtDXT5 = 12,
    kFmtTiled13 = 13,
    kFmtTiled20 = 20,
    kFmtPVRTC2RGB = 30,
    kFmtPVRTC2RGBA = 31,
    kFmtPVRTC4RGB = 32,
    kFmtPVRTC4RGBA = 33,
    kFmtETC1 = 34,
    kFmtATCRGB = 35,
    kFmtATCRGBA = 36,
    kFmtBGRA32 = 37,
    kFmtReserved38 = 38,
    kFmtReserved40 = 40,
};

bool IsValidTextureFormat(int format);
bool IsCompressedTextureFormat(int format);
// Bytes per pixel of an uncompressed format (0 for compressed and unknown ones).
int GetBytesPerPixel(int format);
// Block size and bits per pixel of the tiled formats 13..20 (0 for others).
void GetTiledBlockSize(int format, int& blockWidth, int& blockHeight);
int GetTiledBitsPerPixel(int format);
// Bytes per row (0 for compressed formats).
int GetRowBytesFromWidthAndFormat(int width, int format);
// Bytes of one image of that size and format; slices multiply only the block formats.
uint32_t CalculateImageSize(int width, int height, int format, int slices = 1);
// floor(log2(x)); -1 for 0.
int HighestBit(uint32_t x);
int CalculateMipMapCount(int width, int height, int depth);
// Bytes of the levels before level.
uint32_t CalculateMipMapOffset(int width, int height, int format, int level);
// Bytes of a full mip chain.
uint32_t CalculateImageMipMapSize(int width, int height, int format);
uint32_t NextPowerOfTwo(uint32_t x);
inline bool IsPowerOfTwo(uint32_t x)
{
    return x != 0 && (x & (x - 1)) == 0;
}
// Both below 2^32 - 3, no 32-bit overflow of the product, and the product below 2^27.
bool IsSafeImageArea(uint32_t width, uint32_t height);

// Pixels in memory (not owned).
class ImageView
{
public:
    ImageView() = default;
    // Keeps the pixels only for a positive size, a format the blitter converts and non-null pixels.
    ImageView(int width, int height, int rowBytes, int format, void* pixels);

    bool IsEmpty() const { return m_Pixels == nullptr; }
    int GetFormat() const { return m_Format; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetRowBytes() const { return m_RowBytes; }
    uint8_t* GetImageData() const { return static_cast<uint8_t*>(m_Pixels); }
    uint8_t* GetRowPtr(int y) const { return GetImageData() + size_t(y) * size_t(m_RowBytes); }

    // Converts src into dst (mode 0 copy, 1 nearest stretch, 2 bilinear stretch).
    static void BlitImage(ImageView& dst, const ImageView& src, int mode);
    static void FlipVertical(ImageView& image);
    static void ClipRect(ImageView& out, const ImageView& src, int x, int y, int width, int height);

protected:
    int m_Format = 0;
    int m_Width = 0;
    int m_Height = 0;
    int m_RowBytes = 0;
    void* m_Pixels = nullptr;
};

// An image that owns its pixels.
class ImageReference : public ImageView
{
public:
    ImageReference() = default;
    ImageReference(int width, int height, int format);
    ~ImageReference();
    ImageReference(const ImageReference&) = delete;
    ImageReference& operator=(const ImageReference&) = delete;
    ImageReference(ImageReference&& other) noexcept;
    ImageReference& operator=(ImageReference&& other) noexcept;

    // New pixels of the size and format, src blitted into them with the mode; nothing when unchanged.
    void Reformat(int width, int height, int format, int mode);
    void Release();

private:
    void Allocate(int width, int height, int format);
};

// Repeats column usedWidth - 1 to the right edge and row usedHeight - 1 to the top.
void PadImageEdges(ImageView& image, int usedWidth, int usedHeight);

// Where a decoder writes: asked once for a view of the decoded size in the decoder's pixel format
// (false: the decode fails and nothing is written).
class ImageDecodeTarget
{
public:
    virtual ~ImageDecodeTarget() = default;
    virtual bool GetDestination(int width, int height, int format, ImageView& out) = 0;
};

// PNG into target: format kFmtARGB32 (kFmtRGBA32 when rgbaOrder). False for anything that is no PNG.
bool DecodePNG(const uint8_t* bytes, size_t length, ImageDecodeTarget& target, bool rgbaOrder = false);
// JPEG into target: format kFmtRGB24 (kFmtRGBA32 when rgbaOrder).
bool DecodeJPEG(const uint8_t* bytes, size_t length, ImageDecodeTarget& target, bool rgbaOrder = false);
bool EncodeImageToPNG(const ImageView& image, std::vector<uint8_t>& bytes);
bool EncodeImageToPNGFile(const ImageView& image, const std::string& path);

// Decodes one PVRTC level (formats 30..33) into width x height RGBA pixels; false for other formats.
bool DecompressPVRTC(int format, int width, int height, const uint8_t* src, uint8_t* dst);
// Decompresses one level of a compressed format into 32-bit pixels, rows destWidth pixels apart; false
// (nothing written) for formats without a software decoder.
bool DecompressNativeTextureFormat(int format, int width, int height, const uint8_t* src, int destWidth,
                                   int destHeight, uint8_t* dst);
