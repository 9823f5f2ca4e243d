/*
 * Wraps kit DSP effects and 3D reverbs as components: a filter owns one DSP, a zone owns one kit
 * reverb, and both create it on demand once the audio manager has a system. Disabling only
 * bypasses or deactivates the kit object, which lives on until it is released explicitly or with
 * its component. Settings come from a preset row when GetReverbPreset has one and from the
 * component's own fields otherwise. A filter does not place its DSP in the mix itself; that is
 * left to code such as AudioListener::AttachFilters.
 */
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

// Present but not registered at start-up: no scene of this system holds them.
IMPLEMENT_CLASS(AudioFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioFilter)
IMPLEMENT_CLASS(AudioReverbFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioReverbFilter)
IMPLEMENT_CLASS(AudioReverbZone)
IMPLEMENT_OBJECT_SERIALIZE(AudioReverbZone)

bool GetReverbPreset(int preset, FMOD_REVERB_PROPERTIES& out)
{
    // Start from the default value, so that a member no row sets, such as roomLF, does not keep
    // what the caller had in it.
    out = FMOD_REVERB_PROPERTIES();
    // Room levels are in hundredths of a decibel: -10000 is -100 dB, so this row is practically
    // silent.
    if (preset == 0)
    {
        out.environment = -1;
        out.room = -10000;
        out.roomHF = -10000;
        out.decayTime = 1.0f;
        out.decayHFRatio = 1.0f;
        out.reflections = -2602;
        out.reflectionsDelay = 0.007f;
        out.reverb = 200;
        out.reverbDelay = 0.011f;
        out.hfReference = 5000.0f;
        out.lfReference = 250.0f;
        out.diffusion = 0.0f;
        out.density = 0.0f;
        out.flags = 831;
        return true;
    }
    if (preset == 1)
    {
        out.environment = 0;
        out.room = -1000;
        out.roomHF = -100;
        out.decayTime = 1.49f;
        out.decayHFRatio = 0.83f;
        out.reflections = -2602;
        out.reflectionsDelay = 0.007f;
        out.reverb = 200;
        out.reverbDelay = 0.011f;
        out.hfReference = 5000.0f;
        out.lfReference = 250.0f;
        out.diffusion = 100.0f;
        out.density = 100.0f;
        out.flags = 63;
        return true;
    }
    // Negative numbers and rows from 2 up end here. Callers take false to mean that the
    // component's own fields stand.
    return false;
}

AudioFilter::~AudioFilter()
{
    ReleaseDSP();
}

FMOD::DSP* AudioFilter::GetOrCreateDSP()
{
    // An existing DSP is returned as it is, so repeated calls keep its place in the mix. A filter
    // that leaves m_Type at the base class's 0x10000 never creates one.
    if (m_DSP || m_Type == 0x10000)
        return m_DSP;
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager || !manager->GetSystem())
        return nullptr;
    // Null after a failure keeps the later checks valid and lets the next call try again.
    if (manager->GetSystem()->createDSPByType(m_Type, &m_DSP) != kAudioKitOK)
        m_DSP = nullptr;
    // AttachFilters may create the DSP of a disabled component, so the bypass follows the enabled
    // state from the start.
    if (m_DSP)
        m_DSP->setBypass(!GetEnabled());
    return m_DSP;
}

void AudioFilter::ReleaseDSP()
{
    // Clearing the pointer makes a second release do nothing and lets GetOrCreateDSP build a new
    // DSP after the system has been reinitialised.
    if (m_DSP)
        m_DSP->release();
    m_DSP = nullptr;
}

void AudioFilter::AddToManager()
{
    // Creation comes first because UpdateParameters has nothing to send to without a DSP. A
    // bypassed DSP is switched on only after its parameters are current.
    GetOrCreateDSP();
    UpdateParameters();
    if (m_DSP)
        m_DSP->setBypass(false);
}

