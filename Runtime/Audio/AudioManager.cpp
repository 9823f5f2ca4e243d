/*
 * Owns the kit's system object: starts it, shuts it down, rebuilds it when the speaker mode
 * changes, and creates sounds and channels from it. Sources, listeners and reverb zones are linked
 * in through their own nodes, and the frame and fixed passes walk those lists. New sources can
 * wait in a scheduled list, so that those queued together start against the same DSP clock.
 * Teardown goes from the users of the system down to the system itself, and Reinitialize builds up
 * again in the opposite direction.
 */
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioServices.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/PlatformServices.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <vector>

IMPLEMENT_CLASS(AudioManager)
IMPLEMENT_OBJECT_SERIALIZE(AudioManager)

namespace
{
const char* const kAudioManagerSource = AUDIO_LOG_SOURCE("AudioManager");
// Shared by the whole program rather than held in a manager, so it can be set before one exists;
// Initialize reads it.
bool gAudioManualMixing = false;

// The audio-category record handed to init: a 32-bit category and two flag bytes.
struct AudioCategoryData
{
    // Init receives only the address of this record, so the order and width of the fields must not
    // change.
    UInt32 category;
    UInt8 flag;
    UInt8 mixWithOthers;
};

// The cast is unchecked: classID must name T or a class derived from it, as when Reinitialize
// collects MonoBehaviour objects as Behaviour.
template <class T> void CollectLoaded(int classID, std::vector<T*>& out)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfClassSorted(classID, &objects, false);
    for (Object* object : objects)
        out.push_back(static_cast<T*>(object));
}
} // namespace

AudioManager::AudioManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    m_Volume = 1.0f;
    m_RolloffScale = 1.0f;
    m_SpeedOfSound = 347.0f;
    m_DopplerFactor = 1.0f;
    m_DefaultSpeakerMode = kAudioSpeakerModeStereo;
    // Zero leaves the kit's own buffer size in place.
    m_DSPBufferSize = 0;
}

AudioManager::~AudioManager()
{
    // Close needs the system to release what was made from it, so the system object goes last.
    Close();
    if (m_System)
        m_System->release();
    m_System = nullptr;
}

void AudioManager::Reset()
{
    Super::Reset();
    m_Volume = 1.0f;
    m_RolloffScale = 1.0f;
    m_SpeedOfSound = 347.0f;
    m_DopplerFactor = 1.0f;
    m_DefaultSpeakerMode = kAudioSpeakerModeStereo;
    m_DSPBufferSize = 0;
}

void AudioManager::SetManualMixing(bool manual)
{
    gAudioManualMixing = manual;
}

void AudioManager::MixForTests(unsigned frames, float* out)
{
    if (m_System)
        m_System->mixSamples(frames, out);
}

bool AudioManager::Fail(const char* prefix, int result, bool warning)
{
    // Keeps the error for later queries and returns false, so callers can write "return
    // Fail(...)". The warning flag changes only the log level.
    m_LastErrorString = AudioKitErrorString(result);
    m_LastErrorCode = result;
    LogMessage(std::string(prefix) + m_LastErrorString, 0, kAudioManagerSource, __LINE__,
               warning ? kLogModeWarning : kLogModeError);
    return false;
}

