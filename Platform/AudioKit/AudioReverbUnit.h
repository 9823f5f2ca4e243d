#pragma once

// The kit's reverb: early reflections from a tapped delay and a late tail from a four-line feedback delay
// network with frequency-dependent decay, behind input diffusers. Used by the SFX reverb DSP (type 17)
// and by the system's 3D reverb.

#include <vector>

// The reverb's settings; levels in millibels.
struct AudioReverbSettings
{
    float dryLevel = 0;              // 0
    float room = -10000;             // 1
    float roomHF = 0;                // 2
    float decayTime = 1.0f;          // 3
    float decayHFRatio = 0.5f;       // 4
    float reflectionsLevel = -10000; // 5
    float reflectionsDelay = 0.02f;  // 6
    float reverbLevel = 0;           // 7
    float reverbDelay = 0.04f;       // 8
    float diffusion = 100;           // 9
    float density = 100;             // 10
    float hfReference = 5000;        // 11
    float roomLF = 0;                // 12
    float lfReference = 250;         // 13
};

class AudioReverbUnit
{
public:
    enum
    {
        kParameterCount = 14
    };
    void Prepare(int sampleRate);
    // False for an index outside 0..13; values are clamped to their ranges.
    bool SetParameter(int index, float value);
    void SetSettings(const AudioReverbSettings& settings);
    const AudioReverbSettings& GetSettings() const { return m_Settings; }
    // Reverberates frames of `channels` interleaved samples from in into out (which may be in). With
    // wetOnly the dry level is left out.
    void Process(const float* in, float* out, int frames, int channels, bool wetOnly);

private:
    void UpdateCoefficients();

    AudioReverbSettings m_Settings;
    AudioReverbSettings m_Requested; // the last SetSettings, unclamped
    bool m_HaveRequested = false;
    int m_Rate = 44100;
    std::vector<float> m_PreDelay;
    int m_PreWrite = 0;
    struct Line
    {
        std::vector<float> buffer;
        int write = 0;
        float feedback = 0, damping = 0, state = 0;
    };
    Line m_Lines[4];
    struct Diffuser
    {
        std::vector<float> buffer;
        int index = 0;
    };
    Diffuser m_Diffusers[2];
    float m_DiffuserGain = 0;
    float m_Dry = 1, m_Early = 0, m_Late = 0, m_WetHFKeep = 1, m_WetLFKeep = 1;
    float m_HFCoefficient = 0, m_LFCoefficient = 0, m_HFState = 0, m_LFState = 0;
    int m_EarlyTap = 0, m_LateTap = 0;
    bool m_Dirty = true;
};
