/*
 * Evaluates and edits keyframe curves of floats, vectors and quaternions, treating each value as a
 * run of float components. Sampling finds the pair of keys around a time, turns it into a cubic
 * and stores that in a cache with the time window it covers, so nearby samples can reuse it. One
 * cache follows the infinity modes and a second serves clamped evaluation. The searches need keys
 * sorted by time, and the caches need invalidating after a change to keys or modes; the editing
 * methods here see to both. An infinite slope marks a step that holds the left key's value.
 */
#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Has three uses: a slope that means "step", the open end of a cache window, and the inverted
// range of an empty curve.
constexpr float kCurveInfinity = std::numeric_limits<float>::infinity();

// The values of a curve as runs of float components.
template <class T> struct CurveValue;
template <> struct CurveValue<float>
{
    static constexpr int kCount = 1;
    // Any step component holds the whole value (only meaningful for quaternions).
    static constexpr bool kStepAllOrNothing = false;
    static float* Components(float& v) { return &v; }
    static const float* Components(const float& v) { return &v; }
    static float Zero() { return 0.0f; }
};
template <> struct CurveValue<Vector3f>
{
    static constexpr int kCount = 3;
    static constexpr bool kStepAllOrNothing = false;
    static float* Components(Vector3f& v) { return v.GetPtr(); }
    static const float* Components(const Vector3f& v) { return v.GetPtr(); }
    static Vector3f Zero() { return Vector3f(0.0f, 0.0f, 0.0f); }
};
template <> struct CurveValue<Quaternionf>
{
    static constexpr int kCount = 4;
    static constexpr bool kStepAllOrNothing = true;
    static float* Components(Quaternionf& v) { return v.GetPtr(); }
    static const float* Components(const Quaternionf& v) { return v.GetPtr(); }
    // All four components are 0, not the identity rotation, because this serves as a slope and as
    // a polynomial coefficient. It is also what an empty quaternion curve evaluates to.
    static Quaternionf Zero() { return Quaternionf(0.0f, 0.0f, 0.0f, 0.0f); }
};

// Either side can make the segment a step: the slope leaving the left key or the one entering the
// right key. Only positive infinity counts.
template <class T> bool IsStepComponent(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, int i)
{
    return CurveValue<T>::Components(lhs.outSlope)[i] == kCurveInfinity ||
           CurveValue<T>::Components(rhs.inSlope)[i] == kCurveInfinity;
}

template <class T> bool IsAnyStepComponent(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs)
{
    for (int i = 0; i < CurveValue<T>::kCount; i++)
        if (IsStepComponent(lhs, rhs, i))
            return true;
    return false;
}

float SafeDivide(float a, float b)
{
    // Keys closer than 0.00001 in time give a slope of 0, so that a near-zero divisor cannot
    // produce a huge or infinite one, which would read as a step.
    return std::fabs(b) > 0.00001f ? a / b : 0.0f;
}
} // namespace

template <class T> KeyframeTpl<T>::KeyframeTpl(float t, const T& v) : time(t), value(v)
{
    // A new key starts flat on both sides until its slopes are set or smoothed.
    inSlope = CurveValue<T>::Zero();
    outSlope = CurveValue<T>::Zero();
}

int WrapModeToInternal(int scriptWrapMode)
{
    switch (scriptWrapMode)
    {
    case 2: // Loop
        return kInternalRepeat;
    case 4: // PingPong
        return kInternalPingPong;
    default:
        // Script modes other than 2 and 4 collapse to clamp, so the way back through
        // InternalToWrapMode is not exact: 1 goes in and 8 comes out.
        return kInternalClamp;
    }
}

int InternalToWrapMode(int internalWrapMode)
{
    switch (internalWrapMode)
    {
    case kInternalRepeat:
        return 2;
    case kInternalPingPong:
        return 4;
    default:
        return 8; // ClampAndHold
    }
}

float RepeatTime(float t, float length)
{
    if (length == 0.0f)
        return 0.0f;
    // Floor rounds towards minus infinity, so negative times wrap into the range too. With length
    // 2, t = 5 gives 5 - 4 = 1 and t = -0.5 gives -0.5 + 2 = 1.5.
    return t - length * std::floor(t / length);
}

