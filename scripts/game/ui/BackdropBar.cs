using VantleEngine;

// Four screen-wide sprites that each menu panel switches on or off in two pairs, a marker that follows the
// screen's slide, and one bar (B1) that slides down while screens change.
public class BackdropBar : MonoBehaviour, IUIService
{
    public static readonly Vector3 SlideStep;

    public SpriteRoot spriteA1;
    public SpriteRoot slidingBar;
    public SpriteRoot spriteA2;
    public SpriteRoot spriteB2;
    public GameObject marker;
    public MenuPanel currentPanel;
    public Vector3 slideRest;

    static BackdropBar()
    {
        SlideStep = new Vector3(0f, -0.51f, 0f);
    }

    // The screen-changed notification: the current panel's two flags.
    public virtual void OnScreenChanged(ScreenID id)
    {
        ApplyPanelFlags();
    }

    public virtual void SetVisible(bool visible)
    {
        SetActive(visible);
    }

    public void ApplyPanelFlags()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        currentPanel = navigator != null ? navigator.GetCurrentPanel() : null;
        if (currentPanel == null)
            return;
        bool a = currentPanel.backdropFlagA, b = currentPanel.backdropFlagB;
        HideSprite(spriteA1, !a);
        HideSprite(spriteA2, !a);
        HideSprite(slidingBar, !b);
        HideSprite(spriteB2, !b);
    }

    private static void HideSprite(SpriteRoot sprite, bool hide)
    {
        if (sprite != null)
            sprite.Hide(hide);
    }

    public void SetActive(bool on)
    {
        foreach (SpriteRoot sprite in new[] { spriteA1, slidingBar, spriteA2, spriteB2 })
            if (sprite != null)
                sprite.gameObject.active = on;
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

    public void Start()
    {
        FitToScreenWidth();
        ResetRestPosition();
    }

    public void FitToScreenWidth()
    {
        float w = UIScale.PixelsToUnits(Screen.width);
        foreach (SpriteRoot sprite in new[] { spriteA1, slidingBar, spriteA2, spriteB2 })
            if (sprite != null)
                sprite.SetSize(w, sprite.height);
    }

    public void ResetRestPosition()
    {
        slideRest = new Vector3(0f, 0.65f, 0.2f);
    }
}
