/*
 * Declares the object that runs point tests, wall tests, rays and path searches over a navigation
 * mesh, with the filter that decides passage and cost and a hook that can supply heights. Init
 * attaches the mesh and has to succeed before the queries are used. The sliced path search is
 * spread over several calls: InitSlicedFindPath, then UpdateSlicedFindPath with an iteration
 * limit, then one of the two finalizers, with m_query holding the state in between. Results go
 * into arrays the caller provides, bounded by the capacity passed beside them.
 */
#pragma once

#include "External/Waymesh/Waypath/Include/WaypathNavMesh.h"
#include "External/Waymesh/Waypath/Include/WaypathNode.h"

// dtPoly::GetArea yields 6 bits, 0 to 63, so a polygon's area can lie beyond this table; anything
// that indexes m_areaCost has to check the area first.
static const int DT_MAX_AREAS = 32;

// Straight-path corner flags.
enum dtStraightPathFlags
{
    // The values are separate bits, so one corner can carry several: a start corner that is also
    // an off-mesh connection would be 0x05.
    DT_STRAIGHTPATH_START = 0x01,
    DT_STRAIGHTPATH_END = 0x02,
    DT_STRAIGHTPATH_OFFMESH_CONNECTION = 0x04,
};

// The largest finite float, so no finite ray parameter compares above it. GetAreaCost also returns
// it for an area without an entry.
static const float DT_RAY_NO_HIT = 3.4028235e38f;

// Which polygons may be entered and what crossing them costs.
class dtQueryFilter
{
public:
    dtQueryFilter();

    // Areas of 32 and more have no cost entry and never pass.
    bool PassFilter(dtPolyRef ref, const dtMeshTile* tile, const dtPoly* poly) const;
    // The tile comes along with the polygon because dtPoly holds only indices; vertices and
    // off-mesh connections are reached through the tile's arrays.
    float GetCost(const float* pa, const float* pb, const dtMeshTile* tile, const dtPoly* poly) const;

    // An index outside the table reads as the highest cost instead of touching memory past the
    // array: GetAreaCost(40) gives about 3.4e38, GetAreaCost(31) the last entry.
    float GetAreaCost(int i) const { return (i >= 0 && i < DT_MAX_AREAS) ? m_areaCost[i] : DT_RAY_NO_HIT; }
    void SetAreaCost(int i, float cost)
    {
        // An index outside the table is dropped silently, so the caller gets no sign that the cost
        // was not stored.
        if (i >= 0 && i < DT_MAX_AREAS)
            m_areaCost[i] = cost;
    }
    uint32_t GetIncludeFlags() const { return m_includeFlags; }
    void SetIncludeFlags(uint32_t flags) { m_includeFlags = flags; }
    uint32_t GetExcludeFlags() const { return m_excludeFlags; }
    void SetExcludeFlags(uint32_t flags) { m_excludeFlags = flags; }
    float GetClearance() const { return m_clearance; }
    void SetClearance(float clearance) { m_clearance = clearance; }

private:
    float m_areaCost[DT_MAX_AREAS];
    uint32_t m_includeFlags;
    uint32_t m_excludeFlags;
    float m_clearance;
};

// The height hook: when installed in a query it answers every ground polygon's height.
class dtHeightQuery
{
public:
    // Virtual, so that an implementation can be deleted through a pointer to this interface.
    virtual ~dtHeightQuery() {}
    virtual dtStatus GetHeight(dtPolyRef ref, const float* pos, float* height) const = 0;
};

// One object has a single m_query, node pool and open list, so it can carry only one sliced search
// at a time; searches that overlap need a query object each.
class dtNavMeshQuery
{
public:
    dtNavMeshQuery();
    ~dtNavMeshQuery();
    // Copying is ruled out because a member-wise copy would share the raw pool and open-list
    // pointers between two objects.
    dtNavMeshQuery(const dtNavMeshQuery&) = delete;
    dtNavMeshQuery& operator=(const dtNavMeshQuery&) = delete;

    // Refuses (failure | invalid parameter, with an error in the log) a mesh the validator rejects and a
    // node count outside 1 ... 65534.
    dtStatus Init(const dtNavMesh* nav, int maxNodes);

    const dtNavMesh* GetAttachedNavMesh() const { return m_nav; }
    // Only the pointer is stored, so the hook must stay alive for as long as it is installed. Null
    // means no hook is installed.
    void SetHeightQuery(const dtHeightQuery* query) { m_heightQuery = query; }
    const dtHeightQuery* GetHeightQuery() const { return m_heightQuery; }
    // Hands out m_nodePool only; nodes held in m_tinyNodePool cannot be seen through it.
    const dtNodePool* GetNodePool() const { return m_nodePool; }
    bool IsInClosedList(dtPolyRef ref) const;

