/*
 * Gives the serializer the field names and order for boxes and matrices, with one Transfer body
 * serving both reading and writing.
 */
#pragma once

#include "Runtime/Graphics/Transform/TransformSerializeTraits.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"

// "AABB": "m_Center", "m_Extent".
template <> struct SerializeTraits<AABB> : SerializeTraitsBase<AABB>
{
    static const char* GetTypeString(const AABB* = nullptr) { return "AABB"; }
    static constexpr bool MightContainPPtr() { return false; }
    // Six floats of 4 bytes, three for the centre and three for the extent.
    static constexpr size_t MinStreamSize() { return 24; }
    template <class TransferFunction> static void Transfer(AABB& data, TransferFunction& transfer)
    {
        // The box goes through local copies that start from its present values: a write leaves the
        // box as it was, and a read stores both vectors back together.
        Vector3f center = data.GetCenter(), extent = data.GetExtent();
        transfer.Transfer(center, "m_Center");
        transfer.Transfer(extent, "m_Extent");
        if constexpr (TransferFunction::IsReading())
            data.SetCenterAndExtent(center, extent);
    }
};

// "Matrix4x4f": "e00" ... "e33", row by row ("eRC" is row R, column C).
template <> struct SerializeTraits<Matrix4x4f> : SerializeTraitsBase<Matrix4x4f>
{
    static const char* GetTypeString(const Matrix4x4f* = nullptr) { return "Matrix4x4f"; }
    static constexpr bool MightContainPPtr() { return false; }
    static constexpr size_t MinStreamSize() { return 64; }
    template <class TransferFunction> static void Transfer(Matrix4x4f& data, TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        // The stream runs along rows while m_Data is stored by columns, so the index is turned
        // round: r = 0, c = 3 is "e03" and m_Data[12].
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 4; c++)
                transfer.Transfer(data.m_Data[c * 4 + r], kNames[r * 4 + c]);
    }
};
