/*
 * Moves a set of agents over a navigation mesh, one Update call per time step. Target requests go
 * into a list, become sliced path searches and end as polygon corridors; Update then turns each
 * corridor into corners, a desired velocity, an avoidance velocity and at last a position held on
 * the mesh. The stages run as separate loops over all active agents because each reads what the
 * stage before it wrote for the neighbours too. Agents, filters, animations and requests live in
 * arrays sized together by Grow; the first three share the agent's slot index, while neighbour
 * lists use positions in the active list.
 */
#include "External/Waymesh/WaypathCrowd/Include/WaypathCrowd.h"
#include "External/Waymesh/Waypath/Include/WaypathAlloc.h"
#include "External/Waymesh/Waypath/Include/WaypathCommon.h"
#include <cmath>
#include <cstring>
#include <new>

namespace
{
const int kCrowdPathQueueNodes = 4096;
const int kCrowdQueryNodes = 512;
const int kCrowdMaxNeighbourQuery = 64;
const int kCrowdMoveVisited = 16;

// Returns raw memory: no constructor runs, so callers must construct or zero the elements
// themselves. A count of 0 or less still asks for one element, which keeps null as a sign of
// failure only.
template <class T> T* CrowdAllocArray(int n)
{
    return static_cast<T*>(dtAlloc(sizeof(T) * size_t(n > 0 ? n : 1)));
}

// Takes the pointer by reference and nulls it, so a second release does nothing. No destructor
// runs; objects that need one are destroyed by the caller first.
template <class T> void CrowdFree(T*& p)
{
    if (p)
        dtFree(p);
    p = nullptr;
}

void CrowdTimerStart(dtContext* context, int label)
{
    if (context && context->IsTimerEnabled())
        context->StartTimer(label);
}

void CrowdTimerStop(dtContext* context, int label)
{
    if (context && context->IsTimerEnabled())
        context->StopTimer(label);
}

// Keeps the agent's neighbours nearest first, at most maxNeis of them.
int CrowdAddNeighbour(int idx, float dist, dtCrowdNeighbour* neis, int nneis, int maxNeis)
{
    // Walks back from the end to the insertion place. With distances 1, 4, 9, a limit of 3 and a
    // new distance of 2, at becomes 1, 4 moves to the last slot, 9 drops out and the count stays
    // 3. An equal distance goes behind the entry already there.
    int at = nneis;
    while (at > 0 && dist < neis[at - 1].dist)
        at--;
    // The list is full and the newcomer is no nearer than its last entry.
    if (at >= maxNeis)
        return nneis;
    // In a full list the shift starts at the last slot, which overwrites the farthest neighbour
    // instead of writing past the end.
    const int last = nneis < maxNeis ? nneis : maxNeis - 1;
    for (int i = last; i > at; --i)
        neis[i] = neis[i - 1];
    neis[at].idx = idx;
    neis[at].dist = dist;
    return nneis < maxNeis ? nneis + 1 : maxNeis;
}

// Height is dropped before normalising, so the result has full length in the x-z plane even when
// the target lies above or below.
void CrowdFlatNormalize(float* v)
{
    v[1] = 0;
    dtVnormalize(v);
}
} // namespace

// All pointers start null and the counts at 0, so Purge can run from the destructor or the first
// Init even if nothing was ever allocated.
dtCrowd::dtCrowd()
    : m_maxAgents(0), m_maxPathQueueIters(0), m_agents(nullptr), m_activeAgents(nullptr),
      m_agentAnims(nullptr), m_filters(nullptr), m_obstacleQuery(nullptr), m_grid(nullptr),
      m_pathResult(nullptr), m_ext{0, 0, 0}, m_maxAgentRadius(0), m_agentHeight(0), m_velocitySampleCount(0),
      m_moveRequests(nullptr), m_moveRequestCount(0), m_nav(nullptr), m_navquery(nullptr)
{
    std::memset(m_obstacleQueryParams, 0, sizeof(m_obstacleQueryParams));
}

dtCrowd::~dtCrowd()
{
    Purge();
}

// Corridors own their path arrays, so these go before the agent array that holds them. The loop
// relies on m_maxAgents, which Purge therefore clears only afterwards.
void dtCrowd::ReleaseAgentArrays()
{
    if (m_agents)
        for (int i = 0; i < m_maxAgents; ++i)
            m_agents[i].corridor.Release();
    CrowdFree(m_agents);
    CrowdFree(m_activeAgents);
    CrowdFree(m_agentAnims);
    CrowdFree(m_filters);
    CrowdFree(m_moveRequests);
}

// Returns the crowd to its unconstructed-like empty state, and works after a half-finished Init
// because each member is tested first. The grid, the avoidance query and the mesh query were built
// by placement new, so their destructors are called by hand before the memory is freed.
void dtCrowd::Purge()
{
    ReleaseAgentArrays();
    CrowdFree(m_pathResult);
    if (m_grid)
    {
        m_grid->~dtProximityGrid();
        CrowdFree(m_grid);
    }
    if (m_obstacleQuery)
    {
        m_obstacleQuery->~dtObstacleAvoidanceQuery();
        CrowdFree(m_obstacleQuery);
    }
    if (m_navquery)
    {
        m_navquery->~dtNavMeshQuery();
        CrowdFree(m_navquery);
    }
    m_pathq.Purge();
    m_nav = nullptr;
    m_maxAgents = 0;
    m_moveRequestCount = 0;
}

