#include "Platform/Device/TheoraDecoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cstring>

struct TheoraDecoder::State
{
    ogg_sync_state sync;
    ogg_stream_state stream;
    bool streamOpen = false;
    th_info info;
    th_comment comment;
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    th_ycbcr_buffer planes;
    bool havePlanes = false;
    bool pendingPacket = false; // the first data packet, read with the headers
    ogg_packet firstData;
    std::vector<uint8_t> firstDataBytes;
    ogg_int64_t granule = -1;
    bool eof = false;
};

namespace
{
inline uint8_t Clamp255(int v)
{
    return (uint8_t)(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Pages read while looking for the headers before the file counts as holding none.
const long kMaxHeaderPages = 4096;
} // namespace

void YCbCrToRGB(int y, int cb, int cr, uint8_t& r, uint8_t& g, uint8_t& b)
{
    const int c = (y - 16) * 298;
    const int d = cb - 128, e = cr - 128;
    r = Clamp255((c + 409 * e + 128) >> 8);
    g = Clamp255((c - 100 * d - 208 * e + 128) >> 8);
    b = Clamp255((c + 516 * d + 128) >> 8);
}

TheoraDecoder::TheoraDecoder() : m_State(new State)
{
    ogg_sync_init(&m_State->sync);
    th_info_init(&m_State->info);
    th_comment_init(&m_State->comment);
}

TheoraDecoder::~TheoraDecoder()
{
    Close();
    ogg_sync_clear(&m_State->sync);
    delete m_State;
}

void TheoraDecoder::Close()
{
    State& s = *m_State;
    if (s.decoder)
        th_decode_free(s.decoder);
    s.decoder = nullptr;
    if (s.setup)
        th_setup_free(s.setup);
    s.setup = nullptr;
    if (s.streamOpen)
        ogg_stream_clear(&s.stream);
    s.streamOpen = false;
    th_comment_clear(&s.comment);
    th_info_clear(&s.info);
    th_info_init(&s.info);
    th_comment_init(&s.comment);
    ogg_sync_reset(&s.sync);
    s.havePlanes = false;
    s.pendingPacket = false;
    s.granule = -1;
    s.eof = false;
    if (m_File)
        std::fclose(m_File);
    m_File = nullptr;
}

bool TheoraDecoder::ReadPage()
{
    char* buffer = ogg_sync_buffer(&m_State->sync, 4096);
    if (!buffer)
        return false;
    size_t n = std::fread(buffer, 1, 4096, m_File);
    ogg_sync_wrote(&m_State->sync, (long)n);
    return n > 0;
}

bool TheoraDecoder::Open(const std::string& path, std::string& error)
{
    Close();
    m_Path = path;
    m_Error.clear();
    m_File = std::fopen(path.c_str(), "rb");
    if (!m_File)
    {
        error = "The movie file could not be opened";
        return false;
    }
    State& s = *m_State;
    int headers = 0;
    ogg_page page;
    ogg_packet packet;
    long pages = 0;
    // Find the first Theora stream among the streams that begin the file, then read its three headers.
    while (headers < 3)
    {
        if (ogg_sync_pageout(&s.sync, &page) <= 0)
        {
            if (!ReadPage() || ++pages > kMaxHeaderPages)
                break;
            continue;
        }
        if (!s.streamOpen)
        {
            if (!ogg_page_bos(&page))
                continue;
            ogg_stream_init(&s.stream, ogg_page_serialno(&page));
            ogg_stream_pagein(&s.stream, &page);
            if (ogg_stream_packetout(&s.stream, &packet) == 1 &&
                th_decode_headerin(&s.info, &s.comment, &s.setup, &packet) > 0)
            {
                s.streamOpen = true;
                headers = 1;
            }
            else
            {
                ogg_stream_clear(&s.stream);
            }
            continue;
        }
        if (ogg_page_serialno(&page) != s.stream.serialno)
            continue;
        ogg_stream_pagein(&s.stream, &page);
        int got;
        while (headers < 3 && (got = ogg_stream_packetout(&s.stream, &packet)) != 0)
        {
            if (got < 0)
                continue;
            int r = th_decode_headerin(&s.info, &s.comment, &s.setup, &packet);
            if (r > 0)
                ++headers;
            else if (r == 0)
            {
                // A data packet: the headers are complete.
                s.firstDataBytes.assign(packet.packet, packet.packet + packet.bytes);
                s.firstData = packet;
                s.firstData.packet = s.firstDataBytes.data();
                s.pendingPacket = true;
                headers = 3;
            }
            else
            {
                headers = -1;
                break;
            }
        }
        if (headers < 0)
            break;
    }
    if (headers < 3 || !s.setup)
    {
        error = s.streamOpen ? "The movie's Theora headers are damaged" : "The file holds no Theora video";
        Close();
        return false;
    }
    if (s.info.pic_width == 0 || s.info.pic_height == 0 || s.info.pic_width > 4096 ||
        s.info.pic_height > 4096 || s.info.pic_x + s.info.pic_width > s.info.frame_width ||
        s.info.pic_y + s.info.pic_height > s.info.frame_height || s.info.fps_numerator == 0 ||
        s.info.fps_denominator == 0)
    {
        error = "The movie's picture size or frame rate is not usable";
        Close();
        return false;
    }
    s.decoder = th_decode_alloc(&s.info, s.setup);
    if (!s.decoder)
    {
        error = "The movie's Theora stream cannot be decoded";
        Close();
        return false;
    }
    return true;
}

bool TheoraDecoder::Rewind()
{
    std::string error;
    return Open(m_Path, error);
}

bool TheoraDecoder::NextPacket(void* out)
{
    ogg_packet& packet = *static_cast<ogg_packet*>(out);
    State& s = *m_State;
    if (s.pendingPacket)
    {
        s.pendingPacket = false;
        packet = s.firstData;
        return true;
    }
    for (;;)
    {
        int got = ogg_stream_packetout(&s.stream, &packet);
        if (got == 1)
            return true;
        if (got < 0)
            continue;
        ogg_page page;
        while (ogg_sync_pageout(&s.sync, &page) <= 0)
            if (!ReadPage())
                return false;
        if (ogg_page_serialno(&page) == s.stream.serialno)
            ogg_stream_pagein(&s.stream, &page);
    }
}

bool TheoraDecoder::DecodeNextPlanes()
{
    State& s = *m_State;
    if (!s.decoder || s.eof)
        return false;
    ogg_packet packet;
    while (NextPacket(&packet))
    {
        ogg_int64_t granule = -1;
        int r = th_decode_packetin(s.decoder, &packet, &granule);
        if (r == 0 || r == TH_DUPFRAME)
        {
            if (r == 0 || !s.havePlanes)
                if (th_decode_ycbcr_out(s.decoder, s.planes) != 0)
                    break;
            s.havePlanes = true;
            s.granule = granule;
            return true;
        }
        if (r < 0)
        {
            m_Error = "The movie's frame data is damaged";
            s.eof = true;
            return false;
        }
    }
    s.eof = true;
    return false;
}

void TheoraDecoder::ConvertLastFrame(MovieFrame& frame, bool bgra) const
{
    const State& s = *m_State;
    const int w = (int)s.info.pic_width, h = (int)s.info.pic_height;
    frame.width = w;
    frame.height = h;
    frame.time = s.decoder ? th_granule_time(s.decoder, s.granule) : 0.0;
    frame.pixels.resize(size_t(w) * size_t(h) * 4);
    const int xdec = (s.info.pixel_fmt & 1) ? 0 : 1;
    const int ydec = (s.info.pixel_fmt & 2) ? 0 : 1;
    const int px = (int)s.info.pic_x, py = (int)s.info.pic_y;
    const th_img_plane& Y = s.planes[0];
    const th_img_plane& Cb = s.planes[1];
    const th_img_plane& Cr = s.planes[2];
    const int ri = bgra ? 2 : 0, bi = bgra ? 0 : 2;
    for (int y = 0; y < h; ++y)
    {
        const unsigned char* yRow = Y.data + (py + y) * Y.stride + px;
        const int cy = (py + y) >> ydec;
        const unsigned char* cbRow = Cb.data + cy * Cb.stride;
        const unsigned char* crRow = Cr.data + cy * Cr.stride;
        uint8_t* out = frame.pixels.data() + size_t(y) * size_t(w) * 4;
        for (int x = 0; x < w; ++x)
        {
            const int cx = (px + x) >> xdec;
            uint8_t rgb[3];
            YCbCrToRGB(yRow[x], cbRow[cx], crRow[cx], rgb[0], rgb[1], rgb[2]);
            out[ri] = rgb[0];
            out[1] = rgb[1];
            out[bi] = rgb[2];
            out[3] = 255;
            out += 4;
        }
    }
}

bool TheoraDecoder::DecodeNextFrame(MovieFrame& frame, bool bgra)
{
    if (!DecodeNextPlanes())
        return false;
    ConvertLastFrame(frame, bgra);
    return true;
}

int TheoraDecoder::GetWidth() const
{
    return (int)m_State->info.pic_width;
}

int TheoraDecoder::GetHeight() const
{
    return (int)m_State->info.pic_height;
}

double TheoraDecoder::GetFramesPerSecond() const
{
    const th_info& i = m_State->info;
    return i.fps_denominator ? double(i.fps_numerator) / double(i.fps_denominator) : 0.0;
}
