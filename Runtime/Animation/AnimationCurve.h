#pragma once

#include "Runtime/Graphics/Transform/TransformSerializeTraits.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Utilities/dynamic_array.h"
#include <type_traits>
#include <utility>

// A key of a curve: time, value and the slopes arriving at and leaving the key. An outSlope (of the
// left key) or inSlope (of the right key) of +infinity makes the segment hold the left value.
template <class T> struct KeyframeTpl
{
    float time;
    T value;
    T inSlope;
    T outSlope;

    KeyframeTpl() : time(0.0f), value(), inSlope(), outSlope() {}
    KeyframeTpl(float t, const T& v);
    KeyframeTpl(float t, const T& v, const T& in, const T& out)
        : time(t), value(v), inSlope(in), outSlope(out)
    {
    }

    static const char* GetTypeString() { return "Keyframe"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
        transfer.Transfer(inSlope, "inSlope");
        transfer.Transfer(outSlope, "outSlope");
    }
};

typedef KeyframeTpl<float> Keyframe;
typedef KeyframeTpl<Vector3f> Vector3Keyframe;
typedef KeyframeTpl<Quaternionf> QuaternionKeyframe;
static_assert(sizeof(Keyframe) == 16);
static_assert(sizeof(Vector3Keyframe) == 40);
static_assert(sizeof(QuaternionKeyframe) == 52);

