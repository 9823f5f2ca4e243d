#include "Runtime/Graphics/ParticleSystem/ParticleSystemModules.h"
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// The matrix that takes the module's values into the simulation space; false when none is needed.
bool ChooseSimulationMatrix(Matrix4x4f& m, bool simulateInWorld, bool valuesInWorld,
                            const Matrix4x4f& localToWorld)
{
    if (simulateInWorld == valuesInWorld)
    {
        m.SetIdentity();
        return false;
    }
    if (simulateInWorld)
        m = localToWorld;
    else
        Matrix4x4f::InvertGeneral3D(localToWorld, m);
    return true;
}

float DampenedClamp(float v, float limit, float dampen)
{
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
    return curve.minMaxState == kMMCTwoCurves || curve.minMaxState == kMMCTwoConstants;
}

// What three curves evaluated together need of a particle: its age, the random draws of its triple.
struct CurveInputs
{
    CurveInputs(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z)
        : age(!IsScalar(x) && x.minMaxState != kMMCTwoConstants), draws(UsesRandom(y) || UsesRandom(z))
    {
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
    if (first >= count)
        return;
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

#if defined(__SSE2__)
// Four particles at a time with the scalar code's operations in its order: square roots, divisions and
// the rest are correctly rounded in both forms, so every lane gives the scalar result bit for bit.
inline __m128 Select(__m128 mask, __m128 a, __m128 b)
{
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

// A polynomial curve's split and coefficients in registers.
struct Polynomial4
{
    explicit Polynomial4(const PolynomialCurve& c) : split(_mm_set1_ps(c.splitTime))
    {
        for (int k = 0; k < 4; ++k)
        {
            s0[k] = _mm_set1_ps(c.segment0[k]);
            s1[k] = _mm_set1_ps(c.segment1[k]);
        }
    }
    // PolynomialCurve::Evaluate.
    __m128 Evaluate(__m128 t) const
    {
        const __m128 second = _mm_cmpgt_ps(t, split);
        t = _mm_sub_ps(t, _mm_and_ps(second, split));
        __m128 r = Select(second, s1[0], s0[0]);
        r = _mm_add_ps(_mm_mul_ps(r, t), Select(second, s1[1], s0[1]));
        r = _mm_add_ps(_mm_mul_ps(r, t), Select(second, s1[2], s0[2]));
        return _mm_add_ps(_mm_mul_ps(r, t), Select(second, s1[3], s0[3]));
    }
    __m128 split;
    __m128 s0[4], s1[4];
};

// MinMaxCurve::EvaluatePolynomials.
struct MinMaxPolynomials4
{
    explicit MinMaxPolynomials4(const MinMaxCurve& curve) : max(curve.maxPolyCurve), min(curve.minPolyCurve)
    {
    }
    __m128 Evaluate(__m128 t, __m128 random) const
    {
        const __m128 hi = _mm_mul_ps(max.Evaluate(t), random);
        const __m128 lo = _mm_mul_ps(min.Evaluate(t), _mm_sub_ps(_mm_set1_ps(1.0f), random));
        return _mm_add_ps(hi, lo);
    }
    Polynomial4 max, min;
};

// ParticleNormalizedAge.
inline __m128 NormalizedAge4(const ParticleSystemParticles& ps, size_t i)
{
    const __m128 start = _mm_loadu_ps(&ps.startLifetime[i]);
    return _mm_div_ps(_mm_sub_ps(start, _mm_loadu_ps(&ps.lifetime[i])), start);
}

struct Vector3f4
{
    __m128 x, y, z;
};

// Channel values of particles i..i+3, x, y and z apart: twelve floats a0..a3 b0..b3 c0..c3 hold
// x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3.
inline Vector3f4 Load4(const dynamic_array<Vector3f>& channel, size_t i)
{
    const float* f = &channel[i].x;
    const __m128 a = _mm_loadu_ps(f), b = _mm_loadu_ps(f + 4), c = _mm_loadu_ps(f + 8);
    const __m128 b2c1 = _mm_shuffle_ps(b, c, _MM_SHUFFLE(1, 1, 2, 2));
    const __m128 x = _mm_shuffle_ps(a, b2c1, _MM_SHUFFLE(2, 0, 3, 0));
    const __m128 a1b0 = _mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 1, 1));
    const __m128 b3c2 = _mm_shuffle_ps(b, c, _MM_SHUFFLE(2, 2, 3, 3));
    const __m128 y = _mm_shuffle_ps(a1b0, b3c2, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 a2b1 = _mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 1, 2, 2));
    const __m128 c0c3 = _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 0, 0));
    const __m128 z = _mm_shuffle_ps(a2b1, c0c3, _MM_SHUFFLE(2, 0, 2, 0));
    return {x, y, z};
}

