#if VANTLE_ENGINE_API
using VantleEngine;

// The platform family the asset server keeps bundles for; its name is the first folder of a bundle's URL.
public static class BuildPlatform
{
    public enum Kind
    {
        Device = 0,
        Desktop = 1,
        Windows = 2,
    }

    public static Kind Value
    {
        get
        {
            switch (Application.platform)
            {
                case RuntimePlatform.IPhonePlayer:
                    return Kind.Device;
                case RuntimePlatform.WindowsPlayer:
                case RuntimePlatform.WindowsEditor:
                    return Kind.Windows;
                default:
                    return Kind.Desktop;
            }
        }
    }

    public static string Name
    {
        get { return Value.ToString(); }
    }
}
#endif
