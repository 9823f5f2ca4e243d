#if VANTLE_ENGINE_API
using System;
using System.Globalization;
using VantleEngine;

// The script side of the social network and of tweets: sign-on with the token kept in the account, posts
// and app requests that wait for the sign-on, the signed-in user's profile values, the share pop-up of
// the share occasions, tweets with a result callback and the share reward with its own throttle.
public class SocialController
{
    public const string DefaultTag = "share";
    public const string TweetChannel = "twitter";
    public const string PostChannel = "facebook";
    public const string NetworkName = "facebook";
    public const string TweetWaiterName = "TweetResultWaiter";
    public const string PostWaiterName = "PostResultWaiter";
    public const string AppRequestWaiterName = "AppRequestWaiter";
    public const string TweetsDisabledKey = "ShareTweetsDisabled";
    public const string CannotTweetKey = "ShareCannotTweet";
    public const string AppRequestKey = "ShareAppRequestText";
    public const string CaptionKey = "ShareCaption";
    public const string ChoiceTitle = "SHARE_TITLE";
    public const string PostLabel = "SHARE_FACEBOOK";
    public const string TweetLabel = "SHARE_TWITTER";
    public const string ChoiceRewardKey = "ShareChoiceReward";
    public const string ChoiceNoRewardKey = "ShareChoiceNoReward";
    public const string RewardAmountKey = "ShareRewardAmount";
    public const string SignInFailedTitleKey = "SIGNIN_BUTTON_SIGN_IN";
    public const string SignInFailedKey = "SIGNIN_FAILED";
    public const string SignInFailedPopupId = "SIGNIN_FAILED";
    public const string OkLabel = "TEXT_BUTTON_OK";
    public static readonly string[] UserInfoKeys = { "first_name", "last_name", "name", "id" };
    private static readonly string[] KindTags = { "share_race", "share_car", "share_upgrade", "share_friend", "share_invite", "share_snapshot" };

    public static SocialController Instance;
    public static bool tweetsDisabled;
    // The social sign-in controls and reward texts stay hidden.
    public static bool socialDisabled;
    public static bool postsDisabled;
    // The share text argument: the last value of every share text.
    public static string ShareTextArgument = "";

    public string postName = "", postCaption = "", postDescription = "";
    public string postPicture = "";
    public string tweetLink = "";
    public string inviteLink = "https://vantle.example/invite";
    public string fixedText3 = "Vantle";
    public string postLink = "https://vantle.example/game";
    public string defaultPostPicture = "https://vantle.example/share.png";
    public string picturePattern = "https://vantle.example/share{0}.png";
    public GameObject tweetWaiter;
    public GameObject postWaiter;
    public int[] knownTargetIds = { 1001, 1002, 1003, 1004 };
    public string[] knownTargetNames = { "Rival One", "Rival Two", "Rival Three", "Rival Four" };
    public string userValue1 = "", userValue2 = "", userValue3 = "", userValue4 = "";
    public string shareTag;
    public Action onReward;
    public PopupData previousPopup;
    public string shareArgument;
    public string requestTarget = "";
    public bool signedIn;
    // The sign-in failure the player was told of; none once a sign-in succeeds.
    public string toldSignInFailure;
    public bool appRequestPending;
    public bool postPending;
    public int shareKind;
    public int requestMode;
    // The UTC clock of the share reward.
    internal static Func<DateTime> UtcNow = () => DateTime.UtcNow;

    public SocialController()
    {
        shareTag = DefaultTag;
    }

    public static SocialController Create()
    {
        return new SocialController().Init();
    }

    public SocialController Init()
    {
        if (Instance != null)
            return Instance;
        Instance = this;
        requestMode = 0;
        requestTarget = "";
        iOSEvents.OnFbDidLogin += OnSignedIn;
        iOSEvents.OnFbDidLogout += OnSignedOut;
        iOSEvents.OnFbGotUserInfo += OnUserInfo;
        iOSEvents.OnFbGotFriendInfo += OnFriendInfo;
        iOSEvents.OnFbGotFriends += OnFriendsList;
        iOSEvents.OnSocialSignInFailed += OnSignInFailed;
        iOSEvents.OnApplicationDidFinishWithTweetComposer += OnNothing;
        iOSEvents.OnApplicationDidFinishCopyingSnapshotToCameraRoll += OnNothing;
        signedIn = false;
        appRequestPending = false;
        previousPopup = null;
        return this;
    }

