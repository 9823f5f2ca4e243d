// Internal calls of VantleEngine.AudioSource and AudioClip, and the script host's side of the audio classes:
// script filters ("OnAudioFilterRead") and the sample callbacks of script clips.
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioServices.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptHostServices.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace
{
// Exposes audio sources and clips to scripts and lets the audio engine call back into script code.
// InstallAudioScriptHost fills the service tables through which the engine runs script filters,
// reads script clips and creates or frees the sample buffers. Both sample callbacks follow one
// path: attach the thread, lock a shared managed array, lend it at the block's length, invoke the
// script method and copy the samples out. The array's mutex stays held through that whole
// sequence, because the array is reused for every block. The source and clip calls are thin
// forwards that resolve self first and fall back to 0, false, null or no action.
const char kSampleBuffersSource[] = "Runtime/Audio/ScriptSampleBuffers";

// A managed float array pinned at its capacity and lent with its length word set to the count asked for;
// the storage never moves or changes. One user at a time (its mutex).
class ScriptSampleBuffer
{
public:
    // Returns false, leaving the members untouched, when the runtime is not up or the array cannot
    // be made or has an unexpected layout. The members are set only after the layout check, so a
    // failed buffer lends nothing.
    bool Make(unsigned capacity)
    {
        // Before the script assemblies are in, the buffers wait for the first request.
        MonoManager* scripts = GetMonoManagerPtr();
        MonoClass* single =
            scripts && IsScriptingRuntimeInitialized() ? scripts->GetCommonClasses().floatSingle : nullptr;
        if (!single)
            return false;
        // At least 8 KB of floats: the collector keeps an array that large apart, its size recorded
        // outside the array, so a shortened length word never hands the tail to other objects.
        const unsigned storage = std::max(capacity, kLargeArrayFloats);
        // The root domain lasts as long as the runtime, so the array is not tied to a script
        // domain that may be unloaded.
        MonoArray* array = mono_array_new(mono_get_root_domain(), single, storage);
        if (!array)
            return false;
        // The length word lies right before the elements.
        uintptr_t* word = reinterpret_cast<uintptr_t*>(mono_array_addr(array, float, 0)) - 1;
        // Checks the assumed layout before anything is ever written through the word: it must hold
        // the length just asked for, and the runtime must report the same length. On a mismatch,
        // writing the word in Lend would corrupt some other field.
        if (*word != storage || mono_array_length(array) != storage)
        {
            // One flag for all buffers, so the message appears once even if several buffers fail
            // or Make is tried again.
            static bool logged = false;
            if (!logged)
                LogMessage("The script sample buffers cannot be made: unknown array layout", 0,
                           kSampleBuffersSource, __LINE__, kLogModeError);
            logged = true;
            return false;
        }
        // The pinned handle keeps the collector from freeing or moving the array, which is what
        // lets the two raw pointers below stay valid.
        m_Handle = mono_gchandle_new(reinterpret_cast<MonoObject*>(array), true);
        m_Array = array;
        m_LengthWord = word;
        // The limit is the capacity asked for, not the storage. With a capacity of 1024 the array
        // has room for 2048 floats, yet Lend(1500) is refused.
        m_Capacity = capacity;
        return true;
    }
    // Works on a buffer that was never made, since its handle is still 0. It takes no lock, so
    // nobody may still be using the lent array. Clearing m_Array makes later Lend calls return
    // null.
    void Free()
    {
        // Once the runtime is gone its handles are gone too, so the handle is then only forgotten.
        if (m_Handle && IsScriptingRuntimeInitialized())
            mono_gchandle_free(m_Handle);
        m_Handle = 0;
        m_Array = nullptr;
    }
    // The array holding `count` floats; null past the capacity (logged once). Lock first.
    MonoArray* Lend(unsigned count)
    {
        if (!m_Array)
            return nullptr;
        // Keeps the length word within the real storage, as the capacity is never larger than the
        // storage. Callers treat the null as a block they could not process.
        if (count > m_Capacity)
        {
            if (!m_TooLongLogged)
                LogMessage(FormatString("A block of %u samples exceeds the script sample buffer of %u; it is "
                                        "passed on untouched",
                                        count, m_Capacity),
                           0, kSampleBuffersSource, __LINE__, kLogModeWarning);
            m_TooLongLogged = true;
            return nullptr;
        }
        *m_LengthWord = count;
        // Script code sees an array of exactly count elements, for example Length 512 after
        // Lend(512). That length stays until the next Lend, and the contents are whatever the
        // previous user left.
        return m_Array;
    }
    Mutex& GetMutex() { return m_Mutex; }
    unsigned GetCapacity() const { return m_Capacity; }

private:
    // The smallest storage, in elements: 2048 floats of 4 bytes make 8192 bytes.
    static constexpr unsigned kLargeArrayFloats = 2048;
    // Lend does not take it. The caller locks it before Lend and holds it until the samples are
    // copied out, or a second caller could change the length or the samples in between.
    Mutex m_Mutex;
    uint32_t m_Handle = 0;
    MonoArray* m_Array = nullptr;
    // Points into the array just before its first element; valid only while the pinned handle is
    // held.
    uintptr_t* m_LengthWord = nullptr;
    unsigned m_Capacity = 0;
    bool m_TooLongLogged = false;
};

} // namespace

