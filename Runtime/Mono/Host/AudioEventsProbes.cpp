// What the audio-event middleware's tests ask of the engine's audio sources, under
// "VantleHost.AudioEventsProbe::".
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/Mono/Host/HostProbes.h"
#include <mono/metadata/loader.h>

namespace
{
// The delay, in output samples, of a play call the audio manager has not started yet; -1 for no source.
int64_t ScheduledPlayDelay(MonoObject* source)
{
    AudioSource* audio = ManagedObjectToEngineObject<AudioSource>(source);
    return audio ? int64_t(audio->GetScheduledDelay()) : -1;
}
} // namespace

void RegisterAudioEventsProbes()
{
    mono_add_internal_call("VantleHost.AudioEventsProbe::ScheduledPlayDelay",
                           reinterpret_cast<const void*>(&ScheduledPlayDelay));
}