float PingPongTime(float t, float length)
{
    // Wraps over a full there-and-back period, then folds the second half. With length 2, t = 2.5
    // stays 2.5 in the period of 4 and becomes 2 - 0.5 = 1.5.
    return length - std::fabs(RepeatTime(t, 2.0f * length) - length);
}

// Here s runs from 0 at p0 to 1 at p1. The tangents m0 and m1 are per unit of s, so callers
// multiply slopes per second by the segment length first. Note that p1 comes last, after both
// tangents.
float HermiteInterpolate(float s, float p0, float m0, float m1, float p1)
{
    const float s2 = s * s;
    const float s3 = s2 * s;
    return p0 * (2.0f * s3 - 3.0f * s2 + 1.0f) + m0 * (s3 - 2.0f * s2 + s) + m1 * (s3 - s2) +
           p1 * (-2.0f * s3 + 3.0f * s2);
}

template <class T> AnimationCurveCache<T>::AnimationCurveCache() : index(0), time(kCurveInfinity), timeEnd(0.0f)
{
    for (T& c : coeff)
        c = CurveValue<T>::Zero();
}

template <class T> void AnimationCurveCache<T>::Invalidate()
{
    index = 0;
    // With a start of +infinity no t can satisfy "time <= t and t < timeEnd", so timeEnd may keep
    // its old value. Index 0 remains usable as a starting point for the next search.
    time = kCurveInfinity;
}

template <class T> T AnimationCurveCache<T>::EvaluateComponents(float t) const
{
    // The cubic is relative to the start of the window, not to absolute time, which lets a
    // repeated segment reuse its coefficients with a shifted start.
    const float dt = t - time;
    T result;
    float* r = CurveValue<T>::Components(result);
    const float* a = CurveValue<T>::Components(coeff[0]);
    const float* b = CurveValue<T>::Components(coeff[1]);
    const float* c = CurveValue<T>::Components(coeff[2]);
    const float* d = CurveValue<T>::Components(coeff[3]);
    for (int i = 0; i < CurveValue<T>::kCount; i++)
        r[i] = ((a[i] * dt + b[i]) * dt + c[i]) * dt + d[i];
    return result;
}

template <class T>
AnimationCurveTpl<T>::AnimationCurveTpl()
    : m_Curve(kMemAnimation), m_PreInfinity(kInternalClamp), m_PostInfinity(kInternalClamp)
{
}

// Converts the segment between two keys into a cubic in seconds since the left key. The offset
// moves only the window, not the shape. For values 0 and 4 two seconds apart with flat slopes, a =
// -8 * 0.25 / 2 = -1, b = 12 * 0.25 = 3 and c = d = 0; one second in, that gives -1 + 3 = 2,
// halfway.
template <class T>
void AnimationCurveTpl<T>::CalculateCacheData(AnimationCurveCache<T>& cache, int lhs, int rhs,
                                              float timeOffset) const
{
    const Key& left = m_Curve[size_t(lhs)];
    const Key& right = m_Curve[size_t(rhs)];
    cache.index = lhs;
    cache.time = left.time + timeOffset;
    cache.timeEnd = right.time + timeOffset;

    float dx = right.time - left.time;
    // Keys may share a time, and past the end both indices can name the same key. The floor keeps
    // the divisions below finite in these cases.
    if (dx < 0.0001f)
        dx = 0.0001f;
    const float invDx2 = 1.0f / (dx * dx);

    const float* p0 = CurveValue<T>::Components(left.value);
    const float* p1 = CurveValue<T>::Components(right.value);
    const float* out = CurveValue<T>::Components(left.outSlope);
    const float* in = CurveValue<T>::Components(right.inSlope);
    float* a = CurveValue<T>::Components(cache.coeff[0]);
    float* b = CurveValue<T>::Components(cache.coeff[1]);
    float* c = CurveValue<T>::Components(cache.coeff[2]);
    float* d = CurveValue<T>::Components(cache.coeff[3]);
    // A quaternion with some components held and others interpolated would mix two rotations, so
    // one step component holds all four.
    const bool holdAll = CurveValue<T>::kStepAllOrNothing && IsAnyStepComponent(left, right);
    for (int i = 0; i < CurveValue<T>::kCount; i++)
    {
        const float m1 = out[i];
        const float m2 = in[i];
        const float dy = p1[i] - p0[i];
        // Tested before the slopes are used: an infinite slope would fill the coefficients with
        // infinities, and infinity times a dt of 0 is NaN.
        if (holdAll || IsStepComponent(left, right, i))
        {
            a[i] = b[i] = c[i] = 0.0f;
            d[i] = p0[i];
            continue;
        }
        const float length1 = m1 * dx;
        const float length2 = m2 * dx;
        a[i] = (length1 + length2 - dy - dy) * invDx2 / dx;
        b[i] = (dy + dy + dy - length1 - length1 - length2) * invDx2;
        c[i] = m1;
        d[i] = p0[i];
    }
}

