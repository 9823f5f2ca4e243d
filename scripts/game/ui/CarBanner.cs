using System.Collections.Generic;
using VantleEngine;

// The menu strip naming the player's car: its localised name and a tier badge with tier and rating, plus
// sprites tinted in the tier's colour. New content slides the old out over 0.2 s and the new in over 0.8 s;
// a new name alone moves only the title, a new rating from the stats calculator only the badge.
public class CarBanner : MonoBehaviour, IUIService
{
    public const float LeaveSeconds = 0.2f;
    public const float EnterSeconds = 0.8f;
    public const string ClipProperty = TierBadge.ClipProperty;
    public const int SwapSoundScreen = 13;
    public const int SwapSound = 8;

    public const int Idle = 0;
    public const int Leaving = 1;
    public const int Entering = 2;
    public const int TitleLeaving = 3;
    public const int TitleEntering = 4;

    public List<SpriteRoot> tintSprites = new List<SpriteRoot>();
    public SpriteText title;
    public Component badgeObject;
    public AnimationCurve leaveCurve;
    public AnimationCurve enterCurve;
    public string pendingKey;
    public string shownKey;
    public bool hasContent;
    public float clock;
    public Vector3 badgeShownPos = new Vector3(0f, 0.04f, 0f);
    public Vector3 badgeHiddenPos = new Vector3(0f, -0.1f, 0f);
    public Vector3 titleShownPos = new Vector3(0f, -0.1f, -0.06f);
    public Vector3 titleHiddenPos = new Vector3(0f, 0.05f, -0.06f);
    public int pendingTier;
    public int pendingRating;
    public int shownTier;
    public int shownRating;
    public ScreenID lastScreen = (ScreenID)6;
    public int state;
    public bool badgeOnly;

    private UpgradeStatsCalculator subscribed;

    public TierBadge GetBadge()
    {
        return badgeObject != null ? badgeObject.GetComponent<TierBadge>() : null;
    }

    private static bool Exists(VantleEngine.Object o)
    {
        return !ReferenceEquals(o, null) && o != null;
    }

    public void Start()
    {
        float y37 = UICamera.DesignPixelToClip(0f, 37f).y;
        if (title != null && title.renderer != null && title.renderer.material != null)
            title.renderer.material.SetFloat(ClipProperty, y37);
        TierBadge badge = GetBadge();
        if (badge != null)
            badge.SetClipHeight(UICamera.DesignPixelToClip(0f, 40f).y);
        SlideGroup.RegisterWithInstance(gameObject);
        Subscribe();
    }

    // Listens to the calculator's finished runs; a calculator made after the banner is picked up later.
    private void Subscribe()
    {
        UpgradeStatsCalculator calculator = UpgradeStatsCalculator.Instance;
        if (!Exists(calculator) || ReferenceEquals(calculator, subscribed))
            return;
        calculator.StatsReady += OnStatsReady;
        subscribed = calculator;
    }

    public void OnDestroy()
    {
        if (Exists(subscribed))
            subscribed.StatsReady -= OnStatsReady;
        subscribed = null;
    }

    private static PlayerProfile Profile()
    {
        return CompletedEvents.CurrentProfile();
    }

    // The player has a car of his own.
    private static bool HasFirstCar()
    {
        PlayerProfile profile = Profile();
        return profile != null && profile.GetGarageCarCount() > 0;
    }

