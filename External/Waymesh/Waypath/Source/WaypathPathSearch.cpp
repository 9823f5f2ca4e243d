/*
 * Finds a polygon corridor with an A* search that can be spread over several calls, then pulls a
 * corridor tight into a list of corner points. A search is started once, advanced in slices and
 * closed by one of the two finalizers, with m_query carrying its state between the calls. Nodes
 * live in m_nodePool and m_openList points into it, so other work that clears either one would
 * break a search in progress. The finalizers turn the parent chain around in place, which is why
 * they end the query. The corner search uses none of that state and works from the corridor passed
 * in.
 */
#include "External/Waymesh/Waypath/Include/WaypathCommon.h"
#include "External/Waymesh/Waypath/Include/WaypathNavMeshQuery.h"
#include <cfloat>

namespace
{
// Keeps the estimate slightly below the straight distance, so a gap of 10 counts as about 9.99 and
// rounding is less likely to push it above the real cost.
static const float H_SCALE = 0.999f;
} // namespace

// Positions are copied into the query, but the filter is kept as a pointer and used by each later
// slice, so it has to outlive the search.
dtStatus dtNavMeshQuery::InitSlicedFindPath(dtPolyRef startRef, dtPolyRef endRef, const float* startPos,
                                            const float* endPos, const dtQueryFilter* filter)
{
    ResetQuery();
    m_query.startRef = startRef;
    m_query.endRef = endRef;
    dtVcopy(m_query.startPos, startPos);
    dtVcopy(m_query.endPos, endPos);
    m_query.filter = filter;

    if (!m_nav || !filter || !startRef || !endRef || !m_nav->IsValidPolyRef(startRef) ||
        !m_nav->IsValidPolyRef(endRef))
        return DT_FAILURE | DT_INVALID_PARAM;

    // No node is created in this case and lastBestNode is not set, so both finalizers test for
    // equal references before they touch the node chain.
    if (startRef == endRef)
    {
        m_query.status = DT_SUCCESS;
        return DT_SUCCESS;
    }

    // Both are emptied together because the open list holds pointers into the pool.
    m_nodePool->Clear();
    m_openList->Clear();

    float closest[3];
    // The estimate starts from the point of the start polygon nearest to the end, not from
    // startPos, so it does not count distance that could be covered inside the polygon.
    ClosestPointOnPoly(startRef, endPos, closest);
    const float h = dtVdist(closest, endPos) * H_SCALE;

    dtNode* startNode = m_nodePool->GetNode(startRef);
    dtVcopy(startNode->pos, startPos);
    startNode->pidx = 0;
    startNode->cost = 0;
    startNode->total = h;
    startNode->id = startRef;
    startNode->flags = DT_NODE_OPEN;
    m_openList->Push(startNode);

    // With the start node as best so far, finalizing before the first slice still gives a valid
    // partial path of one polygon.
    m_query.status = DT_IN_PROGRESS;
    m_query.lastBestNode = startNode;
    m_query.lastBestNodeCost = h;
    return m_query.status;
}

