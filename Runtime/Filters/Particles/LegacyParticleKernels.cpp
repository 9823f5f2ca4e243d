/*
 * Animates legacy particles in place, writes their billboard vertices and fills in newly emitted
 * ellipsoid particles, each with an eight-wide AVX2 path and a sixteen-wide AVX-512 path. The
 * entry points at the end choose by two process-wide flags; with the wide flag off, animation runs
 * particle by particle, while the other two do nothing and say so through their return value. The
 * wide loops turn the 48-byte particles into one register per field, do the arithmetic in a fixed
 * order of operations, and turn the registers back. Random draws are consumed particle by particle
 * before the wide arithmetic, so the generator's sequence does not depend on the width. Boxes are
 * gathered per lane and merged into lo and hi, after which KeepFirstZeros settles the sign of zero
 * extremes.
 */
#include "Runtime/Filters/Particles/LegacyParticleKernels.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include <cmath>
#include <cstddef>
#include <cstring>
#include <immintrin.h>
#include <limits>

// The eight-wide paths read a particle as three groups of four floats.
static_assert(sizeof(Particle) == 48 && offsetof(Particle, velocity) == 12 &&
              offsetof(Particle, size) == 24 && offsetof(Particle, angularVelocity) == 32 &&
              offsetof(Particle, color) == 44);
// A vertex is nine floats, so a billboard of four is 36 floats or 144 bytes. The billboard stores
// write through a float pointer in units of that size, and any padding or extra field would shift
// every vertex after the first.
static_assert(sizeof(LegacyParticleVertex) == 36);

namespace
{
// The flag lives in a function so that it is set from the CPU at its first use, whichever caller
// comes first. It is handed out by reference because the setter writes through it.
bool& WidePathsFlag()
{
    static bool on = __builtin_cpu_supports("avx2");
    return on;
}

// Both features are needed: the byte shuffle and the 16-bit adds, shifts and multiplies of the
// colour blend belong to AVX512BW, the rest to AVX512F.
bool SixteenWideSupported()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}

// The entry points look at this flag only after WidePathsFlag has let them through, so switching
// the wide paths off also switches off the sixteen-wide ones.
bool& SixteenWideFlag()
{
    static bool on = SixteenWideSupported();
    return on;
}

// The colour for energy / start energy: t in [0, 4 - 1e-5], NaN and infinity at
// the top, below 0 at 0.
inline ColorRGBA32 AnimatedColor(const ColorRGBA32* table, float energy, float startEnergy)
{
    // The top stays just below 4 so that k is at most 3 and table[k + 1] at most entry 4, the last
    // of the five colours.
    const float tMax = 4.0f - 0.00001f;
    // For example, energy 0.6 of a start energy of 1 gives t = 2.4, so k = 2 and w = int(0.4 * 255
    // + 0.5) = 102: a blend about two fifths of the way from colour 2 to colour 3. As energy
    // falls, the colour moves from the end of the table to its beginning.
    float t = energy * 4.0f / startEnergy;
    // The comparison is written so that a NaN fails it and takes tMax. The vector minimum returns
    // its second operand in the same case, so _mm256_min_ps(t, tMax) agrees with this line only
    // with its operands in that order.
    t = t < tMax ? t : tMax;
    t = t > 0.0f ? t : 0.0f;
    const int k = int(t);
    // The fraction is below 1, so the rounded weight stays in 0 to 255.
    const int w = int((t - float(k)) * 255.0f + 0.5f);
    return LerpColorRGBA(table[k], table[k + 1], w);
}

// Every NaN as the one quiet NaN. Where both operands of an operation are NaNs, which one the result
// carries is the compiler's choice (it may swap the operands of an addition or a product), so the paths
// give the same bits in every build only once the NaNs they store are made one.
inline float OneNaN(float x)
{
    // Only a NaN differs from itself, so ordinary values, infinities and both zeros pass through
    // with their bits unchanged.
    return x == x ? x : std::numeric_limits<float>::quiet_NaN();
}

inline Vector3f OneNaN(const Vector3f& v)
{
    return Vector3f(OneNaN(v.x), OneNaN(v.y), OneNaN(v.z));
}

// One step for a particle whose energy has already been reduced and found positive. Damping and
// force are applied as given, without deltaTime. With velocity 10, damping 0.9, force 0.3, no
// draws, no axis and deltaTime 0.5, the velocity becomes 9.3 and the position moves by 4.65. The
// wide loops repeat these operations in this order, so a change here has to be made in both of
// them too.
inline void AnimateOne(Particle& p, const LegacyAnimatorStep& s, float rx, float ry, float rz, Vector3f& lo,
                       Vector3f& hi)
{
    if (s.animateColor)
        p.color = AnimatedColor(s.colors, p.energy, p.startEnergy);
    p.velocity = p.velocity * s.damping + s.force;
    p.velocity.x += rx;
    p.velocity.y += ry;
    p.velocity.z += rz;
    // The cross product reads the velocity after damping, force and draws, and the whole sum is
    // formed before anything is assigned, so no component sees another's new value.
    p.velocity = OneNaN(p.velocity + Cross(s.axis, p.velocity));
    // The position moves by the new velocity, not the one the particle came in with.
    p.position = OneNaN(p.position + p.velocity * s.deltaTime);
    p.size = OneNaN(p.size * s.growth);
    const Vector3f& q = p.position;
    // A NaN coordinate fails both comparisons and leaves the box alone. An equal value does not
    // replace the one already there, and that is the rule KeepFirstZeros restores for the wide
    // paths.
    lo = Vector3f(q.x < lo.x ? q.x : lo.x, q.y < lo.y ? q.y : lo.y, q.z < lo.z ? q.z : lo.z);
    hi = Vector3f(hi.x < q.x ? q.x : hi.x, hi.y < q.y ? q.y : hi.y, hi.z < q.z ? q.z : hi.z);
    p.rotation = OneNaN(p.rotation + p.angularVelocity * s.deltaTime);
}

// Particle by particle, drawing as it goes.
void AnimateOneByOne(ParticleArray& particles, const LegacyAnimatorStep& s, RandomGenerator& random,
                     Vector3f& lo, Vector3f& hi)
{
    // The ranges are copied once; each component gives a symmetric interval from -r to r.
    const Vector3f r = s.random;
    size_t i = 0;
    while (i < particles.size())
    {
        // The energy is reduced before the test, so a particle that reaches exactly 0 in this step
        // is removed in this step.
        Particle& p = particles[i];
        p.energy -= s.deltaTime;
        // Written as a negated comparison so that a NaN energy counts as dead as well.
        if (!(p.energy > 0.0f))
        {
            // The last particle fills the gap and i stays put, because that particle has not been
            // aged yet. With A, B, C and A dead, the array becomes C, B, and C is aged next. The
            // order of the particles is therefore not kept.
            p = particles.back();
            particles.pop_back();
            continue;
        }
        // Each survivor takes three draws in the order x, y, z, even where a range is zero, and a
        // dead particle takes none. AnimateLegacyParticles relies on this count when it skips or
        // prepares draws for the wide paths.
        const float rx = random.RangeFloat(-r.x, r.x);
        const float ry = random.RangeFloat(-r.y, r.y);
        const float rz = random.RangeFloat(-r.z, r.z);
        AnimateOne(p, s, rx, ry, rz, lo, hi);
        ++i;
    }
}

// Only equal zeros of both signs tell the order of a minimum or maximum apart:
// one by one, the first value reaching the extreme stays. Where the extreme is
// a zero, that is the start value or the first zero.
void KeepFirstZeros(const Particle* ps, size_t count, const Vector3f& lo0, const Vector3f& hi0, Vector3f& lo,
                    Vector3f& hi)
{
    // Lanes meet the particles in another order than a plain loop does, so a box side that ends at
    // zero may carry the other sign. For positions 3, -0, +0 and a larger start value, one by one
    // the minimum stays at -0, while merged lanes could give +0.
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side)
        {
            float& v = side == 0 ? lo[axis] : hi[axis];
            // A side that is not zero has just one bit pattern for its value, so there is nothing
            // to settle.
            if (v != 0.0f)
                continue;
            const float start = side == 0 ? lo0[axis] : hi0[axis];
            // A start value of zero was never replaced by an equal one, so its own sign wins over
            // that of any particle.
            if (start == 0.0f)
            {
                v = start;
                continue;
            }
            // Survivors sit in the array in the order in which they were stepped, so the first
            // zero found by index, of either sign, is the one a plain loop would have kept.
            for (size_t i = 0; i < count; ++i)
                if (ps[i].position[axis] == 0.0f)
                {
                    v = ps[i].position[axis];
                    break;
                }
        }
}

// Only the functions marked this way are compiled for AVX2; the others keep the build's own
// target. Calling a marked one on a CPU without AVX2 would hit an illegal instruction, hence the
// flag test in each entry point.
#define VANTLE_AVX2 __attribute__((target("avx2")))
#define VANTLE_AVX2_ALWAYS_INLINE __attribute__((target("avx2"), always_inline)) inline

// OneNaN in each lane.
VANTLE_AVX2 inline __m256 OneNaN(__m256 v)
{
    const __m256 nan = _mm256_set1_ps(std::numeric_limits<float>::quiet_NaN());
    // An unordered comparison of v with itself is true exactly in the NaN lanes, and those take
    // the quiet NaN.
    return _mm256_blendv_ps(v, nan, _mm256_cmp_ps(v, v, _CMP_UNORD_Q));
}

// The four floats at low fill lanes 0 to 3 and those at high lanes 4 to 7. Neither address needs
// to be aligned.
VANTLE_AVX2 inline __m256 Load2(const float* low, const float* high)
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(low)), _mm_loadu_ps(high), 1);
}

VANTLE_AVX2 inline void Store2(float* low, float* high, __m256 v)
{
    _mm_storeu_ps(low, _mm256_castps256_ps128(v));
    _mm_storeu_ps(high, _mm256_extractf128_ps(v, 1));
}

// A 4x4 transpose in each half.
VANTLE_AVX2 inline void Transpose4(__m256& a, __m256& b, __m256& c, __m256& d)
{
    // With particles j and j + 4 sharing a register, the result holds one field of particles 0 to
    // 7 in their natural order, so movemask bits and draws line up with the array. A transpose
    // undoes itself, so the same function serves before the stores.
    const __m256 t0 = _mm256_unpacklo_ps(a, b), t1 = _mm256_unpacklo_ps(c, d);
    const __m256 t2 = _mm256_unpackhi_ps(a, b), t3 = _mm256_unpackhi_ps(c, d);
    // Per half, t0 is a0 b0 a1 b1 and t1 is c0 d0 c1 d1, so taking the lower pairs of both gives
    // a0 b0 c0 d0.
    a = _mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(1, 0, 1, 0));
    b = _mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(3, 2, 3, 2));
    c = _mm256_shuffle_ps(t2, t3, _MM_SHUFFLE(1, 0, 1, 0));
    d = _mm256_shuffle_ps(t2, t3, _MM_SHUFFLE(3, 2, 3, 2));
}

// Chunk c (four floats) of particles j and j + 4 of a group of eight at q.
VANTLE_AVX2 inline __m256 LoadChunk(const float* q, int j, int c)
{
    // A particle is twelve floats. For j = 1 and c = 2 this reads floats 20 to 23 and 68 to 71:
    // angular velocity, energy, start energy and colour of particles 1 and 5.
    return Load2(q + 12 * j + 4 * c, q + 12 * (j + 4) + 4 * c);
}

VANTLE_AVX2 inline void StoreChunk(float* q, int j, int c, __m256 v)
{
    Store2(q + 12 * j + 4 * c, q + 12 * (j + 4) + 4 * c, v);
}

