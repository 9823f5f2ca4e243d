/*
 * Checks audio clips from their settings to their samples: the creation mode they ask for, the
 * pool behind streamed clips, sample access that wraps at the end, and the refusal of clips whose
 * channel count or rate is unusable. Tests that need a clip first build an AudioWorld, which must
 * outlive the clips; clips made with Object::Produce are destroyed by the test itself. Broken
 * headers are made by patching bytes of a valid WAV. Refusals are checked by the return value, the
 * log and, for reads, a buffer that must keep its old contents.
 */
#include "Platform/AudioKit/Tests/AudioKitFixtures.h"
#include "Runtime/Audio/AudioConversion.h"
#include "Runtime/Audio/Tests/AudioTestSupport.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
// Bits expected in the mode of both stored and script-made clips, whatever their load mode or
// type.
const unsigned kCommonModeBits = kAudioModeLoopNormal | kAudioModeMPEGSearch | kAudioMode3DCustomRolloff;

// Load mode 1 splits by type: Ogg Vorbis becomes a stream, while the other two types tried stay
// compressed samples in memory.
TEST(AudioClip, CreationModesFollowTheStoredSettings)
{
    AudioWorld world;
    struct Case
    {
        int stream;
        int type;
        bool threeD;
        unsigned mode;
    } cases[] = {
        {0, kAudioTypeWAV, true, kAudioMode3D | kAudioModeSoftware | kAudioModeOpenMemory},
        {1, kAudioTypeWAV, false,
         kAudioMode2D | kAudioModeSoftware | kAudioModeOpenMemory | kAudioModeCreateCompressedSample},
        {1, 13, false,
         kAudioMode2D | kAudioModeSoftware | kAudioModeOpenMemory | kAudioModeCreateCompressedSample},
        {1, kAudioTypeOggVorbis, false,
         kAudioMode2D | kAudioModeSoftware | kAudioModeOpenMemory | kAudioModeCreateStream},
        // Without a resource file a clip streamed from one is decoded in memory.
        {2, kAudioTypeOggVorbis, true, kAudioMode3D | kAudioModeSoftware | kAudioModeOpenMemory},
    };
    for (const Case& c : cases)
    {
        AudioClip* clip = Object::Produce<AudioClip>();
        // Only the mode is compared, so three arbitrary bytes do as data.
        clip->SetAudioData({1, 2, 3}, c.type, 0, c.threeD, c.stream);
        EXPECT_EQ(clip->GetMode(), kCommonModeBits | c.mode) << c.stream << " " << c.type;
        DestroySingleObject(clip);
    }
    // A script-made clip opens as a user sound, and its stream flag adds just the stream bit.
    for (bool stream : {true, false})
    {
        AudioClip* clip = Object::Produce<AudioClip>();
        clip->InitUserClip("Script", 1000, 1, 44100, false, stream);
        EXPECT_EQ(clip->GetMode(), kCommonModeBits | kAudioMode2D | kAudioModeSoftware | kAudioModeOpenUser |
                                       (stream ? kAudioModeCreateStream : 0u));
        EXPECT_EQ(clip->IsStream(), stream);
        DestroySingleObject(clip);
    }
}

// Sources playing one streamed clip at the same time need an entry each. The pool already holds
// one before any source plays, so three sources bring it to 3, not 4.
TEST(AudioClip, ThreeSourcesOnOneStreamClipHoldThreePoolEntries)
{
    AudioWorld world;
    // Ogg data with load mode 1, the combination that gives a stream.
    AudioClip& clip = world.MakeOggClip(MakeSineFrames(1, 44100, 440, 44100, 0.5f), 1, 44100, 1);
    ASSERT_TRUE(clip.IsStream());
    EXPECT_EQ(clip.GetStreamPoolSize(), 1u);
    std::vector<AudioSource*> sources;
    for (const char* name : {"A", "B", "C"})
    {
        AudioSource& source = world.Add<AudioSource>(world.Make(name));
        source.SetAudioClip(&clip);
        source.Play();
        sources.push_back(&source);
    }
    world.UpdateAndMix(2048);
    EXPECT_EQ(clip.GetStreamPoolSize(), 3u);
    for (AudioSource* source : sources)
        EXPECT_TRUE(source->IsPlaying());
    // A stream refuses sample access.
    ScopedLogCapture log;
    // The 7s are markers: a refused read must leave them in place.
    float data[2] = {7, 7};
    EXPECT_FALSE(clip.GetData(data, 1, 0));
    EXPECT_FALSE(clip.SetData(data, 1, 0));
    EXPECT_TRUE(log.Contains("Cannot get data from streamed sample"));
    EXPECT_TRUE(log.Contains("Cannot set data on streamed sample"));
    EXPECT_EQ(data[0], 7.0f);
}

