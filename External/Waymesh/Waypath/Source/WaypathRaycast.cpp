/*
 * Walks over the navigation mesh from polygon to polygon without a path search, either along a
 * straight line until a wall stops it or towards a target within a small area. The line walks find
 * the edge where the line leaves the current polygon, follow a link on that edge and repeat, with
 * a shared step limit so that bad links cannot keep them going. The thick ray is built from plain
 * rays cast side by side. The surface move spreads over neighbouring polygons instead, using
 * m_tinyNodePool for its nodes. Crossings are worked out in the xz plane, with heights added
 * separately.
 */
#include "External/Waymesh/Waypath/Include/WaypathCommon.h"
#include "External/Waymesh/Waypath/Include/WaypathNavMeshQuery.h"
#include <algorithm>
#include <cfloat>
#include <cstdint>

namespace
{
// A walk over the surface crosses at most this many polygons (bounds the walk over a broken mesh).
static const int kWaypathMaxRayPolys = 65536;

// A straight walk enters each convex polygon once: on a broken mesh whose links lead back, it ends after as
// many steps as the mesh has polygons.
int WaypathRayStepLimit(const dtNavMesh& nav)
{
    // The loop stops once the cap is reached and the minimum trims the overshoot: 65000 polygons
    // plus a tile of 1000 give 66000, returned as 65536. A mesh with no loaded tile gives 0, so
    // the walk takes no step.
    int64_t polys = 0;
    for (int i = 0; i < nav.GetMaxTiles() && polys < kWaypathMaxRayPolys; ++i)
        if (const dtMeshTile* tile = nav.GetTile(i); tile && tile->header)
            polys += tile->header->polyCount;
    return int(std::min<int64_t>(polys, kWaypathMaxRayPolys));
}
// At most this many side rays per side for a thick ray.
static const double kWaypathMaxSideRays = 65536;
} // namespace

