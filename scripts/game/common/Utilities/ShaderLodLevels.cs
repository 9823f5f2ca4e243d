// The shader detail levels the car set-up passes to the car appearance: the hundreds choose the quality
// family, the last digit the model's optional detail.
public static class ShaderLodLevels
{
    private static int levelA;
    private static int levelB;
    private static int levelC;

    public static int LevelA
    {
        get { return levelA; }
        set { levelA = value; }
    }

    public static int LevelB
    {
        get { return levelB; }
        set { levelB = value; }
    }

    public static int LevelC
    {
        get { return levelC; }
        set { levelC = value; }
    }

    private static void Set(int a, int b, int c)
    {
        levelA = a;
        levelB = b;
        levelC = c;
    }

    public static void SetPresetHigh()
    {
        Set(602, 502, 402);
    }

    public static void SetPresetMedium()
    {
        Set(601, 501, 401);
    }

    public static void SetPresetLow()
    {
        Set(600, 500, 401);
    }
}
