/*
 * Tests what the kit makes of sound data: WAV bit depths, Ogg Vorbis on each loading road,
 * locking, refused or damaged input, and sounds filled by user callbacks. Most tests create a
 * sound on a ManualAudioSystem, play it and compare the mixed floats with expected ones for exact
 * equality, not within a tolerance. Ogg results are held against a reference decoding of the same
 * bytes, shared through Ogg(). Because mixing is manual, each test decides exactly how many frames
 * pass between two checks.
 */
#include "Platform/AudioKit/Tests/AudioKitFixtures.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
const int kRate = 44100;

// What the kit gives back for a value stored in a format.
float StoredValue(float v, int format)
{
    switch (format)
    {
    case kAudioFormatPCM8:
        // Samples are scaled up by 127 when stored but divided by 128 when read, so 0.8 is stored
        // as 102 and comes back as 0.796875. The wider integer formats follow the same pattern.
        return (float)std::lrint(v * 127.0f) / 128.0f;
    case kAudioFormatPCM16:
        return (float)std::lrint(v * 32767.0f) / 32768.0f;
    case kAudioFormatPCM24:
        return (float)std::lrint(v * 8388607.0f) / 8388608.0f;
    case kAudioFormatPCM32:
        // Computed in double, because a float has too few bits for a 32-bit sample and would round
        // before the final conversion.
        return (float)((double)std::lrint((double)v * 2147483647.0) / 2147483648.0);
    default:
        return v;
    }
}

// A stereo sound mixed 2D at pan 0: each channel reaches its side at gain 1, exactly.
std::vector<float> MixWhole(ManualAudioSystem& s, FMOD::Sound* sound, unsigned frames)
{
    // Started paused, so that the 2D mode applies from the first mixed frame.
    FMOD::Channel channel = s.Play(sound, true);
    channel.setMode(kAudioMode2D);
    channel.setPaused(false);
    return s.Mix(frames);
}

// The members are initialised in the order they are declared, and each one is made from the one
// before, so they must not be reordered.
struct OggFixture
{
    std::vector<float> source = MakeSineFrames(2, 30000, 440.0f, kRate, 0.6f);
    std::vector<uint8_t> ogg = EncodeOggVorbis(source, 2, kRate);
    std::vector<int16_t> reference = DecodeOggReference(ogg);
};

const OggFixture& Ogg()
{
    // Encoded and decoded once, on first use, then shared by the tests, which must not change it.
    static OggFixture fixture;
    return fixture;
}

std::string TestFilePath(const char* name)
{
    // The process id keeps test processes that run side by side from writing each other's files.
    return std::string(::testing::TempDir()) + "audio-" + std::to_string(getpid()) + "-" + name;
}
} // namespace

TEST(AudioKitDecode, WavBitDepthsGiveTheirSamples)
{
    ManualAudioSystem s;
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    const std::vector<float> tone = MakeSineFrames(2, 1500, 1000.0f, kRate, 0.8f);
    for (int format :
         {kAudioFormatPCM8, kAudioFormatPCM16, kAudioFormatPCM24, kAudioFormatPCM32, kAudioFormatPCMFloat})
    {
        SCOPED_TRACE(format);
        FMOD::Sound* sound = s.Create(MakeWavBytes(tone, 2, kRate, format), kAudioMode2D);
        ASSERT_TRUE(sound);
        FMOD_SOUND_TYPE type = 0;
        FMOD_SOUND_FORMAT got = 0;
        int channels = 0, bits = 0;
        sound->getFormat(&type, &got, &channels, &bits);
        EXPECT_EQ(kAudioTypeWAV, type);
        EXPECT_EQ(format, got);
        EXPECT_EQ(2, channels);
        // The integer formats are numbered by their bytes per sample, so the number times 8 gives
        // the bits. Float does not follow that and is named apart.
        EXPECT_EQ(format == kAudioFormatPCMFloat ? 32 : format * 8, bits);
        unsigned samples = 0, bytes = 0, ms = 0;
        sound->getLength(&samples, kAudioTimeUnitPCM);
        sound->getLength(&bytes, kAudioTimeUnitPCMBytes);
        sound->getLength(&ms, kAudioTimeUnitMS);
        EXPECT_EQ(1500u, samples);
        // At 24 bits, for example, 1500 frames of 2 channels take 9000 bytes.
        EXPECT_EQ(1500u * 2 * bits / 8, bytes);
        // Whole milliseconds, rounded down: 1500 frames last 34.01 ms and give 34.
        EXPECT_EQ(1500u * 1000 / kRate, ms);

        void *p1 = nullptr, *p2 = nullptr;
        unsigned l1 = 0, l2 = 0;
        ASSERT_EQ(kAudioKitOK, sound->lock(0, bytes, &p1, &p2, &l1, &l2));
        EXPECT_EQ(bytes, l1);
        // A lock from byte 0 over the whole sound does not wrap, so the second part is empty.
        EXPECT_EQ(0u, l2);
        const std::vector<uint8_t> stored = StoredSampleBytes(tone, format);
        EXPECT_EQ(0, std::memcmp(stored.data(), p1, bytes));
        EXPECT_EQ(kAudioKitOK, sound->unlock(p1, p2, l1, l2));

        const std::vector<float> out = MixWhole(s, sound, 1500);
        // Samples are compared one by one without a tolerance; a gain slightly off 1 or a
        // resampling step would show.
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(StoredValue(tone[i], format), out[i]) << i;
        sound->release();
    }
}