// Returns the keys on either side of t, and needs at least one key. The cached index is only a
// hint: up to three segments from it are tried, forwards or backwards, before a binary search,
// which suits playback that advances in small steps.
template <class T>
std::pair<int, int> AnimationCurveTpl<T>::FindIndexForSampling(const AnimationCurveCache<T>& cache,
                                                               float t) const
{
    const int n = int(m_Curve.size());
    int i = cache.index;
    if (i != -1 && i >= 0 && i < n)
    {
        if (m_Curve[size_t(i)].time < t)
        {
            for (int j = 0; j < 3; j++)
            {
                const int k = i + j;
                // The starting key is already known to lie before t, and keys ascend, so the first
                // following key later than t closes the segment.
                if (k + 1 < n && t < m_Curve[size_t(k + 1)].time)
                    return {k, k + 1};
            }
        }
        else
        {
            for (int j = 0; j < 3; j++)
            {
                if (i >= 0 && t >= m_Curve[size_t(i)].time)
                    return {i, std::min(i + 1, n - 1)};
                i--;
            }
        }
    }
    const auto upper = std::upper_bound(m_Curve.begin(), m_Curve.end(), t,
                                        [](float value, const Key& key) { return value < key.time; });
    // Here p is the first key later than t. For keys at 0, 1 and 2, t = 1.5 gives p = 2 and the
    // pair (1, 2). At t = 2, p is 3 and clamping yields (2, 2), a segment of zero length that
    // callers must cope with.
    const int p = int(upper - m_Curve.begin());
    return {std::max(p - 1, 0), std::min(p, n - 1)};
}

template <class T>
void AnimationCurveTpl<T>::SetClampTail(AnimationCurveCache<T>& cache, float t, bool afterEnd) const
{
    const Key& end = afterEnd ? m_Curve.back() : m_Curve.front();
    if (afterEnd)
    {
        cache.time = end.time;
        cache.timeEnd = kCurveInfinity;
    }
    else
    {
        // The start has to be finite, because evaluation computes t - time and 0 times infinity
        // would be NaN. Reaching 1000 below t lets somewhat earlier samples hit the window as
        // well.
        cache.time = t - 1000.0f;
        cache.timeEnd = end.time;
    }
    // With the first three coefficients at zero the cubic is constant, whatever the distance from
    // the window's start.
    cache.coeff[0] = cache.coeff[1] = cache.coeff[2] = CurveValue<T>::Zero();
    cache.coeff[3] = end.value;
}

template <class T> T AnimationCurveTpl<T>::EvaluateMiss(float t)
{
    const size_t n = m_Curve.size();
    if (n == 0)
        return CurveValue<T>::Zero();
    if (n == 1)
        return m_Curve[0].value;

    const float first = m_Curve.front().time;
    const float last = m_Curve.back().time;
    // The interval is half open: a sample exactly at the last key is handled by the post-infinity
    // mode below.
    if (first <= t && t < last)
    {
        const std::pair<int, int> segment = FindIndexForSampling(m_Cache, t);
        CalculateCacheData(m_Cache, segment.first, segment.second, 0.0f);
        return m_Cache.Evaluate(t);
    }

    const bool afterEnd = t >= last;
    const int mode = afterEnd ? m_PostInfinity : m_PreInfinity;
    if (mode == kInternalRepeat)
    {
        const float wrapped = first + RepeatTime(t - first, last - first);
        const std::pair<int, int> segment = FindIndexForSampling(m_Cache, wrapped);
        // Caches the segment as it lies in the current repetition. For keys spanning 0 to 2 and t
        // = 5, wrapped is 1 and the offset 4, so a segment from 0 to 2 is cached as 4 to 6 and t =
        // 5.5 falls in it too.
        CalculateCacheData(m_Cache, segment.first, segment.second, t - wrapped);
        return m_Cache.Evaluate(t);
    }
    // On the way back a segment runs in reverse, which a cached cubic shifted in time cannot
    // express. This path leaves m_Cache unchanged.
    if (mode == kInternalPingPong)
        return EvaluateWithoutCache(t);
    SetClampTail(m_Cache, t, afterEnd);
    return m_Cache.coeff[3];
}

