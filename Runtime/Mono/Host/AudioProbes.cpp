// Probes for managed tests of the audio script API: a manually mixed audio manager that the test steps, with
// its output to a WAV file when asked.
#include "Platform/Device/DeviceFacts.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Mono/Host/HostProbes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <cstring>

namespace
{
void StopAudioManager()
{
    if (AudioManager* manager = GetAudioManagerPtr())
    {
        SetManagerInContext(ManagerContext::kAudioManager, nullptr);
        DestroySingleObject(manager);
    }
}

// A fresh manually mixed manager at the rate, written to the named WAV file in Documents when one is given;
// the clips already loaded (a level's) are loaded into it again.
bool StartAudio(int rate, int bufferLength, MonoString* wavFile)
{
    StopAudioManager();
    DeviceFacts facts = GetDeviceFacts();
    facts.audio = {{"sampleRate", std::to_string(rate)}};
    const std::string wav = wavFile ? ManagedStringToString(wavFile) : std::string();
    if (!wav.empty())
    {
        facts.audio.push_back({"output", "wav"});
        facts.audio.push_back({"wavFile", wav});
    }
    SetDeviceFacts(facts);
    AudioManager::SetManualMixing(true);
    AudioManager* manager = Object::Produce<AudioManager>();
    manager->Reset();
    manager->m_DSPBufferSize = bufferLength;
    SetManagerInContext(ManagerContext::kAudioManager, manager);
    manager->FinishLoading(kDefaultFinishLoading);
    if (!manager->GetSystem())
        return false;
    std::vector<Object*> clips;
    Object::FindObjectsOfClassSorted(ClassID(AudioClip), &clips, false);
    for (Object* clip : clips)
        static_cast<AudioClip*>(clip)->Reload();
    return true;
}

// The audio update, then that many frames mixed; the stereo output interleaved.
MonoArray* UpdateAndMix(int frames)
{
    AudioManager* manager = GetAudioManagerPtr();
    MonoArray* out = mono_array_new(mono_domain_get(), GetMonoManager().GetCommonClasses().floatSingle,
                                    manager && frames > 0 ? size_t(frames) * 2 : 0);
    if (!manager || frames <= 0)
        return out;
    manager->Update();
    manager->MixForTests(unsigned(frames), mono_array_addr(out, float, 0));
    return out;
}

MonoString* DocumentsPath(MonoString* name)
{
    return StringToManagedString(AppendPathName(GetDocumentsDirectory(), ManagedStringToString(name)));
}
} // namespace

void RegisterAudioProbes()
{
    mono_add_internal_call("VantleHost.AudioProbe::StartAudio", reinterpret_cast<const void*>(&StartAudio));
    mono_add_internal_call("VantleHost.AudioProbe::UpdateAndMix",
                           reinterpret_cast<const void*>(&UpdateAndMix));
    mono_add_internal_call("VantleHost.AudioProbe::StopAudio",
                           reinterpret_cast<const void*>(&StopAudioManager));
    mono_add_internal_call("VantleHost.AudioProbe::DocumentsPath",
                           reinterpret_cast<const void*>(&DocumentsPath));
}
