/*
 * Declares a manager that keeps two lists of component nodes and lets one Update serve both,
 * choosing by the kind of step in progress.
 */
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LinkedList.h"

class Animation;

// Drives every listed Animation component: the physics list inside each fixed step, the ordinary list
// once per frame.
class AnimationManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(AnimationManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(AnimationManager)

public:
    typedef List<ListNode<Animation>> AnimationList;

    AnimationManager(MemLabelId label, ObjectCreationMode mode);

    virtual void Update();

    // Update walks this list outside fixed steps and also when there is no time manager.
    AnimationList& GetOrdinaryList() { return m_Animations; }
    AnimationList& GetPhysicsList() { return m_FixedAnimations; }

protected:
    ~AnimationManager() override;

private:
    AnimationList m_Animations;
    AnimationList m_FixedAnimations;
};

template <class TransferFunction> void AnimationManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

// Dereferences what GetAnimationManagerPtr returns, so the manager must already exist.
AnimationManager& GetAnimationManager();
AnimationManager* GetAnimationManagerPtr();
void RegisterClass_AnimationManager();