// Maps t into the span of the keys, both ends included, by the infinity mode of the side it lies
// on. Reads the first and last key, so the curve must not be empty.
template <class T> float AnimationCurveTpl<T>::WrapTime(float t) const
{
    const float first = m_Curve.front().time;
    const float last = m_Curve.back().time;
    if (first <= t && t <= last)
        return t;
    const int mode = t < first ? m_PreInfinity : m_PostInfinity;
    if (mode == kInternalPingPong)
        return first + PingPongTime(t - first, last - first);
    if (mode == kInternalRepeat)
        return first + RepeatTime(t - first, last - first);
    return t < first ? first : last;
}

template <class T> T AnimationCurveTpl<T>::EvaluateWithoutCache(float t) const
{
    const size_t n = m_Curve.size();
    if (n == 0)
        return CurveValue<T>::Zero();
    if (n == 1)
        return m_Curve[0].value;
    const float wrapped = WrapTime(t);
    // The cache is only read here for its index hint; its window and coefficients play no part in
    // the result.
    const std::pair<int, int> segment = FindIndexForSampling(m_Cache, wrapped);
    const Key& left = m_Curve[size_t(segment.first)];
    const Key& right = m_Curve[size_t(segment.second)];
    const float dx = right.time - left.time;
    // At the last key both indices are the same, so the length is 0 and dividing by it would give
    // NaN.
    if (dx == 0.0f)
        return left.value;
    const float s = (wrapped - left.time) / dx;
    const bool holdAll = CurveValue<T>::kStepAllOrNothing && IsAnyStepComponent(left, right);
    T result;
    float* r = CurveValue<T>::Components(result);
    const float* p0 = CurveValue<T>::Components(left.value);
    const float* p1 = CurveValue<T>::Components(right.value);
    const float* out = CurveValue<T>::Components(left.outSlope);
    const float* in = CurveValue<T>::Components(right.inSlope);
    for (int i = 0; i < CurveValue<T>::kCount; i++)
    {
        // Scaling an infinite slope by dx would spoil the result, so a step takes the left value
        // without going through the interpolation.
        if (holdAll || IsStepComponent(left, right, i))
            r[i] = p0[i];
        else
            r[i] = HermiteInterpolate(s, p0[i], out[i] * dx, in[i] * dx, p1[i]);
    }
    return result;
}

// Ignores both infinity modes and holds the end values outside the keys. Its own cache keeps
// clamped samples from displacing the segment in m_Cache.
template <class T> T AnimationCurveTpl<T>::EvaluateClamp(float t)
{
    // Testing the window before the empty check relies on key changes invalidating the cache; a
    // stale window would return values of removed keys.
    if (m_ClampCache.time <= t && t < m_ClampCache.timeEnd)
        return m_ClampCache.Evaluate(t);
    if (m_Curve.empty())
        return CurveValue<T>::Zero();
    const float first = m_Curve.front().time;
    const float last = m_Curve.back().time;
    // A sample exactly at the last key takes the segment path. It gets a zero-length window, so dt
    // is 0 and the key's own value comes out.
    if (t > last)
        SetClampTail(m_ClampCache, t, true);
    else if (t < first)
        SetClampTail(m_ClampCache, t, false);
    else
    {
        const std::pair<int, int> segment = FindIndexForSampling(m_ClampCache, t);
        CalculateCacheData(m_ClampCache, segment.first, segment.second, 0.0f);
    }
    return m_ClampCache.Evaluate(t);
}

