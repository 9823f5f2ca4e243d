/*
 * Checks the mixer by its output: constant signals go through groups, panning, 3D placement, DSP
 * units and reverbs, and the resulting samples are compared with gains worked out by hand. Most
 * level checks set a state, mix a stretch, and read the last frame, when gain ramps have finished.
 * Pitch is checked by measuring frequency, reverbs by the energy left after the source has ended.
 * The last test reads back the WAV file written by the file output.
 */
#include "Platform/AudioKit/Tests/AudioKitFixtures.h"
#include "Platform/Device/DeviceFacts.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
// The generated sounds use this rate too, so one source frame makes one mixed frame unless Doppler
// changes the pitch.
const int kMixRate = 44100;

// The default length outlasts all the mixing done in the tests that use it, so a level never drops
// because the sound ran out.
FMOD::Sound* MakeDC(ManualAudioSystem& s, float value, unsigned mode = kAudioMode2D, int frames = 100000)
{
    return s.Create(MakeWavBytes(std::vector<float>(frames, value), 1, kMixRate, kAudioFormatPCMFloat), mode);
}

// The last frame of a mix (every gain ramp is over by then).
std::pair<float, float> LastFrame(const std::vector<float>& stereo)
{
    // Returns left and right of an interleaved stereo mix, which must hold at least one frame.
    return {stereo[stereo.size() - 2], stereo[stereo.size() - 1]};
}

float Cos(double a)
{
    return (float)std::cos(a);
}
} // namespace

TEST(AudioKitMix, GroupVolumesMultiplyDownTheTree)
{
    ManualAudioSystem s;
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    FMOD::ChannelGroup *master = nullptr, *outer = nullptr, *inner = nullptr, *parent = nullptr;
    ASSERT_EQ(kAudioKitOK, s->getMasterChannelGroup(&master));
    ASSERT_EQ(kAudioKitOK, s->createChannelGroup("outer", &outer));
    ASSERT_EQ(kAudioKitOK, s->createChannelGroup("inner", &inner));
    // A new group starts out directly below the master group.
    inner->getParentGroup(&parent);
    EXPECT_EQ(master, parent);
    ASSERT_EQ(kAudioKitOK, outer->addGroup(inner));
    inner->getParentGroup(&parent);
    EXPECT_EQ(outer, parent);
    // outer already contains inner, so this would close a loop; the master group cannot be placed
    // below another group either.
    EXPECT_EQ(kAudioKitErrInvalidArgument, inner->addGroup(outer)); // no cycles
    EXPECT_EQ(kAudioKitErrInvalidArgument, inner->addGroup(master));

    master->setVolume(0.8f);
    outer->setVolume(0.5f);
    inner->setVolume(0.25f);
    // Started paused so that no frame is mixed before the pan and the group are in place. Hard
    // left keeps the pan law out of the expected numbers.
    FMOD::Channel channel = s.Play(MakeDC(s, 0.5f), true);
    channel.setPan(-1);
    ASSERT_EQ(kAudioKitOK, channel.setChannelGroup(inner));
    FMOD::ChannelGroup* got = nullptr;
    channel.getChannelGroup(&got);
    EXPECT_EQ(inner, got);
    channel.setPaused(false);
    // 0.5 * 0.25 * 0.5 * 0.8 = 0.05: the sample, then inner, outer and master.
    EXPECT_FLOAT_EQ(0.5f * 0.25f * 0.5f * 0.8f, LastFrame(s.Mix(2048)).first);

    // A released group hands its channels to the master group.
    inner->release();
    // 0.4 shows that the channel went straight to the master. Had it moved up to outer, the level
    // would be 0.2.
    EXPECT_FLOAT_EQ(0.5f * 0.8f, LastFrame(s.Mix(2048)).first);
}

