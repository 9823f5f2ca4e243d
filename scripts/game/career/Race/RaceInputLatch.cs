using VantleEngine;

// The five race inputs as the race reads them: shift up, shift down, throttle, boost, skip.
public class RaceInputFlags
{
    public bool input0;
    public bool input1;
    public bool input2;
    public bool input3;
    public bool input4;

    public void Clear()
    {
        input0 = input1 = input2 = input3 = input4 = false;
    }
}

// Holds the race controls' inputs until the race collects them; until the race's controls are built no
// control sends one, so nothing is ever latched.
public class RaceInputLatch : MonoBehaviour
{
    public RaceInputFlags flags = new RaceInputFlags();
    public bool pending0;
    public bool pending1;
    public bool pending2;
    public bool pending3;
    public bool pending4;

    public RaceInputFlags GetFlags()
    {
        return flags;
    }

    public void ResetFlags()
    {
        flags.Clear();
    }

    // Adds the inputs received since the last transfer to the flags (never clears one), then forgets them.
    public void Transfer()
    {
        flags.input0 |= pending0;
        flags.input1 |= pending1;
        flags.input2 |= pending2;
        flags.input3 |= pending3;
        flags.input4 |= pending4;
        pending0 = pending1 = pending2 = pending3 = pending4 = false;
    }
}
