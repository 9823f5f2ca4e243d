#include "Runtime/Graphics/Image.h"
#include "Platform/Blitter/Blitter.h"

#include <algorithm>

namespace
{
bool IsBlittable(int format)
{
    return (format >= 1 && format <= 8) || format == kFmtBGRA32;
}

uint32_t Bits(int low, int high)
{
    return uint32_t(((uint64_t(1) << (high + 1)) - 1) & ~((uint64_t(1) << low) - 1));
}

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

bool IsCompressedTextureFormat(int format)
{
    return (format >= 10 && format <= 20) || (format >= 30 && format <= 36) || (format >= 38 && format <= 40);
}

int GetBytesFromTextureFormat(int format)
{
    switch (format)
    {
    case kFmtA8:
        return 1;
    case kFmtARGB4444:
    case kFmtRGB565:
    case kFmt16Bit:
        return 2;
    case kFmtRGB24:
    case kFmtRGB24Alt:
        return 3;
    case kFmtRGBA32:
    case kFmtARGB32:
    case kFmtBGRA32:
        return 4;
    case kFmtARGBFloat:
        return 16;
    default:
        return 0;
    }
}

int GetRowBytesFromWidthAndFormat(int width, int format)
{
    return IsCompressedTextureFormat(format) ? 0 : width * GetBytesFromTextureFormat(format);
}

uint32_t CalculateImageSize(int width, int height, int format, int count)
{
    const uint32_t w = uint32_t(std::max(width, 0)), h = uint32_t(std::max(height, 0));
    uint32_t size;
    switch (format)
    {
    case kFmtDXT1:
    case kFmtATC_RGB4:
        size = ((w + 3) / 4) * ((h + 3) / 4) * 8;
        break;
    case kFmtDXT3:
    case kFmtDXT5:
    case kFmtATC_RGBA8:
        size = ((w + 3) / 4) * ((h + 3) / 4) * 16;
        break;
    case kFmtETC_RGB4:
        size = (std::max(w, 4u) * std::max(h, 4u) * 4 + 7) / 8;
        break;
    case kFmtPVRTC_RGB4:
    case kFmtPVRTC_RGBA4:
        size = (std::max(w, 8u) * std::max(h, 8u) * 4 + 7) / 8;
        break;
    case kFmtPVRTC_RGB2:
    case kFmtPVRTC_RGBA2:
        size = (std::max(w, 16u) * std::max(h, 8u) * 2 + 7) / 8;
        break;
    default:
        size = uint32_t(GetRowBytesFromWidthAndFormat(int(w), format)) * h;
        break;
    }
    return size * uint32_t(std::max(count, 0));
}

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
    uint8_t* pixels = src.GetImageData() + size_t(cx) * GetBytesFromTextureFormat(src.m_Format) +
                      size_t(cy) * src.m_RowBytes;
    out = ImageView(w, h, src.m_RowBytes, src.m_Format, pixels);
    if (out.IsEmpty())
    {
        out.m_Width = w;
        out.m_Height = h;
    }
}
