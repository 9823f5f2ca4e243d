/*
 * Builds an audio world from chosen device facts, plays clips in it and judges the manager by its
 * state and by the mixed samples. The facts and the speaker mode go into the options before the
 * world is constructed, because the output is set up during construction. Covered are the choice
 * of output and speaker mode, the rebuild after a mode change, the conversion of script delays and
 * the player's pause. Where a change must reach the mixer, the manager is updated before the next
 * block is mixed.
 */
#include "Platform/AudioKit/Tests/AudioKitFixtures.h"
#include "Runtime/Audio/AudioPlayerHooks.h"
#include "Runtime/Audio/Tests/AudioTestSupport.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/Tests/SerializeTestSupport.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tools/Common/SerializedFileWriter.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
TEST(AudioManager, WithoutDriversTheOutputIsSilentAndWritesNothing)
{
    const std::string wav = AppendPathName(GetDocumentsDirectory(), "NoDrivers.wav");
    // A file left by an earlier run would make the last check fail.
    std::filesystem::remove(wav);
    {
        // The world lives in its own scope, so a file written only while the output closes would
        // also be there for the check after it.
        AudioWorld::Options options;
        options.audioFacts = {{"drivers", "0"}, {"output", "wav"}, {"wavFile", "NoDrivers.wav"}};
        AudioWorld world(options);
        ASSERT_NE(world.manager.GetSystem(), nullptr);
        GameObject& go = world.Make("Tone");
        AudioSource& source = world.Add<AudioSource>(go);
        source.SetAudioClip(&world.MakeClip(MakeSineFrames(1, 4410, 440, 44100, 0.5f), 1, 44100));
        source.Play();
        world.UpdateAndMix(4096);
        EXPECT_TRUE(source.IsPlaying());
    }
    // The device file asked for a WAV file; with no driver the manager switched to the no-sound output.
    EXPECT_FALSE(std::filesystem::exists(wav));
}

TEST(AudioManager, SpeakerModesAreLoweredToTheDriversExceptStereoEncoded)
{
    struct Case
    {
        const char* driverMode;
        int configured;
        bool warned;
    } cases[] = {
        {"2", 5, false}, // lowered to the driver's stereo
        {"2", 7, false}, // the stereo-encoded surround stays
        {"2", 2, false},
        {"5", 5, true}, // the mixer refuses 5.1: a warning, and set-up goes on
    };
    for (const Case& c : cases)
    {
        // The capture has to exist before the world, since the warning is logged during
        // construction.
        ScopedLogCapture log;
        AudioWorld::Options options;
        options.audioFacts = {{"speakerMode", c.driverMode}};
        options.speakerMode = c.configured;
        AudioWorld world(options);
        EXPECT_EQ(log.Contains("FMOD failed to set speaker mode ... "), c.warned) << c.configured;
        int rate = 0, channels = 0, inputs = 0;
        ASSERT_EQ(world.manager.GetSystem()->getSoftwareFormat(&rate, &channels, &inputs), kAudioKitOK);
        EXPECT_EQ(channels, 2) << c.configured;
        // The mode in force is the configured one, not the lowered one: with driver mode "2" and 5
        // configured, the mix has two channels yet 5 is reported.
        EXPECT_EQ(world.manager.GetSpeakerModeInForce(), c.configured);
    }
}

TEST(AudioManager, ASpeakerModeChangeRebuildsTheSystemStopsEverySourceAndReadsDecodedClipsAgain)
{
    ScratchFolder folder;
    // Makes the relative name "clips.assets" resolve inside the scratch folder; the last line of
    // the test puts the root back.
    SetRelativePathRoot(folder.Path());
    // Created before the world and deleted after it, so it is still there when the rebuild reads
    // the clip from its file again.
    PathNamePersistentManager* persistent = new PathNamePersistentManager(0, 2);
    {
        AudioWorld world;
        {
            AudioClip* stored = Object::Produce<AudioClip>();
            stored->Reset();
            const std::vector<uint8_t> bytes =
                MakeWavBytes(MakeSineFrames(1, 44100, 440, 44100, 0.5f), 1, 44100, 2);
            stored->SetAudioData(std::vector<UInt8>(bytes.begin(), bytes.end()), kAudioTypeWAV, 0, false, 0);
            SerializedFileWriter writer("clips.assets");
            writer.AddObject(1, *stored);
            ASSERT_TRUE(writer.WriteToFile(folder.File("clips.assets")));
            // The object that was written is destroyed, so the clip loaded next can only come from
            // the file.
            DestroySingleObject(stored);
        }
        AudioClip* clip = dynamic_cast<AudioClip*>(
            persistent->LoadObject(persistent->PathLocalIDToInstanceID("clips.assets", 1)));
        ASSERT_NE(clip, nullptr);
        // Decoded on load: the kit holds the samples, the clip no longer its data.
        ASSERT_NE(clip->GetSound(), nullptr);
        EXPECT_TRUE(clip->GetAudioData().empty());

        AudioSource& source = world.Add<AudioSource>(world.Make("Tone"));
        source.SetAudioClip(clip);
        source.Play();
        world.UpdateAndMix(2048);
        ASSERT_TRUE(source.IsPlaying());
        world.manager.m_DefaultSpeakerMode = 7;
        // Setting the field is not enough; FinishLoading is what takes up the new mode and
        // rebuilds the system.
        world.manager.FinishLoading(kDefaultFinishLoading);
        EXPECT_EQ(world.manager.GetSpeakerModeInForce(), 7);
        EXPECT_FALSE(source.IsPlaying());
        // Read from the file again and decoded into the new system.
        ASSERT_NE(clip->GetSound(), nullptr);
        EXPECT_EQ(clip->GetSampleCount(), 44100u);
        // The rebuild does not restart stopped sources, so the source is played again to hear the
        // newly decoded clip.
        source.Play();
        const std::vector<float> out = world.UpdateAndMix(2048);
        EXPECT_GT(PeakOf(out, 2, 0), 0.2f);
        DestroySingleObject(clip);
    }
    delete persistent;
    SetRelativePathRoot("");
}