// Discards everything an earlier Init set up, agents included, then builds the shared helpers and
// leaves the per-agent arrays to Grow. The result is false if any allocation fails or Grow refuses
// the capacity, for example 0.
bool dtCrowd::Init(int capacity, float maxAgentRadius, dtNavMesh* nav, int maxPathQueueIters)
{
    Purge();
    m_maxAgentRadius = maxAgentRadius;
    // Query half-sizes scale with the largest agent: a radius of 0.6 gives 1.2, 0.9 and 1.2.
    dtVset(m_ext, maxAgentRadius * 2, maxAgentRadius * 1.5f, maxAgentRadius * 2);
    m_maxPathQueueIters = maxPathQueueIters;

    void* mem = dtAlloc(sizeof(dtObstacleAvoidanceQuery));
    if (!mem)
        return false;
    m_obstacleQuery = new (mem) dtObstacleAvoidanceQuery;
    // Every preset starts with the same values, so picking another index changes nothing until
    // SetObstacleAvoidanceParams is called.
    for (dtObstacleAvoidanceParams& params : m_obstacleQueryParams)
    {
        params.velBias = 0.7f;
        params.weightDesVel = 1.0f;
        params.weightCurVel = 0.0f;
        params.weightSide = 0.8f;
        params.weightToi = 1.0f;
        params.weightTargetDev = 0.0f;
        params.horizTime = 2.0f;
        params.gridSize = 0;
        params.adaptiveDivs = 7;
        params.adaptiveRings = 3;
        params.adaptiveDepth = 3;
    }
    // The limits match what Update can add for one agent: its neighbour list and the eight
    // segments a local boundary can hold.
    bool ok = m_obstacleQuery->Init(DT_CROWDAGENT_MAX_NEIGHBOURS, 8);
    // From here each step runs only if the one before it succeeded, so a single test at the end
    // covers every failure.
    if (ok)
        ok = (m_pathResult = CrowdAllocArray<dtPolyRef>(DT_CROWD_PATH_RESULT)) != nullptr;
    if (ok)
        ok = m_pathq.Init(DT_CROWD_PATH_RESULT, kCrowdPathQueueNodes, nav);
    if (ok)
    {
        mem = dtAlloc(sizeof(dtNavMeshQuery));
        ok = mem != nullptr;
        if (ok)
        {
            m_navquery = new (mem) dtNavMeshQuery;
            ok = !dtStatusFailed(m_navquery->Init(nav, kCrowdQueryNodes));
        }
    }
    if (!ok)
    {
        // A crowd that cannot work holds nothing, so no query keeps the mesh.
        Purge();
        return false;
    }
    m_nav = nav;
    const dtMeshTile* tile0 = nav->GetMaxTiles() > 0 ? nav->GetTile(0) : nullptr;
    // The height comes from tile slot 0 alone and is 0 when that slot has no loaded tile. Update
    // uses it to ignore neighbours on other floors.
    m_agentHeight = tile0 && tile0->header ? tile0->header->agentHeight : 0.0f;
    m_moveRequestCount = 0;
    return Grow(capacity);
}

// Enlarges the agent arrays and keeps the existing agents in their slots. Everything new is
// allocated before anything old is touched, so a failure leaves the crowd as it was. On success
// the old agent array is freed, which makes pointers obtained from GetAgent earlier invalid.
bool dtCrowd::Grow(int capacity)
{
    // The crowd never shrinks. The upper limit is 65534 / 4 = 16383 agents; with four grid items
    // per agent that makes 65532, which still fits the grid's 16-bit item links.
    if (m_maxAgents >= capacity || capacity > 0xfffe / 4)
        return false;
    dtCrowdAgent* agents = CrowdAllocArray<dtCrowdAgent>(capacity);
    MoveRequest* requests = CrowdAllocArray<MoveRequest>(capacity);
    dtQueryFilter* filters = CrowdAllocArray<dtQueryFilter>(capacity);
    dtCrowdAgentAnimation* anims = CrowdAllocArray<dtCrowdAgentAnimation>(capacity);
    dtCrowdAgent** active = CrowdAllocArray<dtCrowdAgent*>(capacity);
    void* gridMem = dtAlloc(sizeof(dtProximityGrid));
    dtProximityGrid* grid = gridMem ? new (gridMem) dtProximityGrid : nullptr;
    const bool ok = agents && requests && filters && anims && active && grid &&
                    grid->Init(capacity * 4, m_maxAgentRadius * 1.1f);
    if (!ok)
    {
        CrowdFree(agents);
        CrowdFree(requests);
        CrowdFree(filters);
        CrowdFree(anims);
        CrowdFree(active);
        if (grid)
        {
            grid->~dtProximityGrid();
            CrowdFree(grid);
        }
        return false;
    }
    if (m_grid)
    {
        m_grid->~dtProximityGrid();
        CrowdFree(m_grid);
    }
    m_grid = grid;
    const int old = m_maxAgents;
    if (old > 0)
    {
        // Bytes are moved, not objects copied: the new agents take over the corridors' path
        // pointers. That is why the old array is later freed without releasing its corridors. The
        // active list needs no copy, since Update refills it.
        std::memcpy(static_cast<void*>(agents), m_agents, sizeof(dtCrowdAgent) * size_t(old));
        std::memcpy(static_cast<void*>(requests), m_moveRequests, sizeof(MoveRequest) * size_t(old));
        std::memcpy(static_cast<void*>(filters), m_filters, sizeof(dtQueryFilter) * size_t(old));
        std::memcpy(static_cast<void*>(anims), m_agentAnims, sizeof(dtCrowdAgentAnimation) * size_t(old));
    }
    CrowdFree(m_agents);
    CrowdFree(m_moveRequests);
    CrowdFree(m_filters);
    CrowdFree(m_agentAnims);
    CrowdFree(m_activeAgents);
    m_agents = agents;
    m_moveRequests = requests;
    m_filters = filters;
    m_agentAnims = anims;
    m_activeAgents = active;
    // Only the added slots are set up; those below old already hold live agents. Construct and
    // Reset come after the memset, as they set fields whose start value need not be zero.
    for (int i = old; i < capacity; ++i)
    {
        new (&m_filters[i]) dtQueryFilter;
        dtCrowdAgent& ag = m_agents[i];
        std::memset(static_cast<void*>(&ag), 0, sizeof(dtCrowdAgent));
        ag.corridor.Construct();
        ag.boundary.Reset();
        ag.active = 0;
        std::memset(static_cast<void*>(&m_agentAnims[i]), 0, sizeof(dtCrowdAgentAnimation));
        std::memset(static_cast<void*>(&m_moveRequests[i]), 0, sizeof(MoveRequest));
    }
    m_maxAgents = capacity;
    return true;
}

dtCrowdAgent* dtCrowd::GetAgent(int idx)
{
    return idx >= 0 && idx < m_maxAgents ? &m_agents[idx] : nullptr;
}

const dtCrowdAgent* dtCrowd::GetAgent(int idx) const
{
    return idx >= 0 && idx < m_maxAgents ? &m_agents[idx] : nullptr;
}

// Fills the array in slot order and stops at maxAgents. The position in this list, not the slot
// index, is what the grid and the neighbour lists store during Update.
int dtCrowd::GetActiveAgents(dtCrowdAgent** agents, int maxAgents)
{
    int n = 0;
    for (int i = 0; i < m_maxAgents && n < maxAgents; ++i)
        if (m_agents[i].active)
            agents[n++] = &m_agents[i];
    return n;
}