template <class T> typename AnimationCurveTpl<T>::Range AnimationCurveTpl<T>::GetRange() const
{
    // The inverted pair tells callers there are no keys, and it leaves a running minimum and
    // maximum unchanged.
    if (m_Curve.empty())
        return {kCurveInfinity, -kCurveInfinity};
    return {m_Curve.front().time, m_Curve.back().time};
}

// Inserts the key in time order and returns its index, or -1 with the curve's keys unchanged if
// one has exactly this time.
template <class T> int AnimationCurveTpl<T>::AddKey(const Key& key)
{
    InvalidateCache();
    const auto at = std::lower_bound(m_Curve.begin(), m_Curve.end(), key.time,
                                     [](const Key& k, float value) { return k.time < value; });
    if (at != m_Curve.end() && at->time == key.time)
        return -1;
    const auto inserted = m_Curve.insert(at, key);
    return int(inserted - m_Curve.begin());
}

template <class T> int AnimationCurveTpl<T>::AddKeySmoothed(float time, const T& value)
{
    const int index = AddKey(Key(time, value));
    if (index == -1)
        return -1;
    // The new key changes the slopes its neighbours should have, so they are smoothed along with
    // it. This overwrites their previous slopes.
    if (index > 0)
        SmoothTangentsAt(index - 1, 0.0f);
    SmoothTangentsAt(index, 0.0f);
    if (index + 1 < GetKeyCount())
        SmoothTangentsAt(index + 1, 0.0f);
    return index;
}

template <class T> int AnimationCurveTpl<T>::FindSegmentIndex(float time) const
{
    const int n = int(m_Curve.size());
    if (n == 0 || time <= m_Curve.front().time || time >= m_Curve.back().time)
        return -1;
    const auto at = std::lower_bound(m_Curve.begin(), m_Curve.end(), time,
                                     [](const Key& k, float value) { return k.time < value; });
    // Steps back from the first key at or after the time. For keys at 0, 1 and 2, time 1 gives 0,
    // the segment ending at that key, whereas FindIndexForSampling picks the one starting there.
    // The early return guarantees at least two keys here.
    return std::clamp(int(at - m_Curve.begin()) - 1, 0, n - 2);
}

// Takes the key out, settles its new time and inserts it again, so the returned index can differ
// from the one passed in. If the new time collides with another key, the value and slopes still
// change but the old time is kept.
template <class T> int AnimationCurveTpl<T>::MoveKey(int index, const Key& key)
{
    // Read before the removal, after which this index refers to another key or to none.
    const float oldTime = m_Curve[size_t(index)].time;
    RemoveKeys(index, index + 1);
    Key moved = key;
    const int n = GetKeyCount();
    const int s = FindSegmentIndex(moved.time);
    if (s >= 0)
    {
        auto near = [&](int i) { return std::fabs(m_Curve[size_t(i)].time - moved.time) < 0.00001f; };
        if ((s > 0 && near(s - 1)) || near(s) || near(s + 1) || near(n - 1))
            moved.time = oldTime;
    }
    // The check above is skipped when the time is at or outside the ends, so an exact match with
    // the first or last key is caught here.
    for (const Key& remaining : m_Curve)
        if (remaining.time == moved.time)
        {
            moved.time = oldTime;
            break;
        }
    return AddKey(moved);
}

// Removes the half-open range from first up to but not including last.
template <class T> void AnimationCurveTpl<T>::RemoveKeys(int first, int last)
{
    m_Curve.erase(m_Curve.begin() + first, m_Curve.begin() + last);
    InvalidateCache();
}