TEST(AudioManager, ADelayOf44100ScriptSamplesStartsOneSecondLaterAtEitherRate)
{
    for (int rate : {44100, 48000})
    {
        AudioWorld::Options options;
        options.audioFacts = {{"sampleRate", std::to_string(rate)}};
        AudioWorld world(options);
        GameObject& go = world.Make("Tone");
        AudioSource& source = world.Add<AudioSource>(go);
        // A constant signal sounds from its very first frame, so the onset can be checked exactly;
        // a sine starts at zero. Two seconds of clip outlast the 1024 frames mixed past the delay.
        source.SetAudioClip(
            &world.MakeClip(MakeAudioFrames(1, rate * 2, [](int, int) { return 0.5f; }), 1, rate));
        // Script delays count samples at 44100 Hz whatever the output runs at. At 48000 Hz the
        // result is 44100 * 48000 / 44100 = 48000 frames, one second in both cases.
        const uint64_t delay = AudioSource::ScriptDelayToOutputSamples(44100, world.manager.GetOutputRate());
        EXPECT_EQ(delay, uint64_t(rate)) << rate;
        source.Play(delay);
        EXPECT_TRUE(source.IsPlaying()); // scheduled counts as playing
        const std::vector<float> out = world.UpdateAndMix(unsigned(rate) + 1024);
        EXPECT_EQ(FirstSoundingFrame(out, 2), long(rate)) << rate;
    }
    EXPECT_EQ(AudioSource::ScriptDelayToOutputSamples(0, 48000), 0u);
}

TEST(AudioManager, AScriptDelayPastTheRangeIsClamped)
{
    EXPECT_EQ(AudioSource::ScriptDelayToOutputSamples(UINT64_MAX, 48000), UINT64_MAX);
    // 2^63 * 96000 / 44100 is about 2.18 * 2^63, which is more than 64 bits hold, so the largest
    // value is returned.
    EXPECT_EQ(AudioSource::ScriptDelayToOutputSamples(uint64_t(1) << 63, 96000), UINT64_MAX);
    // The result fits although 2^62 * 44100 does not, so an intermediate product in 64 bits would
    // go wrong here.
    EXPECT_EQ(AudioSource::ScriptDelayToOutputSamples(uint64_t(1) << 62, 44100), uint64_t(1) << 62);
    // Half of 2^64 - 1 is 2^63 - 0.5, and the expected value is the one rounded up.
    EXPECT_EQ(AudioSource::ScriptDelayToOutputSamples(UINT64_MAX, 22050), uint64_t(1) << 63);
}

TEST(AudioManager, ThePlayersPauseSilencesAndResumesAndLeavesAScriptPauseAlone)
{
    // The hooks carry SetPlayerPause over to the audio manager, so they are installed before the
    // pause is used.
    InstallAudioPlayerHooks();
    AudioWorld world;
    AudioClip& clip = world.MakeClip(MakeAudioFrames(1, 44100, [](int, int) { return 0.5f; }), 1, 44100);
    AudioSource& playing = world.Add<AudioSource>(world.Make("Playing"));
    AudioSource& paused = world.Add<AudioSource>(world.Make("Paused"));
    playing.SetAudioClip(&clip);
    paused.SetAudioClip(&clip);
    playing.Play();
    paused.Play();
    world.UpdateAndMix(1024);
    paused.Pause();
    world.manager.Update();

    BuildSettings* settings = Object::Produce<BuildSettings>();
    // The settings are in the context for both SetPlayerPause calls and are taken out before they
    // are destroyed, so the context never points at a dead object.
    SetManagerInContext(ManagerContext::kBuildSettings, settings);
    SetPlayerPause(1);
    EXPECT_FALSE(playing.IsPlaying());
    world.Mix(1024); // the last block before the pause took effect
    EXPECT_EQ(PeakOf(world.UpdateAndMix(2048), 2, 0), 0.0f);
    SetPlayerPause(0);
    SetManagerInContext(ManagerContext::kBuildSettings, nullptr);
    DestroySingleObject(settings);
    EXPECT_TRUE(playing.IsPlaying());
    EXPECT_FALSE(paused.IsPlaying());
    const std::vector<float> out = world.UpdateAndMix(2048);
    // One source sounds again: the one the script paused stays paused.
    EXPECT_NEAR(PeakOf(out, 2, 0), PeakOf(out, 2, 1), 1e-6f);
    EXPECT_GT(PeakOf(out, 2, 0), 0.2f);
    // Both sources play the same constant, so a second one sounding would double the peak. The
    // upper bound is there to catch that.
    EXPECT_LT(PeakOf(out, 2, 0), 0.6f);
}
} // namespace