TEST(AudioKitMix, PanAndThe3DPanLevelAndSpread)
{
    ManualAudioSystem s;
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    FMOD::Channel flat = s.Play(MakeDC(s, 1.0f));
    struct PanCase
    {
        float pan, left, right;
    };
    // The pan law keeps the power constant: left is cos((pan + 1) * pi / 4) and right is the
    // matching sine. Pan 0.5 gives about 0.383 and 0.924, whose squares add up to 1.
    for (const PanCase& c : {PanCase{-1, 1, 0}, PanCase{0, Cos(M_PI / 4), Cos(M_PI / 4)},
                             PanCase{0.5f, Cos(3 * M_PI / 8), Cos(M_PI / 8)}, PanCase{1, 0, 1}})
    {
        SCOPED_TRACE(c.pan);
        flat.setPan(c.pan);
        auto frame = LastFrame(s.Mix(2048));
        EXPECT_NEAR(c.left, frame.first, 1e-6);
        EXPECT_NEAR(c.right, frame.second, 1e-6);
    }
    flat.stop();

    // A 3D voice one unit to the listener's right, inside its min distance.
    FMOD::Channel voice = s.Play(MakeDC(s, 1.0f, kAudioMode3D), true);
    // The minimum distance of 2 set below exceeds the distance of 1, so there is no distance loss
    // and the cases show panning alone.
    FMOD::Vector right{1, 0, 0};
    voice.set3DAttributes(&right, nullptr);
    voice.set3DMinMaxDistance(2, 100);
    voice.setPaused(false);
    struct LevelCase
    {
        float level, spread, left, right;
    };
    // About 0.707, the gain on each side for a centred voice.
    const float centre = Cos(M_PI / 4);
    // The pan level blends the flat centred gains with the 3D ones. At 0.5, left is 0.5 * 0.707 +
    // 0.5 * 0 = 0.354 and right is 0.354 + 0.5 = 0.854. With a spread of 90 degrees the pan is sin
    // 45 = 0.707, which gives about 0.228 and 0.974.
    for (const LevelCase& c : {LevelCase{1, 0, 0, 1}, LevelCase{0, 0, centre, centre},
                               LevelCase{0.5f, 0, 0.5f * centre, 0.5f * centre + 0.5f},
                               // Spread over 180 degrees: from straight ahead to straight behind, centred.
                               LevelCase{1, 180, centre, centre},
                               // 90 degrees: from 45 to 135 degrees on the right, both ends at pan sin 45.
                               LevelCase{1, 90, Cos((std::sin(M_PI / 4) + 1) * M_PI / 4),
                                         (float)std::sin((std::sin(M_PI / 4) + 1) * M_PI / 4)}})
    {
        SCOPED_TRACE(c.level);
        SCOPED_TRACE(c.spread);
        voice.set3DPanLevel(c.level);
        voice.set3DSpread(c.spread);
        // The voice keeps playing from case to case, so the mix must be long enough for the gains
        // to settle at the new values.
        auto frame = LastFrame(s.Mix(2048));
        EXPECT_NEAR(c.left, frame.first, 1e-5);
        EXPECT_NEAR(c.right, frame.second, 1e-5);
    }
    // A listener turned to face +x hears the voice ahead: centred.
    FMOD::Vector forward{1, 0, 0}, up{0, 1, 0};
    // Undoes the last case's spread, so that only the turned listener can centre the voice.
    voice.set3DPanLevel(1);
    voice.set3DSpread(0);
    s->set3DListenerAttributes(0, nullptr, nullptr, &forward, &up);
    auto frame = LastFrame(s.Mix(2048));
    EXPECT_NEAR(centre, frame.first, 1e-5);
    EXPECT_NEAR(centre, frame.second, 1e-5);
    // Only listener 0 is accepted.
    EXPECT_EQ(kAudioKitErrInvalidArgument, s->set3DListenerAttributes(1, nullptr, nullptr, &forward, &up));
}