// On a hit, t is the fraction of the way from start to end, so 0.4 on a ray from x = 0 to 10 means
// x = 4; when the end is reached it is DT_RAY_NO_HIT. hitPos, hitNormal, path and pathCount may be
// null. The hit position and normal are written only when a wall stops the ray, so check t before
// reading them.
dtStatus dtNavMeshQuery::Raycast(dtPolyRef startRef, const float* startPos, const float* endPos,
                                 const dtQueryFilter* filter, float* t, float* hitPos, float* hitNormal,
                                 dtPolyRef* path, int* pathCount, int maxPath) const
{
    *t = 0;
    if (pathCount)
        *pathCount = 0;
    if (!m_nav || !filter || !m_nav->IsValidPolyRef(startRef))
        return DT_FAILURE | DT_INVALID_PARAM;

    dtPolyRef curRef = startRef;
    float verts[DT_VERTS_PER_POLYGON * 3];
    int n = 0;
    dtStatus status = DT_SUCCESS;

    const int stepLimit = WaypathRayStepLimit(*m_nav);
    for (int step = 0; curRef && step < stepLimit; ++step)
    {
        const dtMeshTile* tile;
        const dtPoly* poly;
        m_nav->GetTileAndPolyByRefUnsafe(curRef, &tile, &poly);

        const int nv = poly->vertCount;
        for (int i = 0; i < nv; ++i)
            dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);

        float tmin, tmax;
        int segMin, segMax;
        if (!dtIntersectSegmentPoly2D(startPos, endPos, verts, nv, tmin, tmax, segMin, segMax) &&
            segMax != -1)
        {
            // The ray misses the polygon it was led into.
            if (pathCount)
                *pathCount = n;
            return status;
        }
        // t only grows, so rounding in a later polygon cannot move the hit backwards.
        if (tmax > *t)
            *t = tmax;

        if (path)
        {
            // A full path buffer does not stop the ray. The walk goes on to find the hit, and the
            // status reports the missing polygons.
            if (n < maxPath)
                path[n++] = curRef;
            else
                status |= DT_BUFFER_TOO_SMALL;
        }

        if (segMax == -1)
        {
            // The end lies inside this polygon.
            *t = DT_RAY_NO_HIT;
            if (pathCount)
                *pathCount = n;
            return status;
        }

        dtPolyRef nextRef = 0;
        for (uint32_t i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next)
        {
            const dtLink* link = &tile->links[i];
            // Only links on the edge through which the ray leaves can lead on.
            if (int(link->edge) != segMax)
                continue;
            const dtMeshTile* nextTile;
            const dtPoly* nextPoly;
            m_nav->GetTileAndPolyByRefUnsafe(link->ref, &nextTile, &nextPoly);
            // An off-mesh connection is not surface that a straight ray could cross.
            if (nextPoly->GetType() == DT_POLYTYPE_OFFMESH_CONNECTION)
                continue;
            if (!filter->PassFilter(link->ref, nextTile, nextPoly))
                continue;
            // A link inside the tile, or one that covers the whole edge, needs no check of where
            // the ray crosses.
            if (link->side == 0xff || (link->bmin == 0 && link->bmax == 255))
            {
                nextRef = link->ref;
                break;
            }
            // A portal to another tile: the hit must lie within its part of the edge.
            const int v0 = poly->verts[link->edge];
            const int v1 = poly->verts[(link->edge + 1) % poly->vertCount];
            const float* left = &tile->verts[v0 * 3];
            const float* right = &tile->verts[v1 * 3];
            // bmin and bmax give the linked part of the edge in steps of 1/255: on an edge from z
            // = 0 to 10, 51 and 102 stand for z = 2 to 4.
            const float s = 1.0f / 255.0f;
            // On these sides the border edge runs along z, so z is compared; for sides 2 and 6 it
            // is x.
            if (link->side == 0 || link->side == 4)
            {
                float lmin = left[2] + (right[2] - left[2]) * (link->bmin * s);
                float lmax = left[2] + (right[2] - left[2]) * (link->bmax * s);
                // The edge may run towards smaller values, and the range test below needs the
                // lower bound first.
                if (lmin > lmax)
                {
                    const float tmp = lmin;
                    lmin = lmax;
                    lmax = tmp;
                }
                const float z = startPos[2] + (endPos[2] - startPos[2]) * tmax;
                if (z >= lmin && z <= lmax)
                {
                    nextRef = link->ref;
                    break;
                }
            }
            else if (link->side == 2 || link->side == 6)
            {
                float lmin = left[0] + (right[0] - left[0]) * (link->bmin * s);
                float lmax = left[0] + (right[0] - left[0]) * (link->bmax * s);
                if (lmin > lmax)
                {
                    const float tmp = lmin;
                    lmin = lmax;
                    lmax = tmp;
                }
                const float x = startPos[0] + (endPos[0] - startPos[0]) * tmax;
                if (x >= lmin && x <= lmax)
                {
                    nextRef = link->ref;
                    break;
                }
            }
        }

        if (!nextRef)
        {
            // A wall: its normal, and the hit with its height along the edge.
            const int a = segMax;
            // The last edge closes the polygon, so its second vertex is vertex 0.
            const int b = segMax + 1 < nv ? segMax + 1 : 0;
            const float* va = &verts[a * 3];
            const float* vb = &verts[b * 3];
            const float dx = vb[0] - va[0];
            const float dz = vb[2] - va[2];
            if (hitNormal)
            {
                // The edge turned by a quarter in the xz plane: an edge from (0, 0) to (2, 0)
                // gives (0, -1). With the winding that the inside test in MoveAlongSurface
                // expects, it points back into the polygon.
                dtVset(hitNormal, dz, 0, -dx);
                dtVnormalize(hitNormal);
            }
            if (hitPos)
            {
                float dir[3];
                dtVsub(dir, endPos, startPos);
                dtVmad(hitPos, startPos, dir, *t);
                float e[3], rel[3];
                dtVsub(e, vb, va);
                dtVsub(rel, hitPos, va);
                const float lenSqr = dx * dx + dz * dz;
                // The ray's own height is a straight line between its two ends and may leave the
                // surface, so the height is taken from the edge: from 1 to 3 with u = 0.25 it is
                // 1.5. An edge without length in the plane uses its first vertex.
                const float u = lenSqr > 0 ? dtClamp(dtVdot2D(rel, e) / lenSqr, 0, 1) : 0;
                hitPos[1] = va[1] + (vb[1] - va[1]) * u;
            }
            if (pathCount)
                *pathCount = n;
            return status;
        }
        curRef = nextRef;
    }
    if (pathCount)
        *pathCount = n;
    return status;
}

