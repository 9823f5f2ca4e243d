using VantleEngine;

// The game's music and UI sound player; until it is built, the live instance, a track request that plays
// nothing, its reset and the race sound's pause and resume events.
public class MusicPlayer : MonoBehaviour
{
    public const string ResumeEvent = "RaceSoundResume";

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

    // Stops every audio source of the player and puts its state back as constructed.
    public void Reset()
    {
        foreach (AudioSource source in GetComponentsInChildren<AudioSource>(true))
            source.Stop();
    }

    // Applies the player's music setting again after a game reset.
    public void ApplyMusicSetting()
    {
    }

    // The object the race sound's pause event is posted to.
    public GameObject PauseRaceSound()
    {
        return gameObject;
    }

    public void ResumeRaceSound()
    {
        Sonority.AudioEventManager events = Sonority.AudioEventManager.Instance;
        if (events != null)
            events.PostEventAction(ResumeEvent, Sonority.EventAction.Play, null, gameObject);
    }
}
