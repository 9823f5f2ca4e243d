/*
 * Builds audio test data and measures what comes back. Interleaved float frames, frame by frame
 * with the channels side by side, are the common currency: the generators make them, the WAV
 * writer and the Ogg encoder turn them into file bytes, and the frequency meter reads them from a
 * mix. One sample converter serves both the WAV payload and the expected stored bytes, so the two
 * differ only in 8-bit signedness. ManualAudioSystem owns a system that advances only when a test
 * asks for a mix, which keeps timing exact to the frame.
 */
#include "Platform/AudioKit/Tests/AudioKitFixtures.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

std::vector<float> MakeAudioFrames(int channels, int frames, const std::function<float(int, int)>& generator)
{
    std::vector<float> out((size_t)channels * frames);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            out[(size_t)f * channels + c] = generator(f, c);
    return out;
}

std::vector<float> MakeSineFrames(int channels, int frames, float hz, int rate, float amplitude)
{
    // Each channel is half a radian ahead of the one before, so swapped or duplicated channels
    // show up in a comparison.
    return MakeAudioFrames(channels, frames,
                           [=](int f, int c)
                           { return amplitude * (float)std::sin(2 * M_PI * hz * f / rate + c * 0.5); });
}

namespace
{
// Low byte first. Negative samples arrive as two's complement, so cutting off high bytes keeps
// their sign: -2 in 3 bytes gives FE FF FF.
void PutLE(std::vector<uint8_t>& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back((uint8_t)(v >> (8 * i)));
}

// Expects v in -1..1, since nothing here clamps. The integer formats scale by their largest
// positive value, so -1 and 1 land symmetrically and the most negative code is not used.
void AppendStored(std::vector<uint8_t>& out, float v, int format, bool wavUnsigned8)
{
    switch (format)
    {
    case kAudioFormatPCM8:
    {
        // For v = -1, s is -127: stored as 0x81 when signed, as 1 when unsigned. Silence is 0 or
        // 128.
        int s = (int)std::lrint(v * 127.0f);
        out.push_back(wavUnsigned8 ? (uint8_t)(s + 128) : (uint8_t)(int8_t)s);
        break;
    }
    case kAudioFormatPCM16:
        PutLE(out, (uint32_t)(int32_t)std::lrint(v * 32767.0f), 2);
        break;
    case kAudioFormatPCM24:
        PutLE(out, (uint32_t)(int32_t)std::lrint(v * 8388607.0f), 3);
        break;
    case kAudioFormatPCM32:
        // The product needs double: as a float the factor rounds up to 2^31, and v = 1 would no
        // longer fit in an int32.
        PutLE(out, (uint32_t)(int32_t)std::lrint((double)v * 2147483647.0), 4);
        break;
    default:
    {
        // Float samples keep their exact bit pattern, so a comparison with them needs no rounding
        // tolerance.
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        PutLE(out, bits, 4);
    }
    }
}

int BitsOf(int format)
{
    // PCM format numbers equal their byte width, so 3 gives 24 bits; only float needs its own
    // case.
    return format == kAudioFormatPCMFloat ? 32 : format * 8;
}
} // namespace

std::vector<uint8_t> StoredSampleBytes(const std::vector<float>& frames, int format)
{
    std::vector<uint8_t> out;
    for (float v : frames)
        AppendStored(out, v, format, false);
    return out;
}

std::vector<uint8_t> MakeWavBytes(const std::vector<float>& frames, int channels, int rate, int format)
{
    // Samples are converted first because both size fields written ahead of them depend on the
    // payload length.
    std::vector<uint8_t> data;
    for (float v : frames)
        AppendStored(data, v, format, true);
    const int bits = BitsOf(format);
    std::vector<uint8_t> out;
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk, 8 for the
    // data header, then payload and padding. Three mono 8-bit samples give 36 + 3 + 1 = 40 in a
    // file of 48 bytes.
    PutLE(out, 36 + (uint32_t)data.size() + (data.size() & 1), 4);
    tag("WAVE");
    tag("fmt ");
    PutLE(out, 16, 4);
    // Format tag 3 is IEEE float, 1 is integer PCM.
    PutLE(out, format == kAudioFormatPCMFloat ? 3 : 1, 2);
    PutLE(out, channels, 2);
    PutLE(out, rate, 4);
    PutLE(out, rate * channels * bits / 8, 4);
    PutLE(out, channels * bits / 8, 2);
    PutLE(out, bits, 2);
    tag("data");
    // The chunk size counts the samples only; the pad byte below belongs to the RIFF size but not
    // to this one.
    PutLE(out, (uint32_t)data.size(), 4);
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() & 1)
        out.push_back(0);
    return out;
}

