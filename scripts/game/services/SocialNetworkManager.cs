using VantleEngine;

// The social network's sharing; until it is built a share is only logged.
public static class SocialNetworkManager
{
    public static void Share(int kind, string text, bool confirm)
    {
        Debug.Log("SocialNetworkManager: share " + kind + " (" + (text ?? "") + ")");
    }
}