// Brings the stored filter in line with the agent's current walkable mask and clearance before
// handing it out, so this getter writes to the crowd. Update reads m_filters directly, without
// this refresh.
const dtQueryFilter* dtCrowd::GetAgentFilter(const dtCrowdAgent* agent)
{
    const int idx = GetAgentIndex(agent);
    if (idx < 0 || idx >= m_maxAgents)
        return nullptr;
    m_filters[idx].SetIncludeFlags(agent->params.walkableMask);
    m_filters[idx].SetClearance(agent->clearance);
    return &m_filters[idx];
}

const dtCrowdAgentAnimation* dtCrowd::GetAgentAnimation(const dtCrowdAgent* agent) const
{
    const int idx = GetAgentIndex(agent);
    return idx >= 0 && idx < m_maxAgents ? &m_agentAnims[idx] : nullptr;
}

// An index outside the table gives null here and is ignored by the setter.
const dtObstacleAvoidanceParams* dtCrowd::GetObstacleAvoidanceParams(int idx) const
{
    return idx >= 0 && idx < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS ? &m_obstacleQueryParams[idx] : nullptr;
}

void dtCrowd::SetObstacleAvoidanceParams(int idx, const dtObstacleAvoidanceParams* params)
{
    if (idx >= 0 && idx < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS && params)
        m_obstacleQueryParams[idx] = *params;
}

void dtCrowd::ClearStopped(int idx)
{
    if (dtCrowdAgent* ag = GetAgent(idx))
        ag->stopped = 0;
}

// Keeps at most one request per agent. An existing entry is returned with its state untouched and
// newState ignored; only a fresh entry is zeroed and takes newState. Null means the list is full.
dtCrowd::MoveRequest* dtCrowd::FindOrAddRequest(int idx, int newState)
{
    for (int i = 0; i < m_moveRequestCount; ++i)
        if (m_moveRequests[i].idx == idx)
            return &m_moveRequests[i];
    if (m_moveRequestCount >= m_maxAgents)
        return nullptr;
    MoveRequest* req = &m_moveRequests[m_moveRequestCount++];
    std::memset(static_cast<void*>(req), 0, sizeof(MoveRequest));
    req->idx = idx;
    req->state = newState;
    return req;
}

bool dtCrowd::RequestMoveTarget(int idx, dtPolyRef ref, const float* pos)
{
    if (idx < 0 || idx >= m_maxAgents || !ref)
        return false;
    MoveRequest* req = FindOrAddRequest(idx, MR_TARGET_REQUESTING);
    if (!req)
        return false;
    req->ref = ref;
    dtVcopy(req->pos, pos);
    // The temp path starts at the requested polygon and records where the target wanders while the
    // search runs.
    req->temp[0] = ref;
    req->ntemp = 1;
    req->pathqRef = DT_PATHQ_INVALID;
    // Set again because FindOrAddRequest may have returned an entry in another state; this
    // restarts it with a new search.
    req->state = MR_TARGET_REQUESTING;
    dtCrowdAgent& ag = m_agents[idx];
    // An agent crossing an off-mesh connection keeps that state, so the crossing is finished
    // before it walks again.
    if (ag.state != DT_CROWDAGENT_STATE_OFFMESH)
        ag.state = DT_CROWDAGENT_STATE_WALKING;
    ag.pathPending = 1;
    return true;
}

// Moves a target without a new search. If no request is open, the fresh entry's ADJUST state makes
// the next update shift the corridor's end directly; if a search is open, its state stays and the
// shift is folded into that request.
bool dtCrowd::AdjustMoveTarget(int idx, dtPolyRef ref, const float* pos)
{
    if (idx < 0 || idx >= m_maxAgents || !ref)
        return false;
    MoveRequest* req = FindOrAddRequest(idx, MR_TARGET_ADJUST);
    if (!req)
        return false;
    req->aref = ref;
    dtVcopy(req->apos, pos);
    dtCrowdAgent& ag = m_agents[idx];
    if (ag.state != DT_CROWDAGENT_STATE_OFFMESH)
        ag.state = DT_CROWDAGENT_STATE_WALKING;
    ag.pathPending = 1;
    return true;
}

// Cuts the corridor down to the agent's first polygon and its own position, so it has nowhere left
// to go, and stops any off-mesh animation.
void dtCrowd::ResetMoveTarget(int idx)
{
    dtCrowdAgent* ag = GetAgent(idx);
    if (!ag)
        return;
    ag->ncorners = 0;
    ag->corridor.Reset(ag->corridor.GetFirstPoly(), ag->npos);
    dtVset(ag->dvel, 0, 0, 0);
    ag->state = DT_CROWDAGENT_STATE_IDLE;
    m_agentAnims[idx].active = 0;
}

// Ends a crossing: the agent walks again from rest and the connection is released for those
// waiting at it.
void dtCrowd::CompleteOffMeshConnection(int idx)
{
    dtCrowdAgent* ag = GetAgent(idx);
    if (!ag)
        return;
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    dtVset(ag->vel, 0, 0, 0);
    dtCrowdAgentAnimation& anim = m_agentAnims[idx];
    if (m_nav)
        m_nav->SetOffMeshConnectionOccupied(anim.polyRef, false);
    anim.active = 0;
}

