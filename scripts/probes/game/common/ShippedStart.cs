#if VANTLE_ENGINE_API
using VantleEngine;

// The shipped bundle's start-up level, which the engine host loads first, starts the whole game beside a test:
// its splash prepares the game root and, once the start-up is done, loads the menu level, which would take the
// test's objects with it. Tests of one piece stop it.
public static class ShippedStart
{
    public static void StopTheGame()
    {
        foreach (Object splash in Object.FindObjectsOfType(typeof(SplashSequence)))
            Object.DestroyImmediate(((SplashSequence)splash).gameObject);
        if (GameRoot.RootObject != null)
            Object.DestroyImmediate(GameRoot.RootObject);
        GameRoot.RootObject = null;
        GameRoot.Instance = null;
    }

    // The level's own event hub (it writes nothing to the console); tests make their own.
    public static void DropLevelHub()
    {
        GameObject levelHub = GameObject.Find("Event Hub");
        if (levelHub != null)
            Object.DestroyImmediate(levelHub);
    }
}
#endif
