/*
 * Writes Ogg Theora files and manages the temporary folders that hold them. Both public writers
 * hand Encode a function that fills the three colour planes of one frame, and Encode does the
 * rest: it sets up the encoder, writes the header packets, then feeds frames in and collects
 * packets into pages. The plane sizes are computed from the padded frame size in Encode and again
 * in the pattern filler, so the two calculations must agree.
 */
#include "PlatformDependent/iPhonePlayer/Tests/TheoraTestSupport.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace
{
// Without flush, libogg hands out a page only once enough data has gathered. With flush it also
// gives up a partly filled one, which the headers and the end of the file need.
void WritePages(ogg_stream_state& stream, std::FILE* file, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
    {
        std::fwrite(page.header, 1, page.header_len, file);
        std::fwrite(page.body, 1, page.body_len, file);
    }
}

uint8_t Clamp(double v)
{
    // Adding 0.5 before the cast rounds to nearest, so 81.535 becomes 82. The limits come first
    // because converting a double that does not fit the byte is undefined.
    return (uint8_t)(v < 0 ? 0 : (v > 255 ? 255 : v + 0.5));
}
} // namespace

namespace
{
// A plain function pointer cannot carry captures, so a filler's own data travels through context.
typedef void (*PlaneFiller)(int frame, int width, int height, std::vector<uint8_t>& y,
                            std::vector<uint8_t>& cb, std::vector<uint8_t>& cr, const void* context);

bool Encode(const std::string& path, int width, int height, int framesPerSecond, int frameCount,
            PlaneFiller fill, const void* context);
} // namespace

bool WriteTheoraMovie(const std::string& path, int width, int height, int framesPerSecond,
                      const std::vector<TheoraTestColor>& frames)
{
    return Encode(
        path, width, height, framesPerSecond, (int)frames.size(),
        [](int i, int, int, std::vector<uint8_t>& y, std::vector<uint8_t>& cb, std::vector<uint8_t>& cr,
           const void* context)
        {
            // The context is the caller's colour list. The frame count was taken from its size, so
            // i stays within it.
            const TheoraTestColor& c = (*static_cast<const std::vector<TheoraTestColor>*>(context))[i];
            // Converts RGB to luma and chroma, with luma running from 16 to 235. Pure red gives Y
            // 82, Cb 90 and Cr 240.
            std::fill(y.begin(), y.end(), Clamp(16 + 0.257 * c.r + 0.504 * c.g + 0.098 * c.b));
            std::fill(cb.begin(), cb.end(), Clamp(128 - 0.148 * c.r - 0.291 * c.g + 0.439 * c.b));
            std::fill(cr.begin(), cr.end(), Clamp(128 + 0.439 * c.r - 0.368 * c.g - 0.071 * c.b));
        },
        &frames);
}

bool WriteTheoraPatternMovie(const std::string& path, int width, int height, int framesPerSecond,
                             int frameCount)
{
    return Encode(
        path, width, height, framesPerSecond, frameCount,
        [](int i, int w, int h, std::vector<uint8_t>& y, std::vector<uint8_t>& cb, std::vector<uint8_t>& cr,
           const void*)
        {
            // Must round as Encode does, because the planes were sized from those results and the
            // loops below fill them completely.
            const int fw = (w + 15) & ~15, fh = (h + 15) & ~15;
            // A fixed seed for each frame number makes every run produce the same noise, while
            // successive frames still differ.
            uint32_t seed = 12345u + uint32_t(i);
            for (int row = 0; row < fh; ++row)
                for (int x = 0; x < fw; ++x)
                {
                    seed = seed * 1664525u + 1013904223u;
                    // The gradient moves three pixels a frame. The top four bits of the seed add 0
                    // to 15 of noise, and the sum may wrap around in the byte.
                    y[size_t(row) * fw + x] = uint8_t(((x + i * 3) ^ row) + (seed >> 28));
                }
            for (int row = 0; row < fh / 2; ++row)
                for (int x = 0; x < fw / 2; ++x)
                {
                    cb[size_t(row) * (fw / 2) + x] = uint8_t(64 + ((x + i) & 127));
                    cr[size_t(row) * (fw / 2) + x] = uint8_t(64 + ((row + i) & 127));
                }
        },
        nullptr);
}

namespace
{
bool Encode(const std::string& path, int width, int height, int framesPerSecond, int frameCount,
            PlaneFiller fill, const void* context)
{
    th_info info;
    th_info_init(&info);
    // Theora codes frames in multiples of 16, so 40 by 30 becomes 48 by 32. The picture size below
    // keeps the requested numbers, and a decoder shows only that part.
    info.frame_width = (width + 15) & ~15;
    info.frame_height = (height + 15) & ~15;
    info.pic_width = width;
    info.pic_height = height;
    info.pic_x = 0;
    info.pic_y = 0;
    info.fps_numerator = framesPerSecond;
    info.fps_denominator = 1;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.target_bitrate = 0;
    info.quality = 48;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    // The encoder keeps its own copy of the settings, so they can be released here whether or not
    // it was created.
    th_info_clear(&info);
    if (!encoder)
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
    {
        th_encode_free(encoder);
        return false;
    }
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x5eed);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    bool first = true;
    while (th_encode_flushheader(encoder, &comment, &packet) > 0)
    {
        ogg_stream_packetin(&stream, &packet);
        if (first)
            WritePages(stream, file, true); // the first header has a page of its own
        first = false;
    }
    // Closes the header page so that the video data begins on a new one, as Ogg Theora requires.
    WritePages(stream, file, true);
    th_comment_clear(&comment);

    const int fw = (width + 15) & ~15, fh = (height + 15) & ~15;
    // 4:2:0 halves the chroma planes in both directions: 48 by 32 luma goes with 24 by 16 for each
    // chroma plane.
    std::vector<uint8_t> y(size_t(fw) * fh), cb(size_t(fw / 2) * (fh / 2)), cr(cb.size());
    for (int i = 0; i < frameCount; ++i)
    {
        fill(i, width, height, y, cb, cr, context);
        th_ycbcr_buffer buffer;
        buffer[0] = {fw, fh, fw, y.data()};
        buffer[1] = {fw / 2, fh / 2, fw / 2, cb.data()};
        buffer[2] = {fw / 2, fh / 2, fw / 2, cr.data()};
        if (th_encode_ycbcr_in(encoder, buffer) != 0)
            break;
        // Marks the final packet as the end of the stream. With eight frames this is set when i is
        // 7.
        const int last = i + 1 == frameCount ? 1 : 0;
        while (th_encode_packetout(encoder, last, &packet) > 0)
            ogg_stream_packetin(&stream, &packet);
        WritePages(stream, file, false);
    }
    WritePages(stream, file, true);
    ogg_stream_clear(&stream);
    th_encode_free(encoder);
    // Buffered data may reach the disk only at the close, so a failure there also counts as a
    // failed write.
    return std::fclose(file) == 0;
}
} // namespace

TemporaryFolder::TemporaryFolder()
{
    // mkdtemp replaces the X's in place, so it needs a writable string. If it fails the path stays
    // empty, which callers can test and which the destructor respects.
    std::string pattern = (std::filesystem::temp_directory_path() / "vantle-media-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data()))
        m_Path = made;
}

TemporaryFolder::~TemporaryFolder()
{
    // The overload with an error code does not throw, so a failed removal cannot raise an
    // exception out of the destructor.
    std::error_code ignored;
    if (!m_Path.empty())
        std::filesystem::remove_all(m_Path, ignored);
}
