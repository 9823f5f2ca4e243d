#include "Platform/AudioKit/Tests/AudioKitFixtures.h"
#include "Runtime/Audio/AudioClip.h"
#include "Tools/ContentBuilder/ContentSoundKind.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"

#include <cmath>

namespace
{
class ContentSoundTest : public ContentTest
{
protected:
    AudioClip* FindClip(const char* name)
    {
        for (int localID = 1; localID < 2000; ++localID)
            for (const char* file : {"mainData", "sharedassets0.assets"})
                if (AudioClip* clip = dynamic_cast<AudioClip*>(Load(file, localID)))
                    if (std::string(clip->GetName()) == name)
                        return clip;
        return nullptr;
    }
};

const char* const kHum =
    "# a hum\nkind = tone\nseconds = 0.5\nfrequency = 220\namplitude = 0.4\nloop = true\n";
} // namespace

TEST_F(ContentSoundTest, ADescribedHumIsBuiltAsAnOggClipThatLoopsAtItsFrequency)
{
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("sounds/Hum.sound", kHum);
    WriteSource("levels/One.json", R"({"objects": [{"class": "PreloadData", "name": "Refs",
        "m_Assets": ["sounds/Hum.sound", "#Quiet Hum"]},
      {"class": "AudioClip", "name": "Quiet Hum", "file": "sounds/Hum.sound", "m_3D": false, "m_Stream": 1}]})");
    const ContentBuildResult result = Build();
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
    const float step = 0.4f * float(2.0 * 3.14159265 * 220.0 / 44100.0);
    EXPECT_LT(std::fabs(frames.front() - frames.back()), 2.0f * step);
    EXPECT_LT(std::fabs(frames.front()), step);
}

TEST_F(ContentSoundTest, ABadDescriptionStopsTheBuildNamingTheFileAndTheField)
{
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
        ASSERT_FALSE(result.succeeded) << c.text;
        ASSERT_FALSE(result.errors.empty());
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
    EXPECT_DOUBLE_EQ(rendered, 111.0 * 44100.0 / 22050.0); // 111 whole cycles
    SoundDescription click;
    ASSERT_TRUE(ReadSoundDescription("kind = click\nseconds = 0.05\nfrequency = 3000\ndecay = 0.004\n", click,
                                     error));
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
    EXPECT_EQ(beep->GetAudioData(), std::vector<UInt8>(ogg.begin(), ogg.end()));

    WriteSource("sounds/Beep.ogg", "RIFF not an ogg file");
    result = Build();
    ASSERT_FALSE(result.succeeded);
    ASSERT_FALSE(result.errors.empty());
    EXPECT_NE(result.errors[0].find("'sounds/Beep.ogg' is not an Ogg Vorbis file"), std::string::npos)
        << result.errors[0];
}