// Sets both slopes of a key from the secants to its neighbours, which also replaces a step. A lone
// key has no secant and is left alone.
template <class T> void AnimationCurveTpl<T>::SmoothTangentsAt(int index, float weight)
{
    const int n = GetKeyCount();
    if (n < 2)
        return;
    Key& key = m_Curve[size_t(index)];
    T slope;
    float* out = CurveValue<T>::Components(slope);
    const float* v = CurveValue<T>::Components(key.value);
    if (index == 0 || index == n - 1)
    {
        // The secant to the single neighbour; equal times give a flat slope rather than a step.
        const Key& other = m_Curve[size_t(index == 0 ? 1 : n - 2)];
        const float* w = CurveValue<T>::Components(other.value);
        const float dt = index == 0 ? other.time - key.time : key.time - other.time;
        for (int i = 0; i < CurveValue<T>::kCount; i++)
            out[i] = SafeDivide(index == 0 ? w[i] - v[i] : v[i] - w[i], dt);
    }
    else
    {
        const Key& previous = m_Curve[size_t(index - 1)];
        const Key& next = m_Curve[size_t(index + 1)];
        const float* pv = CurveValue<T>::Components(previous.value);
        const float* nv = CurveValue<T>::Components(next.value);
        for (int i = 0; i < CurveValue<T>::kCount; i++)
        {
            const float s1 = SafeDivide(v[i] - pv[i], key.time - previous.time);
            const float s2 = SafeDivide(nv[i] - v[i], next.time - key.time);
            // A weight of 1 uses only the secant from the previous key, -1 only the one to the
            // next, and 0 their average: secants 2 and 4 give 2 * 0.5 + 4 * 0.5 = 3.
            out[i] = s1 * ((weight + 1.0f) * 0.5f) + s2 * ((1.0f - weight) * 0.5f);
        }
    }
    key.inSlope = slope;
    key.outSlope = slope;
    InvalidateCache();
}

// Accepts keys in any order. Unlike AddKey it keeps keys with equal times, and the sort does not
// promise their relative order.
template <class T> void AnimationCurveTpl<T>::Assign(const Key* begin, const Key* end)
{
    m_Curve.assign(begin, end);
    SortKeys();
}

template <class T> void AnimationCurveTpl<T>::SortKeys()
{
    std::sort(m_Curve.begin(), m_Curve.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    InvalidateCache();
}

template <class T> void AnimationCurveTpl<T>::SetPreInfinity(int scriptWrapMode)
{
    m_PreInfinity = WrapModeToInternal(scriptWrapMode);
    // The cache may hold a clamped tail or a shifted repetition built under the old mode, so it
    // cannot outlive the change.
    InvalidateCache();
}

template <class T> void AnimationCurveTpl<T>::SetPostInfinity(int scriptWrapMode)
{
    m_PostInfinity = WrapModeToInternal(scriptWrapMode);
    InvalidateCache();
}

// Stores an internal mode directly, without the conversion SetPreInfinity applies to script
// values.
template <class T> void AnimationCurveTpl<T>::SetInternalPreInfinity(int mode)
{
    m_PreInfinity = mode;
    InvalidateCache();
}

template <class T> void AnimationCurveTpl<T>::SetInternalPostInfinity(int mode)
{
    m_PostInfinity = mode;
    InvalidateCache();
}

// Both caches are dropped together, since they are built from the same keys.
template <class T> void AnimationCurveTpl<T>::InvalidateCache()
{
    m_Cache.Invalidate();
    m_ClampCache.Invalidate();
}

// The member templates are defined in this source file, so other files can link only against the
// value types instantiated here. A new one also needs its own CurveValue specialization.
template struct KeyframeTpl<float>;
template struct KeyframeTpl<Vector3f>;
template struct KeyframeTpl<Quaternionf>;
template struct AnimationCurveCache<float>;
template struct AnimationCurveCache<Vector3f>;
template struct AnimationCurveCache<Quaternionf>;
template class AnimationCurveTpl<float>;
template class AnimationCurveTpl<Vector3f>;
template class AnimationCurveTpl<Quaternionf>;

// This and the next two are ordinary functions over the templated curve transfer, one for each
// transfer type, so callers can serialize a float curve without instantiating the template
// themselves.
void AnimationCurveTransferWrite(AnimationCurve& curve, StreamWriteTransfer& transfer, const char* name,
                                 TransferMetaFlags flags)
{
    transfer.Transfer(curve, name, flags);
}

void AnimationCurveTransferReadField(StreamReadTransfer& transfer, AnimationCurve& curve, const char* name,
                                     TransferMetaFlags flags)
{
    transfer.Transfer(curve, name, flags);
}

void AnimationCurveTransferTypeTreeField(TypeTreeTransfer& transfer, AnimationCurve& curve, const char* name,
                                         TransferMetaFlags flags)
{
    transfer.Transfer(curve, name, flags);
}