    // Unsubscribes and forgets the instance (tests).
    internal void Forget()
    {
        iOSEvents.OnFbDidLogin -= OnSignedIn;
        iOSEvents.OnFbDidLogout -= OnSignedOut;
        iOSEvents.OnFbGotUserInfo -= OnUserInfo;
        iOSEvents.OnFbGotFriendInfo -= OnFriendInfo;
        iOSEvents.OnFbGotFriends -= OnFriendsList;
        iOSEvents.OnSocialSignInFailed -= OnSignInFailed;
        iOSEvents.OnApplicationDidFinishWithTweetComposer -= OnNothing;
        iOSEvents.OnApplicationDidFinishCopyingSnapshotToCameraRoll -= OnNothing;
        if (Instance == this)
            Instance = null;
    }

    private static void OnNothing()
    {
    }

    public void SetRequestMode(int mode, string target) { requestMode = mode; requestTarget = target ?? ""; }
    public void ClearRequestMode() { SetRequestMode(0, ""); }
    public void SetAppRequestPending() { appRequestPending = true; }
    public void ClearAppRequestPending() { appRequestPending = false; }
    public void SetPostPending() { postPending = true; }
    public void ClearPostPending() { postPending = false; }
    public void RequestFriendsList() { iOS.GetFacebookFriendsList(); }
    public void RequestUserInfo() { iOS.GetFacebookUserInfo(); }
    public void RequestUserPermissions() { iOS.GetFacebookUserPermissions(); }
    public void RequestFriendInfo(string id) { iOS.GetFacebookFriendInfo(id); }
    public string UserValue1() { return userValue1; }
    public string UserValue2() { return userValue2; }
    public string UserValue3() { return userValue3; }
    public string UserValue4() { return userValue4; }

    public static void SetTweetsDisabled(bool disabled) { tweetsDisabled = disabled; }
    public static void SetPostsDisabled(bool disabled) { postsDisabled = disabled; }

    public static void DisableAllSharing()
    {
        tweetsDisabled = true;
        postsDisabled = true;
        Kobrix_GameCenterController.SetGameServicesDisabled(true);
    }

    private static Account CurrentAccount
    {
        get { return AccountManager.Instance != null ? AccountManager.Instance.CurrentAccount : null; }
    }

    private static PlayerProfile Career
    {
        get { return CompletedEvents.CurrentProfile(); }
    }

    private static string Text(string key, params object[] values)
    {
        return string.Format(CultureInfo.InvariantCulture, LocalisationManager.GetString(key), values);
    }

    // Native events ----------------------------------------------------------------------------------

    public void OnSignedIn(string token, string expiry)
    {
        Account account = CurrentAccount;
        if (account != null)
        {
            account.LocalValue1 = token ?? "";
            account.LocalValue2 = expiry ?? "";
            AccountManager.Instance.TouchAndSave();
        }
        signedIn = true;
        toldSignInFailure = null;
        if (appRequestPending)
        {
            iOS.SendFacebookAppRequest(Text(AppRequestKey, ShareTextArgument));
            appRequestPending = false;
        }
        if (postPending)
        {
            EnsurePostWaiter();
            iOS.PostToFacebook(postName, postCaption, postDescription, postLink, postPicture);
            postPending = false;
        }
        iOS.GetFacebookUserInfo();
    }

    public void OnSignedOut()
    {
        userValue1 = userValue2 = userValue3 = userValue4 = "";
        Account account = CurrentAccount;
        if (account != null)
        {
            account.LocalValue1 = "";
            account.LocalValue2 = "";
            AccountManager.Instance.TouchAndSave();
        }
        signedIn = false;
    }

    // The player hears of a failed sign-in once: the same failure again says nothing more until a sign-in
    // succeeds. A message another pop-up kept off the screen is not counted as told.
    public void OnSignInFailed(string reason)
    {
        signedIn = false;
        reason = reason ?? "";
        if (reason == toldSignInFailure)
            return;
        if (PopupManager.ShowOneButtonPopupWithOptions(SignInFailedTitleKey, SignInFailedKey, true, null, OkLabel, false,
                                                       false, 0, SignInFailedPopupId))
            toldSignInFailure = reason;
    }

