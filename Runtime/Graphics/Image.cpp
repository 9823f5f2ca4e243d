/*
 * Computes the sizes of texture formats and mip chains, and converts, scales, flips, clips and
 * pads images in memory. An ImageView describes pixels by pointer, size, row stride and format; an
 * ImageReference also allocates and frees them. BlitImage moves whole-byte formats itself and
 * passes other conversions and scaling to the blitter. Both image types take pixels only in
 * formats IsBlittable accepts, so compressed data is handled here by size alone.
 */
#include "Runtime/Graphics/Image.h"
#include "Platform/Blitter/Blitter.h"

#include "Runtime/Allocator/MemoryManager.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
// Decides which formats an image may hold pixels in. Format 9 has a pixel size in GetBytesPerPixel
// but is not accepted here.
bool IsBlittable(int format)
{
    return (format >= 1 && format <= 8) || format == kFmtBGRA32;
}

// Sets bits low to high, both included: Bits(8, 11) is 0xFFF without 0xFF, so 0xF00. The shift is
// 64-bit because high = 31 needs 1 << 32.
uint32_t Bits(int low, int high)
{
    return uint32_t(((uint64_t(1) << (high + 1)) - 1) & ~((uint64_t(1) << low) - 1));
}

// The masks apply to a pixel read as a little-endian number, so the first byte in memory is bits 0
// to 7; in ARGB32 that is alpha.
BlitterPixelFormat Describe(int format)
{
    BlitterPixelFormat f;
    auto packed = [&f](int bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a)
    {
        f.bitsPerPixel = bits;
        f.kind = kBlitterPacked;
        f.masks[0] = r;
        f.masks[1] = g;
        f.masks[2] = b;
        f.masks[3] = a;
    };
    switch (format)
    {
    case kFmtA8:
        packed(8, 0, 0, 0, Bits(0, 7));
        f.kind = kBlitterSingleChannel;
        break;
    case kFmtARGB4444:
        packed(16, Bits(8, 11), Bits(4, 7), Bits(0, 3), Bits(12, 15));
        break;
    case kFmtRGB24:
    case kFmtRGB24Alt:
        packed(24, Bits(0, 7), Bits(8, 15), Bits(16, 23), 0);
        break;
    case kFmtRGBA32:
        packed(32, Bits(0, 7), Bits(8, 15), Bits(16, 23), Bits(24, 31));
        break;
    case kFmtARGB32:
        packed(32, Bits(8, 15), Bits(16, 23), Bits(24, 31), Bits(0, 7));
        break;
    case kFmtARGBFloat:
        f.bitsPerPixel = 128;
        f.kind = kBlitterFloat;
        f.masks[0] = 2;
        f.masks[1] = 4;
        f.masks[2] = 8;
        f.masks[3] = 1;
        break;
    case kFmtRGB565:
        packed(16, Bits(11, 15), Bits(5, 10), Bits(0, 4), 0);
        break;
    case kFmtBGRA32:
        packed(32, Bits(16, 23), Bits(8, 15), Bits(0, 7), Bits(24, 31));
        break;
    default:
        break;
    }
    return f;
}

// Formats whose channels are whole bytes: bytes per pixel and the byte of red, green, blue and alpha (-1:
// none).
struct ByteLayout
{
    int bytes;
    int channel[4];
};

bool GetByteLayout(int format, ByteLayout& layout)
{
    switch (format)
    {
    case kFmtA8:
        layout = {1, {-1, -1, -1, 0}};
        return true;
    case kFmtRGB24:
    case kFmtRGB24Alt:
        layout = {3, {0, 1, 2, -1}};
        return true;
    case kFmtRGBA32:
        layout = {4, {0, 1, 2, 3}};
        return true;
    case kFmtARGB32:
        layout = {4, {1, 2, 3, 0}};
        return true;
    case kFmtBGRA32:
        layout = {4, {2, 1, 0, 3}};
        return true;
    default:
        return false;
    }
}

