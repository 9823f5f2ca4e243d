using VantleEngine;

// One picture over the whole screen (21), brought up by a presentation step in place of the top screen; the
// back control leaves it like any panel.
public class FullScreenPicturePanel : MenuPanel
{
    // Set by the presentation's step that brings the panel up (GoToScreen21Step).
    public static bool Screen21EntryFlag;

    public AnimatedSprite picture;

    public override ScreenID GetID()
    {
        return ScreenID.Screen21;
    }

    public override void OnShown(bool reshown)
    {
        base.OnShown(reshown);
        // The prefab's Back button pops the panel.
        PanelButtons.Build(this);
    }

    public override void OnBack()
    {
        base.OnBack();
    }

    public override void Release()
    {
    }

    public void Start()
    {
        FitToScreen();
    }

    // The picture is the screen's width and height in UI units, whatever the device's pixels per unit.
    public void FitToScreen()
    {
        if (picture != null)
            picture.SetSize(UIScale.GetUnitsPerScreenWidth(), UIScale.GetUnitsPerScreenHeight());
    }
}
