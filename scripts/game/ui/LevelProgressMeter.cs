using VantleEngine;

// The player's level in the menus: its number, a bar filled with the points progress inside the level, a
// counter that runs up when points are earned and a pulsing highlight; opens the level-up screen (26) when
// the points have reached a level above the stored one. Highlight states: 0 none, 1 rise, 2 fall,
// 3 level-up.
public class LevelProgressMeter : MonoBehaviour, IUIService
{
    public const string RiseClip = "MeterRise";
    public const string FallClip = "MeterFall";
    public const string LevelUpClip = "MeterLevelUp";
    public const string PointsSound = "UI_PointsCount";

    public static bool levelUpPending;

    public SpriteText levelText;
    public GameObject spareA;
    public SpriteRoot fillSprite;
    public SpriteRoot highlightSprite;
    public Animation highlightAnimation;
    public GameObject slideBody;
    public GameObject spareB;
    public bool updatesEnabled = true;
    public bool levelUpCheckEnabled = true;
    public bool needsFirstSetUp = true;
    public float fillX, fillY, fillWidth, fillHeight;
    public int highlightState;
    public int lastHighlightState;
    public float highlightAlpha;
    public int from = -1, to = -1, target = -1, shown, lastShown = -1;
    public float counterElapsed;
    public bool counterAnimating;
    public float counterDuration;
    public int level = -1;

    public virtual void OnScreenChanged(ScreenID id)
    {
    }

    public virtual void SetVisible(bool visible)
    {
        gameObject.SetActiveRecursively(visible);
    }

    public void Awake()
    {
        if (highlightAnimation != null)
        {
            SetWrap(RiseClip, WrapMode.Once);
            SetWrap(FallClip, WrapMode.Once);
            SetWrap(LevelUpClip, WrapMode.PingPong);
        }
        if (highlightSprite != null)
        {
            Color c = highlightSprite.color;
            highlightSprite.SetColor(new Color(c.r, c.g, c.b, highlightAlpha));
            highlightSprite.gameObject.active = false;
        }
        if (highlightAnimation != null)
            highlightAnimation.Play(RiseClip, PlayMode.StopAll);
        if (fillSprite != null)
            CaptureFillRect();
    }

    private void CaptureFillRect()
    {
        Rect uv = fillSprite.uvRect;
        fillX = uv.x;
        fillY = uv.y;
        fillWidth = uv.width;
        fillHeight = uv.height;
    }

    private void SetWrap(string clip, WrapMode mode)
    {
        AnimationState s = highlightAnimation[clip];
        if (s != null)
            s.wrapMode = mode;
    }

    public void Start()
    {
        if (slideBody != null)
        {
            Vector3 p = slideBody.transform.localPosition;
            slideBody.transform.localPosition = new Vector3(-0.25f * UIScale.GetUnitsPerScreenWidth(), p.y, p.z);
        }
        SlideGroup.RegisterWithInstance(slideBody);
    }

    public void SetPaused(bool paused)
    {
        updatesEnabled = !paused;
    }

    public void SetLevelUpCheckPaused(bool paused)
    {
        levelUpCheckEnabled = !paused;
    }

    public bool IsLevelUpCheckEnabled()
    {
        return levelUpCheckEnabled;
    }

    private static PlayerLevels Table()
    {
        return PlayerLevels.Instance;
    }

    private static bool TableHasData()
    {
        return Table().CumulativeXp.Count > 1;
    }

    public void ResetToCurrent()
    {
        if (highlightState != 0)
            highlightState = 2;
        int p = PlayerLevels.GetXp();
        from = to = target = shown = lastShown = p;
        level = PlayerLevels.GetStoredLevel();
        SetFill(Table().GetLevelProgress(p, level));
        SetLevelText(level);
    }

    public void Dismiss()
    {
        highlightState = 2;
    }

    public static void OpenLevelUpIfDue()
    {
        int stored = PlayerLevels.GetStoredLevel();
        int reached = Table().GetComputedLevel();
        if (stored >= reached)
            return;
        LevelUpPanel.fromLevel = stored;
        LevelUpPanel.toLevel = reached;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreen(ScreenID.Screen26);
        levelUpPending = true;
    }

    public void SetLevelText(int n)
    {
        if (levelText != null)
            levelText.Text = n.ToString();
    }

    public Vector3 GetLevelTextPosition()
    {
        return levelText != null ? levelText.transform.localPosition : Vector3.zero;
    }

    public void SetHeight(float y)
    {
        Vector3 p = transform.localPosition;
        transform.localPosition = new Vector3(p.x, y, p.z);
    }

    public bool IsShown()
    {
        return gameObject.active;
    }

