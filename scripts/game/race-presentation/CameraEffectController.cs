// The camera effects' shared switch: while it is set a screen leaves the menu backdrop as it is.
public static class CameraEffectController
{
    public static bool active;
}
