#if VANTLE_ENGINE_API
using VantleEngine;

// The player profile manager; until it is built there is none, and so no profile. A requested save is
// only marked.
public class PlayerProfileManager : MonoBehaviour
{
    public static PlayerProfileManager Instance;

    public PlayerProfile Current;
    public bool SaveRequested;

    // The current profile's number of garage cars; 0 without a career record.
    public static int GetGarageCarCount()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        return profile != null ? profile.GetGarageCarCount() : 0;
    }
}
#endif
