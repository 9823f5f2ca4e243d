#if VANTLE_ENGINE_API
using JsonTree;

// The social network's signed-in user as the game names it: whether a session is signed in, and the user's
// full name and first name from the network's user information. It follows the same sign-in, sign-out and
// user-information events as the social controller (the sign-in screen's buttons lead to them); signing out
// forgets the names.
public class SocialLoginManager
{
    public const string FullNameKey = "name";
    public const string ShortNameKey = "first_name";

    public static SocialLoginManager Instance;

    public bool IsSignedIn;
    public string FullName = "";
    public string ShortName = "";

    // The game's one instance, following the network's events from now on.
    public static SocialLoginManager Create()
    {
        if (Instance != null)
            return Instance;
        Instance = new SocialLoginManager();
        iOSEvents.OnFbDidLogin += Instance.OnSignedIn;
        iOSEvents.OnFbDidLogout += Instance.OnSignedOut;
        iOSEvents.OnFbGotUserInfo += Instance.OnUserInfo;
        return Instance;
    }

    // Stops following the events and forgets the instance (tests).
    internal void Forget()
    {
        iOSEvents.OnFbDidLogin -= OnSignedIn;
        iOSEvents.OnFbDidLogout -= OnSignedOut;
        iOSEvents.OnFbGotUserInfo -= OnUserInfo;
        if (Instance == this)
            Instance = null;
    }

    public void OnSignedIn(string token, string expiry)
    {
        IsSignedIn = true;
    }

    public void OnSignedOut()
    {
        IsSignedIn = false;
        FullName = "";
        ShortName = "";
    }

    // The user information comes from the network: an answer that is no JSON object changes nothing.
    public void OnUserInfo(string json)
    {
        JsonDict info = AccountSlotStore.ParseDocument(json);
        if (info == null)
            return;
        FullName = info.GetString(FullNameKey) ?? "";
        ShortName = info.GetString(ShortNameKey) ?? "";
    }
}
#endif
