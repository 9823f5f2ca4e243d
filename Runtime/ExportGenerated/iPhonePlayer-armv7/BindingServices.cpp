#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingServices.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"

namespace
{
void SampleAnimationOfClip(GameObject& gameObject, Object& clip, float time)
{
    if (!clip.IsDerivedFrom(ClassID(AnimationClip)))
        return;
    AnimationClip& animationClip = static_cast<AnimationClip&>(clip);
    Animation::SampleAnimation(gameObject, animationClip, time, animationClip.GetWrapMode());
}

// Animation playback lies below the script host: its entry is filled from the start.
BindingServices MakeDefaultServices()
{
    BindingServices services;
    services.animation.sampleAnimation = &SampleAnimationOfClip;
    return services;
}
} // namespace

BindingServices& GetBindingServices()
{
    static BindingServices services = MakeDefaultServices();
    return services;
}
