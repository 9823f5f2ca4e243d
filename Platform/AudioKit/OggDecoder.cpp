/*
 * Decodes Ogg Vorbis to interleaved 16-bit PCM by running libvorbisfile over an AudioByteSource.
 * The library reaches the bytes through static callbacks that keep their own read position in the
 * decoder. OpenOggDecoder hands out a decoder only after Open has accepted the stream and
 * described its format; Read and Seek then work on it. Once Read meets damage it keeps failing
 * until a Seek succeeds.
 */
#include "Platform/AudioKit/AudioDecoder.h"
#include "Platform/AudioKit/AudioKit.h"

#include <algorithm>
#include <vorbis/vorbisfile.h>

namespace
{
class OggDecoder : public AudioDecoder
{
public:
    explicit OggDecoder(std::unique_ptr<AudioByteSource> source) : m_Source(std::move(source)) {}
    ~OggDecoder() override
    {
        if (m_Open)
            ov_clear(&m_File);
    }

    int Open()
    {
        // There is no close callback, because m_Source owns the bytes and outlives the library's
        // use of them.
        ov_callbacks callbacks = {&OggRead, &OggSeek, nullptr, &OggTell};
        int r = ov_open_callbacks(this, &m_File, nullptr, 0, callbacks);
        if (r < 0)
            return r == OV_ENOTVORBIS ? kAudioKitErrFormat : kAudioKitErrFileDamaged;
        // Set before the checks below, so that a stream they refuse is still cleared by the
        // destructor. When opening itself fails, the library has nothing left to clear.
        m_Open = true;
        vorbis_info* info = ov_info(&m_File, -1);
        if (!info || info->channels < 1 || info->channels > kAudioMaxChannels || info->rate < 1 ||
            info->rate > 0x7fffffff)
            return kAudioKitErrFileDamaged;
        // A negative total is an error code and 0 is a stream without frames; both are refused.
        ogg_int64_t total = ov_pcm_total(&m_File, -1);
        if (total <= 0)
            return kAudioKitErrFileDamaged;
        Describe(kAudioTypeOggVorbis, kAudioFormatPCM16, info->channels, (int)info->rate, (uint64_t)total);
        return kAudioKitOK;
    }

    int Read(void* out, int frames) override
    {
        if (m_Failed)
            return -1;
        char* p = static_cast<char*>(out);
        const int frameBytes = m_Channels * 2;
        int want = frames * frameBytes;
        int done = 0;
        while (done < want)
        {
            int section = 0;
            // Asks for little-endian, 2-byte, signed samples. The library may return fewer bytes
            // than asked for, hence the loop.
            long r = ov_read(&m_File, p + done, want - done, 0, 2, 1, &section);
            if (r == 0)
            {
                // The end: a link that ends before the data does means damage cut the stream short.
                if (ov_raw_tell(&m_File) + 27 < (ogg_int64_t)m_Source->GetSize())
                {
                    m_Failed = true;
                    // Frames decoded before the damage are delivered first: if 600 of 1000 came,
                    // this call returns 600 and the next one -1.
                    return done > 0 ? done / frameBytes : -1;
                }
                break;
            }
            vorbis_info* info = r > 0 ? ov_info(&m_File, section) : nullptr;
            if (r < 0 || !info ||
                info->channels != m_Channels) // a hole, or a chained stream of another layout
            {
                m_Failed = true;
                return done > 0 ? done / frameBytes : -1;
            }
            done += (int)r;
        }
        return done / frameBytes;
    }

    bool Seek(uint64_t frame) override
    {
        // A frame past the end is cut to the end, where the next Read finds no more data.
        if (ov_pcm_seek(&m_File, (ogg_int64_t)std::min(frame, m_LengthFrames)) != 0)
            return false;
        m_Failed = false;
        return true;
    }

private:
    static size_t OggRead(void* ptr, size_t size, size_t count, void* self)
    {
        OggDecoder& d = *static_cast<OggDecoder*>(self);
        if (size == 0)
            return 0;
        size_t got = d.m_Source->ReadAt(d.m_Position, ptr, size * count);
        d.m_Position += got;
        return got / size;
    }
    static int OggSeek(void* self, ogg_int64_t offset, int whence)
    {
        OggDecoder& d = *static_cast<OggDecoder*>(self);
        int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? (int64_t)d.m_Position
                                            : (int64_t)d.m_Source->GetSize();
        int64_t target = base + offset;
        // The position may stand at the very end but not beyond it; a refused seek leaves it
        // unchanged.
        if (target < 0 || target > (int64_t)d.m_Source->GetSize())
            return -1;
        d.m_Position = (uint64_t)target;
        return 0;
    }
    static long OggTell(void* self) { return (long)static_cast<OggDecoder*>(self)->m_Position; }

    std::unique_ptr<AudioByteSource> m_Source;
    uint64_t m_Position = 0;
    OggVorbis_File m_File;
    bool m_Open = false;
    bool m_Failed = false;
};
} // namespace

int OpenOggDecoder(std::unique_ptr<AudioByteSource> source, std::unique_ptr<AudioDecoder>& out)
{
    // The decoder lives on the heap because Open gives the library its address, which must not
    // change afterwards. On failure it is destroyed together with the source, and out is left
    // alone.
    auto decoder = std::make_unique<OggDecoder>(std::move(source));
    int r = decoder->Open();
    if (r != kAudioKitOK)
        return r;
    out = std::move(decoder);
    return kAudioKitOK;
}