TEST(AudioKitDecode, OggGivesLibvorbisfilesSamplesDecodedCompressedStreamedAndFromAFileRange)
{
    const OggFixture& f = Ogg();
    // Guards the comparisons below, which would pass on an empty or very short reference without
    // checking much.
    ASSERT_GT(f.reference.size(), 2u * 29000);
    const unsigned frames = (unsigned)f.reference.size() / 2;

    // A bundle-like resource file: the Ogg between other bytes.
    const std::string path = TestFilePath("resource.bin");
    // The filler on both sides makes a wrong range visible: reading from offset 0 meets 0xAB
    // instead of the Ogg header, and reading too far runs into 0xCD.
    std::vector<uint8_t> resource(777, 0xAB);
    resource.insert(resource.end(), f.ogg.begin(), f.ogg.end());
    resource.insert(resource.end(), 333, 0xCD);
    WriteBytesFile(path, resource);

    struct Case
    {
        const char* name;
        unsigned mode;
        bool fromFile;
    };
    // Mode 0 decodes everything at creation, the other modes while playing. All five ways have to
    // give the same samples.
    for (const Case& c :
         {Case{"decoded", 0u, false}, Case{"compressed", kAudioModeCreateCompressedSample, false},
          Case{"streamed", kAudioModeCreateStream, false}, Case{"file range decoded", 0u, true},
          Case{"file range streamed", kAudioModeCreateStream, true}})
    {
        SCOPED_TRACE(c.name);
        ManualAudioSystem s;
        ASSERT_EQ(kAudioKitOK, s.InitResult());
        FMOD::Sound* sound = nullptr;
        if (c.fromFile)
        {
            FMOD_CREATESOUNDEXINFO info;
            info.fileOffset = 777;
            info.length = (unsigned)f.ogg.size();
            ASSERT_EQ(kAudioKitOK, s->createSound(path.c_str(), c.mode | kAudioMode2D, &info, &sound));
        }
        else
            sound = s.Create(f.ogg, c.mode | kAudioMode2D);
        ASSERT_TRUE(sound);
        FMOD_SOUND_TYPE type = 0;
        FMOD_SOUND_FORMAT format = 0;
        sound->getFormat(&type, &format, nullptr, nullptr);
        EXPECT_EQ(kAudioTypeOggVorbis, type);
        EXPECT_EQ(kAudioFormatPCM16, format);
        unsigned length = 0;
        sound->getLength(&length, kAudioTimeUnitPCM);
        EXPECT_EQ(frames, length);
        // Only the fully decoded sound is locked here. A frame is 2 channels of 2 bytes, hence
        // frames * 4.
        if (c.mode == 0)
        {
            void *p1, *p2;
            unsigned l1, l2;
            ASSERT_EQ(kAudioKitOK, sound->lock(0, frames * 4, &p1, &p2, &l1, &l2));
            ASSERT_EQ(frames * 4, l1);
            EXPECT_EQ(0, std::memcmp(f.reference.data(), p1, l1));
            sound->unlock(p1, p2, l1, l2);
        }
        // Mixes 500 frames past the end, so that the second loop below can check that only silence
        // follows the last sample.
        const std::vector<float> out = MixWhole(s, sound, frames + 500);
        for (size_t i = 0; i < f.reference.size(); ++i)
            ASSERT_EQ(f.reference[i] / 32768.0f, out[i]) << i;
        for (size_t i = f.reference.size(); i < out.size(); ++i)
            ASSERT_EQ(0.0f, out[i]) << i;
    }
    unlink(path.c_str());
}