namespace
{
// Records each distance the callback was asked about. Its address also serves as the channel's
// user data, by which the callback recognises the channel.
std::vector<float> gRolloffDistances;
float QuarterRolloff(FMOD::Channel channel, float distance)
{
    void* data = nullptr;
    // The handle passed to the callback must work like any other, even in the middle of a mix.
    EXPECT_EQ(kAudioKitOK, channel.getUserData(&data));
    EXPECT_EQ(&gRolloffDistances, data);
    gRolloffDistances.push_back(distance);
    return 0.25f;
}
} // namespace

TEST(AudioKitMix, DistanceGainFromTheRolloffCallbackOrTheInverseRolloff)
{
    ManualAudioSystem s;
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    ASSERT_EQ(kAudioKitOK, s->set3DRolloffCallback(&QuarterRolloff));
    FMOD::Channel custom = s.Play(MakeDC(s, 1.0f, kAudioMode3D | kAudioMode3DCustomRolloff), true);
    // Straight ahead, so both sides get the centre gain and the distance is simply 7.
    FMOD::Vector ahead{0, 0, 7};
    custom.set3DAttributes(&ahead, nullptr);
    custom.setUserData(&gRolloffDistances);
    custom.setPaused(false);
    auto frame = LastFrame(s.Mix(2048));
    // 0.25 * 0.707, about 0.177: the callback's gain replaces the built-in rolloff.
    EXPECT_NEAR(0.25f * Cos(M_PI / 4), frame.first, 1e-6);
    ASSERT_FALSE(gRolloffDistances.empty());
    EXPECT_FLOAT_EQ(7.0f, gRolloffDistances.back());
    custom.stop();

    // Without the custom bit: min / (min + scale * (d - min)), held at the max distance.
    s->set3DSettings(1, 1, 2);
    // The callback is still installed, but without the custom bit it must not be used; otherwise
    // the gain would be 0.25 again.
    FMOD::Channel inverse = s.Play(MakeDC(s, 1.0f, kAudioMode3D), true);
    inverse.set3DMinMaxDistance(1, 8);
    inverse.set3DAttributes(&ahead, nullptr);
    inverse.setPaused(false);
    // Distance 7, minimum 1 and scale 2 give 1 / (1 + 2 * 6) = 1/13.
    EXPECT_NEAR(1.0f / 13.0f * Cos(M_PI / 4), LastFrame(s.Mix(2048)).first, 1e-6);
    FMOD::Vector far{0, 0, 50};
    inverse.set3DAttributes(&far, nullptr);
    // Distance 50 is held at the maximum of 8: 1 / (1 + 2 * 7) = 1/15.
    EXPECT_NEAR(1.0f / 15.0f * Cos(M_PI / 4), LastFrame(s.Mix(2048)).first, 1e-6);
}

TEST(AudioKitMix, DopplerShiftsAMovingChannel)
{
    // Two seconds of tone for one second of mixing: an approaching source is read faster than real
    // time and must not run out.
    const std::vector<float> tone = MakeSineFrames(1, kMixRate * 2, 1000.0f, kMixRate, 0.5f);
    struct Case
    {
        float speed, dopplerScale, expected;
    };
    // With sound at 340 units a second the pitch scales by 340 / (340 + speed): receding at 20
    // gives about 944 Hz, approaching gives 1062.5 Hz, and a Doppler scale of 0 leaves 1000 Hz.
    for (const Case& c :
         {Case{20, 1, 1000.0f * 340 / 360}, Case{-20, 1, 1000.0f * 340 / 320}, Case{20, 0, 1000.0f}})
    {
        SCOPED_TRACE(c.speed);
        ManualAudioSystem s;
        ASSERT_EQ(kAudioKitOK, s.InitResult());
        s->set3DSettings(c.dopplerScale, 1, 1);
        FMOD::Channel channel =
            s.Play(s.Create(MakeWavBytes(tone, 1, kMixRate, kAudioFormatPCMFloat), kAudioMode3D), true);
        // Ahead of the listener, moving along the line between them.
        FMOD::Vector position{0, 0, 10}, velocity{0, 0, c.speed};
        // The position is never updated, so the shift comes from the velocity alone.
        channel.set3DAttributes(&position, &velocity);
        channel.setPaused(false);
        const std::vector<float> out = s.Mix(kMixRate);
        // The first 1024 frames are skipped to keep the start out of the measurement. The 1%
        // tolerance is well below the shift of about 6%.
        const double measured = MeasureFrequency(out, 2, 0, kMixRate, 1024, kMixRate);
        EXPECT_NEAR(c.expected, measured, c.expected * 0.01);
    }
}

