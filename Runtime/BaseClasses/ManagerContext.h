#pragma once

class Object;

// The table through which the engine reaches its managers: 23 slots with fixed indexes.
struct ManagerContext
{
    enum
    {
        // Global managers.
        kPlayerSettings = 0,
        kInputManager = 1,
        kTagManager = 2,
        kAudioManager = 3,
        kScriptMapper = 4,
        kMonoManager = 5,
        kScriptingManager = kMonoManager,
        kRenderManager = 6,
        kTimeManager = 7,
        kAnimationManager = 8,
        kDelayedCallManager = 9,
        kPhysicsManager = 10,
        kBuildSettings = 11,
        kNotificationManager = 12,
        kQualitySettings = 13,
        kResourceManager = 14,
        kNetworkManager = 15,
        kMasterServerInterface = 16,
        kNavMeshLayers = 17,
        kGlobalManagerCount = 18,
        // Level managers.
        kScene = 18,
        kRenderSettings = 19,
        kHaloManager = 20,
        kLightmapSettings = 21,
        kNavMeshSettings = 22,
        kManagerCount = 23,
    };

    Object* m_Managers[kManagerCount];
    int m_ManagerClassIDs[kManagerCount];

    // All class IDs -1, then each slot's class looked up by name in slot order.
    void InitializeClassIDs();
    // The class name of a slot ("PlayerSettings" ...), or null out of range.
    static const char* GetClassNameOfSlot(int index);
};

ManagerContext& GetManagerContext();
// The manager in the slot, or null (also for an index outside 0..22).
Object* GetManagerFromContext(int index);
Object* GetManagerPtrFromContext(int index);
Object* GetGameManagerIfExists(int index);
void SetManagerInContext(int index, Object* manager);

// The player has no state in which game logic is stopped.
bool IsGameRunning();
