#if VANTLE_ENGINE_API
using VantleEngine;

// The garage scene's start: the menus' UI services are gathered afresh from their objects.
public class UiRegistryReset : MonoBehaviour
{
    public void Start()
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        if (!ReferenceEquals(registry, null) && registry != null)
            registry.ResetEntries();
    }
}

// The garage scene's start: the game root exists and has run its start-up.
public class GameRootStarter : MonoBehaviour
{
    public void Start()
    {
        GameRoot.GetInstance().Initialise(false);
    }
}
#endif