namespace
{
// Shared between a test and its DSP callback through the unit's user data, so it must outlive the
// unit's mixing.
struct InvertState
{
    unsigned calls = 0;
    unsigned longest = 0;
    // When false, the callback leaves the output block as it found it.
    bool writes = true;
};
int InvertBlock(FMOD::DSPState* state, float* in, float* out, unsigned length, int inChannels,
                int outChannels)
{
    void* data = nullptr;
    state->instance->getUserData(&data);
    InvertState& s = *static_cast<InvertState*>(data);
    ++s.calls;
    s.longest = std::max(s.longest, length);
    EXPECT_EQ(inChannels, outChannels);
    // length counts frames, and the block is interleaved, so the loop covers length * channels
    // samples.
    for (unsigned i = 0; i < length * (unsigned)inChannels; ++i)
    {
        EXPECT_EQ(in[i], out[i]); // the output block already holds the input
        if (s.writes)
            out[i] = -in[i];
    }
    return 0;
}
} // namespace

TEST(AudioKitMix, DSPReadCallbacksBypassAndRemoval)
{
    // The block length of 256 is chosen here so that the callback's longest call can be checked
    // against it.
    ManualAudioSystem s(kAudioOutputNoSound, 256);
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    InvertState state;
    FMOD_DSP_DESCRIPTION description;
    description.read = &InvertBlock;
    description.userData = &state;
    FMOD::DSP* dsp = nullptr;
    ASSERT_EQ(kAudioKitOK, s->createDSP(&description, &dsp));
    FMOD::ChannelGroup* master = nullptr;
    s->getMasterChannelGroup(&master);
    ASSERT_EQ(kAudioKitOK, master->addDSP(dsp));
    FMOD::Channel channel = s.Play(MakeDC(s, 0.5f));
    channel.setPan(-1);

    // 1000 is not a multiple of 256, so this mix also makes the unit handle a request that doesn't
    // fall on a block boundary.
    EXPECT_EQ(-0.5f, LastFrame(s.Mix(1000)).first);
    EXPECT_GT(state.calls, 0u);
    EXPECT_LE(state.longest, 256u);
    state.writes = false; // writing nothing passes the audio through
    EXPECT_EQ(0.5f, LastFrame(s.Mix(256)).first);
    state.writes = true;
    dsp->setBypass(true);
    // Taken before the bypassed mix: the callback must not run at all then, which the output level
    // alone could not show.
    const unsigned calls = state.calls;
    EXPECT_EQ(0.5f, LastFrame(s.Mix(256)).first);
    EXPECT_EQ(calls, state.calls);
    dsp->setBypass(false);
    EXPECT_EQ(-0.5f, LastFrame(s.Mix(256)).first);
    // Removing only detaches the unit from the group; it stays valid and is played on its own
    // channel below.
    dsp->remove();
    EXPECT_EQ(0.5f, LastFrame(s.Mix(256)).first);

    // Played on a channel of its own, it makes the channel's signal from silence.
    channel.stop();
    FMOD::Channel played;
    ASSERT_EQ(kAudioKitOK, s->playDSP(dsp, false, &played));
    state.writes = false;
    // The unit has no sound feeding it and writes nothing, so its input of silence must come out
    // unchanged.
    EXPECT_EQ(0.0f, LastFrame(s.Mix(256)).first);
    EXPECT_EQ(kAudioKitOK, dsp->release());
    bool playing;
    // Releasing the unit also ends the channel that played it.
    EXPECT_EQ(kAudioKitErrInvalidHandle, played.isPlaying(&playing));
}

