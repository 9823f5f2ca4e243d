// Internal calls of VantleEngine.Mathf, Bounds, Matrix4x4 and Quaternion: static bodies, values by
// reference, results by value. None raises.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cmath>

// Static bodies that hand managed math calls on to the engine's own math functions, wired up by
// name in one registration function at the end. Arguments arrive as pointers that are dereferenced
// without a null test, and results go back by value, so the bodies share no changing state. Two
// helpers add handling for degenerate vectors before a rotation is returned; the other bodies
// mostly clamp, convert or normalise an argument and forward it.
static const char* const kMathBindingsPath = "Runtime/ExportGenerated/iPhonePlayer-armv7/Math";

static float Deg2Rad(float degrees)
{
    // Dividing first turns degrees into a fraction of a turn: 90 gives 0.25, then 0.5, then about
    // 1.5708. Regrouping the constants could change the last bits of the float result.
    return degrees / 360.0f * 2.0f * 3.1415927f;
}

static Quaternionf AxisAngleToQuaternionSafe(const Vector3f& axis, float radians)
{
    const float length = Magnitude(axis);
    // Written as a negated "greater than" so that a NaN length also ends in the identity, which
    // "length <= limit" would let through.
    if (!(length > 0.000001f))
        return Quaternionf::identity();
    // The axis need not be unit length, since dividing by length below normalises it. Half a turn
    // about (0, 2, 0) gives s = 1 and y = 2 * 1 / 2 = 1, with the cosine, close to 0, as w.
    const float s = std::sin(radians * 0.5f);
    return Quaternionf(axis.x * s / length, axis.y * s / length, axis.z * s / length,
                       std::cos(radians * 0.5f));
}

// The look rotation of forward with the up hint; when no frame can be built, the rotation turning
// (0, 0, 1) onto forward, or the identity (logged) for a zero forward vector.
static Quaternionf LookRotationOrFallback(const Vector3f& forward, const Vector3f& up)
{
    Quaternionf result = Quaternionf::identity();
    if (LookRotationQuaternion(forward, up, result))
        return result;
    // The up hint plays no part from here on, so the roll about forward is whatever the
    // shortest-arc matrix yields. Forward is divided by its length first: (0, 5, 0) is passed as
    // (0, 1, 0).
    const float length = Magnitude(forward);
    if (length > 0.00001f)
        return Matrix3x3ToQuaternion(FromToRotationMatrix(Vector3f(0.0f, 0.0f, 1.0f), forward / length));
    LogMessage("Look rotation viewing vector is zero", 0, kMathBindingsPath, 53, kLogModeLog);
    return Quaternionf::identity();
}

static MonoBoolean Mathf_IsPowerOfTwo(int value)
{
    // Unsigned arithmetic keeps v - 1 defined for the smallest int. The test clears the lowest set
    // bit: 8 & 7 is 0, so true; 12 & 11 is 8, so false. Zero also gives true.
    const unsigned v = static_cast<unsigned>(value);
    return (v & (v - 1u)) == 0;
}

static MonoBoolean Bounds_INTERNAL_CALL_Internal_Contains(const AABB* bounds, const Vector3f* point)
{
    return bounds->IsInside(*point);
}

static Matrix4x4f Matrix4x4_INTERNAL_CALL_Inverse(const Matrix4x4f* matrix)
{
    // Starting from a copy means that any element InvertFull leaves unwritten holds the input's
    // value rather than being uninitialised.
    Matrix4x4f result = *matrix;
    Matrix4x4f::InvertFull(*matrix, result);
    return result;
}

static Matrix4x4f Matrix4x4_INTERNAL_CALL_TRS(const Vector3f* position, const Quaternionf* rotation,
                                              const Vector3f* scale)
{
    Matrix4x4f result;
    result.SetTRS(*position, *rotation, *scale);
    return result;
}

