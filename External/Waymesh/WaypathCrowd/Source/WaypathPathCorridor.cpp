/*
 * Keeps a corridor, an array of polygon references running from the polygon under pos to the one
 * under target, in step with small moves of either end. The three merge functions splice a list of
 * visited polygons into that array in place and return the new length, which the corridor methods
 * store in npath. Init has to succeed before polygons can be held; Reset or SetCorridor then fills
 * the array, and the move and optimise methods rewrite its front or back from what a navmesh query
 * reports.
 */
#include "External/Waymesh/WaypathCrowd/Include/WaypathPathCorridor.h"
#include "External/Waymesh/Waypath/Include/WaypathAlloc.h"
#include "External/Waymesh/Waypath/Include/WaypathCommon.h"
#include <cstring>

namespace
{
// The earliest index of ref in the visited list, or -1.
int FindVisited(dtPolyRef ref, const dtPolyRef* visited, int nvisited)
{
    for (int j = 0; j < nvisited; ++j)
        if (visited[j] == ref)
            return j;
    return -1;
}

// The last path polygon found in the visited list (its path and visited indexes); false when none.
bool FindLastCommon(const dtPolyRef* path, int npath, const dtPolyRef* visited, int nvisited, int& pathIdx,
                    int& visitedIdx)
{
    // Walking back from the end finds the shared polygon nearest the target, so a merge drops as
    // much of the old front as it can.
    for (int i = npath - 1; i >= 0; --i)
    {
        const int j = FindVisited(path[i], visited, nvisited);
        if (j >= 0)
        {
            pathIdx = i;
            visitedIdx = j;
            return true;
        }
    }
    return false;
}

const int kCorridorMaxVisited = 16;
const int kCorridorMaxRayPath = 32;
// The topology search gets this fixed budget on each call, which bounds its cost however long the
// corridor is.
const int kCorridorTopologyIterations = 8;
const int kCorridorTopologyPath = 8;
} // namespace

// Replaces the front after the position moved. Path A B C D with visited A B E shares B last, so
// req is 2 and the tail is C D; the visited part goes in backwards, giving E B C D. The new first
// polygon is where the move ended.
int dtMergeCorridorStartMoved(dtPolyRef* path, int npath, int maxPath, const dtPolyRef* visited, int nvisited)
{
    int furthestPath = -1, furthestVisited = -1;
    if (!FindLastCommon(path, npath, visited, nvisited, furthestPath, furthestVisited))
        return npath;
    int req = nvisited - furthestVisited;
    if (req > maxPath)
        req = maxPath;
    const int orig = furthestPath + 1;
    int size = npath - orig;
    if (size < 0)
        size = 0;
    // When the array is full, polygons are lost at the target end, never at the position end.
    if (req + size > maxPath)
        size = maxPath - req;
    // The tail has to move before the front is written, since the new front may cover the slots
    // the tail still occupies. The ranges can overlap, hence memmove.
    if (size > 0)
        std::memmove(path + req, path + orig, size_t(size) * sizeof(dtPolyRef));
    for (int i = 0; i < req; ++i)
        path[i] = visited[nvisited - 1 - i];
    return req + size;
}

// Mirror of the start merge: it looks for the first path polygon that was visited and replaces
// everything after it. Path A B C with visited C B D meets at B, so D is copied behind it and the
// result is A B D.
int dtMergeCorridorEndMoved(dtPolyRef* path, int npath, int maxPath, const dtPolyRef* visited, int nvisited)
{
    int furthestPath = -1, furthestVisited = -1;
    for (int i = 0; i < npath && furthestPath < 0; ++i)
    {
        const int j = FindVisited(path[i], visited, nvisited);
        if (j >= 0)
        {
            furthestPath = i;
            furthestVisited = j;
        }
    }
    if (furthestPath < 0)
        return npath;
    const int ppos = furthestPath + 1;
    const int vpos = furthestVisited + 1;
    int count = nvisited - vpos;
    // If the shared polygon already fills the last slot, count becomes 0 and nothing is appended.
    if (count > maxPath - ppos)
        count = maxPath - ppos;
    if (count > 0)
        std::memcpy(path + ppos, visited + vpos, size_t(count) * sizeof(dtPolyRef));
    return ppos + (count > 0 ? count : 0);
}

// Here visited runs forward from the corridor's start, so it is copied in order. Path A B C D with
// visited A E D shares D last: A E goes in front of the kept D, giving A E D.
int dtMergeCorridorStartShortcut(dtPolyRef* path, int npath, int maxPath, const dtPolyRef* visited,
                                 int nvisited)
{
    int furthestPath = -1, furthestVisited = -1;
    if (!FindLastCommon(path, npath, visited, nvisited, furthestPath, furthestVisited))
        return npath;
    // Sharing only the first visited polygon leaves nothing to put in front of it, so the path
    // stays as it is.
    if (furthestVisited <= 0)
        return npath;
    int req = furthestVisited;
    if (req > maxPath)
        req = maxPath;
    const int orig = furthestPath;
    int size = npath - orig;
    if (req + size > maxPath)
        size = maxPath - req;
    if (size > 0)
        std::memmove(path + req, path + orig, size_t(size) * sizeof(dtPolyRef));
    std::memcpy(path, visited, size_t(req) * sizeof(dtPolyRef));
    return req + (size > 0 ? size : 0);
}

