/*
 * Checks how sound sources become audio clips, both through full content builds and by calling the
 * description reader and renderer directly. The build tests write a project, a level and a sound
 * file, run the build, then load the clips back and compare their settings, bytes or decoded
 * samples with the source. A sound must be referenced from the level's preload list, directly or
 * through a declared clip object, and a build must have succeeded before clips are looked up. The
 * direct tests parse a text, render it to float samples and measure frequency, level and length.
 */
#include "Platform/AudioKit/Tests/AudioKitFixtures.h"
#include "Runtime/Audio/AudioClip.h"
#include "Tools/ContentBuilder/ContentSoundKind.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"

#include <cmath>
#include <cstdio>

namespace
{
class ContentSoundTest : public ContentTest
{
protected:
    AudioClip* FindClip(const char* name)
    {
        // Tries each local ID in both files, since a test knows a clip's name but not where the
        // build put it. The cast drops objects of other types, and the first name match wins. A
        // clip with an ID of 2000 or more would not be found, and the result would be null as for
        // a missing name.
        for (int localID = 1; localID < 2000; ++localID)
            for (const char* file : {"mainData", "sharedassets0.assets"})
                if (AudioClip* clip = dynamic_cast<AudioClip*>(Load(file, localID)))
                    if (std::string(clip->GetName()) == name)
                        return clip;
        return nullptr;
    }
};

// Shared by the built-hum and streamed-clip tests, whose expected numbers derive from it: 0.5 s at
// 44100 Hz is 22050 samples, and 220 Hz for 0.5 s closes on a whole cycle. Changing a value here
// means changing those expectations too.
const char* const kHum =
    "# a hum\nkind = tone\nseconds = 0.5\nfrequency = 220\namplitude = 0.4\nloop = true\n";
} // namespace

TEST_F(ContentSoundTest, ADescribedHumIsBuiltAsAnOggClipThatLoopsAtItsFrequency)
{
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("sounds/Hum.sound", kHum);
    // One source file yields two clips: the path reference gives a clip named after the file with
    // default settings, while the "#" reference points at an object declared in the level, which
    // overrides the 3D flag and stream mode.
    WriteSource("levels/One.json", R"({"objects": [{"class": "PreloadData", "name": "Refs",
        "m_Assets": ["sounds/Hum.sound", "#Quiet Hum"]},
      {"class": "AudioClip", "name": "Quiet Hum", "file": "sounds/Hum.sound", "m_3D": false, "m_Stream": 1}]})");
    const ContentBuildResult result = Build();
    // The conditional keeps the failure message from reading the first error of an empty list.
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    AudioClip* hum = FindClip("Hum");
    AudioClip* quiet = FindClip("Quiet Hum");
    ASSERT_NE(hum, nullptr);
    ASSERT_NE(quiet, nullptr);
    EXPECT_TRUE(hum->Is3D());
    EXPECT_FALSE(quiet->Is3D());
    EXPECT_EQ(quiet->GetStreamMode(), 1);
    EXPECT_EQ(hum->GetType(), kAudioTypeOggVorbis);
    const std::vector<UInt8>& data = hum->GetAudioData();
    ASSERT_GT(data.size(), 4u);
    ASSERT_EQ(std::string(data.begin(), data.begin() + 4), "OggS");

    const std::vector<int16_t> samples = DecodeOggReference(std::vector<uint8_t>(data.begin(), data.end()));
    // The loop: exactly 0.5 s, 110 whole cycles, the last sample leading into the first.
    ASSERT_EQ(samples.size(), 22050u);
    std::vector<float> frames(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        frames[i] = samples[i] / 32768.0f;
    EXPECT_NEAR(MeasureFrequency(frames, 1, 0, 44100, 0, int(frames.size())), 220.0, 220.0 * 0.005);
    // The steepest change between neighbouring samples of a sine is amplitude times 2*pi*f/rate,
    // here about 0.0125. Allowing two such steps across the seam leaves room for lossy encoding
    // yet still catches an audible jump. The first sample within one step of zero shows that the
    // wave starts at zero phase.
    const float step = 0.4f * float(2.0 * 3.14159265 * 220.0 / 44100.0);
    EXPECT_LT(std::fabs(frames.front() - frames.back()), 2.0f * step);
    EXPECT_LT(std::fabs(frames.front()), step);
}

