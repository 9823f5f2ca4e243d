/*
 * Checks what handles answer once the thing behind them is gone: a channel that was stopped, ran
 * out or was stolen, a released sound or group, or a voice from before a close. Manual mixing lets
 * a test choose the exact frame at which a sound ends. Each stale handle must give the
 * invalid-handle error, and its calls must not touch a newer voice. The published error texts are
 * checked as well.
 */
#include "Platform/AudioKit/Tests/AudioKitFixtures.h"

#include <gtest/gtest.h>

namespace
{
// A constant mono signal: the mixed level can be read from a single sample, whatever the position.
FMOD::Sound* MakeDC(ManualAudioSystem& s, int frames, float value = 0.5f)
{
    return s.Create(MakeWavBytes(std::vector<float>(frames, value), 1, 44100, kAudioFormatPCMFloat),
                    kAudioMode2D);
}

// Every channel call answers 36 on a stale handle.
void ExpectStale(FMOD::Channel channel)
{
    // Targets for the getters; only the result codes are checked, not what is written here.
    bool flag = false;
    unsigned position = 0;
    void* data = nullptr;
    EXPECT_EQ(kAudioKitErrInvalidHandle, channel.isPlaying(&flag));
    EXPECT_EQ(kAudioKitErrInvalidHandle, channel.getPaused(&flag));
    EXPECT_EQ(kAudioKitErrInvalidHandle, channel.setPaused(false));
    EXPECT_EQ(kAudioKitErrInvalidHandle, channel.setVolume(1));
    EXPECT_EQ(kAudioKitErrInvalidHandle, channel.getPosition(&position, kAudioTimeUnitPCM));
    EXPECT_EQ(kAudioKitErrInvalidHandle, channel.getUserData(&data));
    EXPECT_EQ(kAudioKitErrInvalidHandle, channel.stop());
}
} // namespace

TEST(AudioKitHandles, StoppedFinishedAndStolenChannelsAnswerInvalidHandle)
{
    ManualAudioSystem s;
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    // 300 frames outlast one mix of 256 but not two, which pins the end of the sound to the second
    // mix.
    FMOD::Sound* shortSound = MakeDC(s, 300);
    FMOD::Sound* longSound = MakeDC(s, 100000);

    FMOD::Channel stopped = s.Play(longSound);
    EXPECT_EQ(kAudioKitOK, stopped.stop());
    ExpectStale(stopped);

    FMOD::Channel finished = s.Play(shortSound);
    bool playing = false;
    s.Mix(256);
    // 256 of the 300 frames are used, so the voice still has 44 to play.
    EXPECT_EQ(kAudioKitOK, finished.isPlaying(&playing));
    EXPECT_TRUE(playing);
    s.Mix(256);
    ExpectStale(finished);

    // The stale handle's slot is reused: its calls never reach the new voice.
    FMOD::Channel reused = s.Play(longSound);
    // Fully left keeps the whole 0.5 in the left sample; centred it would be about 0.354.
    EXPECT_EQ(kAudioKitOK, reused.setPan(-1));
    EXPECT_EQ(kAudioKitErrInvalidHandle, stopped.setVolume(0));
    EXPECT_EQ(kAudioKitErrInvalidHandle, finished.setVolume(0));
    std::vector<float> out = s.Mix(64);
    // Had either stale setVolume(0) reached the new voice, this sample would be silent.
    EXPECT_FLOAT_EQ(0.5f, out[0]);
}