// Expands at most maxIter nodes and leaves the status in progress if open nodes remain, so the
// caller repeats the call until the status changes. doneIters may be null, and is left untouched
// when no search is in progress.
dtStatus dtNavMeshQuery::UpdateSlicedFindPath(int maxIter, int* doneIters)
{
    if (!dtStatusInProgress(m_query.status))
        return m_query.status;

    // The mesh may have changed since the last slice, so both ends are checked again before any
    // node is expanded.
    if (!m_nav->IsValidPolyRef(m_query.startRef) || !m_nav->IsValidPolyRef(m_query.endRef))
    {
        m_query.status = DT_FAILURE;
        return DT_FAILURE;
    }

    int iter = 0;
    while (iter < maxIter && !m_openList->Empty())
    {
        iter++;
        dtNode* bestNode = m_openList->Pop();
        bestNode->flags &= ~DT_NODE_OPEN;
        bestNode->flags |= DT_NODE_CLOSED;

        // The end counts as reached when it is popped, not when it is first seen: until then a
        // cheaper way to it may still be waiting in the queue.
        if (bestNode->id == m_query.endRef)
        {
            m_query.lastBestNode = bestNode;
            // Detail bits such as DT_OUT_OF_NODES are carried over, so the caller learns that the
            // search ran short even though it succeeded.
            const dtStatus details = m_query.status & DT_STATUS_DETAIL_MASK;
            m_query.status = DT_SUCCESS | details;
            if (doneIters)
                *doneIters = iter;
            return m_query.status;
        }

        const dtPolyRef bestRef = bestNode->id;
        const dtMeshTile* bestTile = nullptr;
        const dtPoly* bestPoly = nullptr;
        if (dtStatusFailed(m_nav->GetTileAndPolyByRef(bestRef, &bestTile, &bestPoly)))
        {
            m_query.status = DT_FAILURE;
            if (doneIters)
                *doneIters = iter;
            return m_query.status;
        }

        dtPolyRef parentRef = 0;
        // Index 0 stands for no parent, as on the start node. The parent is looked up so that the
        // link leading straight back can be skipped below.
        if (bestNode->pidx)
        {
            parentRef = m_nodePool->GetNodeAtIdx(bestNode->pidx)->id;
            const dtMeshTile* parentTile;
            const dtPoly* parentPoly;
            if (dtStatusFailed(m_nav->GetTileAndPolyByRef(parentRef, &parentTile, &parentPoly)))
            {
                m_query.status = DT_FAILURE;
                if (doneIters)
                    *doneIters = iter;
                return m_query.status;
            }
        }

        for (uint32_t i = bestPoly->firstLink; i != DT_NULL_LINK; i = bestTile->links[i].next)
        {
            const dtPolyRef neighbourRef = bestTile->links[i].ref;
            if (!neighbourRef || neighbourRef == parentRef)
                continue;
            const dtMeshTile* neighbourTile;
            const dtPoly* neighbourPoly;
            m_nav->GetTileAndPolyByRefUnsafe(neighbourRef, &neighbourTile, &neighbourPoly);
            if (!m_query.filter->PassFilter(neighbourRef, neighbourTile, neighbourPoly))
                continue;

            dtNode* neighbourNode = m_nodePool->GetNode(neighbourRef);
            if (!neighbourNode)
            {
                // A full pool does not stop the search. It goes on with the nodes it has, and the
                // flag records that the result may not be the best one.
                m_query.status |= DT_OUT_OF_NODES;
                continue;
            }

            // Zero flags mean the node has just been created. Its position is fixed on this first
            // visit and kept on later ones, even when it is reached through another portal.
            if (neighbourNode->flags == 0)
            {
                float left[3], right[3];
                if (dtStatusFailed(GetPortalPoints(bestRef, bestPoly, bestTile, neighbourRef, neighbourPoly,
                                                   neighbourTile, left, right)))
                {
                    if (doneIters)
                        *doneIters = iter;
                    return DT_FAILURE;
                }
                float d[3], rel[3];
                dtVsub(d, right, left);
                const float lenSqr = dtVlenSqr(d);
                // A portal of almost no length would make the division below meaningless, so its
                // left end is used instead.
                if (lenSqr > 1e-4f)
                {
                    dtVsub(rel, bestNode->pos, left);
                    // Takes the portal point nearest to the current node, kept 5% away from both
                    // ends. For a portal from x = 0 to 10 and a node at x = -3, s is -0.3, clamped
                    // to 0.05, which gives x = 0.5.
                    const float s = dtClamp(dtVdot(rel, d) / lenSqr, 0.05f, 0.95f);
                    dtVmad(neighbourNode->pos, left, d, s);
                }
                else
                    dtVcopy(neighbourNode->pos, left);
            }

            float cost = bestNode->cost +
                         m_query.filter->GetCost(bestNode->pos, neighbourNode->pos, bestTile, bestPoly);
            float heuristic;
            // For the end polygon the last leg to endPos is added as real cost and nothing is left
            // to estimate, so total is the full cost of this route.
            if (neighbourRef == m_query.endRef)
            {
                cost +=
                    m_query.filter->GetCost(neighbourNode->pos, m_query.endPos, neighbourTile, neighbourPoly);
                heuristic = 0;
            }
            else
            {
                float closest[3];
                ClosestPointOnPoly(neighbourRef, m_query.endPos, closest);
                heuristic = dtVdist(closest, m_query.endPos) * H_SCALE;
            }

            // The best node so far is kept even when this visit changes nothing else.
            if (heuristic < m_query.lastBestNodeCost)
            {
                // This node is where a partial path will lead if the end is not reached. The
                // strict comparison keeps the earlier node on a tie.
                m_query.lastBestNodeCost = heuristic;
                m_query.lastBestNode = neighbourNode;
            }

            const float total = cost + heuristic;
            // An equal total counts as no gain, which avoids requeuing nodes for nothing.
            if ((neighbourNode->flags & DT_NODE_OPEN) && total >= neighbourNode->total)
                continue;
            if ((neighbourNode->flags & DT_NODE_CLOSED) && total >= neighbourNode->total)
                continue;

            neighbourNode->pidx = m_nodePool->GetNodeIdx(bestNode);
            neighbourNode->id = neighbourRef;
            // A closed node reached more cheaply loses its closed mark and is queued again below,
            // so the saving can spread to its neighbours.
            neighbourNode->flags = (neighbourNode->flags & ~DT_NODE_CLOSED);
            neighbourNode->cost = cost;
            neighbourNode->total = total;
            // An open node is already in the heap and must be moved there after its total changed;
            // pushing it again would put the same pointer in twice.
            if (neighbourNode->flags & DT_NODE_OPEN)
                m_openList->Modify(neighbourNode);
            else
            {
                neighbourNode->flags |= DT_NODE_OPEN;
                m_openList->Push(neighbourNode);
            }
        }
    }

    // Running out of open nodes is still a success. The finalizer sees that lastBestNode is not
    // the end polygon and adds DT_PARTIAL_RESULT.
    if (m_openList->Empty())
    {
        const dtStatus details = m_query.status & DT_STATUS_DETAIL_MASK;
        m_query.status = DT_SUCCESS | details;
    }
    if (doneIters)
        *doneIters = iter;
    return m_query.status;
}