// The audio manager's two arrays: clip reads (which may come from the stream thread and the main thread at
// once) and filter blocks.
class ScriptSampleBuffers
{
public:
    // Each buffer has its own mutex, so a filter block does not wait for a clip read's script
    // call. The class sits outside the unnamed namespace because the audio manager hands out
    // pointers to this same type.
    ScriptSampleBuffer read;
    ScriptSampleBuffer filter;
};

namespace
{
// Gives either both buffers or null. The caller owns the result and returns it through
// FreeScriptSampleBuffers.
ScriptSampleBuffers* CreateScriptSampleBuffers(unsigned readCapacity, unsigned filterCapacity)
{
    ScriptSampleBuffers* buffers = new ScriptSampleBuffers;
    // When the read buffer fails, the filter buffer is never tried; freeing both is still right,
    // as Free does nothing for a handle of 0.
    if (!buffers->read.Make(readCapacity) || !buffers->filter.Make(filterCapacity))
    {
        buffers->read.Free();
        buffers->filter.Free();
        delete buffers;
        return nullptr;
    }
    return buffers;
}

void FreeScriptSampleBuffers(ScriptSampleBuffers* buffers)
{
    buffers->read.Free();
    buffers->filter.Free();
    delete buffers;
}

// Null when there is no audio manager or it has no buffers. The filter and read callbacks then
// return false without calling the script.
ScriptSampleBuffers* ManagerSampleBuffers()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager ? manager->GetScriptSampleBuffers() : nullptr;
}

// Attaches a thread other than the main thread to the domain for one call.
class ScriptCallThread
{
public:
    // The main thread is left in whatever domain it is in and the argument is ignored. Another
    // thread enters the given domain, or the root domain when none was recorded.
    explicit ScriptCallThread(void* domain)
    {
        if (CurrentThreadIsMainThread())
            return;
        MonoDomain* target = domain ? static_cast<MonoDomain*>(domain) : mono_get_root_domain();
        m_Attached = ScriptingThreadAttach(target) != nullptr;
    }
    // Undoes only an attach made by this object, so the main thread and a failed attach are never
    // detached.
    ~ScriptCallThread()
    {
        if (m_Attached)
            ScriptingThreadDetach();
    }
    // A copy would detach the same thread a second time.
    ScriptCallThread(const ScriptCallThread&) = delete;
    ScriptCallThread& operator=(const ScriptCallThread&) = delete;

private:
    bool m_Attached = false;
};

