#pragma once

#include "Platform/AudioKit/AudioKit.h"

class Behaviour;
class Object;
class AudioSource;

// A script component's "OnAudioFilterRead" as a kit DSP: every mixed block reaches the script as floats and
// comes back processed. Owned by the script component, which deletes it with itself.
class AudioCustomFilter
{
public:
    explicit AudioCustomFilter(Behaviour& behaviour);
    ~AudioCustomFilter();

    FMOD::DSP* GetDSP() const { return m_DSP; }
    FMOD::DSP* GetOrCreateDSP();
    void Release();
    Behaviour& GetBehaviour() const { return m_Behaviour; }
    AudioSource* GetPlayingSource() const { return m_PlayingSource; }
    void SetPlayingSource(AudioSource* source) { m_PlayingSource = source; }

    static int ReadCallback(FMOD::DSPState* state, float* in, float* out, unsigned length, int inChannels,
                            int outChannels);

private:
    void CreateDSP();

    Behaviour& m_Behaviour;
    void* m_Domain = nullptr;
    FMOD::DSP* m_DSP = nullptr;
    AudioSource* m_PlayingSource = nullptr;
};

// The script component's filter DSP (created when asked and when its script reads audio), or null.
FMOD::DSP* GetScriptFilterDSP(Object& component, bool create);
AudioCustomFilter* GetScriptFilterOfDSP(FMOD::DSP* dsp);
