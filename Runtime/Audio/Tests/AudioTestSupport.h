#pragma once

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Graphics/Transform/Transform.h"

#include <string>
#include <utility>
#include <vector>

// A manually mixed audio manager in its slot over the device's audio facts, with game objects and clips made
// for one test; everything is destroyed with it.
class AudioWorld
{
public:
    struct Options
    {
        std::vector<std::pair<std::string, std::string>> audioFacts;
        int dspBufferSize = 1024;
        int speakerMode = 2;
        float rolloffScale = 1.0f;
    };
    AudioWorld();
    explicit AudioWorld(const Options& options);
    ~AudioWorld();

    AudioManager& manager;
    GameObject& Make(const char* name, const Vector3f& position = Vector3f(0, 0, 0),
                     Transform* parent = nullptr);
    template <class T> T& Add(GameObject& go)
    {
        return *static_cast<T*>(AddComponentOfClass(go, T::GetClassIDStatic()));
    }
    static Transform& TransformOf(GameObject& go) { return *go.QueryComponent<Transform>(); }
    // A clip of interleaved float frames stored as a WAV of the format (1..4 PCM, 5 float).
    AudioClip& MakeClip(const std::vector<float>& frames, int channels, int rate, int format = 5,
                        bool threeD = false, int stream = 0);
    AudioClip& MakeOggClip(const std::vector<float>& frames, int channels, int rate, int stream);
    // The audio update, then `frames` mixed output frames (stereo, interleaved).
    std::vector<float> UpdateAndMix(unsigned frames);
    std::vector<float> Mix(unsigned frames);
    void Destroy(Object* object);

private:
    Component* AddComponentOfClass(GameObject& go, int classID);
    std::vector<int> m_Objects;
};

// The largest absolute sample of one channel of interleaved frames, over [from, to) frames.
float PeakOf(const std::vector<float>& frames, int channels, int channel, size_t from = 0,
             size_t to = ~size_t(0));
// The first frame whose sample of channel 0 is away from zero, or -1.
long FirstSoundingFrame(const std::vector<float>& frames, int channels, float threshold = 1e-4f);