TEST(AudioKitDecode, ALoopingStreamWrapsSeamlessly)
{
    const OggFixture& f = Ogg();
    const unsigned frames = (unsigned)f.reference.size() / 2;
    ManualAudioSystem s;
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    FMOD::Sound* sound = s.Create(f.ogg, kAudioModeCreateStream | kAudioMode2D);
    FMOD::Channel channel = s.Play(sound, true);
    // Looping is set on the channel and not on the sound, which was created without it.
    channel.setMode(kAudioModeLoopNormal);
    channel.setPaused(false);
    // Two full lengths and 100 frames cross the loop point twice.
    const std::vector<float> out = s.Mix(frames * 2 + 100);
    // The index counts interleaved samples, so the modulo goes from the last right sample straight
    // to the first left one. A gap or a repeated frame at the wrap would shift all that follows.
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(f.reference[i % f.reference.size()] / 32768.0f, out[i]) << i;
    unsigned position = 0;
    channel.getPosition(&position, kAudioTimeUnitPCM);
    // The position counts within the sound and not over all loops: two lengths plus 100 frames
    // give 100.
    EXPECT_EQ(100u, position);
}

TEST(AudioKitDecode, OtherTypesAnswerUnsupportedFormat)
{
    ManualAudioSystem s;
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    // Starts with an ID3 tag, followed by what looks like an MPEG frame header.
    std::vector<uint8_t> mp3 = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0, 0xFF, 0xFB, 0x90, 0x44, 0, 0};
    std::vector<uint8_t> adpcm = MakeWavBytes(std::vector<float>(100, 0.0f), 1, kRate, kAudioFormatPCM16);
    adpcm[20] = 2; // format tag 2: ADPCM
    for (const auto& bytes : {mp3, adpcm})
    {
        int r = 0;
        FMOD_CREATESOUNDEXINFO info;
        info.length = (unsigned)bytes.size();
        // Both inputs carry the MPEG hint, the ADPCM WAV too. The answer has to be an unsupported
        // format, not damaged data.
        info.suggestedSoundType = kAudioTypeMPEG;
        FMOD::Sound* sound = nullptr;
        r = s->createSound(reinterpret_cast<const char*>(bytes.data()), kAudioModeOpenMemory, &info, &sound);
        EXPECT_EQ(kAudioKitErrFormat, r);
        EXPECT_EQ(nullptr, sound);
    }
}

TEST(AudioKitDecode, LockAnswersTwoPartsWrappingToTheStart)
{
    ManualAudioSystem s;
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    // 1000 stereo 16-bit frames: 4000 bytes.
    FMOD::Sound* sound =
        s.Create(MakeWavBytes(MakeSineFrames(2, 1000, 300.0f, kRate, 0.5f), 2, kRate, kAudioFormatPCM16), 0);
    void *p1 = nullptr, *p2 = nullptr;
    unsigned l1 = 0, l2 = 0;
    // 200 frames from frame 900: its last 100 frames, then its first 100.
    ASSERT_EQ(kAudioKitOK, sound->lock(3600, 800, &p1, &p2, &l1, &l2));
    EXPECT_EQ(400u, l1);
    EXPECT_EQ(400u, l2);
    // The second part begins at the start of the sample data, so the first lies 3600 bytes after
    // it.
    EXPECT_EQ(static_cast<uint8_t*>(p2) + 3600, p1);
    EXPECT_EQ(kAudioKitOK, sound->unlock(p1, p2, l1, l2));
    // Longer than the sound: cut to the whole sound.
    ASSERT_EQ(kAudioKitOK, sound->lock(1000, 10000, &p1, &p2, &l1, &l2));
    // From byte 1000 there are 3000 bytes to the end, and the 1000 before the offset make up the
    // rest of the 4000.
    EXPECT_EQ(3000u, l1);
    EXPECT_EQ(1000u, l2);
    sound->unlock(p1, p2, l1, l2);
    // Offset 4000 is one past the last byte and is refused, even though a lock may wrap.
    EXPECT_EQ(kAudioKitErrInvalidArgument, sound->lock(4000, 4, &p1, &p2, &l1, &l2));

    FMOD::Sound* stream = s.Create(Ogg().ogg, kAudioModeCreateStream);
    // A stream cannot be locked at all, not even for a few bytes at its start.
    EXPECT_EQ(kAudioKitErrUnsupported, stream->lock(0, 4, &p1, &p2, &l1, &l2));
}

