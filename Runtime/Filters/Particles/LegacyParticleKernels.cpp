#include "Runtime/Filters/Particles/LegacyParticleKernels.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include <cstddef>
#include <cstring>
#include <immintrin.h>
#include <limits>

// The eight-wide paths read a particle as three groups of four floats.
static_assert(sizeof(Particle) == 48 && offsetof(Particle, velocity) == 12 &&
              offsetof(Particle, size) == 24 && offsetof(Particle, angularVelocity) == 32 &&
              offsetof(Particle, color) == 44);
static_assert(sizeof(LegacyParticleVertex) == 36);

namespace
{
bool& WidePathsFlag()
{
    static bool on = __builtin_cpu_supports("avx2");
    return on;
}

// The colour for energy / start energy: t in [0, 4 - 1e-5], NaN and infinity at the top, below 0 at 0.
inline ColorRGBA32 AnimatedColor(const ColorRGBA32* table, float energy, float startEnergy)
{
    const float tMax = 4.0f - 0.00001f;
    float t = energy * 4.0f / startEnergy;
    t = t < tMax ? t : tMax;
    t = t > 0.0f ? t : 0.0f;
    const int k = int(t);
    const int w = int((t - float(k)) * 255.0f + 0.5f);
    return LerpColorRGBA(table[k], table[k + 1], w);
}

inline void AnimateOne(Particle& p, const LegacyAnimatorStep& s, float rx, float ry, float rz, Vector3f& lo,
                       Vector3f& hi)
{
    if (s.animateColor)
        p.color = AnimatedColor(s.colors, p.energy, p.startEnergy);
    p.velocity = p.velocity * s.damping + s.force;
    p.velocity.x += rx;
    p.velocity.y += ry;
    p.velocity.z += rz;
    p.velocity = p.velocity + Cross(s.axis, p.velocity);
    p.position = p.position + p.velocity * s.deltaTime;
    p.size *= s.growth;
    const Vector3f& q = p.position;
    lo = Vector3f(q.x < lo.x ? q.x : lo.x, q.y < lo.y ? q.y : lo.y, q.z < lo.z ? q.z : lo.z);
    hi = Vector3f(hi.x < q.x ? q.x : hi.x, hi.y < q.y ? q.y : hi.y, hi.z < q.z ? q.z : hi.z);
    p.rotation += p.angularVelocity * s.deltaTime;
}

// Particle by particle, drawing as it goes.
void AnimateOneByOne(ParticleArray& particles, const LegacyAnimatorStep& s, RandomGenerator& random,
                     Vector3f& lo, Vector3f& hi)
{
    const Vector3f r = s.random;
    size_t i = 0;
    while (i < particles.size())
    {
        Particle& p = particles[i];
        p.energy -= s.deltaTime;
        if (!(p.energy > 0.0f))
        {
            p = particles.back();
            particles.pop_back();
            continue;
        }
        const float rx = random.RangeFloat(-r.x, r.x);
        const float ry = random.RangeFloat(-r.y, r.y);
        const float rz = random.RangeFloat(-r.z, r.z);
        AnimateOne(p, s, rx, ry, rz, lo, hi);
        ++i;
    }
}

// Only equal zeros of both signs tell the order of a minimum or maximum apart: one by one, the first value
// reaching the extreme stays. Where the extreme is a zero, that is the start value or the first zero.
void KeepFirstZeros(const Particle* ps, size_t count, const Vector3f& lo0, const Vector3f& hi0, Vector3f& lo,
                    Vector3f& hi)
{
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side)
        {
            float& v = side == 0 ? lo[axis] : hi[axis];
            if (v != 0.0f)
                continue;
            const float start = side == 0 ? lo0[axis] : hi0[axis];
            if (start == 0.0f)
            {
                v = start;
                continue;
            }
            for (size_t i = 0; i < count; ++i)
                if (ps[i].position[axis] == 0.0f)
                {
                    v = ps[i].position[axis];
                    break;
                }
        }
}

#define VANTLE_AVX2 __attribute__((target("avx2")))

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
    const __m256 t0 = _mm256_unpacklo_ps(a, b), t1 = _mm256_unpacklo_ps(c, d);
    const __m256 t2 = _mm256_unpackhi_ps(a, b), t3 = _mm256_unpackhi_ps(c, d);
    a = _mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(1, 0, 1, 0));
    b = _mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(3, 2, 3, 2));
    c = _mm256_shuffle_ps(t2, t3, _MM_SHUFFLE(1, 0, 1, 0));
    d = _mm256_shuffle_ps(t2, t3, _MM_SHUFFLE(3, 2, 3, 2));
}

