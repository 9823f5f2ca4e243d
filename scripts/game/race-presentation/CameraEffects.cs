// The camera effects' shared switch; the device profile turns it off where the effects cost too much.
public static class CameraEffects
{
    public static bool Enabled = true;
}
