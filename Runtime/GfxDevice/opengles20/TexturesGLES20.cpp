/*
 * Uploads 2D and cube textures and picks for each engine format how its data reaches GL:
 * unchanged, converted to another format, or decompressed to four bytes per pixel.
 * ChooseUploadFormatGLES makes that choice once per upload from a static table and the device
 * caps; PrepareTextureLevelGLES then produces the bytes of each mip level and UploadLevel hands
 * them to GL. A scratch buffer is shared by the levels of one upload, so prepared bytes must be
 * used before the next level is prepared. Readback rectangles are clipped here too.
 */
#include "Runtime/GfxDevice/opengles20/TexturesGLES20.h"
#include "Platform/GLES/GlesApi.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
const char kTexturesSource[] = "Runtime/GfxDevice/opengles20/TexturesGLES20";

UploadFormatGL kUploadTable[kTextureFormatCount];

// The table is filled on the first call. Formats without a row keep the zeros of static storage,
// which read as not uploadable and without a fallback.
const UploadFormatGL* Table()
{
    static bool built = false;
    if (!built)
    {
        built = true;
        // An internal format below 1 means GL cannot take the format, and the fallback names the
        // format to convert to; 0 stands for no fallback. Format 5, for example, has -1 and falls
        // back to format 4. Compressed rows have -1 as format and type because they are uploaded
        // by CompressedTexImage2D, which takes neither.
        auto row = [](int f, int internal, int format, int type, int fallback) {
            kUploadTable[f] = {internal, format, type, fallback};
        };
        row(1, GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 0);
        row(2, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0);
        row(3, GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 0);
        row(4, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 0);
        row(5, -1, -1, -1, 4);
        row(6, 0, 0, 0, 4);
        row(7, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0);
        row(8, -1, -1, -1, 3);
        row(9, -1, -1, -1, 1);
        row(10, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, -1, -1, 0);
        row(11, GL_COMPRESSED_RGBA_S3TC_DXT3_ANGLE, -1, -1, 0);
        row(12, GL_COMPRESSED_RGBA_S3TC_DXT5_ANGLE, -1, -1, 0);
        row(30, GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, -1, -1, 0);
        row(31, GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, -1, -1, 0);
        row(32, GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, -1, -1, 0);
        row(33, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, -1, -1, 0);
        row(34, GL_ETC1_RGB8_OES, -1, -1, 0);
        row(35, -1, -1, -1, 0);
        row(36, -1, -1, -1, 0);
        row(37, GL_RGBA, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 0);
    }
    return kUploadTable;
}

void Error(const std::string& message, int line)
{
    LogMessage(message, 0, kTexturesSource, line, kLogModeError);
}

// What a level "decompressed" without a decoder holds: one documented colour (opaque magenta).
void FillUndecodable(uint8_t* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        pixels[i * 4 + 0] = 255;
        pixels[i * 4 + 1] = 0;
        pixels[i * 4 + 2] = 255;
        pixels[i * 4 + 3] = 255;
    }
}

// Uploads one prepared level to a target; false (logged) for a format GL cannot take.
bool UploadLevel(GLenum target, int level, const UploadChoice& choice, int format, const uint8_t* bytes,
                 int width, int height, int line)
{
    const GlesApi& gl = GLES();
    // Unchanged data is looked up by its own format, converted data by the format it was converted
    // to.
    const UploadFormatGL& row = GetUploadFormatGL(choice.asIs ? format : choice.uploadFormat);
    if (row.internalFormat < 1)
    {
        Error(FormatString("Format not supported: %u!", unsigned(choice.asIs ? format : choice.uploadFormat)),
              line);
        return false;
    }
    if (choice.asIs)
    {
        const CompressedSize size = GetCompressedUploadSize(format, width, height);
        gl.CompressedTexImage2D(target, level, GLenum(size.internalFormat), width, height, 0,
                                GLsizei(size.bytes), bytes);
    }
    else
        gl.TexImage2D(target, level, row.internalFormat, width, height, 0, GLenum(row.format),
                      GLenum(row.type), bytes);
    return true;
}
} // namespace

