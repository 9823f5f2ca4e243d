using VantleEngine;

// The menus' fit for 640-pixel-high screens: on the tall phone (device class 2) an object is stretched by
// 1136 / 960 and lowered by 0.3 units, on the others only lowered by 0.1.
public static class TallScreenLayout
{
    public const int ScreenHeight = 640;
    public const int TallDeviceClass = 2;
    public const float TallScreenScale = 1136f / 960f;

    public static void Apply(Transform t, int screenHeight, int deviceClass)
    {
        if (t == null || screenHeight != ScreenHeight)
            return;
        if (deviceClass == TallDeviceClass)
        {
            t.localScale = new Vector3(1f, TallScreenScale, 1f);
            t.localPosition = new Vector3(0f, -0.3f, 0f);
        }
        else
            t.localPosition = new Vector3(0f, -0.1f, 0f);
    }
}
