using System;

// The race's random draws; the engine's generator unless a test puts another in its place.
public static class RaceRandom
{
    public static Action<int> Seed = DefaultSeed;
    public static Func<int, int, int> IntRange = DefaultIntRange;
    public static Func<float, float, float> FloatRange = DefaultFloatRange;

    public static void UseEngine()
    {
        Seed = DefaultSeed;
        IntRange = DefaultIntRange;
        FloatRange = DefaultFloatRange;
    }

    private static void DefaultSeed(int seed)
    {
        VantleEngine.Random.seed = seed;
    }

    private static int DefaultIntRange(int min, int max)
    {
        return VantleEngine.Random.Range(min, max);
    }

    private static float DefaultFloatRange(float min, float max)
    {
        return VantleEngine.Random.Range(min, max);
    }
}
