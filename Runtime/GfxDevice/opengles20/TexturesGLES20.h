#pragma once

#include <cstdint>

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
