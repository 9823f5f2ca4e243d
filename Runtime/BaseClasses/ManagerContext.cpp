#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const char* const kSlotClassNames[ManagerContext::kManagerCount] = {
    "PlayerSettings",        "InputManager",       "TagManager",      "AudioManager",
    "ScriptMapper",          "MonoManager",        "RenderManager",   "TimeManager",
    "AnimationManager",      "DelayedCallManager", "PhysicsManager",  "BuildSettings",
    "NotificationManager",   "QualitySettings",    "ResourceManager", "NetworkManager",
    "MasterServerInterface", "NavMeshLayers",      "Scene",           "RenderSettings",
    "HaloManager",           "LightmapSettings",   "NavMeshSettings",
};

ManagerContext gContext = {
    {}, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};

inline bool IsValidSlot(int index)
{
    return index >= 0 && index < ManagerContext::kManagerCount;
}
} // namespace

void ManagerContext::InitializeClassIDs()
{
    for (int i = 0; i < kManagerCount; ++i)
        m_ManagerClassIDs[i] = -1;
    for (int i = 0; i < kManagerCount; ++i)
        m_ManagerClassIDs[i] = Object::StringToClassID(kSlotClassNames[i]);
}

const char* ManagerContext::GetClassNameOfSlot(int index)
{
    return IsValidSlot(index) ? kSlotClassNames[index] : nullptr;
}

ManagerContext& GetManagerContext()
{
    return gContext;
}

Object* GetManagerFromContext(int index)
{
    return IsValidSlot(index) ? gContext.m_Managers[index] : nullptr;
}

Object* GetManagerPtrFromContext(int index)
{
    return GetManagerFromContext(index);
}

Object* GetGameManagerIfExists(int index)
{
    return GetManagerPtrFromContext(index);
}

void SetManagerInContext(int index, Object* manager)
{
    if (!IsValidSlot(index))
    {
        ErrorString(FormatString("Manager context slot %d does not exist", index));
        return;
    }
    gContext.m_Managers[index] = manager;
}

bool IsGameRunning()
{
    return true;
}