// Passes one block through the script's filter method, which edits the array in place. The output
// is written only on success; on every false return it is left untouched, so the caller has to
// fill it. The object must be a MonoBehaviour, as the cast is not checked.
bool RunScriptFilter(Object& object, void* domain, const float* in, float* out, unsigned count, int channels)
{
    MonoBehaviour& behaviour = static_cast<MonoBehaviour&>(object);
    // Comes before any managed object is touched, since Mono needs the thread attached first.
    // Being declared ahead of the lock, it is destroyed after it, so the mutex is released before
    // the thread detaches.
    ScriptCallThread thread(domain);
    MonoObject* instance = behaviour.GetInstance();
    MonoMethod* method = behaviour.GetMethod(ScriptMethodCache::kAudioFilterRead);
    if (!instance || !method)
        return false;
    ScriptSampleBuffers* buffers = ManagerSampleBuffers();
    if (!buffers)
        return false;
    Mutex::AutoLock lock(buffers->filter.GetMutex());
    MonoArray* array = buffers->filter.Lend(count);
    if (!array)
        return false;
    float* data = mono_array_addr(array, float, 0);
    // The count is in floats, not frames or bytes: a count of 2048 copies 8192 bytes, whatever the
    // channel number.
    std::memcpy(data, in, size_t(count) * sizeof(float));
    int channelCount = channels;
    // Mono takes a reference argument as the object pointer itself and a value argument as the
    // address of the value, hence the array as it is and the address of the int.
    void* arguments[2] = {array, &channelCount};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, instance, arguments, &exception);
    // The exception is caught by the invoke and logged here against the behaviour. A half-edited
    // block is dropped rather than copied out.
    if (exception)
    {
        LogScriptException(exception, behaviour.GetInstanceID());
        return false;
    }
    std::memcpy(out, data, size_t(count) * sizeof(float));
    return true;
}

// Records what ReadScriptClip and SetScriptClipPosition need later, perhaps on another thread: the
// current domain and the two callback methods. It has to run before either of them can reach the
// script.
void BindScriptClip(AudioClip& clip)
{
    clip.scriptDomain = mono_domain_get();
    // Cleared first, so a clip with no managed object ends up with no callbacks instead of keeping
    // old ones.
    clip.scriptReadMethod = clip.scriptSetPositionMethod = nullptr;
    MonoObject* managed = ToMono(clip.GetCachedScriptingObject());
    if (!managed)
        return;
    MonoClass* klass = mono_object_get_class(managed);
    // The 1 is the parameter count to match. A class without such a method gives null, which the
    // readers take as no callback.
    clip.scriptReadMethod = mono_class_get_method_from_name(klass, "InvokePCMReaderCallback_Internal", 1);
    clip.scriptSetPositionMethod =
        mono_class_get_method_from_name(klass, "InvokePCMSetPositionCallback_Internal", 1);
}

// Fills data with count floats from the clip's script callback. It returns false and leaves data
// alone when there is no managed clip, no callback or no buffer, or when the script throws.
bool ReadScriptClip(AudioClip& clip, float* data, unsigned count)
{
    ScriptCallThread thread(clip.scriptDomain);
    MonoObject* managed = ToMono(clip.GetCachedScriptingObject());
    MonoMethod* method = static_cast<MonoMethod*>(clip.scriptReadMethod);
    if (!managed || !method)
        return false;
    ScriptSampleBuffers* buffers = ManagerSampleBuffers();
    if (!buffers)
        return false;
    Mutex::AutoLock lock(buffers->read.GetMutex());
    MonoArray* array = buffers->read.Lend(count);
    if (!array)
        return false;
    float* samples = mono_array_addr(array, float, 0);
    // The array still holds the previous read's samples. Zeroing it means that whatever the
    // callback does not write comes out as silence.
    std::memset(samples, 0, size_t(count) * sizeof(float));
    void* arguments[1] = {array};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, managed, arguments, &exception);
    if (exception)
    {
        LogScriptException(exception, clip.GetInstanceID());
        return false;
    }
    // Copied while the lock is still held, as the next read will overwrite the array.
    std::memcpy(data, samples, size_t(count) * sizeof(float));
    return true;
}

// Needs no sample buffer and so no lock. With no callback bound it does nothing, and an exception
// is logged but not reported to the caller.
void SetScriptClipPosition(AudioClip& clip, int position)
{
    ScriptCallThread thread(clip.scriptDomain);
    MonoObject* managed = ToMono(clip.GetCachedScriptingObject());
    MonoMethod* method = static_cast<MonoMethod*>(clip.scriptSetPositionMethod);
    if (!managed || !method)
        return;
    // An int is a value argument, so its address is passed; the parameter lives until the invoke
    // returns.
    void* arguments[1] = {&position};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, managed, arguments, &exception);
    if (exception)
        LogScriptException(exception, clip.GetInstanceID());
}