// The lanes' boxes merged into [lo, hi] (equal zeros of both signs are settled
// by KeepFirstZeros).
VANTLE_AVX2 inline void MergeBounds(__m256 loX, __m256 loY, __m256 loZ, __m256 hiX, __m256 hiY, __m256 hiZ,
                                    Vector3f& lo, Vector3f& hi)
{
    // lo and hi may already include particles stepped one by one, so the lanes are merged into
    // them and do not replace them. A lane that saw no particle still holds its infinity and loses
    // both comparisons.
    alignas(32) float lanes[6][8];
    _mm256_store_ps(lanes[0], loX);
    _mm256_store_ps(lanes[1], loY);
    _mm256_store_ps(lanes[2], loZ);
    _mm256_store_ps(lanes[3], hiX);
    _mm256_store_ps(lanes[4], hiY);
    _mm256_store_ps(lanes[5], hiZ);
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 8; ++k)
        {
            const float l = lanes[axis][k], h = lanes[3 + axis][k];
            lo[axis] = l < lo[axis] ? l : lo[axis];
            hi[axis] = hi[axis] < h ? h : hi[axis];
        }
}

// Eight particles at a time; a particle whose energy runs out takes the last
// one's place as one by one. energyStep is subtracted from each energy (0 when
// already aged). draws holds the x, y and z draws per survivor index at
// draws[0], draws[stride], draws[2·stride], or is null for draws that are all
// +0. Returns the new count.
VANTLE_AVX2 size_t AnimateEightWide(Particle* ps, size_t count, const LegacyAnimatorStep& s,
                                    const float* draws, size_t stride, float energyStep, Vector3f& lo,
                                    Vector3f& hi)
{
    const __m256 zero = _mm256_setzero_ps();
    // The step is subtracted in registers. Until the stores at the end of a group, memory still
    // holds the energies from before the step, which the replacement code below depends on.
    const __m256 sub = _mm256_set1_ps(energyStep);
    const __m256 damping = _mm256_set1_ps(s.damping), growth = _mm256_set1_ps(s.growth);
    const __m256 dt = _mm256_set1_ps(s.deltaTime);
    const __m256 fx = _mm256_set1_ps(s.force.x), fy = _mm256_set1_ps(s.force.y),
                 fz = _mm256_set1_ps(s.force.z);
    const __m256 ax = _mm256_set1_ps(s.axis.x), ay = _mm256_set1_ps(s.axis.y), az = _mm256_set1_ps(s.axis.z);
    const __m256 four = _mm256_set1_ps(4.0f), tMax = _mm256_set1_ps(4.0f - 0.00001f);
    const __m256 c255 = _mm256_set1_ps(255.0f), half = _mm256_set1_ps(0.5f);
    // Per segment k (t in [k, k + 1)) the channels of its start colour times 256
    // and their steps to the next colour, red and blue apart from green and
    // alpha, in 16-bit lanes.
    UInt32 from[8] = {0, 0, 0, 0, 0, 0, 0, 0}, to[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // Four segments need five colours. Entries 4 to 7 stay zero and are not selected, since t is
    // clamped below 4.
    for (int k = 0; k < 4; ++k)
    {
        std::memcpy(&from[k], &s.colors[k], 4);
        std::memcpy(&to[k], &s.colors[k + 1], 4);
    }
    const __m256i byteMask = _mm256_set1_epi32(0x00FF00FF), highMask = _mm256_set1_epi32(int(0xFF00FF00u));
    const __m256i c0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
    const __m256i c1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to));
    const __m256i rb0 = _mm256_and_si256(c0, byteMask), rb1 = _mm256_and_si256(c1, byteMask);
    const __m256i ga0 = _mm256_and_si256(_mm256_srli_epi32(c0, 8), byteMask);
    const __m256i ga1 = _mm256_and_si256(_mm256_srli_epi32(c1, 8), byteMask);
    // The start is the channel times 256. A falling channel gives a negative step, which wraps in
    // 16 bits and comes out right in the sum: from 200 to 100 with weight 102 it is 51200 - 10200
    // = 41000, and 41000 / 256 gives 160.
    const __m256i rbStart = _mm256_slli_epi16(rb0, 8), rbStep = _mm256_sub_epi16(rb1, rb0);
    const __m256i gaStart = _mm256_slli_epi16(ga0, 8), gaStep = _mm256_sub_epi16(ga1, ga0);
    // The low 16 bits of each 32-bit lane in both halves.
    const __m256i twice = _mm256_setr_epi8(0, 1, 0, 1, 4, 5, 4, 5, 8, 9, 8, 9, 12, 13, 12, 13, 0, 1, 0, 1, 4,
                                           5, 4, 5, 8, 9, 8, 9, 12, 13, 12, 13);
    // Starting from plus and minus infinity lets the first finite position in each lane set both
    // sides of its box.
    const float inf = std::numeric_limits<float>::infinity();
    const __m256 posInf = _mm256_set1_ps(inf), negInf = _mm256_set1_ps(-inf);
    __m256 loX = posInf, loY = posInf, loZ = posInf, hiX = negInf, hiY = negInf, hiZ = negInf;

    size_t i = 0;
    while (i < count)
    {
        // The test is repeated on every turn because count shrinks as particles die. A group that
        // was full a moment ago may have to finish here, one particle at a time.
        if (count - i < 8)
        {
            Particle& p = ps[i];
            p.energy -= energyStep;
            if (!(p.energy > 0.0f))
            {
                // i does not advance, so the particle moved here is aged and tested in its turn.
                p = ps[count - 1];
                --count;
                continue;
            }
            if (draws)
                AnimateOne(p, s, draws[i], draws[stride + i], draws[2 * stride + i], lo, hi);
            else
                AnimateOne(p, s, 0.0f, 0.0f, 0.0f, lo, hi);
            ++i;
            continue;
        }
        float* q = reinterpret_cast<float*>(ps + i);
        // The chunk with the energies is loaded first, since it decides which particles occupy the
        // group. The other two chunks wait until the slots are final.
        __m256 av = LoadChunk(q, 0, 2), en = LoadChunk(q, 1, 2), se = LoadChunk(q, 2, 2),
               col = LoadChunk(q, 3, 2);
        Transpose4(av, en, se, col);
        en = _mm256_sub_ps(en, sub);
        // The ordered comparison is false for NaN, which clears the bit, as the negated test does
        // one by one.
        unsigned alive = unsigned(_mm256_movemask_ps(_mm256_cmp_ps(en, zero, _CMP_GT_OQ)));
        if (alive != 0xFF)
        {
            // Each dead particle in turn takes the last one's place (one by one, those
            // before it are done first, which changes nothing for it), until all eight
            // live or the group runs past the end.
            while (alive != 0xFF && count >= i + 8)
            {
                // The lowest clear bit is the first dead slot: alive = 0xFB gives k = 2. Going
                // from low to high fills the gaps in the same order as the loop over single
                // particles.
                const unsigned k = unsigned(__builtin_ctz(~alive));
                // While count >= i + 8, the last particle lies at slot 7 of this group or beyond
                // it, so the source never lies before the slot being filled.
                ps[i + k] = ps[count - 1];
                --count;
                // The replacement is tested with its energy reduced but is stored unreduced. If it
                // is dead too, its bit stays clear and the next last particle goes into the same
                // slot.
                if (ps[i + k].energy - energyStep > 0.0f)
                    alive |= 1u << k;
            }
            // Fewer than eight are left. Nothing of this group has been written back with reduced
            // energies, so the one-by-one branch can age them without doing it twice.
            if (count < i + 8)
                continue;
            // The slots changed in memory, so the registers loaded earlier are stale and the step
            // has to be subtracted afresh.
            av = LoadChunk(q, 0, 2);
            en = LoadChunk(q, 1, 2);
            se = LoadChunk(q, 2, 2);
            col = LoadChunk(q, 3, 2);
            Transpose4(av, en, se, col);
            en = _mm256_sub_ps(en, sub);
        }
        __m256 px = LoadChunk(q, 0, 0), py = LoadChunk(q, 1, 0), pz = LoadChunk(q, 2, 0),
               vx = LoadChunk(q, 3, 0);
        Transpose4(px, py, pz, vx);
        __m256 vy = LoadChunk(q, 0, 1), vz = LoadChunk(q, 1, 1), sz = LoadChunk(q, 2, 1),
               rot = LoadChunk(q, 3, 1);
        Transpose4(vy, vz, sz, rot);

        if (s.animateColor)
        {
            // The clamps keep their operand order on purpose of NaN: both instructions return the
            // second operand when the comparison fails, so a NaN quotient becomes tMax and a
            // negative one becomes 0, as in AnimatedColor.
            __m256 t = _mm256_div_ps(_mm256_mul_ps(en, four), se);
            t = _mm256_min_ps(t, tMax);
            t = _mm256_max_ps(t, zero);
            // Conversion with truncation matches the cast to int; the rounding conversion would
            // move t = 2.6 into segment 3.
            const __m256i k = _mm256_cvttps_epi32(t);
            const __m256i w = _mm256_cvttps_epi32(
                _mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(t, _mm256_cvtepi32_ps(k)), c255), half));
            // Per channel (256·c0 + w·(c1 − c0)) / 256: the sum lies in [0, 65280],
            // so 16-bit lanes hold it.
            const __m256i w2 = _mm256_shuffle_epi8(w, twice);
            // k picks the segment's start and step in each lane, and w2 holds the weight in both
            // 16-bit halves, so two channels are blended with one multiply.
            const __m256i rb =
                _mm256_add_epi16(_mm256_permutevar8x32_epi32(rbStart, k),
                                 _mm256_mullo_epi16(w2, _mm256_permutevar8x32_epi32(rbStep, k)));
            const __m256i ga =
                _mm256_add_epi16(_mm256_permutevar8x32_epi32(gaStart, k),
                                 _mm256_mullo_epi16(w2, _mm256_permutevar8x32_epi32(gaStep, k)));
            // Each blended channel is the high byte of its 16 bits. Red and blue are shifted down
            // to their places, while green and alpha already sit in theirs and only need the low
            // bytes masked off.
            col = _mm256_castsi256_ps(
                _mm256_or_si256(_mm256_srli_epi16(rb, 8), _mm256_and_si256(ga, highMask)));
        }
        // Multiply and add stay two operations. A fused one rounds once instead of twice and could
        // change the last bit against the other paths.
        vx = _mm256_add_ps(_mm256_mul_ps(vx, damping), fx);
        vy = _mm256_add_ps(_mm256_mul_ps(vy, damping), fy);
        vz = _mm256_add_ps(_mm256_mul_ps(vz, damping), fz);
        // The rows are indexed by the slot a survivor ends up in, which is also its place in the
        // order of the draws.
        if (draws)
        {
            vx = _mm256_add_ps(vx, _mm256_loadu_ps(draws + i));
            vy = _mm256_add_ps(vy, _mm256_loadu_ps(draws + stride + i));
            vz = _mm256_add_ps(vz, _mm256_loadu_ps(draws + 2 * stride + i));
        }
        else
        {
            // Adding +0 is not idle: it turns a velocity of -0 into +0, as adding a draw of +0
            // does one by one. Without it the two paths could store different bits.
            vx = _mm256_add_ps(vx, zero);
            vy = _mm256_add_ps(vy, zero);
            vz = _mm256_add_ps(vz, zero);
        }
        // All three components are formed from the old vx, vy and vz before any of them is
        // overwritten.
        const __m256 cx = _mm256_sub_ps(_mm256_mul_ps(ay, vz), _mm256_mul_ps(az, vy));
        const __m256 cy = _mm256_sub_ps(_mm256_mul_ps(az, vx), _mm256_mul_ps(ax, vz));
        const __m256 cz = _mm256_sub_ps(_mm256_mul_ps(ax, vy), _mm256_mul_ps(ay, vx));
        vx = OneNaN(_mm256_add_ps(vx, cx));
        vy = OneNaN(_mm256_add_ps(vy, cy));
        vz = OneNaN(_mm256_add_ps(vz, cz));
        px = OneNaN(_mm256_add_ps(px, _mm256_mul_ps(vx, dt)));
        py = OneNaN(_mm256_add_ps(py, _mm256_mul_ps(vy, dt)));
        pz = OneNaN(_mm256_add_ps(pz, _mm256_mul_ps(vz, dt)));
        sz = OneNaN(_mm256_mul_ps(sz, growth));
        rot = OneNaN(_mm256_add_ps(rot, _mm256_mul_ps(av, dt)));
        // The new position is the first operand, so a NaN or an equal value leaves the lane's
        // bound as it was, which is what the comparisons in AnimateOne do.
        loX = _mm256_min_ps(px, loX);
        loY = _mm256_min_ps(py, loY);
        loZ = _mm256_min_ps(pz, loZ);
        hiX = _mm256_max_ps(px, hiX);
        hiY = _mm256_max_ps(py, hiY);
        hiZ = _mm256_max_ps(pz, hiZ);
        // vx travels with the position because a particle's first four floats are position and
        // velocity.x.
        Transpose4(px, py, pz, vx);
        Transpose4(vy, vz, sz, rot);
        // en now carries the reduced energy, and this is where it reaches memory; se and av go
        // back unchanged.
        Transpose4(av, en, se, col);
        StoreChunk(q, 0, 0, px);
        StoreChunk(q, 1, 0, py);
        StoreChunk(q, 2, 0, pz);
        StoreChunk(q, 3, 0, vx);
        StoreChunk(q, 0, 1, vy);
        StoreChunk(q, 1, 1, vz);
        StoreChunk(q, 2, 1, sz);
        StoreChunk(q, 3, 1, rot);
        StoreChunk(q, 0, 2, av);
        StoreChunk(q, 1, 2, en);
        StoreChunk(q, 2, 2, se);
        StoreChunk(q, 3, 2, col);
        i += 8;
    }

    // The tail particles have grown lo and hi directly, so the lanes are merged last, on top of
    // them.
    MergeBounds(loX, loY, loZ, hiX, hiY, hiZ, lo, hi);
    return count;
}

