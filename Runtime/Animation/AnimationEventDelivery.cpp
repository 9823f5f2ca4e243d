/*
 * Hands one animation event to the script components of the game object, in component order.
 * Instance IDs are taken before the first delivery because the pointers may dangle afterwards. The
 * caller gets 1 when the pass completes, 0 when the game object is missing or inactive, -1 when
 * the component or game object is gone and -2 when the clip is.
 */
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationServices.h"

namespace
{
constexpr int kEventScriptClassID = 114;

// Compares addresses without dereferencing expected, so it can be given a dangling pointer; ID 0
// counts as dead.
bool IsAlive(int instanceID, const void* expected)
{
    return instanceID != 0 && Object::IDToPointerNoLock(instanceID) == expected;
}
} // namespace

int SendAnimationEventToScripts(AnimationEvent& event, AnimationState& state, Animation& component)
{
    GameObject* go = component.GetGameObjectPtr();
    if (go == nullptr || !go->IsActive())
        return 0;
    // Handlers may destroy the component, its game object or the clip: each is checked after every
    // delivery, and firing stops without touching them.
    const int componentID = component.GetInstanceID();
    const int gameObjectID = go->GetInstanceID();
    AnimationClip* clip = state.GetClip();
    const int clipID = clip != nullptr ? clip->GetInstanceID() : 0;
    AnimationScriptHost& host = GetAnimationScriptHost();
    for (int i = 0; i < go->GetComponentCount(); i++)
    {
        if (go->GetComponentClassIDAtIndex(i) != kEventScriptClassID)
            continue;
        Component* script = go->GetComponentPtrAtIndex(i);
        if (script == nullptr)
            continue;
        host.DeliverEvent(*script, event, state);
        if (!IsAlive(componentID, &component) || !IsAlive(gameObjectID, go))
            return -1;
        if (!IsAlive(clipID, clip))
            return -2;
    }
    return 1;
}