    public void OnUserInfo(string json)
    {
        JsonTree.JsonDict info = AccountSlotStore.ParseDocument(json);
        if (info == null)
            return;
        userValue1 = info.GetString(UserInfoKeys[0]);
        userValue2 = info.GetString(UserInfoKeys[1]);
        userValue3 = info.GetString(UserInfoKeys[2]);
        userValue4 = info.GetString(UserInfoKeys[3]);
        ZorBinding.PortalAddSocialNetworkData(NetworkName, userValue4);
    }

    public void OnFriendInfo(string json)
    {
        AccountSlotStore.ParseDocument(json);
    }

    public void OnFriendsList(string json)
    {
        Debug.Log("SocialController: friends list of " + (json != null ? json.Length : 0) + " characters");
    }

    // Posts ------------------------------------------------------------------------------------------

    private void EnsurePostWaiter()
    {
        if (postWaiter == null)
        {
            postWaiter = new GameObject(PostWaiterName);
            postWaiter.AddComponent<PostResultWaiter>();
        }
    }

    public void PreparePost(string name, string caption, string description, bool useEventPicture)
    {
        postName = name;
        postCaption = caption;
        postDescription = description;
        postPicture = defaultPostPicture;
        string token = "", expiry = "";
        Account account = CurrentAccount;
        if (signedIn && account != null)
        {
            token = account.LocalValue1;
            expiry = account.LocalValue2;
        }
        signedIn = iOS.PerformFacebookSSO(token, expiry);
        postPending = true;
        if (signedIn)
        {
            postPending = false;
            EnsurePostWaiter();
            iOS.PostToFacebook(postName, postCaption, postDescription, postLink, postPicture);
        }
    }

    public void OnPostSucceeded()
    {
        EventHub hub = EventHub.Instance;
        if (hub != null)
        {
            hub.SetFourValues(0, 0, 0, 0);
            hub.LogEvent(10, PostChannel, shareTag, "", "");
        }
        PlayerProfile career = Career;
        if (career != null)
            career.SetStoreCounterB(career.GetStoreCounterB() + 1);
        postWaiter = null;
        shareTag = DefaultTag;
    }

    // The share pop-up -------------------------------------------------------------------------------

    public void ShowShareChoice(int kind, string argument, bool keepPrevious)
    {
        bool reward = CanClaimShareReward();
        string body = LocalisationManager.GetString(reward ? ChoiceRewardKey : ChoiceNoRewardKey);
        previousPopup = null;
        shareKind = kind;
        shareArgument = argument;
        if (keepPrevious)
            previousPopup = PopupManager.Current;
        PopupManager.Dismiss();
        string options = reward && ShareRewardSettings.Instance != null
                             ? Text(RewardAmountKey, UIUtils.HighlightPrimaryText(ShareRewardSettings.Instance.GetRewardAmount()))
                             : null;
        PopupData popup = PopupManager.CreateTwoButtonPopupWithOptions(ChoiceTitle, body, true, OnPostChosen, OnTweetChosen,
                                                                       PostLabel, TweetLabel, false, true,
                                                                       PopupData.DefaultPopupId, options != null);
        popup.closeCallback += OnShareCancelled;
        popup.extraText1 = options ?? "";
        PopupManager.Show(popup, 0);
    }

    private void ShowPreviousPopup()
    {
        if (previousPopup != null)
            PopupManager.Show(previousPopup, 0);
    }

    public void OnPostChosen()
    {
        PopupManager.Dismiss();
        if (shareKind < 0 || shareKind > 5)
            Debug.LogError("SocialController: no share of kind " + shareKind);
        else if (shareKind != 5)
            ComposePost(shareKind, shareArgument);
        ShowPreviousPopup();
    }

    public void OnTweetChosen()
    {
        PopupManager.Dismiss();
        if (shareKind < 0 || shareKind > 5)
            Debug.LogError("SocialController: no share of kind " + shareKind);
        else if (shareKind == 5)
            TweetSnapshot();
        else
            ComposeTweet(shareKind, shareArgument);
        ShowPreviousPopup();
    }

