#pragma once

// The audio settings of the simulated device, from the device file's "audio.<key>" lines:
//   audio.output      none | wav | device   (default none: mixed and paced in real time, heard nowhere)
//   audio.wavFile     plain file name in the sandbox's Documents for the wav output (default "Audio.wav")
//   audio.sampleRate  44100 | 48000
//   audio.drivers     number of drivers, 0..8 (default 1)
//   audio.driverCaps  capability bits every driver reports (default 0)
//   audio.speakerMode the drivers' control-panel speaker mode, 0..7 (default 2, stereo)
//   audio.alsaDevice  the ALSA device the device output opens (default "default")
//   audio.clock       real (default: mixed as time passes) | frame (mixed as the player's frames pass, so
//                     that a recording made under the device's frame clock lines up with the frames)

#include <string>

struct AudioKitConfig
{
    int output = 2; // kAudioOutputNoSound, kAudioOutputWavFile or kAudioOutputDevice
    std::string wavFile = "Audio.wav";
    int sampleRate = 44100;
    int drivers = 1;
    unsigned driverCaps = 0;
    int speakerMode = 2;
    std::string alsaDevice = "default";
    bool frameClock = false;
};

// The device's settings; bad lines are logged and keep their defaults.
AudioKitConfig ReadAudioKitConfig();
