/*
 * Lets the serializer walk the transform's math values component by component. Each specialization
 * pairs a type string and a minimum byte size with a templated Transfer, so a single definition of
 * the layout serves every kind of transfer function that is passed in. The order of the Transfer
 * calls is the order of the components in the stream.
 */
#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/SerializeTraits.h"

// Serialized form of the math records a transform stores: "Vector3f" (x, y, z) and "Quaternionf"
// (x, y, z, w), each component a 4-byte "float"; the compound node is written in flow style.
constexpr TransferMetaFlags kTransferUsingFlowMappingStyle = 0x200000;

template <> struct SerializeTraits<Vector3f> : SerializeTraitsBase<Vector3f>
{
    static const char* GetTypeString(const Vector3f* = nullptr) { return "Vector3f"; }
    static constexpr bool MightContainPPtr() { return false; }
    // Three components of 4 bytes each give 12. Adding or removing a component below means
    // changing this size with it.
    static constexpr size_t MinStreamSize() { return 12; }
    template <class TransferFunction> static void Transfer(Vector3f& data, TransferFunction& transfer)
    {
        // The style flag goes in ahead of the components.
        transfer.AddMetaFlag(kTransferUsingFlowMappingStyle);
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
    }
};

template <> struct SerializeTraits<Quaternionf> : SerializeTraitsBase<Quaternionf>
{
    static const char* GetTypeString(const Quaternionf* = nullptr) { return "Quaternionf"; }
    static constexpr bool MightContainPPtr() { return false; }
    // Four components of 4 bytes, 16 in all, the same as for Vector4f; only the type string tells
    // the two apart.
    static constexpr size_t MinStreamSize() { return 16; }
    template <class TransferFunction> static void Transfer(Quaternionf& data, TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kTransferUsingFlowMappingStyle);
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
        // w comes last, after the vector part.
        transfer.Transfer(data.w, "w");
    }
};

template <> struct SerializeTraits<Vector4f> : SerializeTraitsBase<Vector4f>
{
    static const char* GetTypeString(const Vector4f* = nullptr) { return "Vector4f"; }
    static constexpr bool MightContainPPtr() { return false; }
    static constexpr size_t MinStreamSize() { return 16; }
    template <class TransferFunction> static void Transfer(Vector4f& data, TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kTransferUsingFlowMappingStyle);
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
        transfer.Transfer(data.w, "w");
    }
};