// Sixteen particles at a time with AVX-512, the arithmetic of AnimateEightWide
// in the same order (multiplies and adds kept apart); the last fewer than
// sixteen go through AnimateEightWide.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC optimize("fp-contract=off")
#endif
// AVX-512F includes fused multiply-add, so with this target the compiler could join a multiply and
// an add by itself. The fp-contract=off set around these functions for GCC keeps them apart.
#define VANTLE_AVX512 __attribute__((target("avx512f,avx512bw")))

// Lanes of two-table permutes (a: 0-15, b: 16-31) with the lanes marked in
// fromC taken from a third register c instead.
struct ThreeWayLanes
{
    // Entries for lanes marked in fromC stay 0; the value they fetch is overwritten from c.
    int ab[16];
    int c[16];
    unsigned fromC;
};

// Chunk k (four floats) of the four particles whose 48 floats lie in a, b and c,
// one particle per 128-bit quarter.
constexpr ThreeWayLanes MakeGatherLanes(int k)
{
    // f is the float's index among the 48 of four particles, and floats 32 and up lie in the third
    // register. For chunk 2, particle t = 2 and element e = 3, f = 24 + 8 + 3 = 35, so lane 11
    // takes c's lane 3.
    ThreeWayLanes lanes{};
    for (int t = 0; t < 4; ++t)
        for (int e = 0; e < 4; ++e)
        {
            const int f = 12 * t + 4 * k + e;
            if (f < 32)
                lanes.ab[4 * t + e] = f;
            else
            {
                lanes.c[4 * t + e] = f - 32;
                lanes.fromC |= 1u << (4 * t + e);
            }
        }
    return lanes;
}

// The inverse: register r (floats 16r to 16r + 15 of the four particles) from
// their chunks 0, 1 and 2 in a, b and c.
constexpr ThreeWayLanes MakeScatterLanes(int r)
{
    ThreeWayLanes lanes{};
    for (int e = 0; e < 16; ++e)
    {
        // t is the particle, k its chunk and lane the place in that chunk's register. Register 1,
        // lane 5 is float 21: particle 1, chunk 2, lane 5, so it comes from c.
        const int f = 16 * r + e, t = f / 12, k = (f % 12) / 4, lane = 4 * t + f % 4;
        if (k < 2)
            lanes.ab[e] = 16 * k + lane;
        else
        {
            lanes.c[e] = lane;
            lanes.fromC |= 1u << e;
        }
    }
    return lanes;
}

constexpr ThreeWayLanes kGatherLanes[3] = {MakeGatherLanes(0), MakeGatherLanes(1), MakeGatherLanes(2)};
constexpr ThreeWayLanes kScatterLanes[3] = {MakeScatterLanes(0), MakeScatterLanes(1), MakeScatterLanes(2)};

// OneNaN in each lane.
VANTLE_AVX512 inline __m512 OneNaN(__m512 v)
{
    return _mm512_mask_blend_ps(_mm512_cmp_ps_mask(v, v, _CMP_UNORD_Q), v,
                                _mm512_set1_ps(std::numeric_limits<float>::quiet_NaN()));
}

// Two permutes are needed because one instruction can index at most two registers. The second
// writes the lanes marked in fromC and leaves the others as the first made them.
VANTLE_AVX512 inline __m512 ThreeWay(const ThreeWayLanes& lanes, __m512 a, __m512 b, __m512 c)
{
    const __m512 ab = _mm512_permutex2var_ps(a, _mm512_loadu_si512(static_cast<const void*>(lanes.ab)), b);
    return _mm512_mask_permutexvar_ps(ab, __mmask16(lanes.fromC),
                                      _mm512_loadu_si512(static_cast<const void*>(lanes.c)), c);
}

VANTLE_AVX512 inline void Transpose4(__m512& a, __m512& b, __m512& c, __m512& d)
{
    const __m512 t0 = _mm512_unpacklo_ps(a, b), t1 = _mm512_unpacklo_ps(c, d);
    const __m512 t2 = _mm512_unpackhi_ps(a, b), t3 = _mm512_unpackhi_ps(c, d);
    a = _mm512_shuffle_ps(t0, t1, _MM_SHUFFLE(1, 0, 1, 0));
    b = _mm512_shuffle_ps(t0, t1, _MM_SHUFFLE(3, 2, 3, 2));
    c = _mm512_shuffle_ps(t2, t3, _MM_SHUFFLE(1, 0, 1, 0));
    d = _mm512_shuffle_ps(t2, t3, _MM_SHUFFLE(3, 2, 3, 2));
}

// The twelve fields of sixteen particles at q, lane 4l + k holding particle
// 4k + l: f[0] to f[11] are position x, y, z, velocity x, y, z, size,
// rotation, angular velocity, energy, start energy and colour.
VANTLE_AVX512 inline void LoadSixteen(const float* q, __m512 f[12])
{
    // chunks[k][b] holds chunk k of particles 4b to 4b + 3, one per quarter. The transpose works
    // within quarters, which is why the lanes do not come out in array order: lane 6 holds
    // particle 9.
    __m512 chunks[3][4];
    for (int b = 0; b < 4; ++b)
    {
        const __m512 r0 = _mm512_loadu_ps(q + 48 * b), r1 = _mm512_loadu_ps(q + 48 * b + 16),
                     r2 = _mm512_loadu_ps(q + 48 * b + 32);
        for (int k = 0; k < 3; ++k)
            chunks[k][b] = ThreeWay(kGatherLanes[k], r0, r1, r2);
    }
    for (int k = 0; k < 3; ++k)
    {
        Transpose4(chunks[k][0], chunks[k][1], chunks[k][2], chunks[k][3]);
        for (int j = 0; j < 4; ++j)
            f[4 * k + j] = chunks[k][j];
    }
}

// Undoes LoadSixteen and expects its lane order. It transposes f in place, so the caller's
// registers are no longer fields afterwards.
VANTLE_AVX512 inline void StoreSixteen(float* q, __m512 f[12])
{
    for (int k = 0; k < 3; ++k)
        Transpose4(f[4 * k], f[4 * k + 1], f[4 * k + 2], f[4 * k + 3]);
    for (int b = 0; b < 4; ++b)
        for (int r = 0; r < 3; ++r)
            _mm512_storeu_ps(q + 48 * b + 16 * r, ThreeWay(kScatterLanes[r], f[b], f[4 + b], f[8 + b]));
}

