/*
 * Runs a script component's audio callback inside the kit's mixer. AudioCustomFilter owns one DSP
 * whose user data points back to the filter; ReadCallback follows that pointer and passes each
 * block to the runFilter service. The services are a shared table of optional functions, so each
 * is tested before it is called.
 */
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioServices.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstring>

namespace
{
const char* const kCustomFilterSource = AUDIO_LOG_SOURCE("AudioCustomFilter");

void ReportFilterFailure(int result)
{
    if (result != kAudioKitOK)
        LogMessage(AudioKitErrorString(result), 0, kCustomFilterSource, __LINE__, kLogModeError);
}
} // namespace

AudioServices& GetAudioServices()
{
    static AudioServices services;
    return services;
}

AudioCustomFilter::AudioCustomFilter(Behaviour& behaviour) : m_Behaviour(behaviour)
{
    CreateDSP();
}

AudioCustomFilter::~AudioCustomFilter()
{
    Release();
}

void AudioCustomFilter::CreateDSP()
{
    // Without a manager or system m_DSP stays null, and GetOrCreateDSP tries again on its next
    // call.
    AudioManager* manager = GetAudioManagerPtr();
    if (!m_DSP && manager && manager->GetSystem())
    {
        FMOD_DSP_DESCRIPTION description;
        description.read = &AudioCustomFilter::ReadCallback;
        // The DSP keeps this raw address, so the filter must stay in place until Release has freed
        // the DSP.
        description.userData = this;
        const int result = manager->GetSystem()->createDSP(&description, &m_DSP);
        ReportFilterFailure(result);
        if (result != kAudioKitOK)
            m_DSP = nullptr;
        // Starts bypassed, so the callback does not process sound until the bypass is lifted.
        if (m_DSP)
            m_DSP->setBypass(true);
    }
    if (GetAudioServices().currentDomain)
        m_Domain = GetAudioServices().currentDomain();
}

FMOD::DSP* AudioCustomFilter::GetOrCreateDSP()
{
    if (!m_DSP)
        CreateDSP();
    return m_DSP;
}

void AudioCustomFilter::Release()
{
    if (m_PlayingSource)
    {
        // The member is cleared before Stop, so a Stop that led back here would find no source to
        // stop again. The source is stopped before its DSP is released.
        AudioSource* source = m_PlayingSource;
        m_PlayingSource = nullptr;
        source->Stop();
    }
    if (m_DSP)
        ReportFilterFailure(m_DSP->release());
    m_DSP = nullptr;
}

int AudioCustomFilter::ReadCallback(FMOD::DSPState* state, float* in, float* out, unsigned length,
                                    int inChannels, int)
{
    void* data = nullptr;
    if (!state || !state->instance || state->instance->getUserData(&data) != kAudioKitOK || !data)
        return kAudioKitOK;
    AudioCustomFilter& filter = *static_cast<AudioCustomFilter*>(data);
    // A disabled component's block stays as the kit handed it over (the output already holds the input).
    if (!filter.m_Behaviour.GetEnabled())
        return kAudioKitOK;
    // The kit's length counts frames, while the service gets samples: 1024 frames of 2 channels
    // are 2048.
    if (AudioServices& services = GetAudioServices(); services.runFilter)
        services.runFilter(filter.m_Behaviour, filter.m_Domain, in, out, length * unsigned(inChannels),
                           inChannels);
    return kAudioKitOK;
}

FMOD::DSP* GetScriptFilterDSP(Object& component, bool create)
{
    // Gives null when no service is installed, even if create is true.
    AudioServices& services = GetAudioServices();
    return services.getScriptFilterDSP ? services.getScriptFilterDSP(component, create) : nullptr;
}

AudioCustomFilter* GetScriptFilterOfDSP(FMOD::DSP* dsp)
{
    // The cast is unchecked, so pass only a DSP whose user data is an AudioCustomFilter or null.
    void* data = nullptr;
    if (!dsp || dsp->getUserData(&data) != kAudioKitOK)
        return nullptr;
    return static_cast<AudioCustomFilter*>(data);
}
