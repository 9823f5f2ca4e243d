/*
 * Lays out the data of a crowd that moves agents over a navigation mesh, and the class that drives
 * it. Callers address agents by index: they set or adjust a move target, advance the crowd with
 * Update and read the result from the agent. Each dtCrowdAgent holds its own corridor, boundary,
 * neighbours, corners and velocities, while the path queue, proximity grid and avoidance presets
 * belong to dtCrowd and are shared by the agents.
 */
#pragma once

#include "External/Waymesh/Waypath/Include/WaypathContext.h"
#include "External/Waymesh/WaypathCrowd/Include/WaypathLocalBoundary.h"
#include "External/Waymesh/WaypathCrowd/Include/WaypathObstacleAvoidance.h"
#include "External/Waymesh/WaypathCrowd/Include/WaypathPathCorridor.h"
#include "External/Waymesh/WaypathCrowd/Include/WaypathPathQueue.h"
#include "External/Waymesh/WaypathCrowd/Include/WaypathProximityGrid.h"

// Sizes dtCrowdAgent::neis, so raising it makes every agent larger.
static const int DT_CROWDAGENT_MAX_NEIGHBOURS = 8;
// Sizes three arrays in dtCrowdAgent that must keep matching lengths; the vertex array needs three
// floats per corner, 12 in all.
static const int DT_CROWDAGENT_MAX_CORNERS = 4;
// Bounds the preset index: obstacleAvoidanceType has to stay below this value.
static const int DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS = 8;
static const int DT_CROWD_MAX_TEMP_PATH = 32;
static const int DT_CROWD_PATH_RESULT = 256;

// The agent keeps its state in an unsigned char, so values must stay below 256.
enum dtCrowdAgentState
{
    DT_CROWDAGENT_STATE_IDLE = 0,
    DT_CROWDAGENT_STATE_WALKING = 1,
    DT_CROWDAGENT_STATE_OFFMESH = 2,
    DT_CROWDAGENT_STATE_WAITING_OFFMESH = 3,
};

// Each flag is a separate bit, so they combine with OR: anticipating turns and optimising
// visibility is 0x01 | 0x08 = 0x09. updateFlags is an unsigned char, which leaves only 0x40 and
// 0x80 for new flags.
enum dtUpdateFlags
{
    DT_CROWD_ANTICIPATE_TURNS = 0x01,
    DT_CROWD_OBSTACLE_AVOIDANCE = 0x02,
    DT_CROWD_SEPARATION = 0x04,
    DT_CROWD_OPTIMIZE_VIS = 0x08,
    DT_CROWD_OPTIMIZE_TOPO = 0x10,
    DT_CROWD_TRAVERSE_OFFMESH = 0x20,
};

// The crowd's phase timers (dtContext labels).
enum dtCrowdTimerLabel
{
    DT_CROWD_TIMER_PROXIMITY = 1,
    DT_CROWD_TIMER_MOVE_REQUESTS = 2,
    DT_CROWD_TIMER_PATHS = 3,
    DT_CROWD_TIMER_INTEGRATION = 4,
};

// The index does not count into the agent array, so it means something only while the active list
// stays unchanged. Compare dist with a squared range: agents 3 units apart have a dist of 9.
struct dtCrowdNeighbour
{
    int idx;    // into the active-agent list
    float dist; // squared 2D distance
};

struct dtCrowdAgentParams
{
    float radius;
    float height; // not read by the crowd
    float maxAcceleration;
    float maxSpeed;
    unsigned char updateFlags;
    unsigned char obstacleAvoidanceType; // preset index 0-7
    uint32_t walkableMask;               // the filter's include flags
    void* userData;
};

// One agent; plain data (the crowd's arrays are copied bytewise when they grow).
struct dtCrowdAgent
{
    // Copying an agent bytewise is valid only while the members are plain data; one that owns
    // memory or points into the agent itself would break when the arrays grow.
    dtPathCorridor corridor;
    dtLocalBoundary boundary;
    dtCrowdAgentParams params;

    // Only the first nneis entries are meaningful.
    dtCrowdNeighbour neis[DT_CROWDAGENT_MAX_NEIGHBOURS];
    int nneis;

    // The three corner arrays run in parallel and only the first ncorners entries count. Corner 2
    // is cornerPolys[2], cornerFlags[2] and floats 6 to 8 of cornerVerts.
    dtPolyRef cornerPolys[DT_CROWDAGENT_MAX_CORNERS];
    float cornerVerts[DT_CROWDAGENT_MAX_CORNERS * 3];
    unsigned char cornerFlags[DT_CROWDAGENT_MAX_CORNERS];
    int ncorners;

    float npos[3]; // the agent's current position
    float disp[3];
    float dvel[3]; // desired velocity
    float vel[3];
    float nvel[3]; // planned velocity
    float avel[3]; // actual velocity of the last update

    float clearance;
    float topologyOptTime;
    float desiredSpeed;

    unsigned char state;
    unsigned char active;
    unsigned char stopped;
    unsigned char directVelocity;
    unsigned char pathPending;
};

// Kept apart from dtCrowdAgent, in m_agentAnims, and exposed read-only through GetAgentAnimation.
struct dtCrowdAgentAnimation
{
    float initPos[3], startPos[3], endPos[3];
    dtPolyRef polyRef;
    float t, tmax;
    unsigned char active;
};

