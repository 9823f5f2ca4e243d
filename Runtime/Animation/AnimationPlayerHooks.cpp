#include "Runtime/Animation/AnimationPlayerHooks.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Misc/PlayerHooks.h"

void RegisterAnimationClasses()
{
    RegisterClass_AnimationClip();
}

void InstallAnimationPlayerHooks()
{
    AddClassRegistration(&RegisterAnimationClasses);
}
