#if VANTLE_ENGINE_API
using VantleEngine;

// The race controller; until the race flow is built there is no race to leave, so leaving only logs.
public class RaceController : MonoBehaviour
{
    public static RaceController Instance;

    // The screen shown after a race is left.
    public static ScreenID RaceExitTarget = ScreenID.Home;

    public void Awake()
    {
        Instance = this;
    }

    // The race state machine; until the race flow is built there is none.
    public RaceStateMachine Machine;

    public bool IsLineUp()
    {
        return false;
    }

    public bool IsRaceOver()
    {
        return false;
    }

    public void LeaveRace()
    {
        Debug.Log("RaceController: leave the race for " + (int)RaceExitTarget);
    }
}

// The race's state machine; until the race flow is built it is in no state.
public class RaceStateMachine
{
    public int CurrentStateId = -1;
}
#endif