// Carries the requests through three passes: start searches and apply target shifts, run the path
// queue, then collect finished paths. A search that finishes within this call's iteration budget
// is therefore used in the same update.
void dtCrowd::UpdateMoveRequests()
{
    for (int i = 0; i < m_moveRequestCount; ++i)
    {
        MoveRequest& req = m_moveRequests[i];
        dtCrowdAgent& ag = m_agents[req.idx];
        const dtQueryFilter* filter = &m_filters[req.idx];
        // An agent that was deactivated loses its request; the last pass removes the entry.
        if (!ag.active)
            req.state = MR_TARGET_NONE;
        if (req.aref && req.state != MR_TARGET_NONE)
        {
            if (req.state == MR_TARGET_ADJUST)
            {
                ag.corridor.MoveTargetPosition(req.apos, m_navquery, filter);
                req.state = MR_TARGET_DONE;
            }
            else
            {
                // The corridor doesn't reach the new target yet, so the shift is applied to the
                // request. The target slides from the end of the temp path, and the polygons it
                // crosses are joined to that path to extend the search result later.
                float result[3];
                dtPolyRef visited[kCrowdMoveVisited];
                int nvisited = 0;
                const dtStatus status =
                    m_navquery->MoveAlongSurface(req.temp[req.ntemp - 1], req.pos, req.apos, filter, result,
                                                 visited, &nvisited, kCrowdMoveVisited);
                if (!dtStatusFailed(status))
                {
                    req.ntemp = dtMergeCorridorEndMoved(req.temp, req.ntemp, DT_CROWD_MAX_TEMP_PATH, visited,
                                                        nvisited);
                    dtVcopy(req.pos, result);
                    req.ref = req.temp[req.ntemp - 1];
                }
            }
            // Cleared even if the slide failed, so a shift is tried only once.
            req.aref = 0;
        }
        if (req.state == MR_TARGET_REQUESTING)
        {
            const dtPolyRef start = ag.corridor.GetFirstPoly();
            req.pathqRef = m_pathq.Request(start, req.ref, ag.corridor.pos, req.pos, filter);
            // When the queue gives no handle the state stays REQUESTING, and the next update asks
            // again.
            if (req.pathqRef != DT_PATHQ_INVALID)
            {
                // While the search runs the corridor is just the start polygon with the agent's
                // own position as target. The agent stays near it, and the corridor's last polygon
                // remains the one the search began from.
                ag.corridor.SetCorridor(ag.npos, ag.corridor.path, start ? 1 : 0, false);
                req.state = MR_TARGET_WAITING_FOR_PATH;
            }
        }
    }

    m_pathq.Update(m_maxPathQueueIters);

    for (int i = 0; i < m_moveRequestCount; ++i)
    {
        MoveRequest& req = m_moveRequests[i];
        if (req.state != MR_TARGET_WAITING_FOR_PATH)
            continue;
        dtCrowdAgent& ag = m_agents[req.idx];
        const dtQueryFilter* filter = &m_filters[req.idx];
        const dtStatus status = m_pathq.GetRequestStatus(req.pathqRef);
        if (dtStatusFailed(status))
        {
            req.state = MR_TARGET_NONE;
            continue;
        }
        // Still in progress: the request waits for a later update.
        if (!dtStatusSucceed(status))
            continue;
        dtPolyRef* res = m_pathResult;
        int nres = 0;
        m_pathq.GetPathResult(req.pathqRef, res, &nres, DT_CROWD_PATH_RESULT);
        req.pathqRef = DT_PATHQ_INVALID;
        if (nres <= 0)
        {
            req.state = MR_TARGET_NONE;
            continue;
        }
        // The target moved during the search, so the polygons it crossed are joined to the end of
        // the result.
        if (req.ntemp > 1)
            nres = dtMergeCorridorEndMoved(res, nres, DT_CROWD_PATH_RESULT, req.temp, req.ntemp);

        // The search started from the corridor's last polygon; its earlier polygons go in front.
        const dtPolyRef* cur = ag.corridor.path;
        const int ncur = ag.corridor.npath;
        // The two paths can only be joined at a shared polygon. If the corridor no longer ends
        // where the result starts, the result is dropped.
        if (ncur <= 0 || cur[ncur - 1] != res[0])
        {
            req.state = MR_TARGET_NONE;
            continue;
        }
        if (ncur > 1)
        {
            // The agent may have crossed polygons during the search. With a corridor A, B, C and a
            // result C, D, E, prefix is 2 and the joined path is A, B, C, D, E.
            const int prefix = ncur - 1;
            // If the joined path is too long, the far end is cut and the part next to the agent
            // kept.
            if (prefix + nres > DT_CROWD_PATH_RESULT)
                nres = DT_CROWD_PATH_RESULT - prefix;
            // The ranges overlap, hence memmove, and it must run before the prefix is written over
            // the front.
            std::memmove(res + prefix, res, sizeof(dtPolyRef) * size_t(nres));
            std::memcpy(res, cur, sizeof(dtPolyRef) * size_t(prefix));
            nres += prefix;
        }

        float targetPos[3];
        // The path reaches the wanted polygon, so the exact target can be used. Otherwise the
        // target becomes the nearest point on the last polygon reached.
        if (res[nres - 1] == req.ref)
            dtVcopy(targetPos, req.pos);
        else
        {
            float nearest[3];
            if (dtStatusFailed(m_navquery->ClosestPointOnPoly(res[nres - 1], req.pos, nearest)))
            {
                req.state = MR_TARGET_NONE;
                continue;
            }
            dtVcopy(targetPos, nearest);
            float moved[3];
            dtPolyRef movedRef = 0;
            // With a clearance, that point is also moved away from walls. The move is walked along
            // the surface so that any polygons it enters join the path and the corridor still ends
            // under its target. If either query fails, the plain nearest point stands.
            if (ag.clearance > 0 && !dtStatusFailed(m_navquery->MoveAwayFromWalls(
                                        nearest, res[nres - 1], filter, req.pos, moved, &movedRef)))
            {
                float result[3];
                dtPolyRef visited[kCrowdMoveVisited];
                int nvisited = 0;
                if (!dtStatusFailed(m_navquery->MoveAlongSurface(res[nres - 1], nearest, moved, filter,
                                                                 result, visited, &nvisited,
                                                                 kCrowdMoveVisited)))
                {
                    nres = dtMergeCorridorEndMoved(res, nres, DT_CROWD_PATH_RESULT, visited, nvisited);
                    dtVcopy(targetPos, result);
                }
            }
        }
        ag.corridor.SetCorridor(targetPos, res, nres, dtStatusDetail(status, DT_PARTIAL_RESULT));
        req.state = MR_TARGET_DONE;
    }

    // Finished and dropped requests leave the list; requesting, waiting and adjusting ones stay.
    for (int i = 0; i < m_moveRequestCount;)
    {
        MoveRequest& req = m_moveRequests[i];
        if (req.state == MR_TARGET_REQUESTING || req.state == MR_TARGET_WAITING_FOR_PATH ||
            req.state == MR_TARGET_ADJUST)
        {
            ++i;
            continue;
        }
        m_agents[req.idx].pathPending = 0;
        // The last entry fills the gap and i stays put, so the moved entry is examined next.
        // Request order is not kept.
        m_moveRequests[i] = m_moveRequests[m_moveRequestCount - 1];
        m_moveRequestCount--;
    }
}

