using System.Globalization;
using VantleEngine;

// The level-up panel (26): a number counts from the old level towards the new one along a filling bar, the
// panel's clip writing progress from 0 to 1; then a fade, a short hold, a reveal with bursts and a shake of
// the interface, and the new level with its SecondaryCurrency reward. Close grants the reward and records
// the level; share offers the new level to the social network. States: 0 reset, 1 counting, 2 fade, 3 hold,
// 4 reveal, 5 done.
public class LevelUpPanel : MenuPanel
{
    public const string TitleKey = "LEVELUP_TITLE";
    public const string SubtitleKey = "LEVELUP_SUBTITLE";
    public const string HeadlineKey = "LEVELUP_HEADLINE";
    public const string CaptionKey = "LEVELUP_CAPTION";
    public const string RevealKey = "LEVELUP_REVEAL";
    public const string ShareRewardKey = "LEVELUP_SHARE_REWARD";
    public const string ShareKey = "LEVELUP_SHARE";
    public const string ContinueKey = "LEVELUP_CONTINUE";
    public const string SoundEvent = "UI_LevelUp";
    public const string MarkerPrefab = "ui/levelup/marker";
    public const string TrailPrefab = "ui/levelup/trail";
    public const string BurstPrefab = "ui/levelup/burst";
    public const string FlashPrefab = "ui/levelup/flash";
    // In the race level the panel stands on the menus' backdrop picture, not the race camera's clear colour.
    public const string BackdropName = "Level Up Backdrop";
    // Counting ends a hair before 1: a clip sampled between frames may never land on its last key exactly.
    public const float ProgressEnd = 1f - 1e-4f;
    public const float CountingZ = -0.3f;
    public const float FlashZ = -0.9f;
    public const float ShareLabelShift = 0.11f;

    public static int fromLevel;
    public static int toLevel;

    public SpriteRoot effectParent;
    public SpriteText resultCaption;
    public SpriteText countingCaption;
    public SpriteText subtitleLabel;
    public SpriteText titleLabel;
    public SpriteText headlineLabel;
    public SpriteText levelLabel;
    public SpriteText rewardLabel;
    public SpriteRoot progressBar;
    public Renderer barTint;
    public SpriteRoot glow;
    public StyledButtonSpawner continueButton;
    public StyledButtonSpawner shareButton;
    public Component countingObject;
    public Component revealObject;
    public Component burstParent;
    public Animation clip;
    public GameObject effectsParent;
    public AnimationCurve shakeCurve;
    public ProgressMarker marker;
    public ParticleSystem trailLeft;
    public ParticleSystem trailRight;
    public ParticleSystem burstA;
    public ParticleSystem burstB;
    public ParticleSystem burstC;
    public InterfaceShake shake;
    public BurstEffect flash;
    public Color barColour = Color.white;
    public Color glowColour = Color.white;
    public int shownLevel;
    public float progress;
    public float holdSeconds;
    public int state;
    public float stateStart;
    public float fadeSeconds;
    public float barStartX;
    public float barEndX;

    private System.Action m_ShareChanged;

    public LevelUpPanel()
    {
        holdSeconds = 0.5f;
        fadeSeconds = 0.2f;
    }

    public override ScreenID GetID()
    {
        return ScreenID.Screen26;
    }