inline void Store4(dynamic_array<Vector3f>& channel, size_t i, const Vector3f4& v)
{
    float* f = &channel[i].x;
    const __m128 x0y0x1y1 = _mm_unpacklo_ps(v.x, v.y);
    const __m128 z0x1 = _mm_shuffle_ps(v.z, v.x, _MM_SHUFFLE(1, 1, 0, 0));
    _mm_storeu_ps(f, _mm_shuffle_ps(x0y0x1y1, z0x1, _MM_SHUFFLE(2, 0, 1, 0)));
    const __m128 y1z1 = _mm_shuffle_ps(v.y, v.z, _MM_SHUFFLE(1, 1, 1, 1));
    const __m128 x2y2 = _mm_shuffle_ps(v.x, v.y, _MM_SHUFFLE(2, 2, 2, 2));
    _mm_storeu_ps(f + 4, _mm_shuffle_ps(y1z1, x2y2, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128 z2x3 = _mm_shuffle_ps(v.z, v.x, _MM_SHUFFLE(3, 3, 2, 2));
    const __m128 y3z3 = _mm_shuffle_ps(v.y, v.z, _MM_SHUFFLE(3, 3, 3, 3));
    _mm_storeu_ps(f + 8, _mm_shuffle_ps(z2x3, y3z3, _MM_SHUFFLE(2, 0, 2, 0)));
}

inline Vector3f4 Add4(const Vector3f4& a, const Vector3f4& b)
{
    return {_mm_add_ps(a.x, b.x), _mm_add_ps(a.y, b.y), _mm_add_ps(a.z, b.z)};
}

// Magnitude: the square root of x·x + y·y + z·z, summed left to right.
inline __m128 Magnitude4(const Vector3f4& v)
{
    const __m128 dot =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(v.x, v.x), _mm_mul_ps(v.y, v.y)), _mm_mul_ps(v.z, v.z));
    return _mm_sqrt_ps(dot);
}

const __m128 kSignBit = _mm_set1_ps(-0.0f);
#endif
} // namespace

void VelocityModule::Update(const ParticleSystemSettings& settings, const ParticlePlaybackState& state,
                            ParticleSystemParticles& ps, size_t first, size_t count) const
{
    Matrix4x4f m;
    const bool convert =
        ChooseSimulationMatrix(m, !settings.moveWithTransform, m_InWorldSpace, state.localToWorld);
    if (IsScalar(m_X) && IsScalar(m_Y) && IsScalar(m_Z))
    {
        // The same value for every particle.
        Vector3f u(m_X.scalar, m_Y.scalar, m_Z.scalar);
        if (convert)
            u = m.MultiplyVector3(u);
        AddToChannel(ps.animatedVelocity, first, count, u);
        return;
    }
    const CurveInputs needs(m_X, m_Y, m_Z);
    for (size_t i = first; i < count; ++i)
    {
        float r[3];
        needs.RandomTriple(ps.randomValue[i], r);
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
    Matrix4x4f m;
    const bool convert =
        ChooseSimulationMatrix(m, !settings.moveWithTransform, m_InWorldSpace, state.localToWorld);
    if (IsScalar(m_X) && IsScalar(m_Y) && IsScalar(m_Z))
    {
        // Constant curves take no random values, so per-frame draws change nothing but the generator.
        Vector3f f(m_X.scalar, m_Y.scalar, m_Z.scalar);
        if (convert)
            f = m.MultiplyVector3(f);
        const Vector3f step = f * dt;
        if (m_RandomizePerFrame)
            for (size_t i = first; i < count; ++i)
            {
                Random01(m_Random);
                Random01(m_Random);
                Random01(m_Random);
            }
        AddToChannel(ps.velocity, first, count, step);
        return;
    }
    const CurveInputs needs(m_X, m_Y, m_Z);
    for (size_t i = first; i < count; ++i)
    {
        float r[3];
        if (m_RandomizePerFrame)
        {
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
        ps.velocity[i] = ps.velocity[i] + f * dt;
    }
}

void ClampVelocityModule::CheckConsistency()
{
    m_Dampen = ClampBetween(m_Dampen, 0.0f, 1.0f);
    for (MinMaxCurve* curve : {&m_X, &m_Y, &m_Z, &m_Magnitude})
    {
        curve->scalar = ClampAtLeast(curve->scalar, 0.0f);
        curve->BuildCurves();
    }
}

void ClampVelocityModule::Update(ParticleSystemParticles& ps, size_t first, size_t count) const
{
    const CurveInputs separate(m_X, m_Y, m_Z);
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
            ps.velocity[i] = clamped - ps.animatedVelocity[i];
        }
        else
        {
            const float limit = EvaluateOverLifetime(m_Magnitude, ps, i, t);
            const float s = DampenedClamp(Magnitude(u), limit, m_Dampen);
            ps.velocity[i] = NormalizeSafe(u) * s - ps.animatedVelocity[i];
        }
    }
}