    public void OnShareCancelled()
    {
        PopupManager.Dismiss();
        ShowPreviousPopup();
    }

    private static string NameKey(int kind, string variant) { return "SharePostName" + kind + variant; }
    private static string DescriptionKey(int kind, string variant) { return "SharePostDescription" + kind + variant; }
    private static string TweetKey(int kind, string variant) { return "ShareTweet" + kind + variant; }

    // The game's standard feed story, its description formatted with the number (its own texts: the level-up's
    // would read as a level).
    public void PostStandardStory(int number)
    {
        PreparePost(Text(NameKey(0, "Standard")), LocalisationManager.GetString(CaptionKey),
                    Text(DescriptionKey(0, "Standard"), number.ToString(CultureInfo.InvariantCulture), ShareTextArgument),
                    false);
        shareTag = KindTags[0];
    }

    internal void ComposePost(int kind, string argument)
    {
        string caption = LocalisationManager.GetString(CaptionKey);
        if (kind <= 2)
            PreparePost(Text(NameKey(kind, "")), caption, Text(DescriptionKey(kind, ""), argument, ShareTextArgument), false);
        else if (kind == 3 && argument != null)
            PreparePost(Text(NameKey(3, "")), caption, Text(DescriptionKey(3, ""), argument, ShareTextArgument), true);
        else if (kind == 3 && requestMode == 3)
        {
            PreparePost(Text(NameKey(3, "Target")), caption, Text(DescriptionKey(3, "Target"), requestTarget, ShareTextArgument), false);
            ClearRequestMode();
        }
        else if (kind == 3)
            PreparePost(Text(NameKey(3, "Plain")), caption, Text(DescriptionKey(3, "Plain"), ShareTextArgument), false);
        else
            PreparePost(Text(NameKey(4, "")), caption, Text(AppRequestKey, ShareTextArgument), false);
        shareTag = KindTags[kind];
    }

    public string KnownTargetName(string target)
    {
        for (int i = 0; i < knownTargetIds.Length; i++)
            if (knownTargetIds[i].ToString(CultureInfo.InvariantCulture) == target)
                return knownTargetNames[i];
        return "";
    }

    private void ComposeTweet(int kind, string argument)
    {
        if (kind <= 2)
            Tweet(Text(TweetKey(kind, ""), argument, ShareTextArgument), tweetLink, "");
        else if (kind == 3 && argument != null)
            Tweet(Text(TweetKey(3, ""), argument, ShareTextArgument), tweetLink, "");
        else if (kind == 3 && requestMode == 3)
        {
            Tweet(Text(TweetKey(3, "Target"), requestTarget, KnownTargetName(requestTarget), ShareTextArgument), tweetLink, "");
            ClearRequestMode();
        }
        else if (kind == 3)
            Tweet(Text(TweetKey(3, "Plain"), ShareTextArgument), tweetLink, "");
        else
            Tweet(Text(TweetKey(4, ""), ShareTextArgument), tweetLink, "");
        shareTag = KindTags[kind];
    }

    // Tweets -----------------------------------------------------------------------------------------

    public bool Tweet(string text, string link, string image)
    {
        return TweetWithCallback(text, link, image, OnTweetFinished);
    }

    public bool TweetWithCallback(string text, string link, string image, Action<bool> onFinished)
    {
        if (tweetsDisabled)
        {
            iOS.Alert(LocalisationManager.GetString(TweetsDisabledKey));
            return false;
        }
        if (!iOS.CanSendTweet())
        {
            iOS.Alert(LocalisationManager.GetString(CannotTweetKey));
            return false;
        }
        if (tweetWaiter == null)
        {
            tweetWaiter = new GameObject(TweetWaiterName);
            TweetResultWaiter waiter = tweetWaiter.AddComponent<TweetResultWaiter>();
            waiter.callback = sent => tweetWaiter = null;
            waiter.callback += onFinished;
        }
        iOS.SendTweet(text, link, image);
        return true;
    }

