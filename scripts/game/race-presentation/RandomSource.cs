// Where the race presentation draws its random numbers; the engine's generator unless a caller sets another.
public interface IRandomSource
{
    // A whole number in [min, max).
    int Range(int min, int max);
    // A number in [min, max], both ends included.
    float Range(float min, float max);
}

public sealed class EngineRandomSource : IRandomSource
{
    public static readonly EngineRandomSource Instance = new EngineRandomSource();

    public int Range(int min, int max)
    {
        return VantleEngine.Random.Range(min, max);
    }

    public float Range(float min, float max)
    {
        return VantleEngine.Random.Range(min, max);
    }
}
