using VantleEngine;

// Fades the showroom's screen fader in when its shot begins, and out, in the idle state, as the shot's timer
// runs out.
public class FadeCameraShot : ShotElement
{
    public const string NoTimerError = "FadeCameraShot: the shot has no Timer to read its time from";

    public Timer Target;
    public float FadeInTime = 0.8f;
    public float FadeOutTime = 0.3f;
    public bool FadeOutStarted;

    public override void Begin()
    {
        Target = GetComponent<Timer>();
        if (Target == null)
            Debug.LogError(NoTimerError + " ('" + name + "')");
        FadeOutStarted = false;
        ScreenDimmer fader = Fader();
        if (fader != null)
            fader.FadeTo(new Color(0f, 0f, 0f, 0f), FadeInTime);
    }

    public override void Apply(ref CameraState state)
    {
        if (FadeOutStarted || Target == null || !(Target.Duration - Target.Elapsed < FadeOutTime))
            return;
        FadeOutStarted = true;
        ShowroomOverlay overlay = ShowroomOverlay.Instance;
        if (overlay != null && overlay.CurrentState == ShowroomState.Idle && overlay.Fader != null)
            overlay.Fader.FadeTo(new Color(0f, 0f, 0f, 1f), FadeOutTime);
    }

    private static ScreenDimmer Fader()
    {
        ShowroomOverlay overlay = ShowroomOverlay.Instance;
        return overlay != null ? overlay.Fader : null;
    }
}