    // Point queries.
    dtStatus GetPolyHeight(dtPolyRef ref, const float* pos, float* height) const;
    dtStatus ClosestPointOnPoly(dtPolyRef ref, const float* pos, float* closest) const;
    dtStatus ClosestPointOnPolyBoundary(dtPolyRef ref, const float* pos, float* closest) const;
    dtStatus QueryPolygons(const float* center, const float* extents, const dtQueryFilter* filter,
                           dtPolyRef* polys, int* polyCount, int maxPolys) const;
    dtStatus FindNearestPoly(const float* center, const float* extents, const dtQueryFilter* filter,
                             dtPolyRef* nearestRef, float* nearestPt) const;
    dtStatus FindNearestPolyWithClearance(const float* center, const float* extents,
                                          const dtQueryFilter* filter, dtPolyRef* nearestRef,
                                          float* nearestPt);
    dtStatus MoveAwayFromWalls(const float* pos, dtPolyRef ref, const dtQueryFilter* filter,
                               const float* origin, float* resultPos, dtPolyRef* resultRef);
    dtStatus GetPortalPoints(dtPolyRef from, dtPolyRef to, float* left, float* right, unsigned char& fromType,
                             unsigned char& toType) const;
    dtStatus GetEdgeMidPoint(dtPolyRef from, dtPolyRef to, float* mid) const;
    dtStatus GetPolyWallSegments(dtPolyRef ref, const dtQueryFilter* filter, float* segmentVerts,
                                 dtPolyRef* segmentRefs, int* segmentCount, int maxSegments) const;
    dtStatus FindLocalNeighbourhood(dtPolyRef startRef, const float* centerPos, float radius,
                                    const dtQueryFilter* filter, dtPolyRef* resultRef,
                                    dtPolyRef* resultParent, int* resultCount, int maxResult);
    dtStatus FindDistanceToWall(dtPolyRef startRef, const float* centerPos, float maxRadius,
                                const dtQueryFilter* filter, float* hitDist, float* hitPos, float* hitNormal);

    // Sliced path search.
    dtStatus InitSlicedFindPath(dtPolyRef startRef, dtPolyRef endRef, const float* startPos,
                                const float* endPos, const dtQueryFilter* filter);
    // maxIter bounds the work of one call, which lets a long search be spread over several frames;
    // doneIters reports back how much of it was used.
    dtStatus UpdateSlicedFindPath(int maxIter, int* doneIters);
    dtStatus FinalizeSlicedFindPath(dtPolyRef* path, int* pathCount, int maxPath);
    dtStatus FinalizeSlicedFindPathPartial(const dtPolyRef* existing, int existingSize, dtPolyRef* path,
                                           int* pathCount, int maxPath);

    dtStatus FindStraightPath(const float* startPos, const float* endPos, const dtPolyRef* path, int pathSize,
                              float* straightPath, unsigned char* straightPathFlags,
                              dtPolyRef* straightPathRefs, int* straightPathCount, int maxStraightPath) const;

    dtStatus Raycast(dtPolyRef startRef, const float* startPos, const float* endPos,
                     const dtQueryFilter* filter, float* t, float* hitPos, float* hitNormal, dtPolyRef* path,
                     int* pathCount, int maxPath) const;
    dtStatus RaycastWithRadius(dtPolyRef startRef, const float* startPos, const float* endPos,
                               const dtQueryFilter* filter, float radius, float* t, float* hitPos,
                               float* hitNormal, dtPolyRef* path, int* pathCount, int maxPath) const;
    dtStatus RaycastWithCost(dtPolyRef startRef, const float* startPos, const float* endPos,
                             const dtQueryFilter* filter, float* t, float* hitNormal, uint32_t* hitFlags,
                             float* cost) const;
    dtStatus MoveAlongSurface(dtPolyRef startRef, const float* startPos, const float* endPos,
                              const dtQueryFilter* filter, float* resultPos, dtPolyRef* visited,
                              int* visitedCount, int maxVisitedSize);

private:
    // State of the sliced search that has to survive from one call to the next. The positions are
    // arrays held by value, so the caller's own may change once they have been copied in.
    struct QueryData
    {
        dtStatus status;
        // A plain pointer to a search node, meaningful only while the pool still keeps the nodes
        // of this search; reusing that pool in between would leave it naming a different polygon.
        dtNode* lastBestNode;
        float lastBestNodeCost;
        dtPolyRef startRef, endRef;
        float startPos[3], endPos[3];
        // Held as a pointer, so the caller's filter must outlive the search. Changing its costs or
        // flags between slices would mix two sets of rules in one path.
        const dtQueryFilter* filter;
    };

    int QueryPolygonsInTile(const dtMeshTile* tile, const float* qmin, const float* qmax,
                            const dtQueryFilter* filter, dtPolyRef* polys, int maxPolys) const;
    // The private overloads take polygons and tiles that are already resolved, which spares a
    // caller that has them another decoding of both references.
    dtStatus GetPortalPoints(dtPolyRef from, const dtPoly* fromPoly, const dtMeshTile* fromTile, dtPolyRef to,
                             const dtPoly* toPoly, const dtMeshTile* toTile, float* left, float* right) const;
    dtStatus GetEdgeMidPoint(dtPolyRef from, const dtPoly* fromPoly, const dtMeshTile* fromTile, dtPolyRef to,
                             const dtPoly* toPoly, const dtMeshTile* toTile, float* mid) const;
    dtStatus GetDetailHeight(const dtMeshTile* tile, const dtPoly* poly, const float* pos,
                             float* height) const;
    void ResetQuery();

    // Pointer to const: the query reads the mesh, while marking an off-mesh connection occupied
    // needs the caller's own non-const mesh.
    const dtNavMesh* m_nav;
    const dtHeightQuery* m_heightQuery;
    QueryData m_query;
    dtNodePool* m_tinyNodePool;
    dtNodePool* m_nodePool;
    dtNodeQueue* m_openList;
    // The range of tile coordinates in the mesh, taken at Init: box queries visit no tile outside it.
    int m_tileMinX, m_tileMinY, m_tileMaxX, m_tileMaxY;
};
