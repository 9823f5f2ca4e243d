/*
 * Holds the current values of the built-in vectors, matrices and texture environments in fixed
 * arrays inside the object, handed out by reference or set whole.
 */
#pragma once

#include "External/hueframe/Library/TexEnv.h"
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

// The device's store of built-in parameter values, indexed by the built-in numbers.
class BuiltinShaderParamValues
{
public:
    BuiltinShaderParamValues();

    // No accessor checks its index: it must be below the count of its array, 96 for vectors, 12
    // for matrices and 14 for texture environments.
    const Vector4f& GetVectorParam(int index) const { return m_Vectors[index]; }
    // The reference writes straight into the store and is valid only as long as this object.
    Vector4f& GetWritableVectorParam(int index) { return m_Vectors[index]; }
    void SetVectorParam(int index, const Vector4f& value) { m_Vectors[index] = value; }

    const Matrix4x4f& GetMatrixParam(int index) const { return m_Matrices[index]; }
    Matrix4x4f& GetWritableMatrixParam(int index) { return m_Matrices[index]; }
    void SetMatrixParam(int index, const Matrix4x4f& value) { m_Matrices[index] = value; }

    TexEnv& GetTexEnvParam(int index) { return m_TexEnvs[index]; }
    const TexEnv& GetTexEnvParam(int index) const { return m_TexEnvs[index]; }

private:
    Vector4f m_Vectors[kShaderVecCount];
    Matrix4x4f m_Matrices[kShaderMatCount];
    TexEnv m_TexEnvs[kShaderTexEnvCount];
};