// Keys are plain floats: arrays of them are read and written as one block.
template <class T> struct SerializeTraits<KeyframeTpl<T>> : SerializeTraitsBase<KeyframeTpl<T>>
{
    static const char* GetTypeString(const KeyframeTpl<T>* = nullptr) { return "Keyframe"; }
    static constexpr bool AllowBlockCopy() { return true; }
    static constexpr bool MightContainPPtr() { return false; }
    static constexpr size_t MinStreamSize() { return sizeof(KeyframeTpl<T>); }
    template <class TransferFunction> static void Transfer(KeyframeTpl<T>& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};

// One segment's cubic: value = ((a·t + b)·t + c)·t + d with t = query time − time, for queries in
// [time, timeEnd). A cache whose time is +infinity answers nothing.
template <class T> struct AnimationCurveCache
{
    int index;
    float time;
    float timeEnd;
    T coeff[4];

    AnimationCurveCache();
    void Invalidate();
    T Evaluate(float t) const
    {
        if constexpr (std::is_same_v<T, float>)
        {
            const float dt = t - time;
            return ((coeff[0] * dt + coeff[1]) * dt + coeff[2]) * dt + coeff[3];
        }
        else
            return EvaluateComponents(t);
    }
    T EvaluateComponents(float t) const;
};

// The internal wrap modes before the first and after the last key.
enum InternalWrapMode
{
    kInternalPingPong = 0,
    kInternalRepeat = 1,
    kInternalClamp = 2,
};

// Script-facing wrap modes (WrapMode) and the internal numbers curves store.
int WrapModeToInternal(int scriptWrapMode);
int InternalToWrapMode(int internalWrapMode);

// t − length·floor(t / length); a zero length wraps to 0.
float RepeatTime(float t, float length);
float PingPongTime(float t, float length);
float HermiteInterpolate(float s, float p0, float m0, float m1, float p1);

// A keyed curve of float, Vector3f or Quaternionf values with cubic Hermite segments. Vector and
// quaternion curves offer only the clamped evaluation.
template <class T> class AnimationCurveTpl
{
public:
    typedef KeyframeTpl<T> Key;
    typedef dynamic_array<Key> Keyframes;
    typedef std::pair<float, float> Range;

    AnimationCurveTpl();

    // Float curves: both wrap modes apply; uses the evaluation cache (a hit is answered inline).
    T Evaluate(float t)
    {
        if (m_Cache.time <= t && t < m_Cache.timeEnd)
            return m_Cache.Evaluate(t);
        return EvaluateMiss(t);
    }
    // Every value type: clamps at both ends; uses the clamp cache.
    T EvaluateClamp(float t);
    // Evaluation without touching a cache's polynomial (the cache index is only read as a hint).
    T EvaluateWithoutCache(float t) const;
    float WrapTime(float t) const;

    // (first key time, last key time); (+infinity, −infinity) without keys.
    Range GetRange() const;

    int GetKeyCount() const { return int(m_Curve.size()); }
    const Key& GetKey(int index) const { return m_Curve[size_t(index)]; }
    Key& GetKey(int index) { return m_Curve[size_t(index)]; }
    const Keyframes& GetKeys() const { return m_Curve; }

    // Inserts in time order; −1 (and no change) when a key of that time exists.
    int AddKey(const Key& key);
    // Adds a key with slopes 0 and smooths it and its neighbours.
    int AddKeySmoothed(float time, const T& value);
    // Replaces the key at index; a time landing within 0.00001 of a neighbour keeps the old time.
    int MoveKey(int index, const Key& key);
    // Erases the keys [first, last).
    void RemoveKeys(int first, int last);
    void SmoothTangentsAt(int index, float weight);
    // Replaces all keys by a copy of [begin, end), sorted by time.
    void Assign(const Key* begin, const Key* end);
    void SortKeys();

    // Script wrap modes in and out; stored as the internal modes.
    void SetPreInfinity(int scriptWrapMode);
    void SetPostInfinity(int scriptWrapMode);
    int GetPreInfinity() const { return InternalToWrapMode(m_PreInfinity); }
    int GetPostInfinity() const { return InternalToWrapMode(m_PostInfinity); }
    int GetInternalPreInfinity() const { return m_PreInfinity; }
    int GetInternalPostInfinity() const { return m_PostInfinity; }
    void SetInternalPreInfinity(int mode);
    void SetInternalPostInfinity(int mode);

    void InvalidateCache();
    // Fills the cache with the segment [lhs, rhs] shifted by timeOffset.
    void CalculateCacheData(AnimationCurveCache<T>& cache, int lhs, int rhs, float timeOffset) const;
    // The segment holding t (t within the key range); reads cache.index as a hint only.
    std::pair<int, int> FindIndexForSampling(const AnimationCurveCache<T>& cache, float t) const;

    const AnimationCurveCache<T>& GetCache() const { return m_Cache; }
    const AnimationCurveCache<T>& GetClampCache() const { return m_ClampCache; }

    static const char* GetTypeString() { return "AnimationCurve"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    T EvaluateMiss(float t);
    int FindSegmentIndex(float time) const;
    void SetClampTail(AnimationCurveCache<T>& cache, float t, bool afterEnd) const;

    AnimationCurveCache<T> m_Cache;
    AnimationCurveCache<T> m_ClampCache;
    Keyframes m_Curve;
    int m_PreInfinity;
    int m_PostInfinity;
};

typedef AnimationCurveTpl<float> AnimationCurve;
typedef AnimationCurveTpl<Vector3f> Vector3AnimationCurve;
typedef AnimationCurveTpl<Quaternionf> QuaternionAnimationCurve;

template <class T>
template <class TransferFunction>
void AnimationCurveTpl<T>::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    // The keys come from the file's resource image when the stream offers one.
    if (transfer.HasResourceImage(kResourceImage))
        transfer.EnableResourceImage(kResourceImage);
    transfer.Transfer(m_Curve, "m_Curve", kHideInEditorMask);
    transfer.Transfer(m_PreInfinity, "m_PreInfinity", kHideInEditorMask);
    transfer.Transfer(m_PostInfinity, "m_PostInfinity", kHideInEditorMask);
    if (TransferFunction::IsReading())
        InvalidateCache();
}

// The transfers of a curve held by a script field, under the field's name.
class StreamWriteTransfer;
class StreamReadTransfer;
class TypeTreeTransfer;
class ReferenceRemapTransfer;
void AnimationCurveTransferWrite(AnimationCurve& curve, StreamWriteTransfer& transfer, const char* name,
                                 TransferMetaFlags flags);
void AnimationCurveTransferReadField(StreamReadTransfer& transfer, AnimationCurve& curve, const char* name,
                                     TransferMetaFlags flags);
void AnimationCurveTransferTypeTreeField(TypeTreeTransfer& transfer, AnimationCurve& curve, const char* name,
                                         TransferMetaFlags flags);
// A curve holds no object references.
inline void AnimationCurveTransferRemapField(ReferenceRemapTransfer&, AnimationCurve&, const char*,
                                             TransferMetaFlags)
{
}