void AudioFilter::RemoveFromManager()
{
    // The DSP stays in its chain while bypassed, so enabling it again needs no new attachment.
    if (m_DSP)
        m_DSP->setBypass(true);
}

void AudioFilter::FinishLoading(int mode)
{
    Behaviour::FinishLoading(mode);
    UpdateParameters();
}

AudioReverbFilter::AudioReverbFilter(MemLabelId label, ObjectCreationMode mode) : AudioFilter(label, mode)
{
    // Must be set before the first GetOrCreateDSP, which would otherwise see the base value and
    // create nothing.
    m_Type = kAudioDSPTypeSFXReverb;
    Reset();
}

void AudioReverbFilter::Reset()
{
    Super::Reset();
    m_DryLevel = 0;
    m_Room = 0;
    m_RoomHF = 0;
    m_RoomRolloff = 10.0f;
    m_DecayTime = 1.0f;
    m_DecayHFRatio = 0.5f;
    m_ReflectionsLevel = -10000.0f;
    m_ReverbLevel = 0;
    m_ReverbDelay = 0.04f;
    m_Diffusion = 100.0f;
    m_Density = 100.0f;
    m_HFReference = 5000.0f;
    m_RoomLF = 0;
    m_LFReference = 250.0f;
    m_ReflectionsDelay = 0;
    // GetReverbPreset has no row 27, so a new filter uses the values above.
    m_ReverbPreset = 27;
}

void AudioReverbFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_DryLevel = std::clamp(m_DryLevel, -10000.0f, 0.0f);
    m_Room = std::clamp(m_Room, -10000.0f, 0.0f);
    m_RoomHF = std::clamp(m_RoomHF, -10000.0f, 0.0f);
    m_RoomRolloff = std::clamp(m_RoomRolloff, -10000.0f, 0.0f);
    // Out-of-range values move to the nearest limit: a decay time of 50 becomes 20, and 0 becomes
    // 0.1.
    m_DecayTime = std::clamp(m_DecayTime, 0.1f, 20.0f);
    m_DecayHFRatio = std::clamp(m_DecayHFRatio, 0.1f, 2.0f);
    m_ReflectionsLevel = std::clamp(m_ReflectionsLevel, -10000.0f, 1000.0f);
    m_ReverbLevel = std::clamp(m_ReverbLevel, -10000.0f, 2000.0f);
    m_ReverbDelay = std::clamp(m_ReverbDelay, 0.0f, 0.1f);
    m_Diffusion = std::clamp(m_Diffusion, 0.0f, 100.0f);
    m_Density = std::clamp(m_Density, 0.0f, 100.0f);
    m_HFReference = std::clamp(m_HFReference, 20.0f, 20000.0f);
    m_RoomLF = std::clamp(m_RoomLF, -10000.0f, 0.0f);
    m_LFReference = std::clamp(m_LFReference, 20.0f, 10000.0f);
}

void AudioReverbFilter::ApplyPreset()
{
    // A preset with a row overwrites the fields, so values set by hand are lost: preset 1 puts
    // -1000 in m_Room and 1.49 in m_DecayTime. m_DryLevel has no counterpart in the row and is
    // kept.
    FMOD_REVERB_PROPERTIES p;
    if (m_ReverbPreset < 0 || !GetReverbPreset(m_ReverbPreset, p))
        return;
    m_Room = float(p.room);
    m_RoomHF = float(p.roomHF);
    m_RoomLF = float(p.roomLF);
    m_DecayTime = p.decayTime;
    m_DecayHFRatio = p.decayHFRatio;
    m_ReflectionsLevel = float(p.reflections);
    m_ReverbLevel = float(p.reverb);
    m_ReverbDelay = p.reverbDelay;
    m_Diffusion = p.diffusion;
    m_Density = p.density;
    m_HFReference = p.hfReference;
    m_LFReference = p.lfReference;
}