namespace
{
// A unit that makes a steady signal from whatever comes in (silence too).
int SteadyBlock(FMOD::DSPState*, float*, float* out, unsigned length, int inChannels, int)
{
    for (unsigned i = 0; i < length * (unsigned)inChannels; ++i)
        out[i] = 0.25f;
    return 0;
}
} // namespace

// Groups that hold nothing are passed over: a sound that stops leaves silence behind it, a unit on a silent
// group still makes its signal, and a volume changed while silent is the one a later sound starts at.
TEST(AudioKitMix, SilentGroupsAddNothingButTheirUnitsStillPlay)
{
    ManualAudioSystem s(kAudioOutputNoSound, 256);
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    FMOD::ChannelGroup *played = nullptr, *generated = nullptr;
    ASSERT_EQ(kAudioKitOK, s->createChannelGroup("played", &played));
    ASSERT_EQ(kAudioKitOK, s->createChannelGroup("generated", &generated));
    FMOD::Channel channel = s.Play(MakeDC(s, 0.5f), true);
    channel.setPan(-1);
    ASSERT_EQ(kAudioKitOK, channel.setChannelGroup(played));
    channel.setPaused(false);
    EXPECT_FLOAT_EQ(0.5f, LastFrame(s.Mix(512)).first);
    channel.stop();
    // Checks the mix from its very first sample, so neither a fading remainder nor an old block
    // may follow the stop.
    for (float sample : s.Mix(512))
        ASSERT_EQ(0.0f, sample) << "what the stopped sound left in its group";

    FMOD_DSP_DESCRIPTION description;
    description.read = &SteadyBlock;
    FMOD::DSP* dsp = nullptr;
    ASSERT_EQ(kAudioKitOK, s->createDSP(&description, &dsp));
    ASSERT_EQ(kAudioKitOK, generated->addDSP(dsp));
    generated->setVolume(0.5f);
    // 0.25 from the unit times the group's volume of 0.5. The group has no channels, so this
    // signal comes from the unit alone.
    EXPECT_FLOAT_EQ(0.125f, LastFrame(s.Mix(512)).first);
    dsp->setBypass(true);
    // This mix is thrown away, which leaves room for the change to bypass; the one after it must
    // be fully silent.
    s.Mix(256);
    for (float sample : s.Mix(256))
        ASSERT_EQ(0.0f, sample) << "a bypassed unit's group";

    played->setVolume(0.25f); // while silent: no ramp left for the next sound
    s.Mix(256);
    channel = s.Play(MakeDC(s, 0.5f), true);
    channel.setPan(-1);
    ASSERT_EQ(kAudioKitOK, channel.setChannelGroup(played));
    channel.setPaused(false);
    const std::vector<float> mixed = s.Mix(256);
    // The left sample of frame 200, inside the first block after the start: 0.5 * 0.25 = 0.125. A
    // ramp down from the old volume would still show as a higher value.
    EXPECT_FLOAT_EQ(0.125f, mixed[2 * 200]) << "the volume set while silent";
    EXPECT_EQ(kAudioKitOK, dsp->release());
}