// Offsets and counts are in frames, while the buffers hold interleaved samples, two per frame
// here. A region that runs past the last frame continues at frame 0, for reading and writing
// alike.
TEST(AudioClip, GetAndSetDataWrapPastTheEndOfTheClip)
{
    AudioWorld world;
    // Stereo 16-bit, 1000 frames: left = frame / 1024, right = -frame / 1024.
    AudioClip& clip = world.MakeClip(
        MakeAudioFrames(2, 1000, [](int f, int c) { return (c ? -1.0f : 1.0f) * float(f) / 1024.0f; }), 2,
        44100, 2);
    ASSERT_EQ(clip.GetChannelCount(), 2);
    std::vector<float> all(2000);
    ASSERT_TRUE(clip.GetData(all.data(), 1000, 0));
    // The WAV holds 16-bit samples: one step of 2^-15.
    EXPECT_NEAR(all[2 * 999], 999.0f / 1024.0f, 4e-5f);
    // The tolerance lies just above one step, about 3.05e-5, so a value one step off passes and
    // one two steps off fails.
    EXPECT_NEAR(all[2 * 999 + 1], -999.0f / 1024.0f, 4e-5f);

    std::vector<float> region(400);
    ASSERT_TRUE(clip.GetData(region.data(), 200, 900));
    for (int i = 0; i < 200; ++i)
    {
        // Frames 900 to 999 come first, then 0 to 99: i = 150 gives 1050 % 1000 = 50.
        const int frame = (900 + i) % 1000;
        ASSERT_NEAR(region[2 * size_t(i)], float(frame) / 1024.0f, 4e-5f) << i;
    }
    std::vector<float> written(400, 0.25f);
    ASSERT_TRUE(clip.SetData(written.data(), 200, 900));
    ASSERT_TRUE(clip.GetData(all.data(), 1000, 0));
    for (int frame = 0; frame < 1000; ++frame)
    {
        // The same wrapped region as the read above; the 800 frames from 100 to 899 must keep
        // their old values, which shows that the write touched nothing else.
        const bool inside = frame >= 900 || frame < 100;
        ASSERT_NEAR(all[2 * size_t(frame)], inside ? 0.25f : float(frame) / 1024.0f, 4e-5f) << frame;
    }
    ScopedLogCapture log;
    EXPECT_FALSE(clip.GetData(region.data(), 10, -1));
    EXPECT_FALSE(clip.SetData(written.data(), 10, -5));
    // One message from the read and one from the write.
    EXPECT_EQ(log.CountContaining("refused a negative offset"), 2u);
}

// Each value goes to the integer format and back. Full scale is 2^(bits - 1), which the positive
// side cannot hold: 1.0 in 8 bits would be 128, so it is stored as 127 and reads back as 127/128,
// while -1.0 fits exactly as -128.
TEST(AudioClip, ConversionsSaturateBeforeTheIntegerStores)
{
    struct Case
    {
        int format;
        float value;
        // Not compared for the float format, which keeps 1.75 unclamped.
        int64_t stored;
        float readBack;
    } cases[] = {
        {kAudioFormatPCM8, 1.0f, 127, 127.0f / 128.0f},
        {kAudioFormatPCM8, -1.0f, -128, -1.0f},
        {kAudioFormatPCM8, 0.5f, 64, 0.5f},
        {kAudioFormatPCM16, 1.0f, 32767, 32767.0f / 32768.0f},
        {kAudioFormatPCM16, -2.0f, -32768, -1.0f},
        {kAudioFormatPCM16, -0.50001f, -16384, -0.5f},
        {kAudioFormatPCM24, 1.5f, 8388607, 8388607.0f / 8388608.0f},
        {kAudioFormatPCM24, -1.0f, -8388608, -1.0f},
        {kAudioFormatPCM32, 1.0f, 2147483647, 1.0f},
        {kAudioFormatPCM32, -3.0f, -2147483647 - 1, -1.0f},
        {kAudioFormatPCMFloat, 1.75f, 0, 1.75f},
    };
    for (const Case& c : cases)
    {
        uint8_t bytes[4] = {};
        ASSERT_TRUE(ConvertFloatToSamples(&c.value, c.format, 1, bytes));
        if (c.format != kAudioFormatPCMFloat)
        {
            // The integer formats' values double as their bytes per sample, which this loop relies
            // on; the float format is kept out by the condition above.
            const int size = c.format;
            int64_t stored = 0;
            // Puts the value together low byte first.
            for (int i = 0; i < size; ++i)
                stored |= int64_t(bytes[i]) << (8 * i);
            // Extends the sign by hand: the 8-bit byte 0x80 reads as 128, its top bit is set, and
            // 128 - 256 gives -128.
            if (stored & (int64_t(1) << (8 * size - 1)))
                stored -= int64_t(1) << (8 * size);
            EXPECT_EQ(stored, c.stored) << c.format << " " << c.value;
        }
        float back = 0;
        ASSERT_TRUE(ConvertSamplesToFloat(bytes, c.format, 1, &back));
        EXPECT_FLOAT_EQ(back, c.readBack) << c.format << " " << c.value;
    }
    ScopedLogCapture log;
    float value = 0.5f;
    uint8_t bytes[4] = {9, 9, 9, 9};
    // An unknown format is refused before anything is written, so the 9s stay.
    EXPECT_FALSE(ConvertFloatToSamples(&value, 7, 1, bytes));
    EXPECT_EQ(bytes[0], 9);
    EXPECT_TRUE(log.Contains("Conversion from this format NOT supported"));
}

