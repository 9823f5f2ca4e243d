#if VANTLE_ENGINE_API
using VantleEngine;

// The game reset; until it is built it makes every asset loader fail, empties the memory asset cache and
// keeps the reason, without initialising the game again.
public static class GameReset
{
    public static int RestoreArgument;

    public static void ResetGame(int reason)
    {
        RestoreArgument = reason;
        CachedLoaderRegistry.Instance.FailAll();
        MemoryAssetCache.GetInstance().UnloadAll();
        Debug.Log("GameReset: reset with reason " + reason);
    }
}
#endif