TEST_F(ContentSoundTest, ABadDescriptionStopsTheBuildNamingTheFileAndTheField)
{
    // Each text pairs one mistake with the field the error must name: a word for a number, an
    // unknown kind, a zero length, a frequency above half the sample rate (30000 against 22050), a
    // missing field and an unknown field.
    struct Case
    {
        const char* text;
        const char* field;
    } cases[] = {
        {"kind = tone\nseconds = 0.5\nfrequency = fast\n", "field 'frequency'"},
        {"kind = hum\nseconds = 0.5\nfrequency = 200\n", "field 'kind'"},
        {"kind = tone\nseconds = 0\nfrequency = 200\n", "field 'seconds'"},
        {"kind = tone\nseconds = 1\nfrequency = 30000\n", "field 'frequency'"},
        {"kind = tone\nfrequency = 200\n", "field 'seconds'"},
        {"kind = tone\nseconds = 1\nfrequency = 200\nloudness = 3\n", "field 'loudness'"},
    };
    for (const Case& c : cases)
    {
        WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
        WriteSource("sounds/Bad.sound", c.text);
        WriteSource("levels/One.json", R"({"objects": [{"class": "PreloadData", "name": "Refs",
            "m_Assets": ["sounds/Bad.sound"]}]})");
        const ContentBuildResult result = Build();
        // A fatal check leaves the whole test, so the first text that wrongly builds also ends the
        // remaining cases.
        ASSERT_FALSE(result.succeeded) << c.text;
        ASSERT_FALSE(result.errors.empty());
        // Both the path and the field must appear in the first error, so an unrelated error
        // reported ahead of it would fail the case.
        EXPECT_NE(result.errors[0].find("sounds/Bad.sound"), std::string::npos) << result.errors[0];
        EXPECT_NE(result.errors[0].find(c.field), std::string::npos) << result.errors[0];
    }
}

TEST(SoundDescription, ALoopHoldsWholeCyclesAndAClickDecays)
{
    SoundDescription hum;
    std::string error;
    ASSERT_TRUE(
        ReadSoundDescription("kind = tone\nseconds = 0.5\nfrequency = 221.3\nloop = true\n", hum, error))
        << error;
    double rendered = 0;
    const std::vector<float> samples = RenderSound(hum, &rendered);
    ASSERT_EQ(samples.size(), 22050u);
    // 221.3 Hz for 0.5 s would be 110.65 cycles. The renderer keeps the length and moves the pitch
    // to the nearest whole count, 111, so the reported frequency is 222 Hz.
    EXPECT_DOUBLE_EQ(rendered, 111.0 * 44100.0 / 22050.0); // 111 whole cycles
    SoundDescription click;
    ASSERT_TRUE(ReadSoundDescription("kind = click\nseconds = 0.05\nfrequency = 3000\ndecay = 0.004\n", click,
                                     error));
    // The click lasts 0.05 s against a decay of 0.004 s, so its last 100 samples begin nearly
    // twelve decay times in and must be under a hundredth of the early peak. Both loops need at
    // least 100 samples.
    const std::vector<float> burst = RenderSound(click);
    float early = 0, late = 0;
    for (size_t i = 0; i < 100; ++i)
        early = std::max(early, std::fabs(burst[i]));
    for (size_t i = burst.size() - 100; i < burst.size(); ++i)
        late = std::max(late, std::fabs(burst[i]));
    EXPECT_GT(early, 0.3f);
    EXPECT_LT(late, early * 0.01f);
}