static Quaternionf Quaternion_INTERNAL_CALL_Inverse(const Quaternionf* q)
{
    // Conjugate and inverse agree for unit quaternions only, and nothing is normalised here. An
    // input of length 2 gives four times its true inverse.
    return Conjugate(*q);
}

static Quaternionf Quaternion_INTERNAL_CALL_Internal_FromEulerRad(const Vector3f* euler)
{
    return EulerToQuaternion(*euler);
}

static Vector3f Quaternion_INTERNAL_CALL_Internal_ToEulerRad(const Quaternionf* q)
{
    // Normalised first so that the angle extraction works on a rotation even when the script's
    // quaternion has drifted from unit length.
    return QuaternionToEulerAngles(QuaternionNormalizeSafe(*q));
}

static Quaternionf Quaternion_INTERNAL_CALL_Lerp(const Quaternionf* from, const Quaternionf* to, float t)
{
    // Clamping rules out extrapolation: a t of 1.5 acts as 1 and -0.2 acts as 0.
    return QuaternionLerp(*from, *to, Clamp01(t));
}

static Quaternionf Quaternion_INTERNAL_CALL_Slerp(const Quaternionf* from, const Quaternionf* to, float t)
{
    return QuaternionSlerp(*from, *to, Clamp01(t));
}

static Quaternionf Quaternion_INTERNAL_CALL_AngleAxis(float degrees, const Vector3f* axis)
{
    // The angle is in degrees here, unlike the two Euler entries, which work in radians and
    // convert nothing.
    return AxisAngleToQuaternionSafe(*axis, Deg2Rad(degrees));
}

static Quaternionf Quaternion_INTERNAL_CALL_FromToRotation(const Vector3f* from, const Vector3f* to)
{
    return FromToRotation(*from, *to);
}

static Quaternionf Quaternion_INTERNAL_CALL_LookRotation(const Vector3f* forward, const Vector3f* up)
{
    return LookRotationOrFallback(*forward, *up);
}

void RegisterMathInternalCalls()
{
    // Mono finds an internal call by its Namespace.Class::Method string, so the spelling must
    // match the managed declaration exactly.
    RegisterInternalCall("VantleEngine.Mathf::IsPowerOfTwo", &Mathf_IsPowerOfTwo);
    RegisterInternalCall("VantleEngine.Bounds::INTERNAL_CALL_Internal_Contains",
                         &Bounds_INTERNAL_CALL_Internal_Contains);
    RegisterInternalCall("VantleEngine.Matrix4x4::INTERNAL_CALL_Inverse", &Matrix4x4_INTERNAL_CALL_Inverse);
    RegisterInternalCall("VantleEngine.Matrix4x4::INTERNAL_CALL_TRS", &Matrix4x4_INTERNAL_CALL_TRS);
    RegisterInternalCall("VantleEngine.Quaternion::INTERNAL_CALL_Inverse", &Quaternion_INTERNAL_CALL_Inverse);
    RegisterInternalCall("VantleEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad",
                         &Quaternion_INTERNAL_CALL_Internal_FromEulerRad);
    RegisterInternalCall("VantleEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad",
                         &Quaternion_INTERNAL_CALL_Internal_ToEulerRad);
    RegisterInternalCall("VantleEngine.Quaternion::INTERNAL_CALL_Lerp", &Quaternion_INTERNAL_CALL_Lerp);
    RegisterInternalCall("VantleEngine.Quaternion::INTERNAL_CALL_Slerp", &Quaternion_INTERNAL_CALL_Slerp);
    RegisterInternalCall("VantleEngine.Quaternion::INTERNAL_CALL_AngleAxis",
                         &Quaternion_INTERNAL_CALL_AngleAxis);
    RegisterInternalCall("VantleEngine.Quaternion::INTERNAL_CALL_FromToRotation",
                         &Quaternion_INTERNAL_CALL_FromToRotation);
    RegisterInternalCall("VantleEngine.Quaternion::INTERNAL_CALL_LookRotation",
                         &Quaternion_INTERNAL_CALL_LookRotation);
}
