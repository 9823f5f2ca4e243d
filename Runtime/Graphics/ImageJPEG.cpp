#include "Runtime/Graphics/Image.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

// libjpeg reports fatal errors through its error manager, which jumps back to the decoding routine. That
// routine holds only plain data, so the jump never passes a C++ destructor.

namespace
{
struct JPEGError
{
    jpeg_error_mgr manager;
    jmp_buf jump;
};

void ExitOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JPEGError*>(info->err)->jump, 1);
}

// Damaged data is answered by the result; nothing reaches the console.
void OutputNothing(j_common_ptr) {}

bool DecodeScanlines(jpeg_decompress_struct& info, JPEGError& error, const uint8_t* bytes, size_t length,
                     ImageDecodeTarget& target, bool rgbaOrder)
{
    if (setjmp(error.jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(length));
    jpeg_read_header(&info, TRUE);
    // The size is checked before the decoder starts: for an image of several scans it takes buffers for the
    // whole image then (a header of 676 bytes asked for a gigabyte).
    jpeg_calc_output_dimensions(&info);
    const int components = info.output_components;
    const uint32_t width = info.output_width, height = info.output_height;
    uint32_t stride = 0;
    if (__builtin_mul_overflow(width, uint32_t(components), &stride) || !IsSafeImageArea(width, height))
        return false;
    if (components != 3 && components != 1)
        return false;
    jpeg_start_decompress(&info);
    JSAMPARRAY line =
        (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, stride, 1);

    ImageView view;
    if (!target.GetDestination(int(width), int(height), rgbaOrder ? kFmtRGBA32 : kFmtRGB24, view))
        return false;
    const int bpp = GetBytesPerPixel(view.GetFormat());
    if (view.IsEmpty() || view.GetWidth() != int(width) || view.GetHeight() != int(height) ||
        (bpp != 3 && bpp != 4))
        return false;

    // Images are stored bottom-up: the first scanline is the top row.
    while (info.output_scanline < height)
    {
        uint8_t* out = view.GetRowPtr(int(height - 1 - info.output_scanline));
        jpeg_read_scanlines(&info, line, 1);
        const uint8_t* in = line[0];
        for (uint32_t x = 0; x < width; ++x, out += bpp)
        {
            if (components == 3)
            {
                out[0] = in[x * 3 + 0];
                out[1] = in[x * 3 + 1];
                out[2] = in[x * 3 + 2];
            }
            else
                out[0] = out[1] = out[2] = in[x];
            if (bpp == 4)
                out[3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}
} // namespace

bool DecodeJPEG(const uint8_t* bytes, size_t length, ImageDecodeTarget& target, bool rgbaOrder)
{
    if (!bytes || length == 0)
        return false;
    jpeg_decompress_struct info{};
    JPEGError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = &ExitOnError;
    error.manager.output_message = &OutputNothing;
    const bool ok = DecodeScanlines(info, error, bytes, length, target, rgbaOrder);
    jpeg_destroy_decompress(&info);
    return ok;
}
