using System.Globalization;
using VantleEngine;

// The sign-in and main menu screen (28): the social-network sign-in and sign-out buttons, the label that
// advertises the first sign-in's reward, five menu rows (continue into the game, leaderboards, achievements
// and two more screens), a feed-share button and a news button. The sign-in controls follow the social
// network's login and logout events. The stored token and expiry go only to the platform bridge.
public class SocialSignInScreen : MenuScreen
{
    public const int ContinueEntry = 0;
    public const string RewardKey = "SIGNIN_REWARD";
    public const string SignInKey = "SIGNIN_BUTTON_SIGN_IN";
    public const string SignOutKey = "SIGNIN_BUTTON_SIGN_OUT";
    public const string ShareKey = "SIGNIN_BUTTON_SHARE";
    public const string NewsKey = "SIGNIN_BUTTON_NEWS";
    public const string NoProfileError = "SocialSignInScreen: no current player profile";
    public const string ShownMessage = "SocialSignInScreen: sign-in screen shown";
    public const string LoginEventChannel = "facebook";
    public const string LoginEventPlace = "signin";
    public static readonly int[] EntryOrder = { 1, 2, 3, 4, 0 };
    public static readonly string[] RowKeys = { "SIGNIN_ROW_CONTINUE", "SIGNIN_ROW_STATS", "SIGNIN_ROW_LEADERBOARDS",
                                                "SIGNIN_ROW_ACHIEVEMENTS", "SIGNIN_ROW_OPTIONS" };

    public static bool autoSignInRequested;

    public Texture2D[] rowIcons;
    public GameObject contentObject;
    public StyledButtonSpawner signInButton;
    public StyledButtonSpawner signOutButton;
    public StyledButtonSpawner shareButton;
    public StyledButtonSpawner newsButton;
    public Component signedOutExtraA;
    public Component signedOutExtraB;
    public SpriteText rewardLabel;
    public Behaviour newsBadge;
    public Object newsReference;
    public Component layoutTarget;
    public bool introPending;
    public int rewardAmount;
    public Vector3 contentOffset;
    public bool firstShownDone;
    // Set when the first showing found no message from the team: the account's answer may bring it later.
    public bool messageAwaited;
    public float rowWidth = 1.4f;

    private System.Action<string, string> m_LoggedIn;
    private System.Action m_LoggedOut;

    public SocialSignInScreen()
    {
        contentOffset = new Vector3(0f, 0.7f, 0f);
    }

    public override ScreenID GetID()
    {
        return ScreenID.Screen28;
    }

    public override void OnShown(bool reshown)
    {
        EnvironmentSwitcher backdrop = EnvironmentSwitcher.Instance;
        if (backdrop != null)
            backdrop.SetMode(backdropMode, backdropValue);
        base.OnShown(reshown);
        TallScreenLayout.Apply(layoutTarget != null ? layoutTarget.transform : null, Screen.height,
                               UIScale.deviceClass);
        SlideGroup bars = SlideGroup.Instance;
        if (!reshown)
        {
            introPending = true;
            if (bars != null)
                bars.SnapAway();
            BeginOpen();
            if (bars != null)
                bars.SlideToRest();
            if (UIServiceRegistry.Instance != null)
                UIServiceRegistry.Instance.ShowAllAndAnnounce();
            PlayerProfileManager profiles = PlayerProfileManager.Instance;
            if (profiles != null && profiles.Current != null)
                OptionsPanel.ApplySoundOff(profiles.Current.Data.soundOff);
        }
        else
        {
            SetState(0);
            if (bars != null)
                bars.SnapToRest();
            firstShownDone = true;
        }
        if (m_LoggedIn == null)
        {
            m_LoggedIn = OnLoggedIn;
            m_LoggedOut = OnLoggedOut;
        }
        iOSEvents.OnFbDidLogin += m_LoggedIn;
        iOSEvents.OnFbDidLogout += m_LoggedOut;
        rewardAmount = ServerGameSettings.SocialSignInReward();
        SetButtonLabel(shareButton, ShareKey);
        SetButtonLabel(newsButton, NewsKey);
        if (!SocialController.socialDisabled)
        {
            if (rewardLabel != null)
                rewardLabel.SetText(string.Format(CultureInfo.CurrentCulture, LocalisationManager.GetString(RewardKey),
                                                  UIUtils.HighlightText(rewardAmount)));
            SetButtonLabel(signInButton, SignInKey);
            SetButtonLabel(signOutButton, SignOutKey);
            RefreshSignInState();
        }
        else
            HideSignInControls();
        MenuLayers.ToUILayer(gameObject);
        Debug.Log(ShownMessage);
        Tick();
        if (autoSignInRequested)
        {
            autoSignInRequested = false;
            ToggleSignIn();
        }
        if (!ReferenceEquals(newsBadge, null) && newsBadge != null)
        {
            // The badge is seen only while there is news to read.
            bool unseen = HasUnseenNews(NewsFeed.Instance.Current, CompletedEvents.CurrentProfile());
            newsBadge.gameObject.SetActiveRecursively(unseen);
            newsBadge.enabled = unseen;
        }
    }