void InstallAudioScriptHost()
{
    // First table: what the audio engine calls to reach scripts. The engine code goes through
    // these entries and does not name the functions of this file.
    AudioServices& audio = GetAudioServices();
    audio.currentDomain = []() -> void* { return mono_domain_get(); };
    audio.runFilter = &RunScriptFilter;
    audio.bindClip = &BindScriptClip;
    audio.readClip = &ReadScriptClip;
    audio.setClipPosition = &SetScriptClipPosition;
    audio.createSampleBuffers = &CreateScriptSampleBuffers;
    audio.freeSampleBuffers = &FreeScriptSampleBuffers;
    audio.getScriptFilterDSP = [](Object& component, bool create) -> FMOD::DSP*
    {
        // The component must be a MonoBehaviour. The create flag chooses between the call that may
        // make the filter's DSP and the one that only reports an existing DSP.
        MonoBehaviour& behaviour = static_cast<MonoBehaviour&>(component);
        return static_cast<FMOD::DSP*>(create ? behaviour.GetAudioCustomFilterDSP()
                                              : behaviour.GetExistingAudioCustomFilterDSP());
    };
    // Second table, for the opposite direction: the script host handles filters through it and
    // sees a DSP only as a void pointer.
    ScriptBehaviourAudioServices& host = GetScriptHostServices().audio;
    host.createFilter = [](Object& behaviour)
    { return new AudioCustomFilter(static_cast<Behaviour&>(behaviour)); };
    host.getOrCreateDSP = [](AudioCustomFilter* filter) -> void* { return filter->GetOrCreateDSP(); };
    host.getDSP = [](AudioCustomFilter* filter) -> void* { return filter->GetDSP(); };
    // The void pointer is cast straight back, so it has to be a DSP obtained from one of the two
    // entries above.
    host.setBypass = [](void* dsp, bool bypass) { static_cast<FMOD::DSP*>(dsp)->setBypass(bypass); };
    // Matches the new in createFilter: whoever created a filter owns it and gives it back here.
    host.destroyFilter = [](AudioCustomFilter* filter) { delete filter; };
}

// Shared lookup for the source and clip calls. The result can still be null after the raise, so
// the callers test it.
template <class T> T* Resolve(MonoObject* self)
{
    return ManagedObjectToEngineObjectOrRaise<T>(self);
}

// AudioSource.
#define AUDIO_SOURCE_FLOAT(NAME, GETTER, SETTER)                                                             \
    float AudioSource_get_##NAME(MonoObject* self)                                                           \
    {                                                                                                        \
        AudioSource* source = Resolve<AudioSource>(self);                                                    \
        return source ? source->GETTER() : 0.0f;                                                             \
    }                                                                                                        \
    void AudioSource_set_##NAME(MonoObject* self, float value)                                               \
    {                                                                                                        \
        if (AudioSource* source = Resolve<AudioSource>(self))                                                \
            source->SETTER(value);                                                                           \
    }
// Each row makes a getter and a setter by joining the name to a prefix: volume gives
// AudioSource_get_volume and AudioSource_set_volume. The registration list names these functions,
// so a row cannot be removed or renamed on its own.
AUDIO_SOURCE_FLOAT(volume, GetVolume, SetVolume)
AUDIO_SOURCE_FLOAT(pitch, GetPitch, SetPitch)
AUDIO_SOURCE_FLOAT(panLevel, GetPanLevel, SetPanLevel)
AUDIO_SOURCE_FLOAT(dopplerLevel, GetDopplerLevel, SetDopplerLevel)
AUDIO_SOURCE_FLOAT(spread, GetSpread, SetSpread)
AUDIO_SOURCE_FLOAT(minDistance, GetMinDistance, SetMinDistance)
AUDIO_SOURCE_FLOAT(maxDistance, GetMaxDistance, SetMaxDistance)
AUDIO_SOURCE_FLOAT(pan, GetPan, SetPan)
#undef AUDIO_SOURCE_FLOAT

