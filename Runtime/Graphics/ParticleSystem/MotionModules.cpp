/*
 * Applies velocity, force, speed limit and spin to particles, and hands whole blocks of them to
 * vector kernels. VelocityModule adds to animatedVelocity and ForceModule to velocity; the speed
 * limit and the spin by speed work on the sum of the two, so they belong after both. The kernels
 * come from one .inl included in two namespaces, each of which supplies the same small set of
 * operations for its register width. The width in use is kept in gMotionLanes, where 0 means that
 * the lane functions do nothing and the caller has to do the work.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModules.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace
{
// The matrix that takes the module's values into the simulation space; false when none is needed.
bool ChooseSimulationMatrix(Matrix4x4f& m, bool simulateInWorld, bool valuesInWorld,
                            const Matrix4x4f& localToWorld)
{
    // Values already in the right space need no matrix. The false result lets callers skip the
    // multiplication for each particle.
    if (simulateInWorld == valuesInWorld)
    {
        m.SetIdentity();
        return false;
    }
    // Local values go to world space through localToWorld, and world values go to local space
    // through its inverse.
    if (simulateInWorld)
        m = localToWorld;
    else
        Matrix4x4f::InvertGeneral3D(localToWorld, m);
    return true;
}

float DampenedClamp(float v, float limit, float dampen)
{
    // Works on the absolute value and puts the sign back at the end. Only the excess is reduced: v
    // = -10, limit 4 and dampen 0.75 give 4 + 6 * 0.25 = 5.5, so -5.5. A dampen of 1 is a hard
    // limit and 0 changes nothing.
    const float a = std::fabs(v);
    const float magnitude = a > limit ? limit + (a - limit) * (1.0f - dampen) : a;
    return v < 0.0f ? -magnitude : magnitude;
}

bool IsScalar(const MinMaxCurve& curve)
{
    return curve.minMaxState == kMMCScalar;
}

bool UsesRandom(const MinMaxCurve& curve)
{
    // These two states pick between a pair by the random value, so they are the ones for which a
    // separate draw per axis matters.
    return curve.minMaxState == kMMCTwoCurves || curve.minMaxState == kMMCTwoConstants;
}

// What three curves evaluated together need of a particle: its age, the random draws of its triple.
struct CurveInputs
{
    // x has no part in draws: when only x picks by random value, r[0] is simply the particle's
    // randomValue.
    CurveInputs(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z)
        : age(!IsScalar(x) && x.minMaxState != kMMCTwoConstants), draws(UsesRandom(y) || UsesRandom(z))
    {
        // The initializer looked at x alone; y and z are added here. age ends up false only if all
        // three curves are scalars or pairs of constants, and callers then pass 0 as the time.
        age = age || (!IsScalar(y) && y.minMaxState != kMMCTwoConstants) ||
              (!IsScalar(z) && z.minMaxState != kMMCTwoConstants);
    }
    // The triple's draws only change curves that pick by them; others read r[1] and r[2] for nothing.
    void RandomTriple(float randomValue, float r[3]) const
    {
        if (draws)
            GetParticleRandomTriple(randomValue, r);
        else
            r[0] = r[1] = r[2] = randomValue;
    }
    bool age;
    bool draws;
};

// channel[i] + u for i in [first, count), over the floats.
void AddToChannel(dynamic_array<Vector3f>& channel, size_t first, size_t count, const Vector3f& u)
{
    // Must come first, since channel[first] does not exist when the range is empty.
    if (first >= count)
        return;
    // Walks the vectors as packed floats, x y z x y z, so particle k starts at c[3 * k]. The
    // restricted pointer and the local copies of u state that writing the channel cannot change
    // the addend, which leaves the loop free to be vectorized.
    float* __restrict c = &channel[first].x;
    const float ux = u.x, uy = u.y, uz = u.z;
    for (size_t k = 0, n = count - first; k < n; ++k)
    {
        c[3 * k] = c[3 * k] + ux;
        c[3 * k + 1] = c[3 * k + 1] + uy;
        c[3 * k + 2] = c[3 * k + 2] + uz;
    }
}

float EvaluateOverLifetime(const MinMaxCurve& curve, const ParticleSystemParticles& ps, size_t i, float t)
{
    return curve.isOptimized ? curve.EvaluatePolynomials(t, ps.randomValue[i])
                             : curve.EvaluateCurves(t, ps.randomValue[i]);
}

// The two polynomial forms of a curve are the same in every state but the two-curve ones.
bool SamePolynomials(const MinMaxCurve& curve)
{
    // Compares bits, not values, so 0.0 and -0.0 count as different while identical NaN patterns
    // count as the same.
    return std::memcmp(&curve.maxPolyCurve, &curve.minPolyCurve, sizeof(PolynomialCurve)) == 0;
}

// A form that is d at every finite time: no terms in t (zeros of either sign), the same d in both segments
// (finite and not zero, so the sign of the zero before it does not show) and a split at or after 0 (so
// the second segment's time stays finite).
bool IsPolynomialConstant(const PolynomialCurve& c)
{
    // A NaN coefficient is unequal to 0 too and ends in false. Two segments of {0, 0, 0, 2} with a
    // split at 0.5 pass and stand for the constant 2.
    for (int k = 0; k < 3; ++k)
        if (c.segment0[k] != 0.0f || c.segment1[k] != 0.0f)
            return false;
    const float d = c.segment0[3];
    return std::memcmp(&d, &c.segment1[3], sizeof(float)) == 0 && std::isfinite(d) && d != 0.0f &&
           c.splitTime >= 0.0f;
}

// The channels of one block of particles, from its first particle.
struct MotionBlock
{
    // The first three point to packed x y z triples, three floats per particle, and the rest to
    // one float per particle. The block owns nothing: resizing the particle arrays may leave its
    // pointers dangling.
    float* position;
    float* velocity;
    float* animatedVelocity;
    float* rotation;
    float* angularVelocity;
    float* lifetime;
    const float* startLifetime;
    const float* randomValue;
};

const MinMaxCurve& UnusedCurve()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // after the call.
    static const MinMaxCurve curve;
    return curve;
}
} // namespace

#if defined(__SSE2__)
// Four particles at a time with the scalar code's operations in its order: square roots, divisions and
// the rest are correctly rounded in both forms, so every lane gives the scalar result bit for bit.
namespace sse2_lanes
{
using F = __m128;
// MotionLanes.inl is compiled against the names in this namespace and again against those in
// avx2_lanes. An operation it uses has to exist in both, with the same meaning, or the two widths
// give different results.
constexpr int kLanes = 4;
inline F Set1(float v)
{
    return _mm_set1_ps(v);
}
inline F Zero()
{
    return _mm_setzero_ps();
}
inline F Load(const float* p)
{
    // The unaligned form, because a block may start at any particle and three-float vectors rarely
    // fall on a 16-byte boundary.
    return _mm_loadu_ps(p);
}
inline void Store(float* p, F v)
{
    _mm_storeu_ps(p, v);
}
inline F Add(F a, F b)
{
    return _mm_add_ps(a, b);
}
inline F Sub(F a, F b)
{
    return _mm_sub_ps(a, b);
}
inline F Mul(F a, F b)
{
    return _mm_mul_ps(a, b);
}
inline F Div(F a, F b)
{
    return _mm_div_ps(a, b);
}
inline F Sqrt(F a)
{
    return _mm_sqrt_ps(a);
}
inline F CmpGt(F a, F b)
{
    return _mm_cmpgt_ps(a, b);
}
inline F CmpLt(F a, F b)
{
    return _mm_cmplt_ps(a, b);
}
inline F CmpGe(F a, F b)
{
    return _mm_cmpge_ps(a, b);
}
inline F CmpLe(F a, F b)
{
    return _mm_cmple_ps(a, b);
}
inline F And(F a, F b)
{
    return _mm_and_ps(a, b);
}
inline F AndNot(F a, F b)
{
    // Inverts the first operand, not the second: the result is ~a & b. Swapping the arguments
    // changes the result.
    return _mm_andnot_ps(a, b);
}
inline F Xor(F a, F b)
{
    return _mm_xor_ps(a, b);
}
// mask ? a : b
inline F Select(F mask, F a, F b)
{
    // Merges bit by bit, so each lane of the mask must be all ones or all zeros, as the compares
    // produce.
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}
// Every lane of the mask set.
inline bool AllSet(F mask)
{
    return _mm_movemask_ps(mask) == 0xF;
}
// 1 or 0 for each lane of the mask, as bytes.
inline void StoreMarks(UInt8* out, F mask)
{
    // The lanes become 0 or 1 as 32-bit integers, then are narrowed to 16 and to 8 bits. A mask of
    // on, off, on, on writes the bytes 1, 0, 1, 1; exactly four bytes are written and out needs no
    // alignment.
    const __m128i ones = _mm_and_si128(_mm_castps_si128(mask), _mm_set1_epi32(1));
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(ones, ones), _mm_setzero_si128());
    const int four = _mm_cvtsi128_si32(bytes);
    std::memcpy(out, &four, 4);
}
// b unless a compares below (above) it.
inline F Min(F a, F b)
{
    // A NaN on either side gives b, so the order of the arguments matters, here and in Max.
    return _mm_min_ps(a, b);
}
inline F Max(F a, F b)
{
    return _mm_max_ps(a, b);
}
// Twelve floats a0..a3 b0..b3 c0..c3 hold x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3.
inline void Deinterleave(const float* f, F& x, F& y, F& z)
{
    const __m128 a = _mm_loadu_ps(f), b = _mm_loadu_ps(f + 4), c = _mm_loadu_ps(f + 8);
    // _MM_SHUFFLE names lanes from the highest down, and the lower two results come from the first
    // register. This one is b2 b2 c1 c1, that is x2 x2 x3 x3, from which the next line takes one
    // of each behind x0 and x1.
    const __m128 b2c1 = _mm_shuffle_ps(b, c, _MM_SHUFFLE(1, 1, 2, 2));
    x = _mm_shuffle_ps(a, b2c1, _MM_SHUFFLE(2, 0, 3, 0));
    const __m128 a1b0 = _mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 1, 1));
    const __m128 b3c2 = _mm_shuffle_ps(b, c, _MM_SHUFFLE(2, 2, 3, 3));
    y = _mm_shuffle_ps(a1b0, b3c2, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 a2b1 = _mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 1, 2, 2));
    const __m128 c0c3 = _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 0, 0));
    z = _mm_shuffle_ps(a2b1, c0c3, _MM_SHUFFLE(2, 0, 2, 0));
}
inline void Interleave(float* f, F x, F y, F z)
{
    // The reverse of Deinterleave: each store joins two helper registers. The first one takes x0
    // y0 from here and z0 x1 from the next, and twelve floats are written in all.
    const __m128 x0y0x1y1 = _mm_unpacklo_ps(x, y);
    const __m128 z0x1 = _mm_shuffle_ps(z, x, _MM_SHUFFLE(1, 1, 0, 0));
    _mm_storeu_ps(f, _mm_shuffle_ps(x0y0x1y1, z0x1, _MM_SHUFFLE(2, 0, 1, 0)));
    const __m128 y1z1 = _mm_shuffle_ps(y, z, _MM_SHUFFLE(1, 1, 1, 1));
    const __m128 x2y2 = _mm_shuffle_ps(x, y, _MM_SHUFFLE(2, 2, 2, 2));
    _mm_storeu_ps(f + 4, _mm_shuffle_ps(y1z1, x2y2, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128 z2x3 = _mm_shuffle_ps(z, x, _MM_SHUFFLE(3, 3, 2, 2));
    const __m128 y3z3 = _mm_shuffle_ps(y, z, _MM_SHUFFLE(3, 3, 3, 3));
    _mm_storeu_ps(f + 8, _mm_shuffle_ps(z2x3, y3z3, _MM_SHUFFLE(2, 0, 2, 0)));
}
#include "Runtime/Graphics/ParticleSystem/MotionLanes.inl"
} // namespace sse2_lanes

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC target("avx2")
#else
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#endif
// Eight particles at a time where the processor has AVX2 (no fused multiply-add: every product and sum
// is rounded on its own, as in the scalar code).
namespace avx2_lanes
{
using F = __m256;
// Code in this namespace is built for AVX2 and must run only when the lane count is 8, which
// DefaultMotionLanes offers only after asking the processor.
constexpr int kLanes = 8;
inline F Set1(float v)
{
    return _mm256_set1_ps(v);
}
inline F Zero()
{
    return _mm256_setzero_ps();
}
inline F Load(const float* p)
{
    return _mm256_loadu_ps(p);
}
inline void Store(float* p, F v)
{
    _mm256_storeu_ps(p, v);
}
inline F Add(F a, F b)
{
    return _mm256_add_ps(a, b);
}
inline F Sub(F a, F b)
{
    return _mm256_sub_ps(a, b);
}
inline F Mul(F a, F b)
{
    return _mm256_mul_ps(a, b);
}
inline F Div(F a, F b)
{
    return _mm256_div_ps(a, b);
}
inline F Sqrt(F a)
{
    return _mm256_sqrt_ps(a);
}
// The ordered, signalling forms of the SSE compares (false for NaN).
inline F CmpGt(F a, F b)
{
    return _mm256_cmp_ps(a, b, _CMP_GT_OS);
}
inline F CmpLt(F a, F b)
{
    return _mm256_cmp_ps(a, b, _CMP_LT_OS);
}
inline F CmpGe(F a, F b)
{
    return _mm256_cmp_ps(a, b, _CMP_GE_OS);
}
inline F CmpLe(F a, F b)
{
    return _mm256_cmp_ps(a, b, _CMP_LE_OS);
}
inline F And(F a, F b)
{
    return _mm256_and_ps(a, b);
}
inline F AndNot(F a, F b)
{
    return _mm256_andnot_ps(a, b);
}
inline F Xor(F a, F b)
{
    return _mm256_xor_ps(a, b);
}
// mask ? a : b (the masks are all ones or all zeros per lane)
inline F Select(F mask, F a, F b)
{
    // The operands are in reverse because the blend takes its second one where the mask is set. It
    // looks only at the top bit of each lane.
    return _mm256_blendv_ps(b, a, mask);
}
inline bool AllSet(F mask)
{
    // One sign bit per lane, hence eight bits here against four in the SSE2 form.
    return _mm256_movemask_ps(mask) == 0xFF;
}
inline void StoreMarks(UInt8* out, F mask)
{
    const __m256i ones = _mm256_and_si256(_mm256_castps_si256(mask), _mm256_set1_epi32(1));
    // The 256-bit packs work within each half and would mix up the order of the lanes. Packing the
    // two halves with the 128-bit form keeps the marks in order 0 to 7, and eight bytes are
    // stored.
    const __m128i words = _mm_packs_epi32(_mm256_castsi256_si128(ones), _mm256_extracti128_si256(ones, 1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(words, _mm_setzero_si128()));
}
inline F Min(F a, F b)
{
    // Keeps the SSE rule for NaN, giving b, so both widths agree.
    return _mm256_min_ps(a, b);
}
inline F Max(F a, F b)
{
    return _mm256_max_ps(a, b);
}
// Three registers a, b, c hold x0 y0 z0 x1 y1 z1 x2 y2 | z2 x3 y3 z3 x4 y4 z4 x5 | y5 z5 x6 y6 z6 x7 y7 z7:
// each component sits in lanes {0, 3, 6}, {1, 4, 7} or {2, 5} of one of them; blends gather a component's
// eight lanes into one register and a permutation puts them in order (its own inverse for x).
inline void Deinterleave(const float* f, F& x, F& y, F& z)
{
    const F a = _mm256_loadu_ps(f), b = _mm256_loadu_ps(f + 8), c = _mm256_loadu_ps(f + 16);
    // Each bit of a blend constant is one lane: 0x92 is lanes 1, 4, 7, 0x24 is lanes 2, 5 and 0x49
    // is lanes 0, 3, 6. Here mx becomes x0 x3 x6 x1 x4 x7 x2 x5, and the permutation reads its
    // lanes 0, 3, 6, 1 and so on to get x0 to x7.
    const F mx = _mm256_blend_ps(_mm256_blend_ps(a, b, 0x92), c, 0x24);
    const F my = _mm256_blend_ps(_mm256_blend_ps(a, b, 0x24), c, 0x49);
    const F mz = _mm256_blend_ps(_mm256_blend_ps(a, b, 0x49), c, 0x92);
    x = _mm256_permutevar8x32_ps(mx, _mm256_setr_epi32(0, 3, 6, 1, 4, 7, 2, 5));
    y = _mm256_permutevar8x32_ps(my, _mm256_setr_epi32(1, 4, 7, 2, 5, 0, 3, 6));
    z = _mm256_permutevar8x32_ps(mz, _mm256_setr_epi32(2, 5, 0, 3, 6, 1, 4, 7));
}
inline void Interleave(float* f, F x, F y, F z)
{
    // Puts each component in the lanes it has in memory, so that blends alone can build the three
    // registers. For y this takes a different permutation from the one in Deinterleave; those for
    // x and z undo themselves.
    const F mx = _mm256_permutevar8x32_ps(x, _mm256_setr_epi32(0, 3, 6, 1, 4, 7, 2, 5));
    const F my = _mm256_permutevar8x32_ps(y, _mm256_setr_epi32(5, 0, 3, 6, 1, 4, 7, 2));
    const F mz = _mm256_permutevar8x32_ps(z, _mm256_setr_epi32(2, 5, 0, 3, 6, 1, 4, 7));
    // Gives x0 y0 z0 x1 y1 z1 x2 y2: mx supplies lanes 0, 3, 6, my lanes 1, 4, 7 and mz lanes 2,
    // 5.
    _mm256_storeu_ps(f, _mm256_blend_ps(_mm256_blend_ps(mx, my, 0x92), mz, 0x24));
    _mm256_storeu_ps(f + 8, _mm256_blend_ps(_mm256_blend_ps(mz, mx, 0x92), my, 0x24));
    _mm256_storeu_ps(f + 16, _mm256_blend_ps(_mm256_blend_ps(my, mz, 0x92), mx, 0x24));
}
#include "Runtime/Graphics/ParticleSystem/MotionLanes.inl"
} // namespace avx2_lanes
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC pop_options
#else
#pragma clang attribute pop
#endif
#endif

namespace
{
// -1 means not chosen yet. After that it is 0 for no lanes, 4 for SSE2 or 8 for AVX2.
int gMotionLanes = -1;

int DefaultMotionLanes()
{
#if defined(__SSE2__)
    // A build with SSE2 has at least 4 lanes, so 0 comes up there only through
    // SetParticleMotionLanes.
    return __builtin_cpu_supports("avx2") ? 8 : 4;
#else
    return 0;
#endif
}

#if defined(__SSE2__)
void MoveBlocks(const ParticleMotionPlan& plan, const MotionBlock& at, size_t n, int lanes, UInt8* deaths)
{
    // Expects 4 or 8, and n as a multiple of it, as MoveParticles arranges.
    if (lanes == 8)
        avx2_lanes::MoveBlocks(plan, at, n, deaths);
    else
        sse2_lanes::MoveBlocks(plan, at, n, deaths);
}
#endif
} // namespace

int GetParticleMotionLanes()
{
    if (gMotionLanes < 0)
        gMotionLanes = DefaultMotionLanes();
    return gMotionLanes;
}

void SetParticleMotionLanes(int lanes)
{
    const int best = DefaultMotionLanes();
    // Rounds to a supported width and never exceeds what the processor offers: 6 becomes 4, 16
    // becomes 8 with AVX2 and 4 without, and 0 or less turns the lanes off.
    gMotionLanes = lanes <= 0 ? 0 : std::min(lanes >= 8 ? 8 : 4, best);
}

void MoveParticles(const ParticleMotionPlan& plan, ParticleSystemParticles& ps, size_t first, size_t count,
                   UInt8* firstStepDeaths)
{
#if defined(__SSE2__)
    const int lanes = GetParticleMotionLanes();
    // With the lanes off nothing is moved and firstStepDeaths is not written, so the caller needs
    // a scalar path of its own.
    if (lanes == 0 || first >= count)
        return;
    // Takes addresses of elements, so i must be the index of an existing particle. That is why it
    // is called only when there is at least one whole block.
    auto blockAt = [&ps](size_t i)
    {
        return MotionBlock{&ps.position[i].x,    &ps.velocity[i].x,      &ps.animatedVelocity[i].x,
                           &ps.rotation[i],      &ps.angularVelocity[i], &ps.lifetime[i],
                           &ps.startLifetime[i], &ps.randomValue[i]};
    };
    // End of the part that fills whole groups: first = 3, count = 20 and 8 lanes give 3 + 2 * 8 =
    // 19, which leaves one particle for the padded group.
    const size_t whole = first + (count - first) / size_t(lanes) * size_t(lanes);
    if (whole > first)
        MoveBlocks(plan, blockAt(first), whole - first, lanes, firstStepDeaths);
    if (whole == count)
        return;
    // The last few particles in one group of lanes, padded with particles at rest.
    const size_t rest = count - whole;
    // Sized for the wider case, 8 lanes of three floats. The old animated and angular velocities
    // are not loaded: both start at 0 here and are only copied back afterwards.
    float position[24] = {}, velocity[24] = {}, animated[24] = {}, rotation[8] = {}, angular[8] = {};
    // The padding gets a start lifetime of 1, so that no lane has to work with a start lifetime of
    // 0.
    float lifetime[8] = {}, start[8] = {1, 1, 1, 1, 1, 1, 1, 1}, random[8] = {};
    std::memcpy(position, &ps.position[whole].x, rest * sizeof(Vector3f));
    std::memcpy(velocity, &ps.velocity[whole].x, rest * sizeof(Vector3f));
    std::memcpy(rotation, &ps.rotation[whole], rest * sizeof(float));
    std::memcpy(lifetime, &ps.lifetime[whole], rest * sizeof(float));
    std::memcpy(start, &ps.startLifetime[whole], rest * sizeof(float));
    std::memcpy(random, &ps.randomValue[whole], rest * sizeof(float));
    UInt8 deaths[8];
    // Runs a full group even for one particle, so the tail goes through the same arithmetic as the
    // whole blocks.
    MoveBlocks(plan, MotionBlock{position, velocity, animated, rotation, angular, lifetime, start, random},
               size_t(lanes), lanes, firstStepDeaths ? deaths : nullptr);
    // The marks are indexed from first, not from the start of the arrays. Only rest of them are
    // copied, so those of the padding never reach the caller.
    if (firstStepDeaths)
        std::memcpy(firstStepDeaths + (whole - first), deaths, rest);
    // Writes back just the real particles. The start lifetimes and random values are inputs and
    // stay as they were.
    std::memcpy(&ps.position[whole].x, position, rest * sizeof(Vector3f));
    std::memcpy(&ps.velocity[whole].x, velocity, rest * sizeof(Vector3f));
    std::memcpy(&ps.animatedVelocity[whole].x, animated, rest * sizeof(Vector3f));
    std::memcpy(&ps.rotation[whole], rotation, rest * sizeof(float));
    std::memcpy(&ps.angularVelocity[whole], angular, rest * sizeof(float));
    std::memcpy(&ps.lifetime[whole], lifetime, rest * sizeof(float));
#else
    (void)plan;
    (void)ps;
    (void)first;
    (void)count;
    (void)firstStepDeaths;
#endif
}

void StartParticlesInLanes(const ParticleStartPlan& plan, ParticleSystemParticles& ps, size_t first, size_t n,
                           size_t k)
{
#if defined(__SSE2__)
    const int lanes = GetParticleMotionLanes();
    // Tested before the addresses below are taken, since an empty range may have no element at
    // first. Here n is a number of particles, while the count of MoveParticles is an end index.
    if (n == 0 || lanes == 0)
        return;
    const MotionBlock at{&ps.position[first].x,    &ps.velocity[first].x,      &ps.animatedVelocity[first].x,
                         &ps.rotation[first],      &ps.angularVelocity[first], &ps.lifetime[first],
                         &ps.startLifetime[first], &ps.randomValue[first]};
    if (lanes == 8)
        avx2_lanes::StartBlocks(plan, at, n, k);
    else
        sse2_lanes::StartBlocks(plan, at, n, k);
#else
    (void)plan;
    (void)ps;
    (void)first;
    (void)n;
    (void)k;
#endif
}

void PlaceParticlesInLanes(const Matrix4x4f& emitter, const Vector3f* points, const Vector3f* directions,
                           ParticleSystemParticles& ps, size_t first, size_t n)
{
#if defined(__SSE2__)
    const int lanes = GetParticleMotionLanes();
    // points and directions are read from index 0, while the particles are written from first on,
    // so entry j belongs to particle first + j.
    if (n == 0 || lanes == 0)
        return;
    if (lanes == 8)
        avx2_lanes::PlaceParticles(emitter, &points[0].x, &directions[0].x, &ps.position[first].x,
                                   &ps.velocity[first].x, n);
    else
        sse2_lanes::PlaceParticles(emitter, &points[0].x, &directions[0].x, &ps.position[first].x,
                                   &ps.velocity[first].x, n);
#else
    (void)emitter;
    (void)points;
    (void)directions;
    (void)ps;
    (void)first;
    (void)n;
#endif
}

size_t EncapsulateInLanes(const Vector3f* position, size_t count, Vector3f& lo, Vector3f& hi)
{
#if defined(__SSE2__)
    const int lanes = GetParticleMotionLanes();
    if (lanes == 0)
        return 0;
    // Only whole groups are covered: of 21 positions with 8 lanes the first 16 are, and the caller
    // must add the other 5 itself, starting at the returned index.
    const size_t n = count / size_t(lanes) * size_t(lanes);
    if (n == 0)
        return 0;
    // Works on copies, so lo and hi keep their values when the kernel reports false. The result 0
    // then tells the caller to go through all positions.
    Vector3f l = lo, h = hi;
    const bool known = lanes == 8 ? avx2_lanes::Encapsulate(&position[0].x, n, l, h)
                                  : sse2_lanes::Encapsulate(&position[0].x, n, l, h);
    if (!known)
        return 0;
    lo = l;
    hi = h;
    return n;
#else
    (void)position;
    (void)count;
    (void)lo;
    (void)hi;
    return 0;
#endif
}

bool VelocityModule::GetConstantVelocity(const ParticleSystemSettings& settings,
                                         const ParticlePlaybackState& state, Vector3f& u) const
{
    // One curve that is not a scalar is enough to give up, and u is then left untouched.
    if (!IsScalar(m_X) || !IsScalar(m_Y) || !IsScalar(m_Z))
        return false;
    Matrix4x4f m;
    u = Vector3f(m_X.scalar, m_Y.scalar, m_Z.scalar);
    // The values are directions, so they go through the vector form of the product and not the one
    // for points.
    if (ChooseSimulationMatrix(m, !settings.moveWithTransform, m_InWorldSpace, state.localToWorld))
        u = m.MultiplyVector3(u);
    return true;
}

bool ForceModule::GetConstantStep(const ParticleSystemSettings& settings, const ParticlePlaybackState& state,
                                  float dt, Vector3f& step) const
{
    if (!IsScalar(m_X) || !IsScalar(m_Y) || !IsScalar(m_Z))
        return false;
    Matrix4x4f m;
    Vector3f f(m_X.scalar, m_Y.scalar, m_Z.scalar);
    if (ChooseSimulationMatrix(m, !settings.moveWithTransform, m_InWorldSpace, state.localToWorld))
        f = m.MultiplyVector3(f);
    // Already multiplied by dt, so the step is a change of velocity and not a force.
    step = f * dt;
    return true;
}

void ForceModule::SkipPerFrameDraws(size_t n)
{
    if (!m_RandomizePerFrame)
        return;
    // Three draws per particle, the same number as the full loop in Update makes. The generator
    // therefore ends in the same state whichever path ran, and later random values do not depend
    // on the kind of curve.
    for (size_t i = 0; i < n; ++i)
    {
        Random01(m_Random);
        Random01(m_Random);
        Random01(m_Random);
    }
}

void VelocityModule::Update(const ParticleSystemSettings& settings, const ParticlePlaybackState& state,
                            ParticleSystemParticles& ps, size_t first, size_t count) const
{
    // The same value for every particle.
    Vector3f u;
    if (GetConstantVelocity(settings, state, u))
    {
        // Adds to the channel instead of setting it, so what earlier steps put there is kept.
        AddToChannel(ps.animatedVelocity, first, count, u);
        return;
    }
    Matrix4x4f m;
    const bool convert =
        ChooseSimulationMatrix(m, !settings.moveWithTransform, m_InWorldSpace, state.localToWorld);
    const CurveInputs needs(m_X, m_Y, m_Z);
    for (size_t i = first; i < count; ++i)
    {
        float r[3];
        needs.RandomTriple(ps.randomValue[i], r);
        // The age costs a division, so it is worked out only if a curve depends on it.
        const float t = needs.age ? ParticleNormalizedAge(ps, i) : 0.0f;
        Vector3f u(m_X.Evaluate(t, r[0]), m_Y.Evaluate(t, r[1]), m_Z.Evaluate(t, r[2]));
        if (convert)
            u = m.MultiplyVector3(u);
        ps.animatedVelocity[i] = ps.animatedVelocity[i] + u;
    }
}

void ForceModule::Update(const ParticleSystemSettings& settings, const ParticlePlaybackState& state,
                         ParticleSystemParticles& ps, size_t first, size_t count, float dt)
{
    // Constant curves take no random values, so per-frame draws change nothing but the generator.
    Vector3f step;
    if (GetConstantStep(settings, state, dt, step))
    {
        // The test keeps the unsigned difference from wrapping round to a huge count when the
        // range is empty.
        SkipPerFrameDraws(count > first ? count - first : 0);
        AddToChannel(ps.velocity, first, count, step);
        return;
    }
    Matrix4x4f m;
    const bool convert =
        ChooseSimulationMatrix(m, !settings.moveWithTransform, m_InWorldSpace, state.localToWorld);
    const CurveInputs needs(m_X, m_Y, m_Z);
    for (size_t i = first; i < count; ++i)
    {
        float r[3];
        if (m_RandomizePerFrame)
        {
            // Drawn one by one in the order x, y, z, even for a curve that ignores its value.
            // Changing the order or the number changes every later draw.
            r[0] = Random01(m_Random);
            r[1] = Random01(m_Random);
            r[2] = Random01(m_Random);
        }
        else
            needs.RandomTriple(ps.randomValue[i], r);
        const float t = needs.age ? ParticleNormalizedAge(ps, i) : 0.0f;
        Vector3f f(m_X.Evaluate(t, r[0]), m_Y.Evaluate(t, r[1]), m_Z.Evaluate(t, r[2]));
        if (convert)
            f = m.MultiplyVector3(f);
        // Goes into velocity, which builds up from step to step.
        ps.velocity[i] = ps.velocity[i] + f * dt;
    }
}

void ClampVelocityModule::CheckConsistency()
{
    m_Dampen = ClampBetween(m_Dampen, 0.0f, 1.0f);
    for (MinMaxCurve* curve : {&m_X, &m_Y, &m_Z, &m_Magnitude})
    {
        // The limits are compared with magnitudes, so a scalar below 0 is raised to 0. This comes
        // before BuildCurves, so that the curves are built from the corrected value.
        curve->scalar = ClampAtLeast(curve->scalar, 0.0f);
        curve->BuildCurves();
    }
}

void ClampVelocityModule::Update(ParticleSystemParticles& ps, size_t first, size_t count) const
{
    const CurveInputs separate(m_X, m_Y, m_Z);
    // Starts at the first particle the lanes did not handle: at most the last three, or the whole
    // range if the lanes do not apply.
    for (size_t i = UpdateFourAtATime(ps, first, count); i < count; ++i)
    {
        const float t = ParticleNormalizedAge(ps, i);
        const Vector3f u = ps.velocity[i] + ps.animatedVelocity[i];
        if (m_SeparateAxis)
        {
            float r[3];
            separate.RandomTriple(ps.randomValue[i], r);
            const Vector3f clamped(DampenedClamp(u.x, m_X.Evaluate(t, r[0]), m_Dampen),
                                   DampenedClamp(u.y, m_Y.Evaluate(t, r[1]), m_Dampen),
                                   DampenedClamp(u.z, m_Z.Evaluate(t, r[2]), m_Dampen));
            // The limit holds for the sum of both velocities. On one axis with u = 5, of which 2
            // is animated, a limit of 4 and a dampen of 1 store 2, so that the sum is 4.
            ps.velocity[i] = clamped - ps.animatedVelocity[i];
        }
        else
        {
            const float limit = EvaluateOverLifetime(m_Magnitude, ps, i, t);
            const float s = DampenedClamp(Magnitude(u), limit, m_Dampen);
            // Limits the length and keeps the direction, unlike the form by axis, which can turn
            // the velocity. A particle at rest has no direction, hence the safe normalization.
            ps.velocity[i] = NormalizeSafe(u) * s - ps.animatedVelocity[i];
        }
    }
}

size_t ClampVelocityModule::UpdateFourAtATime(ParticleSystemParticles& ps, size_t first, size_t count) const
{
#if defined(__SSE2__)
    using namespace sse2_lanes;
    // Separate axes and curves without polynomials are left to the scalar loop; returning first
    // says that nothing was done.
    if (m_SeparateAxis || !m_Magnitude.isOptimized)
        return first;
    // The share of the excess that remains, the same factor as in DampenedClamp.
    const F keep = Set1(1.0f - m_Dampen);
    const MinMaxPolynomials magnitudeCurve(m_Magnitude);
    size_t i = first;
    for (; i + 4 <= count; i += 4)
    {
        const F t = NormalizedAge(&ps.startLifetime[i], &ps.lifetime[i]);
        const V3 av = Load3(&ps.animatedVelocity[i].x);
        const V3 u = Add3(Load3(&ps.velocity[i].x), av);
        const F limit = magnitudeCurve.Evaluate(t, Load(&ps.randomValue[i]));
        Store3(&ps.velocity[i].x, ClampedVelocity(u, av, limit, keep));
    }
    return i;
#else
    (void)ps;
    (void)count;
    return first;
#endif
}

void RotationModule::Update(ParticleSystemParticles& ps, size_t first, size_t count) const
{
    size_t i = first;
#if defined(__SSE2__)
    if (m_Curve.isOptimized)
    {
        using namespace sse2_lanes;
        const MinMaxPolynomials curve(m_Curve);
        for (; i + 4 <= count; i += 4)
        {
            // Reads four ages and four random values, one per lane, so each particle still gets
            // its own point on the curve.
            const F add = curve.Evaluate(NormalizedAge(&ps.startLifetime[i], &ps.lifetime[i]),
                                         Load(&ps.randomValue[i]));
            Store(&ps.angularVelocity[i], Add(Load(&ps.angularVelocity[i]), add));
        }
    }
#endif
    // Finishes the zero to three particles left over, or does all of them when the curve has no
    // polynomials or the build no SSE2.
    for (; i < count; ++i)
        ps.angularVelocity[i] += EvaluateOverLifetime(m_Curve, ps, i, ParticleNormalizedAge(ps, i));
}

void RotationBySpeedModule::CheckConsistency()
{
    // Raises y and leaves x alone, the other way round from the color and size modules: (5, 3)
    // becomes (5, 5.001) here.
    m_Range.y = ClampAtLeast(m_Range.y, m_Range.x + 0.001f);
}

void RotationBySpeedModule::Update(ParticleSystemParticles& ps, size_t first, size_t count) const
{
    // Divides by the width of the range, so CheckConsistency must have separated the bounds.
    const float k = 1.0f / (m_Range.y - m_Range.x);
    size_t i = first;
#if defined(__SSE2__)
    if (m_Curve.isOptimized)
    {
        using namespace sse2_lanes;
        // The offset is subtracted in both loops: the range 2..6 gives a scale of 0.25 and an
        // offset of 0.5, so a speed of 3 maps to 0.25.
        const F scale = Set1(k), offset = Set1(m_Range.x * k);
        const MinMaxPolynomials curve(m_Curve);
        for (; i + 4 <= count; i += 4)
        {
            const F s = Magnitude3(Add3(Load3(&ps.velocity[i].x), Load3(&ps.animatedVelocity[i].x)));
            const F add = curve.Evaluate(SpeedTime(s, scale, offset), Load(&ps.randomValue[i]));
            Store(&ps.angularVelocity[i], Add(Load(&ps.angularVelocity[i]), add));
        }
    }
#endif
    for (; i < count; ++i)
    {
        // The speed includes the animated part, so a change to either velocity after this point
        // does not show in the spin of this step.
        const float s = Magnitude(ps.velocity[i] + ps.animatedVelocity[i]);
        // Speeds outside the range use the value at the nearer end of the curve.
        const float t = ClampBetween(k * s - m_Range.x * k, 0.0f, 1.0f);
        ps.angularVelocity[i] += EvaluateOverLifetime(m_Curve, ps, i, t);
    }
}
