// An audio clip's stored form (its serialized fields and data) from arbitrary bytes through the object
// reader, then loaded into a manually mixed audio system: whatever it holds, making its sound, reading its
// samples and playing it must neither crash nor read outside the data.
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioPlayerHooks.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Serialize/CacheWrap.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
void PutLittle(std::vector<UInt8>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(UInt8(value >> (8 * i)));
}

// A mono 16-bit WAV of a short tone.
std::vector<UInt8> SeedWav(int frames)
{
    std::vector<UInt8> wav = {'R', 'I', 'F', 'F'};
    PutLittle(wav, uint32_t(36 + 2 * frames), 4);
    for (char c : std::string("WAVEfmt "))
        wav.push_back(UInt8(c));
    PutLittle(wav, 16, 4);
    PutLittle(wav, 1, 2);
    PutLittle(wav, 1, 2);
    PutLittle(wav, 22050, 4);
    PutLittle(wav, 44100, 4);
    PutLittle(wav, 2, 2);
    PutLittle(wav, 16, 2);
    for (char c : std::string("data"))
        wav.push_back(UInt8(c));
    PutLittle(wav, uint32_t(2 * frames), 4);
    for (int i = 0; i < frames; ++i)
        PutLittle(wav, uint32_t(int16_t(8000.0 * std::sin(i * 0.3))), 2);
    return wav;
}

void WriteSeeds(const std::string& folder)
{
    if (!IsEmptyCorpusFolder(folder))
        return;
    const struct
    {
        const char* name;
        int stream;
    } seeds[] = {{"/seed-decoded", 0}, {"/seed-compressed", 1}};
    for (const auto& seed : seeds)
    {
        AudioClip* clip = Object::Produce<AudioClip>();
        clip->SetName("Seed");
        clip->SetAudioData(SeedWav(64), kAudioTypeWAV, 0, false, seed.stream);
        dynamic_array<UInt8> bytes;
        {
            MemoryCacheWriter sink(bytes);
            StreamWriteTransfer writer;
            writer.SetupWrite(sink, 0);
            clip->VirtualTransfer(writer);
            writer.CompleteWriting();
        }
        WriteSeedFile(folder + seed.name, bytes.data(), bytes.size());
        DestroySingleObject(clip);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsoleStream(std::fopen("/dev/null", "w"));
    InitializeClassesWithoutEngine(&RegisterAudioClasses);
    AudioManager::SetManualMixing(true);
    AudioManager* manager = Object::Produce<AudioManager>();
    manager->Reset();
    SetManagerInContext(ManagerContext::kAudioManager, manager);
    manager->FinishLoading(kDefaultFinishLoading);
    for (int i = 1; i < *argc; i++)
        if ((*argv)[i][0] != '-')
            WriteSeeds((*argv)[i]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dynamic_array<UInt8> bytes;
    bytes.assign(data, data + size);
    AudioClip* clip = Object::Produce<AudioClip>();
    {
        MemoryCacheReader source(bytes);
        StreamReadTransfer reader;
        reader.SetupRead(source, 0, bytes.size(), 0);
        clip->VirtualTransfer(reader);
        reader.End();
    }
    clip->FinishLoading(kDidLoadFromDisk);
    std::vector<float> samples(256);
    const int channels = clip->GetChannelCount();
    if (channels > 0 && channels <= 8)
        clip->GetData(samples.data(), unsigned(samples.size() / size_t(channels)), 3);
    FMOD::Channel channel = clip->CreateChannel();
    if (channel)
    {
        channel.setPaused(false);
        GetAudioManager().MixForTests(512);
        channel.stop();
    }
    DestroySingleObject(clip);
    return 0;
}
