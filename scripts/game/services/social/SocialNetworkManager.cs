#if VANTLE_ENGINE_API
using VantleEngine;

// The social network's sharing over the social controller: the share of an occasion (with its own sign-on
// and, when asked, the pop-up that lets the player choose the network), the snapshot's tweet, the share the
// last purchase prepared, and the switches that keep sharing off. While a channel's flag is set that channel
// answers with a refusal instead of acting.
public static class SocialNetworkManager
{
    public const string NoControllerError = "SocialNetworkManager: no social controller to share with";

    public static bool FirstChannelDisabled;
    public static bool SecondChannelDisabled;
    // Share buttons stay hidden and the garage answers a share with an alert.
    public static bool sharingDisabled;
    // The share the last purchase prepared: 0 none, 1 a livery, 2 a number plate, and its text.
    public static int pendingShareKind;
    public static string pendingShareText = "";
    // The signed-in player's friends' best times, in the order the network gave them; none until it answers.
    public static System.Collections.Generic.List<float> friendTimes = new System.Collections.Generic.List<float>();

    // The social sign-in is active.
    public static bool isSignedIn
    {
        get { return SocialController.Instance != null && SocialController.Instance.signedIn; }
    }

    // The first of the signed-in user's texts; none while signed out.
    public static string userText
    {
        get
        {
            SocialController controller = SocialController.Instance;
            if (controller == null || !controller.signedIn || string.IsNullOrEmpty(controller.userValue1))
                return null;
            return controller.userValue1;
        }
    }

    public static bool socialDisabled
    {
        get { return SocialController.socialDisabled; }
    }

    // Shares an occasion: with confirm the player chooses the network in the share pop-up, else it is posted.
    public static void Share(int kind, string text, bool confirm)
    {
        SocialController controller = SocialController.Instance;
        if (controller == null)
        {
            Debug.LogError(NoControllerError);
            return;
        }
        if (confirm)
            controller.ShowShareChoice(kind, text, false);
        else
            controller.ComposePost(kind, text);
    }

    // Offers the snapshot in the tweet sheet (with confirm, through the share pop-up first); false when no sheet
    // was shown.
    public static bool PostSnapshot(bool confirm)
    {
        SocialController controller = SocialController.Instance;
        if (controller == null)
        {
            Debug.LogError(NoControllerError);
            return false;
        }
        if (confirm)
        {
            controller.ShowShareChoice(5, "", false);
            return false;
        }
        return controller.TweetSnapshot();
    }

    public static void ClearPendingShare()
    {
        pendingShareKind = 0;
        pendingShareText = "";
    }
}
#endif
