#if VANTLE_ENGINE_API
using VantleEngine;

// The player profile manager; until it is built there is none, and so no profile. A requested save is
// only marked.
public class PlayerProfileManager : MonoBehaviour
{
    public static PlayerProfileManager Instance;

    public PlayerProfile Current;
    public bool SaveRequested;
}
#endif
