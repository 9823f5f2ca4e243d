/*
 * Connects the animation classes and the animation manager to the player through a registration
 * callback and an update hook.
 */
#include "Runtime/Animation/AnimationPlayerHooks.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Misc/PlayerHooks.h"

void RegisterAnimationClasses()
{
    RegisterClass_AnimationClip();
    RegisterClass_Animation();
    RegisterClass_AnimationManager();
}

void InstallAnimationPlayerHooks()
{
    AddClassRegistration(&RegisterAnimationClasses);
    AnimationHooks& hooks = GetPlayerHooks().animation;
    // An update hook that is already set stays in place, so a repeated install does not replace
    // it.
    if (!hooks.update)
        hooks.update = []
        {
            if (AnimationManager* manager = GetAnimationManagerPtr())
                manager->Update();
        };
}