// An unscaled conversion between byte formats moves bytes: a missing colour channel reads 0, a missing alpha
// 255, exactly what the general converter gives for eight-bit channels. Pixels of one size may convert in
// place.
bool BlitBytes(ImageView& dst, const ImageView& src)
{
    ByteLayout in, out;
    if (!GetByteLayout(src.GetFormat(), in) || !GetByteLayout(dst.GetFormat(), out))
        return false;
    const int width = std::min(dst.GetWidth(), src.GetWidth());
    const int height = std::min(dst.GetHeight(), src.GetHeight());
    const uint8_t* srcBase = src.GetImageData();
    uint8_t* dstBase = dst.GetImageData();
    const int format = src.GetFormat(), target = dst.GetFormat();
    const bool sameLayout = in.bytes == out.bytes && std::equal(in.channel, in.channel + 4, out.channel);
    const bool rotateRight = format == kFmtARGB32 && target == kFmtRGBA32;
    const bool rotateLeft = format == kFmtRGBA32 && target == kFmtARGB32;
    // Where each destination byte comes from: a source byte, or a constant fill.
    int from[4] = {-1, -1, -1, -1};
    uint8_t fill[4] = {0, 0, 0, 0};
    // For RGB24 to RGBA32, from becomes {0, 1, 2, -1} and fill[3] is 255, so pixels gain an opaque
    // alpha. For A8 to RGB24 no byte has a source and the pixels turn black.
    for (int c = 0; c < 4; ++c)
        if (out.channel[c] >= 0)
        {
            from[out.channel[c]] = in.channel[c];
            fill[out.channel[c]] = c == 3 ? 255 : 0;
        }
    for (int y = 0; y < height; ++y)
    {
        const uint8_t* s = srcBase + size_t(y) * src.GetRowBytes();
        uint8_t* d = dstBase + size_t(y) * dst.GetRowBytes();
        // memmove, because both images may be the same memory.
        if (sameLayout)
            std::memmove(d, s, size_t(width) * in.bytes);
        else if ((rotateRight || rotateLeft) && reinterpret_cast<uintptr_t>(s) % 4 == 0 &&
                 reinterpret_cast<uintptr_t>(d) % 4 == 0)
        {
            // Moving alpha between the first and last byte is a rotation by 8: ARGB bytes 10 20 30
            // 40 (hex) read as 0x40302010, rotate right to 0x10403020 and are stored as 20 30 40
            // 10. Rows not aligned to 4 bytes take the byte loop instead.
            const uint32_t* from32 = reinterpret_cast<const uint32_t*>(s);
            uint32_t* to32 = reinterpret_cast<uint32_t*>(d);
            if (rotateRight)
                for (int x = 0; x < width; ++x)
                    to32[x] = (from32[x] >> 8) | (from32[x] << 24);
            else
                for (int x = 0; x < width; ++x)
                    to32[x] = (from32[x] << 8) | (from32[x] >> 24);
        }
        else
            for (int x = 0; x < width; ++x, s += in.bytes, d += out.bytes)
            {
                uint8_t pixel[4]; // the source may be the destination
                for (int b = 0; b < in.bytes; ++b)
                    pixel[b] = s[b];
                for (int b = 0; b < out.bytes; ++b)
                    d[b] = from[b] >= 0 ? pixel[from[b]] : fill[b];
            }
    }
    return true;
}

BlitterSurface Surface(const ImageView& v)
{
    BlitterSurface s;
    s.width = v.GetWidth();
    s.height = v.GetHeight();
    s.rowBytes = v.GetRowBytes();
    s.format = Describe(v.GetFormat());
    s.pixels = v.GetImageData();
    return s;
}
} // namespace

bool IsValidTextureFormat(int format)
{
    return (format >= 1 && format <= 20) || (format >= 30 && format <= 40);
}

bool IsCompressedTextureFormat(int format)
{
    return (format >= 10 && format <= 20) || (format >= 30 && format <= 36) || (format >= 38 && format <= 40);
}