// Casts rays parallel to the centre line on both sides, keeps the earliest stop, and then casts
// the centre line as far as that stop to collect the path. With a radius of zero or less it is a
// plain Raycast.
dtStatus dtNavMeshQuery::RaycastWithRadius(dtPolyRef startRef, const float* startPos, const float* endPos,
                                           const dtQueryFilter* filter, float radius, float* t, float* hitPos,
                                           float* hitNormal, dtPolyRef* path, int* pathCount,
                                           int maxPath) const
{
    if (radius <= 0)
        return Raycast(startRef, startPos, endPos, filter, t, hitPos, hitNormal, path, pathCount, maxPath);
    if (!m_nav || m_nav->GetMaxTiles() == 0)
        return DT_FAILURE;
    const dtMeshTile* tile0 = m_nav->GetTile(0);
    if (!tile0 || !tile0->header)
        return DT_FAILURE | DT_INVALID_PARAM;
    // The spacing comes from the first tile and is used for the whole mesh. The test below negates
    // its comparisons so that a NaN radius or spacing is refused as well.
    const float stepSize = tile0->header->agentRadius;
    // The side rays are spaced by the agent radius: a tile without one, or too many rays, is refused.
    if (!(stepSize > 0) || !(double(radius) / stepSize <= kWaypathMaxSideRays))
        return DT_FAILURE | DT_INVALID_PARAM;

    float dir[3];
    dtVsub(dir, endPos, startPos);
    const float length = dtVlen(dir);
    dtVnormalize(dir);
    // The direction turned by a quarter in the xz plane, so the side rays shift sideways and keep
    // their height.
    float side[3] = {dir[2], 0, -dir[0]};
    dtVnormalize(side);

    // A remainder gets one more ray, so the outermost one runs exactly at the radius: radius 1.5
    // with spacing 0.6 gives three steps, at 0.6, 1.2 and 1.5. A remainder of 0.001 or less is
    // taken as rounding.
    int steps = int(radius / stepSize);
    if (std::fmod(radius, stepSize) > 0.001f)
        steps++;

    // Stays at this value until a side ray hits; the test for a hit further down relies on it not
    // being below 1.
    float bestT = DT_RAY_NO_HIT;
    float bestNormal[3] = {0, 0, 0};
    float bestY = startPos[1];
    for (int sign = 1; sign >= -1; sign -= 2)
    {
        for (int i = 1; i <= steps; ++i)
        {
            const float offset = stepSize * i < radius ? stepSize * i : radius;
            float s[3], e[3];
            dtVmad(s, startPos, side, offset * sign);
            dtVmad(e, endPos, side, offset * sign);
            // The ray is extended by the radius so that a wall just beyond the end, but within
            // reach of the body, is found too.
            dtVmad(e, e, dir, radius);
            float rt, rhit[3], rnormal[3];
            const dtStatus rs = Raycast(startRef, s, e, filter, &rt, rhit, rnormal, nullptr, nullptr, 0);
            // One failed ray ends the whole call, before t or the other outputs are written.
            if (dtStatusFailed(rs))
                return rs;
            if (rt < 1)
            {
                rt = length > 0 ? (length * rt - radius) / length : 0;
                if (rt < bestT)
                {
                    // Normal and height are taken from the same ray as the earliest stop, so they
                    // belong together.
                    bestT = rt;
                    dtVcopy(bestNormal, rnormal);
                    bestY = rhit[1];
                }
            }
        }
    }

    dtStatus status;
    if (bestT < 1)
    {
        float delta[3], point[3], rt, rhit[3], rnormal[3];
        dtVsub(delta, endPos, startPos);
        dtVmad(point, startPos, delta, bestT);
        status = Raycast(startRef, startPos, point, filter, &rt, rhit, rnormal, path, pathCount, maxPath);
        // x and z come from the centre line, while the height is the one where the side ray met
        // the wall.
        if (hitPos)
            dtVset(hitPos, point[0], bestY, point[2]);
        if (hitNormal)
            dtVcopy(hitNormal, bestNormal);
    }
    else
    {
        float rt, rhit[3], rnormal[3];
        status = Raycast(startRef, startPos, endPos, filter, &rt, rhit, rnormal, path, pathCount, maxPath);
    }
    *t = bestT;
    return status;
}

