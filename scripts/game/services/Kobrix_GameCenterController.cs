#if VANTLE_ENGINE_API
using VantleEngine;

// The game-services controller; until it is built no player is signed in.
public class Kobrix_GameCenterController : MonoBehaviour
{
    public static Kobrix_GameCenterController Instance;

    public bool IsSignedIn()
    {
        return false;
    }

    public string PlayerId()
    {
        return "";
    }

    public string PlayerAlias()
    {
        return "";
    }
}
#endif