// Runs the whole libvorbis chain: frames to analysis blocks, blocks to packets, packets to Ogg
// pages. channels must not be zero, as the frame count is divided by it.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& frames, int channels, int rate)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    EXPECT_EQ(0, vorbis_encode_init_vbr(&vi, channels, rate, 0.4f));
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1234);
    std::vector<uint8_t> out;
    ogg_page og;
    ogg_packet op;
    // Pageout yields a page only once enough data has gathered, while flush forces out whatever is
    // waiting.
    auto flushPages = [&](bool all)
    {
        while (all ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og))
        {
            out.insert(out.end(), og.header, og.header + og.header_len);
            out.insert(out.end(), og.body, og.body + og.body_len);
        }
    };
    ogg_packet header, comments, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &code);
    // The three header packets are forced out here because Vorbis audio has to begin on a fresh
    // page.
    flushPages(true);
    const int total = (int)(frames.size() / channels);
    for (int done = 0;;)
    {
        // 2500 frames go in as 1024, 1024 and 452, and a fourth round with n = 0 ends the stream.
        const int n = std::min(1024, total - done);
        if (n > 0)
        {
            // libvorbis wants one array per channel, so the interleaved input is split up here.
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int f = 0; f < n; ++f)
                for (int c = 0; c < channels; ++c)
                    buffer[c][f] = frames[(size_t)(done + f) * channels + c];
        }
        // A count of 0 tells the encoder that the input is over, which lets it release its last
        // blocks.
        vorbis_analysis_wrote(&vd, n > 0 ? n : 0);
        done += n > 0 ? n : 0;
        while (vorbis_analysis_blockout(&vd, &vb) == 1)
        {
            // No packet is taken here; the bitrate manager receives the block and hands packets
            // out below.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op))
            {
                ogg_stream_packetin(&os, &op);
                flushPages(false);
            }
        }
        // Leaving only after the drain above keeps the packets that the end mark released.
        if (n <= 0)
            break;
    }
    flushPages(true);
    // The info goes last because the block and DSP state were set up from it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

namespace
{
struct OggMemory
{
    // Borrowed, not owned: the vector must outlive the decode.
    const std::vector<uint8_t>* bytes;
    size_t pos = 0;
};
size_t OggMemoryRead(void* ptr, size_t size, size_t count, void* self)
{
    OggMemory& m = *static_cast<OggMemory*>(self);
    size_t n = std::min(size * count, m.bytes->size() - m.pos);
    std::memcpy(ptr, m.bytes->data() + m.pos, n);
    m.pos += n;
    // Follows fread and counts whole items, so 0 at the end of the bytes means end of file.
    return size ? n / size : 0;
}
int OggMemorySeek(void* self, ogg_int64_t offset, int whence)
{
    OggMemory& m = *static_cast<OggMemory*>(self);
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? (int64_t)m.pos : (int64_t)m.bytes->size();
    m.pos = (size_t)(base + offset);
    return 0;
}
long OggMemoryTell(void* self)
{
    return (long)static_cast<OggMemory*>(self)->pos;
}
} // namespace

std::vector<int16_t> DecodeOggReference(const std::vector<uint8_t>& ogg)
{
    OggMemory memory{&ogg};
    OggVorbis_File vf;
    // There is no close callback, as the bytes stay with the caller.
    ov_callbacks callbacks = {&OggMemoryRead, &OggMemorySeek, nullptr, &OggMemoryTell};
    std::vector<int16_t> out;
    if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) != 0)
        return out;
    char buffer[8192];
    int section = 0;
    for (;;)
    {
        // Asks for little-endian, 2-byte, signed samples. n counts bytes, hence n / 2 below; 0 is
        // the end and a negative value an error, and both keep what was decoded so far.
        long n = ov_read(&vf, buffer, sizeof(buffer), 0, 2, 1, &section);
        if (n <= 0)
            break;
        const int16_t* s = reinterpret_cast<const int16_t*>(buffer);
        out.insert(out.end(), s, s + n / 2);
    }
    ov_clear(&vf);
    return out;
}

void WriteBytesFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    // A failed ASSERT leaves only this function: the test is marked failed, but its caller goes
    // on.
    ASSERT_TRUE(f != nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::vector<uint8_t> ReadBytesFile(const std::string& path)
{
    std::vector<uint8_t> out;
    FILE* f = std::fopen(path.c_str(), "rb");
    // A file that can't be opened gives the same empty result as an empty one.
    if (!f)
        return out;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
        out.insert(out.end(), buffer, buffer + n);
    std::fclose(f);
    return out;
}

double MeasureFrequency(const std::vector<float>& frames, int channels, int channel, int rate, int from,
                        int to)
{
    double first = -1, last = -1;
    int crossings = 0;
    for (int f = from + 1; f < to; ++f)
    {
        const float a = frames[(size_t)(f - 1) * channels + channel],
                    b = frames[(size_t)f * channels + channel];
        // A sample of exactly 0 ends one crossing and cannot begin the next, so it counts once.
        if (a < 0 && b >= 0)
        {
            // With a = -0.25 and b = 0.75 the crossing lies 0.25 of a frame after f - 1.
            const double at = f - 1 + a / (a - b);
            if (first < 0)
                first = at;
            else
                ++crossings;
            last = at;
        }
    }
    // The first crossing only starts the clock, so crossings counts whole periods: 10 of them over
    // 441 frames at 44100 give 1000 Hz. Fewer than two crossings give 0.
    return crossings > 0 ? crossings * rate / (last - first) : 0.0;
}

ManualAudioSystem::ManualAudioSystem(int output, unsigned bufferLength)
{
    EXPECT_EQ(kAudioKitOK, FMOD_System_Create(&m_System));
    EXPECT_EQ(kAudioKitOK, m_System->setOutput(output));
    EXPECT_EQ(kAudioKitOK, m_System->setManualMixing(true));
    if (bufferLength)
    {
        EXPECT_EQ(kAudioKitOK, m_System->setDSPBufferSize(bufferLength, 4));
    }
    // Output, manual mixing and buffer size are set before init. Its result is kept rather than
    // checked, so each test can stop on a failure itself.
    m_InitResult = m_System->init(100, 0, nullptr);
}

ManualAudioSystem::~ManualAudioSystem()
{
    m_System->release();
}

std::vector<float> ManualAudioSystem::Mix(unsigned frames)
{
    int channels = 0;
    m_System->getSoftwareFormat(nullptr, &channels, nullptr);
    // Sized from the system's own channel count, so the result is interleaved in whatever layout
    // the system mixes.
    std::vector<float> out((size_t)frames * channels);
    EXPECT_EQ(kAudioKitOK, m_System->mixSamples(frames, out.data()));
    return out;
}

FMOD::Sound* ManualAudioSystem::Create(const std::vector<uint8_t>& bytes, unsigned mode, int* result)
{
    FMOD_CREATESOUNDEXINFO info;
    info.length = (unsigned)bytes.size();
    FMOD::Sound* sound = nullptr;
    int r = m_System->createSound(reinterpret_cast<const char*>(bytes.data()), mode | kAudioModeOpenMemory,
                                  &info, &sound);
    // A caller that passes result judges the outcome itself, which allows tests of failing loads;
    // otherwise a failure is reported here.
    if (result)
    {
        *result = r;
    }
    else
    {
        EXPECT_EQ(kAudioKitOK, r) << AudioKitErrorString(r);
    }
    return sound;
}

FMOD::Channel ManualAudioSystem::Play(FMOD::Sound* sound, bool paused)
{
    FMOD::Channel channel;
    // Starting paused lets a test set pan, group or position before the first frame is mixed.
    EXPECT_EQ(kAudioKitOK, m_System->playSound(sound, paused, &channel));
    return channel;
}
