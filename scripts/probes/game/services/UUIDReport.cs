#if VANTLE_ENGINE_API
using VantleEngine;

// Logs the installation's identifier once, so a run of the player shows what the keychain gave it.
public class UUIDReport : MonoBehaviour
{
    void Start()
    {
        Debug.Log("UUIDReport: " + iOS.GetUUID());
    }
}
#endif