int GetBytesPerPixel(int format)
{
    // Indexed by format 0..25; compressed formats have 0.
    static const int kBytes[26] = {0, 1, 2, 3, 4, 4, 16, 2, 3, 2, 0, 0, 0,
                                   0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0};
    if (format == kFmtBGRA32)
        return 4;
    if (format < 0 || format >= int(sizeof(kBytes) / sizeof(kBytes[0])))
        return 0;
    return kBytes[format];
}

// Other formats get 0 by 0, so test the range before using the result. The sizes are powers of
// two, which CalculateImageSize needs for its rounding.
void GetTiledBlockSize(int format, int& blockWidth, int& blockHeight)
{
    static const int kBlocks[8][2] = {{8, 8}, {8, 4}, {8, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}, {8, 8}};
    if (format < 13 || format > 20)
    {
        blockWidth = blockHeight = 0;
        return;
    }
    blockWidth = kBlocks[format - 13][0];
    blockHeight = kBlocks[format - 13][1];
}

int GetTiledBitsPerPixel(int format)
{
    static const int kBits[8] = {4, 8, 8, 16, 16, 16, 32, 4};
    return format >= 13 && format <= 20 ? kBits[format - 13] : 0;
}

int GetRowBytesFromWidthAndFormat(int width, int format)
{
    return IsCompressedTextureFormat(format) ? 0 : width * GetBytesPerPixel(format);
}

// Negative sizes count as 0. DXT and ATC round up to whole blocks: 5 by 5 in DXT1 is 2 * 2 blocks
// of 8 bytes, 32 bytes.
uint32_t CalculateImageSize(int width, int height, int format, int slices)
{
    const uint32_t w = uint32_t(std::max(width, 0)), h = uint32_t(std::max(height, 0));
    const uint32_t n = uint32_t(std::max(slices, 0));
    switch (format)
    {
    case kFmtDXT1:
    case kFmtATCRGB:
        return ((w + 3) / 4) * ((h + 3) / 4) * 8 * n;
    case kFmtDXT3:
    case kFmtDXT5:
    case kFmtATCRGBA:
        return ((w + 3) / 4) * ((h + 3) / 4) * 16 * n;
    case kFmtETC1:
        // A side below the format's least size counts as that size: 1 by 1 in ETC1 is taken as 4
        // by 4 at 4 bits, 8 bytes.
        return (std::max(w, 4u) * 4 * std::max(h, 4u) + 7) / 8;
    case kFmtPVRTC4RGB:
    case kFmtPVRTC4RGBA:
        return (std::max(w, 8u) * 4 * std::max(h, 8u) + 7) / 8;
    case kFmtPVRTC2RGB:
    case kFmtPVRTC2RGBA:
        return (std::max(w, 16u) * 2 * std::max(h, 8u) + 7) / 8;
    default:
        break;
    }
    if (format >= 13 && format <= 20)
    {
        int bw, bh;
        GetTiledBlockSize(format, bw, bh);
        // Adding the block side less 1 and clearing the low bits rounds up to whole blocks: in
        // format 14 (8 by 4 blocks, 8 bits per pixel) 10 by 5 becomes 16 by 8, 128 bytes.
        const uint32_t rw = (w + bw - 1) & ~uint32_t(bw - 1), rh = (h + bh - 1) & ~uint32_t(bh - 1);
        return rw * rh * uint32_t(GetTiledBitsPerPixel(format)) / 8 * n;
    }
    if (format >= 38 && format <= 40)
        return 0;
    return uint32_t(GetRowBytesFromWidthAndFormat(int(w), format)) * h;
}

// Gives -1 for 0. The tests narrow the value down to four bits for the table: 300 (0x12C) shifts
// by 8 to 1, giving 8 + 0 = 8.
int HighestBit(uint32_t x)
{
    static const int kNibble[16] = {-1, 0, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3};
    int base = 0;
    if (x & 0xFFFF0000u)
    {
        base += 16;
        x >>= 16;
    }
    if (x & 0xFF00u)
    {
        base += 8;
        x >>= 8;
    }
    if (x & 0xF0u)
    {
        base += 4;
        x >>= 4;
    }
    return x ? base + kNibble[x] : -1;
}