void AudioReverbFilter::UpdateParameters()
{
    ApplyPreset();
    if (!m_DSP)
        return;
    // The position in this array is the kit's parameter index, from m_DryLevel at 0 to
    // m_LFReference at 13. It differs from the order of the fields in the class, so the two must
    // not be aligned.
    const float values[14] = {
        m_DryLevel,         m_Room,        m_RoomHF,      m_DecayTime, m_DecayHFRatio, m_ReflectionsLevel,
        m_ReflectionsDelay, m_ReverbLevel, m_ReverbDelay, m_Diffusion, m_Density,      m_HFReference,
        m_RoomLF,           m_LFReference};
    for (int i = 0; i < 14; ++i)
        m_DSP->setParameter(i, values[i]);
}

AudioReverbZone::AudioReverbZone(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Node(this)
{
}

AudioReverbZone::~AudioReverbZone()
{
    ReleaseReverb();
}

void AudioReverbZone::AddToManager()
{
    // The zone is listed even if its kit reverb cannot be created, so the manager can call
    // Activate again after a reinitialisation.
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddReverbZone(*this);
    Activate();
}

void AudioReverbZone::RemoveFromManager()
{
    // Unlinking stops the per-frame UpdateReverb calls; the kit reverb is kept, inactive, for the
    // next Activate.
    m_Node.RemoveFromList();
    if (m_KitReverb)
        m_KitReverb->setActive(false);
}

void AudioReverbZone::Activate()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (!m_KitReverb && manager && manager->GetSystem())
        if (const int result = manager->GetSystem()->createReverb(&m_KitReverb); result != kAudioKitOK)
        {
            // A null pointer makes UpdateReverb return early and lets a later Activate retry.
            m_KitReverb = nullptr;
            LogMessage(AudioKitErrorString(result), 0, AUDIO_LOG_SOURCE("AudioReverbZone"), __LINE__,
                       kLogModeError, GetInstanceID());
        }
    if (m_KitReverb)
        m_KitReverb->setActive(true);
    UpdateReverb();
}

void AudioReverbZone::UpdateReverb()
{
    if (!m_KitReverb)
        return;
    const Transform* transform = QueryComponent<Transform>();
    // A zone without a transform sits at the world origin.
    const Vector3f position = transform ? transform->GetPosition() : Vector3f(0, 0, 0);
    const FMOD::Vector p{position.x, position.y, position.z};
    m_KitReverb->set3DAttributes(&p, m_MinDistance, m_MaxDistance);
    const FMOD_REVERB_PROPERTIES properties = GetProperties(m_ReverbPreset);
    m_KitReverb->setProperties(&properties);
}

FMOD_REVERB_PROPERTIES AudioReverbZone::GetProperties(int preset) const
{
    FMOD_REVERB_PROPERTIES p;
    // Being in the range 0 to 26 is not enough: preset 5 has no row and falls through to the
    // fields, just as 27 does.
    if (preset >= 0 && preset <= 26 && GetReverbPreset(preset, p))
        return p;
    // Row 0 supplies the members the zone has no field for, environment and flags; the others are
    // overwritten below.
    GetReverbPreset(0, p);
    p.room = m_Room;
    p.roomHF = m_RoomHF;
    p.roomLF = m_RoomLF;
    p.decayTime = m_DecayTime;
    p.decayHFRatio = m_DecayHFRatio;
    p.reflections = m_Reflections;
    p.reflectionsDelay = m_ReflectionsDelay;
    p.reverb = m_Reverb;
    p.reverbDelay = m_ReverbDelay;
    p.hfReference = m_HFReference;
    p.lfReference = m_LFReference;
    p.diffusion = m_Diffusion;
    p.density = m_Density;
    return p;
}

void AudioReverbZone::ReleaseReverb()
{
    // AudioManager::Close calls this while the system is still open, and Activate can create the
    // reverb anew afterwards.
    if (m_KitReverb)
        m_KitReverb->release();
    m_KitReverb = nullptr;
}
