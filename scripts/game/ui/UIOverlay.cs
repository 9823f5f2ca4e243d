using VantleEngine;

// The menus' overlay (back button, home action, dimmer); until it is built, it only shows or hides its object.
public class UIOverlay : MonoBehaviour, IUIService
{
    public bool shown;

    public virtual void OnScreenChanged(ScreenID id)
    {
    }

    public virtual void SetVisible(bool visible)
    {
        shown = visible;
        gameObject.SetActiveRecursively(visible);
    }

    public bool dimmed;

    public void SetDimmer(bool on)
    {
        dimmed = on;
    }
}
