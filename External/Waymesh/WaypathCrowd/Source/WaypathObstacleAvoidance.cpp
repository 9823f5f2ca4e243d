/*
 * Picks a velocity for an agent by scoring candidate velocities against nearby circles and
 * segments and keeping the one with the lowest penalty. Obstacles are added first; either sampler
 * then runs Prepare and SetParams, which fill in the per-obstacle directions, touch flags and
 * reciprocals that ProcessSample reads for each candidate. One sampler walks a regular grid, the
 * other refines a ring pattern around its best result so far. An optional debug object records
 * each scored sample in parallel arrays, which can later be scaled for display.
 */
#include "External/Waymesh/WaypathCrowd/Include/WaypathObstacleAvoidance.h"
#include "External/Waymesh/Waypath/Include/WaypathAlloc.h"
#include "External/Waymesh/Waypath/Include/WaypathCommon.h"
#include <cfloat>
#include <cmath>

namespace
{
const float kAvoidPi = 3.14159265f;
const int kAvoidMaxPatternDivs = 32;
const int kAvoidMaxPatternRings = 4;

float AvoidCross2D(const float* a, const float* b)
{
    return a[0] * b[2] - a[2] * b[0];
}

// Time along the ray p + u t (t in [0, 1]) at which it crosses the segment a-b; false for no crossing.
bool AvoidIsectRaySeg(const float* p, const float* u, const float* a, const float* b, float& t)
{
    float v[3], w[3];
    dtVsub(v, b, a);
    dtVsub(w, a, p);
    // Crossing both sides of p + u t = a + v s with v leaves t, and with u leaves s, both over the
    // same divisor. For p (0,0), u (2,0) and a segment from (1,-1) to (1,1), d is 4 and both t and
    // s come out at 0.5. A divisor near zero means parallel lines, which count as no crossing.
    const float d = AvoidCross2D(u, v);
    if (std::fabs(d) < 1e-6f)
        return false;
    // t is written before the segment range is checked, so callers may use it only when the
    // function returns true.
    t = AvoidCross2D(w, v) / d;
    if (t < 0 || t > 1)
        return false;
    const float s = AvoidCross2D(w, u) / d;
    return s >= 0 && s <= 1;
}

float AvoidLen2D(const float* v)
{
    return std::sqrt(v[0] * v[0] + v[2] * v[2]);
}

float* AvoidAllocFloats(int n)
{
    return static_cast<float*>(dtAlloc(sizeof(float) * size_t(n)));
}
} // namespace

dtObstacleAvoidanceDebugData::dtObstacleAvoidanceDebugData()
    : m_nsamples(0), m_maxSamples(0), m_vel(nullptr), m_ssize(nullptr), m_pen(nullptr), m_vpen(nullptr),
      m_vcpen(nullptr), m_spen(nullptr), m_tpen(nullptr)
{
}

dtObstacleAvoidanceDebugData::~dtObstacleAvoidanceDebugData()
{
    Release();
}

// Nulls each pointer after freeing it, so it can run again from Init or the destructor without a
// double free.
void dtObstacleAvoidanceDebugData::Release()
{
    float** arrays[] = {&m_vel, &m_ssize, &m_pen, &m_vpen, &m_vcpen, &m_spen, &m_tpen};
    for (float** a : arrays)
    {
        if (*a)
            dtFree(*a);
        *a = nullptr;
    }
    m_maxSamples = 0;
    m_nsamples = 0;
}

// Drops earlier samples and buffers before allocating. On failure the object is left empty with a
// capacity of zero, so AddSample then ignores its input.
bool dtObstacleAvoidanceDebugData::Init(int maxSamples)
{
    Release();
    if (maxSamples <= 0)
        return false;
    m_vel = AvoidAllocFloats(maxSamples * 3);
    m_ssize = AvoidAllocFloats(maxSamples);
    m_pen = AvoidAllocFloats(maxSamples);
    m_vpen = AvoidAllocFloats(maxSamples);
    m_vcpen = AvoidAllocFloats(maxSamples);
    m_spen = AvoidAllocFloats(maxSamples);
    m_tpen = AvoidAllocFloats(maxSamples);
    // One missing array is enough to give up, because AddSample writes to all seven at the same
    // index without checking them.
    if (!m_vel || !m_ssize || !m_pen || !m_vpen || !m_vcpen || !m_spen || !m_tpen)
    {
        Release();
        return false;
    }
    m_maxSamples = maxSamples;
    return true;
}

