using VantleEngine;

// The car banner; until it is built, it only shows or hides its object.
public class CarBanner : MonoBehaviour, IUIService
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
}
