// The road "sound heard" (Classes/Roads/README.md): the scripted race with the sound written to a WAV file
// that follows the frame clock, so that a frame of the input script is a known moment of the recording. What
// a player hears: a click after each tap in the menus, the countdown's beeps at its steps, an engine whose
// tone rises through each gear and drops at each shift, and the win sting at the finish.

#include "Classes/Tests/KeptRoad.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const double kPi = 3.14159265358979323846;

struct Recording
{
    int rate = 0;
    std::vector<float> mono; // the channels' mean, -1..1
    double Seconds() const { return rate ? double(mono.size()) / rate : 0; }
};

uint32_t LittleEndian(const std::string& bytes, size_t at, int count)
{
    uint32_t v = 0;
    for (int i = 0; i < count; ++i)
        v |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
    return v;
}

// A RIFF file of 16-bit PCM, as the wav output writes it.
bool ReadRecording(const std::string& bytes, Recording& out, std::string& why)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return why = "not a RIFF WAVE file", false;
    int channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        const std::string id = bytes.substr(at, 4);
        const size_t size = LittleEndian(bytes, at + 4, 4), body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size())
        {
            channels = int(LittleEndian(bytes, body + 2, 2));
            out.rate = int(LittleEndian(bytes, body + 4, 4));
            bits = int(LittleEndian(bytes, body + 14, 2));
        }
        else if (id == "data")
        {
            if (bits != 16 || channels < 1)
                return why = "expected 16-bit PCM before the data", false;
            const size_t frames = std::min(size, bytes.size() - body) / (2 * size_t(channels));
            out.mono.resize(frames);
            for (size_t f = 0; f < frames; ++f)
            {
                double sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += int16_t(LittleEndian(bytes, body + 2 * (f * channels + c), 2)) / 32768.0;
                out.mono[f] = float(sum / channels);
            }
            return true;
        }
        at = body + size + (size & 1);
    }
    return why = "no data chunk", false;
}

// The strength of one frequency over a stretch (Goertzel, Hann window), as an amplitude.
double Level(const Recording& r, double from, double seconds, double frequency)
{
    const long begin = long(from * r.rate), count = long(seconds * r.rate);
    if (begin < 0 || count < 2 || size_t(begin + count) > r.mono.size())
        return 0;
    const double c = 2 * std::cos(2 * kPi * frequency / r.rate);
    // The window of each length asked for: the searches ask for a few lengths millions of times.
    static std::map<long, std::vector<double>> windows;
    std::vector<double>& window = windows[count];
    if (window.empty())
        for (long i = 0; i < count; ++i)
            window.push_back(0.5 - 0.5 * std::cos(2 * kPi * double(i) / double(count - 1)));
    double s1 = 0, s2 = 0;
    for (long i = 0; i < count; ++i)
    {
        const double w = window[size_t(i)];
        const double s0 = r.mono[size_t(begin + i)] * w + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2)) * 4 / double(count);
}

// The first moment in [from, to) at which a frequency's level passes the threshold and stands four times
// above the levels beside it (a note, not a broad sound) and above the level of 'unlike' when one is given,
// else -1.
double Onset(const Recording& r, double frequency, double from, double to, double threshold,
             double unlike = 0)
{
    const double aside = std::max(0.15 * frequency, 150.0);
    for (double t = from; t < to; t += 0.005)
    {
        const double level = Level(r, t, 0.02, frequency);
        if (level > threshold && level > 4 * Level(r, t, 0.02, frequency - aside) &&
            level > 4 * Level(r, t, 0.02, frequency + aside) &&
            (unlike <= 0 || level > 4 * Level(r, t, 0.02, unlike)))
            return t + 0.01;
    }
    return -1;
}

// The engine's tone: the fundamental from 30 to 290 Hz whose harmonics (1, 2 and 3) sum strongest.
double EngineTone(const Recording& r, double from)
{
    double best = 0, bestScore = -1;
    for (double f = 30; f <= 290; f += 2)
    {
        const double score =
            Level(r, from, 0.2, f) + Level(r, from, 0.2, 2 * f) / 2 + Level(r, from, 0.2, 3 * f) / 3;
        if (score > bestScore)
            bestScore = score, best = f;
    }
    return best;
}

double MedianTone(const Recording& r, double from, double to)
{
    std::vector<double> tones;
    for (double t = from; t + 0.2 <= to + 1e-9; t += 0.05)
        tones.push_back(EngineTone(r, t));
    if (tones.empty())
        return 0;
    std::sort(tones.begin(), tones.end());
    return tones[tones.size() / 2];
}