bool AudioManager::Initialize()
{
    FMOD_Debug_SetLevel(0);
    int result = kAudioKitOK;
    // After Close the system object still exists, so Reinitialize reuses it instead of creating a
    // second one.
    if (!m_System && (result = FMOD_System_Create(&m_System)) != kAudioKitOK)
    {
        m_System = nullptr;
        return Fail("FMOD failed to initialize ... ", result);
    }
    // Has to precede SetupOutput, which ends by calling init.
    if (gAudioManualMixing)
        m_System->setManualMixing(true);
    if (!SetupOutput())
        return false;
    if ((result = m_System->setStreamBufferSize(64000, kAudioTimeUnitRawBytes)) != kAudioKitOK)
        return Fail("FMOD failed to initialize ... ", result);
    if ((result = m_System->setCallback(&AudioManager::OnSystemCallback)) != kAudioKitOK)
        return Fail("FMOD failed to setup system callbacks ... ", result);
    if ((result = m_System->set3DRolloffCallback(&AudioManager::RolloffCallback)) != kAudioKitOK)
        return Fail("FMOD failed to setup channel callbacks ... ", result);
    if ((result = m_System->getMasterChannelGroup(&m_MasterGroup)) != kAudioKitOK)
        return Fail("FMOD failed to setup channel groups ... ", result);
    // Holds the requested mode, not the one SetupOutput may have lowered for the driver. Otherwise
    // FinishLoading would see a difference on every load and reinitialise each time.
    m_SpeakerModeInForce = m_DefaultSpeakerMode;
    unsigned blockLength = 0;
    int blockCount = 0, rate = 0, outputChannels = 0, maxInputChannels = 0;
    m_System->getDSPBufferSize(&blockLength, &blockCount);
    m_System->getSoftwareFormat(&rate, &outputChannels, &maxInputChannels);
    m_ReadBufferCapacity = 4096;
    // Room for one DSP block at the widest channel count: 1024 frames with 2 outputs and 6 inputs
    // give 6144 samples. The max with 0 keeps a negative count from turning into a huge unsigned
    // number.
    m_FilterBufferCapacity = blockLength * unsigned(std::max(std::max(outputChannels, maxInputChannels), 0));
    GetScriptSampleBuffers();
    return true;
}

ScriptSampleBuffers* AudioManager::GetScriptSampleBuffers()
{
    // The usual case takes no lock. Acquire pairs with the release store below, so a thread that
    // sees the pointer also sees the finished buffers.
    if (ScriptSampleBuffers* buffers = m_ScriptSampleBuffers.load(std::memory_order_acquire))
        return buffers;
    const AudioServices& services = GetAudioServices();
    if (!services.createSampleBuffers)
        return nullptr;
    Mutex::AutoLock lock(m_ScriptSampleBuffersMutex);
    // Looked up again under the lock, since another thread may have created them meanwhile. A zero
    // capacity means the sizes are not set, before Initialize or after a free, and nothing is
    // created.
    ScriptSampleBuffers* buffers = m_ScriptSampleBuffers.load(std::memory_order_relaxed);
    if (!buffers && m_System && m_ReadBufferCapacity != 0)
    {
        buffers = services.createSampleBuffers(m_ReadBufferCapacity, m_FilterBufferCapacity);
        m_ScriptSampleBuffers.store(buffers, std::memory_order_release);
    }
    return buffers;
}

void AudioManager::FreeScriptSampleBuffers()
{
    Mutex::AutoLock lock(m_ScriptSampleBuffersMutex);
    // The pointer is withdrawn before the buffers are freed, so later calls cannot fetch it. The
    // zeroed capacities then block a new creation until Initialize sets them.
    ScriptSampleBuffers* buffers = m_ScriptSampleBuffers.exchange(nullptr);
    if (buffers && GetAudioServices().freeSampleBuffers)
        GetAudioServices().freeSampleBuffers(buffers);
    m_ReadBufferCapacity = m_FilterBufferCapacity = 0;
}

