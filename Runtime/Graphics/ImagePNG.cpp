/*
 * Decodes PNG data from memory into a caller-supplied target and encodes images to PNG in a byte
 * vector or a file. Both directions are split in two: an outer function creates the libpng
 * structures and frees them, and an inner one sets the jump point and makes the calls that may
 * fail. What must be freed sits in a small struct owned by the outer function, so it is still
 * reachable after a jump. Rows are handed over as a table of pointers in reverse order, because
 * PNG runs from the top and images here from the bottom.
 */
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Graphics/Image.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <png.h>

// libpng reports errors by a long jump back to the routine that set it up. Those routines hold only plain
// data, so the jump never passes a C++ destructor; everything with one lives in their callers.

namespace
{
struct MemoryCursor
{
    const uint8_t* data;
    size_t size;
    size_t position;
};

// Copies whatever is left before raising the error, so position stops at size and the subtraction
// for left cannot wrap.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    MemoryCursor* cursor = static_cast<MemoryCursor*>(png_get_io_ptr(png));
    const size_t left = cursor->size - cursor->position;
    const size_t n = count < left ? count : left;
    std::memcpy(out, cursor->data + cursor->position, n);
    cursor->position += n;
    // A file cut short must not leave libpng reading bytes nobody wrote.
    if (n < count)
        png_error(png, "Read past the end of the data");
}

void IgnoreWarning(png_structp, png_const_charp) {}
// libpng requires that an error handler does not return, so this jumps to the setjmp of the
// running routine. The message is dropped and the caller sees false.
void ReportError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// rows lives here and not in a local of DecodeRows: a local changed after setjmp has no reliable
// value after the jump, and DecodePNG has to free the table on either outcome.
struct PNGDecode
{
    png_structp png;
    png_infop info;
    png_bytep* rows;
    MemoryCursor cursor;
};

