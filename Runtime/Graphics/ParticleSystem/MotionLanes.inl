// The motion passes over groups of kLanes particles, included once per vector width. The including file
// defines the lane type F and its operations (Set1, Zero, Load, Store, Add, Sub, Mul, Div, Sqrt, the
// compares, And, AndNot, Xor, Select, AllSet, StoreMarks, Min, Max, Deinterleave, Interleave). Every operation is the
// correctly rounded one of the particle-by-particle code, in its order, so each lane gives that code's bits.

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

// Whether every lane's ParticleNormalizedAge is finite, judged without dividing: lifetimes of at most
// 2^32 in size over a start lifetime in [2^-32, 2^32] give ages of at most 2^65. False for others.
inline bool AgesFinite(const float* startLifetime, const float* lifetime)
{
    const F start = Load(startLifetime);
    const F big = Set1(4294967296.0f);
    const F ok = And(And(CmpGe(start, Set1(1.0f / 4294967296.0f)), CmpLe(start, big)),
                     CmpLe(AndNot(Set1(-0.0f), Load(lifetime)), big));
    return AllSet(ok);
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
    explicit Polynomial(const PolynomialCurve& c)
        : split(Set1(c.splitTime)), value(Set1(c.segment0[3])), constant(IsPolynomialConstant(c))
    {
        for (int k = 0; k < 4; ++k)
        {
            s0[k] = Set1(c.segment0[k]);
            s1[k] = Set1(c.segment1[k]);
        }
    }
    F Evaluate(F t) const
    {
        // ((0·t + 0)·t + 0)·t + d: d where t is finite, the NaN of 0·t where it is not.
        if (constant)
            return Add(Mul(t, Zero()), value);
        const F second = CmpGt(t, split);
        t = Sub(t, And(second, split));
        F r = Select(second, s1[0], s0[0]);
        r = Add(Mul(r, t), Select(second, s1[1], s0[1]));
        r = Add(Mul(r, t), Select(second, s1[2], s0[2]));
        return Add(Mul(r, t), Select(second, s1[3], s0[3]));
    }
    F split;
    F s0[4], s1[4];
    // A constant form's value, what Evaluate gives for any finite t.
    F value;
    bool constant;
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
    // Same: the caller knows both forms are equal (a template argument, so the second evaluation is not
    // computed and blended away).
    template <bool Same> F Evaluate(F t, F random) const
    {
        const F upper = max.Evaluate(t);
        const F lower = Same ? upper : min.Evaluate(t);
        return Add(Mul(upper, random), Mul(lower, Sub(Set1(1.0f), random)));
    }
    F Evaluate(F t, F random) const { return same ? Evaluate<true>(t, random) : Evaluate<false>(t, random); }
    // Evaluate at a finite t, for constant forms.
    F EvaluateConstant(F random) const
    {
        return Add(Mul(max.value, random), Mul(min.value, Sub(Set1(1.0f), random)));
    }
    Polynomial max, min;
    bool same;
    // Both forms constant.
    bool constant = max.constant && min.constant;
};

