/*
 * Builds PNG and JPEG files in memory for tests, using the libraries' own writers so that the
 * decoders are checked against independent data. MakePNG follows the layout it is given and
 * returns an empty vector when libpng reports an error; MakeJPEG repeats one pixel over the whole
 * image.
 */
#include "Runtime/Graphics/Tests/ImageFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <png.h>

namespace
{
// libpng calls this for each piece of output; the io pointer is the vector given to
// png_set_write_fn.
void AppendBytes(png_structp png, png_bytep data, png_size_t n)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
void NoFlush(png_structp) {}
} // namespace

std::vector<uint8_t> MakePNG(const PNGLayout& layout)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    for (const auto& row : layout.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    // A libpng error jumps back here with a nonzero value and lands in the else branch, which
    // drops the partial file.
    if (setjmp(png_jmpbuf(png)) == 0)
    {
        png_set_write_fn(png, &out, &AppendBytes, &NoFlush);
        png_set_IHDR(png, info, png_uint_32(layout.width), png_uint_32(layout.height), layout.bitDepth,
                     layout.colorType, layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (!layout.palette.empty())
        {
            std::vector<png_color> colors;
            // Stops before an incomplete triple at the end of the palette.
            for (size_t i = 0; i + 2 < layout.palette.size(); i += 3)
                colors.push_back(png_color{layout.palette[i], layout.palette[i + 1], layout.palette[i + 2]});
            png_set_PLTE(png, info, colors.data(), int(colors.size()));
        }
        if (!layout.trns.empty())
            png_set_tRNS(png, info, layout.trns.data(), int(layout.trns.size()), nullptr);
        // Writes the header chunks, so the palette and transparency must be set by now.
        png_write_info(png, info);
        // Makes all the Adam7 passes itself for an interlaced image, so the full rows are enough.
        png_write_image(png, rows.data());
        png_write_end(png, info);
    }
    else
        out.clear();
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> MakeJPEG(int width, int height, int components, const uint8_t color[3])
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    // Must be set before jpeg_set_defaults, which derives the file's colour settings from it.
    info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(width) * components);
    for (int x = 0; x < width; ++x)
        for (int c = 0; c < components; ++c)
            row[size_t(x) * components + c] = color[c];
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    // The buffer and size are final only after jpeg_finish_compress. The library allocated the
    // buffer with malloc, so it is copied here and freed below.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}