void dtObstacleAvoidanceDebugData::AddSample(const float* vel, float ssize, float pen, float vpen,
                                             float vcpen, float spen, float tpen)
{
    // Samples past the capacity are dropped silently.
    if (m_nsamples >= m_maxSamples)
        return;
    dtVcopy(&m_vel[m_nsamples * 3], vel);
    m_ssize[m_nsamples] = ssize;
    m_pen[m_nsamples] = pen;
    m_vpen[m_nsamples] = vpen;
    m_vcpen[m_nsamples] = vcpen;
    m_spen[m_nsamples] = spen;
    m_tpen[m_nsamples] = tpen;
    m_nsamples++;
}

// Scales each penalty array by its own minimum and maximum, so values can be compared within one
// array but no longer between arrays. Penalties 2, 3 and 6 become 0, 0.25 and 1. Velocities and
// sample sizes stay as they were.
void dtObstacleAvoidanceDebugData::NormalizeSamples()
{
    float* arrays[] = {m_pen, m_vpen, m_vcpen, m_spen, m_tpen};
    for (float* arr : arrays)
    {
        if (m_nsamples <= 0)
            return;
        float minPen = FLT_MAX, maxPen = -FLT_MAX;
        for (int i = 0; i < m_nsamples; ++i)
        {
            minPen = arr[i] < minPen ? arr[i] : minPen;
            maxPen = arr[i] > maxPen ? arr[i] : maxPen;
        }
        const float range = maxPen - minPen;
        // A nearly flat array is only shifted by its minimum, which leaves it close to 0 and
        // avoids dividing by a tiny range.
        const float s = range > 0.001f ? 1.0f / range : 1.0f;
        for (int i = 0; i < m_nsamples; ++i)
            arr[i] = dtClamp((arr[i] - minPen) * s, 0.0f, 1.0f);
    }
}

dtObstacleAvoidanceQuery::dtObstacleAvoidanceQuery()
    : m_params(), m_invHorizTime(0), m_vmax(0), m_invVmax(0), m_maxCircles(0), m_circles(nullptr),
      m_ncircles(0), m_maxSegments(0), m_segments(nullptr), m_nsegments(0)
{
}

dtObstacleAvoidanceQuery::~dtObstacleAvoidanceQuery()
{
    if (m_circles)
        dtFree(m_circles);
    if (m_segments)
        dtFree(m_segments);
}

// Can be called again to change capacity; the obstacles held so far are lost. Negative sizes are
// refused after the old buffers are gone.
bool dtObstacleAvoidanceQuery::Init(int maxCircles, int maxSegments)
{
    if (m_circles)
        dtFree(m_circles);
    if (m_segments)
        dtFree(m_segments);
    m_circles = nullptr;
    m_segments = nullptr;
    m_maxCircles = m_maxSegments = 0;
    m_ncircles = m_nsegments = 0;
    if (maxCircles < 0 || maxSegments < 0)
        return false;
    // A capacity of zero still allocates one element, so a null pointer can only mean that the
    // allocation failed.
    m_circles = static_cast<dtObstacleCircle*>(
        dtAlloc(sizeof(dtObstacleCircle) * size_t(maxCircles ? maxCircles : 1)));
    m_segments = static_cast<dtObstacleSegment*>(
        dtAlloc(sizeof(dtObstacleSegment) * size_t(maxSegments ? maxSegments : 1)));
    // The capacities are still zero here, so after a failure the Add methods store nothing. A
    // buffer that did get allocated stays owned and is freed by the next Init or the destructor.
    if (!m_circles || !m_segments)
        return false;
    m_maxCircles = maxCircles;
    m_maxSegments = maxSegments;
    return true;
}

// Only the counts are cleared; the buffers are kept for the next round of obstacles.
void dtObstacleAvoidanceQuery::Reset()
{
    m_ncircles = 0;
    m_nsegments = 0;
}

