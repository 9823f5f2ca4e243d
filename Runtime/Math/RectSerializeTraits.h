/*
 * Tells the serializer how a rectangle is stored, with one templated Transfer that visits the four
 * floats in a fixed order for whichever transfer type it is given.
 */
#pragma once

#include "Runtime/Math/Rect.h"
#include "Runtime/Serialize/SerializeTraits.h"

// A rectangle as stored: "x", "y", "width", "height" (type "Rectf", version 2).
template <> struct SerializeTraits<Rectf> : SerializeTraitsBase<Rectf>
{
    static const char* GetTypeString(const Rectf* = nullptr) { return "Rectf"; }
    static constexpr bool MightContainPPtr() { return false; }
    // Four floats of 4 bytes.
    static constexpr size_t MinStreamSize() { return 16; }
    template <class TransferFunction> static void Transfer(Rectf& data, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.width, "width");
        transfer.Transfer(data.height, "height");
    }
};
