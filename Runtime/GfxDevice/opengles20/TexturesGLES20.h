#pragma once

#include <cstdint>
#include <vector>

class ImageView;

// One row of the upload-format table: GL internal format, format, type, and the engine format a level is
// converted to when it cannot go as it is (0 none).
struct UploadFormatGL
{
    int internalFormat;
    int format;
    int type;
    int fallback;
};

struct UploadChoice
{
    int uploadFormat = 0;
    bool asIs = false;       // compressed data handed over untouched
    bool decompress = false; // decompressed first
};

struct CompressedSize
{
    uint32_t bytes;
    int internalFormat;
};

// Prints the decompression warning of a compressed format the device cannot sample.
UploadChoice ChooseUploadFormatGLES(int format);
const UploadFormatGL& GetUploadFormatGL(int format);
CompressedSize GetCompressedUploadSize(int format, int width, int height);

// Turns one source level into bytes of the chosen upload format: the source itself, or the scratch holding
// the decompressed or blitter-converted level.
const uint8_t* PrepareTextureLevelGLES(const UploadChoice& choice, int format, const uint8_t* data, int width,
                                       int height, std::vector<uint8_t>& scratch);
// Clips a read-back rectangle to the image (the destination moves with it); false when nothing is left or
// the image's format cannot be read into.
bool ClipReadbackRectGLES(const ImageView& image, int& left, int& bottom, int& width, int& height, int& destX,
                          int& destY);
