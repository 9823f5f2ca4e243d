/*
 * Plays the mix through ALSA as interleaved 16-bit samples. Open configures the device, and Write
 * converts each block and blocks until the device has taken it, which sets the mixer's pace. A
 * null handle marks a closed or failed device: writes then return at once and the pacing goes back
 * to the mixer.
 */
#include "Platform/AudioKit/AudioKitConfig.h"
#include "Platform/AudioKit/AudioOutput.h"
#include "Runtime/Utilities/LogAssert.h"

#include <alsa/asoundlib.h>
#include <vector>

namespace
{
// ALSA's own messages go nowhere; failures are logged by the kit with ALSA's text.
void AlsaQuietErrorHandler(const char*, int, const char*, int, const char*, ...) {}

class AudioDeviceOutput : public AudioOutput
{
public:
    explicit AudioDeviceOutput(std::string device) : m_Device(std::move(device)) {}
    ~AudioDeviceOutput() override { Close(); }

    bool Open(int rate, int channels, unsigned blockFrames, int blocks) override
    {
        snd_lib_error_set_handler(&AlsaQuietErrorHandler);
        int r = snd_pcm_open(&m_Pcm, m_Device.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
        if (r < 0)
        {
            m_Pcm = nullptr;
            ErrorString(FormatString("Audio: could not open the sound device '%s': %s", m_Device.c_str(),
                                     snd_strerror(r)));
            return false;
        }
        // The requested latency is the length of all blocks in microseconds: 4 blocks of 1024
        // frames at 48000 Hz give about 85333. Working in double keeps the product from
        // overflowing 32 bits.
        const unsigned latency = (unsigned)((double)blockFrames * blocks * 1000000.0 / rate);
        r = snd_pcm_set_params(m_Pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                               (unsigned)channels, (unsigned)rate, 1, latency);
        if (r < 0)
        {
            ErrorString(FormatString("Audio: the sound device '%s' refused the format: %s", m_Device.c_str(),
                                     snd_strerror(r)));
            // The device is already open at this point and must be released before failing.
            Close();
            return false;
        }
        m_Channels = channels;
        return true;
    }

    void Write(const float* data, unsigned frames) override
    {
        if (!m_Pcm)
            return;
        m_Samples.resize(frames * m_Channels);
        AudioFloatToPCM16(data, m_Samples.data(), frames * m_Channels);
        const short* p = m_Samples.data();
        while (frames > 0)
        {
            snd_pcm_sframes_t n = snd_pcm_writei(m_Pcm, p, frames);
            if (n < 0)
            {
                // Recovery covers cases such as an underrun, after which the same frames are sent
                // again. If it fails, closing clears the handle, so the error is logged once.
                if (snd_pcm_recover(m_Pcm, (int)n, 1) < 0)
                {
                    ErrorString(FormatString("Audio: the sound device failed: %s", snd_strerror((int)n)));
                    Close();
                    return;
                }
                continue;
            }
            // The device may take fewer frames than offered; the pointer moves by samples, the
            // count by frames.
            frames -= (unsigned)n;
            p += n * m_Channels;
        }
    }

    void Close() override
    {
        if (m_Pcm)
        {
            // Dropping discards the frames still queued, so closing does not wait for them to
            // play.
            snd_pcm_drop(m_Pcm);
            snd_pcm_close(m_Pcm);
            m_Pcm = nullptr;
        }
    }

    // Once the device failed, the mixer paces itself.
    bool PacesItself() const override { return m_Pcm != nullptr; }

private:
    std::string m_Device;
    snd_pcm_t* m_Pcm = nullptr;
    int m_Channels = 2;
    std::vector<short> m_Samples;
};
} // namespace

std::unique_ptr<AudioOutput> MakeAudioDeviceOutput(const AudioKitConfig& config)
{
    return std::make_unique<AudioDeviceOutput>(config.alsaDevice);
}
