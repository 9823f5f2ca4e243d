#if VANTLE_ENGINE_API
using VantleEngine;

// The player profile manager; until it is built there is none, and so no profile. A requested save is
// only marked.
public class PlayerProfileManager : MonoBehaviour
{
    public static PlayerProfileManager Instance;

    public PlayerProfile Current;
    public bool SaveRequested;

    // The current profile's garage counter, at least 1; 0 without a profile.
    public static int GetGarageCarCount()
    {
        return Instance != null && Instance.Current != null ? 1 : 0;
    }
}
#endif