TEST(AudioKitDecode, RefusedCreationsAndDamagedData)
{
    ManualAudioSystem s;
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    ScopedLogCapture log;
    const std::string path = TestFilePath("short.wav");
    const std::vector<uint8_t> wav =
        MakeWavBytes(std::vector<float>(100, 0.25f), 1, kRate, kAudioFormatPCM16);
    WriteBytesFile(path, wav);
    // The header still declares 200 bytes of samples, but only 190 are left.
    std::vector<uint8_t> truncatedWav(wav.begin(), wav.end() - 10);
    std::vector<uint8_t> zeroChannelWav = wav;
    // Byte 22 is the low byte of the channel count, which was 1.
    zeroChannelWav[22] = 0;
    std::vector<uint8_t> brokenOgg = Ogg().ogg;
    // Damage in the audio pages, past the headers.
    for (size_t i = brokenOgg.size() * 3 / 4; i < brokenOgg.size() * 3 / 4 + 64; ++i)
        brokenOgg[i] ^= 0x5A;

    // One refused creation. The first field that is set picks the road: file opens a range of a
    // file, bytes opens memory, and neither makes a user sound from channels, frequency, format
    // and length.
    struct Case
    {
        const char* name;
        int channels, frequency, format;
        unsigned length;
        const std::vector<uint8_t>* bytes; // null: a user sound
        const char* file;
        unsigned offset, rangeLength;
        int expected;
    };
    // Some limits at work: a stereo float frame takes 8 bytes, so a user sound of 4 bytes holds no
    // whole frame, and a range of the full file length fails from offset 100 because it ends 100
    // bytes past the file.
    const Case cases[] = {
        {"user sound without channels", 0, kRate, kAudioFormatPCMFloat, 4000, nullptr, nullptr, 0, 0,
         kAudioKitErrInvalidArgument},
        {"user sound of 9 channels", 9, kRate, kAudioFormatPCMFloat, 4000, nullptr, nullptr, 0, 0,
         kAudioKitErrInvalidArgument},
        {"user sound of frequency 0", 2, 0, kAudioFormatPCMFloat, 4000, nullptr, nullptr, 0, 0,
         kAudioKitErrInvalidArgument},
        {"user sound too long to hold", 2, kRate, kAudioFormatPCMFloat, 0xFFFFFFF0u, nullptr, nullptr, 0, 0,
         kAudioKitErrInvalidArgument},
        {"user sound of no frames", 2, kRate, kAudioFormatPCMFloat, 4, nullptr, nullptr, 0, 0,
         kAudioKitErrInvalidArgument},
        {"range past the file", 0, 0, 0, 0, nullptr, path.c_str(), 100, (unsigned)wav.size(),
         kAudioKitErrInvalidArgument},
        {"range starting past the file", 0, 0, 0, 0, nullptr, path.c_str(), (unsigned)wav.size() + 1, 0,
         kAudioKitErrInvalidArgument},
        {"missing file", 0, 0, 0, 0, nullptr, "/nonexistent/sound.wav", 0, 0, kAudioKitErrFileNotFound},
        {"truncated WAV data chunk", 0, 0, 0, 0, &truncatedWav, nullptr, 0, 0, kAudioKitErrFileDamaged},
        {"WAV of 0 channels", 0, 0, 0, 0, &zeroChannelWav, nullptr, 0, 0, kAudioKitErrFileDamaged},
        {"Ogg with a broken page", 0, 0, 0, 0, &brokenOgg, nullptr, 0, 0, kAudioKitErrFileDamaged},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FMOD_CREATESOUNDEXINFO info;
        // Starts as a non-null value that is never dereferenced, so the check for null below
        // proves that a failed createSound clears the pointer.
        FMOD::Sound* sound = reinterpret_cast<FMOD::Sound*>(1);
        int r;
        if (c.file)
        {
            info.fileOffset = c.offset;
            info.length = c.rangeLength;
            r = s->createSound(c.file, 0, &info, &sound);
        }
        else if (c.bytes)
        {
            info.length = (unsigned)c.bytes->size();
            r = s->createSound(reinterpret_cast<const char*>(c.bytes->data()), kAudioModeOpenMemory, &info,
                               &sound);
        }
        else
        {
            info.numChannels = c.channels;
            info.defaultFrequency = c.frequency;
            info.format = c.format;
            info.length = c.length;
            r = s->createSound(nullptr, kAudioModeOpenUser, &info, &sound);
        }
        EXPECT_EQ(c.expected, r) << AudioKitErrorString(r);
        EXPECT_EQ(nullptr, sound);
    }

    // Streamed, an Ogg cut inside a page plays up to the cut, then ends in silence with one error.
    // Noise: many pages, so the cut leaves most of them whole.
    uint32_t seed = 12345;
    // The generator starts from a fixed seed, so each run encodes the same noise, with values from
    // about -0.3 to 0.3.
    const std::vector<float> noise =
        MakeAudioFrames(2, 88200,
                        [&](int, int)
                        {
                            seed = seed * 1664525u + 1013904223u;
                            return (float)(seed >> 8) / 16777216.0f * 0.6f - 0.3f;
                        });
    const std::vector<uint8_t> noiseOgg = EncodeOggVorbis(noise, 2, kRate);
    const std::vector<int16_t> noiseReference = DecodeOggReference(noiseOgg);
    std::vector<uint8_t> cutOgg(noiseOgg.begin(), noiseOgg.end() - 700);
    int r = 0;
    // Without the stream mode the whole sound is decoded at creation, so the cut is found at once.
    // The same bytes are accepted as a stream below, where decoding has not reached the cut yet.
    s.Create(cutOgg, kAudioMode2D, &r);
    EXPECT_EQ(kAudioKitErrFileDamaged, r);
    FMOD::Sound* stream = s.Create(cutOgg, kAudioModeCreateStream | kAudioMode2D);
    ASSERT_TRUE(stream);
    FMOD::Channel channel = s.Play(stream);
    // Mixes the full uncut length, so the end of the output lies past the point where the data
    // stops.
    const std::vector<float> out = s.Mix(88200);
    // Many blocks are mixed after the cut, but the error is logged once and not for each of them.
    EXPECT_EQ(1u, log.CountContaining("a stream's data is damaged"));
    // Samples are interleaved, so index 100 is the left sample of frame 50, well before the cut.
    EXPECT_EQ(noiseReference[100] / 32768.0f, out[100]);
    EXPECT_EQ(0.0f, out[out.size() - 1]);
    bool playing;
    // The voice has ended with its data, so the channel handle no longer refers to anything, and
    // this is the expected answer rather than playing set to false.
    EXPECT_EQ(kAudioKitErrInvalidHandle, channel.isPlaying(&playing));
    unlink(path.c_str());
}

