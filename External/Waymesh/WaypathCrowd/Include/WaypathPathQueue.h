#pragma once

#include "External/Waymesh/Waypath/Include/WaypathNavMeshQuery.h"

typedef uint32_t dtPathQueueRef;
static const dtPathQueueRef DT_PATHQ_INVALID = 0;

// Up to eight sliced path searches run across updates within an iteration budget.
class dtPathQueue
{
public:
    static constexpr int kMaxQueue = 8;

    dtPathQueue();
    ~dtPathQueue();
    dtPathQueue(const dtPathQueue&) = delete;
    dtPathQueue& operator=(const dtPathQueue&) = delete;

    bool Init(int maxPathSize, int maxSearchNodeCount, const dtNavMesh* nav);
    // Frees the result buffers and the query; every slot becomes free.
    void Purge();
    void Update(int maxIters);
    dtPathQueueRef Request(dtPolyRef startRef, dtPolyRef endRef, const float* startPos, const float* endPos,
                           const dtQueryFilter* filter);
    dtStatus GetRequestStatus(dtPathQueueRef ref) const;
    dtStatus GetPathResult(dtPathQueueRef ref, dtPolyRef* path, int* pathSize, int maxPath);
    const dtNavMeshQuery* GetNavQuery() const { return m_navquery; }
    // The slot the next update starts from, always below kMaxQueue.
    int GetQueueHead() const { return m_queueHead; }

private:
    struct PathQuery
    {
        dtPathQueueRef ref;
        float startPos[3], endPos[3];
        dtPolyRef startRef, endRef;
        dtPolyRef* path;
        int npath;
        dtStatus status;
        int keepAlive;
        // A copy: the requester's filter may move before the search runs.
        dtQueryFilter filter;
    };

    PathQuery m_queue[kMaxQueue];
    dtPathQueueRef m_nextHandle;
    int m_maxPathSize;
    int m_queueHead;
    dtNavMeshQuery* m_navquery;
};
