using VantleEngine;

// One picture over the whole screen (21), brought up by a presentation step in place of the top screen; the
// back control leaves it like any panel. Opened from the options, the credits roll runs over the picture and
// closes the panel when its lines have passed.
public class FullScreenPicturePanel : MenuPanel
{
    // Set by the presentation's step that brings the panel up (GoToScreen21Step).
    public static bool Screen21EntryFlag;

    public const string CreditsRollResource = "ui/credits/screen_a";

    public AnimatedSprite picture;
    public GameObject creditsRoll;

    public override ScreenID GetID()
    {
        return ScreenID.Screen21;
    }

    public override void OnShown(bool reshown)
    {
        base.OnShown(reshown);
        // The prefab's Back button pops the panel.
        PanelButtons.Build(this);
        bool fromPresentation = Screen21EntryFlag;
        Screen21EntryFlag = false;
        if (!fromPresentation && creditsRoll == null)
            ShowCredits();
    }

    public void ShowCredits()
    {
        GameObject prefab = Resources.Load(CreditsRollResource) as GameObject;
        if (prefab == null)
        {
            Debug.LogError("FullScreenPicturePanel: no credits roll '" + CreditsRollResource + "'");
            return;
        }
        creditsRoll = (GameObject)Object.Instantiate(prefab);
        creditsRoll.transform.parent = transform;
        creditsRoll.transform.localPosition = new Vector3(0f, 0f, -0.6f);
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
