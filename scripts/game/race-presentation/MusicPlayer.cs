using VantleEngine;

// The game's music and UI sound player; until it is built, the live instance and a track request that
// plays nothing.
public class MusicPlayer : MonoBehaviour
{
    public static MusicPlayer Instance;

    public void Awake()
    {
        if (Instance == null)
            Instance = this;
    }

    public void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }

    public virtual void PlayTrack(int track)
    {
    }
}
