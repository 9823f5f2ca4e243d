#if VANTLE_ENGINE_API
using VantleEngine;

// The player profile manager; until it is built there is none, and so no profile.
public class PlayerProfileManager : MonoBehaviour
{
    public static PlayerProfileManager Instance;

    public PlayerProfile Current;
}
#endif
