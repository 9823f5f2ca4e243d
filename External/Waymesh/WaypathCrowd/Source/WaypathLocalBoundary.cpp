/*
 * Gathers the navmesh edges that hem in an agent and keeps the nearest of them in a fixed-size
 * list sorted by squared distance. Update starts from an empty list, asks the query for the
 * polygons around the position, and hands each edge that is closed to the filter and within range
 * to AddSegment. A null polygon reference empties the list through Reset instead.
 */
#include "External/Waymesh/WaypathCrowd/Include/WaypathLocalBoundary.h"
#include "External/Waymesh/Waypath/Include/WaypathCommon.h"
#include <cstring>

namespace
{
const int kBoundaryMaxPolys = 16;
const int kBoundaryMaxPolySegments = 18;
} // namespace

void dtLocalBoundary::Reset()
{
    dtVset(center, DT_RAY_NO_HIT, DT_RAY_NO_HIT, DT_RAY_NO_HIT);
    nsegs = 0;
}

// Keeps segs in ascending d, with a tie placed after the entries it equals. Adding 4 to 1, 4, 9
// stops at index 2 and shifts only the 9. A full list turns away a distance no smaller than its
// last.
void dtLocalBoundary::AddSegment(float dist, const float* s, unsigned char wall)
{
    int at;
    if (nsegs == 0)
        at = 0;
    else if (dist >= segs[nsegs - 1].d)
    {
        if (nsegs >= kMaxSegments)
            return;
        at = nsegs;
    }
    else
    {
        at = 0;
        while (at < nsegs && dist >= segs[at].d)
            at++;
        // With a full list the shift leaves out the last entry, so the farthest segment is
        // overwritten and nothing is written past the array.
        const int moved = (nsegs < kMaxSegments ? nsegs : kMaxSegments - 1) - at;
        if (moved > 0)
            std::memmove(&segs[at + 1], &segs[at], sizeof(Segment) * size_t(moved));
    }
    Segment& seg = segs[at];
    seg.d = dist;
    std::memcpy(seg.s, s, sizeof(float) * 6);
    seg.wall = wall;
    if (nsegs < kMaxSegments)
        nsegs++;
}

void dtLocalBoundary::Update(dtPolyRef ref, const float* pos, float collisionQueryRange,
                             dtNavMeshQuery* navquery, const dtQueryFilter* filter)
{
    if (!ref)
    {
        Reset();
        return;
    }
    dtVcopy(center, pos);
    nsegs = 0;

    dtPolyRef polys[kBoundaryMaxPolys];
    int npolys = 0;
    navquery->FindLocalNeighbourhood(ref, pos, collisionQueryRange, filter, polys, nullptr, &npolys,
                                     kBoundaryMaxPolys);
    const dtNavMesh* nav = navquery->GetAttachedNavMesh();
    const float rangeSqr = collisionQueryRange * collisionQueryRange;
    float segVerts[kBoundaryMaxPolySegments * 6];
    dtPolyRef segRefs[kBoundaryMaxPolySegments];
    for (int j = 0; j < npolys; ++j)
    {
        int nsegVerts = 0;
        navquery->GetPolyWallSegments(polys[j], filter, segVerts, segRefs, &nsegVerts,
                                      kBoundaryMaxPolySegments);
        for (int k = 0; k < nsegVerts; ++k)
        {
            const float* s = &segVerts[k * 6];
            unsigned char wall = 1;
            if (segRefs[k])
            {
                // A neighbour the filter takes is open ground; one that no longer decodes is a wall.
                const dtMeshTile* tile = nullptr;
                const dtPoly* poly = nullptr;
                if (nav && !dtStatusFailed(nav->GetTileAndPolyByRef(segRefs[k], &tile, &poly)) &&
                    filter->PassFilter(segRefs[k], tile, poly))
                    continue;
                // 0 marks an edge that has a neighbour reference but was not accepted as open
                // ground; an edge with no neighbour keeps 1.
                wall = 0;
            }
            float tseg = 0;
            const float distSqr = dtDistancePtSegSqr2D(pos, s, s + 3, tseg);
            if (distSqr > rangeSqr)
                continue;
            // The stored distance stays squared: with a range of 3 the limit is 9, and an edge 2
            // away is stored as 4.
            AddSegment(distSqr, s, wall);
        }
    }
}
