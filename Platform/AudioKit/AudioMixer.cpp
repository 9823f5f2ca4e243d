/*
 * Mixes one block of audio at a time: active voices are added into their group's buffer, groups
 * are summed children first, and the root group lands in the caller's output. The templates pick a
 * mixing kernel by stored format, channel count, gain ramp and reverb send. Samples in memory are
 * read in place, while decoders and streams pass through a per-voice window of float frames that
 * is topped up before mixing. 3D voices also feed a shared reverb send, whose result joins the
 * master buffer before the groups are summed. The clock moves on last, so delayed voices compare
 * against the start of the block.
 */
#include "Platform/AudioKit/AudioCallbackDecoder.h"
#include "Platform/AudioKit/AudioKitInternal.h"
#include "Platform/AudioKit/AudioMixKernel.h"
#include "Platform/AudioKit/AudioSpatial.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace FMOD;

namespace
{
// Source frames of a sample in memory, in its stored format.
template <int Format> struct MixSampleSource
{
    const uint8_t* data;
    int64_t length;
    bool loop;

    // In a loop, position 1050 of a 1000-frame sample becomes 50, and -10, reached with a negative
    // step, becomes 990. fmod keeps the sign of its input, hence the second correction. Without a
    // loop, leaving at either end answers false.
    bool Wrap(double& pos) const
    {
        if (pos >= (double)length || pos < 0)
        {
            if (!loop)
                return false;
            pos = std::fmod(pos, (double)length);
            if (pos < 0)
                pos += (double)length;
        }
        return true;
    }
    // The frame after the last one is frame 0 in a loop; otherwise -1 says that there is none.
    int64_t Next(int64_t i) const { return i + 1 < length ? i + 1 : (loop ? 0 : -1); }
    // The sample at an index of frames x channels + channel.
    float Get(int64_t sample) const
    {
        return AudioSampleToFloat<Format>(data + (size_t)sample * AudioBytesPerSample(Format));
    }
};

// Decoded float frames of a sequential source (compressed sample, stream, played DSP).
struct MixWindowSource
{
    const float* data;
    int64_t length;

