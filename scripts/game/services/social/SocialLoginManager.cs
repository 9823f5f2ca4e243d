// The social login; until it is built no user is signed in.
public class SocialLoginManager
{
    public static SocialLoginManager Instance;

    public bool IsSignedIn;
    public string FullName;
    public string ShortName;
}
