/*
 * Owns the crowd and steps it over the level's navigation mesh. LoadData checks a mesh, empties
 * the old crowd and sets it up again with height data, off-mesh links and avoidance presets.
 * Update then advances the crowd and lets each placed NavMeshAgent copy its result. Agents are
 * reached through params.userData, which must hold a NavMeshAgent pointer or null. The mesh is
 * borrowed, so its owner has to call CleanupMeshDependencies before it goes away.
 */
#include "Runtime/NavMesh/NavMeshManager.h"
#include "External/Waymesh/Waypath/Include/WaypathValidate.h"
#include "External/Waymesh/WaypathCrowd/Include/WaypathCrowd.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/VantleContext.h"
#include "Runtime/Utilities/LogAssert.h"
#include <new>

namespace
{
NavMeshManager* gNavMeshManager = nullptr;

const int kNavMeshInitialAgents = 4;
const int kNavMeshPathIterationsPerUpdate = 100;
} // namespace

NavMeshManager* GetNavMeshManager()
{
    return gNavMeshManager;
}

void NavMeshManager::Create()
{
    // A repeated call keeps the existing manager. A failed allocation leaves the pointer null,
    // which the users of GetNavMeshManager test for.
    if (!gNavMeshManager)
        gNavMeshManager = new (std::nothrow) NavMeshManager;
}

void NavMeshManager::Destroy()
{
    delete gNavMeshManager;
    gNavMeshManager = nullptr;
}

NavMeshManager::~NavMeshManager()
{
    if (m_DebugInfo)
    {
        // The sampling data hangs off the debug record, so it is freed while the record can still
        // be read.
        delete m_DebugInfo->vod;
        delete m_DebugInfo;
    }
    delete m_Crowd;
    delete m_HeightMeshQuery;
}

void NavMeshManager::PurgeCrowd()
{
    if (!m_Crowd)
        return;
    for (int i = 0; i < m_Crowd->GetAgentCount(); ++i)
    {
        const dtCrowdAgent* ag = m_Crowd->GetAgent(i);
        // Components leave before the purge because RemoveFromManager still looks up its agent in
        // this crowd. Agents without userData have no component to tell.
        if (ag->active && ag->params.userData)
            static_cast<NavMeshAgent*>(ag->params.userData)->RemoveFromManager();
    }
    m_Crowd->Purge();
}

void NavMeshManager::CleanupMeshDependencies(const dtNavMesh* mesh)
{
    if (m_Crowd && m_Crowd->GetNavMeshQuery() && m_Crowd->GetNavMeshQuery()->GetAttachedNavMesh() == mesh)
        PurgeCrowd();
}

void NavMeshManager::LoadData(dtNavMesh* mesh, const HeightMeshTerrains* heightMeshes)
{
    // Loading the mesh already in use also empties the crowd here, even if the checks below then
    // turn the mesh down.
    CleanupMeshDependencies(mesh);
    if (!mesh)
    {
        PurgeCrowd();
        return;
    }
    // An unusable mesh leaves the current crowd as it is; the owner of that crowd's mesh lets it go through
    // CleanupMeshDependencies when the mesh goes away.
    const dtMeshTile* tile0 = mesh->GetMaxTiles() > 0 ? mesh->GetTile(0) : nullptr;
    // Tile 0 supplies the agent radius, climb and flags for the whole setup below, so its header
    // must exist.
    if (mesh->tileCount == 0 || !tile0 || !tile0->header)
        return;
    std::string error;
    if (!dtValidateNavMesh(*mesh, error))
    {
        LogMessage("The level's navigation mesh was refused: " + error, 0, "Runtime/NavMesh/NavMeshManager",
                   __LINE__, kLogModeError);
        return;
    }
    // The crowd is set up again for the new mesh: its agents are told they left it.
    PurgeCrowd();
    if (!m_Crowd)
        m_Crowd = new (std::nothrow) dtCrowd;
    if (!m_Crowd)
        return;
    const dtMeshHeader& header = *tile0->header;
    // The second argument scales with the mesh's agent size: a radius of 0.5 gives 5. On failure
    // the remaining setup is skipped.
    if (!m_Crowd->Init(kNavMeshInitialAgents, header.agentRadius * 10, mesh, kNavMeshPathIterationsPerUpdate))
        return;

    dtNavMeshQuery* query = m_Crowd->GetNavMeshQuery();
    if ((heightMeshes && !heightMeshes->empty()) || (header.flags & DT_TILE_HEIGHT_MESH))
    {
        if (!m_HeightMeshQuery)
            m_HeightMeshQuery = new (std::nothrow) HeightMeshQuery;
        // The height query object is reused between meshes but initialised again each time. If its
        // allocation failed, null is set below and the crowd runs without it. A climb of 0.4 gives
        // 0.42 here.
        if (m_HeightMeshQuery)
            m_HeightMeshQuery->Init(query, heightMeshes, header.agentClimb * 1.05f);
        query->SetHeightQuery(m_HeightMeshQuery);
    }
    else
        query->SetHeightQuery(nullptr);

    // Every off-mesh connection starts active and free.
    for (int t = 0; t < mesh->tileCount; ++t)
    {
        dtMeshTile* tile = mesh->GetTile(t);
        if (!tile || !tile->header)
            continue;
        for (int i = 0; i < tile->header->offMeshConCount; ++i)
        {
            dtPoly& poly = tile->polys[tile->header->offMeshBase + i];
            // For an off-mesh polygon this entry of verts holds the link's state, not a vertex
            // index, hence the type check.
            if (poly.GetType() == DT_POLYTYPE_OFFMESH_CONNECTION)
                poly.verts[DT_OFFMESH_STATE_SLOT] = DT_OFFMESH_ACTIVE;
        }
    }

    // Presets 1-4: the defaults with finer adaptive sampling.
    const unsigned char kAdaptive[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    // Works on a copy of preset 0, so the fields not set in the loop keep their defaults and
    // preset 0 itself stays unchanged.
    dtObstacleAvoidanceParams params = *m_Crowd->GetObstacleAvoidanceParams(0);
    for (int i = 0; i < 4; ++i)
    {
        params.adaptiveDivs = kAdaptive[i][0];
        params.adaptiveRings = kAdaptive[i][1];
        params.adaptiveDepth = kAdaptive[i][2];
        m_Crowd->SetObstacleAvoidanceParams(i + 1, &params);
    }
}

void NavMeshManager::Update()
{
    if (!m_Crowd || !m_Crowd->GetNavMeshQuery())
        return;
    TimeManager* time = static_cast<TimeManager*>(GetManagerPtrFromContext(ManagerContext::kTimeManager));
    // Without a time manager the crowd is still stepped, with zero time.
    const float dt = time ? time->GetDeltaTime() : 0.0f;
    VantleContext context(true, true);
    m_Crowd->Update(dt, m_DebugInfo, &context);
    // Runs after the crowd step so that components copy this frame's positions and velocities, not
    // the previous ones.
    for (int i = 0; i < m_Crowd->GetAgentCount(); ++i)
    {
        const dtCrowdAgent* ag = m_Crowd->GetAgent(i);
        if (ag->active && ag->params.userData)
            static_cast<NavMeshAgent*>(ag->params.userData)->UpdateState(dt);
    }
    if (m_DebugInfo && m_DebugInfo->vod)
        m_DebugInfo->vod->NormalizeSamples();
}