// Overwrites path without freeing it, so this is for storage that owns no buffer yet; Release is
// the call that gives a buffer back.
void dtPathCorridor::Construct()
{
    dtVset(pos, 0, 0, 0);
    dtVset(target, 0, 0, 0);
    stampSource = nullptr;
    path = nullptr;
    npath = 0;
    maxPath = 0;
    flags = DT_CORRIDOR_VALID;
    stamp = 0;
}

// Drops the old path first. After a false return maxPath is 0, and Reset and SetCorridor then
// store no polygons.
bool dtPathCorridor::Init(int capacity)
{
    Release();
    if (capacity <= 0)
        return false;
    path = static_cast<dtPolyRef*>(dtAlloc(sizeof(dtPolyRef) * size_t(capacity)));
    if (!path)
        return false;
    maxPath = capacity;
    npath = 0;
    return true;
}

void dtPathCorridor::Release()
{
    if (path)
        dtFree(path);
    path = nullptr;
    npath = 0;
    maxPath = 0;
}

void dtPathCorridor::Reset(dtPolyRef ref, const float* position)
{
    dtVcopy(pos, position);
    dtVcopy(target, position);
    npath = 0;
    // A zero ref gives an empty corridor that still has its position and target set.
    if (maxPath > 0 && ref)
    {
        path[0] = ref;
        npath = 1;
    }
    flags = DT_CORRIDOR_VALID;
    stamp = stampSource ? stampSource->value : 0;
}

// Leaves pos alone, so the first polygon passed should be the one under the current position. The
// flags are replaced as a whole, which clears an earlier partial mark.
void dtPathCorridor::SetCorridor(const float* newTarget, const dtPolyRef* polys, int count, bool partial)
{
    dtVcopy(target, newTarget);
    if (count > maxPath)
        count = maxPath;
    // polys may be the corridor's own array or overlap it.
    if (count > 0 && polys != path)
        std::memmove(path, polys, sizeof(dtPolyRef) * size_t(count));
    npath = count > 0 ? count : 0;
    flags = DT_CORRIDOR_VALID | (partial ? DT_CORRIDOR_PARTIAL : 0);
}

void dtPathCorridor::ResetToTarget()
{
    dtVcopy(pos, target);
    if (npath > 0)
    {
        path[0] = path[npath - 1];
        npath = 1;
    }
}

int dtPathCorridor::FindCorners(float* cornerVerts, unsigned char* cornerFlags, dtPolyRef* cornerPolys,
                                int maxCorners, const dtNavMeshQuery* navquery, const dtQueryFilter*) const
{
    int ncorners = 0;
    if (npath <= 0 || maxCorners <= 0)
        return 0;
    const dtStatus status = navquery->FindStraightPath(pos, target, path, npath, cornerVerts, cornerFlags,
                                                       cornerPolys, &ncorners, maxCorners);
    if (dtStatusFailed(status))
        return 0;

    // Corners at the position itself are passed already, unless they begin an off-mesh connection.
    int skip = 0;
    // The limit is a squared ground distance, so it stands for 0.01 units: a corner 0.005 away
    // (0.000025) is skipped, one 0.02 away (0.0004) stays.
    while (skip < ncorners && !(cornerFlags[skip] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) &&
           dtVdist2DSqr(&cornerVerts[skip * 3], pos) <= 1e-4f)
        skip++;
    if (skip > 0)
    {
        ncorners -= skip;
        std::memmove(cornerVerts, cornerVerts + skip * 3, sizeof(float) * 3 * size_t(ncorners));
        std::memmove(cornerFlags, cornerFlags + skip, size_t(ncorners));
        std::memmove(cornerPolys, cornerPolys + skip, sizeof(dtPolyRef) * size_t(ncorners));
    }
    // The list ends with the first off-mesh connection, because the corners behind it can only be
    // reached by crossing it.
    for (int i = 0; i < ncorners; ++i)
    {
        if (cornerFlags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)
        {
            ncorners = i + 1;
            break;
        }
    }
    return ncorners;
}