// Takes the same arguments as AnimateEightWide and gives the same result. If none dies, 45
// particles go as 32 here, 8 eight wide and 5 one by one.
VANTLE_AVX512 size_t AnimateSixteenWide(Particle* ps, size_t count, const LegacyAnimatorStep& s,
                                        const float* draws, size_t stride, float energyStep, Vector3f& lo,
                                        Vector3f& hi)
{
    const __m512 zero = _mm512_setzero_ps();
    const __m512 sub = _mm512_set1_ps(energyStep);
    const __m512 damping = _mm512_set1_ps(s.damping), growth = _mm512_set1_ps(s.growth);
    const __m512 dt = _mm512_set1_ps(s.deltaTime);
    const __m512 fx = _mm512_set1_ps(s.force.x), fy = _mm512_set1_ps(s.force.y),
                 fz = _mm512_set1_ps(s.force.z);
    const __m512 ax = _mm512_set1_ps(s.axis.x), ay = _mm512_set1_ps(s.axis.y), az = _mm512_set1_ps(s.axis.z);
    const __m512 four = _mm512_set1_ps(4.0f), tMax = _mm512_set1_ps(4.0f - 0.00001f);
    const __m512 c255 = _mm512_set1_ps(255.0f), half = _mm512_set1_ps(0.5f);
    UInt32 from[16] = {}, to[16] = {};
    for (int k = 0; k < 4; ++k)
    {
        std::memcpy(&from[k], &s.colors[k], 4);
        std::memcpy(&to[k], &s.colors[k + 1], 4);
    }
    const __m512i byteMask = _mm512_set1_epi32(0x00FF00FF), highMask = _mm512_set1_epi32(int(0xFF00FF00u));
    const __m512i c0 = _mm512_loadu_si512(static_cast<const void*>(from));
    const __m512i c1 = _mm512_loadu_si512(static_cast<const void*>(to));
    const __m512i rb0 = _mm512_and_si512(c0, byteMask), rb1 = _mm512_and_si512(c1, byteMask);
    const __m512i ga0 = _mm512_and_si512(_mm512_srli_epi32(c0, 8), byteMask);
    const __m512i ga1 = _mm512_and_si512(_mm512_srli_epi32(c1, 8), byteMask);
    const __m512i rbStart = _mm512_slli_epi16(rb0, 8), rbStep = _mm512_sub_epi16(rb1, rb0);
    const __m512i gaStart = _mm512_slli_epi16(ga0, 8), gaStep = _mm512_sub_epi16(ga1, ga0);
    // The byte shuffle works within each 128-bit quarter, so the pattern of the eight-wide version
    // is simply repeated for four quarters.
    const __m512i twice = _mm512_set_epi32(
        0x0D0C0D0C, 0x09080908, 0x05040504, 0x01000100, 0x0D0C0D0C, 0x09080908, 0x05040504, 0x01000100,
        0x0D0C0D0C, 0x09080908, 0x05040504, 0x01000100, 0x0D0C0D0C, 0x09080908, 0x05040504, 0x01000100);
    const float inf = std::numeric_limits<float>::infinity();
    const __m512 posInf = _mm512_set1_ps(inf), negInf = _mm512_set1_ps(-inf);
    __m512 loX = posInf, loY = posInf, loZ = posInf, hiX = negInf, hiY = negInf, hiZ = negInf;

    // Lane 4l + k holds particle 4k + l; this permute swaps the two orders.
    const __m512i order = _mm512_setr_epi32(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    size_t i = 0;
    // count never falls below i, since removals stop as soon as fewer than sixteen are left from i
    // on, so the unsigned difference cannot wrap.
    while (count - i >= 16)
    {
        float* q = reinterpret_cast<float*>(ps + i);
        __m512 f[12];
        LoadSixteen(q, f);
        // Bit k for particle i + k.
        unsigned alive =
            _mm512_cmp_ps_mask(_mm512_permutexvar_ps(order, _mm512_sub_ps(f[9], sub)), zero, _CMP_GT_OQ);
        if (alive != 0xFFFF)
        {
            // As eight wide: each dead particle in turn takes the last one's place.
            while (alive != 0xFFFF && count >= i + 16)
            {
                // Bit k stands for slot i + k only because the mask was taken after the permute to
                // array order.
                const unsigned k = unsigned(__builtin_ctz(~alive));
                ps[i + k] = ps[count - 1];
                --count;
                if (ps[i + k].energy - energyStep > 0.0f)
                    alive |= 1u << k;
            }
            // This ends the outer loop as well, and the group goes to AnimateEightWide with its
            // energies still unreduced in memory.
            if (count < i + 16)
                continue;
            // Loads all twelve fields again, since particles were copied into the group after the
            // first load.
            LoadSixteen(q, f);
        }
        const __m512 en = _mm512_sub_ps(f[9], sub), se = f[10];
        __m512 col = f[11];
        if (s.animateColor)
        {
            __m512 t = _mm512_div_ps(_mm512_mul_ps(en, four), se);
            t = _mm512_min_ps(t, tMax);
            t = _mm512_max_ps(t, zero);
            const __m512i k = _mm512_cvttps_epi32(t);
            const __m512i w = _mm512_cvttps_epi32(
                _mm512_add_ps(_mm512_mul_ps(_mm512_sub_ps(t, _mm512_cvtepi32_ps(k)), c255), half));
            const __m512i w2 = _mm512_shuffle_epi8(w, twice);
            const __m512i rb = _mm512_add_epi16(_mm512_permutexvar_epi32(k, rbStart),
                                                _mm512_mullo_epi16(w2, _mm512_permutexvar_epi32(k, rbStep)));
            const __m512i ga = _mm512_add_epi16(_mm512_permutexvar_epi32(k, gaStart),
                                                _mm512_mullo_epi16(w2, _mm512_permutexvar_epi32(k, gaStep)));
            col = _mm512_castsi512_ps(
                _mm512_or_si512(_mm512_srli_epi16(rb, 8), _mm512_and_si512(ga, highMask)));
        }
        __m512 vx = _mm512_add_ps(_mm512_mul_ps(f[3], damping), fx);
        __m512 vy = _mm512_add_ps(_mm512_mul_ps(f[4], damping), fy);
        __m512 vz = _mm512_add_ps(_mm512_mul_ps(f[5], damping), fz);
        if (draws)
        {
            // The draws in particle order, permuted to the lanes'.
            vx = _mm512_add_ps(vx, _mm512_permutexvar_ps(order, _mm512_loadu_ps(draws + i)));
            // The loaded draws are in array order, the velocities in lane order; adding them
            // without the permute would give particles each other's draws.
            vy = _mm512_add_ps(vy, _mm512_permutexvar_ps(order, _mm512_loadu_ps(draws + stride + i)));
            vz = _mm512_add_ps(vz, _mm512_permutexvar_ps(order, _mm512_loadu_ps(draws + 2 * stride + i)));
        }
        else
        {
            // Turns -0 into +0, as in the eight-wide path.
            vx = _mm512_add_ps(vx, zero);
            vy = _mm512_add_ps(vy, zero);
            vz = _mm512_add_ps(vz, zero);
        }
        const __m512 cx = _mm512_sub_ps(_mm512_mul_ps(ay, vz), _mm512_mul_ps(az, vy));
        const __m512 cy = _mm512_sub_ps(_mm512_mul_ps(az, vx), _mm512_mul_ps(ax, vz));
        const __m512 cz = _mm512_sub_ps(_mm512_mul_ps(ax, vy), _mm512_mul_ps(ay, vx));
        vx = OneNaN(_mm512_add_ps(vx, cx));
        vy = OneNaN(_mm512_add_ps(vy, cy));
        vz = OneNaN(_mm512_add_ps(vz, cz));
        const __m512 px = OneNaN(_mm512_add_ps(f[0], _mm512_mul_ps(vx, dt)));
        const __m512 py = OneNaN(_mm512_add_ps(f[1], _mm512_mul_ps(vy, dt)));
        const __m512 pz = OneNaN(_mm512_add_ps(f[2], _mm512_mul_ps(vz, dt)));
        loX = _mm512_min_ps(px, loX);
        loY = _mm512_min_ps(py, loY);
        loZ = _mm512_min_ps(pz, loZ);
        hiX = _mm512_max_ps(px, hiX);
        hiY = _mm512_max_ps(py, hiY);
        hiZ = _mm512_max_ps(pz, hiZ);
        // Angular velocity and start energy, f[8] and f[10], are left as loaded and go back
        // unchanged.
        f[0] = px;
        f[1] = py;
        f[2] = pz;
        f[3] = vx;
        f[4] = vy;
        f[5] = vz;
        f[6] = OneNaN(_mm512_mul_ps(f[6], growth));
        f[7] = OneNaN(_mm512_add_ps(f[7], _mm512_mul_ps(f[8], dt)));
        f[9] = en;
        f[11] = col;
        (void)se;
        StoreSixteen(q, f);
        i += 16;
    }

    alignas(64) float lanes[6][16];
    _mm512_store_ps(lanes[0], loX);
    _mm512_store_ps(lanes[1], loY);
    _mm512_store_ps(lanes[2], loZ);
    _mm512_store_ps(lanes[3], hiX);
    _mm512_store_ps(lanes[4], hiY);
    _mm512_store_ps(lanes[5], hiZ);
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 16; ++k)
        {
            const float l = lanes[axis][k], h = lanes[3 + axis][k];
            lo[axis] = l < lo[axis] ? l : lo[axis];
            hi[axis] = hi[axis] < h ? h : hi[axis];
        }
    // Moving both pointers by i while keeping the stride leaves each row of draws aligned with its
    // particles. The eight-wide call may shrink the remainder further, so the new count is i plus
    // what it returns.
    return i +
           AnimateEightWide(ps + i, count - i, s, draws ? draws + i : nullptr, stride, energyStep, lo, hi);
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC pop_options
#endif

// The 36 floats of one billboard's four vertices (position, normal (0, 0, 1),
// colour, uv) as lanes of r = (x − h, x + h, y + h, y − h, z, colour, 0, 1).
constexpr int kBillboardLanes[36] = {0, 2, 4, 6, 6, 7, 5, 6, 7, 1, 2, 4, 6, 6, 7, 5, 7, 7,
                                     1, 3, 4, 6, 6, 7, 5, 7, 6, 0, 3, 4, 6, 6, 7, 5, 6, 6};

// Indices wrap at 36, so a run starting at 32 holds the last four floats of one billboard and then
// the first four of the next.
VANTLE_AVX2 inline __m256i BillboardLanes(int first)
{
    return _mm256_setr_epi32(kBillboardLanes[(first + 0) % 36], kBillboardLanes[(first + 1) % 36],
                             kBillboardLanes[(first + 2) % 36], kBillboardLanes[(first + 3) % 36],
                             kBillboardLanes[(first + 4) % 36], kBillboardLanes[(first + 5) % 36],
                             kBillboardLanes[(first + 6) % 36], kBillboardLanes[(first + 7) % 36]);
}

// Billboards a and b, one after the other: 72 floats in nine stores of eight.
VANTLE_AVX2_ALWAYS_INLINE void StoreBillboardPair(float* o, __m256 a, __m256 b)
{
    _mm256_storeu_ps(o + 0, _mm256_permutevar8x32_ps(a, BillboardLanes(0)));
    _mm256_storeu_ps(o + 8, _mm256_permutevar8x32_ps(a, BillboardLanes(8)));
    _mm256_storeu_ps(o + 16, _mm256_permutevar8x32_ps(a, BillboardLanes(16)));
    _mm256_storeu_ps(o + 24, _mm256_permutevar8x32_ps(a, BillboardLanes(24)));
    // 36 is not a multiple of eight, so the fifth store straddles the two billboards: its lower
    // half is floats 32 to 35 of a, its upper half floats 0 to 3 of b. The stores after it
    // therefore start at b's float 4.
    const __m256i seam = BillboardLanes(32);
    _mm256_storeu_ps(
        o + 32, _mm256_blend_ps(_mm256_permutevar8x32_ps(a, seam), _mm256_permutevar8x32_ps(b, seam), 0xF0));
    _mm256_storeu_ps(o + 40, _mm256_permutevar8x32_ps(b, BillboardLanes(4)));
    _mm256_storeu_ps(o + 48, _mm256_permutevar8x32_ps(b, BillboardLanes(12)));
    _mm256_storeu_ps(o + 56, _mm256_permutevar8x32_ps(b, BillboardLanes(20)));
    _mm256_storeu_ps(o + 64, _mm256_permutevar8x32_ps(b, BillboardLanes(28)));
}

// Writes quads for particles from first on and returns the index of the first one not written. It
// stops at fewer than eight remaining or at a group with a rotated particle, and the caller has to
// deal with the rest. count is the end index, not a number counted from first, and vertices is
// indexed from particle 0.
VANTLE_AVX2 size_t BillboardsEightWide(const Particle* ps, size_t first, size_t count, const Matrix4x4f& m,
                                       float sizeScale, float sizeOffset, LegacyParticleVertex* vertices)
{
    const float* mm = m.GetPtr();
    // The matrix is stored by columns: elements 0, 4, 8 and 12 make up the row that gives the view
    // x.
    const __m256 m0 = _mm256_set1_ps(mm[0]), m4 = _mm256_set1_ps(mm[4]), m8 = _mm256_set1_ps(mm[8]),
                 m12 = _mm256_set1_ps(mm[12]);
    const __m256 m1 = _mm256_set1_ps(mm[1]), m5 = _mm256_set1_ps(mm[5]), m9 = _mm256_set1_ps(mm[9]),
                 m13 = _mm256_set1_ps(mm[13]);
    const __m256 m2 = _mm256_set1_ps(mm[2]), m6 = _mm256_set1_ps(mm[6]), m10 = _mm256_set1_ps(mm[10]),
                 m14 = _mm256_set1_ps(mm[14]);
    const __m256 scale = _mm256_set1_ps(sizeScale), offset = _mm256_set1_ps(sizeOffset);
    const __m256 half = _mm256_set1_ps(0.5f), zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
    size_t i = first;
    for (; i + 8 <= count; i += 8)
    {
        const float* q = reinterpret_cast<const float*>(ps + i);
        const __m256 b0 = LoadChunk(q, 0, 1), b1 = LoadChunk(q, 1, 1), b2 = LoadChunk(q, 2, 1),
                     b3 = LoadChunk(q, 3, 1);
        // The upper two floats of this chunk are size and rotation; velocity y and z in the lower
        // two are not needed.
        const __m256 b01 = _mm256_unpackhi_ps(b0, b1), b23 = _mm256_unpackhi_ps(b2, b3);
        const __m256 size = _mm256_shuffle_ps(b01, b23, _MM_SHUFFLE(1, 0, 1, 0));
        const __m256 rotation = _mm256_shuffle_ps(b01, b23, _MM_SHUFFLE(3, 2, 3, 2));
        // The comparison is also true for NaN, so a NaN rotation stops the loop too, while -0
        // passes as unrotated. The whole group is left unwritten, even if just one of its
        // particles is rotated.
        if (_mm256_movemask_ps(_mm256_cmp_ps(rotation, zero, _CMP_NEQ_UQ)) != 0)
            break;
        const __m256 a0 = LoadChunk(q, 0, 0), a1 = LoadChunk(q, 1, 0), a2 = LoadChunk(q, 2, 0),
                     a3 = LoadChunk(q, 3, 0);
        const __m256 a01 = _mm256_unpacklo_ps(a0, a1), a23 = _mm256_unpacklo_ps(a2, a3);
        const __m256 x = _mm256_shuffle_ps(a01, a23, _MM_SHUFFLE(1, 0, 1, 0));
        const __m256 y = _mm256_shuffle_ps(a01, a23, _MM_SHUFFLE(3, 2, 3, 2));
        const __m256 z = _mm256_shuffle_ps(_mm256_unpackhi_ps(a0, a1), _mm256_unpackhi_ps(a2, a3),
                                           _MM_SHUFFLE(1, 0, 1, 0));
        const __m256 c0 = LoadChunk(q, 0, 2), c1 = LoadChunk(q, 1, 2), c2 = LoadChunk(q, 2, 2),
                     c3 = LoadChunk(q, 3, 2);
        // The colour is carried as raw bits in a float lane. It is only moved, never calculated
        // with, since its bits may happen to form a NaN.
        const __m256 color = _mm256_shuffle_ps(_mm256_unpackhi_ps(c0, c1), _mm256_unpackhi_ps(c2, c3),
                                               _MM_SHUFFLE(3, 2, 3, 2));

        const __m256 vx = _mm256_add_ps(
            _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(m0, x), _mm256_mul_ps(m4, y)), _mm256_mul_ps(m8, z)),
            m12);
        const __m256 vy = _mm256_add_ps(
            _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(m1, x), _mm256_mul_ps(m5, y)), _mm256_mul_ps(m9, z)),
            m13);
        const __m256 vz = _mm256_add_ps(
            _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(m2, x), _mm256_mul_ps(m6, y)), _mm256_mul_ps(m10, z)),
            m14);
        // The size is capped by a limit linear in view depth. With scale -0.1, offset 0 and vz =
        // -5 the limit is 0.5, so a particle of size 2 gets the half extent 0.25. A NaN limit
        // leaves the size uncapped, because the minimum then returns its second operand.
        const __m256 limit = _mm256_add_ps(_mm256_mul_ps(scale, vz), offset);
        const __m256 h = _mm256_mul_ps(_mm256_min_ps(limit, size), half);

        // (x − h, x + h, y + h, y − h) and (z, colour, 0, 1) per particle,
        // particles j and j + 4 side by side.
        const __m256 r0 = _mm256_sub_ps(vx, h), r1 = _mm256_add_ps(vx, h), r2 = _mm256_add_ps(vy, h),
                     r3 = _mm256_sub_ps(vy, h);
        // Copies, because Transpose4 overwrites its arguments and r0 to r3 are constants.
        __m256 p0 = r0, p1 = r1, p2 = r2, p3 = r3;
        Transpose4(p0, p1, p2, p3);
        __m256 q0 = vz, q1 = color, q2 = zero, q3 = one;
        Transpose4(q0, q1, q2, q3);
        float* o = reinterpret_cast<float*>(vertices + 4 * i);
        // Billboard j from the low halves of pj and qj, j + 4 from the high ones.
        StoreBillboardPair(o + 0 * 72, _mm256_permute2f128_ps(p0, q0, 0x20),
                           _mm256_permute2f128_ps(p1, q1, 0x20));
        // Each pair is 72 floats. The low halves give billboards 0 to 3 and the high halves 4 to
        // 7, so the quads land in particle order.
        StoreBillboardPair(o + 1 * 72, _mm256_permute2f128_ps(p2, q2, 0x20),
                           _mm256_permute2f128_ps(p3, q3, 0x20));
        StoreBillboardPair(o + 2 * 72, _mm256_permute2f128_ps(p0, q0, 0x31),
                           _mm256_permute2f128_ps(p1, q1, 0x31));
        StoreBillboardPair(o + 3 * 72, _mm256_permute2f128_ps(p2, q2, 0x31),
                           _mm256_permute2f128_ps(p3, q3, 0x31));
    }
    return i;
}
// Sixteen billboards at a time with AVX-512, the arithmetic of
// BillboardsEightWide in the same order.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC optimize("fp-contract=off")
#endif