bool AudioManager::SetupOutput()
{
    int drivers = 0;
    int result = m_System->getNumDrivers(&drivers);
    if (result != kAudioKitOK)
        return Fail("FMOD failed to getting number of drivers fails ... ", result);
    // Without a device the kit runs on its silent output, so the rest of the audio code works
    // unchanged.
    if (drivers == 0 && (result = m_System->setOutput(kAudioOutputNoSound)) != kAudioKitOK)
        return Fail("FMOD failed to initialize nosound device... ", result);
    if (drivers > 0)
    {
        int driver = 0;
        m_System->getDriver(&driver);
        if ((result = m_System->getDriverCaps(driver, &m_DriverCaps, &m_DriverSpeakerMode)) != kAudioKitOK)
            return Fail("FMOD failed to get driver capabilities ... ", result);
    }
    // Modes are compared as numbers and lowered to what the driver reports: a request of 5 on a
    // driver with 2 becomes 2. Encoded stereo is exempt and requested as it is.
    int mode = m_DefaultSpeakerMode;
    if (mode != kAudioSpeakerModeStereoEncoded && m_DriverSpeakerMode < mode)
        mode = m_DriverSpeakerMode;
    // Only a warning: init is still attempted after a refused speaker mode.
    if ((result = m_System->setSpeakerMode(mode)) != kAudioKitOK)
        Fail("FMOD failed to set speaker mode ... ", result, true);

    const PlayerSettings* settings = GetPlayerSettingsPtr();
    const bool overrideMusic = settings && settings->overrideIPodMusic;
    // Overriding the user's music selects category 2 without mixing. Otherwise, also when there
    // are no player settings, it is category 1 with mixing allowed.
    AudioCategoryData category = {overrideMusic ? 2u : 1u, 0, UInt8(overrideMusic ? 0 : 1)};

    // Buffer size, like speaker mode, has to be set before init.
    if (m_DSPBufferSize != 0 &&
        (result = m_System->setDSPBufferSize(unsigned(m_DSPBufferSize), 4)) != kAudioKitOK)
        return Fail("FMOD failed to set DSP Buffer size ... ", result);
    if ((result = m_System->init(100, 0, &category)) != kAudioKitOK)
        return Fail("FMOD failed to initialize ... ", result);
    return true;
}

int AudioManager::OnSystemCallback(FMOD::System* system, int type, void*, void*)
{
    // Other events are acknowledged without action.
    if (type != kAudioSystemCallbackDeviceListChanged || !system)
        return kAudioKitOK;
    int drivers = 0;
    int result = system->getNumDrivers(&drivers);
    if (result == kAudioKitOK && drivers > 0)
    {
        // When the device list changes, output moves to driver 0, the default device. With no
        // driver left nothing is switched.
        result = system->setDriver(0);
        if (result != kAudioKitOK)
            LogMessage(
                FormatString("FMOD failed to initialize default device...(%s)", AudioKitErrorString(result)),
                0, AUDIO_LOG_SOURCE("AudioManager.Callbacks"), __LINE__, kLogModeError);
    }
    return result;
}

float AudioManager::RolloffCallback(FMOD::Channel channel, float)
{
    // The gains are computed in the frame and fixed passes and handed over under the DSP lock, which the
    // mixer holds while it calls here; a released source has cleared its channels' user data first.
    void* data = nullptr;
    // A channel without an owner is silent.
    if (channel.getUserData(&data) != kAudioKitOK || !data)
        return 0.0f;
    const uintptr_t bits = reinterpret_cast<uintptr_t>(data);
    // The lowest pointer bit is a tag: set for a OneShotChannel, clear for an AudioSource. Object
    // alignment leaves that bit free, so 0x1001 means the one-shot record at 0x1000. Code that
    // sets a channel's user data must follow the same scheme.
    if (bits & 1u)
        return reinterpret_cast<OneShotChannel*>(bits & ~uintptr_t(1))->gain;
    return static_cast<AudioSource*>(data)->GetMainChannelGain();
}

void AudioManager::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    if (!m_System)
    {
        Initialize();
        m_IsPaused = false;
    }
    if (!m_System)
        return;
    // The speaker mode is fixed at init, so a change needs a full rebuild. It comes before the
    // volume and 3D settings because Close releases the old master group.
    if (m_DefaultSpeakerMode != m_SpeakerModeInForce)
        Reinitialize();
    if (m_MasterGroup)
        m_MasterGroup->setVolume(m_Volume);
    // The middle argument is the distance factor: one world unit counts as one metre.
    m_System->set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale);
}

