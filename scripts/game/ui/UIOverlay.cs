using System.Collections.Generic;
using VantleEngine;

// The menu layer above every screen: a screen-wide bar with the back button, the home action, a full-width
// dimmer that fades along a curve, and an idle hint. Dimmer states: 0 hidden, 1 fading in, 2 fading out,
// 3 shown.
public class UIOverlay : MonoBehaviour, IUIService
{
    public const string BackLabelKey = "UI_BACK";
    public const string HomeLockName = "UIOverlay.Home";
    public const float IdleHintSeconds = 10f;
    public const int BackSound = 2;

    public StyledButtonSpawner backButton;
    public SpriteRoot barSprite;
    public SpriteRoot dimmerSprite;
    public Component dimmerContent;
    public AnimationCurve dimmerCurve;
    public List<GameObject> slideObjects = new List<GameObject>();
    public Behaviour idleHint;
    public bool homeEnabled = true;
    public float idleClock;
    public int dimmerState;
    public float dimmerDuration = 1f;
    public float dimmerClock;

    public virtual void OnScreenChanged(ScreenID id)
    {
        if (ScreenShowsBackButton(id))
            ShowBackButton();
        else
            HideBackButton();
    }

    public virtual void SetVisible(bool visible)
    {
        if (barSprite != null)
            barSprite.gameObject.active = visible;
        if (idleHint != null)
            idleHint.gameObject.SetActiveRecursively(visible);
        if (visible && ScreenShowsBackButton(CurrentScreenID()))
            ShowBackButton();
        else
            HideBackButton();
    }

    // The header bar with its back button, hidden for a snapshot and shown again after it.
    public void HideHeader()
    {
        SetVisible(false);
    }

    public void ShowHeader()
    {
        SetVisible(true);
    }

    public void Awake()
    {
        FitToScreenWidth(barSprite);
        FitToScreenWidth(dimmerSprite);
    }

    private static void FitToScreenWidth(SpriteRoot sprite)
    {
        if (sprite == null)
            return;
        sprite.SetSize(UIScale.PixelsToUnits(Screen.width), sprite.height);
        AnimatedSprite animated = sprite as AnimatedSprite;
        if (animated != null)
            animated.SetPixelDimensions(new Vector2(Screen.width, (int)animated.pixelDimensions.y));
    }

    public void Start()
    {
        RefreshBackLabel();
        FadeDimmer(false);
        if (SlideGroup.Instance != null)
            foreach (GameObject o in slideObjects)
                SlideGroup.Instance.Register(o);
    }

    public void RefreshBackLabel()
    {
        if (LocalisationManager.IsLoaded && backButton != null)
            backButton.SetText(BackLabelKey, false, true);
    }