namespace
{
// Records what the user callbacks were asked for and on which thread. main is taken when the
// object is made, so it has to be made on the test's own thread.
struct UserSoundLog
{
    std::vector<unsigned> reads;
    std::vector<bool> onMainThread;
    std::vector<unsigned> positions;
    pthread_t main = pthread_self();
};
// Gives the callbacks the log of the current pass. It is set before the sound is created and must
// stay valid until the sound is released.
UserSoundLog* gUserSoundLog = nullptr;

int UserRead(FMOD::Sound* sound, void* data, unsigned bytes)
{
    void* user = nullptr;
    sound->getUserData(&user);
    EXPECT_EQ(gUserSoundLog, user);
    gUserSoundLog->reads.push_back(bytes);
    gUserSoundLog->onMainThread.push_back(pthread_equal(pthread_self(), gUserSoundLog->main) != 0);
    float* f = static_cast<float*>(data);
    // bytes / 4 is the number of float samples over all channels, each set to a value the test can
    // find again in the mix.
    for (unsigned i = 0; i < bytes / 4; ++i)
        f[i] = 0.25f;
    return 0;
}
// Seeks arrive in PCM frames, not in bytes, and are kept in order so that the test can look at the
// last one.
int UserSetPosition(FMOD::Sound*, int, unsigned position, unsigned unit)
{
    EXPECT_EQ(kAudioTimeUnitPCM, unit);
    gUserSoundLog->positions.push_back(position);
    return 0;
}
} // namespace

