using System.Runtime.InteropServices;

// The content-unit network; its bridge calls ContentUnitDismissedCallback when a content unit closes.
public class ContentUnitInterface : IAdNetworkInterface
{
    [DllImport("__Internal")]
    private static extern int InitialiseContentUnits();
    [DllImport("__Internal")]
    private static extern void CacheContentUnit();
    [DllImport("__Internal")]
    private static extern void ShowContentUnit();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    private static extern bool HaveContentUnitToDisplay();
    [DllImport("__Internal")]
    private static extern void ResetContentUnitState();
    [DllImport("__Internal", EntryPoint = "SharedDeviceIdString")]
    private static extern string NativeSharedDeviceIdString();

    public static void Initialise()
    {
        InitialiseContentUnits();
        ResetContentUnitState();
    }

    public static void ContentUnitDismissedCallback()
    {
#if VANTLE_ENGINE_API
        AdManager.OnAdClosed(true);
#endif
    }

    public static string SharedDeviceIdString()
    {
        return NativeSharedDeviceIdString();
    }

    public void Show()
    {
        ShowContentUnit();
    }

    public void Precache()
    {
        CacheContentUnit();
    }

    public bool HaveContent()
    {
        return HaveContentUnitToDisplay();
    }

    public void Reset()
    {
        ResetContentUnitState();
    }
}