size_t ClampVelocityModule::UpdateFourAtATime(ParticleSystemParticles& ps, size_t first, size_t count) const
{
#if defined(__SSE2__)
    if (m_SeparateAxis || !m_Magnitude.isOptimized)
        return first;
    const __m128 keep = _mm_set1_ps(1.0f - m_Dampen);
    const __m128 zero = _mm_setzero_ps();
    const __m128 minLength = _mm_set1_ps(0.00001f);
    const MinMaxPolynomials4 magnitudeCurve(m_Magnitude);
    size_t i = first;
    for (; i + 4 <= count; i += 4)
    {
        const __m128 t = NormalizedAge4(ps, i);
        const Vector3f4 av = Load4(ps.animatedVelocity, i);
        const Vector3f4 u = Add4(Load4(ps.velocity, i), av);
        const __m128 limit = magnitudeCurve.Evaluate(t, _mm_loadu_ps(&ps.randomValue[i]));
        // DampenedClamp(Magnitude(u), limit, dampen)
        const __m128 length = Magnitude4(u);
        const __m128 a = _mm_andnot_ps(kSignBit, length);
        const __m128 over = _mm_add_ps(limit, _mm_mul_ps(_mm_sub_ps(a, limit), keep));
        const __m128 magnitude = Select(_mm_cmpgt_ps(a, limit), over, a);
        const __m128 s = Select(_mm_cmplt_ps(length, zero), _mm_xor_ps(magnitude, kSignBit), magnitude);
        // NormalizeSafe(u) * s - animatedVelocity
        const __m128 normalize = _mm_cmpgt_ps(length, minLength);
        const Vector3f4 v = {_mm_sub_ps(_mm_mul_ps(_mm_and_ps(normalize, _mm_div_ps(u.x, length)), s), av.x),
                             _mm_sub_ps(_mm_mul_ps(_mm_and_ps(normalize, _mm_div_ps(u.y, length)), s), av.y),
                             _mm_sub_ps(_mm_mul_ps(_mm_and_ps(normalize, _mm_div_ps(u.z, length)), s), av.z)};
        Store4(ps.velocity, i, v);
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
        const MinMaxPolynomials4 curve(m_Curve);
        for (; i + 4 <= count; i += 4)
        {
            const __m128 add = curve.Evaluate(NormalizedAge4(ps, i), _mm_loadu_ps(&ps.randomValue[i]));
            _mm_storeu_ps(&ps.angularVelocity[i], _mm_add_ps(_mm_loadu_ps(&ps.angularVelocity[i]), add));
        }
    }
#endif
    for (; i < count; ++i)
        ps.angularVelocity[i] += EvaluateOverLifetime(m_Curve, ps, i, ParticleNormalizedAge(ps, i));
}

void RotationBySpeedModule::CheckConsistency()
{
    m_Range.y = ClampAtLeast(m_Range.y, m_Range.x + 0.001f);
}

void RotationBySpeedModule::Update(ParticleSystemParticles& ps, size_t first, size_t count) const
{
    const float k = 1.0f / (m_Range.y - m_Range.x);
    size_t i = first;
#if defined(__SSE2__)
    if (m_Curve.isOptimized)
    {
        const __m128 scale = _mm_set1_ps(k), offset = _mm_set1_ps(m_Range.x * k);
        const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
        const MinMaxPolynomials4 curve(m_Curve);
        for (; i + 4 <= count; i += 4)
        {
            const __m128 s = Magnitude4(Add4(Load4(ps.velocity, i), Load4(ps.animatedVelocity, i)));
            // ClampBetween(k·s − x·k, 0, 1): a NaN takes the lower bound
            __m128 t = _mm_sub_ps(_mm_mul_ps(scale, s), offset);
            t = Select(_mm_cmpge_ps(t, zero), t, zero);
            t = Select(_mm_cmple_ps(t, one), t, one);
            const __m128 add = curve.Evaluate(t, _mm_loadu_ps(&ps.randomValue[i]));
            _mm_storeu_ps(&ps.angularVelocity[i], _mm_add_ps(_mm_loadu_ps(&ps.angularVelocity[i]), add));
        }
    }
#endif
    for (; i < count; ++i)
    {
        const float s = Magnitude(ps.velocity[i] + ps.animatedVelocity[i]);
        const float t = ClampBetween(k * s - m_Range.x * k, 0.0f, 1.0f);
        ps.angularVelocity[i] += EvaluateOverLifetime(m_Curve, ps, i, t);
    }
}