    public bool TweetScreenshot(Action<bool> onFinished)
    {
        bool started = TweetWithCallback(Text(TweetKey(4, ""), ShareTextArgument), tweetLink,
                                         Application.dataPath + "/../Documents/" + "Screenshot.png", onFinished);
        shareTag = KindTags[4];
        return started;
    }

    // Offers the snapshot in the tweet sheet; false when no sheet was shown.
    public bool TweetSnapshot()
    {
        string text;
        if (requestMode == 1)
        {
            text = Text(TweetKey(5, "Target"), requestTarget, ShareTextArgument);
            ClearRequestMode();
        }
        else if (requestMode == 2)
        {
            text = Text(TweetKey(5, ""), ShareTextArgument);
            ClearRequestMode();
        }
        else
            text = Text(TweetKey(5, ""), ShareTextArgument);
        bool shown = Tweet(text, "", SnapshotHolder.SnapshotPath);
        shareTag = KindTags[5];
        return shown;
    }

    public void OnTweetFinished(bool sent)
    {
        if (!sent)
            return;
        PlayerProfile career = Career;
        int primary = career != null ? career.GetPrimaryCurrencyBalance() : 0;
        int secondary = career != null ? career.GetSecondaryCurrencyBalance() : 0;
        GrantShareReward();
        int primaryAfter = career != null ? career.GetPrimaryCurrencyBalance() : 0;
        int secondaryAfter = career != null ? career.GetSecondaryCurrencyBalance() : 0;
        EventHub hub = EventHub.Instance;
        if (hub != null)
        {
            hub.SetFourValues(primaryAfter - primary, secondaryAfter - secondary, 0, 0);
            hub.LogEvent(10, TweetChannel, shareTag, "", "");
        }
        shareTag = DefaultTag;
        if (career != null)
            career.SetStoreCounterA(career.GetStoreCounterA() + 1);
    }

    // The share reward -------------------------------------------------------------------------------

    public bool GrantShareReward()
    {
        ShareRewardSettings settings = ShareRewardSettings.Instance;
        PlayerProfile career = Career;
        if (settings == null || career == null)
            return false;
        DateTime now = UtcNow();
        if (career.GetAllowanceWindowStartE().AddHours(settings.RewardIntervalHours) < now)
        {
            career.SetAllowanceWindowStartE(now);
            career.SetAllowanceCountE(0);
        }
        if (career.GetAllowanceCountE() >= settings.MaxRewardsPerInterval)
            return false;
        career.SetAllowanceWindowStartE(now);
        career.SetAllowanceCountE(career.GetAllowanceCountE() + 1);
        career.AddPrimaryCurrencyEarned(settings.GetRewardAmount());
        if (onReward != null)
            onReward();
        if (PlayerProfileManager.Instance != null)
            PlayerProfileManager.Instance.SaveRequested = true;
        return true;
    }

    // App requests -----------------------------------------------------------------------------------

    // Invites stay hidden.
    public static bool invitesDisabled;

    public Action<bool> appRequestCallback;
    public GameObject appRequestWaiter;

    // The signed-in user's id at the social network, which invite links carry; empty while signed out.
    public string inviteId
    {
        get { return userValue4 ?? ""; }
    }

    // Opens the app-request dialog with the message; the handler hears of a completed request. A cancelled
    // one is never reported.
    public void SendAppRequest(string message, string picture, Action<bool> onResult)
    {
        appRequestCallback = onResult;
        if (appRequestWaiter == null)
        {
            appRequestWaiter = new GameObject(AppRequestWaiterName);
            appRequestWaiter.AddComponent<AppRequestWaiter>();
        }
        iOS.SendFacebookAppRequest(message ?? "");
    }

    public void OnAppRequestSucceeded()
    {
        appRequestWaiter = null;
        Action<bool> callback = appRequestCallback;
        appRequestCallback = null;
        if (callback != null)
            callback(true);
    }

    public bool CanClaimShareReward()
    {
        ShareRewardSettings settings = ShareRewardSettings.Instance;
        PlayerProfile career = Career;
        if (settings == null || career == null)
            return false;
        if (career.GetAllowanceCountE() < settings.MaxRewardsPerInterval)
            return true;
        return career.GetAllowanceWindowStartE().AddHours(settings.RewardIntervalHours) < UtcNow();
    }
}
#endif