    // The news button's badge throbs for a current news record the player has not seen yet.
    public static bool HasUnseenNews(NewsRecord news, PlayerProfile profile)
    {
        return news != null && profile != null && profile.Data != null && !profile.GetSeenEventIds().Contains(news.Id);
    }

    private void SetButtonLabel(StyledButtonSpawner button, string key)
    {
        if (button == null)
            return;
        button.target = this;
        button.Build();
        button.SetText(key, false, false);
    }

    public override void DestroySpawned()
    {
        if (m_LoggedIn != null)
        {
            iOSEvents.OnFbDidLogin -= m_LoggedIn;
            iOSEvents.OnFbDidLogout -= m_LoggedOut;
        }
        newsReference = null;
        base.DestroySpawned();
    }

    public override void Tick()
    {
        base.Tick();
        UpdateIntro();
    }

    public override void HookContainers()
    {
        base.HookContainers();
        for (int i = 0; i < EntryOrder.Length; i++)
        {
            int entry = EntryOrder[i];
            AddIconEntry(0, entry, RowKeys[entry], rowIcons != null && entry < rowIcons.Length ? rowIcons[entry] : null,
                         entry == 1, entry == ContinueEntry, true);
        }
        RefreshContainers();
        if (Kobrix_GameCenterController.GameServicesDisabled && containers != null && containers.Count > 0)
            for (int position = 1; position <= 2; position++)
            {
                var row = containers[0].GetItem(position) as LabelPictureListItem;
                if (row != null)
                    row.SetState(2);
            }
    }

    // A row of the list: entry index, label key, icon; first and last badges, the label upper-cased.
    public LabelPictureListItem AddIconEntry(int list, int entry, string key, Texture2D icon, bool first, bool last,
                                             bool upper)
    {
        return AddAssetItemAlt(list, key, icon, entry, first, last, upper);
    }

    public override void OnItemEvent(ListItem item)
    {
        var row = item as LabelPictureListItem;
        if (row == null)
            return;
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        if (profiles == null || profiles.Current == null)
        {
            Debug.LogError(NoProfileError);
            return;
        }
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        switch (row.GetValue())
        {
        case 0:
            if (PrepareContinue())
                Continue();
            break;
        case 1:
            if (navigator != null)
                navigator.PushScreen(ScreenID.Screen11);
            break;
        case 2:
            if (Kobrix_GameCenterController.Instance != null)
                Kobrix_GameCenterController.Instance.ShowLeaderboards();
            break;
        case 3:
            if (Kobrix_GameCenterController.Instance != null)
                Kobrix_GameCenterController.Instance.ShowAchievements();
            break;
        case 4:
            if (navigator != null)
                navigator.PushScreen(ScreenID.Screen08);
            break;
        }
    }

    public bool PrepareContinue()
    {
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        if (profiles == null || profiles.Current == null)
        {
            Debug.LogError(NoProfileError);
            return false;
        }
        CurrencyBar bar = UIServiceRegistry.Instance != null ? UIServiceRegistry.Instance.GetCurrencyBar() : null;
        if (bar != null)
        {
            bar.lastPrimary = -1;
            bar.lastSecondary = -1;
        }
        return true;
    }

    public void Continue()
    {
        if (CarOffer.TryShowNextOffer())
            return;
        GuidedPromptController prompts = GuidedPromptController.instance;
        if (prompts != null && prompts.OnSignInContinue())
            return;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreen(ScreenID.Screen05);
    }

    public void UpdateIntro()
    {
        if (transitionState == 0 && introPending)
        {
            introPending = false;
            OnFirstShown();
        }
        ShowLateMessage();
        if (progressChanged && contentObject != null)
            contentObject.transform.localPosition = contentOffset * sharedProgress;
    }

