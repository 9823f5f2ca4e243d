#pragma once

#include "External/Waymesh/Waypath/Include/WaypathNavMeshQuery.h"
#include "Runtime/Math/Vector3.h"
#include <vector>

struct Heightmap;
class Object;

// A terrain placed in the level: its position and the instance ID of its terrain data (class 156).
struct HeightMeshTerrain
{
    Vector3f position;
    int terrainData;
};
typedef std::vector<HeightMeshTerrain> HeightMeshTerrains;

// The heightmap of a terrain data object (class 156), set by the terrain data class; null: none.
typedef const Heightmap* (*TerrainHeightmapAccessor)(Object& terrainData);
void SetTerrainHeightmapAccessor(TerrainHeightmapAccessor accessor);

// The heightmap for a terrain data instance ID: the object when it resolves and derives from class 156,
// through the accessor; null otherwise.
const Heightmap* LookupTerrainHeightmap(int instanceID);

// The navigation height hook: polygon heights from the tile's detail triangles and from terrain height
// fields, whichever lies closer to the point raised by the agent's climb.
class HeightMeshQuery : public dtHeightQuery
{
public:
    typedef const Heightmap* (*HeightmapLookup)(int instanceID);

    HeightMeshQuery() = default;
    ~HeightMeshQuery() override;

    void Init(const dtNavMeshQuery* meshQuery, const HeightMeshTerrains* terrains, float raiseHeight);
    // Replaces how terrain data IDs become heightmaps (LookupTerrainHeightmap by default).
    void SetHeightmapLookup(HeightmapLookup lookup) { m_Lookup = lookup ? lookup : LookupTerrainHeightmap; }

    dtStatus GetHeight(dtPolyRef ref, const float* pos, float* height) const override;

    bool GetDetailHeight(dtPolyRef ref, const float* pos, float* height) const;
    bool GetTerrainHeight(const float* pos, float* height) const;

private:
    const dtNavMeshQuery* m_MeshQuery = nullptr;
    const HeightMeshTerrains* m_Terrains = nullptr;
    float m_RaiseHeight = 0;
    HeightmapLookup m_Lookup = LookupTerrainHeightmap;
};
