#if VANTLE_ENGINE_API
using VantleEngine;

// A full-screen quad faded in or out along an authored curve: white with the curve's value as alpha.
public class ScreenFade : MonoBehaviour
{
    public const int FadeInMode = 0;
    public const int FadeOutMode = 1;

    public AnimationCurve FadeInCurve;
    public AnimationCurve FadeOutCurve;
    public AnimatedSprite Target;
    public float FadeInTime;
    public float Elapsed;
    public bool Stopped = true;
    public int Mode;

    public void Start()
    {
        FitToScreen();
    }

    public void Play()
    {
        Stopped = false;
        gameObject.SetActiveRecursively(true);
        Elapsed = 0f;
    }

    public void Stop()
    {
        Stopped = true;
        gameObject.SetActiveRecursively(false);
    }

    public void SetFadeIn()
    {
        Mode = FadeInMode;
    }

    public void SetFadeOut()
    {
        Mode = FadeOutMode;
    }

    public void SetLocalPosition(float x, float y, float z)
    {
        if (Target != null)
            Target.transform.localPosition = new Vector3(x, y, z);
    }

    public void FitToScreen()
    {
        if (Target == null)
            return;
        Target.Setup(UIScale.GetUnitsPerScreenWidth(), UIScale.GetUnitsPerScreenHeight(), Vector2.zero, Vector2.zero);
    }

    private static float Evaluate(AnimationCurve curve, float time)
    {
        return curve != null ? curve.Evaluate(time) : 0f;
    }

    private static float LastKeyTime(AnimationCurve curve)
    {
        return curve != null && curve.length > 0 ? curve[curve.length - 1].time : 0f;
    }

    public void Update()
    {
        if (Stopped)
            return;
        Elapsed += Time.deltaTime;
        float v = Mode == FadeInMode ? Evaluate(FadeInCurve, Elapsed) : Mode == FadeOutMode ? Evaluate(FadeOutCurve, Elapsed) : 0f;
        Renderer renderer = Target != null ? Target.GetComponent<Renderer>() : null;
        if (renderer != null && renderer.material != null)
            renderer.material.SetColor(ParallaxSprite.ColourProperty, new Color(1f, 1f, 1f, v));
        if (Mode == FadeInMode && Elapsed >= FadeInTime)
            Stop();
        else if (Mode == FadeOutMode && Elapsed >= LastKeyTime(FadeOutCurve))
            Stop();
    }
}
#endif