// Chunk c (four floats) of particles j and j + 4 of a group of eight at q.
VANTLE_AVX2 inline __m256 LoadChunk(const float* q, int j, int c)
{
    return Load2(q + 12 * j + 4 * c, q + 12 * (j + 4) + 4 * c);
}

VANTLE_AVX2 inline void StoreChunk(float* q, int j, int c, __m256 v)
{
    Store2(q + 12 * j + 4 * c, q + 12 * (j + 4) + 4 * c, v);
}

VANTLE_AVX2 inline __m256 HorizontalMinOrMax(__m256 v, bool max)
{
    alignas(32) float lanes[8];
    _mm256_store_ps(lanes, v);
    float r = lanes[0];
    for (int i = 1; i < 8; ++i)
        r = max ? (r < lanes[i] ? lanes[i] : r) : (lanes[i] < r ? lanes[i] : r);
    return _mm256_set1_ps(r);
}

// Eight particles at a time; a particle whose energy runs out takes the last one's place as one by one.
// energyStep is subtracted from each energy (0 when already aged). draws holds the x, y and z draws per
// survivor index at draws[0], draws[stride], draws[2·stride], or is null for draws that are all +0.
// Returns the new count.
VANTLE_AVX2 size_t AnimateEightWide(Particle* ps, size_t count, const LegacyAnimatorStep& s,
                                    const float* draws, size_t stride, float energyStep, Vector3f& lo,
                                    Vector3f& hi)
{
    const __m256 zero = _mm256_setzero_ps();
    const __m256 sub = _mm256_set1_ps(energyStep);
    const __m256 damping = _mm256_set1_ps(s.damping), growth = _mm256_set1_ps(s.growth);
    const __m256 dt = _mm256_set1_ps(s.deltaTime);
    const __m256 fx = _mm256_set1_ps(s.force.x), fy = _mm256_set1_ps(s.force.y),
                 fz = _mm256_set1_ps(s.force.z);
    const __m256 ax = _mm256_set1_ps(s.axis.x), ay = _mm256_set1_ps(s.axis.y), az = _mm256_set1_ps(s.axis.z);
    const __m256 four = _mm256_set1_ps(4.0f), tMax = _mm256_set1_ps(4.0f - 0.00001f);
    const __m256 c255 = _mm256_set1_ps(255.0f), half = _mm256_set1_ps(0.5f);
    UInt32 table[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 5; ++k)
        std::memcpy(&table[k], &s.colors[k], 4);
    const __m256i colors = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(table));
    const __m256i byteMask = _mm256_set1_epi32(0x00FF00FF), highMask = _mm256_set1_epi32(int(0xFF00FF00u));
    const __m256i one = _mm256_set1_epi32(1);
    const float inf = std::numeric_limits<float>::infinity();
    const __m256 posInf = _mm256_set1_ps(inf), negInf = _mm256_set1_ps(-inf);
    __m256 loX = posInf, loY = posInf, loZ = posInf, hiX = negInf, hiY = negInf, hiZ = negInf;

    size_t i = 0;
    while (i < count)
    {
        if (count - i < 8)
        {
            Particle& p = ps[i];
            p.energy -= energyStep;
            if (!(p.energy > 0.0f))
            {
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
        __m256 av = LoadChunk(q, 0, 2), en = LoadChunk(q, 1, 2), se = LoadChunk(q, 2, 2),
               col = LoadChunk(q, 3, 2);
        Transpose4(av, en, se, col);
        en = _mm256_sub_ps(en, sub);
        const int alive = _mm256_movemask_ps(_mm256_cmp_ps(en, zero, _CMP_GT_OQ));
        if (alive != 0xFF)
        {
            // The first dead particle takes the last one's place (one by one, those before it are done
            // first, which changes nothing for it); the group is looked at again.
            ps[i + size_t(__builtin_ctz(unsigned(~alive)))] = ps[count - 1];
            --count;
            continue;
        }
        __m256 px = LoadChunk(q, 0, 0), py = LoadChunk(q, 1, 0), pz = LoadChunk(q, 2, 0),
               vx = LoadChunk(q, 3, 0);
        Transpose4(px, py, pz, vx);
        __m256 vy = LoadChunk(q, 0, 1), vz = LoadChunk(q, 1, 1), sz = LoadChunk(q, 2, 1),
               rot = LoadChunk(q, 3, 1);
        Transpose4(vy, vz, sz, rot);

        if (s.animateColor)
        {
            __m256 t = _mm256_div_ps(_mm256_mul_ps(en, four), se);
            t = _mm256_min_ps(t, tMax);
            t = _mm256_max_ps(t, zero);
            const __m256i k = _mm256_cvttps_epi32(t);
            const __m256i w = _mm256_cvttps_epi32(
                _mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(t, _mm256_cvtepi32_ps(k)), c255), half));
            const __m256i c0 = _mm256_permutevar8x32_epi32(colors, k);
            const __m256i c1 = _mm256_permutevar8x32_epi32(colors, _mm256_add_epi32(k, one));
            // Per channel (256·c0 + w·(c1 − c0)) / 256: the sum lies in [0, 65280], so 16-bit lanes hold it.
            const __m256i w2 = _mm256_or_si256(w, _mm256_slli_epi32(w, 16));
            const __m256i rb0 = _mm256_and_si256(c0, byteMask), rb1 = _mm256_and_si256(c1, byteMask);
            const __m256i ga0 = _mm256_and_si256(_mm256_srli_epi32(c0, 8), byteMask);
            const __m256i ga1 = _mm256_and_si256(_mm256_srli_epi32(c1, 8), byteMask);
            const __m256i rb = _mm256_add_epi16(_mm256_slli_epi16(rb0, 8),
                                                _mm256_mullo_epi16(w2, _mm256_sub_epi16(rb1, rb0)));
            const __m256i ga = _mm256_add_epi16(_mm256_slli_epi16(ga0, 8),
                                                _mm256_mullo_epi16(w2, _mm256_sub_epi16(ga1, ga0)));
            col = _mm256_castsi256_ps(
                _mm256_or_si256(_mm256_srli_epi16(rb, 8), _mm256_and_si256(ga, highMask)));
        }
        vx = _mm256_add_ps(_mm256_mul_ps(vx, damping), fx);
        vy = _mm256_add_ps(_mm256_mul_ps(vy, damping), fy);
        vz = _mm256_add_ps(_mm256_mul_ps(vz, damping), fz);
        if (draws)
        {
            vx = _mm256_add_ps(vx, _mm256_loadu_ps(draws + i));
            vy = _mm256_add_ps(vy, _mm256_loadu_ps(draws + stride + i));
            vz = _mm256_add_ps(vz, _mm256_loadu_ps(draws + 2 * stride + i));
        }
        else
        {
            vx = _mm256_add_ps(vx, zero);
            vy = _mm256_add_ps(vy, zero);
            vz = _mm256_add_ps(vz, zero);
        }
        const __m256 cx = _mm256_sub_ps(_mm256_mul_ps(ay, vz), _mm256_mul_ps(az, vy));
        const __m256 cy = _mm256_sub_ps(_mm256_mul_ps(az, vx), _mm256_mul_ps(ax, vz));
        const __m256 cz = _mm256_sub_ps(_mm256_mul_ps(ax, vy), _mm256_mul_ps(ay, vx));
        vx = _mm256_add_ps(vx, cx);
        vy = _mm256_add_ps(vy, cy);
        vz = _mm256_add_ps(vz, cz);
        px = _mm256_add_ps(px, _mm256_mul_ps(vx, dt));
        py = _mm256_add_ps(py, _mm256_mul_ps(vy, dt));
        pz = _mm256_add_ps(pz, _mm256_mul_ps(vz, dt));
        sz = _mm256_mul_ps(sz, growth);
        rot = _mm256_add_ps(rot, _mm256_mul_ps(av, dt));
        loX = _mm256_min_ps(px, loX);
        loY = _mm256_min_ps(py, loY);
        loZ = _mm256_min_ps(pz, loZ);
        hiX = _mm256_max_ps(px, hiX);
        hiY = _mm256_max_ps(py, hiY);
        hiZ = _mm256_max_ps(pz, hiZ);
        Transpose4(px, py, pz, vx);
        Transpose4(vy, vz, sz, rot);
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

    const __m256 lanesLo[3] = {HorizontalMinOrMax(loX, false), HorizontalMinOrMax(loY, false),
                               HorizontalMinOrMax(loZ, false)};
    const __m256 lanesHi[3] = {HorizontalMinOrMax(hiX, true), HorizontalMinOrMax(hiY, true),
                               HorizontalMinOrMax(hiZ, true)};
    for (int axis = 0; axis < 3; ++axis)
    {
        const float l = _mm256_cvtss_f32(lanesLo[axis]), h = _mm256_cvtss_f32(lanesHi[axis]);
        lo[axis] = l < lo[axis] ? l : lo[axis];
        hi[axis] = hi[axis] < h ? h : hi[axis];
    }
    return count;
}

