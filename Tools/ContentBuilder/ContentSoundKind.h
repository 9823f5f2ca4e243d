#pragma once

#include <string>
#include <vector>

// Audio clips: {"class": "AudioClip", "name": "Engine", "file": "sounds/engine.ogg", "m_3D": false}, from an
// Ogg Vorbis file, or from a sound description ("sounds/hum.sound") that the builder renders, so that no
// recorded sound is needed. A description is lines of "key = value" ('#' starts a comment):
//   kind      tone | click | engine | noise | notes
//               tone: a sum of harmonics, gliding to 'to' when given; click: a short decaying burst;
//               engine: a firing pulse train (its harmonics, a rough share and a 'load' that brightens it);
//               noise: white noise through a band-pass at 'frequency', 'bandwidth' wide, gliding to 'to';
//               notes: the 'notes' one after another, each decaying by 'decay'
//   seconds   length, above 0 and at most 30 (notes: the notes' sum when not given)
//   rate      samples per second, 8000 to 96000 (default 44100)
//   frequency the fundamental (engine: the firing rate; noise: the band's centre) in Hz, below half the rate
//   to        the frequency reached at the end (tone and noise), below half the rate
//   amplitude peak level, above 0 and at most 1 (default 0.5)
//   harmonics levels of the 2nd, 3rd, ... harmonics relative to the fundamental (default none)
//   decay     a click's or a note's decay time constant in seconds (default 0.01)
//   noise     a click's share of noise, 0 to 1 (default 0)
//   rough     an engine's cycle-to-cycle roughness, 0 to 1 (default 0.2)
//   load      an engine's load, 0 to 1: more of the upper harmonics (default 0.5)
//   bandwidth a noise band's width in Hz (default a third of 'frequency')
//   vibrato   depth of a frequency wobble as a share of the frequency, 0 to 0.5 (default 0), at 'wobble' Hz
//   wobble    the wobble's rate in Hz (default 6)
//   attack    seconds of fade-in, release seconds of fade-out (defaults 0)
//   notes     "frequency:seconds" pairs separated by spaces; frequency 0 is a rest
//   format    ogg (default) or pcm: Ogg Vorbis for long clips, 16-bit PCM in a RIFF file for short ones
//   loop      true: the length holds a whole number of cycles, so the sound loops without a seam; the
//             frequency is adjusted to fit (by less than one cycle over the length)
void RegisterSoundContentKinds();

enum class SoundKind
{
    Tone,
    Click,
    Engine,
    Noise,
    Notes
};

struct SoundNote
{
    double frequency = 0;
    double seconds = 0;
};

struct SoundDescription
{
    bool click = false;
    SoundKind kind = SoundKind::Tone;
    double seconds = 0;
    int rate = 44100;
    double frequency = 0;
    double to = 0;
    double amplitude = 0.5;
    std::vector<double> harmonics;
    double decay = 0.01;
    double noise = 0;
    double rough = 0.2;
    double load = 0.5;
    double bandwidth = 0;
    double vibrato = 0;
    double wobble = 6;
    double attack = 0;
    double release = 0;
    std::vector<SoundNote> notes;
    bool pcm = false;
    bool loop = false;
};

// Reads a description; on failure names the field and what is wrong ("field 'frequency': ...").
bool ReadSoundDescription(const std::string& text, SoundDescription& out, std::string& error);
// The rendered mono samples, and the frequency they hold (adjusted for a loop).
std::vector<float> RenderSound(const SoundDescription& description, double* renderedFrequency = nullptr);
// Ogg Vorbis bytes of mono samples.
bool EncodeOggVorbisMono(const std::vector<float>& samples, int rate, std::vector<unsigned char>& out);
// A RIFF file of 16-bit mono PCM samples.
std::vector<unsigned char> EncodePcmWaveMono(const std::vector<float>& samples, int rate);