// The largest side decides: 8 by 3 by 1 has highest bit 3 and so 4 levels, 8x3, 4x1, 2x1 and 1x1.
int CalculateMipMapCount(int width, int height, int depth)
{
    return std::max(
               {HighestBit(uint32_t(width)), HighestBit(uint32_t(height)), HighestBit(uint32_t(depth))}) +
           1;
}

// Sums the levels before the given one, so passing the mip count gives the whole chain. For 4 by 4
// RGBA32, level 2 starts at 64 + 16 = 80.
uint32_t CalculateMipMapOffset(int width, int height, int format, int level)
{
    if (width == 0 || height == 0)
        return 0;
    uint32_t offset = 0;
    for (int i = 0; i < level; ++i)
    {
        // Shifting a 32-bit int by 32 or more is undefined.
        const int shift = std::min(i, 31);
        offset += CalculateImageSize(std::max(width >> shift, 1), std::max(height >> shift, 1), format, 1);
    }
    return offset;
}

// Small levels of block formats still take a whole block: 8 by 8 DXT1 needs 32 + 8 + 8 + 8 = 56
// bytes.
uint32_t CalculateImageMipMapSize(int width, int height, int format)
{
    return CalculateMipMapOffset(width, height, format, CalculateMipMapCount(width, height, 1));
}

// Spreads the highest bit of x - 1 downwards and adds 1: 5 goes to 4, 7 and then 8. The
// subtraction keeps a power of two unchanged. 0 and values above 2^31 give 0.
uint32_t NextPowerOfTwo(uint32_t x)
{
    x -= 1;
    x |= x >> 1;
    x |= x >> 2;
    x |= x >> 4;
    x |= x >> 8;
    x |= x >> 16;
    return x + 1;
}

// Allows fewer than 2^27 pixels, so at 16 bytes each, the most in GetBytesPerPixel, an image stays
// below 2^31 bytes. 8192 by 8192 passes, 16384 by 8192 does not.
bool IsSafeImageArea(uint32_t width, uint32_t height)
{
    if (width >= 0xFFFFFFFCu || height >= 0xFFFFFFFCu)
        return false;
    uint32_t area;
    if (__builtin_mul_overflow(width, height, &area))
        return false;
    return area < (1u << 27);
}

// Keeps the caller's pointer without copying, so the pixels must outlive the view. Size and format
// are recorded even when the pointer is refused.
ImageView::ImageView(int width, int height, int rowBytes, int format, void* pixels)
    : m_Format(format), m_Width(width), m_Height(height), m_RowBytes(rowBytes)
{
    if (pixels && width > 0 && height > 0 && IsBlittable(format))
        m_Pixels = pixels;
}

void ImageView::BlitImage(ImageView& dst, const ImageView& src, int mode)
{
    if (dst.IsEmpty() || src.IsEmpty())
        return;
    const bool scaled =
        mode != kBlitterCopy && (src.GetWidth() != dst.GetWidth() || src.GetHeight() != dst.GetHeight());
    // BlitBytes covers only the area both images share, so it must not run when scaling is wanted.
    // It declines formats such as RGB565, which go on to the blitter.
    if (!scaled && BlitBytes(dst, src))
        return;
    BlitterSurface d = Surface(dst);
    const BlitterSurface s = Surface(src);
    BlitterBlit(d, s, mode);
}

void ImageView::FlipVertical(ImageView& image)
{
    if (image.IsEmpty())
        return;
    BlitterSurface s = Surface(image);
    BlitterFlipVertical(s);
}