// Corners of one billboard vertex by vertex from (x − h, x + h, y + h, y − h, z, colour, 0, 1): position,
// normal (0, 0, 1), colour, uv; 36 floats, as four groups of eight and one of four.
VANTLE_AVX2 inline void StoreBillboard(float* o, __m256 q, const __m256i* index)
{
    for (int k = 0; k < 4; ++k)
        Store2(o + 8 * k, o + 8 * k + 4, _mm256_permutevar8x32_ps(q, index[k]));
    _mm_storeu_ps(o + 32, _mm256_castps256_ps128(_mm256_permutevar8x32_ps(q, index[4])));
}

VANTLE_AVX2 size_t BillboardsEightWide(const Particle* ps, size_t first, size_t count, const Matrix4x4f& m,
                                       float sizeScale, float sizeOffset, LegacyParticleVertex* vertices)
{
    const float* mm = m.GetPtr();
    const __m256 m0 = _mm256_set1_ps(mm[0]), m4 = _mm256_set1_ps(mm[4]), m8 = _mm256_set1_ps(mm[8]),
                 m12 = _mm256_set1_ps(mm[12]);
    const __m256 m1 = _mm256_set1_ps(mm[1]), m5 = _mm256_set1_ps(mm[5]), m9 = _mm256_set1_ps(mm[9]),
                 m13 = _mm256_set1_ps(mm[13]);
    const __m256 m2 = _mm256_set1_ps(mm[2]), m6 = _mm256_set1_ps(mm[6]), m10 = _mm256_set1_ps(mm[10]),
                 m14 = _mm256_set1_ps(mm[14]);
    const __m256 scale = _mm256_set1_ps(sizeScale), offset = _mm256_set1_ps(sizeOffset);
    const __m256 half = _mm256_set1_ps(0.5f), zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
    // Lanes 0 x − h, 1 x + h, 2 y + h, 3 y − h, 4 z, 5 colour, 6 zero, 7 one.
    const __m256i index[5] = {
        _mm256_setr_epi32(0, 2, 4, 6, 6, 7, 5, 6), _mm256_setr_epi32(7, 1, 2, 4, 6, 6, 7, 5),
        _mm256_setr_epi32(7, 7, 1, 3, 4, 6, 6, 7), _mm256_setr_epi32(5, 7, 6, 0, 3, 4, 6, 6),
        _mm256_setr_epi32(7, 5, 6, 6, 7, 5, 6, 6)};
    size_t i = first;
    for (; i + 8 <= count; i += 8)
    {
        const float* q = reinterpret_cast<const float*>(ps + i);
        const __m256 b0 = LoadChunk(q, 0, 1), b1 = LoadChunk(q, 1, 1), b2 = LoadChunk(q, 2, 1),
                     b3 = LoadChunk(q, 3, 1);
        const __m256 b01 = _mm256_unpackhi_ps(b0, b1), b23 = _mm256_unpackhi_ps(b2, b3);
        const __m256 size = _mm256_shuffle_ps(b01, b23, _MM_SHUFFLE(1, 0, 1, 0));
        const __m256 rotation = _mm256_shuffle_ps(b01, b23, _MM_SHUFFLE(3, 2, 3, 2));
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
        const __m256 limit = _mm256_add_ps(_mm256_mul_ps(scale, vz), offset);
        const __m256 h = _mm256_mul_ps(_mm256_min_ps(limit, size), half);

        // Rows (x − h, x + h, y + h, y − h, z, colour, 0, 1) turned into one vector per particle.
        const __m256 r0 = _mm256_sub_ps(vx, h), r1 = _mm256_add_ps(vx, h), r2 = _mm256_add_ps(vy, h),
                     r3 = _mm256_sub_ps(vy, h);
        const __m256 t0 = _mm256_unpacklo_ps(r0, r1), t1 = _mm256_unpackhi_ps(r0, r1);
        const __m256 t2 = _mm256_unpacklo_ps(r2, r3), t3 = _mm256_unpackhi_ps(r2, r3);
        const __m256 t4 = _mm256_unpacklo_ps(vz, color), t5 = _mm256_unpackhi_ps(vz, color);
        const __m256 t6 = _mm256_unpacklo_ps(zero, one);
        const __m256 u0 = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
        const __m256 u1 = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
        const __m256 u2 = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
        const __m256 u3 = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
        const __m256 u4 = _mm256_shuffle_ps(t4, t6, _MM_SHUFFLE(1, 0, 1, 0));
        const __m256 u5 = _mm256_shuffle_ps(t4, t6, _MM_SHUFFLE(3, 2, 3, 2));
        const __m256 u6 = _mm256_shuffle_ps(t5, t6, _MM_SHUFFLE(1, 0, 1, 0));
        const __m256 u7 = _mm256_shuffle_ps(t5, t6, _MM_SHUFFLE(3, 2, 3, 2));
        float* o = reinterpret_cast<float*>(vertices + 4 * i);
        StoreBillboard(o + 0 * 36, _mm256_permute2f128_ps(u0, u4, 0x20), index);
        StoreBillboard(o + 1 * 36, _mm256_permute2f128_ps(u1, u5, 0x20), index);
        StoreBillboard(o + 2 * 36, _mm256_permute2f128_ps(u2, u6, 0x20), index);
        StoreBillboard(o + 3 * 36, _mm256_permute2f128_ps(u3, u7, 0x20), index);
        StoreBillboard(o + 4 * 36, _mm256_permute2f128_ps(u0, u4, 0x31), index);
        StoreBillboard(o + 5 * 36, _mm256_permute2f128_ps(u1, u5, 0x31), index);
        StoreBillboard(o + 6 * 36, _mm256_permute2f128_ps(u2, u6, 0x31), index);
        StoreBillboard(o + 7 * 36, _mm256_permute2f128_ps(u3, u7, 0x31), index);
    }
    return i;
}
} // namespace

