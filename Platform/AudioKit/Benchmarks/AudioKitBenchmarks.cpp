// One second mixed from 100 voices (pitch resampling, 3D gains, two groups), against a plain loop that does
// the same per-sample work on the same data (linear interpolation, one gain per output channel).
#include "Platform/AudioKit/AudioKit.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
const int kRate = 44100;
const int kVoices = 100;
// 44100 frames do not divide evenly by this: one second is 43 full blocks and a last one of 68
// frames.
const unsigned kBlock = 1024;

std::vector<int16_t> BenchTone()
{
    // Two seconds of 330 Hz are exactly 660 periods, so the tone loops without a jump.
    std::vector<int16_t> tone(kRate * 2);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = (int16_t)std::lrint(16000.0 * std::sin(2 * M_PI * 330.0 * i / kRate));
    return tone;
}

// Builds a mono 16-bit PCM WAV: a 44-byte header, then the samples. The 88200 samples of BenchTone
// take 176400 bytes, so the file has 176444 and its RIFF size field says 176436.
std::vector<uint8_t> BenchWav(const std::vector<int16_t>& tone)
{
    std::vector<uint8_t> wav(44 + tone.size() * 2);
    // Writes the low n bytes of v, lowest first, as WAV stores its numbers.
    auto put = [&](size_t at, uint32_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            wav[at + i] = (uint8_t)(v >> (8 * i));
    };
    std::memcpy(wav.data(), "RIFF", 4);
    put(4, (uint32_t)wav.size() - 8, 4);
    std::memcpy(wav.data() + 8, "WAVEfmt ", 8);
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, 1, 2);
    put(24, kRate, 4);
    put(28, kRate * 2, 4);
    put(32, 2, 2);
    put(34, 16, 2);
    std::memcpy(wav.data() + 36, "data", 4);
    put(40, (uint32_t)tone.size() * 2, 4);
    std::memcpy(wav.data() + 44, tone.data(), tone.size() * 2);
    return wav;
}

double BenchPitch(int i)
{
    // Runs from 0.8 for voice 0 to 1.196 for voice 99, so nearly every voice reads between samples
    // and has to interpolate.
    return 0.8 + 0.4 * i / kVoices;
}

void BM_MixerOneSecond100Voices(benchmark::State& state)
{
    const std::vector<uint8_t> wav = BenchWav(BenchTone());
    FMOD::System* system = nullptr;
    FMOD_System_Create(&system);
    system->setOutput(kAudioOutputNoSound);
    // Output, manual mixing and buffer size have to be set before init, which locks them. Manual
    // mixing keeps the mixer thread from running, so the measured loop does all the mixing itself.
    system->setManualMixing(true);
    system->setDSPBufferSize(kBlock, 4);
    system->init(kVoices, 0, nullptr);
    FMOD_CREATESOUNDEXINFO info;
    info.length = (unsigned)wav.size();
    FMOD::Sound* sound = nullptr;
    // Looping keeps all voices sounding however many seconds the benchmark mixes.
    system->createSound(reinterpret_cast<const char*>(wav.data()),
                        kAudioModeOpenMemory | kAudioMode3D | kAudioModeLoopNormal, &info, &sound);
    FMOD::ChannelGroup* groups[2] = {};
    system->createChannelGroup("a", &groups[0]);
    system->createChannelGroup("b", &groups[1]);
    groups[0]->setVolume(0.5f);
    groups[1]->setVolume(0.7f);
    for (int i = 0; i < kVoices; ++i)
    {
        FMOD::Channel channel;
        // Started paused, so that position, pitch and group are in place before the voice is first
        // mixed.
        system->playSound(sound, true, &channel);
        const float angle = (float)(2 * M_PI * i / kVoices);
        // The voices stand on circles of radius 2 to 8 around the origin, inside the distance
        // range of 1 to 50 set below, with speeds of 0 to 4.
        FMOD::Vector position{std::cos(angle) * (2 + i % 7), 0, std::sin(angle) * (2 + i % 7)};
        FMOD::Vector velocity{0, 0, (float)(i % 5)};
        channel.set3DAttributes(&position, &velocity);
        channel.set3DMinMaxDistance(1, 50);
        channel.setFrequency((float)(kRate * BenchPitch(i)));
        channel.setChannelGroup(groups[i % 2]);
        channel.setPaused(false);
    }
    std::vector<float> out(kRate * 2);
    for (auto _ : state)
    {
        system->mixSamples(kRate, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    // The rate is 100 voices times iterations over elapsed time. As one iteration mixes one second
    // of sound, this is the number of voices a core can mix in real time: 50 ms an iteration gives
    // 2000.
    state.counters["voices_per_core"] =
        benchmark::Counter(kVoices, benchmark::Counter::kIsIterationInvariantRate);
    system->release();
}
BENCHMARK(BM_MixerOneSecond100Voices)->Unit(benchmark::kMillisecond);

void BM_PlainLoopOneSecond100Voices(benchmark::State& state)
{
    const std::vector<int16_t> tone = BenchTone();
    const int64_t length = (int64_t)tone.size();
    std::vector<double> positions(kVoices, 0.0);
    std::vector<float> gainLeft(kVoices), gainRight(kVoices);
    for (int i = 0; i < kVoices; ++i)
    {
        // Left runs from 0.3 to 0.696 and right from 0.7 to 0.304, so each voice has its own pair
        // of gains.
        gainLeft[i] = 0.3f + 0.004f * i;
        gainRight[i] = 0.7f - 0.004f * i;
    }
    std::vector<float> out(kRate * 2);
    for (auto _ : state)
    {
        std::fill(out.begin(), out.end(), 0.0f);
        // Works block by block and voice by voice inside each, so memory is visited in blocks of
        // the length the mixer is given.
        for (int start = 0; start < kRate; start += kBlock)
        {
            const int count = std::min<int>(kBlock, kRate - start);
            for (int v = 0; v < kVoices; ++v)
            {
                const double step = BenchPitch(v);
                double pos = positions[v];
                float* o = out.data() + start * 2;
                for (int f = 0; f < count; ++f)
                {
                    // One subtraction is enough, because a step is below 1.2 frames and the tone
                    // is 88200 long.
                    if (pos >= (double)length)
                        pos -= (double)length;
                    const int64_t i0 = (int64_t)pos;
                    // The neighbour of the last sample, 88199, is sample 0, which makes the
                    // interpolation run across the loop point.
                    const int64_t i1 = i0 + 1 < length ? i0 + 1 : 0;
                    const float frac = (float)(pos - (double)i0);
                    const float s0 = tone[i0] * (1.0f / 32768.0f), s1 = tone[i1] * (1.0f / 32768.0f);
                    const float s = s0 + (s1 - s0) * frac;
                    o[f * 2] += s * gainLeft[v];
                    o[f * 2 + 1] += s * gainRight[v];
                    pos += step;
                }
                // Kept for the next block and the next iteration, so the voice goes on where it
                // stopped.
                positions[v] = pos;
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices_per_core"] =
        benchmark::Counter(kVoices, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PlainLoopOneSecond100Voices)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
