/*
 * Packs a quaternion curve into three bit vectors and rebuilds it, giving up precision for size.
 * The key count is not stored on its own: it is the item count of m_Times, and decompression holds
 * the values and slopes to it before it allocates the key arrays.
 */
#pragma once

#include "Runtime/Filters/Mesh/PackedBitVector.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

// The packed form of a quaternion curve: time deltas in hundredths of a second, 32-bit rotations and
// 6-bit slopes over one common range. Works on any curve with quaternion keys of (time, value, inSlope,
// outSlope) and the curve's key, mode and cache operations.
struct CompressedAnimationCurve
{
    std::string m_Path;
    // One delta per key in key order, the first counted from the base time.
    PackedBitVectorInts m_Times;
    PackedQuatVector m_Values;
    // Four floats per key when in and out slopes are equal, otherwise eight: the in slopes of the
    // whole curve, then the out slopes.
    PackedBitVectorFloats m_Slopes;
    int m_PreInfinity = 0;
    int m_PostInfinity = 0;

    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    static constexpr bool MightContainPPtr() { return false; }
    // Names and order make up the serialized layout, so changing them affects data already stored.
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Path, "m_Path");
        transfer.Transfer(m_Times, "m_Times");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Slopes, "m_Slopes");
        transfer.Transfer(m_PreInfinity, "m_PreInfinity");
        transfer.Transfer(m_PostInfinity, "m_PostInfinity");
    }

    template <class Curve> void CompressQuatCurve(const std::string& path, const Curve& curve);
    // False (curve left without keys) when times, values and slopes disagree on the key count.
    template <class Curve> bool DecompressQuatCurve(Curve& curve, std::string& path) const;
};

template <class Curve>
void CompressedAnimationCurve::CompressQuatCurve(const std::string& path, const Curve& curve)
{
    const int n = curve.GetKeyCount();
    // Starts at 0, so the base moves only for negative times, which would not survive the unsigned
    // conversion below. A curve starting at 0.5 keeps a first delta of 50.
    float base = 0.0f;
    for (int k = 0; k < n; k++)
        base = std::min(base, curve.GetKey(k).time);
    std::vector<UInt32> times{};
    times.resize(size_t(n));
    UInt32 previous = 0;
    for (int k = 0; k < n; k++)
    {
        // Truncates the time since the base rather than the delta, so rounding errors do not add
        // up: 0, 0.255 and 0.509 become 0, 25 and 50, stored as 0, 25, 25. Keys must be in
        // ascending time, or the unsigned difference wraps.
        const UInt32 hundredths = UInt32((curve.GetKey(k).time - base) * 100.0f);
        times[size_t(k)] = hundredths - previous;
        previous = hundredths;
    }
    m_Times.PackInts(times.data(), times.size());

    typedef std::decay_t<decltype(curve.GetKey(0).value)> Quaternion;
    std::vector<Quaternion> values{};
    values.resize(size_t(n));
    bool sameSlopes = true;
    std::vector<float> slopes(size_t(n) * 8);
    for (int k = 0; k < n; k++)
    {
        const auto& key = curve.GetKey(k);
        values[size_t(k)] = key.value;
        const float in[4] = {key.inSlope.x, key.inSlope.y, key.inSlope.z, key.inSlope.w};
        const float out[4] = {key.outSlope.x, key.outSlope.y, key.outSlope.z, key.outSlope.w};
        for (int c = 0; c < 4; c++)
        {
            // With two keys the in slopes take floats 0 to 7 and the out slopes 8 to 15. Dropping
            // the second half is then just a shorter count.
            slopes[size_t(k) * 4 + c] = in[c];
            slopes[size_t(n) * 4 + size_t(k) * 4 + c] = out[c];
            sameSlopes = sameSlopes && in[c] == out[c];
        }
    }
    m_Values.Pack(values.data(), values.size());
    // One differing component in one key is enough to store both halves.
    const int slopeCount = sameSlopes ? n * 4 : n * 8;
    m_Slopes.PackFloats(slopes.data(), 1, 4, slopeCount, 6, false);
    m_PreInfinity = curve.GetInternalPreInfinity();
    m_PostInfinity = curve.GetInternalPostInfinity();
    m_Path = path;
}

template <class Curve>
bool CompressedAnimationCurve::DecompressQuatCurve(Curve& curve, std::string& path) const
{
    typedef typename Curve::Key Key;
    typedef std::decay_t<decltype(Key().value)> Quaternion;
    // Held in 64 bits so that 4 * n and 8 * n cannot wrap in the checks.
    const uint64_t n = m_Times.m_NumItems;
    const bool slopesMatch = uint64_t(m_Slopes.m_NumItems) == 4 * n || uint64_t(m_Slopes.m_NumItems) == 8 * n;
    // Set before the checks, so the caller has the path even when the curve is rejected.
    path = m_Path;
    if (m_Values.m_NumItems != n || !slopesMatch || !m_Times.IsConsistent() || !m_Values.IsConsistent() ||
        !m_Slopes.IsConsistent())
    {
        curve.Assign(nullptr, nullptr);
        return false;
    }
    std::vector<UInt32> deltas(n);
    std::vector<Quaternion> values(n);
    std::vector<float> slopes(m_Slopes.m_NumItems);
    m_Times.UnpackInts(deltas.data());
    m_Values.Unpack(values.data());
    m_Slopes.UnpackFloats(slopes.data(), 1, 4);
    std::vector<Key> keys(n);
    uint64_t sum = 0;
    const bool hasOut = uint64_t(m_Slopes.m_NumItems) == 8 * n;
    for (size_t k = 0; k < n; k++)
    {
        // Sums whole hundredths and converts the total, so no float error builds up along the
        // curve: deltas 0, 25, 25 give 0, 0.25, 0.5.
        sum += deltas[k];
        Key& key = keys[k];
        key.time = float(double(sum) * 0.01);
        key.value = values[k];
        const float* in = &slopes[k * 4];
        // When one set was stored, the in slopes serve as out slopes too.
        const float* out = hasOut ? &slopes[n * 4 + k * 4] : in;
        key.inSlope = Quaternion(in[0], in[1], in[2], in[3]);
        key.outSlope = Quaternion(out[0], out[1], out[2], out[3]);
    }
    curve.Assign(keys.data(), keys.data() + keys.size());
    curve.SetInternalPreInfinity(m_PreInfinity);
    curve.SetInternalPostInfinity(m_PostInfinity);
    return true;
}