// The result shares src's memory and row stride, so writing through it changes src. In an image 10
// wide, x = 8 with width 5 is cut to 2 columns.
void ImageView::ClipRect(ImageView& out, const ImageView& src, int x, int y, int width, int height)
{
    if (src.IsEmpty())
    {
        out = ImageView();
        out.m_Format = src.m_Format;
        return;
    }
    const int cx = std::clamp(x, 0, src.m_Width);
    const int cy = std::clamp(y, 0, src.m_Height);
    int w = std::min(cx + width, src.m_Width) - cx;
    int h = std::min(cy + height, src.m_Height) - cy;
    w = std::max(w, 0);
    h = std::max(h, 0);
    uint8_t* pixels =
        src.GetImageData() + size_t(cx) * GetBytesPerPixel(src.m_Format) + size_t(cy) * src.m_RowBytes;
    out = ImageView(w, h, src.m_RowBytes, src.m_Format, pixels);
    if (out.IsEmpty())
    {
        out.m_Width = w;
        out.m_Height = h;
    }
}

// Overwrites m_Pixels without freeing it, so a buffer already held must be released first. A
// refused size or format leaves m_Pixels null with the size still recorded.
void ImageReference::Allocate(int width, int height, int format)
{
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = width * GetBytesPerPixel(format);
    m_Pixels = nullptr;
    if (width > 0 && height > 0 && IsBlittable(format) && IsSafeImageArea(uint32_t(width), uint32_t(height)))
        m_Pixels = VANTLE_MALLOC_NULL(kMemTexture, size_t(GetBytesPerPixel(format)) * width * height + 16);
}

ImageReference::ImageReference(int width, int height, int format)
{
    Allocate(width, height, format);
}

ImageReference::~ImageReference()
{
    Release();
}

// Copies the view's fields, then clears the other pointer so that one owner frees the buffer.
ImageReference::ImageReference(ImageReference&& other) noexcept : ImageView(other)
{
    other.m_Pixels = nullptr;
}

ImageReference& ImageReference::operator=(ImageReference&& other) noexcept
{
    if (this != &other)
    {
        // Must come before the pointer is overwritten, or the old buffer would leak.
        Release();
        static_cast<ImageView&>(*this) = other;
        other.m_Pixels = nullptr;
    }
    return *this;
}

void ImageReference::Release()
{
    if (m_Pixels)
        VANTLE_FREE(kMemTexture, m_Pixels);
    m_Pixels = nullptr;
}

// Fills the new image before the old one is released, because the blit still reads the old pixels;
// the move then frees them.
void ImageReference::Reformat(int width, int height, int format, int mode)
{
    if (width == m_Width && height == m_Height && format == m_Format)
        return;
    ImageReference fresh(width, height, format);
    BlitImage(fresh, *this, mode);
    *this = std::move(fresh);
}

// Repeats the last used column to the right and the last used row downwards.
void PadImageEdges(ImageView& image, int usedWidth, int usedHeight)
{
    if (image.IsEmpty() || usedWidth <= 0 || usedHeight <= 0)
        return;
    const int bpp = GetBytesPerPixel(image.GetFormat());
    const int width = image.GetWidth(), height = image.GetHeight();
    usedWidth = std::min(usedWidth, width);
    usedHeight = std::min(usedHeight, height);
    const size_t padBytes = size_t(width - usedWidth) * bpp;
    for (int y = 0; y < usedHeight && padBytes; ++y)
    {
        // The last pixel once, then the filled part doubled until the row is full.
        uint8_t* pad = image.GetRowPtr(y) + size_t(usedWidth) * bpp;
        std::memcpy(pad, pad - bpp, size_t(bpp));
        // With 4 bytes per pixel and 20 to pad, the first pixel is followed by copies of 4, 8 and
        // the remaining 4 bytes.
        for (size_t filled = bpp; filled < padBytes; filled *= 2)
            std::memcpy(pad + filled, pad, std::min(filled, padBytes - filled));
    }
    // Taken after the columns are padded, so the copies fill the corner too.
    const uint8_t* source = image.GetRowPtr(usedHeight - 1);
    for (int y = usedHeight; y < height; ++y)
        std::memcpy(image.GetRowPtr(y), source, size_t(width) * bpp);
}
