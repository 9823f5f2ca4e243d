/*
 * Keeps the script host and render services that animation calls; gHost starts at the default host
 * and never becomes null.
 */
#include "Runtime/Animation/AnimationServices.h"

namespace
{
AnimationScriptHost gDefaultHost;
AnimationScriptHost* gHost = &gDefaultHost;
AnimationRenderServices gRenderServices;
} // namespace

void SetAnimationScriptHost(AnimationScriptHost* host)
{
    gHost = host != nullptr ? host : &gDefaultHost;
}

AnimationScriptHost& GetAnimationScriptHost()
{
    return *gHost;
}

AnimationRenderServices& GetAnimationRenderServices()
{
    return gRenderServices;
}