void dtPathCorridor::OptimizePathVisibility(const float* next, float pathOptimizationRange,
                                            const dtNavMeshQuery* navquery, const dtQueryFilter* filter)
{
    if (npath <= 0)
        return;
    const float dist = dtVdist2D(pos, next);
    if (dist < 0.01f)
        return;
    // Stretches the ray beyond next up to the optimisation range. With range 30 and next 5 units
    // away, scale is 30 / 5.01, so the goal lies about 29.9 units out; at or beyond the range
    // scale is 1 and the goal is next itself.
    const float d = dist + 0.01f;
    const float scale = pathOptimizationRange / (d < pathOptimizationRange ? d : pathOptimizationRange);
    float delta[3], goal[3];
    dtVsub(delta, next, pos);
    dtVmad(goal, pos, delta, scale);

    dtPolyRef res[kCorridorMaxRayPath];
    int nres = 0;
    float t = 0, hitPos[3] = {0, 0, 0}, norm[3] = {0, 0, 0};
    const dtStatus status = navquery->RaycastWithRadius(path[0], pos, goal, filter, filter->GetClearance(),
                                                        &t, hitPos, norm, res, &nres, kCorridorMaxRayPath);
    if (dtStatusFailed(status))
        return;
    // Only a ray that got practically all the way to the goal proves a straight shortcut, and one
    // polygon alone has nothing to cut.
    if (nres > 1 && t > 0.99f)
        npath = dtMergeCorridorStartShortcut(path, npath, maxPath, res, nres);
}

// Starts a new sliced search on navquery, which holds one at a time, so the caller must not pass a
// query that is midway through another.
bool dtPathCorridor::OptimizePathTopology(dtNavMeshQuery* navquery, const dtQueryFilter* filter)
{
    if (npath <= 2)
        return false;
    dtPolyRef res[kCorridorTopologyPath];
    int nres = 0;
    navquery->InitSlicedFindPath(path[0], path[npath - 1], pos, target, filter);
    const dtStatus update = navquery->UpdateSlicedFindPath(kCorridorTopologyIterations, nullptr);
    const dtStatus finalize =
        navquery->FinalizeSlicedFindPathPartial(path, npath, res, &nres, kCorridorTopologyPath);
    // A search still in progress after its iterations does not count as succeeded, so the corridor
    // changes only if the search finished within them.
    if (!dtStatusSucceed(update) || !dtStatusSucceed(finalize) || nres <= 0)
        return false;
    npath = dtMergeCorridorStartShortcut(path, npath, maxPath, res, nres);
    return true;
}

void dtPathCorridor::MovePosition(const float* npos, dtNavMeshQuery* navquery, const dtQueryFilter* filter)
{
    // Height is not compared, so a purely vertical move does nothing.
    if (npos[0] == pos[0] && npos[2] == pos[2])
        return;
    if (npath <= 0)
        return;
    float result[3];
    dtPolyRef visited[kCorridorMaxVisited];
    int nvisited = 0;
    const dtStatus status = navquery->MoveAlongSurface(path[0], pos, npos, filter, result, visited, &nvisited,
                                                       kCorridorMaxVisited);
    if (dtStatusFailed(status))
        return;
    // The merge has to come before the height lookup, which relies on path[0] being the polygon
    // under the new position. If the lookup fails, the old height is kept.
    npath = dtMergeCorridorStartMoved(path, npath, maxPath, visited, nvisited);
    float h = pos[1];
    if (!dtStatusFailed(navquery->GetPolyHeight(path[0], result, &h)))
        result[1] = h;
    else
        result[1] = pos[1];
    dtVcopy(pos, result);
}

// Works like MovePosition from the other end, starting at the last polygon, but takes the height
// as the surface move returns it.
void dtPathCorridor::MoveTargetPosition(const float* npos, dtNavMeshQuery* navquery,
                                        const dtQueryFilter* filter)
{
    if (npath <= 0)
        return;
    float result[3];
    dtPolyRef visited[kCorridorMaxVisited];
    int nvisited = 0;
    const dtStatus status = navquery->MoveAlongSurface(path[npath - 1], target, npos, filter, result, visited,
                                                       &nvisited, kCorridorMaxVisited);
    if (dtStatusFailed(status))
        return;
    npath = dtMergeCorridorEndMoved(path, npath, maxPath, visited, nvisited);
    dtVcopy(target, result);
}

bool dtPathCorridor::MoveOverOffmeshConnection(dtPolyRef offMeshConRef, dtPolyRef* refs, float* startPos,
                                               float* endPos, const dtNavMeshQuery* navquery)
{
    int k = -1;
    for (int i = 0; i < npath; ++i)
    {
        if (path[i] == offMeshConRef)
        {
            k = i;
            break;
        }
    }
    if (k < 0)
        return false;
    const dtPolyRef prevRef = k > 0 ? path[k - 1] : 0;
    // Cuts the path up to and including the connection. With A B L C and connection L, k is 2,
    // refs becomes B and L, and only C remains.
    const int cut = k + 1;
    std::memmove(path, path + cut, sizeof(dtPolyRef) * size_t(npath - cut));
    npath -= cut;
    refs[0] = prevRef;
    refs[1] = offMeshConRef;
    const dtNavMesh* nav = navquery->GetAttachedNavMesh();
    // By now the path is already cut and refs filled, so a false return from here differs from the
    // one above, which changes nothing; pos moves only on success.
    if (!nav ||
        dtStatusFailed(nav->GetOffMeshConnectionPolyEndPoints(prevRef, offMeshConRef, startPos, endPos)))
        return false;
    dtVcopy(pos, endPos);
    return true;
}