    // A window does not loop by itself: FillMixWindow has already laid the restarted frames behind
    // the old ones, so leaving it means that the frames have run out.
    bool Wrap(double& pos) const { return pos >= 0 && pos < (double)length; }
    int64_t Next(int64_t i) const { return i + 1 < length ? i + 1 : -1; }
    float Get(int64_t sample) const { return data[(size_t)sample]; }
};

// For stereo output, one and two source channels are fixed at compile time; other counts use the
// template value 0 together with the run-time channels argument. An output count other than 2 is
// mixed as mono.
template <class Source, bool Ramp, bool Send>
int MixFromSourceWith(const Source& source, int channels, int outChannels, double& pos, double step,
                      int count, float (*gains)[2], const float (*delta)[2], float* out, float* send)
{
    if (outChannels == 2)
    {
        if (channels == 1)
            return AudioMixFrames<Source, 1, 2, Ramp, Send>(source, 1, pos, step, count, gains, delta, out,
                                                            send);
        if (channels == 2)
            return AudioMixFrames<Source, 2, 2, Ramp, Send>(source, 2, pos, step, count, gains, delta, out,
                                                            send);
        return AudioMixFrames<Source, 0, 2, Ramp, Send>(source, channels, pos, step, count, gains, delta, out,
                                                        send);
    }
    return AudioMixFrames<Source, 0, 1, Ramp, Send>(source, channels, pos, step, count, gains, delta, out,
                                                    send);
}

template <class Source>
int MixFromSource(const Source& source, int channels, int outChannels, double& pos, double step, int count,
                  float (*gains)[2], const float (*delta)[2], float* out, float* send)
{
    // One moving gain is enough to choose the ramping kernel. With all deltas exactly 0, as in a
    // voice's first block, the variant without a ramp runs.
    bool ramp = false;
    for (int c = 0; c < channels; ++c)
        for (int o = 0; o < outChannels; ++o)
            ramp |= delta[c][o] != 0.0f;
    if (send)
        return ramp ? MixFromSourceWith<Source, true, true>(source, channels, outChannels, pos, step, count,
                                                            gains, delta, out, send)
                    : MixFromSourceWith<Source, false, true>(source, channels, outChannels, pos, step, count,
                                                             gains, delta, out, send);
    return ramp ? MixFromSourceWith<Source, true, false>(source, channels, outChannels, pos, step, count,
                                                         gains, delta, out, send)
                : MixFromSourceWith<Source, false, false>(source, channels, outChannels, pos, step, count,
                                                          gains, delta, out, send);
}

// Resolves the stored format once per call, so the conversion is fixed inside the kernel. The
// position is passed by reference and carries the voice from block to block; MixVoice takes a
// result below count as the end of the sample.
int MixSample(const SoundImpl& sound, bool loop, int outChannels, double& pos, double step, int count,
              float (*gains)[2], const float (*delta)[2], float* out, float* send)
{
    const uint8_t* data = sound.data.data();
    const int64_t length = (int64_t)sound.lengthFrames;
    const int ch = sound.channels;
    switch (sound.format)
    {
    case kAudioFormatPCM8:
        return MixFromSource(MixSampleSource<kAudioFormatPCM8>{data, length, loop}, ch, outChannels, pos,
                             step, count, gains, delta, out, send);
    case kAudioFormatPCM16:
        return MixFromSource(MixSampleSource<kAudioFormatPCM16>{data, length, loop}, ch, outChannels, pos,
                             step, count, gains, delta, out, send);
    case kAudioFormatPCM24:
        return MixFromSource(MixSampleSource<kAudioFormatPCM24>{data, length, loop}, ch, outChannels, pos,
                             step, count, gains, delta, out, send);
    case kAudioFormatPCM32:
        return MixFromSource(MixSampleSource<kAudioFormatPCM32>{data, length, loop}, ch, outChannels, pos,
                             step, count, gains, delta, out, send);
    default:
        return MixFromSource(MixSampleSource<kAudioFormatPCMFloat>{data, length, loop}, ch, outChannels, pos,
                             step, count, gains, delta, out, send);
    }
}

// Makes the voice's window hold the frames the block reads; false when the voice has nothing more.
void FillMixWindow(SystemImpl& s, AudioVoice& v, int channels, double step, int count)
{
    // Frames before the cursor are no longer needed and make room. With the cursor at 5.25 and 8
    // frames held, 5 are dropped, 3 move to the front and the cursor becomes 0.25; its fraction
    // must survive or the pitch would jitter. A cursor beyond the window drops only what is held
    // and keeps the rest as distance still to skip.
    const int64_t drop = std::min<int64_t>((int64_t)v.cursor, v.windowFrames);
    if (drop > 0)
    {
        std::memmove(v.window.data(), v.window.data() + drop * channels,
                     sizeof(float) * (size_t)(v.windowFrames - drop) * channels);
        v.windowFrames -= (int)drop;
        v.windowStart += (uint64_t)drop;
        v.cursor -= (double)drop;
    }
    // The last output frame reads at cursor + step x (count - 1), and the frame after that
    // position is needed too. A cursor of 0.25, step 1.5 and count 4 end at 4.75, so 4 + 2 = 6
    // frames are needed, indexes 0 to 5.
    const int need = (int)std::floor(v.cursor + step * (count - 1)) + 2;
    if ((int)v.window.size() < need * channels)
        v.window.resize((size_t)need * channels);
    const bool loop = (v.mode & kAudioModeLoopNormal) != 0;
    bool rewound = false;
    while (v.windowFrames < need && !v.sourceEnded)
    {
        float* at = v.window.data() + (size_t)v.windowFrames * channels;
        const int want = need - v.windowFrames;
        int n;
        if (v.decoder)
        {
            n = AudioDecodeFloats(*v.decoder, v.scratch, at, want);
            if (n < 0)
            {
                if (!v.errorLogged)
                    ErrorString("Audio: a compressed sample's data is damaged; the channel ends here");
                v.errorLogged = true;
                // Frames decoded before the damage stay in the window and are still mixed; the
                // flag keeps later fills from calling the decoder again.
                v.sourceEnded = true;
                break;
            }
            if (n == 0)
            {
                // Loop: from the start again (once per fill, so an empty source cannot spin).
                if (loop && !rewound && v.decoder->Seek(0))
                    rewound = true;
                else
                    v.sourceEnded = true;
                continue;
            }
            // New frames allow another rewind, so a loop shorter than the window can restart
            // several times in one fill. Two empty reads in a row end the source.
            rewound = false;
        }
        else
        {
            AudioStream& stream = *v.sound->stream;
            // In manual mode the fill waits for the stream's thread, up to a limit, instead of
            // taking an underrun at once.
            if (s.manual)
                s.streamThread.WaitFor(stream, want, 5.0);
            n = stream.Take(at, want);
            if (n == 0)
            {
                // An empty take alone does not end the voice. Only a stream that reports its end
                // sets sourceEnded; after an underrun the voice stays and tries again in the next
                // block.
                bool ended = false;
                stream.Available(&ended);
                if (ended)
                    v.sourceEnded = true;
                break; // ended, or an underrun: the thread has not caught up
            }
        }
        v.windowFrames += n;
    }
}

// Mixes one voice into its group's buffer; answers false when the voice has finished.
bool MixVoice(SystemImpl& s, uint32_t index, unsigned frames)
{
    AudioVoice& v = s.voices[index];
    if (v.paused)
        return true;
    unsigned start = 0;
    if (v.delayed)
    {
        // A start inside this block becomes an offset into it. With the clock at 4096 and 1024
        // frames, a start at 4396 gives an offset of 300 and 724 frames to mix, while a start at
        // 5120 waits for the next block. A start already past begins at 0. The offset stays below
        // frames, so count is at least 1 for the division below.
        if (v.startClock >= s.clock + frames)
            return true;
        start = v.startClock > s.clock ? (unsigned)(v.startClock - s.clock) : 0;
        v.delayed = false;
    }
    const int outChannels = s.outputChannels;
    const int channels = v.sound ? v.sound->channels : outChannels;
    AudioVoiceMix mix;
    ComputeAudioVoiceMix(s, index, channels, mix);
    // Answering true keeps MixBlock from freeing a voice that is already inactive.
    if (!v.active) // the rolloff callback stopped it
        return true;
    const int count = (int)(frames - start);
    float gains[kAudioMaxChannels][2];
    float delta[kAudioMaxChannels][2];
    for (int c = 0; c < channels; ++c)
        for (int o = 0; o < outChannels; ++o)
        {
            // Gains run linearly from the last block's targets to the new ones: 0.5 to 1.0 over
            // 500 frames is 0.001 per frame. A new voice starts directly at its targets, without a
            // fade from zero. The exact target is stored, so rounding in the ramp does not build
            // up across blocks.
            gains[c][o] = v.haveGains ? v.gains[c][o] : mix.gains[c][o];
            delta[c][o] = (mix.gains[c][o] - gains[c][o]) / (float)count;
            v.gains[c][o] = mix.gains[c][o];
        }
    v.haveGains = true;
    float* out = v.group->buffer.data() + (size_t)start * outChannels;
    // Only 3D voices feed the reverb, and only while one exists; a null send selects the kernels
    // without that output.
    float* send =
        mix.is3D && !s.reverbs.empty() ? s.reverbSend.data() + (size_t)start * outChannels : nullptr;

    if (v.dsp)
    {
        float* block = s.dspVoiceBuffer.data();
        // The scratch buffer is shared by the DSP voices, so the previous one's audio must be
        // cleared. A bypassed unit therefore contributes silence. These voices read at a step of 1
        // and are not ended by the mixer.
        std::fill(block, block + (size_t)count * outChannels, 0.0f);
        if (!v.dsp->bypass)
            v.dsp->Process(block, (unsigned)count, outChannels);
        double pos = 0;
        MixFromSource(MixWindowSource{block, count}, outChannels, outChannels, pos, 1.0, count, gains, delta,
                      out, send);
        return true;
    }
    const bool loop = (v.mode & kAudioModeLoopNormal) != 0;
    if (v.sound->kind == kAudioSoundSample)
        return MixSample(*v.sound, loop, outChannels, v.cursor, mix.step, count, gains, delta, out,
                         send) == count;
    // Sequential sources play forwards only.
    const double step = std::max(mix.step, 0.0);
    FillMixWindow(s, v, channels, step, count);
    const int done = MixFromSource(MixWindowSource{v.window.data(), v.windowFrames}, channels, outChannels,
                                   v.cursor, step, count, gains, delta, out, send);
    // Running short finishes the voice only when its source has ended; a short block from a stream
    // underrun keeps it alive.
    return done == count || !v.sourceEnded;
}

// The settings of the system's reverb for a 3D reverb's properties.
AudioReverbSettings MixReverbSettings(const FMOD_REVERB_PROPERTIES& p)
{
    AudioReverbSettings r;
    // The direct sound already reaches the groups through the voices, so the reverb's own dry path
    // is muted.
    r.dryLevel = -10000;
    r.room = (float)p.room;
    r.roomHF = (float)p.roomHF;
    r.roomLF = (float)p.roomLF;
    r.decayTime = p.decayTime;
    r.decayHFRatio = p.decayHFRatio;
    r.reflectionsLevel = (float)p.reflections;
    r.reflectionsDelay = p.reflectionsDelay;
    r.reverbLevel = (float)p.reverb;
    r.reverbDelay = p.reverbDelay;
    r.diffusion = p.diffusion;
    r.density = p.density;
    r.hfReference = p.hfReference;
    r.lfReference = p.lfReference;
    return r;
}

// The 3D reverb heard at the listener: the active one with the largest weight (1 inside its min
// distance, falling to 0 at its max distance).
const ReverbImpl* MixAudibleReverb(const SystemImpl& s, float& weight)
{
    const ReverbImpl* best = nullptr;
    weight = 0;
    for (const ReverbImpl* r : s.reverbs)
    {
        if (!r->active)
            continue;
        float w = 1;
        if (r->positioned)
        {
            const float dx = r->position.x - s.listenerPosition.x, dy = r->position.y - s.listenerPosition.y,
                        dz = r->position.z - s.listenerPosition.z;
            const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
            // With a min distance of 10 and a max of 30, a listener at 15 gets (30 - 15) / 20 =
            // 0.75. Testing both limits first also keeps equal distances from dividing by zero.
            w = d <= r->minDistance   ? 1.0f
                : d >= r->maxDistance ? 0.0f
                                      : (r->maxDistance - d) / (r->maxDistance - r->minDistance);
        }
        // The strict comparison keeps the first of equal weights and does not pick a reverb of
        // weight 0, so the result can be null.
        if (w > weight)
        {
            weight = w;
            best = r;
        }
    }
    return best;
}

// Groups children first, so each adds into a parent that is mixed after it.
void MixGroupOrder(ChannelGroupImpl* g, std::vector<ChannelGroupImpl*>& order)
{
    for (ChannelGroupImpl* c : g->children)
        MixGroupOrder(c, order);
    order.push_back(g);
}
} // namespace