float AudioSource_get_time(MonoObject* self)
{
    AudioSource* source = Resolve<AudioSource>(self);
    return source ? source->GetTime() : 0.0f;
}
int AudioSource_get_timeSamples(MonoObject* self)
{
    AudioSource* source = Resolve<AudioSource>(self);
    return source ? int(source->GetTimeSamples()) : 0;
}
void AudioSource_set_timeSamples(MonoObject* self, int value)
{
    if (AudioSource* source = Resolve<AudioSource>(self))
        source->SetTimeSamples(unsigned(value));
}
int AudioSource_get_priority(MonoObject* self)
{
    AudioSource* source = Resolve<AudioSource>(self);
    return source ? source->GetPriority() : 0;
}
void AudioSource_set_priority(MonoObject* self, int value)
{
    if (AudioSource* source = Resolve<AudioSource>(self))
        source->SetPriority(value);
}
MonoObject* AudioSource_get_clip(MonoObject* self)
{
    AudioSource* source = Resolve<AudioSource>(self);
    // Wraps the engine clip, so script receives a managed object and not the engine pointer.
    return source ? GetOrCreateManagedWrapper(source->GetAudioClip()) : nullptr;
}
void AudioSource_set_clip(MonoObject* self, MonoObject* clip)
{
    // Only self raises. A clip argument without an engine object is passed on as null, not
    // reported as an error.
    if (AudioSource* source = Resolve<AudioSource>(self))
        source->SetAudioClip(ManagedObjectToEngineObject<AudioClip>(clip));
}
void AudioSource_Play(MonoObject* self, uint64_t delay)
{
    AudioSource* source = Resolve<AudioSource>(self);
    if (!source)
        return;
    AudioManager* manager = GetAudioManagerPtr();
    // Script delays are not in output samples, so the delay is converted with the manager's output
    // rate before Play sees it. Without a manager the rate used is 44100.
    delay = AudioSource::ScriptDelayToOutputSamples(delay, manager ? manager->GetOutputRate() : 44100);
    source->Play(delay);
}
void AudioSource_INTERNAL_CALL_Stop(MonoObject* self)
{
    if (AudioSource* source = Resolve<AudioSource>(self))
        source->Stop();
}
void AudioSource_INTERNAL_CALL_Pause(MonoObject* self)
{
    if (AudioSource* source = Resolve<AudioSource>(self))
        source->Pause();
}
bool AudioSource_get_isPlaying(MonoObject* self)
{
    AudioSource* source = Resolve<AudioSource>(self);
    return source && source->IsPlaying();
}
void AudioSource_PlayOneShot(MonoObject* self, MonoObject* clip, float volumeScale)
{
    // The clip is looked up first: without one the call ends quietly, and self is not even
    // resolved, so no exception is raised for it.
    AudioClip* engineClip = ManagedObjectToEngineObject<AudioClip>(clip);
    if (!engineClip)
        return;
    if (AudioSource* source = Resolve<AudioSource>(self))
        source->PlayOneShot(*engineClip, volumeScale);
}
bool AudioSource_get_loop(MonoObject* self)
{
    AudioSource* source = Resolve<AudioSource>(self);
    return source && source->GetLoop();
}
void AudioSource_set_loop(MonoObject* self, int value)
{
    if (AudioSource* source = Resolve<AudioSource>(self))
        source->SetLoop(ManagedBool(value));
}
void AudioSource_set_playOnAwake(MonoObject* self, int value)
{
    if (AudioSource* source = Resolve<AudioSource>(self))
        source->SetPlayOnAwake(ManagedBool(value));
}
int AudioSource_get_rolloffMode(MonoObject* self)
{
    AudioSource* source = Resolve<AudioSource>(self);
    // The mode crosses as a plain int in both directions, with no range check in these two calls.
    return source ? source->GetRolloffMode() : 0;
}
void AudioSource_set_rolloffMode(MonoObject* self, int value)
{
    if (AudioSource* source = Resolve<AudioSource>(self))
        source->SetRolloffMode(value);
}