void dtObstacleAvoidanceQuery::AddCircle(const float* pos, float rad, const float* vel, const float* dvel)
{
    if (m_ncircles >= m_maxCircles)
        return;
    dtObstacleCircle& cir = m_circles[m_ncircles++];
    dtVcopy(cir.p, pos);
    cir.rad = rad;
    dtVcopy(cir.vel, vel);
    dtVcopy(cir.dvel, dvel);
    // The two directions depend on the agent, so they stay zero until Prepare works them out.
    dtVset(cir.dp, 0, 0, 0);
    dtVset(cir.np, 0, 0, 0);
}

void dtObstacleAvoidanceQuery::AddSegment(const float* p, const float* q, unsigned char wall)
{
    if (m_nsegments >= m_maxSegments)
        return;
    dtObstacleSegment& seg = m_segments[m_nsegments++];
    dtVcopy(seg.p, p);
    dtVcopy(seg.q, q);
    seg.wall = wall;
    seg.touch = 0;
}

// Must run after the obstacles are added and before ProcessSample, with the same position and
// clearance that the samples will use.
void dtObstacleAvoidanceQuery::Prepare(const float* pos, const float* dvel, float clearance)
{
    for (int i = 0; i < m_ncircles; ++i)
    {
        dtObstacleCircle& cir = m_circles[i];
        dtVsub(cir.dp, cir.p, pos);
        // A circle centred on the agent has no direction to normalize, so the x axis is used.
        if (dtVlenSqr(cir.dp) < 1e-5f)
            cir.dp[0] = 1;
        dtVnormalize(cir.dp);
        float dv[3];
        dtVsub(dv, cir.dvel, dvel);
        // np is the sideways direction that ProcessSample penalizes, chosen by the side on which
        // the desired velocities differ. Head on, with dp (1,0) and dv (-2,0), the test value is 0
        // and np is (0,1). The other agent, seeing dp (-1,0), gets (0,-1), so the two are pushed
        // to opposite sides and do not mirror each other.
        if (dv[0] * cir.dp[2] - cir.dp[0] * dv[2] < 0.01f)
            dtVset(cir.np, -cir.dp[2], 0, cir.dp[0]);
        else
            dtVset(cir.np, cir.dp[2], 0, -cir.dp[0]);
    }
    // The extra 0.01 makes a segment lying right at the clearance count as touched.
    const float touchDist = (clearance + 0.01f) * (clearance + 0.01f);
    for (int i = 0; i < m_nsegments; ++i)
    {
        dtObstacleSegment& seg = m_segments[i];
        float t = 0;
        seg.touch = dtDistancePtSegSqr2D(pos, seg.p, seg.q, t) < touchDist ? 1 : 0;
    }
}

void dtObstacleAvoidanceQuery::SetParams(const dtObstacleAvoidanceParams* params, float vmax)
{
    m_params = *params;
    // A zero horizon or top speed gives a reciprocal of zero, which cancels the terms scaled by it
    // and avoids a division by zero.
    m_invHorizTime = m_params.horizTime > 0 ? 1.0f / m_params.horizTime : 0.0f;
    m_vmax = vmax;
    m_invVmax = vmax > 0 ? 1.0f / vmax : 0.0f;
}

