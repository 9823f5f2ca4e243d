#include "Platform/GLES/GlesApi1.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/TexturesGLES20.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <vector>

namespace
{
const char kTexturesSource[] = "Runtime/GfxDevice/opengles/TexturesGLES";

void Error(const std::string& message, int line)
{
    LogMessage(message, 0, kTexturesSource, line, kLogModeError);
}

int Log2(int value)
{
    int log = 0;
    while (value > 1)
    {
        value >>= 1;
        ++log;
    }
    return log;
}
} // namespace

void GfxDeviceGLES::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int, int width,
                                    int height, int format, int mipCount, uint32_t, int skipMipLevels)
{
    if (dimension != kTexDim2D)
    {
        Error(FormatString("Incorrect texture dimension! (dimension = %d)", dimension), __LINE__);
        return;
    }
    const Gles1Api& gl = GLES1();
    const GraphicsCaps& caps = GetGraphicsCaps();
    const UploadChoice choice = ChooseUploadFormatGLES(format);
    SetTexture(0, texture, kTexDim2D);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    mipCount = std::max(mipCount, 1);
    const int skip = std::clamp(skipMipLevels, 0, mipCount - 1);
    if (caps.hasMipMaxLevel)
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL_APPLE, mipCount - 1 - skip);
    const int maxLevel = Log2(caps.maxTextureSize);
    std::vector<uint8_t> scratch;
    const uint8_t* source = data;
    for (int i = 0; i < mipCount && source; ++i)
    {
        const int level = i - skip;
        if (i >= skip && level <= maxLevel && width <= caps.maxTextureSize && height <= caps.maxTextureSize)
        {
            const uint8_t* bytes = PrepareTextureLevelGLES(choice, format, source, width, height, scratch);
            const int uploadFormat = choice.asIs ? format : choice.uploadFormat;
            const UploadFormatGL& row = GetUploadFormatGL(uploadFormat);
            if (row.internalFormat < 1)
            {
                Error(FormatString("Format not supported: %d!", uploadFormat), __LINE__);
                return;
            }
            if (choice.asIs)
                gl.CompressedTexImage2D(GL_TEXTURE_2D, level, GLenum(row.internalFormat), width, height, 0,
                                        GLsizei(CalculateImageSize(width, height, format)), bytes);
            else
                gl.TexImage2D(GL_TEXTURE_2D, level, row.internalFormat, width, height, 0, GLenum(row.format),
                              GLenum(row.type), bytes);
        }
        source += CalculateImageSize(width, height, format);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
}

void GfxDeviceGLES::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int, int mipLevel, int x,
                                           int y, int width, int height, int format)
{
    const Gles1Api& gl = GLES1();
    const UploadChoice choice = ChooseUploadFormatGLES(format);
    SetTexture(0, texture, kTexDim2D);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (choice.decompress)
        return; // compressed rectangles are not updated piecewise
    std::vector<uint8_t> scratch;
    const uint8_t* bytes = PrepareTextureLevelGLES(choice, format, data, width, height, scratch);
    const UploadFormatGL& row = GetUploadFormatGL(choice.uploadFormat);
    if (row.internalFormat < 1 || row.format < 1)
    {
        Error(FormatString("Format not supported: %d!", choice.uploadFormat), __LINE__);
        return;
    }
    gl.TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, GLenum(row.format), GLenum(row.type),
                     bytes);
}
