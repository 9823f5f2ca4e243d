using VantleEngine;

// The garage hub (screen 5): five entries (manufacturers, upgrades, customise, the player's cars, race), a
// share button that snapshots the screen (an alternative button where tweets cannot be sent), a notice while
// no tier is open, and once per visit, while no pop-up is up, the standing prompts: the sign-in offer (once
// per screen object), a car offer, a periodic prompt and every other visit the affordable-upgrade advice.
public class GarageMenuScreen : MenuScreen
{
    public const string LockLabel = "GarageMenuScreen.Share";
    public const string SharingOffKey = "GARAGE_SHARING_OFF";
    public const int RaceSound = 1;
    public static readonly string[] EntryKeys = { "GARAGE_ENTRY_MANUFACTURERS", "GARAGE_ENTRY_UPGRADES",
                                                  "GARAGE_ENTRY_CUSTOMISE", "GARAGE_ENTRY_MY_CARS",
                                                  "GARAGE_ENTRY_RACE" };
    public static readonly ScreenID[] EntryScreens = { ScreenID.Screen17, ScreenID.Screen14, ScreenID.Screen32,
                                                       ScreenID.Screen13 };

    public static bool adviceToggle;

    public Component shareButton;
    public Component alternativeButton;
    public GameObject snapshotFrame;
    public Texture2D[] entryIcons;
    public Component noTierNotice;
    public Object spareReference;
    public bool promptsChecked;
    public bool adviceChecked;
    public bool signInOffered;
    public bool raceRequested;
    public bool setupFlag;
    public float entryWidth = 1.4f;

    public override ScreenID GetID()
    {
        return ScreenID.Screen05;
    }

    public override void OnShown(bool flag)
    {
        base.OnShown(flag);
        PanelButtons.Build(this, "OnShareButton");
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (!CameraEffectController.active && navigator != null && navigator.screenFader != null)
            navigator.screenFader.Show();
        promptsChecked = false;
        adviceChecked = false;
        raceRequested = false;
        SelectCurrentCar();
        if (CarTierTable.GetHighestAvailableTier() != 0 && noTierNotice != null)
            noTierNotice.gameObject.active = false;
        bool canTweet = iOS.CanSendTweet();
        SetActive(shareButton, canTweet && !SocialNetworkManager.sharingDisabled);
        SetActive(alternativeButton, !canTweet && !SocialNetworkManager.sharingDisabled);
        if (snapshotFrame != null)
            snapshotFrame.SetActiveRecursively(false);
        setupFlag = flag;
        if (GuidedPromptController.instance != null)
            GuidedPromptController.instance.ShowSkipNotice();
    }

    public static void SelectCurrentCar()
    {
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        PlayerProfile profile = profiles != null ? profiles.Current : null;
        if (profile == null)
        {
            Debug.LogError("GarageMenuScreen: no current player profile");
            return;
        }
        string key = profile.GetCurrentCarKey();
        profile.SetCurrentCar(key);
        profile.RebuildCurrentCarSetup();
        if (CarShowroomWidget.Instance != null)
            CarShowroomWidget.Instance.ShowCar(key);
    }

    public override void HookContainers()
    {
        base.HookContainers();
        for (int i = 0; i < EntryKeys.Length; i++)
            AddWidgetEntry(0, i, EntryKeys[i], entryIcons != null && i < entryIcons.Length ? entryIcons[i] : null,
                           entryWidth, i == 0, i == EntryKeys.Length - 1, true);
        RefreshContainers();
    }

    public override void OnItemEvent(ListItem item)
    {
        if (transitionState != 0)
            return;
        var row = item as LabelPictureListItem;
        if (row == null)
            return;
        int entry = row.GetValue();
        if (entry == 4)
        {
            raceRequested = true;
            return;
        }
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (entry >= 0 && entry < EntryScreens.Length && navigator != null)
            navigator.PushScreen(EntryScreens[entry]);
    }

    public override void Tick()
    {
        base.Tick();
        FollowDrag();
        UpgradeStatsCalculator stats = UpgradeStatsCalculator.Instance;
        if (stats != null && stats.IsRunning)
            return;
        MaybeShowAdvice();
        if (raceRequested)
        {
            if (MusicPlayer.Instance != null)
                MusicPlayer.Instance.PlayTrack(RaceSound);
            raceRequested = false;
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            if (navigator != null)
                navigator.PushScreen(ScreenID.Screen02);
            return;
        }
        if (!signInOffered && !PopupManager.IsShowing())
        {
            signInOffered = true;
            if (UpgradeAdvice.TryOfferSignIn(OnSignInAccepted))
            {
                promptsChecked = true;
                return;
            }
        }
        if (!promptsChecked && !PopupManager.IsShowing())
        {
            promptsChecked = true;
            if (UpgradeAdvice.TryOfferCar())
                return;
            if (UpgradePrompts.TryTierOffer())
                return;
            if (UpgradeAdvice.TryPeriodicPrompt())
                return;
            if (UpgradePrompts.ShowUpgradeOffer())
                return;
            if (UpgradePrompts.TryAdOffer())
                return;
        }
        if (noTierNotice != null)
        {
            ShowroomOverlay showroom = ShowroomOverlay.Instance;
            bool idle = showroom == null || (int)showroom.CurrentState == 0;
            noTierNotice.gameObject.active = CarTierTable.GetHighestAvailableTier() == 0 && idle;
        }
    }

