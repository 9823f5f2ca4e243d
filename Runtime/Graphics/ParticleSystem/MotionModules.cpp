#include "Runtime/Graphics/ParticleSystem/ParticleSystemModules.h"
#include <cmath>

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

float EvaluateOverLifetime(const MinMaxCurve& curve, const ParticleSystemParticles& ps, size_t i, float t)
{
    return curve.isOptimized ? curve.EvaluatePolynomials(t, ps.randomValue[i])
                             : curve.EvaluateCurves(t, ps.randomValue[i]);
}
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
        for (size_t i = first; i < count; ++i)
            ps.animatedVelocity[i] = ps.animatedVelocity[i] + u;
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
        for (size_t i = first; i < count; ++i)
        {
            if (m_RandomizePerFrame)
            {
                Random01(m_Random);
                Random01(m_Random);
                Random01(m_Random);
            }
            ps.velocity[i] = ps.velocity[i] + step;
        }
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
    for (size_t i = first; i < count; ++i)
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

void RotationModule::Update(ParticleSystemParticles& ps, size_t first, size_t count) const
{
    for (size_t i = first; i < count; ++i)
        ps.angularVelocity[i] += EvaluateOverLifetime(m_Curve, ps, i, ParticleNormalizedAge(ps, i));
}

void RotationBySpeedModule::CheckConsistency()
{
    m_Range.y = ClampAtLeast(m_Range.y, m_Range.x + 0.001f);
}

void RotationBySpeedModule::Update(ParticleSystemParticles& ps, size_t first, size_t count) const
{
    const float k = 1.0f / (m_Range.y - m_Range.x);
    for (size_t i = first; i < count; ++i)
    {
        const float s = Magnitude(ps.velocity[i] + ps.animatedVelocity[i]);
        const float t = ClampBetween(k * s - m_Range.x * k, 0.0f, 1.0f);
        ps.angularVelocity[i] += EvaluateOverLifetime(m_Curve, ps, i, t);
    }
}
