using System.Runtime.InteropServices;

// The device's services as the native plug-in functions of the same names give them. Texts cross as
// UTF-8 copies; a text result is the native side's heap copy, freed once it is a managed string; a
// boolean result is read from its low byte.
public static partial class iOS
{
    // Keychain: one item at a time through the shared wrapper.
    [DllImport("__Internal")]
    public static extern void KeychainCreateWrapper(string identifier);
    [DllImport("__Internal")]
    public static extern string KeychainReadString(eKeychain slot);
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool KeychainReadBoolean(eKeychain slot);
    [DllImport("__Internal")]
    public static extern int KeychainReadTimestamp(eKeychain slot);
    [DllImport("__Internal")]
    public static extern void KeychainWriteString(eKeychain slot, string value);
    [DllImport("__Internal")]
    public static extern void KeychainWriteBoolean(eKeychain slot, bool value);
    [DllImport("__Internal")]
    public static extern void KeychainWriteTimestamp(eKeychain slot, int seconds);
    [DllImport("__Internal")]
    public static extern int KeychainDestroyWrapper();

    // Application and device.
    [DllImport("__Internal")]
    public static extern string GetBundleIdentifier();
    [DllImport("__Internal")]
    public static extern string GetApplicationVersion();
    [DllImport("__Internal")]
    public static extern string GetApplicationName();
    [DllImport("__Internal")]
    public static extern string GetDeviceOS();
    [DllImport("__Internal")]
    public static extern string GetDeviceOSVersion();
    [DllImport("__Internal")]
    public static extern string GetDeviceType();
    [DllImport("__Internal")]
    public static extern string GetUUID();
    [DllImport("__Internal")]
    public static extern string KXGetMacAddress();
    [DllImport("__Internal")]
    public static extern string KXGetUserLocation();
    // Seconds since the device started, -1 when the start time cannot be read.
    [DllImport("__Internal")]
    public static extern int GetOSUpTime();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool AddSkipBackupAttributeToItem(string path);

    // Network, store, notices and compressed text files.
    [DllImport("__Internal")]
    public static extern int GetReachability();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool CanMakePayments();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool CanHaveIAP();
    [DllImport("__Internal")]
    public static extern void Notify(string text);
    [DllImport("__Internal")]
    public static extern void Alert(string message);
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool ZLIBCompressTextToFile(string path, string text);
    [DllImport("__Internal")]
    public static extern string ZLIBDecompressTextFromFile(string path);

    public static class Locale
    {
        [DllImport("__Internal")]
        public static extern string GetLanguages(int count);
        [DllImport("__Internal")]
        public static extern string GetCurrentCurrencySymbol();
        [DllImport("__Internal")]
        public static extern string GetCurrentCurrencyCode();
        [DllImport("__Internal")]
        public static extern string GetCurrentLanguageCode();
        [DllImport("__Internal")]
        public static extern string GetCurrentCountryCode();
        [DllImport("__Internal")]
        public static extern string GetCurrentLocale();
    }
}
