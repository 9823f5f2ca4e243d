#pragma once

#include "Runtime/NavMesh/HeightMeshQuery.h"

class dtCrowd;
class dtNavMesh;
struct dtCrowdAgentDebugInfo;

// The engine's navigation runtime: the crowd over the level's navigation mesh, the height query that gives
// agents their ground height and an optional crowd debug record. Main thread only.
class NavMeshManager
{
public:
    // The class callbacks of NavMeshSettings: the singleton is made at class initialisation and freed at
    // cleanup.
    static void Create();
    static void Destroy();

    // (Re)builds the runtime for a mesh (may be null) and the terrains that carry height data. A mesh other
    // than the crowd's, none, an empty one or one the validator refuses purges the crowd first.
    void LoadData(dtNavMesh* mesh, const HeightMeshTerrains* heightMeshes);
    // Purges the crowd when its query works on exactly this mesh, taking its agents out first.
    void CleanupMeshDependencies(const dtNavMesh* mesh);
    // The per-frame step.
    void Update();

    dtCrowd* GetCrowd() const { return m_Crowd; }
    HeightMeshQuery* GetHeightMeshQuery() const { return m_HeightMeshQuery; }
    dtCrowdAgentDebugInfo* GetDebugInfo() const { return m_DebugInfo; }

private:
    NavMeshManager() = default;
    ~NavMeshManager();
    void PurgeCrowd();

    dtCrowd* m_Crowd = nullptr;
    dtCrowdAgentDebugInfo* m_DebugInfo = nullptr;
    HeightMeshQuery* m_HeightMeshQuery = nullptr;
};

// Null before class initialisation and after cleanup.
NavMeshManager* GetNavMeshManager();
