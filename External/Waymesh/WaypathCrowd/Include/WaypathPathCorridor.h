#pragma once

#include "External/Waymesh/Waypath/Include/WaypathNavMeshQuery.h"

// The counter a corridor's stamp is compared with; a corridor whose stamp differs from it is stale.
struct dtPathStamp
{
    uint32_t value;
};

static const uint32_t DT_CORRIDOR_VALID = 1;
static const uint32_t DT_CORRIDOR_PARTIAL = 2;

// An agent's polygon path with its position and target, repaired locally as both move. Plain data:
// Construct and Init set it up, Release frees its path (arrays of corridors are copied bytewise).
struct dtPathCorridor
{
    float pos[3];
    float target[3];
    const dtPathStamp* stampSource;
    dtPolyRef* path;
    int npath;
    int maxPath;
    uint32_t flags;
    uint32_t stamp;

    // No path, count 0, capacity 0, valid, stamp 0.
    void Construct();
    // Allocates a path of maxPath references (the old one released); false when out of memory.
    bool Init(int maxPath);
    void Release();

    void Reset(dtPolyRef ref, const float* position);
    void SetCorridor(const float* newTarget, const dtPolyRef* polys, int count, bool partial);
    void ResetToTarget();

    int FindCorners(float* cornerVerts, unsigned char* cornerFlags, dtPolyRef* cornerPolys, int maxCorners,
                    const dtNavMeshQuery* navquery, const dtQueryFilter* filter) const;
    void OptimizePathVisibility(const float* next, float pathOptimizationRange,
                                const dtNavMeshQuery* navquery, const dtQueryFilter* filter);
    bool OptimizePathTopology(dtNavMeshQuery* navquery, const dtQueryFilter* filter);
    void MovePosition(const float* npos, dtNavMeshQuery* navquery, const dtQueryFilter* filter);
    void MoveTargetPosition(const float* npos, dtNavMeshQuery* navquery, const dtQueryFilter* filter);
    bool MoveOverOffmeshConnection(dtPolyRef offMeshConRef, dtPolyRef* refs, float* startPos, float* endPos,
                                   const dtNavMeshQuery* navquery);

    bool IsValid() const { return (flags & DT_CORRIDOR_VALID) != 0; }
    bool IsPartial() const { return (flags & DT_CORRIDOR_PARTIAL) != 0; }
    bool IsStale() const { return stamp == 0 || !stampSource || stamp != stampSource->value; }
    dtPolyRef GetFirstPoly() const { return npath ? path[0] : 0; }
    dtPolyRef GetLastPoly() const { return npath ? path[npath - 1] : 0; }
};

// Path merges: the new count of path (capacity maxPath) after joining the visited polygons.
int dtMergeCorridorStartMoved(dtPolyRef* path, int npath, int maxPath, const dtPolyRef* visited,
                              int nvisited);
int dtMergeCorridorEndMoved(dtPolyRef* path, int npath, int maxPath, const dtPolyRef* visited, int nvisited);
int dtMergeCorridorStartShortcut(dtPolyRef* path, int npath, int maxPath, const dtPolyRef* visited,
                                 int nvisited);