// Store s of nine for four billboards whose lanes r (see kBillboardLanes) lie in
// two tables: the first four of particle t at 4t, the last four at 16 + 4t.
struct QuadStoreLanes
{
    // Four billboards are 4 * 36 = 144 floats, exactly nine stores of sixteen, so no store has to
    // straddle two groups.
    int lanes[9][16];
};

constexpr QuadStoreLanes MakeQuadStoreLanes()
{
    QuadStoreLanes q{};
    for (int s = 0; s < 9; ++s)
        for (int e = 0; e < 16; ++e)
        {
            // o is the float's index in the four billboards. Store 2, lane 4 is float 36:
            // billboard 1, its float 0, so r lane 0 at table index 4, the second particle's x - h.
            const int o = 16 * s + e, t = o / 36, lane = kBillboardLanes[o % 36];
            q.lanes[s][e] = lane < 4 ? 4 * t + lane : 16 + 4 * t + lane - 4;
        }
    return q;
}

constexpr QuadStoreLanes kQuadStoreLanes = MakeQuadStoreLanes();

// Same contract as BillboardsEightWide, in steps of sixteen. When a rotated particle stops it, the
// eight-wide loop can still take the first half of that group if the rotation lies in the second
// half.
VANTLE_AVX512 size_t BillboardsSixteenWide(const Particle* ps, size_t first, size_t count,
                                           const Matrix4x4f& m, float sizeScale, float sizeOffset,
                                           LegacyParticleVertex* vertices)
{
    const float* mm = m.GetPtr();
    const __m512 m0 = _mm512_set1_ps(mm[0]), m4 = _mm512_set1_ps(mm[4]), m8 = _mm512_set1_ps(mm[8]),
                 m12 = _mm512_set1_ps(mm[12]);
    const __m512 m1 = _mm512_set1_ps(mm[1]), m5 = _mm512_set1_ps(mm[5]), m9 = _mm512_set1_ps(mm[9]),
                 m13 = _mm512_set1_ps(mm[13]);
    const __m512 m2 = _mm512_set1_ps(mm[2]), m6 = _mm512_set1_ps(mm[6]), m10 = _mm512_set1_ps(mm[10]),
                 m14 = _mm512_set1_ps(mm[14]);
    const __m512 scale = _mm512_set1_ps(sizeScale), offset = _mm512_set1_ps(sizeOffset);
    const __m512 half = _mm512_set1_ps(0.5f), zero = _mm512_setzero_ps();
    const __m512 zeroOne = _mm512_setr_ps(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1);
    __m512i store[9];
    for (int k = 0; k < 9; ++k)
        store[k] = _mm512_loadu_si512(static_cast<const void*>(kQuadStoreLanes.lanes[k]));
    size_t i = first;
    for (; i + 16 <= count; i += 16)
    {
        const float* q = reinterpret_cast<const float*>(ps + i);
        // As LoadSixteen, the fields that billboards read: lane 4l + k is
        // particle 4k + l, so that after the transposes below register l holds
        // the billboards of particles 4l to 4l + 3 in order.
        __m512 c0[4], c1[4], c2[4];
        for (int b = 0; b < 4; ++b)
        {
            const __m512 r0 = _mm512_loadu_ps(q + 48 * b), r1 = _mm512_loadu_ps(q + 48 * b + 16),
                         r2 = _mm512_loadu_ps(q + 48 * b + 32);
            c0[b] = ThreeWay(kGatherLanes[0], r0, r1, r2);
            c1[b] = ThreeWay(kGatherLanes[1], r0, r1, r2);
            c2[b] = ThreeWay(kGatherLanes[2], r0, r1, r2);
        }
        // The fields are picked out with the same shuffles as eight wide, so velocity, angular
        // velocity and energies are loaded but not separated.
        const __m512 b01 = _mm512_unpackhi_ps(c1[0], c1[1]), b23 = _mm512_unpackhi_ps(c1[2], c1[3]);
        const __m512 size = _mm512_shuffle_ps(b01, b23, _MM_SHUFFLE(1, 0, 1, 0));
        const __m512 rotation = _mm512_shuffle_ps(b01, b23, _MM_SHUFFLE(3, 2, 3, 2));
        if (_mm512_cmp_ps_mask(rotation, zero, _CMP_NEQ_UQ) != 0)
            break;
        const __m512 a01 = _mm512_unpacklo_ps(c0[0], c0[1]), a23 = _mm512_unpacklo_ps(c0[2], c0[3]);
        const __m512 x = _mm512_shuffle_ps(a01, a23, _MM_SHUFFLE(1, 0, 1, 0));
        const __m512 y = _mm512_shuffle_ps(a01, a23, _MM_SHUFFLE(3, 2, 3, 2));
        const __m512 z = _mm512_shuffle_ps(_mm512_unpackhi_ps(c0[0], c0[1]), _mm512_unpackhi_ps(c0[2], c0[3]),
                                           _MM_SHUFFLE(1, 0, 1, 0));
        const __m512 color = _mm512_shuffle_ps(_mm512_unpackhi_ps(c2[0], c2[1]),
                                               _mm512_unpackhi_ps(c2[2], c2[3]), _MM_SHUFFLE(3, 2, 3, 2));

        const __m512 vx = _mm512_add_ps(
            _mm512_add_ps(_mm512_add_ps(_mm512_mul_ps(m0, x), _mm512_mul_ps(m4, y)), _mm512_mul_ps(m8, z)),
            m12);
        const __m512 vy = _mm512_add_ps(
            _mm512_add_ps(_mm512_add_ps(_mm512_mul_ps(m1, x), _mm512_mul_ps(m5, y)), _mm512_mul_ps(m9, z)),
            m13);
        const __m512 vz = _mm512_add_ps(
            _mm512_add_ps(_mm512_add_ps(_mm512_mul_ps(m2, x), _mm512_mul_ps(m6, y)), _mm512_mul_ps(m10, z)),
            m14);
        const __m512 limit = _mm512_add_ps(_mm512_mul_ps(scale, vz), offset);
        const __m512 h = _mm512_mul_ps(_mm512_min_ps(limit, size), half);

        // (x − h, x + h, y + h, y − h) and (z, colour, 0, 1) per particle.
        const __m512 r0 = _mm512_sub_ps(vx, h), r1 = _mm512_add_ps(vx, h), r2 = _mm512_add_ps(vy, h),
                     r3 = _mm512_sub_ps(vy, h);
        const __m512 t0 = _mm512_unpacklo_ps(r0, r1), t1 = _mm512_unpacklo_ps(r2, r3);
        const __m512 t2 = _mm512_unpackhi_ps(r0, r1), t3 = _mm512_unpackhi_ps(r2, r3);
        // head[l] ends up with the corner values of particles 4l to 4l + 3, one per quarter, which
        // is the layout kQuadStoreLanes expects of its first table.
        const __m512 head[4] = {_mm512_shuffle_ps(t0, t1, _MM_SHUFFLE(1, 0, 1, 0)),
                                _mm512_shuffle_ps(t0, t1, _MM_SHUFFLE(3, 2, 3, 2)),
                                _mm512_shuffle_ps(t2, t3, _MM_SHUFFLE(1, 0, 1, 0)),
                                _mm512_shuffle_ps(t2, t3, _MM_SHUFFLE(3, 2, 3, 2))};
        const __m512 zc0 = _mm512_unpacklo_ps(vz, color), zc1 = _mm512_unpackhi_ps(vz, color);
        // Pairs z and colour with the constants 0 and 1 in each quarter, giving the second table
        // without a full transpose.
        const __m512 tail[4] = {_mm512_shuffle_ps(zc0, zeroOne, _MM_SHUFFLE(1, 0, 1, 0)),
                                _mm512_shuffle_ps(zc0, zeroOne, _MM_SHUFFLE(1, 0, 3, 2)),
                                _mm512_shuffle_ps(zc1, zeroOne, _MM_SHUFFLE(1, 0, 1, 0)),
                                _mm512_shuffle_ps(zc1, zeroOne, _MM_SHUFFLE(1, 0, 3, 2))};
        float* o = reinterpret_cast<float*>(vertices + 4 * i);
        // Registers are written one after another, 144 floats each, so the quads follow particle
        // order.
        for (int l = 0; l < 4; ++l)
            for (int k = 0; k < 9; ++k)
                _mm512_storeu_ps(o + 144 * l + 16 * k, _mm512_permutex2var_ps(head[l], store[k], tail[l]));
    }
    return i;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC pop_options
#endif

// Eight ellipsoid emitter particles at a time: the draws made first in their
// order, the sines, cosines and powers one by one through the same library
// calls, the rest eight wide.
VANTLE_AVX2 inline __m256 RangeEightWide(float a, float b, __m256 u)
{
    // Computes a * u + b * (1 - u) in double and rounds to float once at the end. The draw weights
    // a, not b: for a = 1, b = 3 and u = 0.25 the result is 0.25 + 2.25 = 2.5, and u = 0 gives b.
    const __m256d da = _mm256_set1_pd(a), db = _mm256_set1_pd(b), one = _mm256_set1_pd(1.0);
    __m256d low = _mm256_cvtps_pd(_mm256_castps256_ps128(u));
    __m256d high = _mm256_cvtps_pd(_mm256_extractf128_ps(u, 1));
    low = _mm256_add_pd(_mm256_mul_pd(da, low), _mm256_mul_pd(db, _mm256_sub_pd(one, low)));
    high = _mm256_add_pd(_mm256_mul_pd(da, high), _mm256_mul_pd(db, _mm256_sub_pd(one, high)));
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm256_cvtpd_ps(low)), _mm256_cvtpd_ps(high), 1);
}