    // The current menu panel's banner flag; false when no panel is current yet.
    public static bool PanelWantsBanner()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        MenuPanel panel = Exists(navigator) ? navigator.GetCurrentPanel() : null;
        return panel != null && panel.bannerFlag;
    }

    private static int CurrentScreenID()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        return Exists(navigator) ? (int)navigator.GetCurrentScreenID() : -1;
    }

    public virtual void OnScreenChanged(ScreenID id)
    {
        if ((int)id == 27 && !HasFirstCar())
            hasContent = false;
        SetVisible(PanelWantsBanner());
        lastScreen = id;
    }

    public virtual void SetVisible(bool visible)
    {
        gameObject.SetActiveRecursively(visible && hasContent);
    }

    public void ShowKey(string key)
    {
        pendingKey = key;
        Refresh();
    }

    public void SetContent(string key, int tier, int rating)
    {
        pendingRating = rating;
        pendingTier = tier;
        pendingKey = key;
        Refresh();
        SetVisible(PanelWantsBanner());
    }

    // A title on its way in or out goes on with the badge; only a title at its place stays still.
    public void OnStatsReady(string key, int tier, int rating)
    {
        if (state == TitleLeaving || state == TitleEntering)
        {
            SetContent(key, tier, rating);
            return;
        }
        if (state == Idle)
            badgeOnly = true;
        if (state == Entering)
            clock = (EnterSeconds - clock) / EnterSeconds * LeaveSeconds;
        state = Leaving;
        SetContent(key, tier, rating);
    }

    private static string Text(string key)
    {
        return string.IsNullOrEmpty(key) ? "" : LocalisationManager.GetString(key);
    }

    public void Refresh()
    {
        if (!hasContent)
        {
            if (HasFirstCar() || IsScreen10Current())
                Enter();
            return;
        }
        if (state != Idle)
            return;
        bool sameName = Text(shownKey) == Text(pendingKey);
        bool sameTier = shownTier == pendingTier;
        if (sameName && sameTier)
            Apply();
        else if (!sameName && sameTier && shownRating == pendingRating)
            state = TitleLeaving;
        else
            state = Leaving;
    }

    private static bool IsScreen10Current()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (!Exists(navigator) || (int)navigator.GetCurrentScreenID() != 10)
            return false;
        UIComponent screen = navigator.currentScreen;
        return Exists(screen) && screen is MenuScreen && (int)screen.GetID() == 10;
    }

    public void Enter()
    {
        Apply();
        state = Entering;
        clock = 0f;
        hasContent = true;
        if (title != null)
            title.transform.localPosition = titleShownPos;
        if (badgeObject != null)
            badgeObject.transform.localPosition = badgeShownPos;
    }

    // The car's name fits between the header's BACK and its level star: a longer one is drawn smaller.
    public const float TitleMaxWidth = 0.42f;
    [System.NonSerialized] private float titleHeight;

    private void FitTitle()
    {
        if (title == null)
            return;
        if (titleHeight <= 0f)
            titleHeight = title.characterHeight;
        title.SetCharacterSize(titleHeight);
        float width = Mathf.Abs(title.TotalWidth);
        if (width > TitleMaxWidth)
            title.SetCharacterSize(titleHeight * TitleMaxWidth / width);
    }

    public void Apply()
    {
        if (title != null)
        {
            title.Text = Text(pendingKey);
            FitTitle();
        }
        TierBadge badge = GetBadge();
        if (badge != null)
            badge.SetTier(pendingTier, pendingRating);
        TintSprites(pendingTier);
        if ((int)lastScreen == SwapSoundScreen && shownKey != pendingKey)
        {
            MusicPlayer music = MusicPlayer.Instance;
            if (Exists(music))
                music.PlayTrack(SwapSound);
        }
        shownKey = pendingKey;
        shownTier = pendingTier;
        shownRating = pendingRating;
    }

    public void TintSprites(int tier)
    {
        Color colour = TierBadge.IsKnownTier(tier) ? CarTierColour.TierColours[(eCarTier)tier] : Color.white;
        foreach (SpriteRoot sprite in tintSprites)
            if (sprite != null)
                sprite.SetColor(colour);
    }

    public void ClearContent()
    {
        hasContent = false;
    }

    private static float At(AnimationCurve curve, float t)
    {
        return curve != null ? curve.Evaluate(t) : 1f - Mathf.Clamp01(t);
    }

    private void PlaceTitle(Vector3 p)
    {
        if (title != null)
            title.transform.localPosition = p;
    }

    private void PlaceBadge(Vector3 p)
    {
        if (badgeObject != null)
            badgeObject.transform.localPosition = p;
    }

    // The position e of the way between a and b (e = 1 at a).
    private static Vector3 Mix(float e, Vector3 a, Vector3 b)
    {
        return e * a + (1f - e) * b;
    }

    public void Update()
    {
        Subscribe();
        if (state == Idle)
            return;
        Step(Time.deltaTime);
    }

    // One frame of the running animation.
    public void Step(float deltaTime)
    {
        clock += deltaTime;
        float p = clock / LeaveSeconds;
        float q = clock / EnterSeconds;
        switch (state)
        {
        case Leaving:
        {
            float e = At(leaveCurve, p);
            if (!badgeOnly)
                PlaceTitle(Mix(e, titleShownPos, titleHiddenPos));
            PlaceBadge(Mix(e, badgeShownPos, badgeHiddenPos));
            if (clock >= LeaveSeconds)
            {
                clock = 0f;
                state = Entering;
                Apply();
            }
            break;
        }
        case Entering:
        {
            float e = At(enterCurve, q);
            if (!badgeOnly)
                PlaceTitle(Mix(e, titleHiddenPos, titleShownPos));
            PlaceBadge(Mix(e, badgeHiddenPos, badgeShownPos));
            if (clock >= EnterSeconds)
            {
                clock = 0f;
                state = Idle;
                badgeOnly = false;
                Refresh();
            }
            break;
        }
        case TitleLeaving:
        {
            PlaceTitle(Mix(At(leaveCurve, p), titleShownPos, titleHiddenPos));
            if (clock >= LeaveSeconds)
            {
                clock = 0f;
                state = TitleEntering;
                Apply();
            }
            break;
        }
        case TitleEntering:
        {
            PlaceTitle(Mix(At(enterCurve, q), titleHiddenPos, titleShownPos));
            if (clock >= EnterSeconds)
            {
                clock = 0f;
                state = Idle;
                Refresh();
            }
            break;
        }
        }
    }
}