// Turns one source level into bytes of the upload format; the result points at the source or the scratch.
const uint8_t* PrepareTextureLevelGLES(const UploadChoice& choice, int format, const uint8_t* data, int width,
                                       int height, std::vector<uint8_t>& scratch)
{
    // Block formats decode in 4x4 blocks, so the buffer covers at least one full block: a 2x1
    // level still gets 16 pixels, or 64 bytes.
    const int w4 = std::max(width, 4), h4 = std::max(height, 4);
    if (choice.decompress)
    {
        const size_t pixels = size_t(w4) * h4;
        // The buffer only grows, so the smaller mip levels reuse the memory of the largest one.
        if (scratch.size() < pixels * 4)
            scratch.resize(pixels * 4);
        // A format without a decoder still gives a texture, filled with one visible colour,
        // instead of undefined contents.
        if (!DecompressNativeTextureFormat(format, width, height, data, width, height, scratch.data()))
            FillUndecodable(scratch.data(), pixels);
        else if (format == kFmtDXT3 || format == kFmtDXT5)
        {
            PrintConsole("swapping DXT channels\n");
            // Reverses the four bytes of each pixel, so that bytes 0 1 2 3 become 3 2 1 0. This is
            // done only for the two formats tested above.
            for (size_t i = 0; i < pixels; ++i)
                std::reverse(&scratch[i * 4], &scratch[i * 4 + 4]);
        }
        return scratch.data();
    }
    if (format != choice.uploadFormat)
    {
        const int rowBytes = GetRowBytesFromWidthAndFormat(width, choice.uploadFormat);
        const size_t bytes = size_t(rowBytes) * height;
        if (scratch.size() < bytes)
            scratch.resize(bytes);
        // The view takes a non-const pointer, hence the cast; as the source of the blit, the data
        // is only read.
        ImageView src(width, height, GetRowBytesFromWidthAndFormat(width, format), format,
                      const_cast<uint8_t*>(data));
        ImageView dst(width, height, rowBytes, choice.uploadFormat, scratch.data());
        ImageView::BlitImage(dst, src, 0);
        return scratch.data();
    }
    return data;
}

const UploadFormatGL& GetUploadFormatGL(int format)
{
    // An out-of-range format gets an all-zero row, so callers need only test internalFormat and
    // never index outside the table.
    static const UploadFormatGL none = {0, 0, 0, 0};
    return format >= 0 && format < kTextureFormatCount ? Table()[format] : none;
}

CompressedSize GetCompressedUploadSize(int format, int width, int height)
{
    return {CalculateImageSize(width, height, format), GetUploadFormatGL(format).internalFormat};
}

UploadChoice ChooseUploadFormatGLES(int format)
{
    UploadChoice choice;
    const bool compressed = IsCompressedTextureFormat(format);
    choice.asIs = compressed;
    choice.uploadFormat = format;
    const UploadFormatGL& row = GetUploadFormatGL(format);
    // The range test comes first because the format indexes the caps array.
    const bool supported =
        format >= 0 && format < kTextureFormatCount && GetGraphicsCaps().supportsTextureFormat[format];
    // Unchanged upload needs both a table entry and support on this device.
    if (row.internalFormat > 0 && supported)
        return choice;
    if (compressed)
    {
        choice.asIs = false;
        choice.decompress = true;
    }
    // The fallback for compressed rows is kFmtRGBA32, which matches the four bytes per pixel that
    // decompression writes. Format 10 without device support thus ends as decompress = true, asIs
    // = false and kFmtRGBA32.
    choice.uploadFormat = row.fallback ? row.fallback : kFmtRGBA32;
    if (choice.decompress)
    {
        if (format >= 30 && format <= 33)
            PrintConsole("WARNING: PVRTC texture format is not supported, decompressing texture\n");
        else if (format >= 10 && format <= 12)
            PrintConsole("WARNING: DXT texture format is not supported, decompressing texture\n");
        else if (format == 34)
            PrintConsole("WARNING: ETC texture format is not supported, decompressing texture\n");
        else if (format == 35 || format == 36)
            PrintConsole("WARNING: ATC texture format is not supported, decompressing texture\n");
    }
    return choice;
}

void GfxDeviceGLES20::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int, int width,
                                      int height, int format, int mipCount, uint32_t, int skipMipLevels)
{
    if (dimension != kTexDim2D)
    {
        Error(FormatString("Incorrect texture dimension! (dimension = %d)", dimension), __LINE__);
        return;
    }
    const GlesApi& gl = GLES();
    const GraphicsCaps& caps = GetGraphicsCaps();
    const UploadChoice choice = ChooseUploadFormatGLES(format);
    // The GL calls below act on the bound texture, so the binding must come first.
    SetTexture(0, texture, kTexDim2D);
    // Rows are packed without padding. With GL's default alignment of 4, a three-pixel RGB row of
    // 9 bytes would be read as 12.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    mipCount = std::max(mipCount, 1);
    // At least one level is kept, however many the caller asks to skip.
    const int skip = std::clamp(skipMipLevels, 0, mipCount - 1);
    // Tells GL where the chain ends: with 5 mips and 2 skipped, the levels are 0 to 2 and the
    // maximum is 2.
    if (caps.hasMipMaxLevel)
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL_APPLE, mipCount - 1 - skip);
    std::vector<uint8_t> scratch;
    const uint8_t* source = data;
    for (int i = 0; i < mipCount; ++i)
    {
        // The first level kept becomes GL level 0, so with 2 skipped, source mip 2 is uploaded as
        // level 0.
        const int level = i - skip;
        // A level that is skipped or too large for the device is not uploaded, but the steps below
        // still run so that the next level finds its data and size.
        if (i >= skip && width <= caps.maxTextureSize && height <= caps.maxTextureSize && source)
        {
            const uint8_t* bytes = PrepareTextureLevelGLES(choice, format, source, width, height, scratch);
            if (!UploadLevel(GL_TEXTURE_2D, level, choice, format, bytes, width, height, __LINE__))
                return;
        }
        // The step uses the source format and the size of the current level, so it has to come
        // before the halving.
        if (source)
            source += CalculateImageSize(width, height, format);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
}

