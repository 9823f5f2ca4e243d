/*
 * Gives new particles their starting state, applies gravity to live ones and works out how many
 * particles a step emits. Emit turns a time span or a travelled distance into a particle count,
 * carrying the fraction over in the caller's EmissionState. Start then fills the channels from
 * index first to the end, drawing one random number per particle from the module's generator,
 * which ResetSeed seeds. The gravity update adds to velocity and zeroes the per-step channels, so
 * it has to come before the modules that write those. CheckConsistency clamps parameters and
 * rebuilds the curve forms after they change.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModules.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

ParticleSystemServices& GetParticleSystemServices()
{
    // One instance shared by all callers and handed out by mutable reference, so a function set
    // here takes effect from the next GetGravity call.
    static ParticleSystemServices services;
    return services;
}

// The result depends on randomValue alone, so a particle gets the same three numbers at every call
// and the extra two need no storage.
void GetParticleRandomTriple(float randomValue, float out[3])
{
    UInt32 bits;
    std::memcpy(&bits, &randomValue, sizeof(bits));
    RandomGenerator random(bits);
    out[0] = randomValue;
    out[1] = Random01(random);
    out[2] = Random01(random);
}

InitialModule::InitialModule()
    : ParticleSystemModule(true), m_GravityModifier(0.0f), m_InheritVelocity(0.0f), m_MaxNumParticles(1000),
      m_Random(0)
{
}

void InitialModule::CheckConsistency()
{
    // The clamp covers the constant only; a curve can still evaluate below zero, which Start
    // catches for each particle.
    m_Lifetime.scalar = ClampAtLeast(m_Lifetime.scalar, 0.05f);
    m_Lifetime.BuildCurves();
    m_Size.scalar = ClampAtLeast(m_Size.scalar, 0.0f);
    m_Size.BuildCurves();
    if (m_MaxNumParticles < 0)
        m_MaxNumParticles = 0;
}

void InitialModule::ResetSeed(const ParticleSystemSettings& settings)
{
    // Main thread only: systems without a seed of their own take the next counter value.
    static UInt32 s_SeedCounter = 0;
    UInt32 seed = settings.randomSeed;
    // Zero means no seed was set. The increment comes first, so the counter hands out 1, then 2,
    // and each reset of such a system starts a different sequence.
    if (seed == 0)
        seed = ++s_SeedCounter;
    m_Random.SetSeed(seed);
}

void InitialModule::Start(const ParticleSystemSettings& settings, const ParticlePlaybackState&,
                          ParticleSystemParticles& ps, const Matrix4x4f& emitter, size_t first, float time)
{
    const float t = time / settings.lengthInSec;
    const Vector3f p = emitter.GetPosition();
    // The emitter's z axis, with any scale of the matrix left in. It is stored as the starting
    // velocity; m_Speed is not applied here.
    const Vector3f d = emitter.MultiplyVector3(Vector3f::zAxis);
    const size_t count = ps.GetCount();
    // Constants do not change with the particle's draw: evaluated once.
    const bool constantColor = m_Color.minMaxState == kMMGColor;
    // Used only when the colour is constant; otherwise the loop evaluates the colour again with
    // each particle's own draw.
    const ColorRGBA32 color0 = m_Color.EvaluateColor32(t, 0.0f);
    auto evaluate = [t](const MinMaxCurve& curve, float r)
    { return curve.minMaxState == kMMCScalar ? curve.scalar : curve.Evaluate(t, r); };
    if (first >= count)
        return;
    // Constants for every particle: the draws in one loop, the channels filled.
    if (constantColor && m_Size.minMaxState == kMMCScalar && m_Lifetime.minMaxState == kMMCScalar &&
        m_Rotation.minMaxState == kMMCScalar)
    {
        const size_t n = count - first;
        const float lifetime = ClampAtLeast(m_Lifetime.scalar, 0.0f);
        float* random = ps.randomValue.data() + first;
        // One draw per particle in index order, as in the general loop below, so both paths leave
        // the generator in the same state and store the same random values.
        for (size_t k = 0; k < n; ++k)
            random[k] = Random01(m_Random);
        std::fill_n(ps.position.data() + first, n, p);
        std::fill_n(ps.velocity.data() + first, n, d);
        std::fill_n(ps.animatedVelocity.data() + first, n, Vector3f::zero);
        std::fill_n(ps.lifetime.data() + first, n, lifetime);
        std::fill_n(ps.startLifetime.data() + first, n, lifetime);
        std::fill_n(ps.size.data() + first, n, ClampAtLeast(m_Size.scalar, 0.0f));
        std::fill_n(ps.rotation.data() + first, n, m_Rotation.scalar);
        std::fill_n(ps.angularVelocity.data() + first, n, 0.0f);
        std::fill_n(ps.color.data() + first, n, color0);
        if (ps.hasAxisOfRotation)
            std::fill_n(ps.axisOfRotation.data() + first, n, Vector3f::zAxis);
        if (ps.hasEmitAccumulator)
            std::fill_n(ps.emitAccumulator.data() + first, n, 0.0f);
        return;
    }
    for (size_t i = first; i < count; ++i)
    {
        // The same draw picks colour, size, lifetime and rotation, so these vary together: a
        // particle near the maximum of one range is near the maximum of the others.
        const float r = Random01(m_Random);
        const ColorRGBA32 color = constantColor ? color0 : m_Color.EvaluateColor32(t, r);
        const float size = ClampAtLeast(evaluate(m_Size, r), 0.0f);
        const float lifetime = ClampAtLeast(evaluate(m_Lifetime, r), 0.0f);
        const float rotation = evaluate(m_Rotation, r);
        ps.position[i] = p;
        ps.velocity[i] = d;
        ps.animatedVelocity[i] = Vector3f::zero;
        ps.lifetime[i] = lifetime;
        ps.startLifetime[i] = lifetime;
        ps.size[i] = size;
        ps.rotation[i] = rotation;
        ps.angularVelocity[i] = 0.0f;
        ps.color[i] = color;
        ps.randomValue[i] = r;
        if (ps.hasAxisOfRotation)
            ps.axisOfRotation[i] = Vector3f::zAxis;
        if (ps.hasEmitAccumulator)
            ps.emitAccumulator[i] = 0.0f;
    }
}

Vector3f InitialModule::GetGravity(const ParticleSystemSettings& settings,
                                   const ParticlePlaybackState& state) const
{
    const ParticleSystemServices& services = GetParticleSystemServices();
    Vector3f g =
        (services.getGravity ? services.getGravity() : Vector3f(0.0f, -9.81f, 0.0f)) * m_GravityModifier;
    // Velocities are then in the system's local space, so world gravity goes through the inverse
    // matrix. With a uniform scale of 2, (0, -9.81, 0) becomes (0, -4.905, 0).
    if (settings.moveWithTransform)
    {
        Matrix4x4f inverse;
        Matrix4x4f::InvertGeneral3D(state.localToWorld, inverse);
        g = inverse.MultiplyVector3(g);
    }
    return g;
}

void InitialModule::Update(const ParticleSystemSettings& settings, const ParticlePlaybackState& state,
                           ParticleSystemParticles& ps, size_t first, size_t count, float dt) const
{
    Update(GetGravity(settings, state), ps, first, count, dt);
}

void InitialModule::Update(const Vector3f& gravity, ParticleSystemParticles& ps, size_t first, size_t count,
                           float dt) const
{
    const Vector3f g = gravity * dt;
    if (first >= count)
        return;
    // Over the channels' floats, so the loops run in vector registers.
    const size_t n = count - first;
    // The loops below index three packed floats per vector, so they depend on Vector3f having no
    // padding, and __restrict promises that the channels do not overlap.
    float* __restrict v = &ps.velocity[first].x;
    float* __restrict av = &ps.animatedVelocity[first].x;
    float* __restrict w = ps.angularVelocity.data() + first;
    const float gx = g.x, gy = g.y, gz = g.z;
    for (size_t k = 0; k < n; ++k)
    {
        v[3 * k] = v[3 * k] + gx;
        v[3 * k + 1] = v[3 * k + 1] + gy;
        v[3 * k + 2] = v[3 * k + 2] + gz;
    }
    for (size_t k = 0; k < 3 * n; ++k)
        av[k] = 0.0f;
    for (size_t k = 0; k < n; ++k)
        w[k] = 0.0f;
}

EmissionModule::EmissionModule() : ParticleSystemModule(true) {}

void EmissionModule::CheckConsistency()
{
    m_Data.rate.scalar = ClampAtLeast(m_Data.rate.scalar, 0.0f);
    m_Data.rate.BuildCurves();
    // The burst arrays hold four.
    if (m_Data.burstCount > EmissionData::kMaxNumBursts)
        m_Data.burstCount = EmissionData::kMaxNumBursts;
    for (int i = 0; i < m_Data.burstCount; ++i)
        m_Data.burstTime[i] = ClampAtLeast(m_Data.burstTime[i], 0.0f);
}

float EmissionModule::EvaluateRate(const EmissionData& data, float length, float time, float multiplier)
{
    // The random factor 1 selects the maximum side, so a rate between two constants or curves does
    // not vary. A rate of 10 with a multiplier of 0.25 gives 2.5 particles.
    return multiplier * ClampAtLeast(data.rate.Evaluate(time / length, 1.0f), 0.0f);
}

int EmissionModule::CountBursts(const EmissionData& data, float from, float to)
{
    int count = 0;
    const int n = std::min<int>(data.burstCount, EmissionData::kMaxNumBursts);
    // The range includes from and excludes to, so a burst on the boundary of two consecutive steps
    // counts once.
    for (int i = 0; i < n; ++i)
        if (data.burstTime[i] >= from && data.burstTime[i] < to)
            count += data.burstParticleCount[i];
    return count;
}

void EmissionModule::Emit(EmissionState& e, int& count, int& rateCount, const EmissionData& data,
                          const Vector3f& v, float t0, float t1, float dt, float length)
{
    float amount = 0.0f;
    const bool overTime = data.type == EmissionData::kEmissionTypeTime;
    const float a = t0 > 0.0f ? t0 : 0.0f;
    const float b = t1 > 0.0f ? t1 : 0.0f;
    // By distance: dt times the speed is the path covered, so a rate of 2 at speed 3 over 0.5
    // seconds gives 3 particles.
    if (!overTime)
        amount = EvaluateRate(data, length, t1, dt) * Magnitude(v);
    else
    {
        float end = b;
        // Time has wrapped to a new loop, so the span is [a, length] plus [0, b]. With length 5, a
        // 4.75, b 0.25 and a constant rate of 10, each part adds 2.5, giving 5.
        if (a > b)
        {
            amount = EvaluateRate(data, length, b, b);
            end = length;
        }
        amount += EvaluateRate(data, length, end, end - a);
    }
    // The spacing of particles as a fraction of the step: an amount of 5 gives 0.2. The threshold
    // keeps a tiny or zero amount from dividing.
    e.interval = amount >= 0.0001f ? 1.0f / amount : 1.0f;
    e.accumulator += amount;
    // Whole particles; a rate beyond the int range cannot be emitted anyway.
    const float whole = std::trunc(e.accumulator);
    // The comparison comes before the cast because converting a float outside the int range is
    // undefined.
    count = whole < float(INT_MAX / 2) ? int(whole) : INT_MAX / 2;
    e.accumulator -= float(count);
    // Taken before bursts are added, so the caller can tell particles of the rate from those of
    // bursts.
    rateCount = count;
    if (overTime)
    {
        // The small addition to length lets a burst set exactly at the loop's end count in the
        // wrapping step, since the upper bound is excluded.
        long bursts = a > b ? long(CountBursts(data, 0.0f, b)) + CountBursts(data, a, length + 0.0001f)
                            : long(CountBursts(data, a, b));
        const long total = long(count) + bursts;
        count = total < INT_MAX / 2 ? int(total) : INT_MAX / 2;
    }
}
