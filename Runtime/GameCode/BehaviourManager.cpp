/*
 * Holds behaviours in lists by queue index and calls one phase function on each of them per walk.
 * AddBehaviour puts nodes into pending lists, IntegrateLists moves them to the live lists at the
 * start of a walk, and CommonUpdate then visits the live ones. The four managers differ only in
 * the function they pass to CommonUpdate.
 */
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GameCode/Behaviour.h"

namespace
{
// Filled by CreateBehaviourManagers. The accessors below dereference their slot unchecked, so they
// may be called only between creation and destruction.
BaseBehaviourManager* gManagers[4] = {};
}

BaseBehaviourManager::~BaseBehaviourManager()
{
    for (auto& queue : m_Lists)
    {
        queue.second.live->Clear();
        queue.second.pending->Clear();
        VANTLE_DELETE(queue.second.live, kMemDefault);
        VANTLE_DELETE(queue.second.pending, kMemDefault);
    }
    m_Lists.clear();
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int queueIndex)
{
    auto it = m_Lists.find(queueIndex);
    if (it == m_Lists.end())
    {
        Lists lists{VANTLE_NEW(BehaviourList, kMemDefault)(), VANTLE_NEW(BehaviourList, kMemDefault)()};
        it = m_Lists.emplace(queueIndex, lists).first;
    }
    // A node sits in one list at a time, so adding it again moves it instead of making it run
    // twice.
    node.RemoveFromList();
    it->second.pending->PushBack(node);
}

bool BaseBehaviourManager::IsEmpty()
{
    for (auto& queue : m_Lists)
        if (!queue.second.live->IsEmpty() || !queue.second.pending->IsEmpty())
            return false;
    return true;
}

void BaseBehaviourManager::IntegrateLists()
{
    for (auto& queue : m_Lists)
        queue.second.live->AppendAll(*queue.second.pending);
}

template <class Call> void BaseBehaviourManager::CommonUpdate(Call call)
{
    IntegrateLists();
    // Queue indices created during the walk sort in, but their lists are still pending.
    for (auto& queue : m_Lists)
    {
        BehaviourList& live = *queue.second.live;
        BehaviourList local;
        // The nodes are moved to a local list and go back to live one by one, each before its
        // call. The loop takes the front afresh each time, so a call may unlink any node, its own
        // included. With A, B, C, if A's call removes B, C is next and live ends as A, C.
        local.Swap(live);
        while (!local.IsEmpty())
        {
            BehaviourListNode& node = local.Front();
            live.PushBack(node);
            call(*node.GetData());
        }
        local.Clear();
    }
}

void BehaviourManager::Update()
{
    CommonUpdate([](Behaviour& b) { b.Update(); });
}

void FixedBehaviourManager::Update()
{
    CommonUpdate([](Behaviour& b) { b.FixedUpdate(); });
}

void LateBehaviourManager::Update()
{
    CommonUpdate([](Behaviour& b) { b.LateUpdate(); });
}

void UpdateManager::Update()
{
    CommonUpdate([](Behaviour& b) { b.Update(); });
}

BaseBehaviourManager& GetBehaviourManager()
{
    return *gManagers[0];
}

BaseBehaviourManager& GetFixedBehaviourManager()
{
    return *gManagers[1];
}

BaseBehaviourManager& GetLateBehaviourManager()
{
    return *gManagers[2];
}

BaseBehaviourManager& GetUpdateManager()
{
    return *gManagers[3];
}

void CreateBehaviourManagers()
{
    if (gManagers[0])
        return;
    gManagers[0] = VANTLE_NEW(BehaviourManager, kMemDefault)();
    gManagers[1] = VANTLE_NEW(FixedBehaviourManager, kMemDefault)();
    gManagers[2] = VANTLE_NEW(LateBehaviourManager, kMemDefault)();
    gManagers[3] = VANTLE_NEW(UpdateManager, kMemDefault)();
}

void DestroyBehaviourManagers()
{
    for (BaseBehaviourManager*& manager : gManagers)
    {
        VANTLE_DELETE(manager, kMemDefault);
        // A null slot lets CreateBehaviourManagers build a new set later.
        manager = nullptr;
    }
}
