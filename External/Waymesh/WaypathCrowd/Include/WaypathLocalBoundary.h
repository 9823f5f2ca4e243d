#pragma once

#include "External/Waymesh/Waypath/Include/WaypathNavMeshQuery.h"

// The walls near an agent, nearest first, for obstacle avoidance.
struct dtLocalBoundary
{
    static const int kMaxSegments = 8;
    struct Segment
    {
        float s[6];         // start, end
        float d;            // squared 2D distance to the centre
        unsigned char wall; // 1: the edge has no neighbour; 0: it leads to a polygon the filter rejects
    };

    float center[3];
    Segment segs[kMaxSegments];
    int nsegs;

    void Reset();
    void Update(dtPolyRef ref, const float* pos, float collisionQueryRange, dtNavMeshQuery* navquery,
                const dtQueryFilter* filter);

private:
    void AddSegment(float dist, const float* s, unsigned char wall);
};
