using VantleEngine;

// The social network's sharing; until it is built a share is only logged. While a channel's flag is set
// that channel answers with a refusal instead of acting.
public static class SocialNetworkManager
{
    public static bool FirstChannelDisabled;
    public static bool SecondChannelDisabled;

    public static void Share(int kind, string text, bool confirm)
    {
        Debug.Log("SocialNetworkManager: share " + kind + " (" + (text ?? "") + ")");
    }
}