void AudioManager::Close()
{
    if (m_System)
    {
        // Channels and DSPs go first, then the master group, then the sounds they played, and the
        // system closes last. Sources and listeners are collected from all loaded objects, so
        // disabled ones are included.
        std::vector<AudioSource*> sources;
        CollectLoaded(ClassID(AudioSource), sources);
        for (AudioSource* source : sources)
            source->ReleaseAll();
        std::vector<AudioListener*> listeners;
        CollectLoaded(ClassID(AudioListener), listeners);
        for (AudioListener* listener : listeners)
            listener->ReleaseFilterDSPs();
        for (AudioReverbZoneNode& node : m_ReverbZones)
            node.GetData()->ReleaseReverb();
        if (m_MasterGroup)
            m_MasterGroup->release();
        m_MasterGroup = nullptr;
        std::vector<AudioClip*> clips;
        CollectLoaded(ClassID(AudioClip), clips);
        for (AudioClip* clip : clips)
            clip->ReleaseSound();
        m_System->close();
    }
    FreeScriptSampleBuffers();
    // The listener and reverb zone lists are not cleared, because Reinitialize walks them to
    // attach everything again.
    m_Sources.Clear();
    m_PausedSources.Clear();
    m_ScheduledSources.Clear();
}

void AudioManager::Reinitialize()
{
    Close();
    Initialize();
    // Clips are reloaded before the sources that play them, and script DSPs exist before listeners
    // attach their filters.
    std::vector<AudioClip*> clips;
    CollectLoaded(ClassID(AudioClip), clips);
    for (AudioClip* clip : clips)
        clip->Reload();
    std::vector<Behaviour*> scripts;
    CollectLoaded(ClassID(MonoBehaviour), scripts);
    // Scripts that do not read audio yield null and are skipped. A new DSP takes its bypass from
    // the script's enabled state.
    for (Behaviour* script : scripts)
        if (FMOD::DSP* dsp = GetScriptFilterDSP(*script, true))
            dsp->setBypass(!script->GetEnabled());
    std::vector<AudioSource*> sources;
    CollectLoaded(ClassID(AudioSource), sources);
    for (AudioSource* source : sources)
        source->FinishLoading(0);
    for (AudioListenerNode& node : m_Listeners)
        node.GetData()->AttachFilters();
    for (AudioReverbZoneNode& node : m_ReverbZones)
        node.GetData()->Activate();
}

void AudioManager::StartScheduledSources()
{
    // The lock stops the mixer from advancing between the clock reading and the last unpause, so
    // all queued sources share one time base. The system must exist, which Update has checked.
    m_System->lockDSP();
    unsigned high = 0, low = 0;
    m_System->getDSPClock(&high, &low);
    const uint64_t clock = (uint64_t(high) << 32) | low;
    for (ListWalker<AudioSourceNode> walk(m_ScheduledSources); walk.Next();)
    {
        AudioSource& source = *walk.GetCurrentNode()->GetData();
        FMOD::Channel channel = source.GetMainChannel();
        if (source.GetScheduledDelay() != 0)
        {
            // The stored delay counts from now and becomes an absolute clock value: 48000 plus
            // 24000 starts at 72000, half a second later at 48 kHz. The kit takes it as two 32-bit
            // halves.
            const uint64_t start = clock + source.GetScheduledDelay();
            channel.setDelay(kAudioDelayDSPClockStart, unsigned(start >> 32), unsigned(start));
        }
        // Channels from PlaySound and PlayDSP begin paused, which leaves time to set the delay; a
        // source that has been paused stays so.
        channel.setPaused(source.GetPausedFlag());
        m_Sources.PushBack(source.GetNode());
    }
    m_ScheduledSources.Clear();
    m_System->unlockDSP();
}

void AudioManager::Update()
{
    if (!m_System)
        return;
    // Sources started here are already in m_Sources for the walk below. Listeners are updated
    // before sources, so sources work with this frame's listener position.
    StartScheduledSources();
    for (ListWalker<AudioListenerNode> walk(m_Listeners); walk.Next();)
        walk.GetCurrentNode()->GetData()->FrameUpdate();
    for (ListWalker<AudioSourceNode> walk(m_Sources); walk.Next();)
        walk.GetCurrentNode()->GetData()->FrameUpdate();
    for (ListWalker<AudioReverbZoneNode> walk(m_ReverbZones); walk.Next();)
        walk.GetCurrentNode()->GetData()->UpdateReverb();
    // Mixing follows the updates above, so the new samples use this frame's positions and gains.
    MixForFrameClock();
    m_System->update();
}

