#pragma once

#include "External/Waymesh/Waypath/Include/WaypathCommon.h"
#include "External/Waymesh/WaypathCrowd/Include/WaypathCrowd.h"

// Agents are placed by the tests themselves: an active agent on the polygon under the position, with a
// corridor of 256 polygons and the agent's filter refreshed.
inline dtCrowdAgentParams CrowdTestParams(unsigned char flags, float radius = 0.5f, float speed = 3.5f)
{
    dtCrowdAgentParams p = {};
    p.radius = radius;
    p.height = 2;
    p.maxAcceleration = 8;
    p.maxSpeed = speed;
    p.updateFlags = flags;
    p.obstacleAvoidanceType = 0;
    p.walkableMask = 0xffffffff;
    return p;
}

inline bool PlaceCrowdAgent(dtCrowd& crowd, int idx, float x, float y, float z,
                            const dtCrowdAgentParams& params, const dtPathStamp* stamp = nullptr)
{
    dtCrowdAgent* ag = crowd.GetAgent(idx);
    if (!ag || !ag->corridor.Init(256))
        return false;
    ag->params = params;
    ag->corridor.stampSource = stamp;
    const float pos[3] = {x, y, z};
    dtPolyRef ref = 0;
    float nearest[3] = {x, y, z};
    dtQueryFilter filter;
    crowd.GetNavMeshQuery()->FindNearestPoly(pos, crowd.GetQueryExtents(), &filter, &ref, nearest);
    ag->corridor.Reset(ref, nearest);
    ag->boundary.Reset();
    ag->nneis = 0;
    ag->ncorners = 0;
    dtVcopy(ag->npos, nearest);
    dtVset(ag->disp, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->avel, 0, 0, 0);
    ag->clearance = 0;
    ag->topologyOptTime = 0;
    ag->desiredSpeed = 0;
    ag->state = DT_CROWDAGENT_STATE_IDLE;
    ag->stopped = 0;
    ag->pathPending = 0;
    ag->active = 1;
    crowd.GetAgentFilter(ag);
    return ref != 0;
}

// Asks the crowd to move the agent to the polygon under the point.
inline bool SendCrowdAgent(dtCrowd& crowd, int idx, float x, float y, float z)
{
    const float pos[3] = {x, y, z};
    dtPolyRef ref = 0;
    float nearest[3];
    const dtQueryFilter* filter = crowd.GetAgentFilter(crowd.GetAgent(idx));
    crowd.GetNavMeshQuery()->FindNearestPoly(pos, crowd.GetQueryExtents(), filter, &ref, nearest);
    return ref && crowd.RequestMoveTarget(idx, ref, nearest);
}
