#pragma once

// The gains and resampling step of one voice for one block: volume, 2D pan, 3D distance gain (the
// rolloff callback's or the inverse rolloff), direction with spread, 3D pan level and Doppler.

#include "Platform/AudioKit/AudioKitInternal.h"

struct AudioVoiceMix
{
    float gains[kAudioMaxChannels][2] = {}; // [source channel][output channel]
    double step = 1;                        // source frames per output frame
    bool is3D = false;
};

void ComputeAudioVoiceMix(FMOD::SystemImpl& system, uint32_t index, int sourceChannels, AudioVoiceMix& mix);

// Equal-power gains of a pan position -1 (left) .. 1 (right).
void AudioPanGains(float pan, float& left, float& right);
