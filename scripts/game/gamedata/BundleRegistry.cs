using VantleEngine;

// The asset-bundle slots' owner; until it is built it only registers itself and survives level loads.
public class BundleRegistry : MonoBehaviour
{
    public static BundleRegistry Instance;

    public void Awake()
    {
        if (Instance != null)
            return;
        Instance = this;
        DontDestroyOnLoad(gameObject);
    }
}
