#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/NavMesh/HeightMeshQuery.h"

class dtNavMesh;

// A reference to the level's navigation mesh object, stored as "PPtr<NavMesh>".
struct NavMeshObjectRef
{
    SInt32 instanceID = 0;
    static const char* GetTypeString() { return "PPtr<NavMesh>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.TransferPPtr(instanceID);
    }
};

// What a navigation mesh object hands the navigation runtime. Its class is not part of the engine yet;
// whoever adds it fills these in (nothing does: a level's mesh reference resolves to no mesh until then).
struct NavMeshObjectServices
{
    // The object's mesh in the runtime's tile layout, or null.
    dtNavMesh* (*getNavMesh)(Object& navMeshObject) = nullptr;
    // The terrains that carry height data, or null.
    const HeightMeshTerrains* (*getHeightMeshes)(Object& navMeshObject) = nullptr;
};
NavMeshObjectServices& GetNavMeshObjectServices();

// The level's navigation settings: its navigation mesh object, handed to the navigation manager when the
// level finishes loading. Registering the class creates and destroys the navigation manager.
class NavMeshSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(NavMeshSettings, LevelGameManager)
    DECLARE_OBJECT_SERIALIZE(NavMeshSettings)

public:
    NavMeshSettings(MemLabelId label, ObjectCreationMode mode);

    void Reset() override {}
    void FinishLoading(int mode) override;

    int GetNavMeshInstanceID() const { return m_NavMesh.instanceID; }
    void SetNavMeshInstanceID(int instanceID) { m_NavMesh.instanceID = instanceID; }

protected:
    ~NavMeshSettings() override {}

private:
    NavMeshObjectRef m_NavMesh;
};

template <class TransferFunction> void NavMeshSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_NavMesh, "m_NavMesh");
}

NavMeshSettings* GetNavMeshSettingsPtr();
void RegisterClass_NavMeshSettings();
