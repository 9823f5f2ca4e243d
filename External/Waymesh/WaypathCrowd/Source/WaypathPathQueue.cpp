/*
 * Spreads path searches over several updates, with one shared query object serving a fixed ring of
 * request slots in turn. Init allocates the query and a result buffer for each slot. Request fills
 * a free slot and returns a handle, Update advances the search at the queue head, and the caller
 * polls GetRequestStatus before collecting with GetPathResult, which frees the slot. A slot is
 * free while its ref is DT_PATHQ_INVALID, and status 0 marks a request whose search has not begun.
 */
#include "External/Waymesh/WaypathCrowd/Include/WaypathPathQueue.h"
#include "External/Waymesh/Waypath/Include/WaypathAlloc.h"
#include "External/Waymesh/Waypath/Include/WaypathCommon.h"
#include <new>

dtPathQueue::dtPathQueue() : m_nextHandle(1), m_maxPathSize(0), m_queueHead(0), m_navquery(nullptr)
{
    for (PathQuery& q : m_queue)
    {
        q.ref = DT_PATHQ_INVALID;
        q.path = nullptr;
        q.npath = 0;
        q.status = 0;
        q.keepAlive = 0;
    }
}

dtPathQueue::~dtPathQueue()
{
    Purge();
}

void dtPathQueue::Purge()
{
    if (m_navquery)
    {
        // The query was built with placement new in dtAlloc memory, so it needs an explicit
        // destructor call before dtFree.
        m_navquery->~dtNavMeshQuery();
        dtFree(m_navquery);
        m_navquery = nullptr;
    }
    for (PathQuery& q : m_queue)
    {
        if (q.path)
            dtFree(q.path);
        q.path = nullptr;
        q.ref = DT_PATHQ_INVALID;
        q.npath = 0;
        q.status = 0;
        q.keepAlive = 0;
    }
    // m_nextHandle is not reset, so handles given out before a purge do not come straight back for
    // new requests.
    m_maxPathSize = 0;
    m_queueHead = 0;
}

bool dtPathQueue::Init(int maxPathSize, int maxSearchNodeCount, const dtNavMesh* nav)
{
    Purge();
    if (maxPathSize <= 0)
        return false;
    void* mem = dtAlloc(sizeof(dtNavMeshQuery));
    if (!mem)
        return false;
    m_navquery = new (mem) dtNavMeshQuery;
    if (dtStatusFailed(m_navquery->Init(nav, maxSearchNodeCount)))
    {
        Purge();
        return false;
    }
    m_maxPathSize = maxPathSize;
    for (PathQuery& q : m_queue)
    {
        q.path = static_cast<dtPolyRef*>(dtAlloc(sizeof(dtPolyRef) * size_t(maxPathSize)));
        if (!q.path)
        {
            Purge();
            return false;
        }
    }
    m_queueHead = 0;
    return true;
}

void dtPathQueue::Update(int maxIters)
{
    if (!m_navquery)
        return;
    // A finished request not collected within this many updates is dropped.
    const int kMaxKeepAlive = 2;
    int iterCount = maxIters;
    for (int i = 0; i < kMaxQueue; ++i)
    {
        PathQuery& q = m_queue[m_queueHead];
        if (q.ref == DT_PATHQ_INVALID)
        {
            m_queueHead = (m_queueHead + 1) % kMaxQueue;
            continue;
        }
        if (dtStatusFailed(q.status) || dtStatusSucceed(q.status))
        {
            // A request that finishes in update 10 counts 1, 2 and 3 in updates 11 to 13 and is
            // dropped in the 13th.
            q.keepAlive++;
            if (q.keepAlive > kMaxKeepAlive)
            {
                q.ref = DT_PATHQ_INVALID;
                q.status = 0;
            }
            m_queueHead = (m_queueHead + 1) % kMaxQueue;
            continue;
        }
        // The search starts only when its slot reaches the head, because the query can hold one
        // sliced search at a time.
        if (q.status == 0)
            q.status = m_navquery->InitSlicedFindPath(q.startRef, q.endRef, q.startPos, q.endPos, &q.filter);
        if (dtStatusInProgress(q.status))
        {
            int iters = 0;
            q.status = m_navquery->UpdateSlicedFindPath(iterCount, &iters);
            iterCount -= iters;
        }
        if (dtStatusSucceed(q.status))
            q.status = m_navquery->FinalizeSlicedFindPath(q.path, &q.npath, m_maxPathSize);
        // Leaving without moving the head lets an unfinished search resume in the next update,
        // before another slot can start its own over it.
        if (iterCount <= 0)
            break;
        m_queueHead = (m_queueHead + 1) % kMaxQueue;
    }
}

dtPathQueueRef dtPathQueue::Request(dtPolyRef startRef, dtPolyRef endRef, const float* startPos,
                                    const float* endPos, const dtQueryFilter* filter)
{
    for (PathQuery& q : m_queue)
    {
        // Slots have no buffer before Init, so a request then gets DT_PATHQ_INVALID, just as with
        // a full queue.
        if (q.ref != DT_PATHQ_INVALID || !q.path)
            continue;
        q.ref = m_nextHandle++;
        // Steps over the invalid value when the counter wraps round.
        if (m_nextHandle == DT_PATHQ_INVALID)
            m_nextHandle++;
        dtVcopy(q.startPos, startPos);
        dtVcopy(q.endPos, endPos);
        q.startRef = startRef;
        q.endRef = endRef;
        // The search reads the slot's own filter in later updates, not the caller's object.
        q.filter = *filter;
        q.npath = 0;
        q.status = 0;
        q.keepAlive = 0;
        return q.ref;
    }
    return DT_PATHQ_INVALID;
}

dtStatus dtPathQueue::GetRequestStatus(dtPathQueueRef ref) const
{
    if (ref == DT_PATHQ_INVALID)
        return DT_FAILURE;
    for (const PathQuery& q : m_queue)
        if (q.ref == ref)
            return q.status;
    return DT_FAILURE;
}

// Collect only after the status reports success: the status is not checked here, and the call ends
// the request whatever its state. A path longer than maxPath loses its end.
dtStatus dtPathQueue::GetPathResult(dtPathQueueRef ref, dtPolyRef* path, int* pathSize, int maxPath)
{
    if (ref == DT_PATHQ_INVALID)
        return DT_FAILURE;
    for (PathQuery& q : m_queue)
    {
        if (q.ref != ref)
            continue;
        q.ref = DT_PATHQ_INVALID;
        q.status = 0;
        const int n = q.npath < maxPath ? q.npath : maxPath;
        for (int i = 0; i < n; ++i)
            path[i] = q.path[i];
        *pathSize = n > 0 ? n : 0;
        return DT_SUCCESS;
    }
    return DT_FAILURE;
}