// The agent whose steering is recorded: its visibility-optimisation segment and avoidance samples.
struct dtCrowdAgentDebugInfo
{
    int idx;
    float optStart[3], optEnd[3];
    dtObstacleAvoidanceDebugData* vod;
};

// Moves agents over a navigation mesh: sliced path planning, corridors, local walls, steering, avoidance,
// overlap resolution and off-mesh connections. Arrays are made by Init and Grow; Update allocates nothing.
class dtCrowd
{
public:
    // MoveRequest::state stores one of these as a plain int.
    enum MoveRequestState
    {
        MR_TARGET_NONE = 0,
        MR_TARGET_DONE = 1,
        MR_TARGET_REQUESTING = 2,
        MR_TARGET_WAITING_FOR_PATH = 3,
        MR_TARGET_ADJUST = 4,
    };

    dtCrowd();
    ~dtCrowd();
    // Copying is barred because the crowd holds its arrays through raw pointers, and a memberwise
    // copy would leave two crowds working on the same memory.
    dtCrowd(const dtCrowd&) = delete;
    dtCrowd& operator=(const dtCrowd&) = delete;

    bool Init(int capacity, float maxAgentRadius, dtNavMesh* nav, int maxPathQueueIters);
    void Purge();
    // Growing copies the agent array, so fetch dtCrowdAgent pointers again afterwards; an index is
    // the better thing to keep.
    bool Grow(int capacity);

    // dt <= 0 or not finite: nothing happens.
    void Update(float dt, dtCrowdAgentDebugInfo* debug, dtContext* context);

    bool RequestMoveTarget(int idx, dtPolyRef ref, const float* pos);
    bool AdjustMoveTarget(int idx, dtPolyRef ref, const float* pos);
    void ResetMoveTarget(int idx);
    void CompleteOffMeshConnection(int idx);
    void ClearStopped(int idx);

    dtCrowdAgent* GetAgent(int idx);
    const dtCrowdAgent* GetAgent(int idx) const;
    // Returns the number of agent slots, not how many are active; use it as the bound when looping
    // over indices.
    int GetAgentCount() const { return m_maxAgents; }
    // agents is an array supplied by the caller with room for maxAgents pointers.
    int GetActiveAgents(dtCrowdAgent** agents, int maxAgents);
    // Pointer subtraction already counts in whole agents. The agent must be an element of this
    // crowd's array; a null pointer or a copy gives a meaningless index, and nothing checks for
    // it.
    int GetAgentIndex(const dtCrowdAgent* agent) const { return int(agent - m_agents); }
    const dtQueryFilter* GetAgentFilter(const dtCrowdAgent* agent);
    const dtCrowdAgentAnimation* GetAgentAnimation(const dtCrowdAgent* agent) const;

    const dtObstacleAvoidanceParams* GetObstacleAvoidanceParams(int idx) const;
    void SetObstacleAvoidanceParams(int idx, const dtObstacleAvoidanceParams* params);

    // Points at the crowd's own three floats rather than a copy, so it must not be used after the
    // crowd is gone.
    const float* GetQueryExtents() const { return m_ext; }
    float GetMaxAgentRadius() const { return m_maxAgentRadius; }
    int GetVelocitySampleCount() const { return m_velocitySampleCount; }
    int GetMoveRequestCount() const { return m_moveRequestCount; }
    // Hands out the crowd's own query object, so work done through it shares state with the crowd.
    dtNavMeshQuery* GetNavMeshQuery() { return m_navquery; }
    const dtNavMeshQuery* GetNavMeshQuery() const { return m_navquery; }
    const dtProximityGrid* GetGrid() const { return m_grid; }
    const dtPathQueue& GetPathQueue() const { return m_pathq; }

private:
    struct MoveRequest
    {
        int state;
        int idx;
        dtPolyRef ref;
        float pos[3];
        dtPathQueueRef pathqRef;
        dtPolyRef aref;
        float apos[3];
        // Holds at most 32 polygon references, with ntemp giving the number in use.
        dtPolyRef temp[DT_CROWD_MAX_TEMP_PATH];
        int ntemp;
    };

    MoveRequest* FindOrAddRequest(int idx, int newState);
    void UpdateMoveRequests();
    void UpdateTopologyOptimization(dtCrowdAgent** agents, int nagents, float dt);
    void ReleaseAgentArrays();

    int m_maxAgents;
    int m_maxPathQueueIters;
    dtCrowdAgent* m_agents;
    // Holds pointers to agents rather than copies, so the entries go stale if m_agents moves to
    // new memory. dtCrowdNeighbour::idx counts into this list.
    dtCrowdAgent** m_activeAgents;
    dtCrowdAgentAnimation* m_agentAnims;
    dtQueryFilter* m_filters;

    dtPathQueue m_pathq;

    // Agents store only a one-byte index into these presets, so changing one affects every agent
    // that selects it.
    dtObstacleAvoidanceParams m_obstacleQueryParams[DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS];
    dtObstacleAvoidanceQuery* m_obstacleQuery;
    dtProximityGrid* m_grid;
    dtPolyRef* m_pathResult;

    float m_ext[3];
    float m_maxAgentRadius;
    float m_agentHeight; // tile 0's, the neighbours' height tolerance
    int m_velocitySampleCount;

    MoveRequest* m_moveRequests;
    int m_moveRequestCount;

    dtNavMesh* m_nav;
    dtNavMeshQuery* m_navquery;
};