// Writes the corridor from the start to the best node and closes the query. It may be called while
// the search is still in progress, which gives the path towards the nearest node found so far.
dtStatus dtNavMeshQuery::FinalizeSlicedFindPath(dtPolyRef* path, int* pathCount, int maxPath)
{
    *pathCount = 0;
    if (dtStatusFailed(m_query.status) || !m_nav)
    {
        ResetQuery();
        return DT_FAILURE;
    }

    int n = 0;
    if (m_query.startRef == m_query.endRef)
    {
        if (maxPath > 0)
            path[n++] = m_query.startRef;
        else
            m_query.status |= DT_BUFFER_TOO_SMALL;
    }
    else
    {
        if (m_query.lastBestNode->id != m_query.endRef)
            m_query.status |= DT_PARTIAL_RESULT;

        // Reverse the parent chain, then walk it from the start.
        dtNode* prev = nullptr;
        dtNode* node = m_query.lastBestNode;
        // For a chain C to B to A this leaves A pointing to B and B to C, with prev on A, so the
        // references come out start first without a second buffer. The first step stores the index
        // of a null prev, which the walk below has to read back as the end of the chain.
        do
        {
            dtNode* next = m_nodePool->GetNodeAtIdx(node->pidx);
            node->pidx = m_nodePool->GetNodeIdx(prev);
            prev = node;
            node = next;
        } while (node);

        node = prev;
        do
        {
            // A short buffer keeps the start of the corridor: five polygons with maxPath 3 give
            // the first three and DT_BUFFER_TOO_SMALL.
            if (n >= maxPath)
            {
                m_query.status |= DT_BUFFER_TOO_SMALL;
                break;
            }
            path[n++] = node->id;
            node = m_nodePool->GetNodeAtIdx(node->pidx);
        } while (node);
    }

    // The detail bits are read before the reset, because the return value still needs them.
    const dtStatus details = m_query.status & DT_STATUS_DETAIL_MASK;
    ResetQuery();
    *pathCount = n;
    return DT_SUCCESS | details;
}

