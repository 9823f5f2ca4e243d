/*
 * Reverberates a block by folding each frame to mono, filtering it, and sending it through a
 * pre-delay, two all-pass diffusers and four delay lines that feed back into each other. Settings
 * are clamped and stored by the setters, which only mark the coefficients as dirty; the next
 * Process derives them. Prepare sizes and clears the delay buffers for a sample rate, and Process
 * calls it itself if that has not happened.
 */
#include "Platform/AudioKit/AudioReverbUnit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// 2000 millibels are a factor of 10, so -2000 gives 0.1 and 0 gives 1. The lowest level is exact
// silence rather than a very small gain.
float ReverbMillibelsToGain(float mB)
{
    return mB <= -10000.0f ? 0.0f : std::pow(10.0f, mB / 2000.0f);
}

// One-pole low-pass coefficient for a corner frequency.
float ReverbLowPassCoefficient(float hz, int rate)
{
    // The corner is held below half the sample rate: at 24000 Hz a reference of 20000 is lowered
    // to 10800.
    return 1.0f - std::exp(-2.0f * 3.14159265f * std::min(hz, rate * 0.45f) / (float)rate);
}

const int kReverbLineLengths[4] = {1557, 1617, 1491, 1422}; // samples at 44.1 kHz, mutually prime
const int kReverbDiffuserLengths[2] = {225, 341};
// The largest reflections delay plus the largest reverb delay in the table below, since the late
// tap uses their sum.
const float kReverbMaxPreDelay = 0.3f + 0.1f;

struct ReverbRange
{
    float low, high;
};
// Entries are in the order of the fields in ReverbField; the two must change together.
const ReverbRange kReverbRanges[AudioReverbUnit::kParameterCount] = {
    {-10000, 0},    {-10000, 0}, {-10000, 0}, {0.1f, 20}, {0.1f, 2},   {-10000, 1000}, {0, 0.3f},
    {-10000, 2000}, {0, 0.1f},   {0, 100},    {0, 100},   {20, 20000}, {-10000, 0},    {20, 1000}};
// The setting a parameter index feeds.
float* ReverbField(AudioReverbSettings& s, int index)
{
    float* fields[AudioReverbUnit::kParameterCount] = {
        &s.dryLevel,         &s.room,         &s.roomHF,
        &s.decayTime,        &s.decayHFRatio, &s.reflectionsLevel,
        &s.reflectionsDelay, &s.reverbLevel,  &s.reverbDelay,
        &s.diffusion,        &s.density,      &s.hfReference,
        &s.roomLF,           &s.lfReference};
    return fields[index];
}
} // namespace

void AudioReverbUnit::Prepare(int sampleRate)
{
    m_Rate = sampleRate;
    const float scale = sampleRate / 44100.0f;
    m_PreDelay.assign((size_t)(kReverbMaxPreDelay * sampleRate) + 2, 0.0f);
    m_PreWrite = 0;
    for (int i = 0; i < 4; ++i)
    {
        // Lengths follow the sample rate to keep the same time: at 22050 Hz, 1557 becomes 778 + 1
        // = 779 samples.
        m_Lines[i].buffer.assign((size_t)(kReverbLineLengths[i] * scale) + 1, 0.0f);
        m_Lines[i].write = 0;
        m_Lines[i].state = 0;
    }
    for (int i = 0; i < 2; ++i)
    {
        m_Diffusers[i].buffer.assign((size_t)(kReverbDiffuserLengths[i] * scale) + 1, 0.0f);
        m_Diffusers[i].index = 0;
    }
    m_HFState = m_LFState = 0;
    m_Dirty = true;
}

bool AudioReverbUnit::SetParameter(int index, float value)
{
    // NaN is refused because clamp would let it through into the feedback loop. Other values
    // outside the range are clamped and still accepted.
    if (index < 0 || index >= kParameterCount || std::isnan(value))
        return false;
    value = std::clamp(value, kReverbRanges[index].low, kReverbRanges[index].high);
    *ReverbField(m_Settings, index) = value;
    m_Dirty = true;
    return true;
}

void AudioReverbUnit::SetSettings(const AudioReverbSettings& settings)
{
    // Compares with the last request rather than the stored settings, which may have been clamped:
    // a decay time of 30 is stored as 20 and would look changed on each call. A parameter set in
    // between therefore stays until a different request arrives.
    if (m_HaveRequested && std::memcmp(&m_Requested, &settings, sizeof(settings)) == 0)
        return;
    m_Requested = settings;
    m_HaveRequested = true;
    AudioReverbSettings copy = settings;
    for (int i = 0; i < kParameterCount; ++i)
        SetParameter(i, *ReverbField(copy, i));
}

