#pragma once

// The inner loop of the mixer: linear interpolation of a source at a fractional step, each source
// channel added into every output channel with its gain, the gains ramping by `delta` per frame.
// SourceChannels 0 means "as many as `channels`"; without Ramp the gains hold;
// with Send the mix also goes to `send`. Answers the frames mixed (fewer when the source ended).

#include "Platform/AudioKit/AudioSampleFormat.h"

#include <cstdint>

template <class Source, int SourceChannels, int OutChannels, bool Ramp, bool Send>
inline int AudioMixFrames(const Source& source, int channels, double& pos, double step, int count,
                          float (*gains)[2], const float (*delta)[2], float* out, float* send)
{
    const int ch = SourceChannels ? SourceChannels : channels;
    int f = 0;
    for (; f < count; ++f)
    {
        if (!source.Wrap(pos))
            break;
        const int64_t i0 = (int64_t)pos;
        const int64_t i1 = source.Next(i0);
        const float frac = (float)(pos - (double)i0);
        float mixed[OutChannels] = {};
        for (int c = 0; c < ch; ++c)
        {
            const float s0 = source.Get(i0 * ch + c);
            const float s1 = i1 >= 0 ? source.Get(i1 * ch + c) : 0.0f;
            const float s = s0 + (s1 - s0) * frac;
            for (int o = 0; o < OutChannels; ++o)
            {
                mixed[o] += s * gains[c][o];
                if constexpr (Ramp)
                    gains[c][o] += delta[c][o];
            }
        }
        for (int o = 0; o < OutChannels; ++o)
            out[f * OutChannels + o] += mixed[o];
        if constexpr (Send)
            for (int o = 0; o < OutChannels; ++o)
                send[f * OutChannels + o] += mixed[o];
        pos += step;
    }
    return f;
}
