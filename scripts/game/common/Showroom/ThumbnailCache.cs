using VantleEngine;

// The cache of car pictures; until it is built it takes no pictures, so none is ever cached.
public class ThumbnailCache : MonoBehaviour
{
    public static ThumbnailCache Instance;

    // Edge length of a picture in pixels.
    public static int imageSize = 256;

    public void Awake()
    {
        Instance = this;
    }

    public void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }

    // The cached picture of a garage car, or null when none is cached.
    public Texture2D Load(CarGarageInstance record)
    {
        return null;
    }
}
