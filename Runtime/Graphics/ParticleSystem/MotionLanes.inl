// The motion passes over groups of kLanes particles, included once per vector width. The including file
// defines the lane type F and its operations (Set1, Zero, Load, Store, Add, Sub, Mul, Div, Sqrt, the
// compares, And, AndNot, Xor, Select, Deinterleave, Interleave). Every operation is the correctly rounded one
// of the particle-by-particle code, in its order, so each lane gives that code's bits.

struct V3
{
    F x, y, z;
};

// The x, y, z of kLanes consecutive Vector3f.
inline V3 Load3(const float* f)
{
    V3 v;
    Deinterleave(f, v.x, v.y, v.z);
    return v;
}

inline void Store3(float* f, const V3& v)
{
    Interleave(f, v.x, v.y, v.z);
}

inline V3 Add3(const V3& a, const V3& b)
{
    return {Add(a.x, b.x), Add(a.y, b.y), Add(a.z, b.z)};
}

// Magnitude: the square root of x·x + y·y + z·z, summed left to right.
inline F Magnitude3(const V3& v)
{
    return Sqrt(Add(Add(Mul(v.x, v.x), Mul(v.y, v.y)), Mul(v.z, v.z)));
}

// ParticleNormalizedAge.
inline F NormalizedAge(const float* startLifetime, const float* lifetime)
{
    const F start = Load(startLifetime);
    return Div(Sub(start, Load(lifetime)), start);
}

// The magnitude clamp's velocity: NormalizeSafe(u) · DampenedClamp(|u|, limit, dampen) − animated velocity,
// with keep = 1 − dampen.
inline V3 ClampedVelocity(const V3& u, const V3& av, F limit, F keep)
{
    const F zero = Zero();
    const F signBit = Set1(-0.0f);
    const F length = Magnitude3(u);
    const F a = AndNot(signBit, length);
    const F over = Add(limit, Mul(Sub(a, limit), keep));
    const F magnitude = Select(CmpGt(a, limit), over, a);
    const F s = Select(CmpLt(length, zero), Xor(magnitude, signBit), magnitude);
    const F normalize = CmpGt(length, Set1(0.00001f));
    return {Sub(Mul(And(normalize, Div(u.x, length)), s), av.x),
            Sub(Mul(And(normalize, Div(u.y, length)), s), av.y),
            Sub(Mul(And(normalize, Div(u.z, length)), s), av.z)};
}

// Rotation by speed's curve time ClampBetween(k·s − x·k, 0, 1) with offset = x·k: a NaN takes the lower
// bound.
inline F SpeedTime(F speed, F scale, F offset)
{
    const F zero = Zero(), one = Set1(1.0f);
    F t = Sub(Mul(scale, speed), offset);
    t = Select(CmpGe(t, zero), t, zero);
    return Select(CmpLe(t, one), t, one);
}

// PolynomialCurve::Evaluate.
struct Polynomial
{
    explicit Polynomial(const PolynomialCurve& c) : split(Set1(c.splitTime))
    {
        for (int k = 0; k < 4; ++k)
        {
            s0[k] = Set1(c.segment0[k]);
            s1[k] = Set1(c.segment1[k]);
        }
    }
    F Evaluate(F t) const
    {
        const F second = CmpGt(t, split);
        t = Sub(t, And(second, split));
        F r = Select(second, s1[0], s0[0]);
        r = Add(Mul(r, t), Select(second, s1[1], s0[1]));
        r = Add(Mul(r, t), Select(second, s1[2], s0[2]));
        return Add(Mul(r, t), Select(second, s1[3], s0[3]));
    }
    F split;
    F s0[4], s1[4];
};

// MinMaxCurve::EvaluatePolynomials; equal forms (every state but the two-curve ones) are evaluated once.
struct MinMaxPolynomials
{
    explicit MinMaxPolynomials(const MinMaxCurve& curve)
        : max(curve.maxPolyCurve), min(curve.minPolyCurve), same(SamePolynomials(curve))
    {
    }
    // A module that is off: never evaluated.
    explicit MinMaxPolynomials(const MinMaxCurve* curve) : MinMaxPolynomials(curve ? *curve : UnusedCurve())
    {
    }
    F Evaluate(F t, F random) const
    {
        const F upper = max.Evaluate(t);
        const F lower = same ? upper : min.Evaluate(t);
        return Add(Mul(upper, random), Mul(lower, Sub(Set1(1.0f), random)));
    }
    Polynomial max, min;
    bool same;
};