// Spreads a costly search over time: at most one corridor per update is optimised, that of the
// agent which has waited longest, and at least half a second. With waits of 0.6, 0.9 and 0.4 the
// second agent is served and only its timer restarts.
void dtCrowd::UpdateTopologyOptimization(dtCrowdAgent** agents, int nagents, float dt)
{
    dtCrowdAgent* best = nullptr;
    for (int i = 0; i < nagents; ++i)
    {
        dtCrowdAgent* ag = agents[i];
        if (ag->state != DT_CROWDAGENT_STATE_WALKING || !(ag->params.updateFlags & DT_CROWD_OPTIMIZE_TOPO) ||
            ag->corridor.npath <= 2)
            continue;
        ag->topologyOptTime += dt;
        if (ag->topologyOptTime >= 0.5f && (!best || ag->topologyOptTime > best->topologyOptTime))
            best = ag;
    }
    if (best)
    {
        best->corridor.OptimizePathTopology(m_navquery, &m_filters[GetAgentIndex(best)]);
        best->topologyOptTime = 0;
    }
}

void dtCrowd::Update(float dt, dtCrowdAgentDebugInfo* debug, dtContext* context)
{
    // Written as a negated comparison so that NaN is refused as well. A positive step is also
    // needed at the end, where the distance moved is divided by dt.
    if (!(dt > 0) || !std::isfinite(dt) || !m_navquery || !m_agents)
        return;
    m_velocitySampleCount = 0;
    // Without debug data the index is -1, which matches no slot.
    const int debugIdx = debug ? debug->idx : -1;
    dtCrowdAgent** agents = m_activeAgents;
    const int nagents = GetActiveAgents(agents, m_maxAgents);

    CrowdTimerStart(context, DT_CROWD_TIMER_MOVE_REQUESTS);
    UpdateMoveRequests();
    CrowdTimerStop(context, DT_CROWD_TIMER_MOVE_REQUESTS);

    UpdateTopologyOptimization(agents, nagents, dt);

    // Neighbours and local walls.
    CrowdTimerStart(context, DT_CROWD_TIMER_PROXIMITY);
    m_grid->Clear();
    for (int i = 0; i < nagents; ++i)
    {
        const dtCrowdAgent* ag = agents[i];
        const float r = ag->params.radius;
        // The item id is the position in the active list, so ids from QueryItems index agents
        // directly.
        m_grid->AddItem((unsigned short)i, ag->npos[0] - r, ag->npos[2] - r, ag->npos[0] + r,
                        ag->npos[2] + r);
    }
    const int maxNeis = nagents < DT_CROWDAGENT_MAX_NEIGHBOURS ? nagents : DT_CROWDAGENT_MAX_NEIGHBOURS;
    for (int i = 0; i < nagents; ++i)
    {
        dtCrowdAgent* ag = agents[i];
        if (ag->state == DT_CROWDAGENT_STATE_OFFMESH ||
            !(ag->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE))
            continue;
        const float vlen = dtVlen(ag->vel);
        // The look-around grows with speed. A radius of 0.5 at speed 1.5 gives h = 3 and a range
        // of 6; at rest they are 0.5 and 1.
        const float h = ag->params.radius > 2 * vlen ? ag->params.radius : 2 * vlen;
        const float range = 2 * h;
        unsigned short ids[kCrowdMaxNeighbourQuery];
        const int nids = m_grid->QueryItems(ag->npos[0], ag->npos[2], range, ids, kCrowdMaxNeighbourQuery);
        ag->nneis = 0;
        for (int j = 0; j < nids; ++j)
        {
            const dtCrowdAgent* nei = agents[ids[j]];
            if (nei == ag)
                continue;
            float diff[3];
            dtVsub(diff, ag->npos, nei->npos);
            // Someone on another floor may be close in the x-z plane but is no obstacle. Squaring
            // covers both above and below.
            if (diff[1] * diff[1] > m_agentHeight * m_agentHeight)
                continue;
            const float distSqr = diff[0] * diff[0] + diff[2] * diff[2];
            // The grid works with cells and boxes, so the real distance between centres is tested
            // here.
            if (distSqr > range * range)
                continue;
            ag->nneis = CrowdAddNeighbour(ids[j], distSqr, ag->neis, ag->nneis, maxNeis);
        }

        const dtPathCorridor& cor = ag->corridor;
        // Walls are left out when the whole path lies in one polygon or the next corner is the
        // goal or a connection. Otherwise they are gathered again only after the agent has moved a
        // quarter of h from the last centre, for example 0.5 when h is 2. The corners used here
        // are those of the previous update.
        if (cor.npath == 0 || cor.GetFirstPoly() == cor.GetLastPoly() ||
            (ag->ncorners > 0 &&
             (ag->cornerFlags[0] & (DT_STRAIGHTPATH_END | DT_STRAIGHTPATH_OFFMESH_CONNECTION))))
            ag->boundary.Reset();
        else if (dtVdist2DSqr(ag->npos, ag->boundary.center) >= (h * 0.25f) * (h * 0.25f))
            ag->boundary.Update(cor.GetFirstPoly(), ag->npos, h + ag->clearance, m_navquery,
                                &m_filters[GetAgentIndex(ag)]);
    }
    CrowdTimerStop(context, DT_CROWD_TIMER_PROXIMITY);

    // Corners and visibility optimisation.
    CrowdTimerStart(context, DT_CROWD_TIMER_PATHS);
    for (int i = 0; i < nagents; ++i)
    {
        dtCrowdAgent* ag = agents[i];
        if (ag->state != DT_CROWDAGENT_STATE_WALKING)
            continue;
        const int idx = GetAgentIndex(ag);
        const dtQueryFilter* filter = &m_filters[idx];
        // Only walking agents get new corners; one waiting at a connection keeps those that led it
        // there.
        ag->ncorners = ag->corridor.FindCorners(ag->cornerVerts, ag->cornerFlags, ag->cornerPolys,
                                                DT_CROWDAGENT_MAX_CORNERS, m_navquery, filter);
        if (debugIdx == idx)
        {
            dtVset(debug->optStart, 0, 0, 0);
            dtVset(debug->optEnd, 0, 0, 0);
        }
        if (!(ag->params.updateFlags & DT_CROWD_OPTIMIZE_VIS) || ag->ncorners <= 0)
            continue;
        // Aims at the second corner if there is one, so that a successful shortcut can remove the
        // first.
        const float* target = &ag->cornerVerts[(ag->ncorners > 1 ? 1 : 0) * 3];
        bool optimize = ag->ncorners == 1;
        if (!optimize)
        {
            float t = 0, normal[3];
            uint32_t hitFlags = 0;
            float direct = 0, first = 0, second = 0;
            const float* corner0 = ag->cornerVerts;
            // Compares the cost of going straight to the second corner with the cost by way of the
            // first. Costs rather than lengths decide, so a short line through expensive ground
            // doesn't win. A lone corner skips the comparison.
            m_navquery->RaycastWithCost(ag->corridor.GetFirstPoly(), ag->corridor.pos, target, filter, &t,
                                        normal, &hitFlags, &direct);
            m_navquery->RaycastWithCost(ag->corridor.GetFirstPoly(), ag->corridor.pos, corner0, filter, &t,
                                        normal, &hitFlags, &first);
            m_navquery->RaycastWithCost(ag->cornerPolys[0], corner0, target, filter, &t, normal, &hitFlags,
                                        &second);
            optimize = direct < first + second;
        }
        if (optimize)
        {
            // The range is 30 radii, so an agent of radius 0.6 looks at most 18 ahead.
            ag->corridor.OptimizePathVisibility(target, ag->params.radius * 30.0f, m_navquery, filter);
            if (debugIdx == idx)
            {
                dtVcopy(debug->optStart, ag->corridor.pos);
                dtVcopy(debug->optEnd, target);
            }
        }
    }

    // Path validity: the polygons up to the one being left must still be there and pass the filter.
    for (int i = 0; i < nagents; ++i)
    {
        dtCrowdAgent* ag = agents[i];
        dtPathCorridor& cor = ag->corridor;
        if (cor.npath <= 0)
            continue;
        const dtQueryFilter* filter = &m_filters[GetAgentIndex(ag)];
        // The check ends at the next corner's polygon, or at the second polygon if there are no
        // corners. Should that polygon not be in the path, the whole path is checked.
        const dtPolyRef endRef =
            ag->ncorners > 0 ? ag->cornerPolys[0] : (cor.npath > 1 ? cor.path[1] : cor.path[0]);
        bool valid = true;
        for (int k = 0; k < cor.npath; ++k)
        {
            const dtMeshTile* tile = nullptr;
            const dtPoly* poly = nullptr;
            if (dtStatusFailed(m_nav->GetTileAndPolyByRef(cor.path[k], &tile, &poly)) ||
                !filter->PassFilter(cor.path[k], tile, poly))
            {
                valid = false;
                break;
            }
            // The break follows the test, so the end polygon itself is checked too.
            if (cor.path[k] == endRef)
                break;
        }
        // Only the valid bit changes; the partial bit survives.
        cor.flags = valid ? (cor.flags | DT_CORRIDOR_VALID) : (cor.flags & ~DT_CORRIDOR_VALID);
    }

    // Off-mesh connections: wait at one, take it when it is free.
    for (int i = 0; i < nagents; ++i)
    {
        dtCrowdAgent* ag = agents[i];
        if (ag->state == DT_CROWDAGENT_STATE_OFFMESH)
            continue;
        const int idx = GetAgentIndex(ag);
        const int last = ag->ncorners - 1;
        // The connection has to be the last corner found and within 2.25 radii, which is 0.9 for a
        // radius of 0.4.
        const bool nearLink = ag->ncorners > 0 &&
                              (ag->cornerFlags[last] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) &&
                              dtVdist2D(&ag->cornerVerts[last * 3], ag->npos) < ag->params.radius * 2.25f;
        if (!nearLink)
        {
            if (ag->state == DT_CROWDAGENT_STATE_WAITING_OFFMESH)
                ag->state = DT_CROWDAGENT_STATE_WALKING;
            continue;
        }
        // Set before the connection is tested, so an agent that can't take it now stays waiting
        // and tries again in the next update.
        ag->state = DT_CROWDAGENT_STATE_WAITING_OFFMESH;
        const dtPolyRef ref = ag->cornerPolys[last];
        unsigned short linkState = 0;
        if (dtStatusFailed(m_nav->GetOffMeshConnectionState(ref, linkState)) ||
            !(linkState & DT_OFFMESH_ACTIVE) || (linkState & DT_OFFMESH_OCCUPIED))
            continue;
        dtCrowdAgentAnimation& anim = m_agentAnims[idx];
        dtPolyRef refs[2];
        if (!ag->corridor.MoveOverOffmeshConnection(ref, refs, anim.startPos, anim.endPos, m_navquery))
            continue;
        // Marked at once, so that another agent later in this same loop already finds it taken.
        m_nav->SetOffMeshConnectionOccupied(ref, true);
        dtVcopy(anim.initPos, ag->npos);
        anim.polyRef = refs[1];
        anim.t = 0;
        // The animation counts distance, not time: t runs from 0 to the length of the connection
        // in the x-z plane.
        anim.tmax = dtVdist2D(anim.startPos, anim.endPos);
        anim.active = 1;
        ag->state = DT_CROWDAGENT_STATE_OFFMESH;
        // Corners and neighbours belong to the near side. Clearing them keeps the later stages
        // from using them.
        ag->ncorners = 0;
        ag->nneis = 0;
    }

    // Steering.
    for (int i = 0; i < nagents; ++i)
        agents[i]->directVelocity = 0;
    for (int i = 0; i < nagents; ++i)
    {
        dtCrowdAgent* ag = agents[i];
        if (ag->state != DT_CROWDAGENT_STATE_WALKING && ag->state != DT_CROWDAGENT_STATE_WAITING_OFFMESH)
            continue;
        float dir[3] = {0, 0, 0};
        if ((ag->params.updateFlags & DT_CROWD_ANTICIPATE_TURNS) && ag->ncorners > 0)
        {
            const float* p0 = &ag->cornerVerts[0];
            // With a single corner both points coincide, and the blend below gives the straight
            // direction to it.
            const float* p1 = &ag->cornerVerts[(ag->ncorners > 1 ? 1 : 0) * 3];
            float a[3], b[3];
            dtVsub(a, p0, ag->npos);
            dtVsub(b, p1, ag->npos);
            a[1] = 0;
            b[1] = 0;
            const float blen = dtVlen(b);
            if (blen > 0.001f)
                dtVscale(b, b, 1.0f / blen);
            // Leans away from the coming turn to enter it wide. With the first corner at offset
            // (2, 0, 0) and the second straight along z, the sum is (2, 0, -1) before normalising.
            dtVmad(dir, a, b, -dtVlen(a) * 0.5f);
            dtVnormalize(dir);
        }
        else if (ag->state == DT_CROWDAGENT_STATE_WALKING && ag->ncorners > 0)
        {
            dtVsub(dir, &ag->cornerVerts[0], ag->npos);
            CrowdFlatNormalize(dir);
        }
        else if (ag->state == DT_CROWDAGENT_STATE_WALKING && ag->corridor.npath > 0)
        {
            dtVsub(dir, ag->corridor.target, ag->npos);
            CrowdFlatNormalize(dir);
        }

        float speed = 0;
        if (!ag->stopped && ag->state != DT_CROWDAGENT_STATE_WAITING_OFFMESH)
        {
            const float slow = 2 * ag->params.radius;
            speed = ag->params.maxSpeed;
            float goalDist = DT_RAY_NO_HIT;
            // The distance to the goal is known only if the corners reach it. With more corners
            // ahead and no end among them, the goal counts as far off and the agent doesn't slow
            // down.
            if (ag->ncorners <= 1)
                goalDist = dtVdist2D(ag->npos, ag->corridor.target);
            else if (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)
                goalDist = dtVdist2D(ag->npos, &ag->cornerVerts[(ag->ncorners - 1) * 3]);
            const float gs = slow < goalDist ? slow : goalDist;
            const float v = dt * dtVlen(ag->vel);
            const float gv = v < goalDist ? v : goalDist;
            // Arrival means that one step at the present velocity would cover the remaining
            // distance. The second test handles steps longer than the whole slowing zone. With
            // radius 0.5, a step of 0.1 and 0.05 left, gs is 0.05 and the agent stops.
            if ((gs < v + 1e-4f && slow > gs) || (slow < v && v > gv))
            {
                // Arrived: stop on the target at once.
                speed = 0;
                ag->corridor.ResetToTarget();
                dtVset(ag->vel, 0, 0, 0);
                dtVcopy(ag->npos, ag->corridor.pos);
                ag->boundary.Reset();
                ag->directVelocity = 1;
            }
            else if (slow > gs)
            {
                // Within two radii of the goal the speed falls, but only over the last third of
                // that zone. For radius 0.5 the zone is 1: at 0.25 the factor is 0.75, at 0.4 it
                // is capped at 1.
                const float f = 3 * gs / slow;
                speed *= f < 1 ? f : 1;
                ag->boundary.Reset();
                // Makes the integration use dvel as it is, bypassing avoidance and the
                // acceleration limit, so the braking isn't delayed.
                ag->directVelocity = 1;
            }
        }
        ag->desiredSpeed = speed;
        dtVscale(ag->dvel, dir, speed);

        if (ag->params.updateFlags & DT_CROWD_SEPARATION)
        {
            const float sepDist = 2.5f * ag->params.radius;
            float sum[3] = {0, 0, 0};
            float count = 0;
            for (int j = 0; j < ag->nneis; ++j)
            {
                const dtCrowdAgent* nei = agents[ag->neis[j].idx];
                float off[3];
                dtVsub(off, ag->npos, nei->npos);
                off[1] = 0;
                const float distSqr = dtVlenSqr(off);
                // Two agents on the same spot have no direction between them, and the division by
                // dist below would fail.
                if (distSqr < 1e-5f)
                    continue;
                const float dist = std::sqrt(distSqr);
                if (dist > sepDist)
                    continue;
                const float ratio = dist / sepDist;
                // Falls from 0.7 at contact of the centres to 0 at sepDist; halfway it is 0.7 *
                // 0.75 = 0.525. Dividing by dist later turns off into a unit direction.
                const float weight = 0.7f * (1.0f - ratio * ratio);
                dtVmad(sum, sum, off, weight / dist);
                count += 1;
            }
            if (count > 1e-4f)
            {
                // The pushes are averaged, so a crowd of neighbours doesn't push harder than one.
                // For a stopped or waiting agent speed is 0, and the limit below brings dvel back
                // to zero.
                dtVmad(ag->dvel, ag->dvel, sum, 1.0f / count);
                const float lenSqr = dtVlenSqr(ag->dvel);
                if (lenSqr > speed * speed)
                    dtVscale(ag->dvel, ag->dvel, speed * speed / lenSqr);
            }
        }
    }

    // Velocity planning.
    CrowdTimerStart(context, DT_CROWD_TIMER_PROXIMITY);
    // Writes only nvel. Neighbours' vel and dvel stay unchanged through the loop, so the outcome
    // doesn't depend on the order of agents.
    for (int i = 0; i < nagents; ++i)
    {
        dtCrowdAgent* ag = agents[i];
        if (ag->state == DT_CROWDAGENT_STATE_OFFMESH)
            continue;
        if (!(ag->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE))
        {
            dtVcopy(ag->nvel, ag->dvel);
            continue;
        }
        const int idx = GetAgentIndex(ag);
        m_obstacleQuery->Reset();
        for (int j = 0; j < ag->nneis; ++j)
        {
            const dtCrowdAgent* nei = agents[ag->neis[j].idx];
            m_obstacleQuery->AddCircle(nei->npos, nei->params.radius, nei->vel, nei->dvel);
        }
        for (int j = 0; j < ag->boundary.nsegs; ++j)
        {
            const dtLocalBoundary::Segment& seg = ag->boundary.segs[j];
            // Skips walls that have the agent on their negative side, as given by the order of
            // their end points.
            if (dtTriArea2D(ag->npos, seg.s, seg.s + 3) < 0)
                continue;
            m_obstacleQuery->AddSegment(seg.s, seg.s + 3, seg.wall);
        }
        dtObstacleAvoidanceDebugData* vod = debug && debugIdx == idx ? debug->vod : nullptr;
        // Presets beyond the table use the first one.
        const int preset = ag->params.obstacleAvoidanceType < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS
                               ? ag->params.obstacleAvoidanceType
                               : 0;
        const dtObstacleAvoidanceParams* params = &m_obstacleQueryParams[preset];
        // The sampler gets the next corner as its target, or the corridor's target when there are
        // no corners.
        const float* target = ag->ncorners > 0 ? ag->cornerVerts : ag->corridor.target;
        const float clearance = m_filters[idx].GetClearance();
        int ns;
        if (params->gridSize != 0)
            ns = m_obstacleQuery->SampleVelocityGrid(ag->npos, ag->params.radius, clearance,
                                                     ag->params.maxSpeed, ag->vel, ag->dvel, target, ag->nvel,
                                                     params, vod);
        else
            ns = m_obstacleQuery->SampleVelocityAdaptive(ag->npos, ag->params.radius, clearance,
                                                         ag->params.maxSpeed, ag->vel, ag->dvel, target,
                                                         ag->nvel, params, vod);
        m_velocitySampleCount += ns;
    }
    CrowdTimerStop(context, DT_CROWD_TIMER_PROXIMITY);

    // Integration; the actual velocity is measured from here (kept in avel until the end).
    CrowdTimerStart(context, DT_CROWD_TIMER_INTEGRATION);
    for (int i = 0; i < nagents; ++i)
    {
        dtCrowdAgent* ag = agents[i];
        dtVcopy(ag->avel, ag->npos);
        if (ag->state == DT_CROWDAGENT_STATE_OFFMESH)
            continue;
        if (ag->directVelocity)
        {
            dtVcopy(ag->nvel, ag->dvel);
            dtVcopy(ag->vel, ag->dvel);
            dtVmad(ag->npos, ag->npos, ag->dvel, dt);
            continue;
        }
        // The position advances with the old velocity; the change worked out below first moves the
        // agent in the next update.
        dtVmad(ag->npos, ag->npos, ag->vel, dt);
        float dv[3];
        dtVsub(dv, ag->nvel, ag->vel);
        const float ds = dtVlen(dv);
        // Limits the change of velocity per step. An acceleration of 8 and a dt of 0.05 allow 0.4,
        // so a wanted change of length 1 is scaled by 0.4.
        const float maxDelta = ag->params.maxAcceleration * dt;
        if (ds > maxDelta)
            dtVscale(dv, dv, maxDelta / ds);
        dtVadd(ag->vel, ag->vel, dv);
    }
    CrowdTimerStop(context, DT_CROWD_TIMER_INTEGRATION);

    // Overlaps pushed apart.
    for (int iter = 0; iter < 4; ++iter)
    {
        for (int i = 0; i < nagents; ++i)
        {
            dtCrowdAgent* ag = agents[i];
            if (ag->state == DT_CROWDAGENT_STATE_OFFMESH)
                continue;
            const int idx0 = GetAgentIndex(ag);
            // Displacements are computed for all agents first and applied in the second loop, so
            // each pass works from one set of positions.
            dtVset(ag->disp, 0, 0, 0);
            float w = 0;
            for (int j = 0; j < ag->nneis; ++j)
            {
                const dtCrowdAgent* nei = agents[ag->neis[j].idx];
                const int idx1 = GetAgentIndex(nei);
                float diff[3];
                dtVsub(diff, ag->npos, nei->npos);
                diff[1] = 0;
                const float distSqr = dtVlenSqr(diff);
                const float rsum = ag->params.radius + nei->params.radius;
                if (distSqr > rsum * rsum)
                    continue;
                const float dist = std::sqrt(distSqr);
                float pen;
                if (dist < 1e-4f)
                {
                    // Coincident agents get no direction from their positions, so each steps
                    // sideways to its desired velocity. The slot order picks the side: two agents
                    // with the same dvel part in opposite directions.
                    if (idx1 < idx0)
                        dtVset(diff, -ag->dvel[2], 0, ag->dvel[0]);
                    else
                        dtVset(diff, ag->dvel[2], 0, -ag->dvel[0]);
                    pen = 0.01f;
                }
                else
                    pen = (rsum - dist) * 0.5f * 0.7f / dist;
                dtVmad(ag->disp, ag->disp, diff, pen);
                w += 1;
            }
            if (w > 1e-4f)
                dtVscale(ag->disp, ag->disp, 1.0f / w);
        }
        for (int i = 0; i < nagents; ++i)
        {
            dtCrowdAgent* ag = agents[i];
            if (ag->state != DT_CROWDAGENT_STATE_OFFMESH)
                dtVadd(ag->npos, ag->npos, ag->disp);
        }
    }

    CrowdTimerStart(context, DT_CROWD_TIMER_PATHS);
    for (int i = 0; i < nagents; ++i)
    {
        dtCrowdAgent* ag = agents[i];
        if (ag->state == DT_CROWDAGENT_STATE_OFFMESH)
            continue;
        // Everything so far moved npos freely. The corridor now follows along the mesh, and its
        // position is copied back, which undoes moves through walls.
        ag->corridor.MovePosition(ag->npos, m_navquery, &m_filters[GetAgentIndex(ag)]);
        dtVcopy(ag->npos, ag->corridor.pos);
    }

    // Off-mesh connections: along the link at twice the agent's speed.
    for (int i = 0; i < nagents; ++i)
    {
        dtCrowdAgent* ag = agents[i];
        const int idx = GetAgentIndex(ag);
        dtCrowdAgentAnimation& anim = m_agentAnims[idx];
        if (ag->stopped || !anim.active || !(ag->params.updateFlags & DT_CROWD_TRAVERSE_OFFMESH))
            continue;
        // With a maxSpeed of 2 and a dt of 0.1, t grows by 0.4 per update. A stopped agent pauses
        // midway and keeps the connection occupied.
        anim.t += dt * ag->params.maxSpeed * 2;
        if (anim.t > anim.tmax)
        {
            anim.t = anim.tmax;
            CompleteOffMeshConnection(idx);
            continue;
        }
        const float r = ag->params.radius * 2.25f;
        // The first stretch brings the agent from where it stood to the start of the connection.
        // For radius 0.4 and length 4 it is the smaller of 0.9 and 0.6, so 0.6; at t = 2.3 the
        // agent is then 1.7 / 3.4, or half, of the way across.
        const float ta = r < anim.tmax * 0.15f ? r : anim.tmax * 0.15f;
        if (anim.t < ta)
            dtVlerp(ag->npos, anim.initPos, anim.startPos, dtClamp(ta > 0 ? anim.t / ta : 1.0f, 0.0f, 1.0f));
        else
        {
            const float span = anim.tmax - ta;
            dtVlerp(ag->npos, anim.startPos, anim.endPos,
                    dtClamp(span > 0 ? (anim.t - ta) / span : 1.0f, 0.0f, 1.0f));
        }
        // The animation alone sets the position here, so neighbours planning around this agent see
        // it as standing still.
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
    }

    for (int i = 0; i < nagents; ++i)
    {
        dtCrowdAgent* ag = agents[i];
        float moved[3];
        // Until now avel held the position from before the integration. The difference over dt is
        // the velocity really achieved, including push-apart, wall contact and the off-mesh
        // animation.
        dtVsub(moved, ag->npos, ag->avel);
        dtVscale(ag->avel, moved, 1.0f / dt);
    }
    CrowdTimerStop(context, DT_CROWD_TIMER_PATHS);
}
