#include "Classes/Tests/PlayerBundleRun.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

// The real player on the audio test bundle with the device's output set to a WAV file: a looping 220 Hz hum
// played on awake and a script's click one-shots every 0.5 s must both be in the written file.
namespace
{
namespace fs = std::filesystem;

const int kDSPBufferLength = 1024; // the test project's audio manager

struct WavSound
{
    int rate = 0, channels = 0;
    std::vector<float> left;
};

bool ReadWav16(const fs::path& path, WavSound& out)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF")
        return false;
    auto u16 = [&](size_t at) { return unsigned(bytes[at] | (bytes[at + 1] << 8)); };
    auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
    out.channels = int(u16(22));
    out.rate = int(u32(24));
    if (u16(34) != 16 || out.channels < 1)
        return false;
    for (size_t at = 44; at + 2 * size_t(out.channels) <= bytes.size(); at += 2 * size_t(out.channels))
        out.left.push_back(float(int16_t(u16(at))) / 32768.0f);
    return true;
}

// Where a click starts: a jump between neighbouring samples the smooth hum never makes.
std::vector<size_t> ClickOnsets(const std::vector<float>& samples, int rate)
{
    std::vector<size_t> onsets;
    for (size_t i = 1; i < samples.size(); ++i)
        if (std::fabs(samples[i] - samples[i - 1]) > 0.1f)
        {
            onsets.push_back(i);
            i += size_t(rate) / 10;
        }
    return onsets;
}

// Frequency from the rising zero crossings over [from, to).
double ZeroCrossingFrequency(const std::vector<float>& s, int rate, size_t from, size_t to)
{
    double first = -1, last = -1;
    int count = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0)
        {
            const double at = double(i - 1) + double(-s[i - 1]) / double(s[i] - s[i - 1]);
            if (first < 0)
                first = at;
            last = at;
            count++;
        }
    return count > 1 ? double(rate) * (count - 1) / (last - first) : 0.0;
}

TEST(AudioPlayer, TheWrittenFileHoldsTheHumAndAClickEveryHalfSecond)
{
    WavSound sound;
    const CommandResult run = RunPlayerInOwnBundle(
        "audio-player",
        "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 1\nframeCount = 300\n"
        "audio.output = wav\naudio.wavFile = Heard.wav\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path wav = bundle / "Sandbox" / "Documents" / "Heard.wav";
            EXPECT_TRUE(ReadWav16(wav, sound)) << wav;
            std::error_code code;
            fs::create_directories("captures", code);
            fs::copy_file(wav, fs::path("captures") / "audio-player.wav",
                          fs::copy_options::overwrite_existing, code);
        });
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(sound.rate, 44100);
    ASSERT_EQ(sound.channels, 2);

    const std::vector<size_t> onsets = ClickOnsets(sound.left, sound.rate);
    ASSERT_GE(onsets.size(), 4u) << "the file holds " << sound.left.size() << " frames";
    for (size_t i = 1; i < onsets.size(); ++i)
        EXPECT_NEAR(double(onsets[i] - onsets[i - 1]), sound.rate * 0.5, kDSPBufferLength) << "click " << i;

    // Between the clicks only the hum sounds.
    int measured = 0;
    for (size_t i = 1; i < onsets.size(); ++i)
    {
        const double hz =
            ZeroCrossingFrequency(sound.left, sound.rate, onsets[i - 1] + 4000, onsets[i] - 1000);
        EXPECT_NEAR(hz, 220.0, 220.0 * 0.005) << "between clicks " << i - 1 << " and " << i;
        measured++;
    }
    EXPECT_GE(measured, 3);
}
} // namespace
