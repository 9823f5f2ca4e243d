/*
 * Turns the device facts' audio key/value pairs into an AudioKitConfig. Reading starts from a
 * default-built config and hands each pair to a per-key parser, which writes a field only once its
 * value has passed the check. A rejected pair is logged and reading goes on, so one bad line costs
 * no other setting.
 */
#include "Platform/AudioKit/AudioKitConfig.h"
#include "Platform/AudioKit/AudioKit.h"
#include "Platform/Device/DeviceFacts.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdlib>

namespace
{
// Empty text needs its own test because strtol reads it as 0 with `end` on the terminator.
// Trailing text fails: "8x" stops at the 'x'. `out` changes only on success, so callers can pass a
// config field directly.
bool AudioConfigInt(const std::string& text, int lowest, int highest, int& out)
{
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != 0 || v < lowest || v > highest)
        return false;
    out = (int)v;
    return true;
}

bool ApplyAudioConfigLine(AudioKitConfig& c, const std::string& key, const std::string& value)
{
    if (key == "output")
    {
        if (value == "none")
            c.output = kAudioOutputNoSound;
        else if (value == "wav")
            c.output = kAudioOutputWavFile;
        else if (value == "device")
            c.output = kAudioOutputDevice;
        else
            return false;
        return true;
    }
    if (key == "wavFile")
    {
        // Refuses separators and dot entries so that the value stays one plain name within its
        // directory.
        if (value.empty() || value.find('/') != std::string::npos || value == "." || value == "..")
            return false;
        c.wavFile = value;
        return true;
    }
    if (key == "sampleRate")
    {
        int rate = 0;
        // The range alone would let 46000 through, so the two rates are also matched exactly.
        if (!AudioConfigInt(value, 44100, 48000, rate) || (rate != 44100 && rate != 48000))
            return false;
        c.sampleRate = rate;
        return true;
    }
    if (key == "drivers")
        return AudioConfigInt(value, 0, 8, c.drivers);
    if (key == "driverCaps")
    {
        int caps = 0;
        if (!AudioConfigInt(value, 0, 0x7fffffff, caps))
            return false;
        c.driverCaps = (unsigned)caps;
        return true;
    }
    if (key == "speakerMode")
        return AudioConfigInt(value, 0, 7, c.speakerMode);
    if (key == "clock")
    {
        if (value != "real" && value != "frame")
            return false;
        c.frameClock = value == "frame";
        return true;
    }
    if (key == "alsaDevice")
    {
        if (value.empty())
            return false;
        c.alsaDevice = value;
        return true;
    }
    // An unknown key fails like a bad value and is logged the same way.
    return false;
}
} // namespace

AudioKitConfig ReadAudioKitConfig()
{
    AudioKitConfig config;
    for (const auto& line : GetDeviceFacts().audio)
        if (!ApplyAudioConfigLine(config, line.first, line.second))
            ErrorString(FormatString("Audio: bad device fact 'audio.%s = %s'", line.first.c_str(),
                                     line.second.c_str()));
    return config;
}
