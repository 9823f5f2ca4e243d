// The widths of the launch and shift windows, from the game data.
public class GearChangeWindows
{
    public float LaunchEarlyBand = 2700f;
    public float LaunchWindowWidth = 900f;
    public float LaunchPerfectFraction = 0.5f;
    public float ShiftEarlyBand = 900f;
    public float ShiftWindowWidth = 300f;
    public float ShiftPerfectFraction = 0.5f;

    private static GearChangeWindows current;

    // The record of the loaded game data; its defaults until game data sets one.
    public static GearChangeWindows GetCurrent()
    {
        if (current == null)
            current = new GearChangeWindows();
        return current;
    }

    public static void SetCurrent(GearChangeWindows windows)
    {
        current = windows;
    }
}