bool DecodeRows(PNGDecode& d, ImageDecodeTarget& target, bool rgbaOrder)
{
    // The jump point has to be set before the first libpng call below, since any damage found from
    // here on comes back to this line.
    if (setjmp(png_jmpbuf(d.png)))
        return false;
    png_set_read_fn(d.png, &d.cursor, &ReadFromMemory);
    png_read_info(d.png, d.info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(d.png, d.info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);

    // The transformations have to be requested between png_read_info and png_read_update_info.
    // Together they turn each colour type into four channels of 8 bits.
    png_set_strip_16(d.png);
    png_set_packing(d.png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(d.png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(d.png);
    const bool hasTRNS = png_get_valid(d.png, d.info, PNG_INFO_tRNS) != 0;
    if (hasTRNS)
        png_set_tRNS_to_alpha(d.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(d.png);
    if (!rgbaOrder)
        png_set_swap_alpha(d.png);
    // Files without alpha get an opaque one. In ARGB order the pixel 10, 20, 30 becomes 255, 10,
    // 20, 30. With a tRNS chunk the alpha already comes from there, and a filler is not wanted.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !hasTRNS)
        png_set_filler(d.png, 0xFF, rgbaOrder ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    double fileGamma = 0.0;
    // Gamma is adjusted only when the file states one. A file gamma of 0.5 gives 2.0 * 0.5 = 1,
    // which leaves the samples as they are.
    if (png_get_gAMA(d.png, d.info, &fileGamma))
        png_set_gamma(d.png, 2.0, fileGamma);
    png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);

    // A row size of width * 4 confirms that the transformations gave four bytes per pixel. The
    // height limit protects the row table: with 4-byte pointers, 2^30 rows would need 2^32 bytes,
    // which wraps to 0.
    if (height >= (1u << 30) || png_get_rowbytes(d.png, d.info) != size_t(width) * 4 ||
        !IsSafeImageArea(width, height))
        return false;
    const int format = rgbaOrder ? kFmtRGBA32 : kFmtARGB32;
    ImageView view;
    if (!target.GetDestination(int(width), int(height), format, view))
        return false;
    // The target must give exactly the decoded size in four-byte pixels.
    if (view.IsEmpty() || view.GetWidth() != int(width) || view.GetHeight() != int(height) ||
        GetBytesPerPixel(view.GetFormat()) != 4 || view.GetRowBytes() < int(width) * 4)
        return false;
    // One pointer per row, filled from the far end: with height 3, file row 0 goes to view row 2
    // and file row 2 to view row 0. libpng then writes straight into the target's pixels.
    d.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!d.rows)
        return false;
    // Images are stored bottom-up.
    for (png_uint_32 i = 0; i < height; ++i)
        d.rows[i] = view.GetRowPtr(int(height - 1 - i));
    png_read_image(d.png, d.rows);
    // Reads on to the end chunk, so damage behind the pixels also makes the decode fail, although
    // the target has been written by then.
    png_read_end(d.png, nullptr);
    return true;
}

// Holds the row table for the same reason as PNGDecode: EncodeImageToPNG frees it even when
// WriteRows was left by a jump.
struct PNGEncode
{
    png_structp png;
    png_infop info;
    png_bytep* rows;
};

void WriteToVector(png_structp png, png_bytep data, png_size_t count)
{
    std::vector<uint8_t>* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}
// Has to be passed although it does nothing: given a null flush callback, libpng uses its own,
// which takes the io pointer for a FILE*, and here that is a vector.
void FlushNothing(png_structp) {}

bool WriteRows(PNGEncode& e, const ImageView& image, int colorType, bool swapAlpha, std::vector<uint8_t>* out)
{
    if (setjmp(png_jmpbuf(e.png)))
        return false;
    png_set_write_fn(e.png, out, &WriteToVector, &FlushNothing);
    // Level 1 is zlib's fastest compression, at the price of larger output.
    png_set_compression_level(e.png, 1);
    // One filter for every row: trying all five per row costs three times the encoding for a few percent.
    png_set_filter(e.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    const int height = image.GetHeight();
    png_set_IHDR(e.png, e.info, png_uint_32(image.GetWidth()), png_uint_32(height), 8, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(e.png, e.info);
    if (swapAlpha)
        png_set_swap_alpha(e.png); // the rows hold ARGB, the file RGBA
    e.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * size_t(height)));
    if (!e.rows)
        return false;
    // PNG rows run from the top.
    for (int i = 0; i < height; ++i)
        e.rows[i] = image.GetRowPtr(height - 1 - i);
    png_write_image(e.png, e.rows);
    png_write_end(e.png, e.info);
    return true;
}
} // namespace

bool DecodePNG(const uint8_t* bytes, size_t length, ImageDecodeTarget& target, bool rgbaOrder)
{
    // The length test comes first because the signature comparison reads 8 bytes. The cursor still
    // starts at 0, since libpng reads the signature again itself.
    if (!bytes || length <= 7 || png_sig_cmp(bytes, 0, 8) != 0)
        return false;
    PNGDecode d{};
    d.cursor = MemoryCursor{bytes, length, 0};
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &ReportError, &IgnoreWarning);
    if (!d.png)
        return false;
    d.info = png_create_info_struct(d.png);
    const bool ok = d.info && DecodeRows(d, target, rgbaOrder);
    // Reached after success and failure alike. rows is null if the decode stopped before the table
    // was allocated, and free accepts that.
    png_destroy_read_struct(&d.png, d.info ? &d.info : nullptr, nullptr);
    std::free(d.rows);
    return ok;
}

// On failure bytes may be left empty or hold part of a file, so the contents count only when the
// result is true.
bool EncodeImageToPNG(const ImageView& image, std::vector<uint8_t>& bytes)
{
    if (image.IsEmpty())
        return false;
    const int format = image.GetFormat();
    const bool rgb = format == kFmtRGB24 || format == kFmtRGB565;
    // RGB24, RGBA32 and ARGB32 rows go to libpng as they are; other formats are converted first.
    const bool direct = format == kFmtRGB24 || format == kFmtRGBA32 || format == kFmtARGB32;
    ImageReference converted;
    if (!direct)
    {
        // RGB565 has no alpha and becomes RGB24; the remaining formats become RGBA32, whose
        // channel order PNG uses directly. That is why the alpha swap below is asked for only with
        // ARGB32.
        converted = ImageReference(image.GetWidth(), image.GetHeight(), rgb ? kFmtRGB24 : kFmtRGBA32);
        if (converted.IsEmpty())
            return false;
        ImageView::BlitImage(converted, image, 0);
    }
    const ImageView& rows = direct ? image : converted;

    bytes.clear();
    // One byte per pixel plus 4096 is just a starting capacity, 69632 bytes for 256 x 256; the
    // vector grows if the output is larger.
    bytes.reserve(size_t(image.GetWidth()) * image.GetHeight() + 4096);
    PNGEncode e{};
    e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &ReportError, &IgnoreWarning);
    if (!e.png)
        return false;
    e.info = png_create_info_struct(e.png);
    const bool ok = e.info && WriteRows(e, rows, rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA,
                                        format == kFmtARGB32, &bytes);
    png_destroy_write_struct(&e.png, e.info ? &e.info : nullptr);
    std::free(e.rows);
    return ok && !bytes.empty();
}

bool EncodeImageToPNGFile(const ImageView& image, const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!EncodeImageToPNG(image, bytes))
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands before ok in the condition so that the file is closed even after a short
    // write. Its result counts too, because buffered data may fail to reach the disk only at this
    // point.
    ok = std::fclose(file) == 0 && ok;
    // A partly written file is removed and not left under the requested name.
    if (!ok)
        std::remove(path.c_str());
    return ok;
}