    // A finger dragged on the car swings the camera to the touch view, where the drag spins the car: one touch
    // that went down on the 3D view, on no control, and has moved too far for a tap.
    [System.NonSerialized] private bool dragTracked;
    [System.NonSerialized] private Vector2 dragStart;

    public void FollowDrag()
    {
        GarageScene garage = GarageScene.Instance;
        if (garage == null || Input.touchCount != 1 || PopupManager.IsShowing())
        {
            dragTracked = false;
            return;
        }
        Vector2 p = Input.GetTouch(0).position;
        if (!dragTracked)
        {
            dragTracked = Camera.main != null && ShowroomCamera.OnTheViewClearOfControls(p);
            dragStart = p;
            return;
        }
        if ((p - dragStart).magnitude >= ShowroomGestures.TapDistance)
            garage.ShowTouchView();
    }

    public void MaybeShowAdvice()
    {
        if (!setupFlag || adviceChecked || PopupManager.IsShowing() || OverlayObjectHolder.Instance.shown)
            return;
        adviceChecked = true;
        if (!adviceToggle)
        {
            UpgradeAdvice.TryShowAffordableUpgrade();
            adviceToggle = true;
        }
        else
            adviceToggle = false;
    }

    public void OnSignInAccepted()
    {
        SocialSignInScreen.autoSignInRequested = true;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PopToScreen(ScreenID.Screen28);
    }

    // The share button (also while the menu moves).
    public void OnShareButton()
    {
        if (!InputLock.TryLock(LockLabel))
            return;
        if (SocialNetworkManager.sharingDisabled)
        {
            iOS.Alert(LocalisationManager.GetString(SharingOffKey));
            return;
        }
        if (BubbleManager.Instance != null)
            BubbleManager.Instance.HideAll();
        HideForSnapshot();
        if (SnapshotSharer.Instance != null)
            SnapshotSharer.Instance.Share(OnSnapshotFinished);
        else
        {
            Debug.LogError("GarageMenuScreen: no snapshot sharer");
            OnSnapshotFinished();
        }
        if (!iOS.CanSendTweet())
            SocialNetworkManager.ClearPendingShare();
    }

    public void HideForSnapshot()
    {
        UIOverlay overlay = UIServiceRegistry.Instance != null ? UIServiceRegistry.Instance.GetOverlay() : null;
        if (overlay != null)
            overlay.HideHeader();
        SetActive(shareButton, false);
        SetActive(alternativeButton, false);
        if (snapshotFrame != null)
            snapshotFrame.SetActiveRecursively(true);
        if (ShowroomOverlay.Instance != null)
            ShowroomOverlay.Instance.enabled = false;
    }

    public void OnSnapshotFinished()
    {
        UIOverlay overlay = UIServiceRegistry.Instance != null ? UIServiceRegistry.Instance.GetOverlay() : null;
        if (overlay != null)
            overlay.ShowHeader();
        bool canTweet = iOS.CanSendTweet();
        SetActive(shareButton, canTweet);
        SetActive(alternativeButton, !canTweet);
        if (snapshotFrame != null)
            snapshotFrame.SetActiveRecursively(false);
        if (ShowroomOverlay.Instance != null)
            ShowroomOverlay.Instance.enabled = true;
    }

    public void OpenPaintShop()
    {
        Push(ScreenID.Screen16);
    }

    public void OpenScreen23()
    {
        Push(ScreenID.Screen23);
    }

    public void OpenStore()
    {
        StoreScreen.productCategory = 1;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreens(ScreenID.Screen12, new[] { ScreenID.Screen29 });
    }

    public void RequestRace()
    {
        raceRequested = true;
    }

    public void RequestRaceAlt()
    {
        raceRequested = true;
    }

    public override void DestroySpawned()
    {
        if (GarageScene.Instance != null)
            GarageScene.Instance.ShowDefaultView();
        OverlayObjectHolder.Instance.Clear();
        PanelButtons.GiveBack(this);
        base.DestroySpawned();
    }

    public override void Release()
    {
        entryIcons = null;
        base.Release();
    }

    private static void Push(ScreenID id)
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreen(id);
    }

    private static void SetActive(Component c, bool active)
    {
        if (c != null)
            c.gameObject.SetActiveRecursively(active);
    }
}
