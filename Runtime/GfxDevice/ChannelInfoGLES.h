#pragma once

#include "Runtime/Shaders/VBO.h"

#include <cstdint>

// Per-channel byte offsets into the bound GL buffer, or addresses of client memory, of interleaved vertex
// data; both GL ES devices bind their channels from it.
struct ChannelInfoGLES
{
    uintptr_t offset[kShaderChannelCount] = {0, 0, 0, 0, 0, 0};
    bool present[kShaderChannelCount] = {false, false, false, false, false, false};
};
