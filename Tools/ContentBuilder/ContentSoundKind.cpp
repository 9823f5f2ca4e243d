/*
 * Turns files of the project into the audio bytes of an AudioClip. The importer makes one
 * AudioClip entry per .ogg or .sound file, and the class step later reads the entry's "file" and
 * fills the clip. Ogg bytes pass through unchanged, while a sound description is parsed and
 * checked, rendered to mono float samples, and encoded as Ogg Vorbis or 16-bit PCM WAVE. The
 * renderer divides by and indexes with fields of the description without testing them again, so it
 * relies on the checks made while parsing. Errors travel back as text in a string argument
 * together with a false result.
 */
#include "Tools/ContentBuilder/ContentSoundKind.h"
#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"
#include "Tools/ContentBuilder/ContentAssetKinds.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace
{
const double kSoundPi = 3.14159265358979323846;

// Carriage return counts as blank because std::getline splits only at the newline, so a file with
// CRLF line ends would otherwise keep one at the end of each value. Text made only of blanks gives
// an empty string.
std::string TrimSoundText(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The whole text must be one number: "1.5" passes, while "1.5x" fails because strtod stops before
// the terminator. strtod also accepts "inf" and "nan", which the isfinite test turns away. The
// output is written even when the result is false, so callers must test the result first.
bool ParseSoundNumber(const std::string& text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == 0 && std::isfinite(out);
}

// Stream formatting keeps range limits short in messages, giving "30" where std::to_string would
// give "30.000000".
std::string FormatSoundNumber(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// The result is false every time, so a parser can report and leave in one return statement. An
// empty value drops the "got" part, which suits missing fields where there is nothing to quote.
bool SoundFieldError(const std::string& field, const std::string& message, const std::string& value,
                     std::string& error)
{
    error = "field '" + field + "': " + message + (value.empty() ? std::string() : ", got '" + value + "'");
    return false;
}

// The extension, compared in lower case, decides how the bytes are treated. The clip is touched
// only by the last call, so each failure before it leaves the clip as it was. The cast relies on
// this step being registered for the class AudioClip alone.
bool ApplyAudioClipFile(Object& object, const ContentJson& entry, const ContentStepContext& context,
                        std::string& error)
{
    auto file = entry.find("file");
    if (file == entry.end() || !file->is_string())
    {
        error = "expected \"file\": an Ogg Vorbis file or a sound description";
        return false;
    }
    const std::string path = file->get<std::string>();
    std::string bytes;
    if (!context.ReadSourceFile(path, bytes))
    {
        error = "cannot read '" + path + "'";
        return false;
    }
    AudioClip& clip = static_cast<AudioClip&>(object);
    std::vector<UInt8> data;
    const size_t dot = path.find_last_of('.');
    const std::string extension = dot == std::string::npos ? std::string() : ToLower(path.substr(dot + 1));
    int type = kAudioTypeOggVorbis;
    if (extension == "ogg")
    {
        // Every Ogg page begins with the marker "OggS", so a file of another type that merely
        // carries the .ogg extension stops here. The size test lets an empty or tiny file fail
        // with the same message.
        if (bytes.size() < 4 || bytes.compare(0, 4, "OggS") != 0)
        {
            error = "'" + path + "' is not an Ogg Vorbis file";
            return false;
        }
        data.assign(bytes.begin(), bytes.end());
    }
    else if (extension == "sound")
    {
        SoundDescription description;
        std::string fieldError;
        if (!ReadSoundDescription(bytes, description, fieldError))
        {
            error = path + ", " + fieldError;
            return false;
        }
        std::vector<unsigned char> encoded;
        if (description.pcm)
        {
            // The type must change along with the encoder, since it starts out as Ogg Vorbis and
            // tells the clip how to read the bytes.
            encoded = EncodePcmWaveMono(RenderSound(description), description.rate);
            type = kAudioTypeWAV;
        }
        else if (!EncodeOggVorbisMono(RenderSound(description), description.rate, encoded))
        {
            error = path + ": the Ogg Vorbis encoder refused the sound";
            return false;
        }
        data.assign(encoded.begin(), encoded.end());
    }
    else
    {
        error = "'" + path + "' is neither an Ogg Vorbis file (.ogg) nor a sound description (.sound)";
        return false;
    }
    // The clip's current 3D flag and stream mode are handed back to it, so that replacing the
    // audio keeps those settings.
    clip.SetAudioData(std::move(data), type, kAudioFormatNone, clip.Is3D(), clip.GetStreamMode());
    return true;
}

// The clip is named after the file without its last extension: "race/Idle.low.ogg" becomes
// "Idle.low". The contents are not opened here, so a bad file is reported only when the "file"
// field is applied.
bool ImportSoundFile(const std::string& path, const std::string&, ContentJson& entries, std::string&)
{
    std::string name = GetLastPathNameComponent(path);
    if (const size_t dot = name.find_last_of('.'); dot != std::string::npos)
        name.erase(dot);
    entries = ContentJson::array();
    entries.push_back({{"class", "AudioClip"}, {"name", name}, {"file", path}});
    return true;
}
} // namespace

namespace
{
// Reads pairs parted by white space, such as "440:0.5 0:0.25 660:0.5". A frequency of 0 is allowed
// and plays as a rest, but a length must be above 0. Errors quote the single bad pair rather than
// the whole list.
bool ParseSoundNotes(const std::string& value, std::vector<SoundNote>& notes, std::string& error)
{
    std::istringstream items(value);
    std::string item;
    notes.clear();
    while (items >> item)
    {
        const size_t colon = item.find(':');
        SoundNote note;
        if (colon == std::string::npos || !ParseSoundNumber(item.substr(0, colon), note.frequency) ||
            !ParseSoundNumber(item.substr(colon + 1), note.seconds) || note.frequency < 0 ||
            note.seconds <= 0)
            return SoundFieldError("notes", "expected frequency:seconds pairs with a length above 0", item,
                                   error);
        notes.push_back(note);
    }
    if (notes.empty())
        return SoundFieldError("notes", "expected at least one frequency:seconds pair", value, error);
    return true;
}

// One row per plain number field, tying its key to a member of SoundDescription so that a single
// branch of the parser can check and store them all. The high end is always included; lowOpen
// excludes the low end.
struct SoundRange
{
    const char* key;
    double SoundDescription::*field;
    double low, high;
    bool lowOpen;
};

// Decay excludes 0 because the renderer divides by it. Noise, by contrast, may be exactly 0. A new
// field with a simple range needs only a row here, as the error text is built from the same
// limits.
const SoundRange kSoundRanges[] = {
    {"amplitude", &SoundDescription::amplitude, 0, 1, true},
    {"decay", &SoundDescription::decay, 0, 10, true},
    {"noise", &SoundDescription::noise, 0, 1, false},
    {"rough", &SoundDescription::rough, 0, 1, false},
    {"load", &SoundDescription::load, 0, 1, false},
    {"vibrato", &SoundDescription::vibrato, 0, 0.5, false},
    {"wobble", &SoundDescription::wobble, 0, 100, true},
    {"attack", &SoundDescription::attack, 0, 30, false},
    {"release", &SoundDescription::release, 0, 30, false},
};
} // namespace

// Works in two passes: each line is checked on its own, then the fields are checked against each
// other once all are known, because keys may come in any order and a rate may follow the frequency
// it limits. A repeated key replaces the earlier value. On failure the output may be partly filled
// and should not be used.
bool ReadSoundDescription(const std::string& text, SoundDescription& out, std::string& error)
{
    out = SoundDescription();
    bool haveKind = false, haveSeconds = false, haveFrequency = false, haveNotes = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        // A '#' starts a comment anywhere in the line, not just at its beginning, so no value can
        // contain one.
        const size_t comment = line.find('#');
        if (comment != std::string::npos)
            line.erase(comment);
        line = TrimSoundText(line);
        if (line.empty())
            continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            return SoundFieldError(line, "expected 'key = value'", "", error);
        const std::string key = TrimSoundText(line.substr(0, equals));
        const std::string value = TrimSoundText(line.substr(equals + 1));
        double number = 0;
        const SoundRange* range = nullptr;
        for (const SoundRange& r : kSoundRanges)
            if (key == r.key)
                range = &r;
        // The table is tried before the named keys, so a key listed in it never reaches the
        // branches below.
        if (range)
        {
            if (!ParseSoundNumber(value, number) || number > range->high ||
                (range->lowOpen ? number <= range->low : number < range->low))
                return SoundFieldError(
                    key,
                    std::string("expected a number ") + (range->lowOpen ? "above " : "from ") +
                        FormatSoundNumber(range->low) + (range->lowOpen ? " and at most " : " to ") +
                        FormatSoundNumber(range->high),
                    value, error);
            out.*(range->field) = number;
        }
        else if (key == "kind")
        {
            static const std::pair<const char*, SoundKind> kinds[] = {{"tone", SoundKind::Tone},
                                                                      {"click", SoundKind::Click},
                                                                      {"engine", SoundKind::Engine},
                                                                      {"noise", SoundKind::Noise},
                                                                      {"notes", SoundKind::Notes}};
            bool known = false;
            for (const auto& kind : kinds)
                if (value == kind.first)
                {
                    out.kind = kind.second;
                    known = true;
                }
            if (!known)
                return SoundFieldError(key, "expected tone, click, engine, noise or notes", value, error);
            // The flag is derived from the kind each time the kind is set, which keeps the two in
            // step even if the key is repeated.
            out.click = out.kind == SoundKind::Click;
            haveKind = true;
        }
        else if (key == "seconds")
        {
            if (!ParseSoundNumber(value, number) || number <= 0 || number > 30)
                return SoundFieldError(key, "expected a number above 0 and at most 30", value, error);
            out.seconds = number;
            haveSeconds = true;
        }
        else if (key == "rate")
        {
            // Comparing with floor refuses fractions such as 44100.5, which the conversion to int
            // would otherwise cut off silently.
            if (!ParseSoundNumber(value, number) || number != std::floor(number) || number < 8000 ||
                number > 96000)
                return SoundFieldError(key, "expected a whole number from 8000 to 96000", value, error);
            out.rate = int(number);
        }
        else if (key == "frequency" || key == "to" || key == "bandwidth")
        {
            if (!ParseSoundNumber(value, number) || number <= 0)
                return SoundFieldError(key, "expected a number above 0", value, error);
            (key == "frequency" ? out.frequency : key == "to" ? out.to : out.bandwidth) = number;
            haveFrequency |= key == "frequency";
        }
        else if (key == "harmonics")
        {
            std::istringstream items(value);
            std::string item;
            // Clearing first makes a repeated key replace the list instead of adding to it. The
            // first level listed belongs to twice the base frequency, the second to three times,
            // and so on.
            out.harmonics.clear();
            while (items >> item)
            {
                if (!ParseSoundNumber(item, number) || number < 0 || number > 1)
                    return SoundFieldError(key, "expected levels from 0 to 1", item, error);
                out.harmonics.push_back(number);
            }
        }
        else if (key == "notes")
        {
            if (!ParseSoundNotes(value, out.notes, error))
                return false;
            haveNotes = true;
        }
        else if (key == "format")
        {
            if (value != "ogg" && value != "pcm")
                return SoundFieldError(key, "expected ogg or pcm", value, error);
            out.pcm = value == "pcm";
        }
        else if (key == "loop")
        {
            if (value != "true" && value != "false")
                return SoundFieldError(key, "expected true or false", value, error);
            out.loop = value == "true";
        }
        else
            return SoundFieldError(key, "unknown field", "", error);
    }
    if (!haveKind)
        return SoundFieldError("kind", "missing", "", error);
    const bool notes = out.kind == SoundKind::Notes;
    if (notes && !haveNotes)
        return SoundFieldError("notes", "missing", "", error);
    if (!notes && haveNotes)
        return SoundFieldError("notes", "only a notes sound has notes", "", error);
    // Without a length of its own, a notes sound lasts as long as its notes: 0.5, 0.25 and 0.5
    // seconds give 1.25. The limit of 30 is tested again because this sum has not passed through
    // the "seconds" branch. A given length wins, and then cuts the notes short or leaves silence
    // after them.
    if (notes && !haveSeconds)
    {
        out.seconds = 0;
        for (const SoundNote& note : out.notes)
            out.seconds += note.seconds;
        if (out.seconds > 30)
            return SoundFieldError("notes", "last longer than 30 seconds", FormatSoundNumber(out.seconds),
                                   error);
        haveSeconds = true;
    }
    if (!haveSeconds)
        return SoundFieldError("seconds", "missing", "", error);
    if (!haveFrequency && !notes)
        return SoundFieldError("frequency", "missing", "", error);
    // A frequency at or above half the sample rate cannot be represented and would fold back as a
    // different, lower tone.
    const double nyquist = out.rate / 2.0;
    if (out.frequency >= nyquist)
        return SoundFieldError("frequency", "must lie below half the rate", FormatSoundNumber(out.frequency),
                               error);
    if (out.to >= nyquist)
        return SoundFieldError("to", "must lie below half the rate", FormatSoundNumber(out.to), error);
    if (out.to > 0 && out.kind != SoundKind::Tone && out.kind != SoundKind::Noise)
        return SoundFieldError("to", "only a tone or a noise glides", "", error);
    // A glide ends at another pitch than it began with, so the end could not lead smoothly into
    // the start.
    if (out.to > 0 && out.loop)
        return SoundFieldError("to", "a gliding sound cannot loop", "", error);
    for (const SoundNote& note : out.notes)
        if (note.frequency * double(out.harmonics.size() + 1) >= nyquist)
            return SoundFieldError("notes", "a note's highest harmonic must lie below half the rate",
                                   FormatSoundNumber(note.frequency), error);
    // With n levels listed, the highest partial is n + 1 times the base frequency. At a rate of
    // 8000 the limit is 4000, so 1000 with three harmonics reaches 4000 and is refused. A harmonic
    // of level 0 still counts. A glide is judged by the higher of its two ends.
    const double top = std::max(out.frequency, out.to) * double(out.harmonics.size() + 1);
    if (!out.harmonics.empty() && top >= nyquist)
        return SoundFieldError("harmonics", "the highest harmonic must lie below half the rate", "", error);
    // This keeps the fade-in and the fade-out from overlapping.
    if (out.attack + out.release > out.seconds)
        return SoundFieldError("attack", "the attack and the release are longer than the sound", "", error);
    return true;
}

namespace
{
// A small deterministic generator: the same description always renders the same samples.
struct SoundNoise
{
    uint32_t state = 0x12345678u;
    double Next()
    {
        // The unsigned multiplication is meant to wrap at 32 bits. The low 8 bits, the least
        // random ones in a generator of this type, are dropped; the remaining 24 are scaled to the
        // range from -1 up to but not including 1.
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 23) - 1.0;
    }
};

// The weights need one more element than the harmonics: index 0 is the fundamental and h + 1 goes
// with harmonics[h], which sounds at h + 2 times the base phase. The sum is not normalised;
// callers divide it by the level.
double HarmonicSum(const std::vector<double>& harmonics, double phase, const std::vector<double>& weights)
{
    double v = std::sin(phase) * weights[0];
    for (size_t h = 0; h < harmonics.size(); ++h)
        v += harmonics[h] * weights[h + 1] * std::sin(phase * double(h + 2));
    return v;
}

// Gain from 0 to 1 with straight ramps. For a 2 second sound with a release of 0.5, the gain at
// 1.75 seconds is 0.25 / 0.5 = 0.5. A ramp of length 0 is skipped, which also avoids dividing by
// it.
double Envelope(const SoundDescription& d, double t)
{
    double g = 1.0;
    if (d.attack > 0 && t < d.attack)
        g = t / d.attack;
    if (d.release > 0 && t > d.seconds - d.release)
        g = std::min(g, std::max(0.0, (d.seconds - t) / d.release));
    return g;
}

// A loop holds whole cycles of the wobble too, so that nothing jumps at the seam.
double FitToLength(double frequency, size_t frames, int rate)
{
    const double cycles = std::max(1.0, std::round(frequency * double(frames) / rate));
    return cycles * rate / double(frames);
}
} // namespace