// Follows the line like Raycast, but adds up the cost of the ground crossed: length 10, a polygon
// from t = 0.2 to 0.5 and area cost 2 add 6. t ends at 1 when the end is reached. hitFlags
// receives the flags of a polygon the filter refused and stays 0 at a plain wall. The output
// pointers must not be null, and nothing is written to them when the parameters are refused.
dtStatus dtNavMeshQuery::RaycastWithCost(dtPolyRef startRef, const float* startPos, const float* endPos,
                                         const dtQueryFilter* filter, float* t, float* hitNormal,
                                         uint32_t* hitFlags, float* cost) const
{
    if (!m_nav || !filter || !m_nav->IsValidPolyRef(startRef))
        return DT_FAILURE | DT_INVALID_PARAM;
    *t = 0;
    *cost = 0;
    *hitFlags = 0;
    dtVset(hitNormal, 0, 0, 0);

    // The height is left out, so lengths and costs are measured on the ground plane.
    const float d[3] = {endPos[0] - startPos[0], 0, endPos[2] - startPos[2]};
    const float length = dtVlen(d);
    const float lenSqr = length * length;

    dtPolyRef curRef = startRef;
    const int stepLimit = WaypathRayStepLimit(*m_nav);
    for (int step = 0; curRef && step < stepLimit; ++step)
    {
        const dtMeshTile* tile;
        const dtPoly* poly;
        m_nav->GetTileAndPolyByRefUnsafe(curRef, &tile, &poly);
        // The filter is asked after the polygon has been entered, so t and the normal already
        // describe the edge in front of it.
        if (!filter->PassFilter(curRef, tile, poly))
        {
            *hitFlags = poly->flags;
            break;
        }

        const int nv = poly->vertCount;
        // Stands for the end of the line: if no edge is crossed earlier, the line ends in this
        // polygon.
        float w = 1;
        dtPolyRef nextRef = 0;
        float prev[3];
        dtVsub(prev, &tile->verts[poly->verts[nv - 1] * 3], startPos);
        // The sign tells on which side of the line a vertex lies, with vertices taken relative to
        // the start.
        float prevSide = d[0] * prev[2] - d[2] * prev[0];
        for (int i = 0, j = nv - 1; i < nv; j = i++)
        {
            float cur[3];
            dtVsub(cur, &tile->verts[poly->verts[i] * 3], startPos);
            const float curSide = d[0] * cur[2] - d[2] * cur[0];
            // With this winding the line leaves through the edge that goes from the positive to
            // the negative side, so the edge it came in by is not matched. One of the two vertices
            // must be clearly off the line, which skips edges lying along it and keeps the divisor
            // below from being zero.
            if ((prevSide > 1e-4f && curSide <= 0) || (prevSide >= 0 && curSide < -1e-4f))
            {
                // Where the line crosses the edge j-i, as a parameter along d.
                const float s = prevSide / (prevSide - curSide);
                float p[3];
                dtVlerp(p, prev, cur, s);
                // A line without length counts as finished in the start polygon.
                const float ew = lenSqr > 0 ? dtVdot2D(p, d) / lenSqr : 1;
                // The nearest exit wins. On a tie, as at a shared corner, a later edge takes over
                // only if the earlier one had no link.
                if (ew < w || (ew == w && !nextRef))
                {
                    w = ew;
                    // Across a portal to another tile, the link whose part of the edge holds the crossing.
                    nextRef = 0;
                    // Brings the crossing to the 0 to 255 scale of bmin and bmax: s = 0.4 becomes
                    // 102.
                    const float along = s * 255.0f;
                    for (uint32_t k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next)
                    {
                        const dtLink& link = tile->links[k];
                        if (int(link.edge) != j)
                            continue;
                        const bool holds = link.side == 0xff || (along >= link.bmin && along <= link.bmax);
                        // The first link on the edge is held until one is found whose part
                        // contains the crossing.
                        if (!nextRef || holds)
                            nextRef = link.ref;
                        if (holds)
                            break;
                    }
                    dtVset(hitNormal, cur[2] - prev[2], 0, -(cur[0] - prev[0]));
                }
            }
            dtVcopy(prev, cur);
            prevSide = curSide;
        }

        *cost += length * (w - *t) * filter->GetAreaCost(poly->GetArea());
        // Reaching the end within rounding counts as arrival, and the normal left by the edges
        // already crossed is cleared.
        if (w > 0.9999f)
        {
            *t = 1;
            dtVset(hitNormal, 0, 0, 0);
            return DT_SUCCESS;
        }
        *t = w > 0 ? w : 0;
        // Without a link this is 0 and ends the loop, leaving t and the normal at the wall.
        curRef = nextRef;
    }
    dtVnormalize(hitNormal);
    return DT_SUCCESS;
}

