/*
 * Works out how loudly each source channel of a voice goes to each output channel and how fast its
 * frames are read. ComputeAudioVoiceMix starts from plain 2D gains. For a 3D voice it adds a
 * distance gain, an azimuth around the listener and a Doppler ratio, then blends the gains of that
 * direction with the 2D ones. In stereo, directions and mono pans both go through AudioPanGains
 * and so keep equal power.
 */
#include "Platform/AudioKit/AudioSpatial.h"

#include <algorithm>
#include <cmath>

using namespace FMOD;

namespace
{
const float kSpatialPi = 3.14159265358979f;
const float kSpeedOfSound = 340.0f; // metres per second

float SpatialDot(const Vector& a, const Vector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vector SpatialCross(const Vector& a, const Vector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector SpatialNormalized(const Vector& v)
{
    float l = std::sqrt(SpatialDot(v, v));
    return l > 1e-9f ? Vector{v.x / l, v.y / l, v.z / l} : Vector{0, 0, 0};
}

// Where a channel of a plain (2D) multi-channel sound sits: left, right, or both.
float SpatialChannelPosition(int channel, int channels)
{
    static const float kPositions[kAudioMaxChannels] = {-1, 1, 0, 0, -1, 1, -1, 1};
    return channels == 2 ? (channel == 0 ? -1.0f : 1.0f) : kPositions[channel];
}

void Spatial2DGains(const AudioVoice& v, int channels, int outChannels, float (*g)[2])
{
    for (int c = 0; c < channels; ++c)
    {
        if (outChannels == 1)
        {
            // Mono output averages the channels, and pan has no effect.
            g[c][0] = 1.0f / (float)channels;
            continue;
        }
        if (channels == 1)
        {
            AudioPanGains(v.pan, g[c][0], g[c][1]);
            continue;
        }
        const float p = SpatialChannelPosition(c, channels);
        g[c][0] = p < 0 ? 1.0f : (p == 0 ? 0.70710678f : 0.0f);
        g[c][1] = p > 0 ? 1.0f : (p == 0 ? 0.70710678f : 0.0f);
        // Pan as balance.
        g[c][0] *= v.pan > 0 ? 1.0f - v.pan : 1.0f;
        // At pan 0.5 the left gain is halved and the right one is kept; at pan 0 a stereo sound
        // passes at full level.
        g[c][1] *= v.pan < 0 ? 1.0f + v.pan : 1.0f;
    }
}

// Gains of a direction (azimuth in radians, 0 ahead, positive to the right).
void SpatialDirectionGains(float azimuth, float& left, float& right)
{
    // The sine folds the rear onto the front: 150 degrees gives the same pan of 0.5 as 30 degrees.
    AudioPanGains(std::sin(azimuth), left, right);
}

void Spatial3DGains(const AudioVoice& v, float azimuth, int channels, int outChannels, float (*g)[2])
{
    const float spread = v.spread * kSpatialPi / 180.0f;
    for (int c = 0; c < channels; ++c)
    {
        if (outChannels == 1)
        {
            g[c][0] = 1.0f / (float)channels;
            continue;
        }
        if (channels == 1)
        {
            if (spread == 0)
            {
                SpatialDirectionGains(azimuth, g[c][0], g[c][1]);
                continue;
            }
            // A mono voice spread over an arc: two half-power emitters at its ends.
            float l1, r1, l2, r2;
            SpatialDirectionGains(azimuth - spread * 0.5f, l1, r1);
            SpatialDirectionGains(azimuth + spread * 0.5f, l2, r2);
            // Powers are averaged, not gains, so the total power stays 1: an arc of 180 degrees
            // straight ahead gives 0.707 on both sides.
            g[c][0] = std::sqrt((l1 * l1 + l2 * l2) * 0.5f);
            g[c][1] = std::sqrt((r1 * r1 + r2 * r2) * 0.5f);
            continue;
        }
        // The channels of a multi-channel voice spread evenly over the arc.
        const float a = azimuth + spread * ((float)c / (float)(channels - 1) - 0.5f);
        // Two channels with a spread of 90 degrees and an azimuth of 0 land at -45 and 45 degrees.
        SpatialDirectionGains(a, g[c][0], g[c][1]);
    }
}
} // namespace

void AudioPanGains(float pan, float& left, float& right)
{
    // Maps -1..1 onto a quarter turn, so the squares of the gains add up to 1; the centre gives
    // 0.707 each.
    const float a = (pan + 1.0f) * (kSpatialPi / 4.0f);
    left = std::cos(a);
    right = std::sin(a);
}

void ComputeAudioVoiceMix(SystemImpl& s, uint32_t index, int channels, AudioVoiceMix& mix)
{
    AudioVoice& v = s.voices[index];
    // Bounded as the gain tables are (the mixer renders mono or stereo).
    const int outChannels = std::clamp(s.outputChannels, 1, 2);
    channels = std::clamp(channels, 1, (int)kAudioMaxChannels);
    float g2[kAudioMaxChannels][2] = {};
    Spatial2DGains(v, channels, outChannels, g2);
    float gain = v.mute ? 0.0f : v.volume;
    double doppler = 1.0;
    mix.is3D = (v.mode & kAudioMode3D) != 0;
    if (!mix.is3D)
    {
        for (int c = 0; c < channels; ++c)
            for (int o = 0; o < outChannels; ++o)
                mix.gains[c][o] = gain * g2[c][o];
    }
    else
    {
        const Vector rel = {v.position.x - s.listenerPosition.x, v.position.y - s.listenerPosition.y,
                            v.position.z - s.listenerPosition.z};
        const float distance = std::sqrt(SpatialDot(rel, rel));
        float attenuation;
        if ((v.mode & kAudioMode3DCustomRolloff) && s.rolloffCallback)
        {
            attenuation = s.rolloffCallback(s.HandleOf(index), distance);
            // clamp would let a NaN through, so it is made silence first.
            attenuation = std::isnan(attenuation) ? 0.0f : std::clamp(attenuation, 0.0f, 1.0f);
        }
        else if (distance <= v.minDistance)
            attenuation = 1.0f;
        else
        {
            // Inverse rolloff, frozen beyond maxDistance: with minDistance 1 and scale 1, a
            // distance of 4 gives 0.25.
            const float d = std::min(distance, v.maxDistance);
            attenuation = v.minDistance / (v.minDistance + s.rolloffScale * (d - v.minDistance));
        }
        float azimuth = 0;
        if (distance > 1e-6f)
        {
            const Vector forward = SpatialNormalized(s.listenerForward);
            // Up (0,1,0) cross forward (0,0,1) gives (1,0,0) as the right.
            const Vector right = SpatialNormalized(SpatialCross(SpatialNormalized(s.listenerUp), forward));
            azimuth = std::atan2(SpatialDot(rel, right), SpatialDot(rel, forward));
            const float k = s.dopplerScale * v.dopplerLevel;
            if (k > 0)
            {
                const Vector toSource = {rel.x / distance, rel.y / distance, rel.z / distance};
                const double c = kSpeedOfSound * s.distanceFactor;
                const double listenerToward = k * SpatialDot(s.listenerVelocity, toSource);
                const double sourceAway = k * SpatialDot(v.velocity, toSource);
                // A listener closing in at 34 with c at 340 gives 1.1. The divisor is held at a
                // tenth of c or more, because a source approaching at the speed of sound would
                // make it zero.
                doppler = std::clamp((c + listenerToward) / std::max(c + sourceAway, c * 0.1), 0.1, 10.0);
            }
        }
        float g3[kAudioMaxChannels][2] = {};
        Spatial3DGains(v, azimuth, channels, outChannels, g3);
        const float level = v.panLevel;
        for (int c = 0; c < channels; ++c)
            for (int o = 0; o < outChannels; ++o)
                mix.gains[c][o] = gain * attenuation * ((1.0f - level) * g2[c][o] + level * g3[c][o]);
    }
    // A 22050 Hz sound at an output rate of 44100 steps 0.5 without Doppler. A negative frequency
    // keeps its sign.
    mix.step = v.dsp ? 1.0 : (double)v.frequency * doppler / (double)s.sampleRate;
    mix.step = std::clamp(mix.step, -16.0, 16.0);
}
