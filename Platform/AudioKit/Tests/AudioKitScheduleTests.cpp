/*
 * Checks start times, pausing, looping, seeking and resampling to the exact frame. The tests mix
 * by hand, so a call to Mix advances the clock by a known number of frames and no sleeping is
 * needed. Voices are mono and mostly panned hard left, which lets the left output be compared
 * directly with the source samples. Where a setting must hold from the first frame, the channel
 * starts paused, is set up and is then released.
 */
#include "Platform/AudioKit/Tests/AudioKitFixtures.h"

#include <gtest/gtest.h>

namespace
{
// A mono float sound whose frame i holds (i + 1) / 4096: every frame tells where it came from.
std::vector<float> RampFrames(int frames)
{
    // Dividing by a power of two keeps these values exact in a float, so they can be compared with
    // ASSERT_EQ. Frame 0 holds 1/4096 and not 0, which tells it apart from silence.
    return MakeAudioFrames(1, frames, [](int f, int) { return (float)(f + 1) / 4096.0f; });
}

FMOD::Sound* MakeMono(ManualAudioSystem& s, const std::vector<float>& frames)
{
    // Stored as float so that no sample is rounded to an integer depth on its way to the mixer.
    return s.Create(MakeWavBytes(frames, 1, 44100, kAudioFormatPCMFloat), kAudioMode2D);
}

// The left channel (a mono voice panned hard left is heard there at full gain, exactly).
std::vector<float> Left(const std::vector<float>& stereo)
{
    std::vector<float> out(stereo.size() / 2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = stereo[i * 2];
    return out;
}
} // namespace

TEST(AudioKitSchedule, DelayStartsAtTheExactDSPClockSample)
{
    ManualAudioSystem s(kAudioOutputNoSound, 512);
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    FMOD::Sound* sound = MakeMono(s, std::vector<float>(10000, 0.5f));
    // 700 is not a multiple of the 512 given above, so the clock must count frames and not whole
    // blocks.
    s.Mix(700);
    unsigned high = 0, low = 0;
    ASSERT_EQ(kAudioKitOK, s->getDSPClock(&high, &low));
    EXPECT_EQ(0u, high);
    EXPECT_EQ(700u, low);

    FMOD::Channel channel = s.Play(sound, true);
    channel.setPan(-1);
    const unsigned start = low + 1234; // inside the third block from here, off its edge
    // The delay is an absolute clock value, here 700 + 1234 = 1934, not a distance from now. It is
    // set while the channel is paused; otherwise the sound could start before the delay applies.
    ASSERT_EQ(kAudioKitOK, channel.setDelay(kAudioDelayDSPClockStart, 0, start));
    ASSERT_EQ(kAudioKitOK, channel.setPaused(false));
    std::vector<float> left = Left(s.Mix(3000));
    for (unsigned i = 0; i < 1234; ++i)
        ASSERT_EQ(0.0f, left[i]) << i;
    for (unsigned i = 1234; i < 3000; ++i)
        ASSERT_EQ(0.5f, left[i]) << i;
    unsigned position = 0;
    channel.getPosition(&position, kAudioTimeUnitPCM);
    // The position counts only frames played since the delayed start: 3000 - 1234 = 1766.
    EXPECT_EQ(3000u - 1234u, position);
}

TEST(AudioKitSchedule, PauseAndResumeKeepThePosition)
{
    ManualAudioSystem s;
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    const std::vector<float> ramp = RampFrames(4000);
    FMOD::Channel channel = s.Play(MakeMono(s, ramp));
    channel.setPan(-1);
    s.Mix(500);
    ASSERT_EQ(kAudioKitOK, channel.setPaused(true));
    // The mixer still delivers 300 frames while the channel is paused, but they are silent and the
    // position stays at 500.
    std::vector<float> paused = Left(s.Mix(300));
    for (float v : paused)
        ASSERT_EQ(0.0f, v);
    unsigned position = 0;
    channel.getPosition(&position, kAudioTimeUnitPCM);
    EXPECT_EQ(500u, position);
    bool isPaused = false;
    channel.getPaused(&isPaused);
    EXPECT_TRUE(isPaused);

    ASSERT_EQ(kAudioKitOK, channel.setPaused(false));
    // The first resumed frame must be ramp[500], that is 501/4096: nothing skipped, repeated or
    // faded in.
    std::vector<float> resumed = Left(s.Mix(200));
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(ramp[500 + i], resumed[i]) << i;
}

TEST(AudioKitSchedule, ALoopingSoundPlaysOnAcrossItsEnd)
{
    ManualAudioSystem s;
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    const std::vector<float> ramp = RampFrames(300);
    FMOD::Channel channel = s.Play(MakeMono(s, ramp), true);
    channel.setPan(-1);
    ASSERT_EQ(kAudioKitOK, channel.setMode(kAudioModeLoopNormal));
    channel.setPaused(false);
    // 1000 frames are three full passes of 300 and 100 more. Output frame 300 must be ramp[0]
    // again, with no gap at the seam.
    std::vector<float> left = Left(s.Mix(1000));
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(ramp[i % 300], left[i]) << i;
    unsigned position = 0;
    channel.getPosition(&position, kAudioTimeUnitPCM);
    EXPECT_EQ(1000u % 300u, position);

    // Loop off again: it ends at the end of the sound.
    channel.setMode(kAudioModeLoopOff);
    // The channel stands at frame 100, so 200 frames are left and mixing 300 runs past the end.
    s.Mix(300);
    bool playing;
    EXPECT_EQ(kAudioKitErrInvalidHandle, channel.isPlaying(&playing));

    // A sound's own mode is what its channels start with.
    FMOD::Sound* looping = s.Create(MakeWavBytes(ramp, 1, 44100, kAudioFormatPCMFloat), kAudioModeLoopNormal);
    unsigned mode = 0;
    ASSERT_EQ(kAudioKitOK, looping->setMode(kAudioModeLoopOff));
    looping->getMode(&mode);
    EXPECT_EQ(kAudioModeLoopOff, mode & (kAudioModeLoopOff | kAudioModeLoopNormal));
    // setMode was given only a loop flag, yet the flag for opening from memory is still set: the
    // other mode bits survive.
    EXPECT_TRUE(mode & kAudioModeOpenMemory);
    FMOD::Channel once = s.Play(looping);
    // 400 frames exceed the 300 of the sound, so a channel that still looped would be alive here.
    s.Mix(400);
    EXPECT_EQ(kAudioKitErrInvalidHandle, once.isPlaying(&playing));
}

TEST(AudioKitSchedule, SetPositionMovesAndFrequencyResamples)
{
    ManualAudioSystem s;
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    const std::vector<float> ramp = RampFrames(4000);
    FMOD::Channel channel = s.Play(MakeMono(s, ramp), true);
    channel.setPan(-1);
    ASSERT_EQ(kAudioKitOK, channel.setPosition(1000, kAudioTimeUnitPCM));
    // The sound has 4000 frames, so 3999 is the last valid position. The refused call must leave
    // the channel at 1000, where the comparison below starts.
    EXPECT_EQ(kAudioKitErrInvalidArgument, channel.setPosition(4000, kAudioTimeUnitPCM));
    // Half speed: every other output frame falls halfway between two source frames.
    ASSERT_EQ(kAudioKitOK, channel.setFrequency(22050));
    channel.setPaused(false);
    std::vector<float> left = Left(s.Mix(100));
    for (int i = 0; i < 100; ++i)
    {
        // Output frame 3, for example, lies between source frames 1001 and 1002 and takes half of
        // each.
        const int at = 1000 + i / 2;
        const float expected = i % 2 == 0 ? ramp[at] : ramp[at] + (ramp[at + 1] - ramp[at]) * 0.5f;
        ASSERT_FLOAT_EQ(expected, left[i]) << i;
    }

    // A negative frequency plays backwards, to the start.
    FMOD::Channel backwards = s.Play(MakeMono(s, ramp), true);
    backwards.setPan(-1);
    backwards.setPosition(100, kAudioTimeUnitPCM);
    // The sound's own rate with the sign turned: each output frame falls on a source frame, so the
    // comparison can be exact.
    backwards.setFrequency(-44100);
    // The first channel is still playing and would be mixed into the output that is compared
    // below.
    channel.stop();
    backwards.setPaused(false);
    std::vector<float> reversed = Left(s.Mix(200));
    // Both ends count: frames 100 down to 0 make 101 output frames, then silence follows and the
    // handle turns invalid.
    for (int i = 0; i <= 100; ++i)
        ASSERT_EQ(ramp[100 - i], reversed[i]) << i;
    for (int i = 101; i < 200; ++i)
        ASSERT_EQ(0.0f, reversed[i]) << i;
    bool playing;
    EXPECT_EQ(kAudioKitErrInvalidHandle, backwards.isPlaying(&playing));
}