bool LegacyParticleWidePaths()
{
    return WidePathsFlag();
}

void SetLegacyParticleWidePaths(bool on)
{
    WidePathsFlag() = on && __builtin_cpu_supports("avx2");
}

void AnimateLegacyParticles(ParticleArray& particles, const LegacyAnimatorStep& step, RandomGenerator& random,
                            Vector3f& lo, Vector3f& hi)
{
    if (!WidePathsFlag())
    {
        AnimateOneByOne(particles, step, random, lo, hi);
        return;
    }
    const Vector3f lo0 = lo, hi0 = hi;
    const Vector3f& r = step.random;
    size_t count = particles.size();
    if (r.x == 0.0f && r.y == 0.0f && r.z == 0.0f)
    {
        // Each draw gives +0 whatever the generator says: it only moves on, three draws per survivor.
        count = AnimateEightWide(particles.data(), count, step, nullptr, 0, step.deltaTime, lo, hi);
        random.Skip(3 * uint64_t(count));
    }
    else
    {
        // Aged first, so that the survivors' draws are known, then made in their order.
        size_t i = 0;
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
        static dynamic_array<float> draws(kMemParticles);
        draws.resize(3 * count);
        float* d = draws.data();
        for (size_t j = 0; j < count; ++j)
        {
            d[j] = random.RangeFloat(-r.x, r.x);
            d[count + j] = random.RangeFloat(-r.y, r.y);
            d[2 * count + j] = random.RangeFloat(-r.z, r.z);
        }
        AnimateEightWide(particles.data(), count, step, d, count, 0.0f, lo, hi);
    }
    particles.resize(count);
    KeepFirstZeros(particles.data(), count, lo0, hi0, lo, hi);
}

size_t BuildLegacyBillboards(const Particle* particles, size_t first, size_t count, const Matrix4x4f& toView,
                             float sizeScale, float sizeOffset, LegacyParticleVertex* out)
{
    if (!WidePathsFlag())
        return first;
    return BillboardsEightWide(particles, first, count, toView, sizeScale, sizeOffset, out);
}
