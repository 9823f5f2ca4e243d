#pragma once

// The engine forms of the managed value types a script field may hold. Each has the memory layout of
// its managed structure, so values are transferred in place at the field's address.

#include "Runtime/Graphics/Transform/TransformSerializeTraits.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Serialize/SerializeTraits.h"

enum ScriptValueKind
{
    kScriptKindNone,
    kScriptKindInt,
    kScriptKindFloat,
    kScriptKindDouble,
    kScriptKindOneByte,
    kScriptKindString,
    kScriptKindVector2,
    kScriptKindVector3,
    kScriptKindVector4,
    kScriptKindRect,
    kScriptKindQuaternion,
    kScriptKindMatrix,
    kScriptKindBounds,
    kScriptKindColor,
    kScriptKindColor32,
    kScriptKindLayerMask,
};

// The kind of a known engine value type, in the order the classes are compared; none for other classes.
ScriptValueKind ScriptValueKindOfStruct(MonoClass* klass, const CommonScriptingClasses& common);

struct ScriptVector2
{
    float x, y;
    static const char* GetTypeString() { return "Vector2f"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kTransferUsingFlowMappingStyle);
        TRANSFER(x);
        TRANSFER(y);
    }
};

struct ScriptVector4
{
    float x, y, z, w;
    static const char* GetTypeString() { return "Vector4f"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kTransferUsingFlowMappingStyle);
        TRANSFER(x);
        TRANSFER(y);
        TRANSFER(z);
        TRANSFER(w);
    }
};

struct ScriptRect
{
    float x, y, width, height;
    static const char* GetTypeString() { return "Rectf"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        TRANSFER(x);
        TRANSFER(y);
        TRANSFER(width);
        TRANSFER(height);
    }
};

// Row by row, as stored ("e<row><column>"); the managed matrix is column by column.
struct ScriptMatrixRows
{
    float e[16];
    static const char* GetTypeString() { return "Matrix4x4f"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        for (int i = 0; i < 16; ++i)
            transfer.Transfer(e[i], kNames[i]);
    }
    void FromColumns(const float* columns)
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                e[r * 4 + c] = columns[c * 4 + r];
    }
    void ToColumns(float* columns) const
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                columns[c * 4 + r] = e[r * 4 + c];
    }
};

struct ScriptBounds
{
    Vector3f m_Center;
    Vector3f m_Extent;
    static const char* GetTypeString() { return "AABB"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Center);
        TRANSFER(m_Extent);
    }
};

struct ScriptColor
{
    float r, g, b, a;
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kTransferUsingFlowMappingStyle);
        transfer.Transfer(r, "r", kHideInEditorMask);
        transfer.Transfer(g, "g", kHideInEditorMask);
        transfer.Transfer(b, "b", kHideInEditorMask);
        transfer.Transfer(a, "a", kHideInEditorMask);
    }
};

// r is the first byte of the little-endian word.
struct ScriptColor32
{
    UInt32 rgba;
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.TransferWithTypeString(rgba, "rgba", "UInt32", kHideInEditorMask);
    }
};

struct ScriptLayerMask
{
    UInt32 m_Bits;
    static const char* GetTypeString() { return "BitField"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.TransferWithTypeString(m_Bits, "m_Bits", "UInt32", 0x400001);
    }
};

// The bytes a value of the kind takes in managed memory and in the stream (the same); 0 for kinds
// without a fixed form.
size_t ScriptValueKindSize(ScriptValueKind kind);