void AudioReverbUnit::UpdateCoefficients()
{
    m_Dirty = false;
    const AudioReverbSettings& s = m_Settings;
    const float room = ReverbMillibelsToGain(s.room);
    m_Dry = ReverbMillibelsToGain(s.dryLevel);
    m_Early = room * ReverbMillibelsToGain(s.reflectionsLevel);
    m_Late = room * ReverbMillibelsToGain(s.reverbLevel) * 0.5f;
    m_WetHFKeep = ReverbMillibelsToGain(s.roomHF);
    m_WetLFKeep = ReverbMillibelsToGain(s.roomLF);
    m_HFCoefficient = ReverbLowPassCoefficient(s.hfReference, m_Rate);
    m_LFCoefficient = ReverbLowPassCoefficient(s.lfReference, m_Rate);
    const int preMax = (int)m_PreDelay.size() - 1;
    m_EarlyTap = std::clamp((int)(s.reflectionsDelay * m_Rate), 0, preMax);
    m_LateTap = std::clamp((int)((s.reflectionsDelay + s.reverbDelay) * m_Rate), 0, preMax);
    m_DiffuserGain = 0.7f * s.diffusion / 100.0f;
    // Density shortens the lines (denser echoes); each line decays by 60 dB over the decay time, its
    // high frequencies over decay time x HF ratio.
    const float densityScale = 0.5f + 0.5f * s.density / 100.0f;
    const float hfTime = std::max(0.01f, s.decayTime * s.decayHFRatio);
    for (Line& line : m_Lines)
    {
        const float length = (float)line.buffer.size() * densityScale;
        // A drop of 60 dB is a factor of 0.001 over the decay time. A length of 1695 samples at
        // 48000 Hz and a decay of 1 second give 10^(-3 x 1695 / 48000), about 0.78 per pass.
        line.feedback = std::pow(10.0f, -3.0f * length / (s.decayTime * m_Rate));
        // An HF ratio above 1 would make the damping negative; the clamp to 0 then lets the highs
        // decay with the rest.
        const float hfFeedback = std::pow(10.0f, -3.0f * length / (hfTime * m_Rate));
        // The in-loop low-pass keeps hfFeedback / feedback at the reference frequency (approximated).
        line.damping = std::clamp(1.0f - hfFeedback / std::max(line.feedback, 1e-6f), 0.0f, 0.95f);
    }
}

void AudioReverbUnit::Process(const float* in, float* out, int frames, int channels, bool wetOnly)
{
    if (m_PreDelay.empty())
        Prepare(m_Rate);
    if (m_Dirty)
        UpdateCoefficients();
    // Must match the scale in UpdateCoefficients, whose feedback is computed for this length.
    // Density 0 reads back over half the buffer, 100 over all of it.
    const float densityScale = 0.5f + 0.5f * m_Settings.density / 100.0f;
    const int preSize = (int)m_PreDelay.size();
    const float dry = wetOnly ? 0.0f : m_Dry;
    for (int f = 0; f < frames; ++f)
    {
        float x = 0;
        for (int c = 0; c < channels; ++c)
            x += in[f * channels + c];
        x /= (float)channels;
        // Room filters: keep roomHF above the HF reference and roomLF below the LF reference.
        m_HFState += m_HFCoefficient * (x - m_HFState);
        m_LFState += m_LFCoefficient * (x - m_LFState);
        // The three bands add up to the input, so gains of 1 leave it unchanged.
        const float low = m_LFState, high = x - m_HFState, mid = x - low - high;
        x = mid + low * m_WetLFKeep + high * m_WetHFKeep;

        // Written before the taps are read, so a delay of 0 hears the current sample. Adding
        // preSize keeps the index from going negative.
        m_PreDelay[m_PreWrite] = x;
        const float early = m_PreDelay[(m_PreWrite - m_EarlyTap + preSize) % preSize];
        float late = m_PreDelay[(m_PreWrite - m_LateTap + preSize) % preSize];
        m_PreWrite = (m_PreWrite + 1) % preSize;
        for (Diffuser& d : m_Diffusers)
        {
            // An all-pass step: the slot holds the sample from one buffer length ago and is read
            // before it is replaced.
            float& slot = d.buffer[d.index];
            const float delayed = slot;
            slot = late + m_DiffuserGain * delayed;
            late = delayed - m_DiffuserGain * slot;
            d.index = (d.index + 1) % (int)d.buffer.size();
        }
        float outs[4];
        for (int i = 0; i < 4; ++i)
        {
            Line& line = m_Lines[i];
            const int length = std::max(1, (int)(line.buffer.size() * densityScale));
            // At full length this is the write position itself, which still holds the oldest
            // sample because the lines are written only after all four are read.
            const int read = (line.write - length + (int)line.buffer.size() * 2) % (int)line.buffer.size();
            line.state += (1.0f - line.damping) * (line.buffer[read] - line.state);
            outs[i] = line.state * line.feedback;
        }
        // Householder mix of the four lines, fed back with the input.
        const float sum = 0.5f * (outs[0] + outs[1] + outs[2] + outs[3]);
        for (int i = 0; i < 4; ++i)
        {
            Line& line = m_Lines[i];
            line.buffer[line.write] = outs[i] - sum + late;
            line.write = (line.write + 1) % (int)line.buffer.size();
        }
        const float wetLeft = early * m_Early + (outs[0] + outs[2]) * m_Late;
        const float wetRight = early * m_Early + (outs[1] + outs[3]) * m_Late;
        for (int c = 0; c < channels; ++c)
        {
            // Read before the output is written, so in and out may be the same buffer.
            const float input = in[f * channels + c];
            out[f * channels + c] = input * dry + ((c & 1) ? wetRight : wetLeft);
        }
    }
}