    public void OnFirstShown()
    {
        if (firstShownDone)
            return;
        firstShownDone = true;
        NotificationManager.RequestPushPermission();
        if (ArrivalScheduler.Instance != null)
            ArrivalScheduler.Instance.RefreshProfileNotifications();
        NotificationManager.Start();
        messageAwaited = string.IsNullOrEmpty(ServerMessagePopup.GetRawText());
        ServerMessagePopup.ShowIfNew();
    }

    // The team's message of an account answer that came after the first showing: shown once, while the screen is
    // up and no other pop-up is.
    public void ShowLateMessage()
    {
        if (!messageAwaited || transitionState != 0 || PopupManager.IsShowing() ||
            string.IsNullOrEmpty(ServerMessagePopup.GetRawText()))
            return;
        messageAwaited = false;
        ServerMessagePopup.ShowIfNew();
    }

    private static Account StoredAccount()
    {
        AccountManager accounts = AccountManager.Instance;
        return accounts != null ? accounts.CurrentAccount : null;
    }

    private static bool SignedIn()
    {
        return SocialController.Instance != null && SocialController.Instance.signedIn;
    }

    public static bool HasValidStoredTokens()
    {
        Account account = StoredAccount();
        if (account == null || string.IsNullOrEmpty(account.LocalValue1) || string.IsNullOrEmpty(account.LocalValue2))
            return false;
        return iOS.TokensAreValid(account.LocalValue1, account.LocalValue2);
    }

    public void RefreshSignInState()
    {
        if (HasValidStoredTokens() && !SignedIn())
        {
            Account account = StoredAccount();
            iOSEvents.fbDidLogin(account.LocalValue1, account.LocalValue2);
        }
        bool signedIn = SignedIn();
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        bool pending = profiles != null && profiles.Current != null && profiles.Current.Data.SocialRewardPending;
        if (rewardLabel != null)
            rewardLabel.gameObject.active = pending && !signedIn;
        SetActive(signInButton, !signedIn);
        SetActive(signOutButton, signedIn);
        StyledButtonSpawner visible = signedIn ? signOutButton : signInButton;
        UIWidget widget = visible != null ? visible.GetWidget() : null;
        if (widget != null)
            widget.SetState(0);
        SetActive(signedOutExtraA, !signedIn);
        SetActive(signedOutExtraB, !signedIn);
    }

    public void HideSignInControls()
    {
        if (rewardLabel != null)
            rewardLabel.gameObject.active = false;
        SetActive(signInButton, false);
        SetActive(signOutButton, false);
        SetActive(signedOutExtraA, false);
        SetActive(signedOutExtraB, false);
    }

    private static void SetActive(Component c, bool active)
    {
        if (c != null)
            c.gameObject.SetActiveRecursively(active);
    }

    // The sign-in and sign-out buttons.
    public void ToggleSignIn()
    {
        if (!SignedIn())
        {
            Account account = StoredAccount();
            string token = account != null ? account.LocalValue1 : "";
            string expiry = account != null ? account.LocalValue2 : "";
            bool signedIn = iOS.PerformFacebookSSO(token ?? "", expiry ?? "");
            if (SocialController.Instance != null)
                SocialController.Instance.signedIn = signedIn;
            if (!signedIn)
                return;
            if (EventHub.Instance != null)
                EventHub.Instance.LogEvent(10, LoginEventChannel, LoginEventPlace, "", "");
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            if (navigator != null)
                navigator.ReloadCurrentScreen();
        }
        else
            iOS.FacebookLogout();
    }

    public void OnLoggedIn(string token, string expiry)
    {
        RefreshSignInState();
    }

    public void OnLoggedOut()
    {
        RefreshSignInState();
    }

    // The feed-share button.
    public void ShareOnFeed()
    {
        if (SocialController.Instance != null)
            SocialController.Instance.PostStandardStory(0);
    }

    // The news button: the presentation over this screen with its news.
    public void OpenNews()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator == null)
            return;
        navigator.PushScreen(ScreenID.Screen44);
        navigator.ApplyPendingTransition();
        var presentation = navigator.GetCurrentScreen() as RaceEventPresentation;
        if (presentation != null)
            presentation.BuildNews();
    }

    public Vector3 GetRewardPointerPosition()
    {
        return (rewardLabel != null ? rewardLabel.transform.position : Vector3.zero) + new Vector3(0f, 0.09f, 0f);
    }
}
