/*
 * Scales each particle's color and size and computes its sheet frame, in arrays the caller
 * supplies with one slot per particle. Color and size are multiplied into what is already there,
 * so modules can stack, while the sheet frame is overwritten. Curves and gradients are read at the
 * normalized age or at the speed mapped to 0..1, together with the particle's randomValue.
 * CheckConsistency belongs before Update, because the speed mapping divides by the width of the
 * range.
 */
#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModules.h"
#include <cmath>

namespace
{
float EvaluateCurve(const MinMaxCurve& curve, float t, float random)
{
    return curve.isOptimized ? curve.EvaluatePolynomials(t, random) : curve.EvaluateCurves(t, random);
}

// (k, o) with t = o + k·speed.
void GetSpeedRangeFactors(const ParticleSpeedRange& range, float& k, float& o)
{
    // The range 2..6 gives k = 0.25 and o = -0.5, so a speed of 3 maps to 0.25. The two bounds
    // must differ.
    k = 1.0f / (range.y - range.x);
    o = -range.x * k;
}

float SpeedTime(const ParticleSystemParticles& ps, size_t i, float k, float o)
{
    const float s = Magnitude(ps.velocity[i] + ps.animatedVelocity[i]);
    return ClampBetween(o + k * s, 0.0f, 1.0f);
}
} // namespace

void ColorModule::Update(const ParticleSystemParticles& ps, ColorRGBA32* color) const
{
    const size_t count = ps.GetCount();
    for (size_t i = 0; i < count; ++i)
        color[i] = MultiplyColor32(
            color[i], m_Gradient.EvaluateColor32(ParticleNormalizedAge(ps, i), ps.randomValue[i]));
}

void ColorBySpeedModule::CheckConsistency()
{
    // Lowers x and leaves y alone: (5, 3) becomes (2.999, 3).
    m_Range.x = ClampAtMost(m_Range.x, m_Range.y - 0.001f);
}

void ColorBySpeedModule::Update(const ParticleSystemParticles& ps, ColorRGBA32* color) const
{
    float k, o;
    GetSpeedRangeFactors(m_Range, k, o);
    const size_t count = ps.GetCount();
    for (size_t i = 0; i < count; ++i)
        color[i] =
            MultiplyColor32(color[i], m_Gradient.EvaluateColor32(SpeedTime(ps, i, k, o), ps.randomValue[i]));
}

void SizeModule::Update(const ParticleSystemParticles& ps, float* size) const
{
    const size_t count = ps.GetCount();
    // A negative curve value counts as 0, so the factor cannot flip the sign of a size.
    for (size_t i = 0; i < count; ++i)
        size[i] *=
            ClampAtLeast(EvaluateCurve(m_Curve, ParticleNormalizedAge(ps, i), ps.randomValue[i]), 0.0f);
}

void SizeBySpeedModule::CheckConsistency()
{
    m_Range.x = ClampAtMost(m_Range.x, m_Range.y - 0.001f);
}

void SizeBySpeedModule::Update(const ParticleSystemParticles& ps, float* size) const
{
    float k, o;
    GetSpeedRangeFactors(m_Range, k, o);
    const size_t count = ps.GetCount();
    for (size_t i = 0; i < count; ++i)
        size[i] *= ClampAtLeast(EvaluateCurve(m_Curve, SpeedTime(ps, i, k, o), ps.randomValue[i]), 0.0f);
}

UVModule::UVModule()
    : ParticleSystemModule(false), m_TilesX(1), m_TilesY(1), m_AnimationType(0), m_RowIndex(0),
      m_Cycles(1.0f), m_RandomRow(true)
{
}

void UVModule::CheckConsistency()
{
    m_AnimationType = m_AnimationType < 0 ? 0 : (m_AnimationType > 1 ? 1 : m_AnimationType);
    m_TilesX = m_TilesX >= 1 ? m_TilesX : 1;
    m_TilesY = m_TilesY >= 1 ? m_TilesY : 1;
    m_Cycles = ClampAtLeast(std::trunc(m_Cycles), 1.0f);
    // Needs m_TilesY already raised to at least 1, or the upper bound could be negative.
    if (m_RowIndex < 0)
        m_RowIndex = 0;
    else if (m_RowIndex > m_TilesY - 1)
        m_RowIndex = m_TilesY - 1;
    m_Curve.scalar = ClampBetween(m_Curve.scalar, 0.0f, 1.0f);
    m_Curve.BuildCurves();
}

float UVModule::EvaluateFrame(const ParticleSystemParticles& ps, size_t i) const
{
    return m_Curve.Evaluate(ParticleNormalizedAge(ps, i), ps.randomValue[i]);
}

void UVModule::Update(const ParticleSystemParticles& ps, float* sheetFrame) const
{
    float a = 1.0f;
    float rows = 0.0f;
    const bool singleRow = m_AnimationType == 1;
    if (singleRow)
    {
        rows = float(m_TilesY);
        // Comes to 1 / m_TilesY, the share of the sheet that one row takes.
        a = float(m_TilesX) * (1.0f / (float(m_TilesX) * float(m_TilesY)));
    }
    const size_t count = ps.GetCount();
    for (size_t i = 0; i < count; ++i)
    {
        const float d = RepeatTime(m_Cycles * EvaluateFrame(ps, i), 1.0f);
        if (!singleRow)
            sheetFrame[i] = a * d;
        else
        {
            // With 4 rows a is 0.25, and a random value of 0.6 gives floor(2.4) = 2, so l, where
            // the row starts, is 0.5.
            const float l = m_RandomRow ? a * std::floor(rows * ps.randomValue[i])
                                        : a * std::floor((a * float(m_RowIndex)) * rows);
            // Blends from l to l + a as d goes from 0 to 1: l = 0.5, a = 0.25, d = 0.5 gives
            // 0.625.
            sheetFrame[i] = d * (a + l) + l * (1.0f - d);
        }
    }
}