// A script-made and a stored clip must end alike: no sound, no channel, and sample calls that
// return false instead of working with a frame size of zero.
TEST(AudioClip, AClipWithoutChannelsGetsNoSoundAndCopiesNothing)
{
    AudioWorld world;
    ScopedLogCapture log;
    AudioClip* script = Object::Produce<AudioClip>();
    script->InitUserClip("Silent Script", 1000, 0, 44100, false, false);
    EXPECT_EQ(script->GetSound(), nullptr);
    EXPECT_EQ(log.CountContaining("'Silent Script'"), 1u);

    // A stored WAV whose header claims no channels.
    std::vector<uint8_t> wav = MakeWavBytes(MakeSineFrames(1, 100, 440, 44100, 0.5f), 1, 44100, 2);
    // The channel count is the 16-bit field at byte 22, after the RIFF header (12 bytes), the
    // chunk name and size (8) and the format tag (2).
    wav[22] = wav[23] = 0;
    AudioClip* stored = Object::Produce<AudioClip>();
    stored->SetName("Silent Stored");
    stored->SetAudioData(std::vector<UInt8>(wav.begin(), wav.end()), kAudioTypeWAV, 0, false, 0);
    stored->FinishLoading(kDefaultFinishLoading);
    EXPECT_EQ(stored->GetSound(), nullptr);

    for (AudioClip* clip : {script, stored})
    {
        // Cleared for each clip, so the count of 2 covers just its own read and write.
        log.Clear();
        float data[4] = {3, 3, 3, 3};
        EXPECT_FALSE(clip->GetData(data, 4, 0));
        EXPECT_FALSE(clip->SetData(data, 4, 0));
        EXPECT_EQ(log.CountContaining("refused, the clip has 0 channels"), 2u) << clip->GetName();
        EXPECT_EQ(data[0], 3.0f);
        EXPECT_FALSE(clip->CreateChannel());
    }
    DestroySingleObject(script);
    DestroySingleObject(stored);
}

// The rate has to be caught before it is converted to int, since converting a float beyond the int
// range is undefined in C++.
TEST(AudioClip, AStoredRateNoIntHoldsGetsNoSound)
{
    AudioWorld world;
    ScopedLogCapture log;
    // INT_MAX Hz: the sound's rate, a float, rounds up past what an int holds.
    std::vector<uint8_t> wav = MakeWavBytes(MakeSineFrames(1, 100, 440, 44100, 0.5f), 1, 44100, 2);
    wav[24] = wav[25] = wav[26] = 0xff;
    // The rate is stored low byte first in bytes 24 to 27, so this completes 0x7fffffff, or
    // 2147483647. The nearest float is 2147483648, one more than an int can hold.
    wav[27] = 0x7f;
    AudioClip* clip = Object::Produce<AudioClip>();
    clip->SetName("Too Fast");
    clip->SetAudioData(std::vector<UInt8>(wav.begin(), wav.end()), kAudioTypeWAV, 0, false, 0);
    clip->FinishLoading(kDefaultFinishLoading);
    EXPECT_EQ(clip->GetSound(), nullptr);
    EXPECT_EQ(clip->GetFrequency(), 0);
    // Loading, GetSound and GetFrequency together leave a single message, and it gives the rate as
    // 0, not the header's value.
    EXPECT_EQ(log.CountContaining("'Too Fast' has 1 channels at 0 Hz and gets no sound"), 1u);
    DestroySingleObject(clip);
}
} // namespace
