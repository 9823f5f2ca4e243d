#pragma once

#include "Runtime/Filters/Mesh/PackedBitVector.h"

// A mesh's quantised stored form.
struct CompressedMesh
{
    PackedBitVectorFloats m_Vertices;
    PackedBitVectorFloats m_UV;
    PackedBitVectorFloats m_BindPoses;
    PackedBitVectorFloats m_Normals;
    PackedBitVectorInts m_NormalSigns;
    PackedBitVectorFloats m_Tangents;
    PackedBitVectorInts m_TangentSigns;
    PackedBitVectorInts m_Weights;
    PackedBitVectorInts m_BoneIndices;
    PackedBitVectorInts m_Triangles;
    PackedBitVectorInts m_Colors;

    static const char* GetTypeString() { return "CompressedMesh"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Vertices, "m_Vertices");
        transfer.Transfer(m_UV, "m_UV");
        transfer.Transfer(m_BindPoses, "m_BindPoses");
        transfer.Transfer(m_Normals, "m_Normals");
        transfer.Transfer(m_Tangents, "m_Tangents");
        transfer.Transfer(m_Weights, "m_Weights");
        transfer.Transfer(m_NormalSigns, "m_NormalSigns");
        transfer.Transfer(m_TangentSigns, "m_TangentSigns");
        transfer.Transfer(m_BoneIndices, "m_BoneIndices");
        transfer.Transfer(m_Triangles, "m_Triangles");
        transfer.Transfer(m_Colors, "m_Colors");
    }
};