// n particles, a multiple of kLanes.
// What a plan's passes need in registers, made once for all blocks.
struct Mover
{
    explicit Mover(const ParticleMotionPlan& plan)
        : hasForce(plan.force), hasRotation(plan.rotation != nullptr), hasClamp(plan.clamp != nullptr),
          hasBySpeed(plan.bySpeed != nullptr), rotationCurve(plan.rotation), clampCurve(plan.clamp),
          bySpeedCurve(plan.bySpeed), dt(Set1(plan.dt)), keep(Set1(1.0f - plan.clampDampen))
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
            // The animated velocity: 0 from the initial module, then the velocity module's add.
            velocityAdd[j] = plan.velocity ? Add(Zero(), Load(u + j * kLanes)) : Zero();
        }
        const float k = 1.0f / (plan.bySpeedRange.y - plan.bySpeedRange.x);
        scale = Set1(k);
        offset = Set1(plan.bySpeedRange.x * k);
        // The same values a component at a time, for particles in lanes.
        for (int c = 0; c < 3; ++c)
        {
            gravityOf[c] = Set1(plan.gravityStep[c]);
            forceOf[c] = Set1(plan.forceStep[c]);
            velocityAddOf[c] = Set1(plan.velocity ? 0.0f + plan.velocityAdd[c] : 0.0f);
        }
    }

    // n particles from b, a multiple of kLanes. Again: the second of two steps, after which the animated
    // velocities (and without per-particle modules the angular velocities) hold what this one stores.
    void Move(const MotionBlock& b, size_t n, bool again = false) const
    {
        // Locals, so the stores (which may alias anything) do not make the loops reload them.
        float* const position = b.position;
        float* const velocity = b.velocity;
        float* const animatedVelocity = b.animatedVelocity;
        float* const lifetime = b.lifetime;
        const bool force = hasForce, clamp = hasClamp;
        const bool perParticle = hasRotation || hasClamp || hasBySpeed;
        const F g0 = gravity[0], g1 = gravity[1], g2 = gravity[2];
        const F f0 = this->force[0], f1 = this->force[1], f2 = this->force[2];
        const F u0 = velocityAdd[0], u1 = velocityAdd[1], u2 = velocityAdd[2];
        const F step = dt;
        const F zero = Zero();

        // The initial module, constant velocity and constant force over the floats; without the clamp the
        // velocities are final, and the positions move in the same pass.
        // With the clamp, the particle pass adds gravity and force to the velocities it loads anyway.
        auto flat = [&](size_t at, F g, F f, F u)
        {
            if (!again)
                Store(animatedVelocity + at, u);
            if (clamp)
                return;
            F v = Add(Load(velocity + at), g);
            if (force)
                v = Add(v, f);
            Store(velocity + at, v);
            Store(position + at, Add(Load(position + at), Mul(Add(v, u), step)));
        };
        if (!again || !clamp)
            for (size_t k = 0; k < 3 * n; k += 3 * kLanes)
            {
                flat(k, g0, f0, u0);
                flat(k + kLanes, g1, f1, u1);
                flat(k + 2 * kLanes, g2, f2, u2);
            }

        if (perParticle)
        {
            // Curves of one form each (every state but the two-curve ones) evaluate it once.
            if ((!hasRotation || rotationCurve.same) && (!hasClamp || clampCurve.same) &&
                (!hasBySpeed || bySpeedCurve.same))
                MovePerParticle<true>(b, n);
            else
                MovePerParticle<false>(b, n);
        }

        // The integration: positions by velocity + animated velocity (when the clamp changed the
        // velocities), ages, rotations.
        if (clamp)
            for (size_t k = 0; k < 3 * n; k += kLanes)
            {
                const F v = Add(Load(velocity + k), Load(animatedVelocity + k));
                Store(position + k, Add(Load(position + k), Mul(v, step)));
            }
        float* const rotation = b.rotation;
        float* const angularVelocity = b.angularVelocity;
        for (size_t i = 0; i < n; i += kLanes)
        {
            Store(lifetime + i, Sub(Load(lifetime + i), step));
            F w = zero;
            if (perParticle)
                w = Load(angularVelocity + i);
            else if (!again)
                Store(angularVelocity + i, zero);
            Store(rotation + i, Add(Load(rotation + i), Mul(w, step)));
        }
    }

    // Rotation, the magnitude clamp and rotation by speed, particle by particle in lanes.
    template <bool Same> void MovePerParticle(const MotionBlock& b, size_t n) const
    {
        float* const velocity = b.velocity;
        float* const angularVelocity = b.angularVelocity;
        const float* const lifetime = b.lifetime;
        const float* const startLifetime = b.startLifetime;
        const float* const randomValue = b.randomValue;
        const bool rotation = hasRotation, clamp = hasClamp, bySpeed = hasBySpeed, force = hasForce;
        // Constant curves give their value at any finite time: rotation by speed's time always is, the
        // ages are where AgesFinite says so.
        const bool bySpeedConstant = bySpeed && bySpeedCurve.constant;
        const bool constantOverAge =
            (rotation || clamp) && (!rotation || rotationCurve.constant) && (!clamp || clampCurve.constant);
        const F zero = Zero();
        for (size_t i = 0; i < n; i += kLanes)
        {
            const F random = Load(randomValue + i);
            const bool finiteAges = constantOverAge && AgesFinite(startLifetime + i, lifetime + i);
            const F age =
                (rotation || clamp) && !finiteAges ? NormalizedAge(startLifetime + i, lifetime + i) : zero;
            F w = zero;
            if (rotation)
                w = Add(w, finiteAges ? rotationCurve.EvaluateConstant(random)
                                      : rotationCurve.template Evaluate<Same>(age, random));
            if (clamp || (bySpeed && !bySpeedConstant))
            {
                // Every particle's animated velocity is the constant the flat pass stored.
                const V3 av = {velocityAddOf[0], velocityAddOf[1], velocityAddOf[2]};
                V3 v = Load3(velocity + 3 * i);
                if (clamp)
                {
                    // The initial module's gravity, then the force.
                    v = Add3(v, {gravityOf[0], gravityOf[1], gravityOf[2]});
                    if (force)
                        v = Add3(v, {forceOf[0], forceOf[1], forceOf[2]});
                    const F limit = finiteAges ? clampCurve.EvaluateConstant(random)
                                               : clampCurve.template Evaluate<Same>(age, random);
                    v = ClampedVelocity(Add3(v, av), av, limit, keep);
                    Store3(velocity + 3 * i, v);
                }
                if (bySpeed && !bySpeedConstant)
                    w = Add(w, bySpeedCurve.template Evaluate<Same>(
                                   SpeedTime(Magnitude3(Add3(v, av)), scale, offset), random));
            }
            if (bySpeedConstant)
                w = Add(w, bySpeedCurve.EvaluateConstant(random));
            Store(angularVelocity + i, w);
        }
    }

    // New particles: start speed, the motion modules over each particle's part a of the step, the
    // inherited velocity, the put-back along the emitter's path and the integration over a, as
    // ParticleSystem::StartParticles does them. n from b, a multiple of kLanes; k the index of b's first.
    void Start(const ParticleStartPlan& sp, const MotionBlock& b, size_t n, size_t k) const
    {
        const bool rotation = hasRotation, clamp = hasClamp, bySpeed = hasBySpeed, force = hasForce;
        const F zero = Zero();
        const F speed = Set1(sp.startSpeed), dt = Set1(sp.dt), steps = Set1(sp.stepsRemaining);
        const V3 emitter = {Set1(sp.emitterVelocity.x), Set1(sp.emitterVelocity.y),
                            Set1(sp.emitterVelocity.z)};
        const V3 inherited = {Set1(sp.inherited.x), Set1(sp.inherited.y), Set1(sp.inherited.z)};
        const V3 av = {velocityAddOf[0], velocityAddOf[1], velocityAddOf[2]};
        for (size_t i = 0; i < n; i += kLanes)
        {
            // The fraction of the step since the particle's birth: rate particles spread back over it.
            float fractions[kLanes];
            for (int j = 0; j < kLanes; ++j)
            {
                const size_t slot = k + i + size_t(j);
                fractions[j] =
                    long(slot) < sp.rateCount ? (float(slot) + sp.accumulator) * sp.interval : 0.0f;
            }
            const F f = Load(fractions);
            const F a = Mul(f, dt);
            const F random = Load(b.randomValue + i);
            V3 v = Load3(b.velocity + 3 * i);
            v = {Mul(v.x, speed), Mul(v.y, speed), Mul(v.z, speed)};
            // The initial module, then the motion modules in their order.
            v = Add3(v, {Mul(gravityOf[0], a), Mul(gravityOf[1], a), Mul(gravityOf[2], a)});
            const F age = rotation || clamp ? NormalizedAge(b.startLifetime + i, b.lifetime + i) : zero;
            F w = zero;
            if (rotation)
                w = Add(w, rotationCurve.Evaluate(age, random));
            if (force)
                v = Add3(v, {Mul(forceOf[0], a), Mul(forceOf[1], a), Mul(forceOf[2], a)});
            if (clamp)
                v = ClampedVelocity(Add3(v, av), av, clampCurve.Evaluate(age, random), keep);
            if (bySpeed)
                w = Add(w, bySpeedCurve.constant
                               ? bySpeedCurve.EvaluateConstant(random)
                               : bySpeedCurve.Evaluate(SpeedTime(Magnitude3(Add3(v, av)), scale, offset),
                                                       random));
            v = Add3(v, inherited);
            // Put back along the emitter's path, aged and moved over a.
            const F back = Mul(dt, Add(f, steps));
            V3 p = Load3(b.position + 3 * i);
            p = {Sub(p.x, Mul(emitter.x, back)), Sub(p.y, Mul(emitter.y, back)),
                 Sub(p.z, Mul(emitter.z, back))};
            Store(b.lifetime + i, Sub(Load(b.lifetime + i), a));
            const V3 u = Add3(v, av);
            p = {Add(p.x, Mul(u.x, a)), Add(p.y, Mul(u.y, a)), Add(p.z, Mul(u.z, a))};
            Store3(b.position + 3 * i, p);
            Store3(b.velocity + 3 * i, v);
            Store3(b.animatedVelocity + 3 * i, av);
            Store(b.angularVelocity + i, w);
            Store(b.rotation + i, Add(Load(b.rotation + i), Mul(w, a)));
        }
    }

    bool hasForce, hasRotation, hasClamp, hasBySpeed;
    MinMaxPolynomials rotationCurve, clampCurve, bySpeedCurve;
    F dt, keep, scale, offset;
    // The x, y, z pattern of kLanes particles' floats in three registers.
    F gravity[3], force[3], velocityAdd[3];
    // Each component in every lane.
    F gravityOf[3], forceOf[3], velocityAddOf[3];
};

