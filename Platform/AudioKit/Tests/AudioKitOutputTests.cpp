/*
 * Exercises a system that mixes on its own thread: the drivers and format it reports, how init
 * fails and can be retried, how the DSP clock and lock behave, and what reaches a WAV file. Device
 * facts are shared state that outlives a single test, so tests set them before creating a system
 * and put the defaults back afterwards. Since mixing runs in real time, tests poll the DSP clock
 * or a channel with short sleeps and a limit instead of expecting an exact frame count.
 */
#include "Platform/AudioKit/Tests/AudioKitFixtures.h"
#include "Platform/Device/DeviceFacts.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace
{
// Device facts with audio lines for one test.
class AudioFactsScope
{
public:
    // Replaces the whole set of facts, so facts outside the audio lines are at their defaults for
    // the scope too.
    explicit AudioFactsScope(std::vector<std::pair<std::string, std::string>> lines)
    {
        DeviceFacts facts;
        facts.audio = std::move(lines);
        SetDeviceFacts(facts);
    }
    // Goes back to default facts, not to those in force before the scope, so an inner scope would
    // also wipe an outer one.
    ~AudioFactsScope() { SetDeviceFacts(DeviceFacts()); }
};

// The caller has to release the system. A failure is recorded with EXPECT because ASSERT cannot be
// used in a function that returns a value.
FMOD::System* CreateSystem()
{
    FMOD::System* system = nullptr;
    EXPECT_EQ(kAudioKitOK, FMOD_System_Create(&system));
    return system;
}

// Waits until the DSP clock passes `frames` (the mixer thread runs in real time).
bool WaitForClock(FMOD::System* system, unsigned frames)
{
    // 500 polls of 10 ms give the mixer at least five seconds; 4096 frames at 44100 Hz need only
    // about 93 ms.
    for (int i = 0; i < 500; ++i)
    {
        unsigned high = 0, low = 0;
        system->getDSPClock(&high, &low);
        // A nonzero high word means the clock is already past anything a 32-bit frame count can
        // name.
        if (high > 0 || low >= frames)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
} // namespace

TEST(AudioKitOutput, DriversAndFormatComeFromTheDeviceFile)
{
    {
        AudioFactsScope facts(std::vector<std::pair<std::string, std::string>>{});
        FMOD::System* system = CreateSystem();
        // The start values differ from the expected ones, so a call that returns OK without
        // writing its result still fails the test.
        int count = -1, driver = -1;
        unsigned caps = 99;
        FMOD_SPEAKERMODE mode = 0;
        EXPECT_EQ(kAudioKitOK, system->getNumDrivers(&count));
        EXPECT_EQ(1, count);
        EXPECT_EQ(kAudioKitOK, system->getDriver(&driver));
        EXPECT_EQ(0, driver);
        EXPECT_EQ(kAudioKitOK, system->getDriverCaps(0, &caps, &mode));
        EXPECT_EQ(0u, caps);
        EXPECT_EQ(kAudioSpeakerModeStereo, mode);
        int rate = 0, channels = 0;
        system->getSoftwareFormat(&rate, &channels, nullptr);
        EXPECT_EQ(44100, rate);
        EXPECT_EQ(2, channels);
        // With one driver the only valid index is 0, so 1 is the first one out of range.
        EXPECT_EQ(kAudioKitErrInvalidArgument, system->getDriverCaps(1, &caps, &mode));
        system->release();
    }
    {
        AudioFactsScope facts(
            {{"drivers", "0"}, {"sampleRate", "48000"}, {"speakerMode", "5"}, {"driverCaps", "3"}});
        FMOD::System* system = CreateSystem();
        int count = -1;
        system->getNumDrivers(&count);
        EXPECT_EQ(0, count);
        // With no drivers even index 0 is out of range.
        EXPECT_EQ(kAudioKitErrInvalidArgument, system->setDriver(0));
        int rate = 0;
        system->getSoftwareFormat(&rate, nullptr, nullptr);
        EXPECT_EQ(48000, rate);
        // The device output needs a driver; the no-sound output does not.
        system->setOutput(kAudioOutputDevice);
        {
            ScopedLogCapture log;
            EXPECT_EQ(kAudioKitErrOutputInit, system->init(100, 0, nullptr));
        }
        // A failed init leaves the system usable: the output can be switched and init tried again
        // on the same object.
        system->setOutput(kAudioOutputNoSound);
        EXPECT_EQ(kAudioKitOK, system->init(100, 0, nullptr));
        system->release();
    }
    {
        // The capture starts before the facts are set and the system is created, so it hears the
        // messages whichever of the two steps logs them.
        ScopedLogCapture log;
        AudioFactsScope facts({{"sampleRate", "22050"}, {"output", "loud"}});
        FMOD::System* system = CreateSystem();
        EXPECT_TRUE(log.Contains("bad device fact 'audio.sampleRate = 22050'"));
        EXPECT_TRUE(log.Contains("bad device fact 'audio.output = loud'"));
        system->release();
    }
}

TEST(AudioKitOutput, TheDeviceFileKeepsItsAudioLinesForTheKit)
{
    DeviceFacts facts;
    // The parser has to drop the "audio." prefix and the trailing comment, keep the order of the
    // audio lines, and leave the frameCount line out of them.
    ASSERT_TRUE(
        ParseDeviceFacts("frameCount = 5\naudio.output = wav # heard in a file\naudio.sampleRate = 48000\n",
                         facts, "Device.txt"));
    const std::vector<std::pair<std::string, std::string>> expected = {{"output", "wav"},
                                                                       {"sampleRate", "48000"}};
    EXPECT_EQ(expected, facts.audio);
    EXPECT_EQ(5, facts.frameCount);
    // Set by hand here, without a scope. An ASSERT between this call and the reset at the end
    // could return early and leave these facts to later tests.
    SetDeviceFacts(facts);
    FMOD::System* system = CreateSystem();
    int rate = 0;
    system->getSoftwareFormat(&rate, nullptr, nullptr);
    EXPECT_EQ(48000, rate);
    system->release();
    SetDeviceFacts(DeviceFacts());
}

TEST(AudioKitOutput, TheDeviceOutputWithoutASoundDeviceFailsInit)
{
    struct stat st;
    // Linux keeps its sound device nodes here. If they exist, init could succeed and the failure
    // expected below would not happen.
    if (stat("/dev/snd", &st) == 0)
        GTEST_SKIP() << "this machine has a sound device";
    AudioFactsScope facts(std::vector<std::pair<std::string, std::string>>{{"output", "device"}});
    FMOD::System* system = CreateSystem();
    ScopedLogCapture log;
    EXPECT_EQ(kAudioKitErrOutputInit, system->init(100, 0, nullptr));
    EXPECT_TRUE(log.Contains("could not open the sound device"));
    FMOD::ChannelGroup* master = nullptr;
    // The master group is available only after a successful init, so the failed one must not leave
    // the system half started.
    EXPECT_EQ(kAudioKitErrNotReady, system->getMasterChannelGroup(&master));
    // The caller's fallback: no sound.
    EXPECT_EQ(kAudioKitOK, system->setOutput(kAudioOutputNoSound));
    EXPECT_EQ(kAudioKitOK, system->init(100, 0, nullptr));
    EXPECT_EQ(kAudioKitOK, system->getMasterChannelGroup(&master));
    system->release();
}

TEST(AudioKitOutput, TheMixerThreadRunsInRealTimeAndTheDSPLockHoldsIt)
{
    AudioFactsScope facts(std::vector<std::pair<std::string, std::string>>{});
    FMOD::System* system = CreateSystem();
    ASSERT_EQ(kAudioKitOK, system->init(100, 0, nullptr));
    // Once init has started the mixer thread, mixing by hand is refused, and so is a second init
    // without a close in between.
    EXPECT_EQ(kAudioKitErrNotReady, system->mixSamples(16, nullptr));
    EXPECT_EQ(kAudioKitErrNotReady, system->init(100, 0, nullptr));
    ASSERT_TRUE(WaitForClock(system, 4096));

    // Re-entrant: while held, the clock stands still.
    ASSERT_EQ(kAudioKitOK, system->lockDSP());
    // Locks are counted: two locks take two unlocks, and a third unlock is refused.
    ASSERT_EQ(kAudioKitOK, system->lockDSP());
    unsigned high = 0, low = 0, high2 = 0, low2 = 0;
    system->getDSPClock(&high, &low);
    // 60 ms is about 2646 frames at 44100 Hz, time in which a running mixer would be expected to
    // move the clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    system->getDSPClock(&high2, &low2);
    EXPECT_EQ(low, low2);
    EXPECT_EQ(kAudioKitOK, system->unlockDSP());
    EXPECT_EQ(kAudioKitOK, system->unlockDSP());
    EXPECT_EQ(kAudioKitErrNotReady, system->unlockDSP());
    // The target is relative to the frozen reading, so reaching it proves that the mixer moved on
    // after the last unlock.
    EXPECT_TRUE(WaitForClock(system, low + 4096));

    // A stream plays through the stream thread and the mixer thread to its end.
    const std::vector<float> tone = MakeSineFrames(2, 8000, 500.0f, 44100, 0.5f);
    const std::vector<uint8_t> ogg = EncodeOggVorbis(tone, 2, 44100);
    FMOD_CREATESOUNDEXINFO info;
    // The sound is opened from a bare pointer, so the byte count has to travel in the info struct.
    info.length = (unsigned)ogg.size();
    FMOD::Sound* stream = nullptr;
    ASSERT_EQ(kAudioKitOK,
              system->createSound(reinterpret_cast<const char*>(ogg.data()),
                                  kAudioModeOpenMemory | kAudioModeCreateStream, &info, &stream));
    FMOD::Channel channel;
    ASSERT_EQ(kAudioKitOK, system->playSound(stream, false, &channel));
    bool playing = true;
    // The loop ends when isPlaying stops returning OK, because a finished channel's handle turns
    // invalid. The 8000 frames last about 181 ms, far less than the limit of 500 polls.
    for (int i = 0; i < 500 && channel.isPlaying(&playing) == kAudioKitOK; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(kAudioKitErrInvalidHandle, channel.isPlaying(&playing));
    EXPECT_EQ(kAudioKitOK, system->update());
    EXPECT_EQ(kAudioKitOK, system->close());
    // Closed, it can start again.
    ASSERT_EQ(kAudioKitOK, system->init(100, 0, nullptr));
    EXPECT_EQ(kAudioKitOK, system->release());
}

TEST(AudioKitOutput, TheMixerThreadWritesEveryBlockItMixesToTheWavFile)
{
    // get_current_dir_name returns memory from malloc, so it is copied into a string and then
    // freed.
    char* cwd = get_current_dir_name();
    const std::string sandbox = std::string(cwd) + "/audio-mixer-output";
    std::free(cwd);
    SetSandboxRoot(sandbox);
    AudioFactsScope facts(
        std::vector<std::pair<std::string, std::string>>{{"output", "wav"}, {"wavFile", "realtime.wav"}});
    FMOD::System* system = CreateSystem();
    ASSERT_EQ(kAudioKitOK, system->init(100, 0, nullptr));
    ASSERT_TRUE(WaitForClock(system, 8192));
    EXPECT_EQ(kAudioKitOK, system->update());
    // Closing comes before the clock is read: the mixer then adds no more blocks, and the clock
    // and the file can be compared exactly.
    EXPECT_EQ(kAudioKitOK, system->close());
    unsigned high = 0, low = 0;
    system->getDSPClock(&high, &low);
    system->release();
    const std::vector<uint8_t> wav = ReadBytesFile(sandbox + "/Documents/realtime.wav");
    // A 44-byte header, then four bytes a frame (two channels of 16 bits): a clock of 8192 gives
    // 44 + 32768 = 32812 bytes. ASSERT stops the test here because the header bytes are indexed
    // next.
    ASSERT_EQ(44u + (size_t)low * 4, wav.size());
    // The data chunk's size, little-endian at offset 40. The top byte is cast first because
    // shifting it by 24 as an int could overflow.
    const uint32_t dataBytes = wav[40] | wav[41] << 8 | wav[42] << 16 | (uint32_t)wav[43] << 24;
    EXPECT_EQ(low * 4, dataBytes);
}
