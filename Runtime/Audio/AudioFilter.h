#pragma once

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Vector3.h"

// A component owning one kit DSP: on a source's game object it processes that source's channels, on the
// listener's the master mix. Enabling and disabling switch its bypass.
class AudioFilter : public Behaviour
{
    REGISTER_DERIVED_CLASS(AudioFilter, Behaviour)
    DECLARE_OBJECT_SERIALIZE(AudioFilter)

public:
    AudioFilter(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    FMOD::DSP* GetOrCreateDSP();
    FMOD::DSP* GetDSP() const { return m_DSP; }
    void ReleaseDSP();
    void AddToManager() override;
    void RemoveFromManager() override;
    void FinishLoading(int mode) override;
    virtual void UpdateParameters() {}

protected:
    ~AudioFilter() override;
    int m_Type = 0x10000;
    FMOD::DSP* m_DSP = nullptr;
};

template <class TransferFunction> void AudioFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

// The kit's SFX reverb as a filter, from a preset row or from its own fields.
class AudioReverbFilter : public AudioFilter
{
    REGISTER_DERIVED_CLASS(AudioReverbFilter, AudioFilter)
    DECLARE_OBJECT_SERIALIZE(AudioReverbFilter)

public:
    AudioReverbFilter(MemLabelId label, ObjectCreationMode mode);
    void Reset() override;
    void CheckConsistency() override;
    void UpdateParameters() override;
    void Update() override { UpdateParameters(); }
    void ApplyPreset();

    float m_DryLevel, m_Room, m_RoomHF, m_RoomRolloff, m_DecayTime, m_DecayHFRatio, m_ReflectionsLevel,
        m_ReverbLevel, m_ReverbDelay, m_Diffusion, m_Density, m_HFReference, m_RoomLF, m_LFReference,
        m_ReflectionsDelay;
    int m_ReverbPreset;

protected:
    ~AudioReverbFilter() override {}
};

template <class TransferFunction> void AudioReverbFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_DryLevel);
    TRANSFER(m_Room);
    TRANSFER(m_RoomHF);
    TRANSFER(m_RoomRolloff);
    TRANSFER(m_DecayTime);
    TRANSFER(m_DecayHFRatio);
    TRANSFER(m_ReflectionsLevel);
    TRANSFER(m_ReverbLevel);
    TRANSFER(m_ReverbDelay);
    TRANSFER(m_Diffusion);
    TRANSFER(m_Density);
    TRANSFER(m_HFReference);
    TRANSFER(m_RoomLF);
    TRANSFER(m_LFReference);
    TRANSFER(m_ReflectionsDelay);
    TRANSFER(m_ReverbPreset);
}

// A kit 3D reverb placed in the scene.
class AudioReverbZone : public Behaviour
{
    REGISTER_DERIVED_CLASS(AudioReverbZone, Behaviour)
    DECLARE_OBJECT_SERIALIZE(AudioReverbZone)

public:
    AudioReverbZone(MemLabelId label, ObjectCreationMode mode);
    void AddToManager() override;
    void RemoveFromManager() override;
    void Activate();
    void UpdateReverb();
    FMOD_REVERB_PROPERTIES GetProperties(int preset) const;
    void ReleaseReverb();
    AudioReverbZoneNode& GetNode() { return m_Node; }

    float m_MinDistance = 10.0f, m_MaxDistance = 15.0f;
    int m_ReverbPreset = 1;
    int m_Room = -1000, m_RoomHF = -100, m_RoomLF = 0;
    float m_DecayTime = 1.49f, m_DecayHFRatio = 0.83f;
    int m_Reflections = -2602;
    float m_ReflectionsDelay = 0.007f;
    int m_Reverb = 200;
    float m_ReverbDelay = 0.011f, m_HFReference = 5000.0f, m_LFReference = 250.0f, m_Diffusion = 100.0f,
          m_Density = 100.0f;

protected:
    ~AudioReverbZone() override;

private:
    FMOD::Reverb* m_KitReverb = nullptr;
    AudioReverbZoneNode m_Node;
};

template <class TransferFunction> void AudioReverbZone::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_MinDistance);
    TRANSFER(m_MaxDistance);
    TRANSFER(m_ReverbPreset);
    TRANSFER(m_Room);
    TRANSFER(m_RoomHF);
    TRANSFER(m_RoomLF);
    TRANSFER(m_DecayTime);
    TRANSFER(m_DecayHFRatio);
    TRANSFER(m_Reflections);
    TRANSFER(m_ReflectionsDelay);
    TRANSFER(m_Reverb);
    TRANSFER(m_ReverbDelay);
    TRANSFER(m_HFReference);
    TRANSFER(m_LFReference);
    TRANSFER(m_Diffusion);
    TRANSFER(m_Density);
}

// Built but not registered by the player (no scene of this system holds them); tests register them.
void RegisterClass_AudioFilter();
void RegisterClass_AudioReverbFilter();
void RegisterClass_AudioReverbZone();

// The kit's reverb preset rows: 0 off, 1..26 the environments; rows not given act as 27 (the fields stand).
bool GetReverbPreset(int preset, FMOD_REVERB_PROPERTIES& out);
