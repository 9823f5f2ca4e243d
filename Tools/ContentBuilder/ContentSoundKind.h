#pragma once

#include <string>
#include <vector>

// Audio clips: {"class": "AudioClip", "name": "Engine", "file": "sounds/engine.ogg", "m_3D": false}, from an
// Ogg Vorbis file, or from a sound description ("sounds/hum.sound") that the builder renders and encodes as
// Ogg Vorbis, so that no recorded sound is needed. A description is lines of "key = value" ('#' starts a
// comment):
//   kind      tone | click          (tone: a steady sum of harmonics; click: a short decaying burst)
//   seconds   length, above 0 and at most 30
//   rate      samples per second, 8000 to 96000 (default 44100)
//   frequency the fundamental in Hz, above 0 and below half the rate
//   amplitude peak level, above 0 and at most 1 (default 0.5)
//   harmonics levels of the 2nd, 3rd, ... harmonics relative to the fundamental (default none)
//   decay     a click's decay time constant in seconds (default 0.01)
//   noise     a click's share of noise, 0 to 1 (default 0)
//   loop      true: the length holds a whole number of cycles, so the sound loops without a seam; the
//             frequency is adjusted to fit (by less than one cycle over the length)
void RegisterSoundContentKinds();

struct SoundDescription
{
    bool click = false;
    double seconds = 0;
    int rate = 44100;
    double frequency = 0;
    double amplitude = 0.5;
    std::vector<double> harmonics;
    double decay = 0.01;
    double noise = 0;
    bool loop = false;
};

// Reads a description; on failure names the field and what is wrong ("field 'frequency': ...").
bool ReadSoundDescription(const std::string& text, SoundDescription& out, std::string& error);
// The rendered mono samples, and the frequency they hold (adjusted for a loop).
std::vector<float> RenderSound(const SoundDescription& description, double* renderedFrequency = nullptr);
// Ogg Vorbis bytes of mono samples.
bool EncodeOggVorbisMono(const std::vector<float>& samples, int rate, std::vector<unsigned char>& out);
