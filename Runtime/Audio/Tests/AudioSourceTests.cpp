/*
 * Measures what a source does from the samples it mixes, mostly with constant clips whose peak is
 * directly the gain. Volume, rolloff and resume are measured beside a reference source that plays
 * the same clip at full gain. Other tests cover one-shots, the clamping of settings, the choice of
 * listener, destruction during playback and playing while disabled. After a change, a block is
 * usually mixed and thrown away before the measured one, so that the new state has reached the
 * output.
 */
#include "Platform/AudioKit/Tests/AudioKitFixtures.h"
#include "Runtime/Audio/Tests/AudioTestSupport.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// A mono clip with the same value in every frame, so a peak does not depend on where in the clip
// it is taken.
std::vector<float> Constant(int frames, float value)
{
    return MakeAudioFrames(1, frames, [value](int, int) { return value; });
}

TEST(AudioSource, VolumesRolloffsAndResumesOnMixedSamples)
{
    struct Case
    {
        const char* name;
        // Sets the measured source up (its reference plays the same clip at full gain beside it).
        std::function<void(AudioWorld&, AudioSource& measured, AudioClip& clip)> play;
        // The expected gain of the measured source as a fraction of the reference's.
        float ratio;
    } cases[] = {
        {"one-shot 0.5 at volume 0.8",
         [](AudioWorld&, AudioSource& s, AudioClip& clip)
         {
             s.SetVolume(0.8f);
             // The one-shot's own scale multiplies the source's volume: 0.8 * 0.5 = 0.4.
             s.PlayOneShot(clip, 0.5f);
         },
         0.4f},
        {"one-shot raised by SetVolume(1)",
         [](AudioWorld&, AudioSource& s, AudioClip& clip)
         {
             s.SetVolume(0.8f);
             s.PlayOneShot(clip, 0.5f);
             // A volume change also reaches a one-shot that is already playing, giving 1.0 * 0.5 =
             // 0.5.
             s.SetVolume(1.0f);
         },
         0.5f},
        {"logarithmic rolloff with scale 2 at 11 units",
         [](AudioWorld& world, AudioSource& s, AudioClip& clip)
         {
             world.manager.m_RolloffScale = 2.0f;
             // With MinDistance 1 the gain is 1 / (1 + scale * (distance - 1)) = 1 / (1 + 2 * 10)
             // = 1/21.
             AudioWorld::TransformOf(s.GetGameObject()).SetPosition(Vector3f(0, 0, 11));
             s.SetAudioClip(&clip);
             s.Play();
         },
         1.0f / 21.0f},
        {"custom rolloff with MaxDistance 0 at 100 units",
         [](AudioWorld&, AudioSource& s, AudioClip& clip)
         {
             s.SetRolloffMode(AudioSource::kRolloffCustom);
             // The minimum is lowered first, because MaxDistance is kept from falling below it.
             // With both at zero there is no range to divide the distance by, and the gain must
             // still be 1.
             s.SetMinDistance(0.0f);
             s.SetMaxDistance(0.0f);
             AudioWorld::TransformOf(s.GetGameObject()).SetPosition(Vector3f(0, 0, 100));
             s.SetAudioClip(&clip);
             s.Play();
         },
         1.0f},
        {"linear rolloff halfway",
         [](AudioWorld&, AudioSource& s, AudioClip& clip)
         {
             s.SetRolloffMode(AudioSource::kRolloffLinear);
             s.SetMaxDistance(21.0f);
             // Linear rolloff gives (21 - 11) / (21 - 1) = 0.5.
             AudioWorld::TransformOf(s.GetGameObject()).SetPosition(Vector3f(0, 0, 11));
             s.SetAudioClip(&clip);
             s.Play();
         },
         0.5f},
        {"a resume ignores the delay",
         [](AudioWorld& world, AudioSource& s, AudioClip& clip)
         {
             s.SetAudioClip(&clip);
             s.Play();
             world.UpdateAndMix(1024);
             s.Pause();
             // A delay of ten seconds lies far beyond the frames mixed here, so if it were obeyed
             // the ratio would be 0 instead of 1.
             s.Play(44100 * 10);
         },
         1.0f},
    };
    for (const Case& c : cases)
    {
        // Each case gets its own world, so a moved object or a changed rolloff scale does not
        // carry over to the next.
        AudioWorld world;
        world.Add<AudioListener>(world.Make("Ear"));
        AudioClip& clip = world.MakeClip(Constant(44100, 0.5f), 1, 44100, 5, true);
        // The reference sits at the listener; both are 3D and straight ahead, so their pans match.
        GameObject& referenceObject = world.Make("Reference", Vector3f(0, 0, 0.5f));
        // At 0.5 units the reference is inside MinDistance, so it stays at full gain even when a
        // case changes the rolloff scale.
        AudioSource& reference = world.Add<AudioSource>(referenceObject);
        AudioSource& measured = world.Add<AudioSource>(world.Make("Measured", Vector3f(0, 0, 0.5f)));
        reference.SetAudioClip(&clip);
        reference.Play();
        const std::vector<float> alone = world.UpdateAndMix(2048);
        const float full = PeakOf(alone, 2, 0, 1024);
        ASSERT_GT(full, 0.1f) << c.name;
        c.play(world, measured, clip);
        world.UpdateAndMix(1024);
        const std::vector<float> both = world.UpdateAndMix(2048);
        // The two constant signals add up, so taking the reference's peak away leaves the measured
        // source. For the first case the mix peaks at 1.4 * full, and (1.4 - 1) = 0.4.
        const float ratio = (PeakOf(both, 2, 0, 1024) - full) / full;
        EXPECT_NEAR(ratio, c.ratio, 2e-3f) << c.name;
    }
}

