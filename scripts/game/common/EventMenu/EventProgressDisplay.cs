using VantleEngine;

// The one-line label of an event tile or the counter tile, alternating between two texts every 1.5 s while
// asked to, over a progress bar whose material takes the fill, or a second decoration in its place.
public class EventProgressDisplay : MonoBehaviour
{
    public const string FillProperty = "_Fill";
    public const float AlternateSeconds = 1.5f;

    public SpriteText label;
    public GameObject bar;
    public GameObject alternative;
    public string mainText = "";
    public string secondText = "";
    public bool showSecondNext = true;
    public bool alternating;
    public float timer;

    public void ShowForEvent(RaceEventData raceEvent, bool plain)
    {
        GameObject off = plain ? alternative : bar;
        if (off != null)
            off.SetActiveRecursively(false);
        string text = raceEvent != null && raceEvent.Kind != null ? raceEvent.Kind.GetEventTitle(raceEvent) : "";
        mainText = text ?? "";
        Show(mainText);
        Reset();
    }

    public void SetTexts(string main, string second, bool alternate)
    {
        SetText(main);
        secondText = second ?? "";
        alternating = alternate;
    }

    public void SetText(string text)
    {
        mainText = text ?? "";
        Show(mainText);
        Reset();
    }

    public void SetAlternating(bool on)
    {
        alternating = on;
        if (!on)
            Show(mainText);
    }

    // 0.07 of the bar lies under each rounded end, so the fill is stretched over the rest.
    public static float FillFor(float p)
    {
        if (p <= 0f)
            return 0f;
        if (p >= 1f)
            return 1f;
        return (p + 0.07f) / 1.14f;
    }

    public void SetFill(float p)
    {
        Renderer r = bar != null ? bar.renderer : null;
        if (r == null)
            return;
        r.material.SetFloat(FillProperty, FillFor(p));
    }

    public float GetFill()
    {
        Renderer r = bar != null ? bar.renderer : null;
        return r != null ? r.material.GetFloat(FillProperty) : 0f;
    }

    public void Reset()
    {
        showSecondNext = true;
        alternating = false;
        timer = 0f;
    }

    public void HideAll()
    {
        if (bar != null)
            bar.SetActiveRecursively(false);
        if (alternative != null)
            alternative.SetActiveRecursively(false);
        if (label != null)
            label.gameObject.SetActiveRecursively(false);
    }

    public void Step(float dt)
    {
        if (!alternating)
            return;
        timer += dt;
        if (timer < AlternateSeconds)
            return;
        Show(showSecondNext ? secondText : mainText);
        showSecondNext = !showSecondNext;
        timer = 0f;
    }

    public void Update()
    {
        Step(Time.deltaTime);
    }

    private void Show(string text)
    {
        if (label != null && label.Text != text)
            label.Text = text;
    }
}