void AudioManager::MixForFrameClock()
{
    bool paced = false;
    // Applies only when the kit ties its output to the frame clock.
    if (m_System->getFramePaced(&paced) != kAudioKitOK || !paced)
        return;
    int rate = 0;
    m_System->getSoftwareFormat(&rate, nullptr, nullptr);
    // The recording starts at the clock's zero; at most a second is mixed a frame, the rest in later frames.
    const long long target = std::llround(GetTimeSinceStartup() * double(rate));
    // At 48000 Hz and 2.5 seconds the target is 120000 samples; with 100000 already mixed, 20000
    // are due. After a five-second stall each frame mixes at most 48000 until it has caught up.
    const long long due = std::min<long long>(target - m_FrameClockMixed, rate);
    // The counter advances only after a successful mix, so a failed portion is tried again next
    // frame.
    if (due > 0 && m_System->mixSamples(unsigned(due), nullptr) == kAudioKitOK)
        m_FrameClockMixed += due;
}

void AudioManager::FixedUpdate()
{
    if (!m_System)
        return;
    for (ListWalker<AudioListenerNode> walk(m_Listeners); walk.Next();)
        walk.GetCurrentNode()->GetData()->FixedUpdate();
    for (ListWalker<AudioSourceNode> walk(m_Sources); walk.Next();)
        walk.GetCurrentNode()->GetData()->FixedUpdate();
}

void AudioManager::SetPause(bool paused)
{
    m_IsPaused = paused;
    if (paused)
    {
        for (ListWalker<AudioSourceNode> walk(m_Sources); walk.Next();)
        {
            AudioSource& source = *walk.GetCurrentNode()->GetData();
            // Only sources that are playing enter the paused list, so resuming does not start one
            // that was already paused or stopped.
            if (source.IsPlaying())
            {
                source.Pause();
                m_PausedSources.PushBack(source.GetNode());
            }
            // One-shots have their own channels and are paused even when the main channel is idle.
            source.PauseOneShots(true);
        }
        return;
    }
    for (ListWalker<AudioSourceNode> walk(m_PausedSources); walk.Next();)
        walk.GetCurrentNode()->GetData()->Play();
    for (AudioSourceNode& node : m_Sources)
        node.GetData()->PauseOneShots(false);
}

void AudioManager::ScheduleStart(AudioSource& source, uint64_t delay)
{
    // The delay is in DSP clock samples and counts from the next StartScheduledSources, not from
    // this call. Zero starts the source in that pass.
    source.SetScheduledDelay(delay);
    m_ScheduledSources.PushBack(source.GetScheduleNode());
}

void AudioManager::AddPlayingSource(AudioSource& source)
{
    m_Sources.PushBack(source.GetNode());
}

void AudioManager::AddPausedSource(AudioSource& source)
{
    m_PausedSources.PushBack(source.GetNode());
}

void AudioManager::RemoveSource(AudioSource& source)
{
    // A source has separate nodes for playing or paused and for scheduled, so both must be
    // unlinked.
    source.GetNode().RemoveFromList();
    source.GetScheduleNode().RemoveFromList();
}

void AudioManager::AddListener(AudioListener& listener)
{
    m_Listeners.PushBack(listener.GetNode());
}

void AudioManager::RemoveListener(AudioListener& listener)
{
    listener.GetNode().RemoveFromList();
}

AudioListener* AudioManager::GetActiveListener()
{
    // The listener added last is the active one; when it leaves, the one before it takes over.
    return m_Listeners.IsEmpty() ? nullptr : m_Listeners.Back().GetData();
}

void AudioManager::SetListenerAttributes(const Vector3f& position, const Vector3f& velocity,
                                         const Vector3f& forward, const Vector3f& up)
{
    if (!m_System)
        return;
    const FMOD::Vector p{position.x, position.y, position.z}, v{velocity.x, velocity.y, velocity.z},
        f{forward.x, forward.y, forward.z}, u{up.x, up.y, up.z};
    // All listeners write to kit listener 0, so within one pass the last one walked decides.
    m_System->set3DListenerAttributes(0, &p, &v, &f, &u);
}

