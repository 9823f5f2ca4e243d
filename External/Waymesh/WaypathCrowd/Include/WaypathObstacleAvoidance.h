/*
 * Declares a velocity planner that scores sampled candidates for local avoidance, plus an optional
 * recorder of the samples it scored. For each avoiding agent the crowd update calls Reset, adds
 * neighbours as circles and nearby walls as segments, then asks one of the two samplers for a
 * velocity, which comes back through nvel. One query object thus serves the agents in turn, and
 * its obstacle lists belong to the agent being planned.
 */
#pragma once

// Every sample an avoidance call scored, with the parts of its penalty.
class dtObstacleAvoidanceDebugData
{
public:
    dtObstacleAvoidanceDebugData();
    ~dtObstacleAvoidanceDebugData();
    // The object holds raw array pointers, so a member-wise copy would leave two objects pointing
    // at the same arrays.
    dtObstacleAvoidanceDebugData(const dtObstacleAvoidanceDebugData&) = delete;
    dtObstacleAvoidanceDebugData& operator=(const dtObstacleAvoidanceDebugData&) = delete;

    bool Init(int maxSamples);
    // Only the count goes back to zero; the arrays stay allocated for the next run.
    void Reset() { m_nsamples = 0; }
    void AddSample(const float* vel, float ssize, float pen, float vpen, float vcpen, float spen, float tpen);
    // Maps each penalty array onto [0, 1].
    void NormalizeSamples();

    int GetSampleCount() const { return m_nsamples; }
    // Velocities are packed three floats to a sample, so sample 2 starts at m_vel[6]. None of
    // these getters checks i, so it must stay below GetSampleCount().
    const float* GetSampleVelocity(int i) const { return &m_vel[i * 3]; }
    float GetSampleSize(int i) const { return m_ssize[i]; }
    float GetSamplePenalty(int i) const { return m_pen[i]; }
    float GetSampleDesiredVelocityPenalty(int i) const { return m_vpen[i]; }
    float GetSampleCurrentVelocityPenalty(int i) const { return m_vcpen[i]; }
    float GetSamplePreferredSidePenalty(int i) const { return m_spen[i]; }
    float GetSampleCollisionTimePenalty(int i) const { return m_tpen[i]; }

private:
    void Release();

    int m_nsamples;
    int m_maxSamples;
    float* m_vel;
    float* m_ssize;
    float* m_pen;
    float* m_vpen;
    float* m_vcpen;
    float* m_spen;
    float* m_tpen;
};

// Tuning for one sampling call. The crowd keeps a table of these and agents pick an entry by
// index, so changing an entry affects every agent that uses it.
struct dtObstacleAvoidanceParams
{
    float velBias;
    float weightDesVel;
    float weightCurVel;
    float weightSide;
    float weightToi;
    float weightTargetDev;
    float horizTime;
    // In the crowd update a nonzero value selects SampleVelocityGrid and 0 selects
    // SampleVelocityAdaptive.
    unsigned char gridSize;
    unsigned char adaptiveDivs;
    unsigned char adaptiveRings;
    unsigned char adaptiveDepth;
};

struct dtObstacleCircle
{
    float p[3];    // position
    float vel[3];  // velocity
    float dvel[3]; // desired velocity
    float rad;
    float dp[3]; // direction to it
    float np[3]; // side normal
};

struct dtObstacleSegment
{
    float p[3], q[3];
    // The crowd passes on the boundary segment's flag: 1 for an edge without a neighbour, 0 for
    // one that leads to a polygon the filter rejects.
    unsigned char wall;
    unsigned char touch;
};

// Picks one agent's velocity among sampled candidates, given neighbours as moving circles and walls as
// segments.
class dtObstacleAvoidanceQuery
{
public:
    dtObstacleAvoidanceQuery();
    ~dtObstacleAvoidanceQuery();
    dtObstacleAvoidanceQuery(const dtObstacleAvoidanceQuery&) = delete;
    dtObstacleAvoidanceQuery& operator=(const dtObstacleAvoidanceQuery&) = delete;

    bool Init(int maxCircles, int maxSegments);
    void Reset();
    void AddCircle(const float* pos, float rad, const float* vel, const float* dvel);
    void AddSegment(const float* p, const float* q, unsigned char wall);

    // The crowd adds the returned count to its sample total for the update. Both samplers accept a
    // null debug recorder.
    int SampleVelocityGrid(const float* pos, float rad, float clearance, float vmax, const float* vel,
                           const float* dvel, const float* target, float* nvel,
                           const dtObstacleAvoidanceParams* params,
                           dtObstacleAvoidanceDebugData* debug = nullptr);
    int SampleVelocityAdaptive(const float* pos, float rad, float clearance, float vmax, const float* vel,
                               const float* dvel, const float* target, float* nvel,
                               const dtObstacleAvoidanceParams* params,
                               dtObstacleAvoidanceDebugData* debug = nullptr);

    int GetObstacleCircleCount() const { return m_ncircles; }
    const dtObstacleCircle* GetObstacleCircle(int i) const { return &m_circles[i]; }
    int GetObstacleSegmentCount() const { return m_nsegments; }
    const dtObstacleSegment* GetObstacleSegment(int i) const { return &m_segments[i]; }

    // The penalty of one candidate velocity against the prepared obstacles.
    float ProcessSample(const float* vcand, float cs, const float* pos, float rad, float clearance,
                        const float* vel, const float* dvel, const float* target,
                        dtObstacleAvoidanceDebugData* debug);

private:
    void Prepare(const float* pos, const float* dvel, float clearance);
    void SetParams(const dtObstacleAvoidanceParams* params, float vmax);

    dtObstacleAvoidanceParams m_params;
    float m_invHorizTime;
    float m_vmax;
    float m_invVmax;

    int m_maxCircles;
    dtObstacleCircle* m_circles;
    int m_ncircles;

    int m_maxSegments;
    dtObstacleSegment* m_segments;
    int m_nsegments;
};
