using VantleEngine;

// A tappable area that calls a method by name and flashes its target darker for 0.2 s; its control invokes
// OnTap by name. A tap within the input lock does nothing.
public class TapFlash : MonoBehaviour
{
    public const string LockName = "TapFlash";
    public const string ColourProperty = "_Color";
    public const float FlashSeconds = 0.2f;

    public Component flashTarget;
    public MonoBehaviour target;
    public string methodName;
    public Color pressedColour = new Color(0.6f, 0.6f, 0.6f, 1f);
    public Color normalColour = new Color(1f, 1f, 1f, 1f);
    public bool flashing;
    public float clock;

    public void OnTap()
    {
        if (!InputLock.TryLock(LockName))
            return;
        if (target != null && !string.IsNullOrEmpty(methodName))
            target.Invoke(methodName, 0f);
        flashing = true;
        clock = 0f;
        SetColour(pressedColour);
    }

    public void Update()
    {
        if (!flashing)
            return;
        clock += Time.deltaTime;
        if (clock >= FlashSeconds)
        {
            flashing = false;
            SetColour(normalColour);
        }
    }

    private void SetColour(Color c)
    {
        Renderer r = flashTarget != null ? flashTarget.renderer : null;
        if (r != null && r.material != null)
            r.material.SetColor(ColourProperty, c);
    }
}