    private static UIOverlay Overlay()
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        return registry != null ? registry.GetOverlay() : null;
    }

    private static void FadeMusic(float volume)
    {
        if (MusicPlayer.Instance != null)
            MusicPlayer.Instance.StartVolumeRamp(volume, 0.5f);
    }

    // Both social channels off: nothing can be shared.
    public static bool SharingDisabled()
    {
        return SocialController.tweetsDisabled && SocialController.postsDisabled;
    }

    public override void OnShown(bool reshown)
    {
        base.OnShown(reshown);
        EntryRefillPanel.ShowRaceBackdrop(transform, BackdropName);
        UIOverlay overlay = Overlay();
        if (overlay != null)
            overlay.SetDimmer(true);
        BuildButton(continueButton, "OnClose");
        BuildButton(shareButton, "OnShare");
        if (continueButton != null)
            continueButton.SetText(ContinueKey, false, true);
        if (SharingDisabled() && SocialController.socialDisabled && shareButton != null &&
            shareButton.GetWidget() != null)
            shareButton.GetWidget().SetState(UIWidget.Disabled);
        RefreshShareLabel();
        FadeMusic(0.4f);
        SetLabel(titleLabel, TitleKey);
        SetLabel(subtitleLabel, SubtitleKey);
        SetLabel(headlineLabel, HeadlineKey);
        SetLabel(countingCaption, CaptionKey);
        SetLabel(resultCaption, CaptionKey);
        if (shareButton != null && shareButton.textPart != null && shareButton.textPart.label != null)
        {
            Transform text = shareButton.textPart.label.transform;
            Vector3 p = text.localPosition;
            text.localPosition = new Vector3(p.x + ShareLabelShift, p.y, p.z);
            shareButton.textPart.FitLabel();
        }
        if (SocialController.Instance != null)
        {
            if (m_ShareChanged == null)
                m_ShareChanged = RefreshShareLabel;
            SocialController.Instance.onReward -= m_ShareChanged;
            SocialController.Instance.onReward += m_ShareChanged;
        }
        MenuLayers.ToUILayer(gameObject);
    }

    private void BuildButton(StyledButtonSpawner button, string method)
    {
        if (button == null)
            return;
        button.target = this;
        if (string.IsNullOrEmpty(button.method))
            button.method = method;
        if (button.GetWidget() == null)
            button.Build();
    }

    private static void SetLabel(SpriteText label, string key)
    {
        if (label != null)
            label.SetText(LocalisationManager.GetString(key));
    }

    // The navigator's first refresh pass: the base's, then continue waits for the reveal.
    public override void Update()
    {
        base.Update();
        if (continueButton != null && continueButton.GetWidget() != null && state != 5)
            continueButton.GetWidget().SetState(UIWidget.Disabled);
    }

    public override void Init()
    {
        CreateEffects();
        EnterState(0);
        EnterState(1);
    }

    public void Start()
    {
        Init();
    }

    public override void DestroySpawned()
    {
        base.DestroySpawned();
        UIOverlay overlay = Overlay();
        if (overlay != null)
            overlay.SetDimmer(false);
        FadeMusic(1f);
        if (SocialController.Instance != null && m_ShareChanged != null)
            SocialController.Instance.onReward -= m_ShareChanged;
    }

    public void RefreshShareLabel()
    {
        if (shareButton == null)
            return;
        SocialController social = SocialController.Instance;
        string text;
        if (social != null && social.CanClaimShareReward() && ShareRewardSettings.Instance != null)
            text = string.Format(CultureInfo.CurrentCulture, LocalisationManager.GetString(ShareRewardKey),
                                 UIUtils.HighlightPrimaryText(ShareRewardSettings.Instance.GetRewardAmount()));
        else
            text = LocalisationManager.GetString(ShareKey);
        shareButton.SetText(text, true, true);
    }

    private static GameObject Make(string resource, Transform parent, Vector3 position)
    {
        var prefab = Resources.Load(resource) as GameObject;
        if (prefab == null)
        {
            Debug.LogError("LevelUpPanel: no effect prefab " + resource);
            return null;
        }
        var o = (GameObject)Object.Instantiate(prefab);
        if (parent != null)
            o.transform.parent = parent;
        o.transform.localPosition = position;
        o.layer = parent != null ? parent.gameObject.layer : o.layer;
        return o;
    }

    private static T Part<T>(GameObject o) where T : Component
    {
        return o != null ? o.GetComponent(typeof(T)) as T : null;
    }

    public void CreateEffects()
    {
        Transform effects = effectsParent != null ? effectsParent.transform : transform;
        var counting = new Vector3(0f, 0f, CountingZ);
        marker = Part<ProgressMarker>(Make(MarkerPrefab, effects, counting));
        trailLeft = Part<ParticleSystem>(Make(TrailPrefab, effects, counting));
        trailRight = Part<ParticleSystem>(Make(TrailPrefab, effects, counting));
        burstA = Part<ParticleSystem>(Make(BurstPrefab, revealObject != null ? revealObject.transform : null,
                                           Vector3.zero));
        burstB = Part<ParticleSystem>(Make(BurstPrefab, burstParent != null ? burstParent.transform : null,
                                           new Vector3(0.136f, -0.396f, 0f)));
        Vector3 corner = effectParent != null ? new Vector3(effectParent.width / 2f, -effectParent.height / 2f, 0f)
                                              : Vector3.zero;
        burstC = Part<ParticleSystem>(Make(BurstPrefab, effectParent != null ? effectParent.transform : null, corner));
        flash = Part<BurstEffect>(Make(FlashPrefab, effects, new Vector3(0f, 0f, FlashZ)));
        if (flash != null)
            flash.SetInnerPosition(Vector3.zero);
        MenuLayers.ToUILayer(gameObject);
        if (revealObject != null)
            revealObject.gameObject.SetActiveRecursively(false);
    }

    public void EnterState(int s)
    {
        state = s;
        switch (s)
        {
        case 0: EnterReset(); break;
        case 1: EnterCounting(); break;
        case 2: EnterFade(); break;
        case 3: EnterHold(); break;
        case 4: EnterReveal(); break;
        }
    }

    private static void Show(Component c, bool shown)
    {
        if (c != null)
            c.gameObject.SetActiveRecursively(shown);
    }

    private static void Play(ParticleSystem p)
    {
        if (p != null)
            p.Play();
    }

    private static void Stop(ParticleSystem p)
    {
        if (p != null)
            p.Stop();
    }

    private void ShowLevel(int level)
    {
        shownLevel = level;
        if (levelLabel != null)
            levelLabel.SetText(level.ToString(CultureInfo.InvariantCulture));
    }

    private void SetLevelAlpha(float a)
    {
        if (levelLabel == null)
            return;
        Color c = levelLabel.color;
        levelLabel.SetColor(new Color(c.r, c.g, c.b, a));
    }

    private void EnterReset()
    {
        progress = 0f;
        if (clip != null)
            clip.Rewind();
        Show(countingCaption, true);
        Show(resultCaption, false);
        ShowLevel(fromLevel);
        Show(levelLabel, true);
        Show(progressBar, true);
        SetLevelAlpha(1f);
        if (barTint != null)
            barTint.material.color = barColour;
        float x = progressBar != null ? progressBar.transform.localPosition.x : 0f;
        float w = progressBar != null ? progressBar.width : 0f;
        barStartX = x - w / 2f;
        barEndX = x + w / 2f;
        PlaceCounting(0f);
        if (marker != null)
            marker.SetPosition(barStartX, progressBar != null ? progressBar.height : 0f);
        if (rewardLabel != null)
            rewardLabel.SetText(UIUtils.HighlightText(PlayerLevels.Instance.GetLevelUpReward()));
        Stop(burstA);
        Stop(burstB);
        Stop(burstC);
        if (Sonority.AudioEventManager.TryFindInstance())
            Sonority.AudioEventManager.Instance.PostEvent(SoundEvent, gameObject);
        EnterState(1);
    }

    private void EnterCounting()
    {
        if (clip != null)
            clip.Play();
        if (marker != null)
            marker.Show();
        Play(trailLeft);
        Play(trailRight);
        if (flash != null)
        {
            flash.SetMode(0);
            flash.Restart();
        }
        Show(countingObject, true);
        Show(glow, true);
        if (glow != null)
            glow.SetColor(glowColour);
    }

    private void EnterFade()
    {
        stateStart = Time.time;
        Stop(trailLeft);
        Stop(trailRight);
        if (flash != null)
            flash.Stop();
        Show(countingObject, false);
        Show(glow, false);
    }

    private void EnterHold()
    {
        stateStart = Time.time;
        if (marker != null)
            marker.Hide();
        ShowLevel(toLevel);
        SetLevelAlpha(1f);
    }

    private void EnterReveal()
    {
        Show(progressBar, false);
        Show(levelLabel, false);
        SetLabel(headlineLabel, RevealKey);
        if (flash != null)
        {
            flash.SetMode(1);
            flash.Restart();
        }
        StartShake();
        Show(revealObject, true);
        Play(burstA);
        Play(burstB);
        Play(burstC);
        Show(resultCaption, true);
        Show(countingCaption, false);
        if (continueButton != null && continueButton.GetWidget() != null)
            continueButton.GetWidget().SetState(UIWidget.Normal);
        EnterState(5);
    }

    private void StartShake()
    {
        InterfaceRoot root = InterfaceRoot.Instance;
        if (root == null)
            return;
        shake = (InterfaceShake)root.gameObject.AddComponent(typeof(InterfaceShake));
        shake.Init(shakeCurve);
        shake.StartTime = Time.time;
    }

    private void StopShake()
    {
        if (shake != null)
            shake.Stop();
        shake = null;
    }

    // The bar's x for a progress value, with the trails, the counting object, the glow and the marker there.
    private void PlaceCounting(float p)
    {
        float x = UIUtils.Round2(Mathf.Lerp(barStartX, barEndX, p));
        foreach (Component c in new Component[] { trailLeft, trailRight, countingObject, glow })
            if (c != null)
                UIUtils.SetLocalX(c.gameObject, x);
        if (marker != null)
            marker.MoveTo(x, marker.target.y);
    }

    // The clip has run out: it is no longer playing.
    public bool ClipStopped()
    {
        return clip == null || !clip.isPlaying;
    }

    public override void Tick()
    {
        base.Tick();
        switch (state)
        {
        case 1:
            SetBarFill(progress);
            ShowLevel((int)Mathf.Round(Mathf.Lerp(fromLevel, toLevel - 1, progress)));
            PlaceCounting(progress);
            if (progress >= ProgressEnd || ClipStopped())
                EnterState(2);
            break;
        case 2:
        {
            float t = (Time.time - stateStart) / fadeSeconds;
            SetLevelAlpha(1f - Mathf.Clamp01(t));
            if (marker != null)
                marker.SetFade(t);
            if (Time.time - stateStart >= fadeSeconds)
                EnterState(3);
            break;
        }
        case 3:
            if (Time.time - stateStart >= holdSeconds)
                EnterState(4);
            break;
        }
    }

    // The bar's fill: the sprite's right part cropped away.
    private void SetBarFill(float p)
    {
        if (progressBar != null)
            progressBar.CropRight(1f - Mathf.Clamp01(p));
    }

    public void OnContinue()
    {
        if (state != 5)
            return;
        state = 0;
        progress = 0f;
        StopShake();
    }

    public void OnClose()
    {
        StopShake();
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        LevelProgressMeter header = registry != null ? registry.GetProgressMeter() : null;
        if (header != null)
            header.Dismiss();
        int reward;
        PlayerLevels.Instance.ApplyLevelUps(out reward);
        LevelProgressMeter.levelUpPending = false;
        EventHub hub = EventHub.Instance;
        if (hub != null)
        {
            hub.SetFourValues(0, reward, 0, 0);
            hub.LogEvent(8, "", "", "", "");
        }
        if (PlayerProfileManager.Instance != null)
            PlayerProfileManager.Instance.SaveRequested = true;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PopScreen();
    }

    public void OnShare()
    {
        if (SocialController.Instance != null)
            SocialController.Instance.ShowShareChoice(0, toLevel.ToString(CultureInfo.InvariantCulture), false);
    }
}
