#pragma once

#include "External/hueframe/Library/ShaderChannels.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

// The vertex flares and halos write into the device's dynamic buffer: position, colour, one texture
// coordinate.
struct FlareHaloVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(FlareHaloVertex) == 24, "position, colour and one texture coordinate");

constexpr unsigned kFlareHaloChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
