/*
 * Declares the table that links groups, scene nodes and culling through a shared slot index.
 * Groups enter and leave it as they register, and a slot number may change when another group
 * leaves, so it must not be cached without following SetLODGroupIndex.
 */
#pragma once

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

class LODGroup;

enum
{
    kMaximumLODLevels = 8
};

// One slot per registered level-of-detail group; per camera the levels to draw and their fade.
class LODManager
{
public:
    struct Entry
    {
        Vector3f worldReferencePoint;
        // Square of the largest switch distance; a perspective view beyond it skips the group
        // without testing levels.
        float maxDistanceSqr = 0.0f;
        float distances[kMaximumLODLevels] = {};
        int levelCount = 0;
        // Width of the blend before a switch, in the same units as distances; 0 means hard
        // switches.
        float fadeDistance = 0.0f;
        LODGroup* group = nullptr;
    };

    LODManager();

    void AddLODGroup(LODGroup& group, const Vector3f& worldReferencePoint, float worldSize);
    void RemoveLODGroup(LODGroup& group);
    void UpdateLODGroup(int index, LODGroup& group, const Vector3f& worldReferencePoint, float worldSize);
    void UpdateReferencePoint(int index, const Vector3f& worldReferencePoint)
    {
        m_Entries[index].worldReferencePoint = worldReferencePoint;
    }
    // The returned array is indexed by slot and belongs to the manager; adding or removing a group
    // can invalidate it.
    const UInt8* ComputeLODMasks(const CullingParameters& parameters);
    float GetLODFade(int index, UInt32 nodeMask) const;

    float GetLODBias() const { return m_LODBias; }
    void SetLODBias(float bias) { m_LODBias = bias; }
    int GetMaximumLODLevel() const { return m_MaximumLODLevel; }
    void SetMaximumLODLevel(int level) { m_MaximumLODLevel = level; }
    int GetSlotCount() const { return int(m_Entries.size()); }
    const Entry& GetEntry(int index) const { return m_Entries[index]; }
    UInt8 GetMask(int index) const { return m_Masks[index]; }
    float GetFade(int index) const { return m_Fades[index]; }

private:
    // These three arrays run in parallel and must grow, shrink and move together.
    dynamic_array<UInt8> m_Masks;
    dynamic_array<float> m_Fades;
    dynamic_array<Entry> m_Entries;
    float m_LODBias = 1.0f;
    int m_MaximumLODLevel = 0;
};

// The process's manager (created with the LODGroup class, or on first use).
LODManager& GetLODManager();
void CreateLODManager();
void DeleteLODManager();