void AudioManager::AddReverbZone(AudioReverbZone& zone)
{
    m_ReverbZones.PushBack(zone.GetNode());
}

void AudioManager::RemoveReverbZone(AudioReverbZone& zone)
{
    zone.GetNode().RemoveFromList();
}

int AudioManager::GetUpdateMode(GameObject* gameObject)
{
    // Climbs from the object through its parents. A Rigidbody anywhere on the way means the object
    // moves in fixed steps, so its velocity has to be measured there. Null or a missing transform
    // ends the climb with kUpdateFrame.
    for (GameObject* go = gameObject; go;)
    {
        if (go->QueryComponentDerivedFrom(ClassID(Rigidbody)))
            return kUpdateFixed;
        Transform* transform = go->QueryComponent<Transform>();
        Transform* parent = transform ? transform->GetParent() : nullptr;
        go = parent ? parent->GetGameObjectPtr() : nullptr;
    }
    return kUpdateFrame;
}

FMOD::Sound* AudioManager::CreateSound(const char* nameOrData, unsigned mode, FMOD_CREATESOUNDEXINFO& info,
                                       bool useHardware)
{
    if (!m_System)
        return nullptr;
    if (mode & kAudioModeCreateStream)
    {
        if (info.suggestedSoundType == kAudioTypeMPEG)
            info.suggestedSoundType = 24;
        // The decoder choice is passed on for streams only: 0 allows hardware, 1 does not.
        info.decoderPolicy = useHardware ? 0 : 1;
    }
    FMOD::Sound* sound = nullptr;
    int result = m_System->createSound(nameOrData, mode, &info, &sound);
    // A format error gets one more try as MPEG; other errors are not retried. The caller's info
    // keeps the changed type.
    if (result == kAudioKitErrFormat)
    {
        info.suggestedSoundType = kAudioTypeMPEG;
        result = m_System->createSound(nameOrData, mode, &info, &sound);
    }
    if (result != kAudioKitOK)
    {
        m_LastErrorString = AudioKitErrorString(result);
        m_LastErrorCode = result;
        return nullptr;
    }
    // Every new sound starts without looping, so a caller that wants a loop must set it
    // afterwards.
    sound->setMode(kAudioModeLoopOff);
    return sound;
}

FMOD::Channel AudioManager::PlaySound(FMOD::Sound* sound)
{
    FMOD::Channel channel;
    if (!m_System || !sound)
        return channel;
    // The channel starts paused, so the caller can set volume, position and delay before anything
    // is heard.
    const int result = m_System->playSound(sound, true, &channel);
    if (result != kAudioKitOK)
    {
        m_LastErrorString = AudioKitErrorString(result);
        m_LastErrorCode = result;
        // A fresh channel is returned, in case the failed call wrote to the local one.
        return FMOD::Channel();
    }
    return channel;
}

FMOD::Channel AudioManager::PlayDSP(FMOD::DSP* dsp)
{
    FMOD::Channel channel;
    if (!m_System || !dsp)
        return channel;
    // Starts paused and returns an empty channel on failure, as PlaySound does, but also logs the
    // error.
    const int result = m_System->playDSP(dsp, true, &channel);
    if (result != kAudioKitOK)
    {
        m_LastErrorString = AudioKitErrorString(result);
        m_LastErrorCode = result;
        LogMessage(m_LastErrorString, 0, AUDIO_LOG_SOURCE("AudioSource"), __LINE__, kLogModeError);
        return FMOD::Channel();
    }
    return channel;
}

int AudioManager::GetOutputRate() const
{
    // 44100 is the answer while there is no system.
    int rate = 44100, channels = 0, inputs = 0;
    if (m_System)
        m_System->getSoftwareFormat(&rate, &channels, &inputs);
    return rate;
}

AudioManager* GetAudioManagerPtr()
{
    return static_cast<AudioManager*>(GetManagerFromContext(ManagerContext::kAudioManager));
}

AudioManager& GetAudioManager()
{
    // Requires an existing manager; where there may be none, use GetAudioManagerPtr and test the
    // result.
    return *GetAudioManagerPtr();
}