// Blocks small enough for the channels to stay in the first-level cache between the passes.
constexpr size_t kBlock = 256;

// n particles from b, a multiple of kLanes: one step, or two with the first step's deaths (lifetime below
// 0) in deaths.
inline void MoveBlocks(const ParticleMotionPlan& plan, const MotionBlock& b, size_t n, UInt8* deaths)
{
    const Mover mover(plan);
    for (size_t i = 0; i < n; i += kBlock)
    {
        const MotionBlock at{b.position + 3 * i,  b.velocity + 3 * i,    b.animatedVelocity + 3 * i,
                             b.rotation + i,      b.angularVelocity + i, b.lifetime + i,
                             b.startLifetime + i, b.randomValue + i};
        const size_t m = std::min(kBlock, n - i);
        mover.Move(at, m);
        if (!deaths)
            continue;
        for (size_t k = 0; k < m; k += kLanes)
            StoreMarks(deaths + i + k, CmpLt(Load(at.lifetime + k), Zero()));
        mover.Move(at, m, true);
    }
}

inline void StartBlocks(const ParticleStartPlan& plan, const MotionBlock& b, size_t n, size_t k)
{
    const Mover mover(plan.motion);
    mover.Start(plan, b, n, k);
}

// ShapeModule::PlaceParticle for n particles, a multiple of kLanes.
inline void PlaceParticles(const Matrix4x4f& emitter, const float* points, const float* directions,
                           float* position, float* velocity, size_t n)
{
    F m[12];
    for (int k = 0; k < 12; ++k)
        m[k] = Set1(emitter[k < 3 ? k : k < 6 ? k + 1 : k < 9 ? k + 2 : k + 3]);
    // The rotation part column by column, then the position.
    auto rotate = [&m](const V3& v, int row)
    { return Add(Add(Mul(m[row], v.x), Mul(m[3 + row], v.y)), Mul(m[6 + row], v.z)); };
    const F minimum = Set1(0.00001f);
    for (size_t i = 0; i < n; i += kLanes)
    {
        const V3 d = Load3(directions + 3 * i);
        const F length = Magnitude3(d);
        const F normalize = CmpGt(length, minimum);
        const V3 u = {And(normalize, Div(d.x, length)), And(normalize, Div(d.y, length)),
                      And(normalize, Div(d.z, length))};
        const F speed = Magnitude3(Load3(velocity + 3 * i));
        const V3 e = {Mul(u.x, speed), Mul(u.y, speed), Mul(u.z, speed)};
        Store3(velocity + 3 * i, {rotate(e, 0), rotate(e, 1), rotate(e, 2)});
        const V3 p = Load3(points + 3 * i);
        const V3 offset = {Sub(Add(rotate(p, 0), m[9]), m[9]), Sub(Add(rotate(p, 1), m[10]), m[10]),
                           Sub(Add(rotate(p, 2), m[11]), m[11])};
        Store3(position + 3 * i, Add3(Load3(position + 3 * i), offset));
    }
}