TEST(AudioKitDecode, UserSoundsReadAtMost16384BytesOnTheRightThread)
{
    ManualAudioSystem s;
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    for (bool streamed : {false, true})
    {
        SCOPED_TRACE(streamed);
        UserSoundLog log;
        gUserSoundLog = &log;
        FMOD_CREATESOUNDEXINFO info;
        info.numChannels = 2;
        info.defaultFrequency = kRate;
        info.format = kAudioFormatPCMFloat;
        // 20000 frames of 2 floats are 160000 bytes, so reading them all in pieces of at most
        // 16384 takes ten calls or more.
        info.length = 2 * 4 * 20000;
        info.pcmReadCallback = &UserRead;
        info.pcmSetPositionCallback = &UserSetPosition;
        info.userData = &log;
        FMOD::Sound* sound = nullptr;
        ASSERT_EQ(kAudioKitOK,
                  s->createSound(nullptr,
                                 kAudioModeOpenUser | kAudioMode2D | (streamed ? kAudioModeCreateStream : 0u),
                                 &info, &sound));
        FMOD::Channel channel = s.Play(sound);
        const std::vector<float> out = s.Mix(5000);
        // The left sample of the last mixed frame, which shows that the callback's data lasted
        // through all 5000 frames.
        EXPECT_EQ(0.25f, out[2 * 4999]);
        ASSERT_FALSE(log.reads.empty());
        for (size_t i = 0; i < log.reads.size(); ++i)
        {
            EXPECT_LE(log.reads[i], 16384u);
            // A plain user sound is filled on the test's own thread, a streamed one on another
            // thread.
            EXPECT_EQ(!streamed, log.onMainThread[i]);
        }
        if (streamed)
        {
            channel.setPosition(7000, kAudioTimeUnitPCM);
            s.Mix(100);
            ASSERT_FALSE(log.positions.empty());
            // Only the last entry is checked, because starting the stream may already have set a
            // position.
            EXPECT_EQ(7000u, log.positions.back());
        }
        // Released while the log still exists, since the callbacks write to it. Only then is the
        // pointer cleared.
        sound->release();
        gUserSoundLog = nullptr;
    }
}

TEST(AudioKitDecode, AStreamPlayedFastReadsAheadOfTheMix)
{
    const OggFixture& f = Ogg();
    ManualAudioSystem s;
    ASSERT_EQ(kAudioKitOK, s.InitResult());
    // A small ring: 16 frames of the mix need more than half of it.
    ASSERT_EQ(kAudioKitOK, s->setStreamBufferSize(16384, kAudioTimeUnitRawBytes));
    // Created after the buffer size was set, so that the stream is made with the small ring.
    FMOD::Sound* sound = s.Create(f.ogg, kAudioModeCreateStream | kAudioMode2D);
    FMOD::Channel channel = s.Play(sound, true);
    // Eight times the sound's own rate: each mixed frame moves 8 source frames on, so the stream
    // has to be refilled much faster than in normal playback.
    channel.setFrequency(kRate * 8.0f);
    channel.setPaused(false);
    // Dividing by 2 gives stereo frames and by 8 the mixed frames that use them up: 30000 source
    // frames would last 3750.
    const unsigned frames = (unsigned)f.reference.size() / 2 / 8;
    const std::vector<float> out = s.Mix(frames);
    // Mixed frame i falls exactly on source frame i * 8, whose left sample is at i * 16, so no
    // interpolation blurs the value. A refill that came too late would show as a wrong sample.
    for (unsigned i = 0; i < frames; ++i)
        ASSERT_EQ(f.reference[i * 16] / 32768.0f, out[i * 2]) << i;
}