// The system is initialised with 100 channels, so a further play must take one from a less
// important voice. A larger priority number means less important.
TEST(AudioKitHandles, A101stPlayStealsTheLeastImportantChannel)
{
    ManualAudioSystem s;
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    FMOD::Sound* sound = MakeDC(s, 1000);
    std::vector<FMOD::Channel> channels;
    for (int i = 0; i < 100; ++i)
    {
        // Nothing is mixed in this test, so no voice can end by itself; a lost handle can only
        // come from stealing.
        channels.push_back(s.Play(sound, true));
        // Priorities 0..99 except channel 37, the least important (200).
        EXPECT_EQ(kAudioKitOK, channels.back().setPriority(i == 37 ? 200 : i));
    }
    // The new play has the default priority 128. Channel 37 with 200 is the only one less
    // important, as the others stop at 99.
    FMOD::Channel extra = s.Play(sound, true);
    ASSERT_TRUE((bool)extra);
    bool playing = false;
    EXPECT_EQ(kAudioKitErrInvalidHandle, channels[37].isPlaying(&playing));
    for (int i = 0; i < 100; ++i)
    {
        if (i != 37)
        {
            EXPECT_EQ(kAudioKitOK, channels[i].isPlaying(&playing)) << i;
        }
    }
    EXPECT_EQ(kAudioKitOK, extra.isPlaying(&playing));

    // Now every channel is more important than a new play (default 128): none is stolen.
    EXPECT_EQ(kAudioKitOK, extra.setPriority(5));
    FMOD::Channel refused;
    // Calls the system directly because Play expects success. The least important voice now has
    // 99, still ahead of the new play's 128.
    EXPECT_EQ(kAudioKitErrNoFreeChannel, s->playSound(sound, true, &refused));
    EXPECT_FALSE((bool)refused);
    for (int i = 0; i < 100; ++i)
    {
        if (i != 37)
        {
            EXPECT_EQ(kAudioKitOK, channels[i].isPlaying(&playing)) << i;
        }
    }
}

// The object pointers are used after release on purpose: the kit has to recognise them as dead and
// answer with an error.
TEST(AudioKitHandles, ReleasedObjectsAnswerInvalidHandle)
{
    ManualAudioSystem s;
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    FMOD::Sound* sound = MakeDC(s, 1000);
    FMOD::Channel channel = s.Play(sound);
    EXPECT_EQ(kAudioKitOK, sound->release());
    unsigned length = 0;
    bool playing;
    EXPECT_EQ(kAudioKitErrInvalidHandle, sound->getLength(&length, kAudioTimeUnitPCM));
    // Releasing a sound also ends the channels that play it.
    EXPECT_EQ(kAudioKitErrInvalidHandle, channel.isPlaying(&playing));
    FMOD::Channel none;
    EXPECT_EQ(kAudioKitErrInvalidHandle, s->playSound(sound, false, &none));

    FMOD::ChannelGroup* group = nullptr;
    ASSERT_EQ(kAudioKitOK, s->createChannelGroup("g", &group));
    EXPECT_EQ(kAudioKitOK, group->release());
    EXPECT_EQ(kAudioKitErrInvalidHandle, group->setVolume(1));
    // The refused play left this handle without a voice, and such a handle answers just like a
    // stale one.
    EXPECT_EQ(kAudioKitErrInvalidHandle, none.stop());
}

TEST(AudioKitHandles, ErrorTextsArePublished)
{
    EXPECT_STREQ("Unsupported file or audio format.", AudioKitErrorString(kAudioKitErrFormat));
    EXPECT_STREQ("An invalid object handle was used.", AudioKitErrorString(kAudioKitErrInvalidHandle));
    // Codes beyond either end of the table get the fallback text.
    EXPECT_STREQ("Unknown error.", AudioKitErrorString(9999));
    EXPECT_STREQ("Unknown error.", AudioKitErrorString(-1));
}

TEST(AudioKitHandles, HandlesFromBeforeACloseStayStale)
{
    ManualAudioSystem s;
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    FMOD::Channel before = s.Play(MakeDC(s, 1000));
    ASSERT_EQ(kAudioKitOK, s->close());
    // The same system object is started again with the arguments the fixture used, so the new
    // voice could land in the place of the old one.
    ASSERT_EQ(kAudioKitOK, s->init(100, 0, nullptr));
    FMOD::Channel after = s.Play(MakeDC(s, 1000));
    bool playing;
    EXPECT_EQ(kAudioKitOK, after.isPlaying(&playing));
    EXPECT_EQ(kAudioKitErrInvalidHandle, before.isPlaying(&playing));
    // The two handles must differ even if both name the same slot; otherwise the old one would
    // control the new voice.
    EXPECT_FALSE(before == after);
}