struct Wide3
{
    __m256 x, y, z;
};

// The rotation's rows applied as Matrix3x3f::MultiplyVector3 does.
VANTLE_AVX2 inline __m256 RotateRow(const float* m, int r, const Wide3& v)
{
    // The matrix is stored by columns, so row r is made of elements r, r + 3 and r + 6.
    return _mm256_add_ps(
        _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(m[r]), v.x), _mm256_mul_ps(_mm256_set1_ps(m[r + 3]), v.y)),
        _mm256_mul_ps(_mm256_set1_ps(m[r + 6]), v.z));
}

VANTLE_AVX2 inline Wide3 Rotate(const float* m, const Wide3& v)
{
    return Wide3{RotateRow(m, 0, v), RotateRow(m, 1, v), RotateRow(m, 2, v)};
}

// Row k, lanes i to i + 7, of a table of rows stride floats apart.
VANTLE_AVX2 inline __m256 Row(const float* table, size_t stride, int k, size_t i)
{
    return _mm256_loadu_ps(table + size_t(k) * stride + i);
}

VANTLE_AVX2 inline Wide3 Add(const Wide3& a, const Wide3& b)
{
    return Wide3{_mm256_add_ps(a.x, b.x), _mm256_add_ps(a.y, b.y), _mm256_add_ps(a.z, b.z)};
}

VANTLE_AVX2 inline Wide3 Times(const Wide3& a, __m256 s)
{
    return Wide3{_mm256_mul_ps(a.x, s), _mm256_mul_ps(a.y, s), _mm256_mul_ps(a.z, s)};
}

// NormalizeSafe: v / |v| when |v| > 1e-5, else zero.
VANTLE_AVX2 inline Wide3 NormalizeSafeWide(const Wide3& v)
{
    const __m256 length = _mm256_sqrt_ps(_mm256_add_ps(
        _mm256_add_ps(_mm256_mul_ps(v.x, v.x), _mm256_mul_ps(v.y, v.y)), _mm256_mul_ps(v.z, v.z)));
    // Lanes with a length near zero do divide, but the mask clears their quotient. A NaN length
    // fails the comparison and gives zero too.
    const __m256 keep = _mm256_cmp_ps(length, _mm256_set1_ps(0.00001f), _CMP_GT_OQ);
    return Wide3{_mm256_and_ps(keep, _mm256_div_ps(v.x, length)),
                 _mm256_and_ps(keep, _mm256_div_ps(v.y, length)),
                 _mm256_and_ps(keep, _mm256_div_ps(v.z, length))};
}

// The generator's unit draws with its state in registers: the same words as
// RandomGenerator::Next, the new word's terms grouped so that each draw waits
// for two operations on the last one, not up to four (the empty asms keep the
// compiler from regrouping them).
struct DrawChain
{
    // Works on a copy of the state. The generator stands still until Store is called, and without
    // that call its next user would get the same draws again.
    explicit DrawChain(const RandomGenerator& r) : x(r.x), y(r.y), z(r.z), w(r.w) {}
    void Store(RandomGenerator& r) const
    {
        r.x = x;
        r.y = y;
        r.z = z;
        r.w = w;
    }
    float GetFloat()
    {
        // An xorshift step: t comes from the oldest word, the words move up by one, and the new w
        // mixes the previous w with t. At the last line w still holds the previous word, so the
        // order of the assignments matters.
        const UInt32 t = x ^ (x << 11);
        UInt32 older = t ^ (t >> 8);
        __asm__("" : "+r"(older));
        x = y;
        y = z;
        z = w;
        UInt32 mixed = w ^ older;
        __asm__("" : "+r"(mixed));
        w = mixed ^ (w >> 19);
        // These bits are the float just above 2^-23. The 23 low bits of w times this scale run
        // from 0 up to a product that rounds to 1, so both ends of the unit range can occur.
        const UInt32 bits = 0x34000001u;
        float scale;
        std::memcpy(&scale, &bits, sizeof(scale));
        return float(w & 0x7FFFFFu) * scale;
    }
    UInt32 x, y, z, w;
};

// Rows of the ellipsoid scratch: the library results and the ranges they take.
enum EllipsoidRow
{
    kCos1,
    kSin1,
    kPow1,
    kCos2,
    kSin2,
    kPow2,
    kAngle1,
    kAngle2,
    kBase1,
    kBase2,
    // Standing last, this is the number of rows, and EllipsoidScratch sizes its buffer with it.
    kMath
};

// The draws of count particles in their order (row k holds draw k, rows stride
// apart, padding draws 0.5), then the sines, cosines and powers one by one
// through the library calls.
VANTLE_AVX2 void EllipsoidScratch(size_t count, size_t stride, const LegacyEmission& e,
                                  RandomGenerator& random, float*& u, float*& math)
{
    // The rows are: 0 energy, 1 and 2 the position along velocity and travel, 3 to 5 the point in
    // the ellipsoid, 6 to 8 the random velocity, then the rotation if it is random, the angular
    // velocity and the size. Without a random rotation that draw is not made and the last two rows
    // move up by one.
    const int drawsPerParticle = e.rndRotation ? 12 : 11;
    // The buffer is static and reused, so u and math are valid until the next call. With stride 16
    // and 12 draws it holds 16 * 22 = 352 floats.
    static dynamic_array<float> scratch(kMemParticles);
    scratch.resize(stride * size_t(drawsPerParticle + kMath));
    u = scratch.data();
    math = u + stride * size_t(drawsPerParticle);
    DrawChain chain(random);
    // The particle loop is the outer one: all draws of particle 0 come first, then those of
    // particle 1. Swapping the loops would fill the table just as fully but hand each particle
    // other numbers.
    for (size_t i = 0; i < count; ++i)
        for (int k = 0; k < drawsPerParticle; ++k)
            u[size_t(k) * stride + i] = chain.GetFloat();
    chain.Store(random);
    // The padding is filled in after the state was stored and takes no draws, so rounding up to 8
    // or 16 does not move the generator. The value 0.5 keeps the library calls on ordinary input.
    for (size_t i = count; i < stride; ++i)
        for (int k = 0; k < drawsPerParticle; ++k)
            u[size_t(k) * stride + i] = 0.5f;

    const float twoPi = 2.0f * float(M_PI);
    for (size_t i = 0; i < stride; i += 8)
    {
        _mm256_storeu_ps(math + kAngle1 * stride + i, RangeEightWide(0.0f, twoPi, Row(u, stride, 4, i)));
        _mm256_storeu_ps(math + kBase1 * stride + i,
                         RangeEightWide(e.minEmitterRange, 1.0f, Row(u, stride, 5, i)));
        _mm256_storeu_ps(math + kAngle2 * stride + i, RangeEightWide(0.0f, twoPi, Row(u, stride, 7, i)));
    }
    for (size_t i = 0; i < stride; ++i)
    {
        const float a1 = math[kAngle1 * stride + i], a2 = math[kAngle2 * stride + i];
        math[kCos1 * stride + i] = std::cos(a1);
        math[kSin1 * stride + i] = std::sin(a1);
        // The cube root spreads the points evenly by volume instead of crowding them at the
        // centre. A minEmitterRange of 0.125 gives bases from 0.125 to 1 and so radii from 0.5 to
        // 1.
        math[kPow1 * stride + i] = std::pow(math[kBase1 * stride + i], 0.33333334f);
        math[kCos2 * stride + i] = std::cos(a2);
        math[kSin2 * stride + i] = std::sin(a2);
        // The second point, used for the random velocity, has no inner limit, so the plain draw is
        // the base.
        math[kPow2 * stride + i] = std::pow(u[8 * stride + i], 0.33333334f);
    }
}

