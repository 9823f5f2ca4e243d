#include "External/hueframe/Library/ShaderChannels.h"
#include "Runtime/Utilities/Word.h"

namespace
{
const char* const kChannelNames[kShaderChannelCount] = {"VERTEX",   "NORMAL",    "COLOR",
                                                        "TEXCOORD", "TEXCOORD1", "TANGENT"};
const int kChannelSizes[kShaderChannelCount] = {12, 12, 4, 8, 8, 16};
} // namespace

int GetShaderChannelFromName(const char* name)
{
    if (!name)
        return kShaderChannelNone;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const char* a = name;
        const char* b = kChannelNames[channel];
        while (*a && ToUpper(*a) == *b)
        {
            ++a;
            ++b;
        }
        if (*a == 0 && *b == 0)
            return channel;
    }
    return kShaderChannelNone;
}

const char* GetShaderChannelName(int channel)
{
    return (channel >= 0 && channel < kShaderChannelCount) ? kChannelNames[channel] : "";
}

int GetVertexChannelSize(int channel)
{
    return (channel >= 0 && channel < kShaderChannelCount) ? kChannelSizes[channel] : 0;
}

int GetVertexChannelsStride(unsigned channelMask)
{
    int stride = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if (channelMask & (1u << channel))
            stride += kChannelSizes[channel];
    return stride;
}