TEST_F(ContentSoundTest, AnOggFileIsStoredAsItsClipsDataAndOtherBytesAreRefused)
{
    const std::vector<uint8_t> ogg = EncodeOggVorbis(MakeSineFrames(2, 4410, 330, 44100, 0.5f), 2, 44100);
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("sounds/Beep.ogg", std::string(ogg.begin(), ogg.end()));
    WriteSource("levels/One.json", R"({"objects": [{"class": "PreloadData", "name": "Refs",
        "m_Assets": ["sounds/Beep.ogg"]}]})");
    ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    AudioClip* beep = FindClip("Beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->GetType(), kAudioTypeOggVorbis);
    // Byte equality shows that a supplied Ogg file is passed through without being decoded and
    // encoded again.
    EXPECT_EQ(beep->GetAudioData(), std::vector<UInt8>(ogg.begin(), ogg.end()));

    // Reusing the path makes the second build notice changed contents, and the unchanged extension
    // shows that the bytes themselves are examined.
    WriteSource("sounds/Beep.ogg", "RIFF not an ogg file");
    result = Build();
    ASSERT_FALSE(result.succeeded);
    ASSERT_FALSE(result.errors.empty());
    EXPECT_NE(result.errors[0].find("'sounds/Beep.ogg' is not an Ogg Vorbis file"), std::string::npos)
        << result.errors[0];
}

namespace
{
// The strongest frequency of a stretch of samples, by a Hann-windowed transform searched from 'from' to 'to'
// Hz in steps of 'step' Hz.
double PeakFrequency(const std::vector<float>& s, size_t begin, size_t count, int rate, double from,
                     double to, double step = 2.0)
{
    // Starting below zero lets even silence, whose power is 0, replace the initial value, so the
    // result is then 'from'. The answer is always a point of the search grid, so a caller's
    // tolerance has to allow for 'step'.
    double best = 0, bestPower = -1;
    for (double f = from; f <= to; f += step)
    {
        double re = 0, im = 0;
        for (size_t i = 0; i < count; ++i)
        {
            // The window fades the stretch to zero at both ends, which keeps a tone that does not
            // fit a whole number of cycles from smearing over other frequencies. It needs a count
            // of at least 2, and the caller must keep begin + count within the samples.
            const double w = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979 * double(i) / double(count - 1));
            const double a = 2.0 * 3.14159265358979 * f * double(i) / rate;
            // Summing against both cosine and sine makes the power independent of the tone's
            // phase.
            re += w * s[begin + i] * std::cos(a);
            im += w * s[begin + i] * std::sin(a);
        }
        if (re * re + im * im > bestPower)
        {
            bestPower = re * re + im * im;
            best = f;
        }
    }
    return best;
}

// Stops at the end of the samples, unlike PeakFrequency, and gives 0 for an empty stretch.
float PeakLevel(const std::vector<float>& s, size_t begin, size_t count)
{
    float peak = 0;
    for (size_t i = begin; i < begin + count && i < s.size(); ++i)
        peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

std::vector<float> Rendered(const char* text)
{
    SoundDescription d;
    std::string error;
    // A non-fatal check is used because GoogleTest's fatal ones return without a value and so
    // cannot stand in a function that returns samples.
    EXPECT_TRUE(ReadSoundDescription(text, d, error)) << text << ": " << error;
    return RenderSound(d);
}
} // namespace

