using VantleEngine;

// The level progress meter; until it is built, it only shows or hides its object.
public class LevelProgressMeter : MonoBehaviour, IUIService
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