void SystemImpl::MixBlock(float* out, unsigned frames)
{
    // The buffers are sized for bufferLength, so frames may be less than that but not more.
    const size_t samples = (size_t)frames * outputChannels;
    const size_t capacity = (size_t)bufferLength * outputChannels;
    // Only what the last block wrote is cleared: most groups stay silent block after block.
    for (ChannelGroupImpl* g : groups)
    {
        if (g->buffer.size() < capacity)
            g->buffer.resize(capacity);
        std::fill(g->buffer.begin(), g->buffer.begin() + std::min(g->written, g->buffer.size()), 0.0f);
        g->written = 0;
    }
    if (reverbSend.size() < capacity)
    {
        reverbSend.resize(capacity);
        reverbOut.resize(capacity);
        dspVoiceBuffer.resize(capacity);
    }
    std::fill(reverbSend.begin(), reverbSend.begin() + samples, 0.0f);

    for (uint32_t i = 0; i < voices.size(); ++i)
        if (voices[i].active)
        {
            // Marked before mixing, so whatever the voice adds is cleared at the start of the next
            // block.
            if (voices[i].group)
                voices[i].group->written = samples;
            // The rolloff callback can stop the voice during MixVoice, so its state is read again
            // before it is freed.
            if (!MixVoice(*this, i, frames) && voices[i].active)
                FreeVoice(voices[i]);
        }

    if (!reverbs.empty())
    {
        float weight = 0;
        if (const ReverbImpl* r = MixAudibleReverb(*this, weight))
        {
            AudioReverbSettings wanted = MixReverbSettings(r->properties);
            zoneReverb.SetSettings(wanted);
        }
        // With no audible reverb the weight is 0 and the input turns silent, but the unit still
        // runs with its last settings, so its tail rings out instead of being cut.
        for (size_t i = 0; i < samples; ++i)
            reverbSend[i] *= weight;
        zoneReverb.Process(reverbSend.data(), reverbOut.data(), (int)frames, outputChannels, true);
        for (size_t i = 0; i < samples; ++i)
            master->buffer[i] += reverbOut[i];
        master->written = samples;
    }

    groupOrder.clear();
    MixGroupOrder(master, groupOrder);
    for (ChannelGroupImpl* g : groupOrder)
    {
        // A silent group without a unit to process adds nothing to its parent.
        if (g->parent && !g->written &&
            std::none_of(g->dsps.begin(), g->dsps.end(), [](const DSPImpl* dsp) { return !dsp->bypass; }))
        {
            // Keeps a volume change made during silence from being ramped when the group is heard
            // again.
            g->mixedVolume = g->volume;
            continue;
        }
        chainScratch = g->dsps; // a read callback may change the chain
        for (DSPImpl* dsp : chainScratch)
            if (!dsp->bypass)
                dsp->Process(g->buffer.data(), frames, outputChannels);
        g->written = samples;
        // Only the root has no parent. It comes last and is not skipped, so the output is cleared
        // even when nothing plays. Marking the parent as written keeps it from being skipped when
        // its turn comes.
        float* target = g->parent ? g->parent->buffer.data() : out;
        if (g->parent)
            g->parent->written = samples;
        else
            std::fill(target, target + samples, 0.0f);
        if (g->mixedVolume == g->volume)
            for (size_t i = 0; i < samples; ++i)
                target[i] += g->buffer[i] * g->volume;
        else
        {
            // Ramps a changed volume over the block to avoid a click. From 1 to 0 over 4 frames
            // the factors are 1, 0.75, 0.5 and 0.25, and the next block starts at exactly 0.
            const float step = (g->volume - g->mixedVolume) / (float)frames;
            float volume = g->mixedVolume;
            for (unsigned f = 0; f < frames; ++f, volume += step)
                for (int c = 0; c < outputChannels; ++c)
                    target[f * outputChannels + c] += g->buffer[f * outputChannels + c] * volume;
            g->mixedVolume = g->volume;
        }
    }
    clock += frames;
}