// Expects a description that has passed ReadSoundDescription: a notes sound must have at least one
// note, and a glide needs a frequency above 0. The second argument may be null; otherwise it
// receives the base frequency after any fitting for a loop, which can differ slightly from the one
// described.
std::vector<float> RenderSound(const SoundDescription& d, double* renderedFrequency)
{
    // Rounding rather than cutting off keeps a product that lands just under a whole number from
    // losing a frame.
    const size_t frames = size_t(std::llround(d.seconds * d.rate));
    double frequency = d.frequency;
    double wobble = d.wobble;
    if (d.loop && frames > 0)
    {
        // A whole number of cycles over the length: the last sample leads into the first.
        if (frequency > 0)
            frequency = FitToLength(frequency, frames, d.rate);
        wobble = FitToLength(wobble, frames, d.rate);
    }
    if (renderedFrequency)
        *renderedFrequency = frequency;
    // An engine's load shapes its overtones: at 1 all weights stay 1, while at 0 the first
    // overtone falls to about 0.59, the second to 0.35, and higher ones further. Low load
    // therefore sounds duller. The fundamental keeps weight 1 for every kind.
    std::vector<double> weights(d.harmonics.size() + 1, 1.0);
    if (d.kind == SoundKind::Engine)
        for (size_t h = 1; h < weights.size(); ++h)
            weights[h] = std::pow(0.35 + 0.65 * d.load, double(h) * 0.5);
    // The largest value the weighted sum could reach. Dividing by it keeps the tone within -1 to
    // 1, and it is at least 1 because of the fundamental, so the division cannot fail.
    double level = weights[0];
    for (size_t h = 0; h < d.harmonics.size(); ++h)
        level += d.harmonics[h] * weights[h + 1];
    std::vector<float> samples(frames);
    SoundNoise noise;
    const double twoPi = 2.0 * kSoundPi;
    double phase = 0;
    // The band-pass of a noise sound (a state-variable filter) and the engine's per-cycle roughness.
    double low = 0, band = 0, cycleGain = 1, lastCycle = 0;
    size_t note = 0;
    double noteStart = 0;
    for (size_t i = 0; i < frames; ++i)
    {
        const double t = double(i) / d.rate;
        double f = frequency;
        // The glide is exponential, so equal times cover equal musical intervals: from 200 to 800
        // Hz over 2 seconds, the pitch after 1 second is 400, not 500.
        if (d.to > 0 && d.seconds > 0)
            f = frequency * std::pow(d.to / frequency, t / d.seconds);
        if (d.vibrato > 0)
            f *= 1.0 + d.vibrato * std::sin(twoPi * wobble * t);
        double v = 0;
        switch (d.kind)
        {
        case SoundKind::Tone:
        case SoundKind::Click:
            // The phase is summed step by step rather than computed from f * t, since a changing f
            // would then make the wave jump.
            phase += twoPi * f / d.rate;
            v = HarmonicSum(d.harmonics, phase, weights) / level;
            if (d.kind == SoundKind::Click)
            {
                // Noise is mixed in before the decay, so both fade together; after "decay" seconds
                // about 37 percent of the level is left.
                v = (1.0 - d.noise) * v + d.noise * noise.Next();
                v *= std::exp(-t / d.decay);
            }
            break;
        case SoundKind::Engine:
        {
            phase += twoPi * f / d.rate;
            const double cycle = std::floor(phase / twoPi);
            // A new gain is drawn only when the phase enters another cycle, so the gain holds
            // steady within one. With rough at 1 it lies between 0 and 1, which scales the tone by
            // 0.6 to 1; with rough at 0 it stays 1.
            if (cycle != lastCycle)
            {
                cycleGain = 1.0 - d.rough * 0.5 * (noise.Next() + 1.0);
                lastCycle = cycle;
            }
            const double within = std::fmod(phase, twoPi) / twoPi;
            // A burst of noise at the start of each cycle that has almost died out by its end.
            // Added to a full-strength tone it can pass 1, which is why the sum is clamped below.
            const double burst = d.rough * noise.Next() * std::exp(-within * 8.0);
            v = (HarmonicSum(d.harmonics, phase, weights) / level) * (0.6 + 0.4 * cycleGain) + 0.3 * burst;
            v = std::max(-1.0, std::min(1.0, v));
            break;
        }
        case SoundKind::Noise:
        {
            // Chamberlin's state-variable filter; its band output around f, q from the bandwidth.
            const double width = d.bandwidth > 0 ? d.bandwidth : f / 3.0;
            // Capping f at a sixth of the rate holds k at 2 * sin(pi / 6) = 1 or less, because
            // this filter becomes unstable when its coefficient grows too large.
            const double k = 2.0 * std::sin(kSoundPi * std::min(f, d.rate / 6.0) / d.rate);
            const double q = std::min(2.0, width / std::max(f, 1.0));
            // The order matters: high is taken from the previous sample's low and band, then band
            // is updated, and low uses the new band. The filter state must live outside the sample
            // loop for this.
            const double high = noise.Next() - low - q * band;
            band += k * high;
            low += k * band;
            // A small q makes the filter resonate more strongly, so the output is scaled down with
            // it to keep narrow and wide bands at similar loudness.
            v = band * std::sqrt(std::max(q, 0.05));
            break;
        }
        case SoundKind::Notes:
        {
            // A loop rather than a single step, because a note shorter than one sample has to be
            // passed over at once. The last note is never left, so time beyond its end falls into
            // the silent branch below.
            while (note + 1 < d.notes.size() && t >= noteStart + d.notes[note].seconds)
            {
                noteStart += d.notes[note].seconds;
                ++note;
            }
            const SoundNote& n = d.notes[note];
            const double u = t - noteStart;
            if (n.frequency > 0 && u < n.seconds)
            {
                phase += twoPi * n.frequency / d.rate;
                // A few milliseconds of rise and fall keep the notes from clicking.
                const double edge = std::min(1.0, std::min(u, n.seconds - u) / 0.004);
                v = HarmonicSum(d.harmonics, phase, weights) / level * std::exp(-u / d.decay) * edge;
            }
            else
                phase = 0;
            break;
        }
        }
        samples[i] = float(d.amplitude * v * Envelope(d, t));
    }
    return samples;
}

