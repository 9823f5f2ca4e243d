using VantleEngine;

// Frees the assets nothing references after bundles are dropped; until it is built it only registers itself.
public class AssetUnloader : MonoBehaviour
{
    public static AssetUnloader Instance;

    public void Awake()
    {
        if (Instance == null)
            Instance = this;
    }
}