    public void Update()
    {
        if (!TableHasData())
            return;
        if (needsFirstSetUp)
        {
            level = PlayerLevels.GetStoredLevel();
            shown = to = Table().GetCumulativeXp(level - 1);
            needsFirstSetUp = false;
            SetLevelText(level);
        }
        target = PlayerLevels.GetXp();
        float dt = Time.deltaTime;
        if (updatesEnabled && AnimateCounter(dt))
        {
            Sonority.AudioEventManager manager = Sonority.AudioEventManager.Instance;
            if (manager != null)
                manager.PostEventAction(PointsSound, Sonority.EventAction.Play, null, null);
        }
        UpdateHighlight();
        if (updatesEnabled)
            UpdateFill();
        if (level != PlayerLevels.GetStoredLevel())
            CheckLevelUp();
    }

    // One step of the counter; true when a new count starts from a positive value (the points sound).
    public bool AnimateCounter(float dt)
    {
        if (counterAnimating)
        {
            counterElapsed += dt;
            if (counterElapsed < counterDuration)
            {
                float a = counterElapsed / counterDuration;
                shown = (int)(to * a + from * (1f - a));
            }
            else
            {
                shown = target;
                counterAnimating = false;
            }
        }
        if (target == to)
            return false;
        counterAnimating = true;
        counterElapsed = 0f;
        counterDuration = 0.5f;
        bool sound = to < target && to > 0;
        from = shown;
        to = target;
        return sound;
    }

    public void UpdateFill()
    {
        if (shown != lastShown)
        {
            if (highlightState != 3)
            {
                ActivateHighlight();
                highlightState = 1;
            }
            if (shown >= Table().GetCumulativeXp(level))
            {
                level = level + 1;
                SetLevelText(level);
                highlightState = 3;
                ActivateHighlight();
            }
            SetFill(Table().GetLevelProgress(shown, level));
            lastShown = shown;
        }
        else if (highlightState != 3)
            highlightState = 2;
    }

    private void ActivateHighlight()
    {
        if (highlightSprite != null)
            highlightSprite.gameObject.active = true;
    }

    private void SetFill(float f)
    {
        if (fillSprite == null)
            return;
        // A fill sprite that had not laid out its texture rectangle at wake-up has it by now.
        if (fillWidth == 0f)
            CaptureFillRect();
        Color c = fillSprite.color;
        fillSprite.SetColor(new Color(c.r, c.g, c.b, (f - fillX) * fillWidth));
    }

    public void UpdateHighlight()
    {
        if (highlightSprite != null && highlightSprite.color.a != highlightAlpha)
        {
            Color c = highlightSprite.color;
            highlightSprite.SetColor(new Color(c.r, c.g, c.b, highlightAlpha));
        }
        if (highlightState == 2 && highlightAlpha <= 0f)
        {
            if (highlightSprite != null)
                highlightSprite.gameObject.active = false;
            highlightState = 0;
        }
        if (highlightState == lastHighlightState)
            return;
        string clip = highlightState == 2 ? FallClip : highlightState == 1 ? RiseClip : highlightState == 3 ? LevelUpClip : null;
        if (clip != null && highlightAnimation != null)
            highlightAnimation.CrossFade(clip, 0.3f);
        lastHighlightState = highlightState;
    }

    // Whether the level-up check may open the screen now.
    public static bool LevelUpAllowed(bool checkEnabled, bool pending, ScreenID current, bool popupShown,
                                      bool coverShowing)
    {
        return checkEnabled && !pending && current != ScreenID.Screen26 && !popupShown && !coverShowing;
    }

    // Once per run of the game: the level-up screen, when a level was reached and the check may open it now.
    public static bool garageLevelUpShown;

    public bool ShowGarageLevelUpOnce()
    {
        if (garageLevelUpShown || !LevelUpAllowed(levelUpCheckEnabled, levelUpPending, UIOverlay.CurrentScreenID(),
                                                  PopupManager.IsShowing(), CoverShowing()))
            return false;
        if (!TableHasData() || PlayerLevels.GetStoredLevel() >= Table().GetComputedLevel())
            return false;
        OpenLevelUpIfDue();
        garageLevelUpShown = true;
        return true;
    }

    private static bool CoverShowing()
    {
        return ModalCover.Instance != null && ModalCover.Instance.IsShowing;
    }

    public void CheckLevelUp()
    {
        if (LevelUpAllowed(levelUpCheckEnabled, levelUpPending, UIOverlay.CurrentScreenID(), PopupManager.IsShowing(),
                           CoverShowing()))
            OpenLevelUpIfDue();
    }
}
