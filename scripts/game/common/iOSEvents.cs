using System;

// The platform's events: native code calls these methods by class and method name
// ("iOSEvents:ApplicationDidEnterBackground"), and each raises its event for the game code
// that subscribed to it.
public static partial class iOSEvents
{
    public static event Action OnApplicationDidEnterBackground;
    public static event Action OnApplicationWillEnterForeground;
    public static event Action OnApplicationDidBecomeActive;
    public static event Action OnApplicationWillResignActive;
    public static event Action OnApplicationDidRecieveMemoryWarning;
    // Access token, expiry date as "dd-MM-yyyy".
    public static event Action<string, string> OnFbDidLogin;
    public static event Action OnFbDidLogout;
    public static event Action<string> OnFbGotUserInfo;
    public static event Action<string> OnFbGotFriendInfo;
    public static event Action<string> OnFbGotFriends;
    // The social sign-in failed (not declined by the player): the reason the native side logged.
    public static event Action<string> OnSocialSignInFailed;
    public static event Action OnApplicationDidFinishWithTweetComposer;
    public static event Action OnApplicationDidFailCopyingSnapshotToCameraRoll;
    public static event Action OnApplicationDidFinishCopyingSnapshotToCameraRoll;

    private static void Raise(Action handlers)
    {
        if (handlers != null)
            handlers();
    }

    private static void Raise(Action<string> handlers, string text)
    {
        if (handlers != null)
            handlers(text);
    }

    public static void ApplicationDidEnterBackground()
    {
        Raise(OnApplicationDidEnterBackground);
    }

    public static void ApplicationWillEnterForeground()
    {
        Raise(OnApplicationWillEnterForeground);
    }

    public static void ApplicationDidBecomeActive()
    {
        Raise(OnApplicationDidBecomeActive);
    }

    public static void ApplicationWillResignActive()
    {
        Raise(OnApplicationWillResignActive);
    }

    public static void ApplicationDidRecieveMemoryWarning()
    {
        Raise(OnApplicationDidRecieveMemoryWarning);
    }

    public static void fbDidLogin(string accessToken, string expiryDate)
    {
        Action<string, string> handlers = OnFbDidLogin;
        if (handlers != null)
            handlers(accessToken, expiryDate);
        PayLoginReward();
    }

    // The first sign-in after the reward was promised pays it once.
    private static void PayLoginReward()
    {
        int amount = ServerGameSettings.SocialSignInReward();
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        PlayerProfile profile = !ReferenceEquals(profiles, null) && profiles != null ? profiles.Current : null;
        if (profile == null || profile.Data == null || !profile.Data.SocialRewardPending)
            return;
        profile.AddSecondaryCurrencyEarned(amount);
        profile.Data.SocialRewardPending = false;
        profiles.SaveRequested = true;
        VantleEngine.Debug.Log("iOSEvents: the sign-in reward of " + amount + " paid");
    }

    public static void fbDidLogout()
    {
        Raise(OnFbDidLogout);
    }

    public static void fbGotUserInfo(string answer)
    {
        Raise(OnFbGotUserInfo, answer);
    }

    public static void fbGotFriendInfo(string answer)
    {
        Raise(OnFbGotFriendInfo, answer);
    }

    public static void fbGotFriends(string answer)
    {
        Raise(OnFbGotFriends, answer);
    }

    public static void SocialSignInFailed(string reason)
    {
        Raise(OnSocialSignInFailed, reason);
    }

    public static void ApplicationDidFinishWithTweetComposer()
    {
        Raise(OnApplicationDidFinishWithTweetComposer);
    }

    public static void ApplicationDidFailCopyingSnapshotToCameraRoll()
    {
        Raise(OnApplicationDidFailCopyingSnapshotToCameraRoll);
    }

    public static void ApplicationDidFinishCopyingSnapshotToCameraRoll()
    {
        Raise(OnApplicationDidFinishCopyingSnapshotToCameraRoll);
    }
}