    public static ScreenID CurrentScreenID()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        return navigator != null ? navigator.GetCurrentScreenID() : ScreenID.None;
    }

    public static bool ScreenShowsBackButton(ScreenID id)
    {
        switch ((int)id)
        {
        case 26:
        case 27:
        case 28:
        case 35:
        case 36:
        case 38:
        case 40:
        case 41:
        case 44:
        case 46:
            return false;
        case 39:
            return !CurrentRace.modeFlag;
        default:
            return true;
        }
    }

    public ButtonWidget BackControl()
    {
        return backButton != null ? backButton.buttonPart : null;
    }

    public void ShowBackButton()
    {
        if (backButton == null)
            return;
        ButtonWidget control = BackControl();
        if (control == null)
        {
            backButton.target = this;
            backButton.method = "OnBackPressed";
            backButton.Build();
            // Built from a shared prefab: drawn on the bar's layer.
            MenuLayers.ToUILayer(backButton.gameObject);
            backButton.SetText(BackLabelKey, false, true);
            control = BackControl();
            if (control == null)
                return;
        }
        else
        {
            // Made before the texts were loaded, it is labelled once they are.
            RefreshBackLabel();
        }
        // Under a pop-up it stays disabled: the pop-up's dismissal enables it.
        control.SetState(PopupManager.PopupOnScreen ? 2 : 0);
        control.SetShown(true);
    }

    public void HideBackButton()
    {
        SetBackControl(2, false);
    }

    public void BlockBackButton()
    {
        SetBackControl(2, true);
    }

    public void EnableBackButton()
    {
        SetBackControl(0, true);
    }

    private void SetBackControl(int state, bool shown)
    {
        ButtonWidget control = BackControl();
        if (control == null)
            return;
        control.SetState(state);
        control.SetShown(shown);
    }

    public bool IsBackButtonShown()
    {
        ButtonWidget control = BackControl();
        return control != null && control.gameObject.active;
    }

    public void OnBackPressed()
    {
        if (!ScreenShowsBackButton(CurrentScreenID()))
            return;
        if (MusicPlayer.Instance != null)
            MusicPlayer.Instance.PlayTrack(BackSound);
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        UIComponent current = navigator != null ? navigator.GetCurrentScreen() : null;
        if (current != null)
            current.OnBack();
    }

    // What the home action does on a screen: 0 nothing, 1 leave the race for home, 2 move home to the top.
    public static int HomeActionFor(ScreenID id)
    {
        switch ((int)id)
        {
        case 12:
        case 29:
        case 38:
            return 0;
        case 39:
        case 40:
            return 1;
        default:
            return 2;
        }
    }

    public void OnHomePressed()
    {
        if (!homeEnabled || !InputLock.TryLock(HomeLockName))
            return;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        UIComponent current = navigator != null ? navigator.GetCurrentScreen() : null;
        if (current == null)
            return;
        switch (HomeActionFor(current.GetID()))
        {
        case 1:
            MenuSceneStart.SetPendingScreen(ScreenID.Screen29);
            if (RaceController.Instance != null)
                RaceController.Instance.LeaveRace();
            break;
        case 2:
            navigator.MoveToTop(ScreenID.Screen29);
            break;
        }
    }

    private static ServerValueGauge Gauge()
    {
        return UIServiceRegistry.Instance != null ? UIServiceRegistry.Instance.GetGauge() : null;
    }

    public void DisableHome()
    {
        ButtonWidget control = BackControl();
        if (control != null)
            control.SetState(2);
        ServerValueGauge gauge = Gauge();
        if (gauge != null)
            gauge.tappable = false;
        homeEnabled = false;
    }

    public void EnableHome()
    {
        ServerValueGauge gauge = Gauge();
        if (gauge != null)
            gauge.tappable = true;
        homeEnabled = true;
    }

    public void FadeDimmer(bool show)
    {
        if (show)
        {
            if (dimmerState != 0)
                return;
            dimmerClock = 0f;
            dimmerState = 1;
            SetDimmerObjects(true);
        }
        else
        {
            dimmerClock = dimmerDuration;
            dimmerState = 2;
        }
    }

    public void SetDimmer(bool shown)
    {
        dimmerState = shown ? 3 : 0;
        SetDimmerObjects(shown);
    }

    public void SetDimmerContentActive(bool on)
    {
        if (dimmerContent != null)
            dimmerContent.gameObject.SetActiveRecursively(on);
    }

    public void SyncDimmerContent()
    {
        SetDimmerContentActive(dimmerState == 3);
    }

    private void SetDimmerObjects(bool on)
    {
        if (dimmerSprite != null)
            dimmerSprite.gameObject.SetActiveRecursively(on);
        SetDimmerContentActive(on);
    }

    public void ShowBanner(string key)
    {
        CarBanner banner = UIServiceRegistry.Instance != null ? UIServiceRegistry.Instance.GetCarBanner() : null;
        if (banner != null)
            banner.ShowKey(key);
    }

    public float GetBarWidth()
    {
        return barSprite != null ? barSprite.width : 0f;
    }

    // The header's height in world units: what the screens keep clear under the bar.
    public float GetBarHeight()
    {
        return barSprite != null ? barSprite.height : 0f;
    }

    // How far a pop-up's frame is lowered to sit below the header.
    public float GetHeaderOffset()
    {
        return Mathf.Max(0f, GetBarHeight() - 0.04f);
    }

    // The header's offset while the menus' top band rests on screen, else 0. The bar's height, not its width:
    // the width is the screen's, which would put what is lowered by it below the screen.
    public float GetContentOffset()
    {
        float factor = SlideGroup.Instance != null ? SlideGroup.Instance.GetRestFactor() : 0f;
        return factor * GetHeaderOffset();
    }

    public void OnDestroy()
    {
        backButton = null;
        idleHint = null;
        barSprite = null;
    }

    public void Update()
    {
        Step(Time.deltaTime);
    }

    // One frame of the idle hint and the dimmer; answers the dimmer's alpha when it was written.
    public void Step(float dt)
    {
        if (dimmerState == 0 && idleHint != null && idleHint.enabled)
        {
            idleClock += dt;
            if (idleClock > IdleHintSeconds)
            {
                Animation hint = idleHint.GetComponent(typeof(Animation)) as Animation;
                if (hint != null)
                    hint.Play();
                idleClock = 0f;
            }
        }
        float t;
        if (!StepDimmer(ref dimmerState, ref dimmerClock, dimmerDuration, dt, out t))
            return;
        if (dimmerState == 0)
            SetDimmerObjects(false);
        if (dimmerSprite != null)
            dimmerSprite.SetColor(new Color(1f, 1f, 1f, dimmerCurve != null ? dimmerCurve.Evaluate(t) : t));
    }

    // The dimmer's clock for one frame: false in states 0 and 3 (nothing to write), else the new state and the
    // normalised time to evaluate the curve at.
    public static bool StepDimmer(ref int state, ref float clock, float duration, float dt, out float t)
    {
        t = 0f;
        if (state == 0 || state == 3)
            return false;
        clock += state == 1 ? dt : -dt;
        t = duration > 0f ? clock / duration : (state == 1 ? 1f : 0f);
        if (t >= 1f && state == 1)
        {
            t = 1f;
            state = 3;
        }
        if (t <= 0f)
        {
            t = 0f;
            state = 0;
        }
        return true;
    }

    // The car title shown over the showroom while a car is looked at in detail: the key of its display name,
    // drawn by the overlay's "Car Title" text when it has one.
    [System.NonSerialized] public string carTitleKey = "";
    [System.NonSerialized] public bool carTitleVisible;

    public void SetCarTitle(string key)
    {
        carTitleKey = key ?? "";
        SpriteText title = CarTitleText();
        if (title != null)
            title.Text = LocalisationManager.GetString(carTitleKey).ToUpper();
    }

    public void SetCarTitleVisible(bool visible)
    {
        carTitleVisible = visible;
        SpriteText title = CarTitleText();
        if (title != null)
            title.gameObject.active = visible;
    }

    private SpriteText CarTitleText()
    {
        Transform child = transform.Find("Car Title");
        return child != null ? child.GetComponent(typeof(SpriteText)) as SpriteText : null;
    }
}