// Returns the weighted sum of the penalties for one candidate; lower is better. tmin starts at the
// horizon and shrinks to the earliest hit found. cs does not affect the score and is only recorded
// in the debug data.
float dtObstacleAvoidanceQuery::ProcessSample(const float* vcand, float cs, const float* pos, float rad,
                                              float clearance, const float* vel, const float* dvel,
                                              const float* target, dtObstacleAvoidanceDebugData* debug)
{
    float tmin = m_params.horizTime;
    float side = 0;
    for (int i = 0; i < m_ncircles; ++i)
    {
        const dtObstacleCircle& cir = m_circles[i];
        float vab[3];
        // Doubling the candidate and subtracting the current velocity assumes that the other agent
        // makes half of the avoidance effort. With candidate 1, current 1 and the other at -1
        // along one axis, the relative speed is 2.
        dtVset(vab, vcand[0] * 2 - vel[0] - cir.vel[0], 0, vcand[2] * 2 - vel[2] - cir.vel[2]);
        const float front = dtVdot2D(cir.dp, vab) * 0.5f + 0.5f;
        const float lateral = dtVdot2D(cir.np, vab) * 2;
        // A circle adds to the side penalty only as far as the motion is both toward it and along
        // np. The sum is averaged over the circles further down, so a crowd does not inflate it.
        side += dtClamp(front < lateral ? front : lateral, 0.0f, 1.0f);

        const float a = dtVdot2D(vab, vab);
        // With almost no relative motion there is no usable collision time, and the division by a
        // would blow up. The side penalty has already been counted.
        if (a < 1e-4f)
            continue;
        float s[3];
        dtVsub(s, cir.p, pos);
        const float r = rad + cir.rad;
        const float b = dtVdot2D(vab, s);
        // Solves for the time when the centres are r apart, using the half-b form of the
        // quadratic. With s (5,0), r 1 and vab (2,0), a is 4, b is 10 and disc is 4, so t0 is (10
        // - 2) / 4 = 2.
        const float disc = b * b - a * (dtVdot2D(s, s) - r * r);
        if (disc < 0)
            continue;
        const float rd = std::sqrt(disc);
        float t0 = (b - rd) / a;
        const float t1 = (b + rd) / a;
        // Already overlapping: the sooner they part, the better.
        if (t0 < 0 && t1 > 0)
            t0 = -t0 * 0.5f;
        if (t0 >= 0 && t0 < tmin)
            tmin = t0;
    }

    const float vlenSqr = vcand[0] * vcand[0] + vcand[2] * vcand[2];
    for (int i = 0; i < m_nsegments; ++i)
    {
        const dtObstacleSegment& seg = m_segments[i];
        float htmin = 0;
        bool hit = false;
        if (seg.touch)
        {
            float d[3];
            dtVsub(d, seg.q, seg.p);
            // The sign depends on the order of p and q, so swapping them flips which side is free.
            // With d (1,0), a candidate with negative z is let through, while one with positive z,
            // along the segment or standing still is a hit at time 0.
            if (vcand[2] * d[0] - d[2] * vcand[0] < 0)
                continue;
            htmin = 0;
            hit = true;
        }
        else if (clearance <= 0 || !seg.wall)
            hit = AvoidIsectRaySeg(pos, vcand, seg.p, seg.q, htmin);
        else
        {
            float tseg = 0;
            if (dtDistancePtSegSqr2D(pos, seg.p, seg.q, tseg) < clearance * clearance)
                continue;
            // The segment's line moved by the clearance toward the agent.
            float e[3], n[3];
            dtVsub(e, seg.q, seg.p);
            dtVset(n, -e[2], 0, e[0]);
            const float nlen = AvoidLen2D(n);
            float rel[3];
            dtVsub(rel, pos, seg.p);
            if (nlen > 0)
            {
                dtVscale(n, n, 1.0f / nlen);
                const float lineDist = dtVdot2D(rel, n);
                // Within the clearance of the line but not touching the segment, the agent is off
                // past one of its ends, so only the round ends can be hit.
                if (std::fabs(lineDist) > clearance)
                {
                    float off[3], mp[3], mq[3];
                    // With a segment on z = 0, the agent at z = 3 and a clearance of 1, the line
                    // moves to z = 1. A candidate of z = -4 then reaches it at t = 0.5.
                    dtVscale(off, n, lineDist > 0 ? clearance : -clearance);
                    dtVadd(mp, seg.p, off);
                    dtVadd(mq, seg.q, off);
                    hit = AvoidIsectRaySeg(pos, vcand, mp, mq, htmin);
                }
            }
            // The minimum speed keeps the division by vlenSqr below sound.
            if (!hit && vlenSqr >= 0.001f)
            {
                // The round ends, the nearer first.
                const float* ends[2] = {seg.p, seg.q};
                if (dtVdist2DSqr(pos, seg.q) < dtVdist2DSqr(pos, seg.p))
                {
                    ends[0] = seg.q;
                    ends[1] = seg.p;
                }
                for (int k = 0; k < 2 && !hit; ++k)
                {
                    float ev[3];
                    dtVsub(ev, pos, ends[k]);
                    const float kk = dtVdot2D(ev, vcand);
                    const float disc = kk * kk - vlenSqr * (dtVdot2D(ev, ev) - clearance * clearance);
                    if (disc < 0)
                        continue;
                    const float m = -(kk + std::sqrt(disc));
                    // m is the entry time multiplied by vlenSqr, so this range check is the same
                    // as t in [0, 1] without dividing first.
                    if (m >= 0 && m <= vlenSqr)
                    {
                        htmin = m / vlenSqr;
                        hit = true;
                    }
                }
            }
        }
        if (!hit)
            continue;
        // Doubling the time makes segments weigh less than circles: a hit after 0.5 counts like a
        // circle hit after 1. A touched segment stays at 0.
        htmin *= 2.0f;
        if (htmin < tmin)
            tmin = htmin;
    }

    float targetPen = 0;
    const float dvlen = dtVlen(dvel);
    if (m_params.weightTargetDev > 0 && dvlen > 0.001f)
    {
        const float dist = dtVdist2D(pos, target);
        // Applied only when the target is farther than the desired speed covers within the
        // horizon; this also keeps the divisor above zero.
        if (dist > dvlen * m_params.horizTime)
        {
            float q[3];
            dtVmad(q, pos, vcand, m_params.horizTime);
            const float c = dtVdist2D(q, target);
            // Compares the candidate with heading straight for the target at the desired speed,
            // which scores exactly the weight. With desired speed 2, horizon 2 and distance 10,
            // that is (2 * 2 + 2 * 6 / 2) / 10 = 1, while standing still gives (2 * 1 + 2 * 10 /
            // 2) / 10 = 1.2.
            targetPen = m_params.weightTargetDev *
                        (m_params.horizTime * (vlenSqr / (dvlen * dvlen) + 1) + 2 * c / dvlen) /
                        (2 * dist / dvlen);
        }
    }
    float dd[3], dc[3];
    dtVsub(dd, vcand, dvel);
    dtVsub(dc, vcand, vel);
    const float vpen = m_params.weightDesVel * AvoidLen2D(dd) * m_invVmax;
    const float vcpen = m_params.weightCurVel * AvoidLen2D(dc) * m_invVmax;
    const float spen = m_params.weightSide * (m_ncircles > 0 ? side / float(m_ncircles) : side);
    // Ranges from ten times the weight for an immediate hit down to about 0.91 times the weight
    // when nothing is hit within a positive horizon. The 0.1 keeps the divisor off zero.
    const float tpen = m_params.weightToi * (1.0f / (0.1f + tmin * m_invHorizTime));
    const float penalty = targetPen + tpen + vpen + vcpen + spen;
    // The target term goes into the total only, so the recorded parts need not add up to it.
    if (debug)
        debug->AddSample(vcand, cs, penalty, vpen, vcpen, spen, tpen);
    return penalty;
}

