using VantleEngine;

// The car banner; until it is built, it only shows or hides its object and keeps the key it is asked to show.
public class CarBanner : MonoBehaviour, IUIService
{
    public bool shown;
    public string shownKey;

    public void ShowKey(string key)
    {
        shownKey = key;
    }

    public virtual void OnScreenChanged(ScreenID id)
    {
    }

    public virtual void SetVisible(bool visible)
    {
        shown = visible;
        gameObject.SetActiveRecursively(visible);
    }
}
