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

// A WAV of a short tone: channels, bits per sample (8 or 16) and rate as given.
std::vector<UInt8> SeedWav(int frames, int channels = 1, int bits = 16, uint32_t rate = 22050)
{
    const int frameBytes = channels * bits / 8;
    std::vector<UInt8> wav = {'R', 'I', 'F', 'F'};
    PutLittle(wav, uint32_t(36 + frameBytes * frames), 4);
    for (char c : std::string("WAVEfmt "))
        wav.push_back(UInt8(c));
    PutLittle(wav, 16, 4);
    PutLittle(wav, 1, 2);
    PutLittle(wav, uint32_t(channels), 2);
    PutLittle(wav, rate, 4);
    PutLittle(wav, rate * uint32_t(frameBytes), 4);
    PutLittle(wav, uint32_t(frameBytes), 2);
    PutLittle(wav, uint32_t(bits), 2);
    for (char c : std::string("data"))
        wav.push_back(UInt8(c));
    PutLittle(wav, uint32_t(frameBytes * frames), 4);
    for (int i = 0; i < frames * channels; ++i)
    {
        const double value = std::sin(i * 0.3);
        if (bits == 8)
            PutLittle(wav, uint32_t(128 + int(100.0 * value)), 1);
        else
            PutLittle(wav, uint32_t(int16_t(8000.0 * value)), 2);
    }
    return wav;
}

std::vector<UInt8> WriteClip(AudioClip& clip)
{
    dynamic_array<UInt8> bytes;
    {
        MemoryCacheWriter sink(bytes);
        StreamWriteTransfer writer;
        writer.SetupWrite(sink, 0);
        clip.VirtualTransfer(writer);
        writer.CompleteWriting();
    }
    return std::vector<UInt8>(bytes.begin(), bytes.end());
}

// Clips as the writer gives them: each load mode (decoded, compressed in memory, streamed), 2D and 3D,
// mono and stereo, 8 and 16 bits, an empty one, a type the clip does not take; the decoded one also with
// its fields at their limits.
void WriteSeeds(const std::string& folder)
{
    if (!IsEmptyCorpusFolder(folder))
        return;
    const struct
    {
        const char* name;
        int stream;
        bool threeD;
        int type;
        std::vector<UInt8> data;
    } seeds[] = {
        {"/seed-decoded", 0, false, kAudioTypeWAV, SeedWav(64)},
        {"/seed-compressed", 1, false, kAudioTypeWAV, SeedWav(64)},
        {"/seed-streamed-3d", 2, true, kAudioTypeWAV, SeedWav(48, 2, 16, 44100)},
        {"/seed-8-bit-stereo", 0, true, kAudioTypeWAV, SeedWav(32, 2, 8, 8000)},
        {"/seed-empty", 0, false, kAudioTypeWAV, SeedWav(0)},
        {"/seed-no-data", 1, false, kAudioTypeWAV, {}},
        {"/seed-user-type", 0, false, kAudioTypeUser, SeedWav(16)},
    };
    for (const auto& seed : seeds)
    {
        AudioClip* clip = Object::Produce<AudioClip>();
        clip->SetName("Seed");
        clip->SetAudioData(seed.data, seed.type, 0, seed.threeD, seed.stream);
        const std::vector<UInt8> bytes = WriteClip(*clip);
        WriteSeedFile(folder + seed.name, bytes.data(), bytes.size());
        if (seed.stream == 0 && !seed.threeD && seed.type == kAudioTypeWAV && !seed.data.empty() &&
            seed.data.size() > 44)
            WriteExtremeWordSeeds(folder + seed.name, nullptr, 0, bytes.data(), bytes.size(), 24);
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
