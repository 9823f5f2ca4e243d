/*
 * Builds a self-contained audio setup for tests and measures what it mixes. The constructor
 * registers the classes before it produces any object, because Produce finds its factory in the
 * class registry, and then installs a manually mixed manager in its context slot. Objects and
 * clips made afterwards are remembered by instance ID, so the destructor can remove those still
 * alive before the manager goes. Tests pull output with Mix or UpdateAndMix and hand it to the
 * free measuring functions.
 */
#include "Runtime/Audio/Tests/AudioTestSupport.h"
#include "Platform/AudioKit/Tests/AudioKitFixtures.h"
#include "Platform/Device/DeviceFacts.h"
#include "Runtime/Audio/AudioPlayerHooks.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Misc/PlayerHooks.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
void RegisterAudioTestClasses()
{
    // Registration runs once per process; later worlds reuse the same class records.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The audio classes and those of every subsystem installed before (physics, in its tests).
    InitializeClassesWithoutEngine(
        []
        {
            InstallAudioPlayerHooks();
            CallClassRegistrations();
        });
}

AudioManager& MakeAudioManager(const AudioWorld::Options& options)
{
    RegisterAudioTestClasses();
    DeviceFacts facts;
    facts.audio = options.audioFacts;
    SetDeviceFacts(facts);
    // Produced only while the slot is empty. The destructor leaves it there, so later worlds share
    // the first one.
    if (GetManagerFromContext(ManagerContext::kTimeManager) == nullptr)
        SetManagerInContext(ManagerContext::kTimeManager, Object::Produce<TimeManager>());
    AudioManager::SetManualMixing(true);
    AudioManager* manager = Object::Produce<AudioManager>();
    manager->Reset();
    // The options are written after Reset, so they win over anything it puts in these fields, and
    // before FinishLoading, so they are in place when it runs.
    manager->m_DSPBufferSize = options.dspBufferSize;
    manager->m_DefaultSpeakerMode = options.speakerMode;
    manager->m_RolloffScale = options.rolloffScale;
    SetManagerInContext(ManagerContext::kAudioManager, manager);
    manager->FinishLoading(kDefaultFinishLoading);
    return *manager;
}
} // namespace

AudioWorld::AudioWorld() : AudioWorld(Options()) {}

AudioWorld::AudioWorld(const Options& options) : manager(MakeAudioManager(options)) {}

AudioWorld::~AudioWorld()
{
    // Newest first. IDs are kept instead of pointers because an object may already be gone,
    // through Destroy for example; its lookup then gives null and it is skipped.
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        if (Object* object = Object::IDToPointerNoLock(*it))
            DestroyObjectHighLevel(object, true);
    // The slot is emptied first, so the context does not point at a deleted manager.
    SetManagerInContext(ManagerContext::kAudioManager, nullptr);
    DestroySingleObject(&manager);
    SetDeviceFacts(DeviceFacts());
}

GameObject& AudioWorld::Make(const char* name, const Vector3f& position, Transform* parent)
{
    GameObject* go = CreateGameObjectWithComponents(name, "Transform", nullptr);
    if (parent)
        TransformOf(*go).SetParent(parent);
    TransformOf(*go).SetPosition(position);
    m_Objects.push_back(go->GetInstanceID());
    return *go;
}

Component* AudioWorld::AddComponentOfClass(GameObject& go, int classID)
{
    return AddComponent(go, classID);
}

AudioClip& AudioWorld::MakeClip(const std::vector<float>& frames, int channels, int rate, int format,
                                bool threeD, int stream)
{
    AudioClip* clip = Object::Produce<AudioClip>();
    clip->Reset();
    const std::vector<uint8_t> wav = MakeWavBytes(frames, channels, rate, format);
    clip->SetAudioData(std::vector<UInt8>(wav.begin(), wav.end()), kAudioTypeWAV, 0, threeD, stream);
    clip->SetName("Test Clip");
    clip->FinishLoading(kDefaultFinishLoading);
    m_Objects.push_back(clip->GetInstanceID());
    return *clip;
}

AudioClip& AudioWorld::MakeOggClip(const std::vector<float>& frames, int channels, int rate, int stream)
{
    AudioClip* clip = Object::Produce<AudioClip>();
    clip->Reset();
    const std::vector<uint8_t> ogg = EncodeOggVorbis(frames, channels, rate);
    clip->SetAudioData(std::vector<UInt8>(ogg.begin(), ogg.end()), kAudioTypeOggVorbis, 0, false, stream);
    clip->SetName("Ogg Clip");
    clip->FinishLoading(kDefaultFinishLoading);
    m_Objects.push_back(clip->GetInstanceID());
    return *clip;
}

std::vector<float> AudioWorld::UpdateAndMix(unsigned frames)
{
    manager.Update();
    return Mix(frames);
}

std::vector<float> AudioWorld::Mix(unsigned frames)
{
    int rate = 0, channels = 0, inputs = 0;
    manager.GetSystem()->getSoftwareFormat(&rate, &channels, &inputs);
    // One float per channel and frame: 256 stereo frames give 512 floats.
    std::vector<float> out(size_t(frames) * size_t(std::max(channels, 1)));
    manager.MixForTests(frames, out.data());
    return out;
}

void AudioWorld::Destroy(Object* object)
{
    // The ID stays in m_Objects; the destructor's lookup no longer finds it.
    DestroyObjectHighLevel(object, true);
}

float PeakOf(const std::vector<float>& frames, int channels, int channel, size_t from, size_t to)
{
    float peak = 0.0f;
    // Whole frames only, and the default end is clamped to this count. Ten floats in 2 channels
    // are 5 frames, and channel 1 of frame 3 is at index 7. An empty range gives 0.
    const size_t count = frames.size() / size_t(channels);
    for (size_t f = from; f < std::min(to, count); ++f)
        peak = std::max(peak, std::fabs(frames[f * size_t(channels) + size_t(channel)]));
    return peak;
}

long FirstSoundingFrame(const std::vector<float>& frames, int channels, float threshold)
{
    // The comparison is strict, so a sample equal to the threshold still counts as silence.
    for (size_t f = 0; f * size_t(channels) < frames.size(); ++f)
        if (std::fabs(frames[f * size_t(channels)]) > threshold)
            return long(f);
    return -1;
}
