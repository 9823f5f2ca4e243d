using VantleEngine;

// How many screen pixels make one UI unit: 200 on 1024 x 768, 400 on 2048 x 1536, else a screen 3.2 units
// high. The device class is taken from the screen size once, at first use.
public static class UIScale
{
    public static int deviceClass = ClassOf(Screen.width, Screen.height);

    public static int ClassOf(int width, int height)
    {
        if (width == 1024 && height == 768)
            return 1;
        if (width == 2048 && height == 1536)
            return 2;
        return 0;
    }

    public static float PixelsPerUnitFor(int deviceClassValue, int height)
    {
        if (deviceClassValue == 1)
            return 200f;
        if (deviceClassValue == 2)
            return 400f;
        return height / 3.2f;
    }

    public static float GetPixelsPerUnit()
    {
        return PixelsPerUnitFor(deviceClass, Screen.height);
    }

    public static float PixelsToUnits(int pixels)
    {
        return pixels / GetPixelsPerUnit();
    }

    public static float UnitsToPixels(float units)
    {
        return units * GetPixelsPerUnit();
    }

    public static float GetUnitsPerScreenHeight()
    {
        return PixelsToUnits(Screen.height);
    }

    public static float GetUnitsPerScreenWidth()
    {
        return GetUnitsPerScreenHeight() / ((float)Screen.height / Screen.width);
    }
}
