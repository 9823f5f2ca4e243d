// Timing values shared by the showroom's animations.
public static class TimingConstants
{
    public static float Scale;
    public static float ValueA;
    public static float ValueB;

    static TimingConstants()
    {
        Scale = 1.1833333f;
    }
}
