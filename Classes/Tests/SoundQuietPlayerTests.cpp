// The roads "sound-off" and "sound-quiet" (Classes/Roads/README.md): the options' music and sound switches
// turned off on the save of the road "sound" and saved, then the player started again on that save. The
// settings are kept: the restarted player's recording is silent where the road "sound" heard its music.

#include "Classes/Tests/KeptRoad.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace
{
// The largest sample of a 16-bit PCM RIFF recording from 'from' to 'to' seconds, and its length in seconds.
int PeakOf(const std::string& wav, double from, double to, double* seconds = nullptr)
{
    auto word = [&wav](size_t at, int bytes)
    {
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= uint32_t(uint8_t(wav[at + i])) << (8 * i);
        return v;
    };
    if (wav.size() < 12 || wav.compare(0, 4, "RIFF") != 0)
        return -1;
    uint32_t rate = 0, channels = 0;
    for (size_t at = 12; at + 8 <= wav.size();)
    {
        const std::string id = wav.substr(at, 4);
        const size_t size = word(at + 4, 4), body = at + 8;
        if (id == "fmt ")
        {
            channels = word(body + 2, 2);
            rate = word(body + 4, 4);
        }
        else if (id == "data" && rate && channels)
        {
            const size_t frames = std::min(size, wav.size() - body) / (2 * channels);
            if (seconds)
                *seconds = double(frames) / rate;
            int peak = 0;
            for (size_t f = size_t(from * rate); f < std::min(frames, size_t(to * rate)); ++f)
                for (uint32_t c = 0; c < channels; ++c)
                    peak = std::max(peak, std::abs(int(int16_t(word(body + 2 * (f * channels + c), 2)))));
            return peak;
        }
        at = body + size + (size & 1);
    }
    return -1;
}

std::string Recording(const KeptRoad& road)
{
    return ReadKeptFile(road.Bundle() / "Sandbox" / "Documents" / "Audio.wav");
}
} // namespace

TEST(SoundQuiet, TheSwitchedOffMusicAndSoundAreSavedAndTheRestartedPlayerIsSilentWhereTheMusicPlayed)
{
    const KeptRoad& off = Road("sound-off");
    ExpectPlayedCleanly(off);
    ASSERT_FALSE(off.saves.empty());
    for (const auto& [account, dump] : off.saves)
        if (account != "anon")
        {
            EXPECT_NE(std::string::npos, dump.find("musicOff = true")) << account;
            EXPECT_NE(std::string::npos, dump.find("soundOff = true")) << account;
        }

    const KeptRoad& quiet = Road("sound-quiet");
    ExpectPlayedCleanly(quiet);
    double seconds = 0;
    const std::string recording = Recording(quiet);
    const int silence = PeakOf(recording, 0, 1e9, &seconds);
    ASSERT_GE(silence, 0) << "the restarted player's Audio.wav";
    EXPECT_GT(seconds, 15.0);
    EXPECT_EQ(0, silence) << "the restarted player plays nothing";
    // Where the road "sound" started the same way (its splash and sign-in screen), its music played.
    const KeptRoad& heard = Road("sound");
    ASSERT_TRUE(heard.played) << heard.Missing();
    EXPECT_GT(PeakOf(Recording(heard), 0, seconds), 1600) << "the music the first start played";
}
