using VantleEngine;

// Fades its renderer's material colour in or out over a duration; a fade-out ends with the object inactive.
// States: 0 fading in, 1 fading out, 2 idle.
public class MaterialFader : MonoBehaviour
{
    public const string ColourProperty = "_Color";
    public const string FadeProperty = "_Fade";

    public int state = 2;
    public float value;
    public float duration;
    public float elapsed;
    public Color colour = Color.black;

    public void StartFade(float fadeDuration, bool fadeOut)
    {
        state = fadeOut ? 1 : 0;
        value = fadeOut ? 1f : 0f;
        duration = fadeDuration;
        elapsed = 0f;
        if (fadeDuration <= 0f)
            value = fadeOut ? 0f : 1f;
        Material m = FadeMaterial();
        if (m != null)
            m.SetFloat(FadeProperty, value);
        gameObject.SetActiveRecursively(true);
        Tick();
    }

    public void SetHidden()
    {
        state = 2;
        WriteAlpha(0f);
    }

    public void SetShown()
    {
        state = 2;
        WriteAlpha(1f);
    }

    public void Hide()
    {
        gameObject.SetActiveRecursively(false);
        state = 2;
    }

    public bool IsBusy()
    {
        return state != 2;
    }

    public void Update()
    {
        Tick();
    }

    public void Tick()
    {
        if (state == 2)
            return;
        bool fadingOut = state == 1;
        bool finished = FaderClock.Advance(ref elapsed, duration, out value, fadingOut);
        WriteAlpha(value);
        if (!finished)
            return;
        state = 2;
        if (fadingOut)
            gameObject.SetActiveRecursively(false);
    }

    public Material FadeMaterial()
    {
        Renderer r = renderer;
        return r != null ? r.material : null;
    }

    public virtual void WriteAlpha(float alpha)
    {
        Material m = FadeMaterial();
        if (m != null)
            m.SetColor(ColourProperty, new Color(colour.r, colour.g, colour.b, alpha));
    }
}

// The clock both material faders share.
public static class FaderClock
{
    // Frame time, or the fixed step when the game is paused (frame time 0).
    public static float Step(float frameTime)
    {
        return frameTime > 0f ? frameTime : Time.fixedDeltaTime;
    }

    public static bool Advance(ref float elapsed, float duration, out float value, bool fadingOut)
    {
        return Advance(ref elapsed, duration, out value, fadingOut, Time.deltaTime);
    }

    // Advances the clock one step; the value is the fade's alpha. True once the duration is reached. A
    // duration of 0 or less ends at its end value at once (there is no fraction of it to take).
    public static bool Advance(ref float elapsed, float duration, out float value, bool fadingOut, float frameTime)
    {
        elapsed += Step(frameTime);
        float t = duration > 0f ? Mathf.Clamp01(elapsed / duration) : 1f;
        value = fadingOut ? 1f - t : t;
        return elapsed >= duration;
    }
}
