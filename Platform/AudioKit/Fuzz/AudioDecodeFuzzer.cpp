// The audio kit's WAV and Ogg Vorbis decoders over arbitrary bytes. The first byte picks the road: decoded
// into memory, kept compressed, or streamed, each from memory or from a range of a file (the bytes placed
// between others); what is created is played and mixed for a while.
#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
FMOD::System* TheFuzzSystem()
{
    static FMOD::System* system = []
    {
        FMOD::System* s = nullptr;
        if (FMOD_System_Create(&s) != kAudioKitOK || s->setOutput(kAudioOutputNoSound) != kAudioKitOK ||
            s->setManualMixing(true) != kAudioKitOK || s->init(100, 0, nullptr) != kAudioKitOK)
            abort();
        return s;
    }();
    return system;
}

const std::string& FuzzFilePath()
{
    static const std::string path = "/tmp/audio-decode-fuzz-" + std::to_string(getpid()) + ".bin";
    return path;
}
} // namespace

// Beside the committed seeds, each of them with its numbers at their limits, at every byte.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WriteExtremeSeedsOfArguments(*argc, *argv, {"wav-pcm16", "wav-float-loop", "ogg-decoded"}, 1, 64, true);
    std::atexit([] { std::remove(FuzzFilePath().c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Vorbis packets of a few bits each decode to thousands of frames: the input stays small enough for
    // what it declares to fit in memory.
    if (size < 2 || size > 16384)
        return 0;
    FMOD::System* system = TheFuzzSystem();
    const uint8_t road = data[0];
    const uint8_t* bytes = data + 1;
    const unsigned length = (unsigned)(size - 1);
    const unsigned modes[3] = {0u, kAudioModeCreateCompressedSample, kAudioModeCreateStream};
    const unsigned mode = modes[road % 3] | kAudioMode2D | ((road & 0x10) ? kAudioModeLoopNormal : 0u);

    FMOD_CREATESOUNDEXINFO info;
    FMOD::Sound* sound = nullptr;
    if (road & 0x80)
    {
        const unsigned before = road & 0x0f;
        FILE* f = std::fopen(FuzzFilePath().c_str(), "wb");
        if (!f)
            abort();
        std::vector<uint8_t> padding(before + 7, 0xEE);
        std::fwrite(padding.data(), 1, before, f);
        std::fwrite(bytes, 1, length, f);
        std::fwrite(padding.data(), 1, 7, f);
        std::fclose(f);
        info.fileOffset = before;
        info.length = length;
        system->createSound(FuzzFilePath().c_str(), mode, &info, &sound);
    }
    else
    {
        info.length = length;
        system->createSound(reinterpret_cast<const char*>(bytes), mode | kAudioModeOpenMemory, &info, &sound);
    }
    if (!sound)
        return 0;
    unsigned frames = 0;
    sound->getLength(&frames, kAudioTimeUnitPCM);
    void *p1 = nullptr, *p2 = nullptr;
    unsigned l1 = 0, l2 = 0;
    if (sound->lock(length / 2, length, &p1, &p2, &l1, &l2) == kAudioKitOK)
    {
        volatile uint8_t sink = 0;
        for (unsigned i = 0; i < l1; ++i)
            sink = sink + static_cast<uint8_t*>(p1)[i];
        for (unsigned i = 0; i < l2; ++i)
            sink = sink + static_cast<uint8_t*>(p2)[i];
        sound->unlock(p1, p2, l1, l2);
    }
    FMOD::Channel channel;
    if (system->playSound(sound, false, &channel) == kAudioKitOK)
    {
        channel.setFrequency((float)(8000 + (road & 0x0f) * 6000));
        if (frames > 10)
            channel.setPosition(frames / 3, kAudioTimeUnitPCM);
        system->mixSamples(8192, nullptr);
    }
    sound->release();
    return 0;
}
