using VantleEngine;

// The timed-delivery queue; until it is built the queue is empty: nothing is found and clearing does
// nothing.
public class ArrivalScheduler : MonoBehaviour
{
    public static ArrivalScheduler Instance;

    public Arrival FindCarArrival(string carKey)
    {
        return null;
    }

    public Arrival FindUpgradeArrival(string carKey, int upgradeType)
    {
        return null;
    }

    // Schedules the current profile's delivery notifications again; until it is built there are none.
    public void RefreshProfileNotifications()
    {
    }

    public void ClearQueue()
    {
    }
}