TEST(AudioSource, OneShotsNeverLoopAndPlayWithoutAClipOfTheirOwn)
{
    AudioWorld world;
    AudioSource& source = world.Add<AudioSource>(world.Make("Shots"));
    source.SetLoop(true);
    source.PlayOneShot(world.MakeClip(Constant(1000, 0.5f), 1, 44100), 1.0f);
    const std::vector<float> out = world.UpdateAndMix(4096);
    // The clip is 1000 frames long. Checking up to 900 and again from 1100 leaves 100 frames of
    // margin on either side of its end.
    EXPECT_GT(PeakOf(out, 2, 0, 0, 900), 0.2f);
    EXPECT_EQ(PeakOf(out, 2, 0, 1100), 0.0f);
    // A finished one-shot is dropped from the list in the manager's update, so the list is checked
    // only after one.
    world.manager.Update();
    EXPECT_TRUE(source.GetOneShots().empty());
}

TEST(AudioSource, SettingsClampAsLoaded)
{
    AudioWorld world;
    AudioSource& source = world.Add<AudioSource>(world.Make("Settings"));
    // A maximum below MinDistance is raised to it, here from 0.5 to 1.
    source.SetMaxDistance(0.5f);
    EXPECT_FLOAT_EQ(source.GetMaxDistance(), 1.0f);
    source.SetVolume(3.0f);
    source.SetPan(-4.0f);
    source.SetPriority(300);
    source.SetSpread(720.0f);
    source.SetPanLevel(2.0f);
    EXPECT_FLOAT_EQ(source.GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(source.GetPan(), -1.0f);
    EXPECT_EQ(source.GetPriority(), 255);
    EXPECT_FLOAT_EQ(source.GetSpread(), 360.0f);
    EXPECT_FLOAT_EQ(source.GetPanLevel(), 1.0f);
    // Closer than MinDistance the gain stays at 1 and does not rise above it.
    EXPECT_FLOAT_EQ(source.ComputeRolloff(0.5f), 1.0f);
}

TEST(AudioSource, TheListenerEnabledLastIsMeasuredFrom)
{
    AudioWorld world;
    AudioListener& near = world.Add<AudioListener>(world.Make("Near", Vector3f(0, 0, 10)));
    AudioListener& far = world.Add<AudioListener>(world.Make("Far", Vector3f(0, 0, 0)));
    EXPECT_EQ(world.manager.GetActiveListener(), &far);
    AudioSource& source = world.Add<AudioSource>(world.Make("Source", Vector3f(0, 0, 10)));
    source.SetAudioClip(&world.MakeClip(Constant(44100, 0.5f), 1, 44100, 5, true));
    source.Play();
    world.UpdateAndMix(1024);
    const float fromFar = PeakOf(world.UpdateAndMix(2048), 2, 0, 1024);
    far.SetEnabled(false);
    near.SetEnabled(false);
    // Switching near off and on makes it the listener enabled last; it had been enabled before
    // far.
    near.SetEnabled(true);
    EXPECT_EQ(world.manager.GetActiveListener(), &near);
    world.UpdateAndMix(1024);
    const float fromNear = PeakOf(world.UpdateAndMix(2048), 2, 0, 1024);
    // Logarithmic rolloff from MinDistance 1: 1/10 at 10 units, full at the listener.
    EXPECT_NEAR(fromFar / fromNear, 0.1f, 2e-3f);
}

TEST(AudioSource, ASourceDestroyedWhileItsChannelsPlayFallsSilent)
{
    AudioWorld world;
    world.Add<AudioListener>(world.Make("Ear"));
    AudioClip& clip = world.MakeClip(Constant(44100, 0.5f), 1, 44100, 5, true);
    GameObject& go = world.Make("Doomed", Vector3f(0, 0, 2));
    AudioSource& source = world.Add<AudioSource>(go);
    source.SetAudioClip(&clip);
    source.Play();
    // The one-shot plays on a channel apart from the source's own clip, so both kinds must fall
    // silent.
    source.PlayOneShot(clip, 1.0f);
    ASSERT_GT(PeakOf(world.UpdateAndMix(2048), 2, 0, 1024), 0.1f);
    // Only the object goes; the clip still belongs to the world, so the silence is not due to a
    // missing clip.
    world.Destroy(&go);
    world.Mix(1024);
    EXPECT_EQ(PeakOf(world.UpdateAndMix(2048), 2, 0), 0.0f);
}

TEST(AudioSource, PlayWithoutAClipOrFilterPlaysNothingAndADisabledSourceWarns)
{
    AudioWorld world;
    GameObject& go = world.Make("Empty");
    AudioSource& source = world.Add<AudioSource>(go);
    // Opened before Play so that its warning is caught.
    ScopedLogCapture log;
    source.SetEnabled(false);
    source.Play();
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
    EXPECT_FALSE(source.IsPlaying());
}
} // namespace