// n particles, a multiple of kLanes.
inline void MoveBlock(const ParticleMotionPlan& plan, const MotionBlock& b, size_t n)
{
    // Three registers hold the x, y, z pattern of kLanes particles' floats.
    F gravity[3], force[3], velocityAdd[3];
    {
        float g[3 * kLanes], f[3 * kLanes], u[3 * kLanes];
        for (int k = 0; k < 3 * kLanes; ++k)
        {
            g[k] = plan.gravityStep[k % 3];
            f[k] = plan.forceStep[k % 3];
            u[k] = plan.velocityAdd[k % 3];
        }
        for (int j = 0; j < 3; ++j)
        {
            gravity[j] = Load(g + j * kLanes);
            force[j] = Load(f + j * kLanes);
            velocityAdd[j] = Load(u + j * kLanes);
        }
    }
    const F zero = Zero();
    const F dt = Set1(plan.dt);

    // The initial module, constant velocity and constant force, over the floats.
    for (size_t k = 0; k < 3 * n; k += 3 * kLanes)
        for (int j = 0; j < 3; ++j)
        {
            const size_t at = k + size_t(j) * kLanes;
            F v = Add(Load(b.velocity + at), gravity[j]);
            if (plan.force)
                v = Add(v, force[j]);
            Store(b.velocity + at, v);
            Store(b.animatedVelocity + at, plan.velocity ? Add(zero, velocityAdd[j]) : zero);
        }

    // Rotation, the magnitude clamp and rotation by speed, particle by particle in lanes.
    const bool perParticle = plan.rotation || plan.clamp || plan.bySpeed;
    if (perParticle)
    {
        const MinMaxPolynomials rotation(plan.rotation);
        const MinMaxPolynomials clamp(plan.clamp);
        const MinMaxPolynomials bySpeed(plan.bySpeed);
        const F keep = Set1(1.0f - plan.clampDampen);
        const float k = 1.0f / (plan.bySpeedRange.y - plan.bySpeedRange.x);
        const F scale = Set1(k), offset = Set1(plan.bySpeedRange.x * k);
        for (size_t i = 0; i < n; i += kLanes)
        {
            const F random = Load(b.randomValue + i);
            const F age =
                plan.rotation || plan.clamp ? NormalizedAge(b.startLifetime + i, b.lifetime + i) : zero;
            F w = zero;
            if (plan.rotation)
                w = Add(w, rotation.Evaluate(age, random));
            if (plan.clamp || plan.bySpeed)
            {
                const V3 av = Load3(b.animatedVelocity + 3 * i);
                V3 v = Load3(b.velocity + 3 * i);
                if (plan.clamp)
                {
                    v = ClampedVelocity(Add3(v, av), av, clamp.Evaluate(age, random), keep);
                    Store3(b.velocity + 3 * i, v);
                }
                if (plan.bySpeed)
                    w = Add(w, bySpeed.Evaluate(SpeedTime(Magnitude3(Add3(v, av)), scale, offset), random));
            }
            Store(b.angularVelocity + i, w);
        }
    }

    // The integration: ages, positions by velocity + animated velocity, rotations.
    for (size_t k = 0; k < 3 * n; k += kLanes)
    {
        const F v = Add(Load(b.velocity + k), Load(b.animatedVelocity + k));
        Store(b.position + k, Add(Load(b.position + k), Mul(v, dt)));
    }
    for (size_t i = 0; i < n; i += kLanes)
    {
        Store(b.lifetime + i, Sub(Load(b.lifetime + i), dt));
        const F w = perParticle ? Load(b.angularVelocity + i) : zero;
        if (!perParticle)
            Store(b.angularVelocity + i, zero);
        Store(b.rotation + i, Add(Load(b.rotation + i), Mul(w, dt)));
    }
}