// AudioClip.
float AudioClip_get_length(MonoObject* self)
{
    AudioClip* clip = Resolve<AudioClip>(self);
    return clip ? clip->GetLength() : 0.0f;
}
int AudioClip_get_samples(MonoObject* self)
{
    AudioClip* clip = Resolve<AudioClip>(self);
    return clip ? int(clip->GetSampleCount()) : 0;
}
int AudioClip_get_channels(MonoObject* self)
{
    AudioClip* clip = Resolve<AudioClip>(self);
    return clip ? clip->GetChannelCount() : 0;
}
int AudioClip_get_frequency(MonoObject* self)
{
    AudioClip* clip = Resolve<AudioClip>(self);
    return clip ? clip->GetFrequency() : 0;
}
bool AudioClip_get_isReadyToPlay(MonoObject* self)
{
    AudioClip* clip = Resolve<AudioClip>(self);
    return clip && clip->ReadyToPlay();
}
// The frame count is the array's length over the channel count; a clip without channels copies nothing.
unsigned ClipFrames(AudioClip& clip, MonoArray* data)
{
    const int channels = clip.GetChannelCount();
    // The channel test also guards the division below against zero.
    if (!data || channels < 1)
        return 0;
    // The division rounds down: 4410 floats in 2 channels are 2205 frames, while 5 floats in 2
    // channels are 2 frames and the last float is ignored.
    return unsigned(mono_array_length(data)) / unsigned(channels);
}
void AudioClip_GetData(MonoObject* self, MonoArray* data, int offset)
{
    AudioClip* clip = Resolve<AudioClip>(self);
    if (!clip)
        return;
    // A null array raises just as a null clip does, and the return keeps the null from being used
    // for an element address.
    if (!data)
    {
        RaiseNullReferenceException();
        return;
    }
    // The engine writes straight into the managed array's elements, so nothing is copied back
    // afterwards. The frame count derived from the array's length tells it how much room there is.
    clip->GetData(mono_array_addr(data, float, 0), ClipFrames(*clip, data), offset);
}
void AudioClip_SetData(MonoObject* self, MonoArray* data, int offset)
{
    AudioClip* clip = Resolve<AudioClip>(self);
    if (!clip)
        return;
    if (!data)
    {
        RaiseNullReferenceException();
        return;
    }
    // The mirror of GetData: the engine reads from the managed array's own elements, with the
    // frame count worked out the same way.
    clip->SetData(mono_array_addr(data, float, 0), ClipFrames(*clip, data), offset);
}
// The one clip call without a self: it makes the engine clip and returns its wrapper. The name,
// sizes and flags arrive separately through AudioClip_Init_Internal.
MonoObject* AudioClip_Construct_Internal()
{
    AudioClip* clip = Object::Produce<AudioClip>(0, kMemBaseObject, kCreateObjectDefault);
    return clip ? GetOrCreateManagedWrapper(clip) : nullptr;
}
void AudioClip_Init_Internal(MonoObject* self, MonoString* name, int samples, int channels, int frequency,
                             int threeD, int stream)
{
    // Both trailing flags come as ints and are converted; the sizes and the frequency are handed
    // on as given.
    if (AudioClip* clip = Resolve<AudioClip>(self))
        clip->InitUserClip(ManagedStringToString(name), samples, channels, frequency, ManagedBool(threeD),
                           ManagedBool(stream));
}
} // namespace