std::vector<unsigned char> EncodePcmWaveMono(const std::vector<float>& samples, int rate)
{
    std::vector<unsigned char> out;
    // Writes the lowest byte first, as WAVE requires, whatever the byte order of the machine
    // running the tool.
    auto put = [&out](uint32_t value, int bytes)
    {
        for (int b = 0; b < bytes; ++b)
            out.push_back((unsigned char)((value >> (8 * b)) & 0xffu));
    };
    auto tag = [&out](const char* text) { out.insert(out.end(), text, text + 4); };
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36. One second at 8000 has 16000 data bytes, so 16036 is
    // written and the file is 16044 long.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    // Format 1 is uncompressed PCM, followed by one channel. The later fields must agree with
    // this: 2 bytes per frame, hence twice the rate in bytes per second, and 16 bits per sample.
    put(1, 2);
    put(1, 2);
    put(uint32_t(rate), 4);
    put(uint32_t(rate) * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (float sample : samples)
    {
        // Clamping comes before scaling, since a value past full scale would wrap around in 16
        // bits and turn a loud peak into one of the opposite sign.
        const long value = std::lround(std::max(-1.0f, std::min(1.0f, sample)) * 32767.0f);
        put(uint32_t(uint16_t(int16_t(value))), 2);
    }
    return out;
}

// Encodes at variable bit rate with quality 0.6. The output is cleared first, and a rate or
// setting the encoder does not support gives false before any other encoder state is set up.
bool EncodeOggVorbisMono(const std::vector<float>& samples, int rate, std::vector<unsigned char>& out)
{
    out.clear();
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, 0.6f) != 0)
    {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The serial number identifies the stream within the file. Being fixed, it lets the same
    // samples give the same bytes on each run.
    ogg_stream_init(&stream, 0x56414e54);
    ogg_page page;
    ogg_packet packet;
    // Without flush, a page comes out only once enough data has gathered; with flush, whatever
    // remains is forced out. The page points into memory owned by the stream, so it is copied
    // before the next call.
    auto writePages = [&](bool flush)
    {
        while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
        {
            out.insert(out.end(), page.header, page.header + page.header_len);
            out.insert(out.end(), page.body, page.body + page.body_len);
        }
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    // The three headers must come first and in this order, and flushing here makes the audio start
    // on a fresh page, as Vorbis in Ogg demands.
    writePages(true);
    // The loop has no condition because it needs one extra pass with n at 0: writing 0 samples
    // tells the encoder that the stream has ended, and the blocks it still holds are drained
    // before the break. 2500 samples go in as 1024, 1024, 452 and 0.
    for (size_t done = 0;;)
    {
        const size_t n = std::min<size_t>(1024, samples.size() - done);
        if (n > 0)
        {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            std::copy(samples.begin() + long(done), samples.begin() + long(done + n), buffer[0]);
        }
        vorbis_analysis_wrote(&dsp, int(n));
        done += n;
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
            {
                ogg_stream_packetin(&stream, &packet);
                writePages(false);
            }
        }
        if (n == 0)
            break;
    }
    writePages(true);
    // The info is cleared last because the block and the analysis state were set up from it and
    // still refer to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return !out.empty();
}

// Both extensions share an importer since the difference between them matters only when the clip's
// "file" is applied.
void RegisterSoundContentKinds()
{
    RegisterContentFileImporter({".ogg", &ImportSoundFile});
    RegisterContentFileImporter({".sound", &ImportSoundFile});
    RegisterContentClassStep({"AudioClip", {"file"}, &ApplyAudioClipFile});
}
