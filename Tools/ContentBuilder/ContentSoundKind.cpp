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

std::string TrimSoundText(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool ParseSoundNumber(const std::string& text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == 0 && std::isfinite(out);
}

bool SoundFieldError(const std::string& field, const std::string& message, const std::string& value,
                     std::string& error)
{
    error = "field '" + field + "': " + message + (value.empty() ? std::string() : ", got '" + value + "'");
    return false;
}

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
    if (extension == "ogg")
    {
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
        if (!EncodeOggVorbisMono(RenderSound(description), description.rate, encoded))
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
    clip.SetAudioData(std::move(data), kAudioTypeOggVorbis, kAudioFormatNone, clip.Is3D(),
                      clip.GetStreamMode());
    return true;
}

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

bool ReadSoundDescription(const std::string& text, SoundDescription& out, std::string& error)
{
    out = SoundDescription();
    bool haveKind = false, haveSeconds = false, haveFrequency = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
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
        if (key == "kind")
        {
            if (value != "tone" && value != "click")
                return SoundFieldError(key, "expected tone or click", value, error);
            out.click = value == "click";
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
            if (!ParseSoundNumber(value, number) || number != std::floor(number) || number < 8000 ||
                number > 96000)
                return SoundFieldError(key, "expected a whole number from 8000 to 96000", value, error);
            out.rate = int(number);
        }
        else if (key == "frequency")
        {
            if (!ParseSoundNumber(value, number) || number <= 0)
                return SoundFieldError(key, "expected a number above 0", value, error);
            out.frequency = number;
            haveFrequency = true;
        }
        else if (key == "amplitude")
        {
            if (!ParseSoundNumber(value, number) || number <= 0 || number > 1)
                return SoundFieldError(key, "expected a number above 0 and at most 1", value, error);
            out.amplitude = number;
        }
        else if (key == "harmonics")
        {
            std::istringstream items(value);
            std::string item;
            out.harmonics.clear();
            while (items >> item)
            {
                if (!ParseSoundNumber(item, number) || number < 0 || number > 1)
                    return SoundFieldError(key, "expected levels from 0 to 1", item, error);
                out.harmonics.push_back(number);
            }
        }
        else if (key == "decay")
        {
            if (!ParseSoundNumber(value, number) || number <= 0 || number > 10)
                return SoundFieldError(key, "expected a number above 0 and at most 10", value, error);
            out.decay = number;
        }
        else if (key == "noise")
        {
            if (!ParseSoundNumber(value, number) || number < 0 || number > 1)
                return SoundFieldError(key, "expected a number from 0 to 1", value, error);
            out.noise = number;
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
    if (!haveSeconds)
        return SoundFieldError("seconds", "missing", "", error);
    if (!haveFrequency)
        return SoundFieldError("frequency", "missing", "", error);
    if (out.frequency >= out.rate / 2.0)
        return SoundFieldError("frequency", "must lie below half the rate", std::to_string(out.frequency),
                               error);
    double highest = out.frequency * double(out.harmonics.size() + 1);
    if (!out.harmonics.empty() && highest >= out.rate / 2.0)
        return SoundFieldError("harmonics", "the highest harmonic must lie below half the rate", "", error);
    return true;
}

std::vector<float> RenderSound(const SoundDescription& d, double* renderedFrequency)
{
    const size_t frames = size_t(std::llround(d.seconds * d.rate));
    double frequency = d.frequency;
    if (d.loop && frames > 0)
    {
        // A whole number of cycles over the length: the last sample leads into the first.
        const double cycles = std::max(1.0, std::round(d.frequency * double(frames) / d.rate));
        frequency = cycles * d.rate / double(frames);
    }
    if (renderedFrequency)
        *renderedFrequency = frequency;
    double level = 1.0;
    for (double h : d.harmonics)
        level += h;
    std::vector<float> samples(frames);
    uint32_t noise = 0x12345678u;
    for (size_t i = 0; i < frames; ++i)
    {
        const double t = double(i) / d.rate;
        double v = std::sin(2.0 * kSoundPi * frequency * t);
        for (size_t h = 0; h < d.harmonics.size(); ++h)
            v += d.harmonics[h] * std::sin(2.0 * kSoundPi * frequency * double(h + 2) * t);
        v /= level;
        if (d.click)
        {
            noise = noise * 1664525u + 1013904223u;
            const double white = double(noise >> 8) / double(1u << 23) - 1.0;
            v = (1.0 - d.noise) * v + d.noise * white;
            v *= std::exp(-t / d.decay);
        }
        samples[i] = float(d.amplitude * v);
    }
    return samples;
}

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
    ogg_stream_init(&stream, 0x56414e54);
    ogg_page page;
    ogg_packet packet;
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
    writePages(true);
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
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return !out.empty();
}

void RegisterSoundContentKinds()
{
    RegisterContentFileImporter({".ogg", &ImportSoundFile});
    RegisterContentFileImporter({".sound", &ImportSoundFile});
    RegisterContentClassStep({"AudioClip", {"file"}, &ApplyAudioClipFile});
}