// Returns the number of samples scored. A grid size of zero or less scores none and leaves nvel at
// zero.
int dtObstacleAvoidanceQuery::SampleVelocityGrid(const float* pos, float rad, float clearance, float vmax,
                                                 const float* vel, const float* dvel, const float* target,
                                                 float* nvel, const dtObstacleAvoidanceParams* params,
                                                 dtObstacleAvoidanceDebugData* debug)
{
    Prepare(pos, dvel, clearance);
    SetParams(params, vmax);
    // nvel is cleared before dvel and vel are read for sampling, so it must not share memory with
    // either.
    dtVset(nvel, 0, 0, 0);
    if (debug)
        debug->Reset();

    const float cvx = dvel[0] * m_params.velBias;
    const float cvz = dvel[2] * m_params.velBias;
    const int grid = m_params.gridSize;
    // A grid of one takes its one sample at the centre.
    const float cs = grid > 1 ? vmax * 2 * (1 - m_params.velBias) / float(grid - 1) : 0.0f;
    const float half = grid > 1 ? float(grid - 1) * cs * 0.5f : 0.0f;
    // Half a cell of slack keeps samples just outside the speed circle, so the chosen velocity can
    // slightly exceed vmax.
    const float limit = (vmax + cs / 2) * (vmax + cs / 2);

    float minPenalty = FLT_MAX;
    int ns = 0;
    for (int y = 0; y < grid; ++y)
    {
        for (int x = 0; x < grid; ++x)
        {
            float vcand[3];
            dtVset(vcand, cvx + float(x) * cs - half, 0, cvz + float(y) * cs - half);
            if (vcand[0] * vcand[0] + vcand[2] * vcand[2] > limit)
                continue;
            const float penalty = ProcessSample(vcand, cs, pos, rad, clearance, vel, dvel, target, debug);
            ns++;
            // The strict comparison lets the earliest sample win a tie.
            if (penalty < minPenalty)
            {
                minPenalty = penalty;
                dtVcopy(nvel, vcand);
            }
        }
    }
    return ns;
}

