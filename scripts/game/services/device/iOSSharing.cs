using System.Runtime.InteropServices;

// Sharing: mail, text messages, the social network, tweets and the photo album.
public static partial class iOS
{
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool CanSendEmail();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool SendEmail(string body, string subject);
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool GetSendEmailSuccessful();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool CanSendSMS();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool SendSMS(string body);
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool GetSendSMSSuccessful();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool PerformFacebookSSO(string accessToken, string expiryDate);
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool TokensAreValid(string accessToken, string expiryDate);
    [DllImport("__Internal")]
    public static extern void FacebookLogout();
    [DllImport("__Internal")]
    public static extern void GetFacebookUserInfo();
    [DllImport("__Internal")]
    public static extern void GetFacebookFriendsList();
    [DllImport("__Internal")]
    public static extern void GetFacebookUserPermissions();
    [DllImport("__Internal")]
    public static extern void GetFacebookFriendInfo(string personId);
    [DllImport("__Internal")]
    public static extern void SendFacebookAppRequest(string message);
    [DllImport("__Internal")]
    public static extern void PostToFacebook(string name, string caption, string description, string link, string picture);
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool GetFacebookPostSuccessful();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool GetFacebookAppRequestSuccessful();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool CanSendTweet();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool SendTweet(string text, string url, string imagePath);
    [DllImport("__Internal")]
    public static extern int TweetGetResolution();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool CopyImageToCameraRoll(string imagePath);
}
