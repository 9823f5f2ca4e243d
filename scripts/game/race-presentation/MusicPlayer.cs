using System;
using System.Collections;
using Sonority;
using VantleEngine;

// The game's music in menus and races. The main source plays a middleware cue, a stand-alone clip or an
// endless run of segments chosen by a random walk; the layer source lays a loop over it sample-synchronously.
// The main source fades out and back, ramps for ducking and follows the player's music setting.
public class MusicPlayer : MonoBehaviour
{
    public const float LayerVolume = 0.86f;
    public const float SegmentEndMargin = 0.025f;
    public const float LongestWait = 1f;
    // The middleware events of tracks 1 to 8.
    public static readonly string[] TrackEvents = { "music_track_1", "music_track_2", "music_track_3",
                                                    "music_track_4", "music_track_5", "music_track_6",
                                                    "music_track_7", "music_track_8" };
    // Posted on this player's object when the pause guard lets a race run again (the guard posts its pause).
    public const string ResumeEvent = "RaceSoundResume";

    public AudioSource MainSource;
    public AudioSource LayerSource;
    public AudioClip ClipA;
    public AudioClip ClipB;
    public VantleEngine.Object Spare;
    public AudioClip[] Segments;
    public AudioClip LayerClip;
    public bool Muted = true;
    public int FadeState;
    public int LayerState = 1;
    public int CurrentSegment = -1;
    public int NextSegment;
    public bool WalkUp = true;
    public int RepeatCount;
    public float RampDuration;
    public float RampElapsed;
    public float RampFrom;
    public float RampTo;
    public bool RampActive;

    public static MusicPlayer Instance;

    [NonSerialized] public IRandomSource Random = EngineRandomSource.Instance;
    // Set while a sequencer run is alive: each run leaves the next, so one watch at a time.
    [NonSerialized] public bool Watching;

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

    public void Start()
    {
        NextSegment = SegmentWalk.StartIndex(SegmentCount);
    }

    public int SegmentCount
    {
        get { return Segments != null ? Segments.Length : 0; }
    }

    private bool HasSegment(int index)
    {
        return index >= 0 && index < SegmentCount && Segments[index] != null;
    }

    // Both sources stopped and every state as a new player has it.
    public void Reset()
    {
        StopWatching();
        if (MainSource != null)
            MainSource.Stop();
        if (LayerSource != null)
            LayerSource.Stop();
        Muted = true;
        FadeState = 0;
        LayerState = 1;
        CurrentSegment = -1;
        NextSegment = SegmentWalk.StartIndex(SegmentCount);
        WalkUp = true;
        RepeatCount = 0;
        RampDuration = RampElapsed = RampFrom = RampTo = 0f;
        RampActive = false;
    }

    // The player's music setting: muted when the career record says the music is off.
    public void ApplyMusicSetting()
    {
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        if (manager == null || manager.Current == null || manager.Current.Data == null)
            return;
        bool off = manager.Current.Data.musicOff;
        if (off != Muted)
            SetMuted(off);
    }

    // The object the pause guard posts the race sound's pause event to.
    public GameObject PauseRaceSound()
    {
        return gameObject;
    }

    public void ResumeRaceSound()
    {
        AudioEventManager events = AudioEventManager.Instance;
        if (events != null)
            events.PostEventAction(ResumeEvent, EventAction.Play, null, gameObject);
    }

    public void SetMuted(bool muted)
    {
        Muted = muted;
        if (MainSource == null)
            return;
        if (muted)
        {
            MainSource.Stop();
            MainSource.volume = 0f;
        }
        else
            MainSource.volume = 1f;
    }

    public void SetLooping(bool loop)
    {
        if (MainSource != null)
            MainSource.loop = loop;
    }

    // 0 nothing; 1 to 8 a middleware cue (posted even while muted); 9 and 10 clip A or B, once, unless muted.
    public virtual void PlayTrack(int track)
    {
        if (track >= 1 && track <= TrackEvents.Length)
        {
            AudioEventManager events = AudioEventManager.Instance;
            if (events != null)
                events.PostEventAction(TrackEvents[track - 1], EventAction.Play, null, null);
            return;
        }
        if ((track != 9 && track != 10) || Muted || MainSource == null)
            return;
        NextSegment = 0;
        CurrentSegment = 0;
        MainSource.Stop();
        MainSource.clip = track == 9 ? ClipA : ClipB;
        MainSource.Play();
        MainSource.loop = false;
        Resume(true);
    }

