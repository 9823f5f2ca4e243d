using VantleEngine;

// The list springs' explicit steps grow without bound on a long frame (the scroll list's past 0.075 s, the paged
// list's past 0.096 s): a frame longer than MaxStep is stepped in equal pieces no longer than it.
public static class SpringSteps
{
    public const float MaxStep = 1f / 15f;

    public static int Count(float frameTime)
    {
        return frameTime <= MaxStep ? 1 : Mathf.CeilToInt(frameTime / MaxStep);
    }
}
