// The server's game settings carried by the game data; none until the game data is loaded.
public class ServerGameSettings
{
    public const int DefaultSocialSignInReward = 1;

    public static ServerGameSettings Current;

    // The secondary currency paid once for the first social sign-in.
    public int socialSignInReward = DefaultSocialSignInReward;

    public static int SocialSignInReward()
    {
        return Current != null ? Current.socialSignInReward : DefaultSocialSignInReward;
    }
}