// Spreads from the start polygon through passable neighbours near the line of movement. If one of
// them contains endPos, that is the result; otherwise it is the closest point found on the edges
// of the polygons visited. The height is not fitted to the surface: it is that of endPos or is
// interpolated along an edge. visited receives the polygons from the start to the one holding the
// result.
dtStatus dtNavMeshQuery::MoveAlongSurface(dtPolyRef startRef, const float* startPos, const float* endPos,
                                          const dtQueryFilter* filter, float* resultPos, dtPolyRef* visited,
                                          int* visitedCount, int maxVisitedSize)
{
    *visitedCount = 0;
    if (!m_nav || !filter || !m_nav->IsValidPolyRef(startRef))
        return DT_FAILURE | DT_INVALID_PARAM;

    dtStatus status = DT_SUCCESS;
    static const int MAX_STACK = 48;
    dtNode* stack[MAX_STACK];
    int nstack = 0;

    // The separate pool leaves m_nodePool alone, so a sliced path search may stay in progress
    // across this call.
    m_tinyNodePool->Clear();
    dtNode* startNode = m_tinyNodePool->GetNode(startRef);
    startNode->pidx = 0;
    startNode->cost = 0;
    startNode->total = 0;
    startNode->id = startRef;
    // Closed means already taken up here, so no neighbour can put the start on the stack again.
    startNode->flags = DT_NODE_CLOSED;
    stack[nstack++] = startNode;

    float bestPos[3];
    float bestDist = FLT_MAX;
    dtNode* bestNode = nullptr;
    dtVcopy(bestPos, startPos);

    float searchPos[3];
    dtVlerp(searchPos, startPos, endPos, 0.5f);
    // The circle around the midpoint just covers both ends: a move from x = 0 to 4 gives centre 2
    // and radius 2.001. Edges outside it are not crossed, which keeps the search local.
    const float searchRad = dtVdist(startPos, endPos) / 2.0f + 0.001f;
    const float searchRadSqr = searchRad * searchRad;

    float verts[DT_VERTS_PER_POLYGON * 3];
    while (nstack)
    {
        dtNode* curNode = stack[--nstack];
        const dtPolyRef curRef = curNode->id;
        const dtMeshTile* curTile;
        const dtPoly* curPoly;
        m_nav->GetTileAndPolyByRefUnsafe(curRef, &curTile, &curPoly);

        const int nverts = curPoly->vertCount;
        for (int i = 0; i < nverts; ++i)
            dtVcopy(&verts[i * 3], &curTile->verts[curPoly->verts[i] * 3]);

        bool inside = true;
        for (int i = 0, j = nverts - 1; i < nverts; j = i++)
        {
            const float* p = &verts[j * 3];
            const float* c = &verts[i * 3];
            // The strict comparison lets a point exactly on an edge count as inside.
            if ((endPos[0] - p[0]) * (c[2] - p[2]) < (endPos[2] - p[2]) * (c[0] - p[0]))
            {
                inside = false;
                break;
            }
        }
        if (inside)
        {
            bestNode = curNode;
            dtVcopy(bestPos, endPos);
            break;
        }

        for (int i = 0, j = nverts - 1; i < nverts; j = i++)
        {
            static const int MAX_NEIS = 8;
            int nneis = 0;
            dtPolyRef neis[MAX_NEIS];
            // An edge on the tile border can have several neighbours, so they are collected from
            // the links; an inner edge has at most one, stored in neis.
            if (curPoly->neis[j] & DT_EXT_LINK)
            {
                for (uint32_t k = curPoly->firstLink; k != DT_NULL_LINK; k = curTile->links[k].next)
                {
                    const dtLink* link = &curTile->links[k];
                    if (link->edge != j || !link->ref)
                        continue;
                    const dtMeshTile* neiTile;
                    const dtPoly* neiPoly;
                    m_nav->GetTileAndPolyByRefUnsafe(link->ref, &neiTile, &neiPoly);
                    if (filter->PassFilter(link->ref, neiTile, neiPoly) && nneis < MAX_NEIS)
                        neis[nneis++] = link->ref;
                }
            }
            else if (curPoly->neis[j])
            {
                // Inner neighbours are stored plus one so that 0 can mean a wall: a value of 5 is
                // polygon 4 of this tile.
                const uint32_t idx = uint32_t(curPoly->neis[j] - 1);
                const dtPolyRef ref = m_nav->GetPolyRefBase(curTile) | idx;
                if (filter->PassFilter(ref, curTile, &curTile->polys[idx]))
                    neis[nneis++] = ref;
            }

            const float* vj = &verts[j * 3];
            const float* vi = &verts[i * 3];
            float tseg;
            const float distSqr = dtDistancePtSegSqr2D(endPos, vj, vi, tseg);
            // Passable edges count as well as walls, since the circle, the stack or the pool may
            // keep the walk from going beyond them.
            if (distSqr < bestDist)
            {
                dtVlerp(bestPos, vj, vi, tseg);
                bestDist = distSqr;
                bestNode = curNode;
            }

            for (int k = 0; k < nneis; ++k)
            {
                // This overwrites tseg, so the closest point has to be worked out before the loop.
                if (dtDistancePtSegSqr2D(searchPos, vj, vi, tseg) > searchRadSqr)
                    continue;
                dtNode* neighbourNode = m_tinyNodePool->GetNode(neis[k]);
                // A null node means the small pool is full; that neighbour is left out and the
                // search goes on with the others.
                if (!neighbourNode || (neighbourNode->flags & DT_NODE_CLOSED))
                    continue;
                // With a full stack the neighbour is not marked, so it can still be taken up
                // through another edge later. Marking it when it is pushed, not when it is popped,
                // keeps it from being stacked twice.
                if (nstack < MAX_STACK)
                {
                    neighbourNode->pidx = m_tinyNodePool->GetNodeIdx(curNode);
                    neighbourNode->flags |= DT_NODE_CLOSED;
                    stack[nstack++] = neighbourNode;
                }
            }
        }
    }

    int n = 0;
    if (bestNode)
    {
        dtNode* prev = nullptr;
        dtNode* node = bestNode;
        // Reverses the parent chain in place, as the path finalizers do, so that visited starts
        // with startRef.
        do
        {
            dtNode* next = m_tinyNodePool->GetNodeAtIdx(node->pidx);
            node->pidx = m_tinyNodePool->GetNodeIdx(prev);
            prev = node;
            node = next;
        } while (node);

        node = prev;
        do
        {
            // A short buffer cuts off only the list: resultPos is still the full move and may lie
            // in a polygon that visited no longer shows.
            if (n >= maxVisitedSize)
            {
                status |= DT_BUFFER_TOO_SMALL;
                break;
            }
            visited[n++] = node->id;
            node = m_tinyNodePool->GetNodeAtIdx(node->pidx);
        } while (node);
    }
    dtVcopy(resultPos, bestPos);
    *visitedCount = n;
    return status;
}
