#if VANTLE_ENGINE_API
using System.Collections.Generic;
using VantleEngine;

// Shows an unlocked achievement's name at the edge of the screen: the banner slides in, holds 2.5 s after
// its slide-in ends, slides out and hides. Messages arriving while one is up wait their turn.
public class AchievementBanner : MonoBehaviour
{
    public const string PrefabName = "ui/achievementbanner";
    public const string CameraTag = "InterfaceCamera";
    public const string AnimatedChild = "Slider";
    public const string MessageChild = "Slider/Message";
    public const string SubtitleChild = "Slider/Subtitle";
    public const string BackgroundChild = "Slider/Background";
    public const string SlideInClip = "BannerIn";
    public const string SlideOutClip = "BannerOut";
    public const float HoldSeconds = 2.5f;

    public static AchievementBanner Instance;
    private static readonly List<string> pending;

    private GameObject banner;
    private Animation slider;
    private SpriteText message;
    private SpriteText subtitle;
    private GameObject background;
    private Camera interfaceCamera;
    private float holdTimer;
    private bool holding, slidingIn, slidingOut, visible;

    static AchievementBanner()
    {
        pending = new List<string>();
    }

    public static int PendingCount
    {
        get { return pending.Count; }
    }

    public bool IsVisible
    {
        get { return visible; }
    }

    public string CurrentText
    {
        get { return message != null ? message.Text : null; }
    }

    void Awake()
    {
        if (Instance != null)
        {
            Debug.LogError("AchievementBanner: a second banner on " + name + " shows nothing");
            return;
        }
        Instance = this;
        // The start-up makes this object unparented: it survives level loads with its banner.
        DontDestroyOnLoad(gameObject);
        GameObject cameraObject = GameObject.FindWithTag(CameraTag);
        interfaceCamera = cameraObject != null ? cameraObject.GetComponent<Camera>() : null;
        Object prefab = Resources.Load(PrefabName);
        if (prefab == null)
        {
            Debug.LogError("AchievementBanner: no resource " + PrefabName);
            return;
        }
        // The prefab is stored inactive: only its copy wakes.
        banner = (GameObject)Instantiate(prefab);
        banner.SetActiveRecursively(true);
        banner.transform.parent = transform;
        DontDestroyOnLoad(banner);
        Transform root = banner.transform;
        slider = root.Find(AnimatedChild).GetComponent<Animation>();
        message = root.Find(MessageChild).GetComponent<SpriteText>();
        subtitle = root.Find(SubtitleChild).GetComponent<SpriteText>();
        background = root.Find(BackgroundChild).gameObject;
        message.SetRenderCamera(interfaceCamera);
        subtitle.SetRenderCamera(interfaceCamera);
        SetShown(false);
        slider.Stop();
        AnimationState first = slider[SlideInClip];
        first.time = 0;
        first.enabled = true;
        first.speed = 0;
        slider.Play(SlideInClip);
    }

    void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }

    private void SetShown(bool shown)
    {
        message.gameObject.active = shown;
        subtitle.gameObject.active = shown;
        background.SetActiveRecursively(shown);
    }

    private void PlayFromStart(string clip)
    {
        slider.Stop();
        slider.Play(clip);
        AnimationState state = slider[clip];
        state.time = 0;
        state.enabled = true;
        state.speed = 1;
    }

    public void Show(string text)
    {
        if (visible)
        {
            pending.Add(text);
            return;
        }
        if (banner == null)
            return;
        holdTimer = 0;
        message.Text = text;
        SetShown(true);
        PlayFromStart(SlideInClip);
        slidingIn = true;
        slidingOut = false;
        holding = false;
        visible = true;
    }

    void Update()
    {
        if (!slidingIn && !slidingOut && !holding)
            return;
        if (holding)
        {
            holdTimer -= Time.deltaTime;
            if (holdTimer <= 0)
            {
                holding = false;
                PlayFromStart(SlideOutClip);
                slidingOut = true;
            }
        }
        if (slidingIn && !slider.IsPlaying(SlideInClip))
        {
            holdTimer = HoldSeconds;
            holding = true;
            slidingIn = false;
        }
        if (slidingOut && !slider.IsPlaying(SlideOutClip))
        {
            visible = false;
            slidingOut = false;
            SetShown(false);
            if (pending.Count > 0)
            {
                string next = pending[0];
                pending.RemoveAt(0);
                Show(next);
            }
        }
    }
}
#endif