// Scores at most (divs * rings + 1) * depth samples, which is 75 for 7, 2 and 5; debug data needs
// that much room to hold them all. nvel must not overlap vel or dvel, as it is cleared first.
int dtObstacleAvoidanceQuery::SampleVelocityAdaptive(const float* pos, float rad, float clearance, float vmax,
                                                     const float* vel, const float* dvel, const float* target,
                                                     float* nvel, const dtObstacleAvoidanceParams* params,
                                                     dtObstacleAvoidanceDebugData* debug)
{
    Prepare(pos, dvel, clearance);
    SetParams(params, vmax);
    dtVset(nvel, 0, 0, 0);
    if (debug)
        debug->Reset();

    float pat[(kAvoidMaxPatternDivs * kAvoidMaxPatternRings + 1) * 2];
    int npat = 0;
    int ndivs = m_params.adaptiveDivs;
    // Clamping both counts keeps the pattern within the fixed size of pat and the divisions by
    // them valid.
    ndivs = ndivs < 1 ? 1 : (ndivs > kAvoidMaxPatternDivs ? kAvoidMaxPatternDivs : ndivs);
    int nrings = m_params.adaptiveRings;
    nrings = nrings < 1 ? 1 : (nrings > kAvoidMaxPatternRings ? kAvoidMaxPatternRings : nrings);
    const int depth = m_params.adaptiveDepth;

    const float da = (2 * kAvoidPi) / float(ndivs);
    // Turning the pattern to the desired direction puts a sample of the outer ring exactly on that
    // heading.
    const float dang = std::atan2(dvel[2], dvel[0]);
    pat[npat * 2 + 0] = 0;
    pat[npat * 2 + 1] = 0;
    npat++;
    for (int j = 0; j < nrings; ++j)
    {
        const float r = float(nrings - j) / float(nrings);
        // Rings run from the outermost inward, and each odd one is turned by half a step so that
        // its points fall between those of its neighbours.
        const float start = dang + ((j & 1) ? da * 0.5f : 0.0f);
        for (int i = 0; i < ndivs; ++i)
        {
            const float a = start + da * float(i);
            pat[npat * 2 + 0] = r * std::cos(a);
            pat[npat * 2 + 1] = r * std::sin(a);
            npat++;
        }
    }

    float cr = vmax * (1.0f - m_params.velBias);
    float res[3];
    // A depth of zero or less skips the search, and this starting velocity is returned unscored.
    dtVset(res, dvel[0] * m_params.velBias, 0, dvel[2] * m_params.velBias);
    const float limit = (vmax + 0.001f) * (vmax + 0.001f);
    int ns = 0;
    for (int k = 0; k < depth; ++k)
    {
        float minPenalty = FLT_MAX;
        // If every candidate is over the speed limit, the next level searches around zero.
        float bvel[3] = {0, 0, 0};
        for (int i = 0; i < npat; ++i)
        {
            float vcand[3];
            dtVset(vcand, res[0] + pat[i * 2 + 0] * cr, 0, res[2] + pat[i * 2 + 1] * cr);
            if (vcand[0] * vcand[0] + vcand[2] * vcand[2] > limit)
                continue;
            const float penalty =
                ProcessSample(vcand, cr / 10, pos, rad, clearance, vel, dvel, target, debug);
            ns++;
            if (penalty < minPenalty)
            {
                minPenalty = penalty;
                dtVcopy(bvel, vcand);
            }
        }
        // The pattern includes its own centre, so the next level scores this velocity again and
        // its best penalty cannot be higher. Halving the radius then narrows the search: 1, 0.5,
        // 0.25 for vmax 2 and velBias 0.5.
        dtVcopy(res, bvel);
        cr *= 0.5f;
    }
    dtVcopy(nvel, res);
    return ns;
}