TEST(AudioKitMix, TheSFXReverbLeavesATail)
{
    ManualAudioSystem s;
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    FMOD::DSP* reverb = nullptr;
    ASSERT_EQ(kAudioKitOK, s->createDSPByType(kAudioDSPTypeSFXReverb, &reverb));
    FMOD::DSP* other = nullptr;
    // Of the unit types tried here, only the reverb is supported.
    EXPECT_EQ(kAudioKitErrUnsupported, s->createDSPByType(3, &other));
    // Parameters 0 to 13 exist and 14 is the first index past them. The loop clears them all; the
    // calls after it set the values the tail needs.
    for (int p = 0; p < 14; ++p)
        EXPECT_EQ(kAudioKitOK, reverb->setParameter(p, 0.0f)) << p;
    EXPECT_EQ(kAudioKitErrInvalidArgument, reverb->setParameter(14, 0.0f));
    reverb->setParameter(1, 0);     // room
    reverb->setParameter(3, 2.0f);  // decay time
    reverb->setParameter(7, 0);     // reverb level
    reverb->setParameter(9, 100);   // diffusion
    reverb->setParameter(10, 100);  // density
    reverb->setParameter(11, 5000); // HF reference
    reverb->setParameter(13, 250);  // LF reference
    FMOD::ChannelGroup* master = nullptr;
    s->getMasterChannelGroup(&master);
    master->addDSP(reverb);
    s.Play(MakeDC(s, 0.5f, kAudioMode2D, 2000)); // ends after 2000 frames
    // Uses up the sound exactly, so whatever is heard in the next mix comes from the reverb.
    s.Mix(2000);
    std::vector<float> tail = s.Mix(kMixRate / 2);
    double energy = 0;
    for (float v : tail)
        energy += v * v;
    EXPECT_GT(energy, 1e-3);
    // The reverb feeds back into itself, and an unstable one would run off to infinity or NaN,
    // which the energy check alone would let through.
    for (float v : tail)
        ASSERT_TRUE(std::isfinite(v));
}

TEST(AudioKitMix, A3DReverbIsHeardAroundItsPosition)
{
    // The tail energy after a burst of a 3D voice, with the listener at a distance from the reverb.
    auto tailEnergy = [](float listenerDistance, bool active, int room)
    {
        // Each call builds its own system, so no tail carries over from one case to the next.
        ManualAudioSystem s;
        EXPECT_EQ(kAudioKitOK, s.InitResult());
        FMOD::Reverb* reverb = nullptr;
        EXPECT_EQ(kAudioKitOK, s->createReverb(&reverb));
        FMOD_REVERB_PROPERTIES generic;
        generic.environment = 0;
        generic.room = room;
        generic.roomHF = -100;
        generic.decayTime = 1.49f;
        generic.decayHFRatio = 0.83f;
        generic.diffusion = 100;
        generic.density = 100;
        EXPECT_EQ(kAudioKitOK, reverb->setProperties(&generic));
        FMOD::Vector zone{0, 0, 0};
        // Full effect within 5 units of the centre, fading out up to 20.
        EXPECT_EQ(kAudioKitOK, reverb->set3DAttributes(&zone, 5, 20));
        EXPECT_EQ(kAudioKitOK, reverb->setActive(active));
        FMOD::Vector listener{listenerDistance, 0, 0};
        s->set3DListenerAttributes(0, &listener, nullptr, nullptr, nullptr);
        FMOD::Channel voice = s.Play(MakeDC(s, 0.5f, kAudioMode3D, 2000), true);
        // The voice sits at the listener's own position, so its direct level is the same in each
        // case and only the distance to the reverb matters.
        voice.set3DAttributes(&listener, nullptr);
        voice.setPaused(false);
        // The burst is 2000 frames long and ends here; the energy measured next is tail only.
        s.Mix(2000);
        double energy = 0;
        for (float v : s.Mix(kMixRate / 4))
            energy += v * v;
        return energy;
    };
    const double inside = tailEnergy(2, true, -1000);
    EXPECT_GT(inside, 1e-4);
    // The distances tried are 2, inside the inner radius; 12.5, halfway through the fade; and 30,
    // beyond the outer radius. The last must be exactly 0, not just quiet.
    EXPECT_LT(tailEnergy(12.5f, true, -1000), inside);
    EXPECT_GT(tailEnergy(12.5f, true, -1000), 0.0);
    EXPECT_EQ(0.0, tailEnergy(30, true, -1000));
    EXPECT_EQ(0.0, tailEnergy(2, false, -1000));
    EXPECT_EQ(0.0, tailEnergy(2, true, -10000)); // the "off" room
}

