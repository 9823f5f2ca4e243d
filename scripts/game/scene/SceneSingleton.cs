using VantleEngine;

// A behaviour that is its scene's static instance while it is awake or enabled.
public class SceneSingleton : MonoBehaviour
{
    public static SceneSingleton Instance;

    public void Awake()
    {
        Instance = this;
    }

    public void OnEnable()
    {
        Instance = this;
    }

    public void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }
}
