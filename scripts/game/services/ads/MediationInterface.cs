#if VANTLE_ENGINE_API
using System.Runtime.InteropServices;
using VantleEngine;

// The mediation network: its interstitial is watched by a waiter until it ends.
public class MediationInterface : IAdNetworkInterface
{
    public const string WaiterObjectName = "AdManagerWaiter";

    [DllImport("__Internal")]
    private static extern void _nativeMediationInstantiate(bool large);
    [DllImport("__Internal")]
    private static extern void _nativeMediationTriggerInterstitial();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    internal static extern bool _nativeMediationInterstitialHasFinished();
    [DllImport("__Internal")]
    private static extern int _nativeMediationCheckState();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    internal static extern bool _nativeMediationInterstitialHasFailed();
    [DllImport("__Internal")]
    private static extern void _nativeMediationPreCacheAd();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    private static extern bool _nativeMediationHavePrecache();
    [DllImport("__Internal")]
    private static extern void _nativeMediationResetState();

    public static void Initialise()
    {
        _nativeMediationInstantiate(Screen.height > 640);
    }

    public void Show()
    {
        _nativeMediationTriggerInterstitial();
        new GameObject(WaiterObjectName).AddComponent<AdManagerWaiter>();
    }

    public void Precache()
    {
        _nativeMediationPreCacheAd();
    }

    public bool HaveContent()
    {
        return _nativeMediationHavePrecache();
    }

    public void Reset()
    {
        _nativeMediationResetState();
    }
}
#endif