TEST(AudioKitMix, MixerCheckWavHoldsAToneAndAClickFromSample44100)
{
    // The returned string is allocated with malloc, hence the free once it has been copied into
    // the path.
    char* cwd = get_current_dir_name();
    const std::string sandbox = std::string(cwd) + "/audio-mixer-output";
    std::free(cwd);
    SetSandboxRoot(sandbox);
    DeviceFacts facts = GetDeviceFacts();
    // The output file's name comes from the device facts, so they are set before the system
    // starts. They are global, and are reset after the mix so that later tests don't see them.
    facts.audio = {{"wavFile", "mixer-check.wav"}};
    SetDeviceFacts(facts);
    {
        // The scope releases the system before the file is read back.
        ManualAudioSystem s(kAudioOutputWavFile);
        ASSERT_EQ(kAudioKitOK, s.InitResult());
        // One second holds exactly 220 cycles, so the loop joins without a jump and the tone can
        // run for both seconds.
        FMOD::Channel tone = s.Play(s.Create(MakeWavBytes(MakeSineFrames(1, kMixRate, 220.0f, kMixRate, 0.5f), 1,
                                                          kMixRate, kAudioFormatPCMFloat),
                                             kAudioMode2D | kAudioModeLoopNormal),
                                    true);
        tone.setPan(-1);
        tone.setPaused(false);
        FMOD::Channel click = s.Play(MakeDC(s, 0.75f, kAudioMode2D, 200), true);
        click.setPan(1);
        // The start time is given on the mixer's clock as a high and a low word. The clock of a
        // new system starts at 0, so 44100 is one second in.
        click.setDelay(kAudioDelayDSPClockStart, 0, 44100);
        click.setPaused(false);
        s.Mix(2 * kMixRate);
    }
    SetDeviceFacts(DeviceFacts());
    const std::vector<uint8_t> wav = ReadBytesFile(sandbox + "/Documents/mixer-check.wav");
    // A 44-byte header plus 88200 stereo frames of 4 bytes each: 352844 bytes.
    ASSERT_EQ(44u + 2 * kMixRate * 4, wav.size());
    auto le32 = [&](size_t at)
    { return (uint32_t)wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | (uint32_t)wav[at + 3] << 24; };
    auto le16 = [&](size_t at) { return (uint16_t)(wav[at] | wav[at + 1] << 8); };
    EXPECT_EQ(0, std::memcmp(wav.data(), "RIFF", 4));
    EXPECT_EQ(wav.size() - 8, le32(4));
    EXPECT_EQ(0, std::memcmp(wav.data() + 8, "WAVEfmt ", 8));
    EXPECT_EQ(1, le16(20)); // PCM
    EXPECT_EQ(2, le16(22)); // stereo
    EXPECT_EQ((uint32_t)kMixRate, le32(24));
    EXPECT_EQ(16, le16(34));
    EXPECT_EQ(0, std::memcmp(wav.data() + 36, "data", 4));
    EXPECT_EQ(2u * kMixRate * 4, le32(40));

    // Back to interleaved floats, left on even and right on odd indices, so the frequency meter
    // can read them.
    std::vector<float> frames(2 * kMixRate * 2);
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i] = (int16_t)le16(44 + i * 2) / 32768.0f;
    EXPECT_NEAR(220.0, MeasureFrequency(frames, 2, 0, kMixRate, 0, 2 * kMixRate), 220.0 * 0.005);
    // The tone is hard left and the click hasn't started, so the right side must be exactly silent
    // for the whole first second.
    for (int f = 0; f < kMixRate; ++f)
        ASSERT_EQ(0.0f, frames[f * 2 + 1]) << f;
    // The click is at its full level in its very first frame: it starts on the exact sample and
    // without a fade-in. The tolerance covers 16-bit rounding, where one step is about 0.00003.
    EXPECT_NEAR(0.75f, frames[kMixRate * 2 + 1], 1e-4);
}