// The high part of the sound (first differences) per 5 ms block.
std::vector<double> HighEnergy(const Recording& r)
{
    const size_t block = size_t(r.rate / 200);
    std::vector<double> out;
    for (size_t b = 1; b + block <= r.mono.size(); b += block)
    {
        double sum = 0;
        for (size_t i = b; i < b + block; ++i)
        {
            const double d = r.mono[i] - r.mono[i - 1];
            sum += d * d;
        }
        out.push_back(sum / double(block));
    }
    return out;
}

struct Script
{
    double frameSeconds = 0;
    int lineUp = -1, race = -1, finish = -1;
    int throttle = -1;         // the frame the throttle went down at the line
    std::vector<int> menuTaps; // the frames of taps (a touch of at most five frames) ended before the line-up
    std::vector<int> shifts;   // the frames the shift button went down in the race
};

Script ReadScript(const KeptRoad& road)
{
    Script s;
    std::smatch m;
    const std::string device = ReadKeptFile(road.Bundle() / "Device.txt");
    if (std::regex_search(device, m, std::regex("\nframeClock = ([0-9.]+)")))
        s.frameSeconds = std::stod(m[1].str());
    std::istringstream lines(ReadKeptFile(road.folder / "script.txt"));
    std::string line;
    std::map<int, int> began; // touch -> frame
    std::vector<std::pair<int, int>> taps;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        int frame = 0, touch = -1;
        std::string command, rest;
        if (!(words >> frame >> command))
            continue;
        // The recording follows the frames played: a line comes later by what the script's holds held.
        frame = PlayedFrame(road.log, frame);
        std::getline(words, rest);
        if (command == "stage")
        {
            if (rest == " the line-up")
                s.lineUp = frame;
            else if (rest == " the race")
                s.race = frame;
            else if (rest == " the finish")
                s.finish = frame;
        }
        else if (command == "touch-began" && std::istringstream(rest) >> touch)
        {
            began[touch] = frame;
            if (touch == 1 && s.throttle < 0)
                s.throttle = frame;
            if (touch == 2 && s.race >= 0 && s.finish < 0)
                s.shifts.push_back(frame);
        }
        else if (command == "touch-ended" && std::istringstream(rest) >> touch && began.count(touch))
            taps.push_back({began[touch], frame});
    }
    for (const auto& [down, up] : taps)
        if (up - down <= 5 && (s.lineUp < 0 || up < s.lineUp))
            s.menuTaps.push_back(up);
    return s;
}

// A number of the race HUD's countdown in the shipped content.
double CountdownSetting(const std::string& name)
{
    const std::string hud = ReadKeptFile(std::string(VANTLE_SOURCE_DIR) + "/Content/race/Hud.json");
    std::smatch m;
    return std::regex_search(hud, m,
                             std::regex("\"script\": \"RaceCountdown\"[^}]*\"" + name + "\": ([0-9.]+)"))
               ? std::stod(m[1].str())
               : -1;
}

class SoundRoad : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const KeptRoad& road = Road("sound");
        s_Script = ReadScript(road);
        s_Loaded = ReadRecording(ReadKeptFile(road.Bundle() / "Sandbox" / "Documents" / "Audio.wav"), s_Sound,
                                 s_Why);
    }

    void SetUp() override
    {
        const KeptRoad& road = Road("sound");
        ASSERT_TRUE(road.played) << road.Missing();
        ASSERT_TRUE(s_Loaded) << "Audio.wav: " << s_Why;
        ASSERT_GT(s_Script.frameSeconds, 0) << "the road's device has a frame clock";
        ASSERT_GE(s_Script.race, 0);
        ASSERT_GE(s_Script.finish, 0);
    }

    double At(int frame) const { return frame * s_Script.frameSeconds; }

    static Script s_Script;
    static Recording s_Sound;
    static bool s_Loaded;
    static std::string s_Why;
};

Script SoundRoad::s_Script;
Recording SoundRoad::s_Sound;
bool SoundRoad::s_Loaded = false;
std::string SoundRoad::s_Why;
} // namespace

TEST_F(SoundRoad, TheRoadIsPlayedWithItsWholeRecordingAndACleanLog)
{
    const KeptRoad& road = Road("sound");
    ExpectPlayedCleanly(road);
    for (const char* line :
         {"An invalid object handle was used", "GameObjects stored in assets can not be made active",
          "AudioBankLoader: no audio component manager", "Sonority: "})
        EXPECT_EQ(std::string::npos, road.log.find(line)) << line;
    // The recording follows the frame clock: as long as the frames played.
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(road.log, m, std::regex("-> stage the finish: frame \\d+, ([0-9.]+) s played")));
    EXPECT_GT(s_Sound.Seconds(), std::stod(m[1].str()));
    EXPECT_EQ(s_Sound.rate, 44100);
}