// Ends the query like FinalizeSlicedFindPath, but picks its end node from an existing path: the
// furthest polygon of it that the search has a node for.
dtStatus dtNavMeshQuery::FinalizeSlicedFindPathPartial(const dtPolyRef* existing, int existingSize,
                                                       dtPolyRef* path, int* pathCount, int maxPath)
{
    *pathCount = 0;
    if (existingSize == 0)
        return DT_FAILURE;
    if (dtStatusFailed(m_query.status) || !m_nav)
    {
        ResetQuery();
        return DT_FAILURE;
    }

    int n = 0;
    if (m_query.startRef == m_query.endRef)
    {
        if (maxPath > 0)
            path[n++] = m_query.startRef;
        else
            m_query.status |= DT_BUFFER_TOO_SMALL;
    }
    else
    {
        dtNode* node = nullptr;
        // Goes from the back so that the furthest match wins: for A, B, C, D with nodes for A, B
        // and C, the result leads to C. FindNode is used because GetNode would create the missing
        // node and so match D.
        for (int i = existingSize - 1; i >= 0; --i)
        {
            node = m_nodePool->FindNode(existing[i]);
            if (node)
                break;
        }
        if (!node)
            return DT_FAILURE;

        // The same reversal as in FinalizeSlicedFindPath. The route follows the search's own
        // parents, so it may differ from the existing path between the start and the matched
        // polygon.
        dtNode* prev = nullptr;
        do
        {
            dtNode* next = m_nodePool->GetNodeAtIdx(node->pidx);
            node->pidx = m_nodePool->GetNodeIdx(prev);
            prev = node;
            node = next;
        } while (node);

        node = prev;
        do
        {
            if (n >= maxPath)
            {
                m_query.status |= DT_BUFFER_TOO_SMALL;
                break;
            }
            path[n++] = node->id;
            node = m_nodePool->GetNodeAtIdx(node->pidx);
        } while (node);
    }

    const dtStatus details = m_query.status & DT_STATUS_DETAIL_MASK;
    ResetQuery();
    *pathCount = n;
    return DT_SUCCESS | details;
}

namespace
{
// Caller's corner buffers with their fill level. Flags and refs may be null; points may not, and
// needs three floats for each of max corners.
struct WaypathStraightOut
{
    float* points;
    unsigned char* flags;
    dtPolyRef* refs;
    int count;
    int max;
};

// Tells FindStraightPath whether to go on, to stop at the end corner, or to stop because the
// buffer has no slot left.
enum WaypathAppend
{
    kWaypathAppendContinue,
    kWaypathAppendDone,
    kWaypathAppendFull,
};

// Needs a free slot on entry, because it writes first and compares the count with max afterwards.
// With max 3 and count 2 it fills index 2 and reports full, even if that corner was the end.
WaypathAppend WaypathAppendVertex(WaypathStraightOut& out, const float* pos, unsigned char flags,
                                  dtPolyRef ref)
{
    if (out.count > 0 && dtVequal(&out.points[(out.count - 1) * 3], pos))
    {
        // The same point as the last corner: only its flags and reference change.
        if (out.flags)
            out.flags[out.count - 1] = flags;
        if (out.refs)
            out.refs[out.count - 1] = ref;
        return kWaypathAppendContinue;
    }
    dtVcopy(&out.points[out.count * 3], pos);
    if (out.flags)
        out.flags[out.count] = flags;
    if (out.refs)
        out.refs[out.count] = ref;
    out.count++;
    if (out.count >= out.max)
        return kWaypathAppendFull;
    if (flags == DT_STRAIGHTPATH_END)
        return kWaypathAppendDone;
    return kWaypathAppendContinue;
}
} // namespace

