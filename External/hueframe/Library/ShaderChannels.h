#pragma once

// Vertex channels: the sources of channel bindings and the vertex data channels of meshes.
enum ShaderChannel
{
    kShaderChannelNone = -1,
    kShaderChannelVertex = 0,
    kShaderChannelNormal,
    kShaderChannelColor,
    kShaderChannelTexCoord0,
    kShaderChannelTexCoord1,
    kShaderChannelTangent,
    kShaderChannelCount
};

// The channel whose name ("VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TANGENT") equals the text
// upper-cased, or -1.
int GetShaderChannelFromName(const char* name);
const char* GetShaderChannelName(int channel);
// Bytes of the channel in an interleaved vertex (0 for an invalid channel).
int GetVertexChannelSize(int channel);
// Sum of the sizes of the channels whose bit is set in the mask.
int GetVertexChannelsStride(unsigned channelMask);
