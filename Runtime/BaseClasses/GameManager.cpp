/*
 * Supplies the class code of the manager bases and removes dying managers from the context.
 */
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Allocator/MemoryManager.h"

IMPLEMENT_ABSTRACT_CLASS(GameManager)
IMPLEMENT_ABSTRACT_CLASS(GlobalGameManager)
IMPLEMENT_ABSTRACT_CLASS(LevelGameManager)
IMPLEMENT_OBJECT_SERIALIZE(GlobalGameManager)
IMPLEMENT_OBJECT_SERIALIZE(LevelGameManager)

bool GameManager::RaycastQuery(const Ray&, float, int)
{
    return false;
}

GameManager::~GameManager()
{
    ManagerContext& context = GetManagerContext();
    // The loop runs on after a match, because one manager may fill several slots.
    for (int i = 0; i < ManagerContext::kManagerCount; ++i)
        if (context.m_Managers[i] == this)
            context.m_Managers[i] = nullptr;
}
