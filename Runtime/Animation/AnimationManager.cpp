/*
 * Moves each component of one list through a temporary list and updates it with the current game
 * time. The time manager's fixed-step state picks the list; without a time manager the ordinary
 * one runs at time 0.
 */
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/TimeManager.h"

IMPLEMENT_CLASS(AnimationManager)
IMPLEMENT_OBJECT_SERIALIZE(AnimationManager)

AnimationManager::AnimationManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
}

AnimationManager::~AnimationManager()
{
    m_Animations.Clear();
    m_FixedAnimations.Clear();
}

void AnimationManager::Update()
{
    TimeManager* time = GetTimeManagerPtr();
    const double now = time != nullptr ? time->GetCurTime() : 0.0;
    AnimationList& chosen =
        time != nullptr && time->IsUsingFixedTimeStep() ? m_FixedAnimations : m_Animations;
    AnimationList pending;
    pending.AppendAll(chosen);
    while (!pending.IsEmpty())
    {
        ListNode<Animation>& node = pending.Front();
        // Relinking before the update takes the node out of pending, which lets the loop end, and
        // leaves it in its normal list should UpdateAnimation unlink it or destroy the component.
        chosen.PushBack(node);
        node.GetData()->UpdateAnimation(now);
    }
}

AnimationManager* GetAnimationManagerPtr()
{
    return static_cast<AnimationManager*>(GetManagerFromContext(ManagerContext::kAnimationManager));
}

AnimationManager& GetAnimationManager()
{
    return *GetAnimationManagerPtr();
}
