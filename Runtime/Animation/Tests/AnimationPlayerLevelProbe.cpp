/*
 * Records, once per player loop, the pose of the object at /Windmill beside the pose its clip
 * gives for the same state time. Loops in which the object, its component or its states don't
 * exist yet add no frame.
 */
#include "Runtime/Animation/Tests/AnimationPlayerLevelProbe.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"

std::vector<LevelFrame> gLevelFrames;
bool gLevelManagerPresent = false;

// After each real player loop: the animated object's transform against its clip at the frame's time.
void CheckLevelAnimation()
{
    // Sticky: one loop with a manager is enough, even if a later one has none.
    gLevelManagerPresent = gLevelManagerPresent || GetAnimationManagerPtr() != nullptr;
    Transform* transform = FindActiveTransformByPath("/Windmill");
    if (transform == nullptr)
        return;
    Animation* animation = transform->GetGameObject().QueryComponent<Animation>();
    if (animation == nullptr || animation->GetStates().empty())
        return;
    AnimationState& state = *animation->GetStates()[0];
    AnimationClip& clip = *state.GetClip();
    LevelFrame frame;
    frame.gameTime = GetTimeManager().GetCurTime();
    frame.stateTime = state.GetTime();
    // The state time keeps growing over the loops, so it is folded into the clip: with an end of
    // 2, a time of 2.5 samples at 0.5.
    const float clipTime = RepeatTime(float(frame.stateTime), clip.GetRange().second);
    frame.position = transform->GetLocalPosition();
    frame.rotation = transform->GetLocalRotation();
    frame.expectedPosition = clip.GetPositionCurves()[0].curve.EvaluateClamp(clipTime);
    frame.expectedRotation =
        QuaternionNormalizeSafe(clip.GetRotationCurves()[0].curve.EvaluateClamp(clipTime));
    gLevelFrames.push_back(frame);
}
