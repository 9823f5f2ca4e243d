#pragma once

#include "Runtime/Utilities/LinkedList.h"
#include <map>

class Behaviour;
typedef ListNode<Behaviour> BehaviourListNode;

// Behaviours by queue index, walked in ascending index order; within an index in the order they were
// added. Nodes added during a walk wait in the pending list for the next walk.
class BaseBehaviourManager
{
public:
    BaseBehaviourManager() = default;
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;
    virtual ~BaseBehaviourManager();

    virtual void Update() = 0;

    // Links the node at the end of the index's pending list (unlinking it first).
    void AddBehaviour(BehaviourListNode& node, int queueIndex);
    bool IsEmpty();

protected:
    typedef List<BehaviourListNode> BehaviourList;
    struct Lists
    {
        BehaviourList* live;
        BehaviourList* pending;
    };
    typedef std::map<int, Lists> Queues;

    void IntegrateLists();
    template <class Call> void CommonUpdate(Call call);

    Queues m_Lists;
};

class BehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class FixedBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class LateBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// The generic update list; walked after the renderers are updated.
class UpdateManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

BaseBehaviourManager& GetBehaviourManager();
BaseBehaviourManager& GetFixedBehaviourManager();
BaseBehaviourManager& GetLateBehaviourManager();
BaseBehaviourManager& GetUpdateManager();

// Made by Behaviour's class initialisation and deleted by its cleanup.
void CreateBehaviourManagers();
void DestroyBehaviourManagers();
