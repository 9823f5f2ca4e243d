#pragma once

#include "Runtime/Filters/Mesh/PackedBitVector.h"

class Mesh;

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

    // Quantises the mesh's data at the level (1-3; other levels pack floats with 0 bits).
    void Compress(const Mesh& mesh, int compression);
    // Rebuilds the mesh's vertex data, indices, skin and (when stored) bind poses. False, with one logged
    // error and the mesh untouched, when the record does not hold a consistent mesh.
    bool Decompress(Mesh& mesh) const;
    bool IsEmpty() const;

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
