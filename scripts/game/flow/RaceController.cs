#if VANTLE_ENGINE_API
using VantleEngine;

// The race controller; until the race flow is built there is no race to leave, so leaving only logs, and
// with no state machine the race is never in its racing state.
public class RaceController : MonoBehaviour
{
    public static RaceController Instance;

    // The screen shown after a race is left.
    public static ScreenID RaceExitTarget = ScreenID.Home;

    public void Awake()
    {
        Instance = this;
    }

    public void LeaveRace()
    {
        Debug.Log("RaceController: leave the race for " + (int)RaceExitTarget);
    }

    // Whether the machine's current state is the racing state (3).
    public bool IsRacing()
    {
        return false;
    }
}
#endif