VANTLE_AVX2 void EllipsoidEightWide(Particle* ps, size_t count, const LegacyEmission& e,
                                    RandomGenerator& random, Vector3f& lo, Vector3f& hi)
{
    // Rounds up to whole groups, 10 to 16 for instance, so that every row can be read eight floats
    // at a time.
    const size_t stride = (count + 7) & ~size_t(7);
    float *u, *math;
    EllipsoidScratch(count, stride, e, random, u, math);
    const float twoPi = 2.0f * float(M_PI);

    const float* r = &e.rotation[0];
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
    const __m256 dt = _mm256_set1_ps(e.deltaTime), extra = _mm256_set1_ps(0.001f);
    const __m256 energyCap = _mm256_set1_ps(1e20f);
    const Wide3 previous{_mm256_set1_ps(e.previous.x), _mm256_set1_ps(e.previous.y),
                         _mm256_set1_ps(e.previous.z)};
    // The emitter's way from its previous to its current position; each particle is placed at a
    // random fraction of it, so a fast emitter leaves a trail and not clumps.
    const Vector3f travel = e.current - e.previous;
    const Wide3 path{_mm256_set1_ps(travel.x), _mm256_set1_ps(travel.y), _mm256_set1_ps(travel.z)};
    const Wide3 base{_mm256_set1_ps(e.velocity.x), _mm256_set1_ps(e.velocity.y),
                     _mm256_set1_ps(e.velocity.z)};
    const float inf = std::numeric_limits<float>::infinity();
    const __m256 posInf = _mm256_set1_ps(inf), negInf = _mm256_set1_ps(-inf);
    const __m256i laneIndex = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256 loX = posInf, loY = posInf, loZ = posInf, hiX = negInf, hiY = negInf, hiZ = negInf;
    // These follow the row numbers of EllipsoidScratch: the rows after the optional rotation draw
    // are one lower when it is not made.
    const int angular = e.rndRotation ? 10 : 9, sized = angular + 1;
    for (size_t i = 0; i < stride; i += 8)
    {
        __m256 start = RangeEightWide(e.minEnergy, e.maxEnergy, Row(u, stride, 0, i));
        // The start energy is limited to 0 through 1e20. A NaN fails both comparisons and stays.
        start = _mm256_blendv_ps(start, zero, _mm256_cmp_ps(start, zero, _CMP_LT_OQ));
        start = _mm256_blendv_ps(start, energyCap, _mm256_cmp_ps(energyCap, start, _CMP_LT_OQ));
        // The energy begins above the start energy by one step and a little more. If one step of
        // the same deltaTime is then subtracted, about start + 0.001 remains, so even a particle
        // with start energy 0 passes the test for energy > 0 once.
        const __m256 energy = _mm256_add_ps(_mm256_add_ps(start, dt), extra);

        // A random moment within the step, by which the particle is moved on along the emitter's
        // velocity.
        const __m256 along = RangeEightWide(0.0f, e.deltaTime, Row(u, stride, 1, i));
        Wide3 position = Add(previous, Times(base, along));
        position = Add(position, Times(path, Row(u, stride, 2, i)));

        // A height drawn evenly from -1 to 1 and a random angle give a direction even over the
        // sphere. r1 is the circle's radius at that height: z1 = 0.6 gives 0.8.
        const __m256 z1 = RangeEightWide(-1.0f, 1.0f, Row(u, stride, 3, i));
        const __m256 r1 = _mm256_sqrt_ps(_mm256_sub_ps(one, _mm256_mul_ps(z1, z1)));
        const __m256 p1 = Row(math, stride, kPow1, i);
        // o is kept in the emitter's own axes, because the tangent directions below are derived
        // from it before their rotation.
        const Wide3 o{_mm256_mul_ps(_mm256_mul_ps(_mm256_set1_ps(e.ellipsoid.x),
                                                  _mm256_mul_ps(r1, Row(math, stride, kCos1, i))),
                                    p1),
                      _mm256_mul_ps(_mm256_mul_ps(_mm256_set1_ps(e.ellipsoid.y),
                                                  _mm256_mul_ps(r1, Row(math, stride, kSin1, i))),
                                    p1),
                      _mm256_mul_ps(_mm256_mul_ps(_mm256_set1_ps(e.ellipsoid.z), z1), p1)};
        position = Add(position, Rotate(r, o));

        const __m256 z2 = RangeEightWide(-1.0f, 1.0f, Row(u, stride, 6, i));
        const __m256 r2 = _mm256_sqrt_ps(_mm256_sub_ps(one, _mm256_mul_ps(z2, z2)));
        const __m256 p2 = Row(math, stride, kPow2, i);
        // A point in the unit ball, stretched by rndVelocity rather than by the ellipsoid, so the
        // random velocity is independent of where the particle starts.
        const Wide3 inside{_mm256_mul_ps(_mm256_mul_ps(r2, Row(math, stride, kCos2, i)), p2),
                           _mm256_mul_ps(_mm256_mul_ps(r2, Row(math, stride, kSin2, i)), p2),
                           _mm256_mul_ps(z2, p2)};
        const Wide3 scaled{_mm256_mul_ps(_mm256_set1_ps(e.rndVelocity.x), inside.x),
                           _mm256_mul_ps(_mm256_set1_ps(e.rndVelocity.y), inside.y),
                           _mm256_mul_ps(_mm256_set1_ps(e.rndVelocity.z), inside.z)};
        Wide3 velocity = Add(base, Rotate(r, scaled));

        const __m256 rotation = e.rndRotation ? RangeEightWide(0.0f, twoPi, Row(u, stride, 9, i)) : zero;
        const __m256 degrees = _mm256_add_ps(
            _mm256_set1_ps(e.angularVelocity),
            RangeEightWide(-e.rndAngularVelocity, e.rndAngularVelocity, Row(u, stride, angular, i)));
        // Turns degrees into radians as / 360, * 2, * pi, so 90 becomes about 1.5708. Folding the
        // factors into one constant could round differently.
        const __m256 spin =
            _mm256_mul_ps(_mm256_mul_ps(_mm256_div_ps(degrees, _mm256_set1_ps(360.0f)), _mm256_set1_ps(2.0f)),
                          _mm256_set1_ps(float(M_PI)));

        // Flipping the sign bit negates exactly, also for zeros, where 0 - x would give +0 for x =
        // +0.
        const __m256 sign = _mm256_set1_ps(-0.0f);
        const __m256 minusX = _mm256_xor_ps(o.x, sign), minusY = _mm256_xor_ps(o.y, sign);
        // (o.z, 0, -o.x) is at right angles to o, so tangentVelocity.x drives the particle round
        // the y axis, while tangentVelocity.z further down acts along n, straight out from the
        // centre. A particle at the very centre gets neither, since the normalised vectors are
        // zero there.
        const Wide3 q = NormalizeSafeWide(Wide3{o.z, zero, minusX});
        const Wide3 pp = NormalizeSafeWide(Wide3{o.x, zero, minusY});
        const Wide3 n = NormalizeSafeWide(o);
        velocity = Add(velocity, Rotate(r, Times(q, _mm256_set1_ps(e.tangentVelocity.x))));
        velocity = Add(velocity, Rotate(r, Times(pp, _mm256_set1_ps(e.tangentVelocity.y))));
        velocity = Add(velocity, Rotate(r, Times(n, _mm256_set1_ps(e.tangentVelocity.z))));
        // All bits set is 255 in each of the four channels. Read as a float it is a NaN, so this
        // register may only be moved, not calculated with.
        const __m256 color = _mm256_castsi256_ps(_mm256_set1_epi32(-1));
        __m256 size = RangeEightWide(e.minSize, e.maxSize, Row(u, stride, sized, i));

        const size_t lanes = count - i < 8 ? count - i : 8;
        // True in the first lanes positions; in the last group the others are padding made from
        // the 0.5 draws.
        const __m256 live = _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_set1_epi32(int(lanes)), laneIndex));
        // Padding lanes are swapped for the infinities before the comparison, so that their
        // made-up positions cannot enlarge the box.
        loX = _mm256_min_ps(_mm256_blendv_ps(posInf, position.x, live), loX);
        loY = _mm256_min_ps(_mm256_blendv_ps(posInf, position.y, live), loY);
        loZ = _mm256_min_ps(_mm256_blendv_ps(posInf, position.z, live), loZ);
        hiX = _mm256_max_ps(_mm256_blendv_ps(negInf, position.x, live), hiX);
        hiY = _mm256_max_ps(_mm256_blendv_ps(negInf, position.y, live), hiY);
        hiZ = _mm256_max_ps(_mm256_blendv_ps(negInf, position.z, live), hiZ);

        __m256 px = position.x, py = position.y, pz = position.z, vx = velocity.x;
        __m256 vy = velocity.y, vz = velocity.z, rot = rotation;
        __m256 av = spin, en = energy, se = start, col = color;
        Transpose4(px, py, pz, vx);
        Transpose4(vy, vz, size, rot);
        Transpose4(av, en, se, col);
        // Room for eight particles of twelve floats. A partly filled last group is stored here
        // first and only its real particles are copied, so nothing is written past ps + count.
        alignas(32) float spill[96];
        float* out = lanes == 8 ? reinterpret_cast<float*>(ps + i) : spill;
        StoreChunk(out, 0, 0, px);
        StoreChunk(out, 1, 0, py);
        StoreChunk(out, 2, 0, pz);
        StoreChunk(out, 3, 0, vx);
        StoreChunk(out, 0, 1, vy);
        StoreChunk(out, 1, 1, vz);
        StoreChunk(out, 2, 1, size);
        StoreChunk(out, 3, 1, rot);
        StoreChunk(out, 0, 2, av);
        StoreChunk(out, 1, 2, en);
        StoreChunk(out, 2, 2, se);
        StoreChunk(out, 3, 2, col);
        if (lanes < 8)
            std::memcpy(static_cast<void*>(ps + i), spill, sizeof(Particle) * lanes);
    }
    MergeBounds(loX, loY, loZ, hiX, hiY, hiZ, lo, hi);
}

// The same sixteen at a time with AVX-512.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC optimize("fp-contract=off")
#endif

// The same formula as RangeEightWide. The upper half is taken out through double casts because the
// direct float version of that extract needs AVX512DQ, which SixteenWideSupported does not test
// for.
VANTLE_AVX512 inline __m512 RangeSixteenWide(float a, float b, __m512 u)
{
    const __m512d da = _mm512_set1_pd(a), db = _mm512_set1_pd(b), one = _mm512_set1_pd(1.0);
    __m512d low = _mm512_cvtps_pd(_mm512_castps512_ps256(u));
    __m512d high = _mm512_cvtps_pd(_mm256_castpd_ps(_mm512_extractf64x4_pd(_mm512_castps_pd(u), 1)));
    low = _mm512_add_pd(_mm512_mul_pd(da, low), _mm512_mul_pd(db, _mm512_sub_pd(one, low)));
    high = _mm512_add_pd(_mm512_mul_pd(da, high), _mm512_mul_pd(db, _mm512_sub_pd(one, high)));
    return _mm512_castpd_ps(_mm512_insertf64x4(_mm512_castps_pd(_mm512_castps256_ps512(_mm512_cvtpd_ps(low))),
                                               _mm256_castps_pd(_mm512_cvtpd_ps(high)), 1));
}

struct Wide16
{
    __m512 x, y, z;
};

VANTLE_AVX512 inline __m512 RotateRow(const float* m, int r, const Wide16& v)
{
    return _mm512_add_ps(
        _mm512_add_ps(_mm512_mul_ps(_mm512_set1_ps(m[r]), v.x), _mm512_mul_ps(_mm512_set1_ps(m[r + 3]), v.y)),
        _mm512_mul_ps(_mm512_set1_ps(m[r + 6]), v.z));
}

VANTLE_AVX512 inline Wide16 Rotate(const float* m, const Wide16& v)
{
    return Wide16{RotateRow(m, 0, v), RotateRow(m, 1, v), RotateRow(m, 2, v)};
}

VANTLE_AVX512 inline __m512 Row16(const float* table, size_t stride, int k, size_t i)
{
    return _mm512_loadu_ps(table + size_t(k) * stride + i);
}

VANTLE_AVX512 inline Wide16 Add(const Wide16& a, const Wide16& b)
{
    return Wide16{_mm512_add_ps(a.x, b.x), _mm512_add_ps(a.y, b.y), _mm512_add_ps(a.z, b.z)};
}

VANTLE_AVX512 inline Wide16 Times(const Wide16& a, __m512 s)
{
    return Wide16{_mm512_mul_ps(a.x, s), _mm512_mul_ps(a.y, s), _mm512_mul_ps(a.z, s)};
}

VANTLE_AVX512 inline Wide16 NormalizeSafeWide(const Wide16& v)
{
    const __m512 length = _mm512_sqrt_ps(_mm512_add_ps(
        _mm512_add_ps(_mm512_mul_ps(v.x, v.x), _mm512_mul_ps(v.y, v.y)), _mm512_mul_ps(v.z, v.z)));
    // The masked division writes zero in the lanes that are not kept, NaN lengths included.
    const __mmask16 keep = _mm512_cmp_ps_mask(length, _mm512_set1_ps(0.00001f), _CMP_GT_OQ);
    return Wide16{_mm512_maskz_div_ps(keep, v.x, length), _mm512_maskz_div_ps(keep, v.y, length),
                  _mm512_maskz_div_ps(keep, v.z, length)};
}

// The sign is flipped through the integer unit, since the float xor on 512 bits belongs to
// AVX512DQ.
VANTLE_AVX512 inline __m512 Negate(__m512 v)
{
    return _mm512_castsi512_ps(_mm512_xor_si512(_mm512_castps_si512(v), _mm512_set1_epi32(int(0x80000000u))));
}