// Pulls the corridor tight with a funnel: an apex and a left and right side that narrow from
// portal to portal. When one side crosses the other, the point on the crossed side becomes a
// corner and the new apex. Each corner's reference is the polygon entered there, and 0 marks the
// end. The flag and reference arrays are optional, while straightPath must hold three floats per
// corner.
dtStatus dtNavMeshQuery::FindStraightPath(const float* startPos, const float* endPos, const dtPolyRef* path,
                                          int pathSize, float* straightPath, unsigned char* straightPathFlags,
                                          dtPolyRef* straightPathRefs, int* straightPathCount,
                                          int maxStraightPath) const
{
    *straightPathCount = 0;
    if (!m_nav || maxStraightPath <= 0 || pathSize <= 0 || !path || !path[0])
        return DT_FAILURE | DT_INVALID_PARAM;

    float closestStartPos[3];
    if (dtStatusFailed(ClosestPointOnPoly(path[0], startPos, closestStartPos)))
        return DT_FAILURE | DT_INVALID_PARAM;

    WaypathStraightOut out{straightPath, straightPathFlags, straightPathRefs, 0, maxStraightPath};
    WaypathAppend result = WaypathAppendVertex(out, closestStartPos, DT_STRAIGHTPATH_START, path[0]);
    if (result == kWaypathAppendFull)
    {
        *straightPathCount = out.count;
        return DT_SUCCESS | DT_BUFFER_TOO_SMALL;
    }

    float closestEndPos[3];
    if (dtStatusFailed(ClosestPointOnPoly(path[pathSize - 1], endPos, closestEndPos)))
        return DT_FAILURE | DT_INVALID_PARAM;

    if (pathSize == 1 && dtVequal(closestEndPos, closestStartPos))
    {
        // Start and end in one point: the end replaces the start.
        dtVcopy(&out.points[0], closestEndPos);
        if (out.flags)
            out.flags[0] = DT_STRAIGHTPATH_END;
        if (out.refs)
            out.refs[0] = 0;
        *straightPathCount = 1;
        return DT_SUCCESS;
    }

    float portalApex[3], portalLeft[3], portalRight[3];
    dtVcopy(portalApex, closestStartPos);
    dtVcopy(portalLeft, portalApex);
    dtVcopy(portalRight, portalApex);
    // Each index remembers the portal that last set that side, so the scan can resume from there
    // when the side becomes the apex.
    int apexIndex = 0, leftIndex = 0, rightIndex = 0;
    unsigned char leftPolyType = 0, rightPolyType = 0;
    dtPolyRef leftPolyRef = path[0], rightPolyRef = path[0];

    for (int i = 0; i < pathSize; ++i)
    {
        float left[3], right[3];
        unsigned char fromType = 0, toType = 0;
        if (i + 1 < pathSize)
        {
            if (dtStatusFailed(GetPortalPoints(path[i], path[i + 1], left, right, fromType, toType)))
            {
                // The path is broken here: it ends at the point of path[i] nearest to the end.
                if (dtStatusFailed(ClosestPointOnPolyBoundary(path[i], endPos, closestEndPos)))
                    return DT_FAILURE | DT_INVALID_PARAM;
                // The flag is 0, not DT_STRAIGHTPATH_END, so the caller can tell that this last
                // point is not the requested end.
                const WaypathAppend r = WaypathAppendVertex(out, closestEndPos, 0, path[i]);
                *straightPathCount = out.count;
                return DT_SUCCESS | (r == kWaypathAppendFull ? DT_BUFFER_TOO_SMALL : 0);
            }
            // A start lying on the first portal gives the funnel no usable width, so that portal
            // is skipped.
            if (i == 0)
            {
                float t;
                if (dtDistancePtSegSqr2D(portalApex, left, right, t) < 1e-6f)
                    continue;
            }
        }
        else
        {
            // The end acts as a portal of zero width, which makes both sides close on it.
            dtVcopy(left, closestEndPos);
            dtVcopy(right, closestEndPos);
            fromType = toType = DT_POLYTYPE_GROUND;
        }

        // Right side.
        if (dtTriArea2D(portalApex, portalRight, right) <= 0.0f)
        {
            // The side moves only inwards. With a funnel from -30 to 30 degrees and the right side
            // at 30, a new right point at 10 narrows it, one at 50 is ignored, and one at -40 has
            // crossed the left side. A side still on the apex has no direction yet, so it takes
            // the new point as it is.
            if (dtVequal(portalApex, portalRight) || dtTriArea2D(portalApex, portalLeft, right) > 0.0f)
            {
                dtVcopy(portalRight, right);
                rightPolyRef = (i + 1 < pathSize) ? path[i + 1] : 0;
                rightPolyType = toType;
                rightIndex = i;
            }
            else
            {
                dtVcopy(portalApex, portalLeft);
                apexIndex = leftIndex;
                unsigned char flags = 0;
                // A zero reference was stored when the side was set from the end point, so this
                // corner is the end itself.
                if (!leftPolyRef)
                    flags = DT_STRAIGHTPATH_END;
                else if (leftPolyType == DT_POLYTYPE_OFFMESH_CONNECTION)
                    flags = DT_STRAIGHTPATH_OFFMESH_CONNECTION;
                result = WaypathAppendVertex(out, portalApex, flags, leftPolyRef);
                if (result != kWaypathAppendContinue)
                {
                    *straightPathCount = out.count;
                    return DT_SUCCESS | (result == kWaypathAppendFull ? DT_BUFFER_TOO_SMALL : 0);
                }
                dtVcopy(portalLeft, portalApex);
                dtVcopy(portalRight, portalApex);
                leftIndex = apexIndex;
                rightIndex = apexIndex;
                // The loop's increment resumes one portal after the corner: a corner from portal 2
                // found at portal 5 sets i to 2 and goes on with 3. Both sides were collapsed onto
                // the new apex, so the portals in between have to be scanned again.
                i = apexIndex;
                continue;
            }
        }

        // Left side.
        if (dtTriArea2D(portalApex, portalLeft, left) >= 0.0f)
        {
            // The mirror of the right side with the signs turned: here the right point becomes the
            // corner when the left side crosses it.
            if (dtVequal(portalApex, portalLeft) || dtTriArea2D(portalApex, portalRight, left) < 0.0f)
            {
                dtVcopy(portalLeft, left);
                leftPolyRef = (i + 1 < pathSize) ? path[i + 1] : 0;
                leftPolyType = toType;
                leftIndex = i;
            }
            else
            {
                dtVcopy(portalApex, portalRight);
                apexIndex = rightIndex;
                unsigned char flags = 0;
                if (!rightPolyRef)
                    flags = DT_STRAIGHTPATH_END;
                else if (rightPolyType == DT_POLYTYPE_OFFMESH_CONNECTION)
                    flags = DT_STRAIGHTPATH_OFFMESH_CONNECTION;
                result = WaypathAppendVertex(out, portalApex, flags, rightPolyRef);
                if (result != kWaypathAppendContinue)
                {
                    *straightPathCount = out.count;
                    return DT_SUCCESS | (result == kWaypathAppendFull ? DT_BUFFER_TOO_SMALL : 0);
                }
                dtVcopy(portalLeft, portalApex);
                dtVcopy(portalRight, portalApex);
                leftIndex = apexIndex;
                rightIndex = apexIndex;
                i = apexIndex;
                continue;
            }
        }
    }

    // A last corner on the end point gives way to the end.
    if (out.count > 0 && dtVequal(&out.points[(out.count - 1) * 3], closestEndPos))
        out.count--;

    if (out.count >= out.max)
    {
        *straightPathCount = out.count;
        return DT_SUCCESS | DT_BUFFER_TOO_SMALL;
    }
    dtVcopy(&out.points[out.count * 3], closestEndPos);
    if (out.flags)
        out.flags[out.count] = DT_STRAIGHTPATH_END;
    if (out.refs)
        out.refs[out.count] = 0;
    out.count++;
    *straightPathCount = out.count;
    // DT_BUFFER_TOO_SMALL here means that the buffer is full, not that a corner was lost: three
    // corners with maxStraightPath 3 set it too.
    return DT_SUCCESS | (out.count >= out.max ? DT_BUFFER_TOO_SMALL : 0);
}