void RegisterAudioInternalCalls()
{
    // Fills the service tables as part of registration, so the engine side can reach scripts as
    // soon as this function has run.
    InstallAudioScriptHost();
    // The names on the left are the managed ones and must match the script declarations exactly.
    // Many of the functions on the right exist only through the macro above.
    RegisterInternalCall("VantleEngine.AudioSource::get_volume", &AudioSource_get_volume);
    RegisterInternalCall("VantleEngine.AudioSource::set_volume", &AudioSource_set_volume);
    RegisterInternalCall("VantleEngine.AudioSource::get_pitch", &AudioSource_get_pitch);
    RegisterInternalCall("VantleEngine.AudioSource::set_pitch", &AudioSource_set_pitch);
    RegisterInternalCall("VantleEngine.AudioSource::get_time", &AudioSource_get_time);
    RegisterInternalCall("VantleEngine.AudioSource::get_timeSamples", &AudioSource_get_timeSamples);
    RegisterInternalCall("VantleEngine.AudioSource::set_timeSamples", &AudioSource_set_timeSamples);
    RegisterInternalCall("VantleEngine.AudioSource::get_clip", &AudioSource_get_clip);
    RegisterInternalCall("VantleEngine.AudioSource::set_clip", &AudioSource_set_clip);
    RegisterInternalCall("VantleEngine.AudioSource::Play", &AudioSource_Play);
    RegisterInternalCall("VantleEngine.AudioSource::INTERNAL_CALL_Stop", &AudioSource_INTERNAL_CALL_Stop);
    RegisterInternalCall("VantleEngine.AudioSource::INTERNAL_CALL_Pause", &AudioSource_INTERNAL_CALL_Pause);
    RegisterInternalCall("VantleEngine.AudioSource::get_isPlaying", &AudioSource_get_isPlaying);
    RegisterInternalCall("VantleEngine.AudioSource::PlayOneShot", &AudioSource_PlayOneShot);
    RegisterInternalCall("VantleEngine.AudioSource::get_loop", &AudioSource_get_loop);
    RegisterInternalCall("VantleEngine.AudioSource::set_loop", &AudioSource_set_loop);
    RegisterInternalCall("VantleEngine.AudioSource::set_playOnAwake", &AudioSource_set_playOnAwake);
    RegisterInternalCall("VantleEngine.AudioSource::get_panLevel", &AudioSource_get_panLevel);
    RegisterInternalCall("VantleEngine.AudioSource::set_panLevel", &AudioSource_set_panLevel);
    RegisterInternalCall("VantleEngine.AudioSource::get_dopplerLevel", &AudioSource_get_dopplerLevel);
    RegisterInternalCall("VantleEngine.AudioSource::set_dopplerLevel", &AudioSource_set_dopplerLevel);
    RegisterInternalCall("VantleEngine.AudioSource::get_spread", &AudioSource_get_spread);
    RegisterInternalCall("VantleEngine.AudioSource::set_spread", &AudioSource_set_spread);
    RegisterInternalCall("VantleEngine.AudioSource::get_priority", &AudioSource_get_priority);
    RegisterInternalCall("VantleEngine.AudioSource::set_priority", &AudioSource_set_priority);
    RegisterInternalCall("VantleEngine.AudioSource::get_minDistance", &AudioSource_get_minDistance);
    RegisterInternalCall("VantleEngine.AudioSource::set_minDistance", &AudioSource_set_minDistance);
    RegisterInternalCall("VantleEngine.AudioSource::get_maxDistance", &AudioSource_get_maxDistance);
    RegisterInternalCall("VantleEngine.AudioSource::set_maxDistance", &AudioSource_set_maxDistance);
    RegisterInternalCall("VantleEngine.AudioSource::get_pan", &AudioSource_get_pan);
    RegisterInternalCall("VantleEngine.AudioSource::set_pan", &AudioSource_set_pan);
    RegisterInternalCall("VantleEngine.AudioSource::get_rolloffMode", &AudioSource_get_rolloffMode);
    RegisterInternalCall("VantleEngine.AudioSource::set_rolloffMode", &AudioSource_set_rolloffMode);
    RegisterInternalCall("VantleEngine.AudioClip::get_length", &AudioClip_get_length);
    RegisterInternalCall("VantleEngine.AudioClip::get_samples", &AudioClip_get_samples);
    RegisterInternalCall("VantleEngine.AudioClip::get_channels", &AudioClip_get_channels);
    RegisterInternalCall("VantleEngine.AudioClip::get_frequency", &AudioClip_get_frequency);
    RegisterInternalCall("VantleEngine.AudioClip::get_isReadyToPlay", &AudioClip_get_isReadyToPlay);
    RegisterInternalCall("VantleEngine.AudioClip::GetData", &AudioClip_GetData);
    RegisterInternalCall("VantleEngine.AudioClip::SetData", &AudioClip_SetData);
    RegisterInternalCall("VantleEngine.AudioClip::Construct_Internal", &AudioClip_Construct_Internal);
    RegisterInternalCall("VantleEngine.AudioClip::Init_Internal", &AudioClip_Init_Internal);
}