    // true: back from a fade (the walk restarts at the bottom, full volume); false: start the fade-out.
    public void Resume(bool resume)
    {
        if (resume)
        {
            if (FadeState == 0)
                return;
            NextSegment = 0;
            RepeatCount = 0;
            FadeState = 0;
            if (!Muted && MainSource != null)
                MainSource.volume = 1f;
        }
        else if (FadeState == 0)
            FadeState = 2;
    }

    public void StartVolumeRamp(float target, float duration)
    {
        if (Muted || MainSource == null)
            return;
        RampDuration = duration;
        RampElapsed = 0f;
        RampFrom = MainSource.volume;
        RampTo = target;
        RampActive = true;
    }

    // The layer takes over at the main source's sample while the main source ramps to silence.
    public void StartLayer()
    {
        if (Muted || MainSource == null || LayerSource == null)
            return;
        LayerState = 2;
        LayerSource.clip = LayerClip;
        LayerSource.loop = true;
        LayerSource.timeSamples = MainSource.timeSamples;
        LayerSource.Play();
        StartVolumeRamp(0f, 0.4f);
    }

    // The main source carries on from the layer's sample and ramps back while the layer leaves.
    public void StopLayer()
    {
        if (Muted || MainSource == null || LayerSource == null)
            return;
        MainSource.timeSamples = LayerSource.timeSamples;
        StartVolumeRamp(LayerVolume, 0.3f);
        LayerState = 3;
    }

    private float RampProgress()
    {
        if (RampDuration <= 0f)
            return 1f;
        return Mathf.Min(RampElapsed / RampDuration, 1f);
    }

    public void Update()
    {
        Step(Time.deltaTime);
    }

    public void Step(float delta)
    {
        if (Muted || MainSource == null)
            return;
        float t = RampProgress();
        if (LayerSource != null)
        {
            if (LayerState == 2)
            {
                float volume = LayerVolume * (1f - t);
                LayerSource.timeSamples = MainSource.timeSamples;
                if (volume > 0.81f)
                {
                    volume = LayerVolume;
                    LayerState = 0;
                }
                LayerSource.volume = volume;
            }
            else if (LayerState == 3)
            {
                float volume = 1f - t;
                if (volume < 0.1f)
                {
                    volume = 0f;
                    LayerState = 1;
                    LayerSource.Stop();
                }
                LayerSource.volume = volume;
            }
        }
        if (RampActive)
        {
            RampElapsed += delta;
            t = RampProgress();
            MainSource.volume = RampTo * t + (1f - t) * RampFrom;
            if (t >= 1f)
                RampActive = false;
        }
        if (FadeState == 2)
        {
            float volume = MainSource.volume * (0.9f - delta);
            if (volume < 0.1f)
            {
                MainSource.volume = 0f;
                FadeState = 1;
                StopWatching();
                MainSource.Stop();
            }
            else
                MainSource.volume = volume;
        }
        if (FadeState != 1 && !MainSource.isPlaying && !Watching)
            StartWatching();
    }

    private void StartWatching()
    {
        Watching = true;
        StartCoroutine(LoopWatchRoutine());
    }

    private void StopWatching()
    {
        StopAllCoroutines();
        Watching = false;
    }

    // A disabled or destroyed player's routines are dropped: the next update starts a watch again.
    public void OnDisable()
    {
        Watching = false;
    }

    // The random walk: the segment after the one now chosen.
    public void ChooseNextClip()
    {
        SegmentWalk.Choose(ref NextSegment, ref WalkUp, ref RepeatCount, CurrentSegment, SegmentCount, Random);
    }

    // The segment sequencer, one run per wake-up: waits for the playing segment's last 25 ms, then plays the
    // segment the walk chose and waits again. Reads only segments that exist.
    public IEnumerator LoopWatchRoutine()
    {
        if (MainSource == null || SegmentCount == 0)
        {
            Watching = false;
            yield break;
        }
        if (MainSource.isPlaying)
        {
            if (!HasSegment(CurrentSegment))
            {
                Watching = false;
                yield break;
            }
            float wait = Segments[CurrentSegment].length - MainSource.time - SegmentEndMargin;
            if (wait > 0f)
            {
                yield return new WaitForSeconds(Mathf.Min(wait, LongestWait));
                StartWatching();
                yield break;
            }
        }
        if (NextSegment >= 0 && NextSegment < SegmentCount)
        {
            CurrentSegment = NextSegment;
            ChooseNextClip();
        }
        if (!HasSegment(CurrentSegment))
        {
            Watching = false;
            yield break;
        }
        AudioClip segment = Segments[CurrentSegment];
        MainSource.Stop();
        MainSource.clip = segment;
        MainSource.Play();
        MainSource.loop = false;
        yield return new WaitForSeconds(Mathf.Min(segment.length - MainSource.time - SegmentEndMargin, LongestWait));
        StartWatching();
    }
}
