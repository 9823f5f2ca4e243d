#if VANTLE_ENGINE_API
using VantleEngine;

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
#endif