// Repeats EllipsoidEightWide step by step on the same scratch rows. Unlike the animator it has no
// narrower remainder loop: the last group is padded, so a single particle costs a whole group of
// sixteen.
VANTLE_AVX512 void EllipsoidSixteenWide(Particle* ps, size_t count, const LegacyEmission& e,
                                        RandomGenerator& random, Vector3f& lo, Vector3f& hi)
{
    const size_t stride = (count + 15) & ~size_t(15);
    float *u, *math;
    EllipsoidScratch(count, stride, e, random, u, math);
    const float twoPi = 2.0f * float(M_PI);

    const float* r = &e.rotation[0];
    const __m512 zero = _mm512_setzero_ps(), one = _mm512_set1_ps(1.0f);
    const __m512 dt = _mm512_set1_ps(e.deltaTime), extra = _mm512_set1_ps(0.001f);
    const __m512 energyCap = _mm512_set1_ps(1e20f);
    const Wide16 previous{_mm512_set1_ps(e.previous.x), _mm512_set1_ps(e.previous.y),
                          _mm512_set1_ps(e.previous.z)};
    const Vector3f travel = e.current - e.previous;
    const Wide16 path{_mm512_set1_ps(travel.x), _mm512_set1_ps(travel.y), _mm512_set1_ps(travel.z)};
    const Wide16 base{_mm512_set1_ps(e.velocity.x), _mm512_set1_ps(e.velocity.y),
                      _mm512_set1_ps(e.velocity.z)};
    const float inf = std::numeric_limits<float>::infinity();
    const __m512 posInf = _mm512_set1_ps(inf), negInf = _mm512_set1_ps(-inf);
    // Lane 4l + k holds particle 4k + l in StoreSixteen's registers.
    const __m512i order = _mm512_setr_epi32(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    __m512 loX = posInf, loY = posInf, loZ = posInf, hiX = negInf, hiY = negInf, hiZ = negInf;
    const int angular = e.rndRotation ? 10 : 9, sized = angular + 1;
    for (size_t i = 0; i < stride; i += 16)
    {
        __m512 start = RangeSixteenWide(e.minEnergy, e.maxEnergy, Row16(u, stride, 0, i));
        start = _mm512_mask_blend_ps(_mm512_cmp_ps_mask(start, zero, _CMP_LT_OQ), start, zero);
        start = _mm512_mask_blend_ps(_mm512_cmp_ps_mask(energyCap, start, _CMP_LT_OQ), start, energyCap);
        const __m512 energy = _mm512_add_ps(_mm512_add_ps(start, dt), extra);

        const __m512 along = RangeSixteenWide(0.0f, e.deltaTime, Row16(u, stride, 1, i));
        Wide16 position = Add(previous, Times(base, along));
        position = Add(position, Times(path, Row16(u, stride, 2, i)));

        const __m512 z1 = RangeSixteenWide(-1.0f, 1.0f, Row16(u, stride, 3, i));
        const __m512 r1 = _mm512_sqrt_ps(_mm512_sub_ps(one, _mm512_mul_ps(z1, z1)));
        const __m512 p1 = Row16(math, stride, kPow1, i);
        const Wide16 o{_mm512_mul_ps(_mm512_mul_ps(_mm512_set1_ps(e.ellipsoid.x),
                                                   _mm512_mul_ps(r1, Row16(math, stride, kCos1, i))),
                                     p1),
                       _mm512_mul_ps(_mm512_mul_ps(_mm512_set1_ps(e.ellipsoid.y),
                                                   _mm512_mul_ps(r1, Row16(math, stride, kSin1, i))),
                                     p1),
                       _mm512_mul_ps(_mm512_mul_ps(_mm512_set1_ps(e.ellipsoid.z), z1), p1)};
        position = Add(position, Rotate(r, o));

        const __m512 z2 = RangeSixteenWide(-1.0f, 1.0f, Row16(u, stride, 6, i));
        const __m512 r2 = _mm512_sqrt_ps(_mm512_sub_ps(one, _mm512_mul_ps(z2, z2)));
        const __m512 p2 = Row16(math, stride, kPow2, i);
        const Wide16 inside{_mm512_mul_ps(_mm512_mul_ps(r2, Row16(math, stride, kCos2, i)), p2),
                            _mm512_mul_ps(_mm512_mul_ps(r2, Row16(math, stride, kSin2, i)), p2),
                            _mm512_mul_ps(z2, p2)};
        const Wide16 scaled{_mm512_mul_ps(_mm512_set1_ps(e.rndVelocity.x), inside.x),
                            _mm512_mul_ps(_mm512_set1_ps(e.rndVelocity.y), inside.y),
                            _mm512_mul_ps(_mm512_set1_ps(e.rndVelocity.z), inside.z)};
        Wide16 velocity = Add(base, Rotate(r, scaled));

        const __m512 rotation = e.rndRotation ? RangeSixteenWide(0.0f, twoPi, Row16(u, stride, 9, i)) : zero;
        const __m512 degrees = _mm512_add_ps(
            _mm512_set1_ps(e.angularVelocity),
            RangeSixteenWide(-e.rndAngularVelocity, e.rndAngularVelocity, Row16(u, stride, angular, i)));
        const __m512 spin =
            _mm512_mul_ps(_mm512_mul_ps(_mm512_div_ps(degrees, _mm512_set1_ps(360.0f)), _mm512_set1_ps(2.0f)),
                          _mm512_set1_ps(float(M_PI)));

        const Wide16 q = NormalizeSafeWide(Wide16{o.z, zero, Negate(o.x)});
        const Wide16 pp = NormalizeSafeWide(Wide16{o.x, zero, Negate(o.y)});
        const Wide16 n = NormalizeSafeWide(o);
        velocity = Add(velocity, Rotate(r, Times(q, _mm512_set1_ps(e.tangentVelocity.x))));
        velocity = Add(velocity, Rotate(r, Times(pp, _mm512_set1_ps(e.tangentVelocity.y))));
        velocity = Add(velocity, Rotate(r, Times(n, _mm512_set1_ps(e.tangentVelocity.z))));
        const __m512 color = _mm512_castsi512_ps(_mm512_set1_epi32(-1));
        const __m512 size = RangeSixteenWide(e.minSize, e.maxSize, Row16(u, stride, sized, i));

        const size_t lanes = count - i < 16 ? count - i : 16;
        // lanes is 1 to 16: three give the mask 7, and sixteen give 0xFFFF, which still fits
        // because the shift is done in 32 bits.
        const __mmask16 live = __mmask16((1u << lanes) - 1u);
        loX = _mm512_min_ps(_mm512_mask_blend_ps(live, posInf, position.x), loX);
        loY = _mm512_min_ps(_mm512_mask_blend_ps(live, posInf, position.y), loY);
        loZ = _mm512_min_ps(_mm512_mask_blend_ps(live, posInf, position.z), loZ);
        hiX = _mm512_max_ps(_mm512_mask_blend_ps(live, negInf, position.x), hiX);
        hiY = _mm512_max_ps(_mm512_mask_blend_ps(live, negInf, position.y), hiY);
        hiZ = _mm512_max_ps(_mm512_mask_blend_ps(live, negInf, position.z), hiZ);

        __m512 f[12] = {position.x, position.y, position.z, velocity.x, velocity.y, velocity.z,
                        size,       rotation,   spin,       energy,     start,      color};
        // The fields were computed in array order, as the rows are laid out, and StoreSixteen
        // wants lane 4l + k to be particle 4k + l. Without this permute the sixteen would be
        // stored in shuffled places, out of step with the order of their draws.
        for (__m512& field : f)
            field = _mm512_permutexvar_ps(order, field);
        alignas(64) float spill[192];
        float* out = lanes == 16 ? reinterpret_cast<float*>(ps + i) : spill;
        StoreSixteen(out, f);
        if (lanes < 16)
            std::memcpy(static_cast<void*>(ps + i), spill, sizeof(Particle) * lanes);
    }
    alignas(64) float bounds[6][16];
    _mm512_store_ps(bounds[0], loX);
    _mm512_store_ps(bounds[1], loY);
    _mm512_store_ps(bounds[2], loZ);
    _mm512_store_ps(bounds[3], hiX);
    _mm512_store_ps(bounds[4], hiY);
    _mm512_store_ps(bounds[5], hiZ);
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 16; ++k)
        {
            const float l = bounds[axis][k], h = bounds[3 + axis][k];
            lo[axis] = l < lo[axis] ? l : lo[axis];
            hi[axis] = hi[axis] < h ? h : hi[axis];
        }
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC pop_options
#endif

} // namespace

bool LegacyParticleWidePaths()
{
    return WidePathsFlag();
}

// Asking for the wide paths on a CPU without AVX2 leaves them off, so a caller that needs to know
// has to read the flag back.
void SetLegacyParticleWidePaths(bool on)
{
    WidePathsFlag() = on && __builtin_cpu_supports("avx2");
}

// Reports this flag alone. Sixteen-wide code runs only while LegacyParticleWidePaths is true as
// well.
bool LegacyParticleSixteenWidePaths()
{
    return SixteenWideFlag();
}

void SetLegacyParticleSixteenWidePaths(bool on)
{
    SixteenWideFlag() = on && SixteenWideSupported();
}

// Ages, moves and recolours the particles, removes the dead ones and grows [lo, hi] by the new
// positions. The box is extended, not reset, so the caller chooses its start. Every path leaves
// the survivors in the same order and takes three draws for each of them.
void AnimateLegacyParticles(ParticleArray& particles, const LegacyAnimatorStep& step, RandomGenerator& random,
                            Vector3f& lo, Vector3f& hi)
{
    if (!WidePathsFlag())
    {
        AnimateOneByOne(particles, step, random, lo, hi);
        return;
    }
    // The box as it came in is kept, because KeepFirstZeros has to know whether a zero was there
    // before the first particle.
    const Vector3f lo0 = lo, hi0 = hi;
    const Vector3f& r = step.random;
    size_t count = particles.size();
    if (r.x == 0.0f && r.y == 0.0f && r.z == 0.0f)
    {
        // Each draw gives +0 whatever the generator says: it only moves on, three
        // draws per survivor.
        count = SixteenWideFlag()
                    ? AnimateSixteenWide(particles.data(), count, step, nullptr, 0, step.deltaTime, lo, hi)
                    : AnimateEightWide(particles.data(), count, step, nullptr, 0, step.deltaTime, lo, hi);
        // This has to follow the animation, since only then is the number of survivors known: 100
        // survivors move the generator on by 300 draws, as many as the one-by-one loop takes.
        random.Skip(3 * uint64_t(count));
    }
    else
    {
        // Aged first, so that the survivors' draws are known, then made in their
        // order.
        size_t i = 0;
        // The same removal rule as in AnimateOneByOne, applied in a pass of its own. The survivors
        // end up in the same slots, because neither the draws nor the movement influence who dies.
        while (i < count)
        {
            Particle& p = particles[i];
            p.energy -= step.deltaTime;
            if (!(p.energy > 0.0f))
            {
                p = particles[count - 1];
                --count;
                continue;
            }
            ++i;
        }
        // Kept between calls to save an allocation per frame; the contents do not matter from one
        // call to the next.
        static dynamic_array<float> draws(kMemParticles);
        draws.resize(3 * count);
        float* d = draws.data();
        // The draws are made per particle in the order x, y, z but stored as three rows of count
        // floats, so the wide loops can load neighbours directly.
        for (size_t j = 0; j < count; ++j)
        {
            d[j] = random.RangeFloat(-r.x, r.x);
            d[count + j] = random.RangeFloat(-r.y, r.y);
            d[2 * count + j] = random.RangeFloat(-r.z, r.z);
        }
        // The energies are already reduced, hence the energy step of 0: the loops find every
        // particle alive and count stays as it is.
        if (SixteenWideFlag())
            AnimateSixteenWide(particles.data(), count, step, d, count, 0.0f, lo, hi);
        else
            AnimateEightWide(particles.data(), count, step, d, count, 0.0f, lo, hi);
    }
    // Dead particles were only moved past count; this is what takes them out of the array. It
    // comes before the zero search, which must see survivors alone.
    particles.resize(count);
    KeepFirstZeros(particles.data(), count, lo0, hi0, lo, hi);
}

// Returns the index up to which quads were written, which is first itself when the wide paths are
// off. The caller goes on from there one by one and may come back with a later first after a
// rotated particle.
size_t BuildLegacyBillboards(const Particle* particles, size_t first, size_t count, const Matrix4x4f& toView,
                             float sizeScale, float sizeOffset, LegacyParticleVertex* out)
{
    if (!WidePathsFlag())
        return first;
    if (SixteenWideFlag())
        first = BillboardsSixteenWide(particles, first, count, toView, sizeScale, sizeOffset, out);
    // Picks up where the sixteen-wide loop stopped, whether for lack of particles or for a rotated
    // one.
    return BillboardsEightWide(particles, first, count, toView, sizeScale, sizeOffset, out);
}

// Fills particles first to count - 1 and grows the box by their positions. On false nothing has
// been touched, neither the particles nor the generator nor the box, so the caller can do the same
// work one by one from the same state.
bool InitLegacyEllipsoidParticles(Particle* particles, size_t first, size_t count,
                                  const LegacyEmission& emission, RandomGenerator& random, MinMaxAABB& box)
{
    if (!WidePathsFlag())
        return false;
    const Vector3f lo0 = box.min, hi0 = box.max;
    if (count > first && SixteenWideFlag())
        EllipsoidSixteenWide(particles + first, count - first, emission, random, box.min, box.max);
    else if (count > first)
        EllipsoidEightWide(particles + first, count - first, emission, random, box.min, box.max);
    // Only the new particles are searched. Earlier ones already had their say through the box that
    // came in, which counts as the start value.
    KeepFirstZeros(particles + first, count - first, lo0, hi0, box.min, box.max);
    return true;
}