TEST_F(SoundRoad, EveryTapInTheMenusIsFollowedWithinAFifthOfASecondByAClick)
{
    ASSERT_GE(s_Script.menuTaps.size(), 5u);
    const std::vector<double> high = HighEnergy(s_Sound);
    for (int frame : s_Script.menuTaps)
    {
        const size_t at = size_t(At(frame) / 0.005);
        ASSERT_GT(at, 100u);
        ASSERT_LT(at + 40, high.size());
        std::vector<double> before(high.begin() + long(at - 100), high.begin() + long(at));
        std::nth_element(before.begin(), before.begin() + 50, before.end());
        const double usual = std::max(before[50], 1e-6);
        double onset = -1;
        for (size_t b = at; b < at + 40 && onset < 0; ++b)
            if (high[b] > 8 * usual && high[b] > 2e-4)
                onset = double(b - at) * 0.005;
        EXPECT_GE(onset, 0) << "no click within 0.2 s of the tap ended at frame " << frame << " ("
                            << At(frame) << " s)";
    }
}

TEST_F(SoundRoad, TheCountdownBeepsOncePerStepThenSoundsTheStartAtZero)
{
    const double interval = CountdownSetting("tickInterval");
    const int count = int(CountdownSetting("countStart"));
    ASSERT_GT(interval, 0);
    ASSERT_GT(count, 0);
    // The countdown runs once the throttle is down at the line, before the race's first shift; the start's
    // higher sound ends it (the beeps of Content/race/sounds/CountdownTick.sound and CountdownGo.sound).
    ASSERT_GE(s_Script.throttle, 0);
    const double from = At(s_Script.throttle),
                 to = At(s_Script.shifts.empty() ? s_Script.finish : s_Script.shifts[0]);
    const double go = Onset(s_Sound, 2200, from, to, 0.03, 1100); // not a beep's second harmonic
    ASSERT_GT(go, 0) << "the start's sound";
    std::vector<double> ticks;
    for (double t = from; t < go;)
    {
        const double onset = Onset(s_Sound, 1100, t, go, 0.03);
        if (onset < 0)
            break;
        ticks.push_back(onset);
        t = onset + 0.3;
    }
    std::ostringstream found;
    for (double t : ticks)
        found << t << " s ";
    ASSERT_EQ(int(ticks.size()), count) << "a beep per number; beeps at " << found.str();
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i] - ticks[i - 1], interval, 0.06) << "beep " << i;
    EXPECT_NEAR(go - ticks.back(), interval, 0.06);
}

TEST_F(SoundRoad, TheEngineToneRisesThroughEachGearAndDropsAtEachShift)
{
    ASSERT_GE(s_Script.shifts.size(), 3u);
    std::ostringstream trace;
    for (double t = At(s_Script.race); t < At(s_Script.finish); t += 0.25)
        trace << t << ":" << EngineTone(s_Sound, t) << " ";
    // The tone follows the revs times the pull (the engine's pitch is 1 + 0.15 x the car's acceleration), so
    // a gear climbs from its start to a top, and after the shift that ends it the tone is well below that
    // top.
    for (size_t i = 1; i < s_Script.shifts.size(); ++i)
    {
        const double start = At(s_Script.shifts[i - 1]) + 0.2, shift = At(s_Script.shifts[i]);
        const double early = MedianTone(s_Sound, start, start + 0.4);
        double top = 0;
        for (double t = start; t + 0.3 <= shift; t += 0.1)
            top = std::max(top, MedianTone(s_Sound, t, t + 0.3));
        const double after = MedianTone(s_Sound, shift + 0.2, shift + 0.6);
        EXPECT_GT(top, early * 1.15) << "gear " << i + 1 << " from " << start << " s: " << early
                                     << " Hz, at most " << top << " Hz\n"
                                     << trace.str();
        EXPECT_LT(after, top * 0.85) << "shift at " << shift << " s: " << top << " Hz before, " << after
                                     << " Hz after\n"
                                     << trace.str();
    }
}

TEST_F(SoundRoad, TheWinStingPlaysItsRisingNotesAtTheFinish)
{
    // The sting's four notes (Content/audio/sounds/Win.sound), each starting 0.12 s after the one before.
    const double notes[] = {784, 988, 1175, 1568};
    const double from = At(s_Script.shifts.empty() ? s_Script.race : s_Script.shifts.back());
    const double first = Onset(s_Sound, notes[0], from, s_Sound.Seconds() - 1, 0.03);
    ASSERT_GT(first, 0) << "no sting after the last shift";
    EXPECT_LT(first, At(s_Script.finish) + 1.0) << "the sting comes with the finish";
    double previous = first;
    for (size_t i = 1; i < 4; ++i)
    {
        const double onset = Onset(s_Sound, notes[i], previous + 0.05, previous + 0.4, 0.03);
        ASSERT_GT(onset, 0) << "note " << i + 1 << " of the sting";
        EXPECT_NEAR(onset - previous, 0.12, 0.03) << "note " << i + 1;
        previous = onset;
    }
}
