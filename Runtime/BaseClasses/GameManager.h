#pragma once

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Serialize/TransferFunctions.h"

class Ray;

// The base of the engine's singletons. The hooks are called at fixed moments of the frame, of level
// loading and of quit; every hook does nothing in the base, and RaycastQuery answers false.
class GameManager : public Object
{
    REGISTER_DERIVED_CLASS(GameManager, Object)

    GameManager(MemLabelId label, ObjectCreationMode mode) : Object(label, mode) {}

    // A manager's name is its class name.
    const char* GetName() const override { return GetClassName().c_str(); }

    virtual void FrameUpdate() {}
    virtual void BeforeFixedSteps() {}
    virtual void BeforeRender() {}
    virtual void FixedStep() {}
    virtual void AfterFixedSteps() {}
    virtual void AfterLevelObjectsDestroyed() {}
    virtual bool RaycastQuery(const Ray& ray, float maxDistance, int layerMask);
    virtual void FrozenTimeStep() {}
    virtual void ApplicationQuit() {}
    virtual void NetworkUpdate() {}

protected:
    // Leaves every manager-context slot that refers to this manager.
    ~GameManager() override;
};

// Managers that exist once per process, read from the main data file.
class GlobalGameManager : public GameManager
{
    REGISTER_DERIVED_CLASS(GlobalGameManager, GameManager)
    DECLARE_OBJECT_SERIALIZE(GlobalGameManager)

    GlobalGameManager(MemLabelId label, ObjectCreationMode mode) : GameManager(label, mode) {}

protected:
    ~GlobalGameManager() override {}
};

// Managers that come with each loaded level.
class LevelGameManager : public GameManager
{
    REGISTER_DERIVED_CLASS(LevelGameManager, GameManager)
    DECLARE_OBJECT_SERIALIZE(LevelGameManager)

    LevelGameManager(MemLabelId label, ObjectCreationMode mode) : GameManager(label, mode) {}

protected:
    ~LevelGameManager() override {}
};

template <class TransferFunction> void GlobalGameManager::Transfer(TransferFunction&) {}

template <class TransferFunction> void LevelGameManager::Transfer(TransferFunction&) {}

void RegisterClass_GameManager();
void RegisterClass_GlobalGameManager();
void RegisterClass_LevelGameManager();
