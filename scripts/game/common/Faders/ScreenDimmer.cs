using System;
using VantleEngine;

// The one full-screen quad that dims the menus: blends its material colour between two colours along a
// curve; its renderer is off whenever the colour is fully transparent.
public class ScreenDimmer : MonoBehaviour
{
    public const string ColourProperty = "_Color";
    public const string SecondInstanceError = "ScreenDimmer: a second dimmer takes over";

    public static ScreenDimmer Instance;

    public AnimationCurve blendCurve;
    public Action onFinished;
    public Material dimmerMaterial;
    public Color fromColour;
    public Color toColour = Color.black;
    public float duration = 0.5f;
    public float elapsed;
    public bool done = true;
    public bool scaledToScreen;

    public void Awake()
    {
        if (Instance != null)
            Debug.LogError(SecondInstanceError);
        Instance = this;
        if (renderer != null)
        {
            renderer.enabled = false;
            dimmerMaterial = renderer.material;
        }
        Finish();
    }

    public void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }

    public void FadeTo(Color colour, float fadeDuration)
    {
        FadeTo(colour, fadeDuration, null);
    }

    public void FadeTo(Color colour, float fadeDuration, Action callback)
    {
        done = false;
        fromColour = toColour;
        toColour = colour;
        duration = fadeDuration;
        elapsed = 0f;
        onFinished = callback;
        if (renderer != null)
            renderer.enabled = true;
        if (fadeDuration == 0f)
            Finish();
    }

    public void SetColour(Color colour)
    {
        toColour = colour;
        WriteColour(colour);
        done = true;
        if (renderer != null)
            renderer.enabled = colour.a != 0f;
    }

    public Color GetColour()
    {
        return dimmerMaterial != null ? dimmerMaterial.GetColor(ColourProperty) : toColour;
    }

    // The callback is taken before it runs, so a finish reached twice calls it once.
    public void Finish()
    {
        done = true;
        WriteColour(toColour);
        if (toColour.a == 0f && renderer != null)
            renderer.enabled = false;
        Action callback = onFinished;
        onFinished = null;
        if (callback != null)
            callback();
    }

    public void Update()
    {
        if (!scaledToScreen)
        {
            float p = UIScale.GetPixelsPerUnit();
            Vector3 s = transform.localScale;
            transform.localScale = new Vector3(Screen.width / p, Screen.height / p, s.z);
            scaledToScreen = true;
        }
        if (done)
            return;
        elapsed += Time.deltaTime;
        if (elapsed <= duration)
        {
            float t = duration > 0f ? elapsed / duration : 1f;
            float k = blendCurve != null ? blendCurve.Evaluate(t) : t;
            WriteColour(Color.Lerp(fromColour, toColour, k));
        }
        else
            Finish();
    }

    private void WriteColour(Color c)
    {
        if (dimmerMaterial != null)
            dimmerMaterial.SetColor(ColourProperty, c);
    }
}
