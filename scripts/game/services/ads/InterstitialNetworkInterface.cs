using System.Runtime.InteropServices;

// The interstitial network; its bridge calls InterstitialAdDismissedCallback when an advertisement closes.
public class InterstitialNetworkInterface : IAdNetworkInterface
{
    [DllImport("__Internal")]
    internal static extern int InitialiseInterstitialNetwork();
    [DllImport("__Internal")]
    private static extern void RequestInterstitial();
    [DllImport("__Internal")]
    private static extern void ShowNetworkInterstitial();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    private static extern bool HaveNetworkContentToDisplay();
    [DllImport("__Internal")]
    private static extern void ResetInterstitialNetworkState();

    public static void Initialise()
    {
        InitialiseInterstitialNetwork();
        ResetInterstitialNetworkState();
    }

    public static void InterstitialAdDismissedCallback()
    {
#if VANTLE_ENGINE_API
        AdManager.OnAdClosed(true);
#endif
    }

    public void Show()
    {
        ShowNetworkInterstitial();
    }

    public void Precache()
    {
        RequestInterstitial();
    }

    public bool HaveContent()
    {
        return HaveNetworkContentToDisplay();
    }

    public void Reset()
    {
        ResetInterstitialNetworkState();
    }
}