TEST(SoundDescription, TheGamesKindsSoundAtTheirFrequenciesAndNotesFollowOneAnother)
{
    const int rate = 44100;
    // An engine's firing rate is its strongest line; a heavier load brings up its upper harmonics.
    const char* engineText = "kind = engine\nseconds = 1\nfrequency = 90\nharmonics = 0.8 0.6 0.5 0.4 0.3\n"
                             "rough = 0.2\nload = %s\nloop = true\n";
    // The two texts differ only in the load value, so any difference in the spectrum comes from
    // it.
    char light[256], heavy[256];
    std::snprintf(light, sizeof light, engineText, "0");
    std::snprintf(heavy, sizeof heavy, engineText, "1");
    const std::vector<float> idle = Rendered(light), pulling = Rendered(heavy);
    ASSERT_EQ(idle.size(), size_t(rate));
    EXPECT_NEAR(PeakFrequency(idle, 0, 8192, rate, 40, 1000), 90, 4);
    // Compares the power of harmonics 4 to 6 with that of 1 to 3, so overall loudness cancels out.
    // The 22050 samples hold 45 whole cycles of 90 Hz, so the harmonics do not leak into one
    // another and no window is needed.
    auto upperShare = [&](const std::vector<float>& s)
    {
        double upper = 0, lower = 0;
        for (int h = 1; h <= 6; ++h)
        {
            double re = 0, im = 0;
            for (size_t i = 0; i < 22050; ++i)
            {
                const double a = 2.0 * 3.14159265358979 * 90.0 * h * double(i) / rate;
                re += s[i] * std::cos(a);
                im += s[i] * std::sin(a);
            }
            (h >= 4 ? upper : lower) += re * re + im * im;
        }
        return upper / lower;
    };
    EXPECT_GT(upperShare(pulling), upperShare(idle) * 1.5);

    // A tone glides from its frequency to 'to'.
    const std::vector<float> slide = Rendered("kind = tone\nseconds = 1\nfrequency = 400\nto = 1600\n");
    // The glide is exponential, 400 * 4^t, and each window is compared with the pitch at its
    // middle, 1024 samples from the end it touches: about 413 Hz at the start and 1549 Hz at the
    // finish.
    EXPECT_NEAR(PeakFrequency(slide, 0, 2048, rate, 200, 2000, 10), 400 * std::pow(4.0, 1024.0 / rate), 30);
    EXPECT_NEAR(PeakFrequency(slide, slide.size() - 2048, 2048, rate, 200, 2000, 10),
                1600 * std::pow(4.0, -1024.0 / rate), 60);

    // Noise through a band-pass: its strongest part lies in the band.
    const std::vector<float> hiss =
        Rendered("kind = noise\nseconds = 1\nfrequency = 2000\nbandwidth = 300\n");
    // The strongest line of a noise stretch wanders within and around the band, so the search is
    // coarse and the accepted range is wider than the 300 Hz bandwidth.
    const double centre = PeakFrequency(hiss, 4096, 16384, rate, 200, 8000, 25);
    EXPECT_GT(centre, 1500);
    EXPECT_LT(centre, 2600);

    // Notes: a beep, a rest, a higher beep; the attack and release shape the whole.
    const std::vector<float> beeps =
        Rendered("kind = notes\nnotes = 880:0.1 0:0.1 1320:0.1\ndecay = 10\nharmonics = 0.3\n");
    // Each 0.1 s note takes 4410 samples, so the rest starts at 4410 and the second beep at 8820.
    // The measurements below stay clear of these borders.
    ASSERT_EQ(beeps.size(), size_t(std::lround(0.3 * rate)));
    EXPECT_NEAR(PeakFrequency(beeps, 500, 3000, rate, 400, 2000, 5), 880, 10);
    // A frequency of 0 means a rest. Exact zero is required, so nothing of the first beep may ring
    // on into it.
    EXPECT_EQ(PeakLevel(beeps, 4410 + 300, 4410 - 600), 0.0f) << "the rest is silent";
    EXPECT_NEAR(PeakFrequency(beeps, 8820 + 500, 3000, rate, 400, 2000, 5), 1320, 10);
    const std::vector<float> faded = Rendered("kind = tone\nseconds = 1\nfrequency = 300\nattack = 0.5\n");
    // The first 441 samples are 10 ms, a fiftieth of the attack, while the last 10 ms lie well
    // past it at full level.
    EXPECT_LT(PeakLevel(faded, 0, 441), 0.02f);
    EXPECT_GT(PeakLevel(faded, rate - 441, 441), 0.45f);
}

