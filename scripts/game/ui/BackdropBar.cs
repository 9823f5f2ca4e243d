using VantleEngine;

// The menus' backdrop bar; until it is built, its marker and its sliding bar follow the screen's slide.
public class BackdropBar : MonoBehaviour, IUIService
{
    public static readonly Vector3 SlideStep = new Vector3(0f, -0.51f, 0f);

    public GameObject marker;
    public GameObject slidingBar;
    public Vector3 slideRest;
    public bool shown;

    public virtual void OnScreenChanged(ScreenID id)
    {
    }

    public virtual void SetVisible(bool visible)
    {
        shown = visible;
        gameObject.SetActiveRecursively(visible);
    }

    public void SetOffset(Vector3 offset)
    {
        if (marker != null)
            marker.transform.localPosition = offset;
    }

    public void Slide(float progress)
    {
        if (slidingBar != null)
            slidingBar.transform.localPosition = slideRest + progress * SlideStep;
    }
}
