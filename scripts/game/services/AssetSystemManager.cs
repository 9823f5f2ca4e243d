#if VANTLE_ENGINE_API
using VantleEngine;

// Game restarts; until they are built a restart is only logged.
public static class AssetSystemManager
{
    public static void Restart(int reason)
    {
        Debug.Log("AssetSystemManager: restart with reason " + reason);
    }
}
#endif
