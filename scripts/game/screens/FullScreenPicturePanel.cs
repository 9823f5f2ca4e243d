using VantleEngine;

// One picture over the whole screen (21), brought up by a presentation step in place of the top screen; the
// back control leaves it like any panel. Opened from the options, the credits play on two such screens, one
// above the other: each roll runs over the picture under its title banner and closes its screen when its lines
// have passed, the second after the first; the back control leaves both.
public class FullScreenPicturePanel : MenuPanel
{
    // Set by the presentation's step that brings the panel up (GoToScreen21Step).
    public static bool Screen21EntryFlag;

    public const string CreditsRollResource = "ui/credits/screen_a";
    public const string SecondCreditsRollResource = "ui/credits/screen_b";
    public const string BannerResource = "ui/rows/banner";
    public const string BannerHeaderKey = "CREDITS_BANNER_HEADER";
    public const string BannerTitleKey = "CREDITS_BANNER_TITLE_A";
    public const string SecondBannerTitleKey = "CREDITS_BANNER_TITLE_B";
    // The banner's place below the header bar, from the screen's top edge.
    public const float BannerDrop = 0.85f;

    // The credits screens still to come, the next one last (the screens below the one shown).
    private static readonly System.Collections.Generic.List<int> s_PendingRolls =
        new System.Collections.Generic.List<int>();

    public AnimatedSprite picture;
    public GameObject creditsRoll;
    public TitleBanner banner;

    public override ScreenID GetID()
    {
        return ScreenID.Screen21;
    }

    // The options' credits: the second screen below the first, so that the first's end leads to it.
    public static void OpenCredits(ScreenNavigator navigator)
    {
        s_PendingRolls.Clear();
        s_PendingRolls.Add(1);
        s_PendingRolls.Add(0);
        navigator.PushScreens(ScreenID.Screen21, new[] { ScreenID.Screen21 });
    }

    public override void OnShown(bool reshown)
    {
        base.OnShown(reshown);
        // The prefab's Back button pops the panel.
        PanelButtons.Build(this);
        bool fromPresentation = Screen21EntryFlag;
        Screen21EntryFlag = false;
        if (fromPresentation)
            return;
        // The credits leave by the overlay's BACK: the picture's own would stand over the roll's lines.
        ShowOwnBack(false);
        if (creditsRoll != null)
            return;
        int roll = 0;
        if (s_PendingRolls.Count > 0)
        {
            roll = s_PendingRolls[s_PendingRolls.Count - 1];
            s_PendingRolls.RemoveAt(s_PendingRolls.Count - 1);
        }
        ShowCredits(roll);
    }

    private void ShowOwnBack(bool shown)
    {
        foreach (StyledButtonSpawner button in GetComponentsInChildren<StyledButtonSpawner>(true))
            button.gameObject.SetActiveRecursively(shown);
    }

    // Roll 0 is the first credits screen's, 1 the second's.
    public void ShowCredits(int roll)
    {
        string resource = roll == 1 ? SecondCreditsRollResource : CreditsRollResource;
        GameObject prefab = Resources.Load(resource) as GameObject;
        if (prefab == null)
        {
            Debug.LogError("FullScreenPicturePanel: no credits roll '" + resource + "'");
            return;
        }
        creditsRoll = (GameObject)Object.Instantiate(prefab);
        creditsRoll.transform.parent = transform;
        creditsRoll.transform.localPosition = new Vector3(0f, 0f, -0.6f);
        ShowBanner(roll == 1 ? SecondBannerTitleKey : BannerTitleKey);
    }

    private void ShowBanner(string titleKey)
    {
        if (banner == null)
        {
            GameObject prefab = Resources.Load(BannerResource) as GameObject;
            if (prefab == null)
            {
                Debug.LogError("FullScreenPicturePanel: no title banner '" + BannerResource + "'");
                return;
            }
            var made = (GameObject)Object.Instantiate(prefab);
            made.transform.parent = transform;
            made.transform.localPosition =
                new Vector3(0f, UIUtils.Round2(UIScale.GetUnitsPerScreenHeight() / 2f - BannerDrop), -0.5f);
            MenuLayers.ToUILayer(made);
            banner = (TitleBanner)made.GetComponent(typeof(TitleBanner));
            if (banner == null)
            {
                Debug.LogError("FullScreenPicturePanel: '" + BannerResource + "' has no TitleBanner");
                Destroy(made);
                return;
            }
        }
        banner.SetTitle(LocalisationManager.GetString(BannerHeaderKey), LocalisationManager.GetString(titleKey));
    }

    // Back leaves the credits screens still to come as well.
    public override void OnBack()
    {
        int below = s_PendingRolls.Count;
        s_PendingRolls.Clear();
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        for (int i = 0; i < below && navigator != null; i++)
            navigator.PopScreen();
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