void GfxDeviceGLES20::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int, int mipLevel, int x,
                                             int y, int width, int height, int format)
{
    const GlesApi& gl = GLES();
    const UploadChoice choice = ChooseUploadFormatGLES(format);
    SetTexture(0, texture, kTexDim2D);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<uint8_t> scratch;
    const uint8_t* bytes = data;
    if (choice.uploadFormat != format)
    {
        if (choice.decompress)
            return; // compressed rectangles are not updated piecewise
        bytes = PrepareTextureLevelGLES(choice, format, data, width, height, scratch);
    }
    const UploadFormatGL& row = GetUploadFormatGL(choice.uploadFormat);
    // This also catches compressed formats the device supports: they keep their own format, whose
    // row has -1 here, and TexSubImage2D cannot take them.
    if (row.internalFormat < 1 || row.format < 1)
    {
        Error(FormatString("Format not supported: %u!", unsigned(choice.uploadFormat)), __LINE__);
        return;
    }
    gl.TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, GLenum(row.format), GLenum(row.type),
                     bytes);
}

void GfxDeviceGLES20::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize,
                                        int faceDataSize, int size, int format, int mipCount)
{
    const GlesApi& gl = GLES();
    const UploadChoice choice = ChooseUploadFormatGLES(format);
    mipCount = std::max(mipCount, 1);
    // The faces must lie inside the data, each holding its whole mip chain.
    uint32_t chain = 0;
    // Adds up the bytes of one face's levels, halving the edge down to 1: a size of 4 with 3 mips
    // counts edges 4, 2 and 1.
    for (int i = 0, s = size; i < mipCount; ++i, s = std::max(s / 2, 1))
        chain += CalculateImageSize(s, s, format);
    if (size <= 0 || !data || uint32_t(faceDataSize) < chain ||
        (dataSize > 0 && faceDataSize * 6 > dataSize) || size > std::max(GetGraphicsCaps().maxCubeMapSize, 1))
    {
        Error(FormatString("Cubemap of size %d and format %d does not fit its data", size, format), __LINE__);
        return;
    }
    // Tested before the texture is bound, so an unsupported format is logged once and no face is
    // touched.
    if (!choice.asIs && GetUploadFormatGL(choice.uploadFormat).internalFormat < 1)
    {
        Error(FormatString("Format not supported: %u!", unsigned(choice.uploadFormat)), __LINE__);
        return;
    }
    SetTexture(0, texture, kTexDimCUBE);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<uint8_t> scratch;
    for (int face = 0; face < 6; ++face)
    {
        // Faces are faceDataSize apart, which may be more than the mip chain needs, so each start
        // is computed and not carried over from the previous face.
        const uint8_t* source = data + size_t(face) * faceDataSize;
        int s = size;
        for (int level = 0; level < mipCount; ++level)
        {
            const uint8_t* bytes = PrepareTextureLevelGLES(choice, format, source, s, s, scratch);
            // The six face targets are consecutive GL constants starting at +X, so the data must
            // hold the faces in that order.
            if (!UploadLevel(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level, choice, format, bytes, s, s,
                             __LINE__))
                return;
            source += CalculateImageSize(s, s, format);
            s = std::max(s / 2, 1);
        }
    }
}

bool ClipReadbackRectGLES(const ImageView& image, int& left, int& bottom, int& width, int& height, int& destX,
                          int& destY)
{
    const int format = image.GetFormat();
    // Returns before any argument is changed if the image is empty or not in one of these four
    // formats.
    if (image.IsEmpty() ||
        (format != kFmtA8 && format != kFmtRGB24 && format != kFmtRGBA32 && format != kFmtARGB32))
        return false;
    // Only the part that lies inside the image is read.
    if (destX < 0)
    {
        // Cutting off the left part moves the source along with it: left 10, width 8 and destX -3
        // become left 13, width 5 and destX 0.
        left -= destX;
        width += destX;
        destX = 0;
    }
    if (destY < 0)
    {
        bottom -= destY;
        height += destY;
        destY = 0;
    }
    // Cuts what would pass the far edges: at destX 12 in an image 16 wide, a width of 8 becomes 4.
    width = std::min(width, image.GetWidth() - destX);
    height = std::min(height, image.GetHeight() - destY);
    // A rectangle wholly outside ends with a width or height of 0 or less. The arguments are
    // already changed then, so the caller must not use them after false.
    return width > 0 && height > 0;
}
