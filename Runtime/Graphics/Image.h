#pragma once

#include <cstdint>

// Engine texture formats the image layer handles.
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
    kFmtPVRTC_RGB2 = 30,
    kFmtPVRTC_RGBA2 = 31,
    kFmtPVRTC_RGB4 = 32,
    kFmtPVRTC_RGBA4 = 33,
    kFmtETC_RGB4 = 34,
    kFmtATC_RGB4 = 35,
    kFmtATC_RGBA8 = 36,
    kFmtBGRA32 = 37,
};

bool IsCompressedTextureFormat(int format);
// Bytes per pixel of an uncompressed format (0 for compressed and unknown ones).
int GetBytesFromTextureFormat(int format);
// Bytes per row (0 for compressed formats).
int GetRowBytesFromWidthAndFormat(int width, int format);
// Bytes of count images of that size and format.
uint32_t CalculateImageSize(int width, int height, int format, int count = 1);

// Pixels in memory (not owned).
class ImageView
{
public:
    ImageView() = default;
    ImageView(int width, int height, int rowBytes, int format, void* pixels);

    bool IsEmpty() const { return m_Pixels == nullptr; }
    int GetFormat() const { return m_Format; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetRowBytes() const { return m_RowBytes; }
    uint8_t* GetImageData() const { return static_cast<uint8_t*>(m_Pixels); }

    // Converts src into dst (mode 0 copy, 1 nearest stretch, 2 bilinear stretch).
    static void BlitImage(ImageView& dst, const ImageView& src, int mode);
    static void FlipVertical(ImageView& image);
    static void ClipRect(ImageView& out, const ImageView& src, int x, int y, int width, int height);

private:
    int m_Format = 0;
    int m_Width = 0;
    int m_Height = 0;
    int m_RowBytes = 0;
    void* m_Pixels = nullptr;
};

// Decodes one PVRTC level (formats 30..33) into width x height RGBA pixels; false for other formats.
bool DecompressPVRTC(int format, int width, int height, const uint8_t* src, uint8_t* dst);
// Decompresses one level of a compressed format into 32-bit pixels, rows destWidth pixels apart; false
// (nothing written) for formats without a software decoder.
bool DecompressNativeTextureFormat(int format, int width, int height, const uint8_t* src, int destWidth,
                                   int destHeight, uint8_t* dst);