TEST_F(ContentSoundTest, AShortSoundAskedAsPcmIsStoredAsARiffFileOfItsSamples)
{
    const char* text = "kind = click\nseconds = 0.05\nfrequency = 2000\ndecay = 0.01\nformat = pcm\n";
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("sounds/Tap.sound", text);
    WriteSource("levels/One.json", R"({"objects": [{"class": "PreloadData", "name": "Refs",
        "m_Assets": ["sounds/Tap.sound"]}]})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    AudioClip* tap = FindClip("Tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->GetType(), kAudioTypeWAV);
    const std::vector<UInt8>& data = tap->GetAudioData();
    // Rendering the same text again gives the reference, so this relies on the renderer being
    // repeatable.
    const std::vector<float> samples = Rendered(text);
    // A 44-byte header is followed by two bytes per sample.
    ASSERT_EQ(data.size(), 44 + samples.size() * 2);
    EXPECT_EQ(std::string(data.begin(), data.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(data.begin() + 8, data.begin() + 16), "WAVEfmt ");
    // Header numbers are little-endian, so the low byte comes first. Three of the rate's four
    // bytes are enough to hold 44100.
    EXPECT_EQ(data[22] | data[23] << 8, 1) << "mono";
    EXPECT_EQ(data[24] | data[25] << 8 | data[26] << 16, 44100);
    EXPECT_EQ(data[34], 16) << "16-bit";
    for (size_t i = 0; i < samples.size(); i += 97)
    {
        // The cast restores the sign: bytes FF FF join to 65535 and become -1. The tolerance of
        // one 16-bit step accepts either rounding or truncation.
        const int16_t stored = int16_t(data[44 + 2 * i] | data[45 + 2 * i] << 8);
        EXPECT_NEAR(stored / 32767.0, samples[i], 1.0 / 32767.0) << i;
    }
}

TEST(SoundDescription, TheNewFieldsAreCheckedByName)
{
    // Some values are wrong only in combination: 'to' is refused with a loop or for an engine,
    // 'notes' is refused for a tone, and an attack of 0.8 s plus a release of 0.5 s does not fit
    // in 1 s. Two well-formed 20 s notes are refused as well.
    struct Case
    {
        const char* text;
        const char* field;
    } cases[] = {
        {"kind = notes\nnotes = 440-0.1\n", "field 'notes'"},
        {"kind = notes\n", "field 'notes'"},
        {"kind = tone\nseconds = 1\nfrequency = 200\nnotes = 440:0.1\n", "field 'notes'"},
        {"kind = tone\nseconds = 1\nfrequency = 200\nto = 400\nloop = true\n", "field 'to'"},
        {"kind = engine\nseconds = 1\nfrequency = 200\nto = 400\n", "field 'to'"},
        {"kind = tone\nseconds = 1\nfrequency = 200\nto = 30000\n", "field 'to'"},
        {"kind = tone\nseconds = 1\nfrequency = 200\nformat = mp3\n", "field 'format'"},
        {"kind = engine\nseconds = 1\nfrequency = 60\nrough = 2\n", "field 'rough'"},
        {"kind = tone\nseconds = 1\nfrequency = 200\nattack = 0.8\nrelease = 0.5\n", "field 'attack'"},
        {"kind = notes\nnotes = 440:20 440:20\n", "field 'notes'"},
    };
    for (const Case& c : cases)
    {
        // Fresh objects for each case keep an earlier error text from satisfying a later check,
        // and the non-fatal checks let the remaining cases run.
        SoundDescription d;
        std::string error;
        EXPECT_FALSE(ReadSoundDescription(c.text, d, error)) << c.text;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.text << ": " << error;
    }
}

// A clip stored to stream from the resource file: its encoded bytes go into the file beside the level's
// assets, and the clip read back names that file and range and holds no bytes of its own.
TEST_F(ContentSoundTest, AStreamedClipIsStoredInTheResourceFileBesideItsAssets)
{
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("sounds/Hum.sound", kHum);
    WriteSource("levels/One.json", R"({"objects": [{"class": "PreloadData", "name": "Refs",
        "m_Assets": ["#Streamed Hum"]},
      {"class": "AudioClip", "name": "Streamed Hum", "file": "sounds/Hum.sound", "m_3D": false, "m_Stream": 2}]})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    const std::string image = ReadBytes(DataFile("sharedassets0.assets.resS"));
    ASSERT_GT(image.size(), 4u);
    EXPECT_EQ(image.substr(0, 4), "OggS");
    AudioClip* clip = FindClip("Streamed Hum");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetStreamMode(), 2);
    EXPECT_TRUE(clip->GetAudioData().empty());
    // The level refers to just this one clip, so its range starts at 0 and spans the whole
    // resource file. A second streamed clip would break both expectations.
    EXPECT_EQ(clip->GetResourceOffset(), 0u);
    EXPECT_EQ(clip->GetResourceSize(), UInt32(image.size()));
    EXPECT_NE(clip->GetResourcePath().find("sharedassets0.assets.resS"), std::string::npos);
    // Decoding the file's bytes to the hum's full length shows that the whole stream was written,
    // not just its start.
    const std::vector<int16_t> samples = DecodeOggReference(std::vector<uint8_t>(image.begin(), image.end()));
    EXPECT_EQ(samples.size(), 22050u);
}