// The smallest and largest position components of n particles (a multiple of kLanes), as
// MinMaxAABB::Encapsulate takes them one by one from lo and hi: each lane keeps its own run of the
// floats, compared in order. False when a bound is 0: of a +0 and a −0 found in different lanes, the
// one-by-one order keeps the first, which the lanes do not know.
inline bool Encapsulate(const float* position, size_t n, Vector3f& lo, Vector3f& hi)
{
    // Three registers hold kLanes particles; each float keeps its component from register to register.
    float pattern[2][3 * kLanes];
    for (int k = 0; k < 3 * kLanes; ++k)
    {
        pattern[0][k] = lo[k % 3];
        pattern[1][k] = hi[k % 3];
    }
    F lo0 = Load(pattern[0]), lo1 = Load(pattern[0] + kLanes), lo2 = Load(pattern[0] + 2 * kLanes);
    F hi0 = Load(pattern[1]), hi1 = Load(pattern[1] + kLanes), hi2 = Load(pattern[1] + 2 * kLanes);
    for (size_t k = 0; k < 3 * n; k += 3 * kLanes)
    {
        const F a = Load(position + k), b = Load(position + k + kLanes), c = Load(position + k + 2 * kLanes);
        lo0 = Min(a, lo0);
        hi0 = Max(a, hi0);
        lo1 = Min(b, lo1);
        hi1 = Max(b, hi1);
        lo2 = Min(c, lo2);
        hi2 = Max(c, hi2);
    }
    Store(pattern[0], lo0);
    Store(pattern[0] + kLanes, lo1);
    Store(pattern[0] + 2 * kLanes, lo2);
    Store(pattern[1], hi0);
    Store(pattern[1] + kLanes, hi1);
    Store(pattern[1] + 2 * kLanes, hi2);
    for (int k = 0; k < 3 * kLanes; ++k)
    {
        const float l = pattern[0][k], h = pattern[1][k];
        lo[k % 3] = l < lo[k % 3] ? l : lo[k % 3];
        hi[k % 3] = hi[k % 3] < h ? h : hi[k % 3];
    }
    return lo.x != 0.0f && lo.y != 0.0f && lo.z != 0.0f && hi.x != 0.0f && hi.y != 0.0f && hi.z != 0.0f;
}
