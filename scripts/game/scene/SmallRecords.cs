#if VANTLE_ENGINE_API
using VantleEngine;

// A pinned UI position: two values set together.
public struct UIPinPosition
{
    public int First;
    public int Second;

    public UIPinPosition(int first, int second)
    {
        First = first;
        Second = second;
    }
}

// A behaviour holding two counters; the second starts at 1.
public class CounterHolder : MonoBehaviour
{
    public int First;
    public int Second;

    public CounterHolder()
    {
        Second = 1;
    }

    public int Value
    {
        get { return First; }
        set { First = value; }
    }
}

// Six settings values; the fourth and fifth start at 3.
public class SettingsRecordE
{
    public int A;
    public int B;
    public int C;
    public int D;
    public int E;
    public int F;

    public SettingsRecordE()
    {
        D = 3;
        E = 3;
    }
}
#endif
