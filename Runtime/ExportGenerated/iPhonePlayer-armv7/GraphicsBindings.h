#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Mono/MonoIncludes.h"
#include <cstdint>

// The argument record of Graphics.DrawTexture as the runtime lays it out with 8-byte references.
struct InternalDrawTextureArguments
{
    Rectf screenRect;
    MonoObject* texture;
    Rectf sourceRect;
    int32_t leftBorder;
    int32_t rightBorder;
    int32_t topBorder;
    int32_t bottomBorder;
    ColorRGBA32 color;
    MonoObject* material;
};

// Checks the engine assembly's records of the graphics calls against their native mirrors (size and the
// offset of each field in order) and logs each difference; a record that differs is not read. True when
// all match.
bool VerifyGraphicsRecordLayouts(MonoImage* engineImage);
