/*
 * Starts the built-in vectors and matrices at zero, except light positions 4 to 7, set after the
 * zeroing to (1, 0, 0, 0).
 */
#include "Runtime/GfxDevice/BuiltinShaderParams.h"

BuiltinShaderParamValues::BuiltinShaderParamValues()
{
    for (Vector4f& v : m_Vectors)
        v.SetZero();
    for (int i = 0; i < 4; ++i)
        m_Vectors[kShaderVecLight0Position + i].Set(1.0f, 0.0f, 0.0f, 0.0f);
    for (Matrix4x4f& m : m_Matrices)
        m.SetZero();
}
