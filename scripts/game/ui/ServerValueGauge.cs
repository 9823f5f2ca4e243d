using System.Collections.Generic;
using VantleEngine;

// The player's energy as one of three icons whose opacity follows the value; counts the display when the
// value changes, flashes a glow and a signed change label, spawns one token per unit spent and shows tips
// beside itself. Tapping its tip opens screen 34. The value is written under the icon, so the entries left read
// as a number.
public class ServerValueGauge : MonoBehaviour, IUIService
{
    public const float CountSeconds = 0.4f;
    public const float TipDelay = 0.2f;
    public const float PulseSeconds = 0.2f;
    public const float TokenStep = 0.04f;
    public const string GainFormat = "+{0}";
    public const string LossFormat = "-{0}";
    public const string FirstGlowClip = "GaugeGlow";
    public const string SecondGlowClip = "GaugeGlowSpent";
    public const string SpendSound = "UI_EnergySpend";
    public const string TipKey = "GAUGE_TIP";
    public const string FullTipKey = "GAUGE_FULL_TIP";
    public const float FullTipSeconds = 3f;
    // How long a change label without a change animation stays up.
    public const float ChangeSeconds = 1.5f;

    public static readonly float[] DefaultAlphas = { 0.35f, 0.45f, 0.5f, 0.55f, 0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.9f, 1f };

    public float[] alphaTable;
    public SpriteRoot normalIcon;
    public SpriteRoot lowIcon;
    public Component fullIcon;
    public Animation glowAnimation;
    public SpriteRoot glowSprite;
    public Animation changeAnimation;
    public SpriteText changeLabel;
    public GameObject tokenPrefabHigh;
    public GameObject tokenPrefabLow;
    public GameObject tokenParent;
    public Transform root;
    public GameUI.TipBubble tip;
    public List<GaugeToken> tokens;
    public Color glowColourNormal = Color.white;
    public Color glowColourLow = Color.red;
    public int lastValue;
    public bool counting;
    public float shownValue;
    public float countStart;
    public int countTarget;
    public float countClock;
    public bool tipPending;
    public float tipClock;
    public bool rebuildPending;
    public bool visible;
    public bool tappable;
    public bool effectsActive;
    public bool pulsing;
    public float pulseClock;
    // Kept out of the stored fields: the number under the icon (the child of this name under the root) and the
    // change label's own clock.
    public const string CountObjectName = "Gauge Count";
    [System.NonSerialized] public SpriteText countLabel;
    [System.NonSerialized] public float changeClock;
    // The tip is held off while the event list shows a locked tier (kept out of the stored fields).
    [System.NonSerialized] public bool tipHeldOff;
    private int m_CountShown = int.MinValue;

    private EnergyManager m_Subscribed;
    private System.Action m_Changing, m_Added, m_Spent;

    public ServerValueGauge()
    {
        alphaTable = (float[])DefaultAlphas.Clone();
        tokens = new List<GaugeToken>();
        tappable = true;
    }

    protected virtual int CurrentValue()
    {
        return EnergyManager.GetEnergy();
    }

    protected virtual int MaximumValue()
    {
        return EnergyManager.CatalogMax();
    }

    public virtual void OnScreenChanged(ScreenID id)
    {
        tip = null;
        tipHeldOff = false;
        // Leaving the list drops its tip still to come.
        tipPending = id == ScreenID.Screen02;
        tipClock = 0f;
    }

    public virtual void SetVisible(bool v)
    {
        visible = v;
        if (!v)
        {
            PruneTokens();
            if (changeLabel != null)
                changeLabel.Text = "";
            if (changeAnimation != null)
                changeAnimation.Stop();
        }
        bool wasActive = gameObject.active;
        gameObject.SetActiveRecursively(v);
        if (v)
        {
            lastValue = CurrentValue();
            ShowValue(true);
            if (changeLabel != null)
                changeLabel.gameObject.SetActiveRecursively(wasActive);
        }
    }

    public void Awake()
    {
        HideChangeLabel();
        if (countLabel == null && root != null)
        {
            Transform count = root.Find(CountObjectName);
            countLabel = count != null ? count.GetComponent(typeof(SpriteText)) as SpriteText : null;
        }
    }

    public void HideChangeLabel()
    {
        if (changeLabel != null)
            changeLabel.gameObject.SetActiveRecursively(false);
    }

    public void Start()
    {
        if (root != null)
        {
            Vector3 p = root.localPosition;
            root.localPosition = new Vector3(UIScale.GetUnitsPerScreenWidth() / 4f, p.y, p.z);
            SlideGroup.RegisterWithInstance(root.gameObject);
        }
        Subscribe(EnergyManager.Instance);
        lastValue = CurrentValue();
    }

    public void Subscribe(EnergyManager manager)
    {
        Unsubscribe();
        if (manager == null)
            return;
        m_Subscribed = manager;
        m_Changing = OnValueChanging;
        m_Added = OnValueAdded;
        m_Spent = OnValueSpent;
        manager.OnEnergyStatusChanged += m_Changing;
        manager.OnEnergyAdded += m_Added;
        manager.OnEnergySpent += m_Spent;
    }

    // The handlers come off when the gauge goes, so a later change of the value never reaches a destroyed
    // gauge.
    public void Unsubscribe()
    {
        if (m_Subscribed != null)
        {
            m_Subscribed.OnEnergyStatusChanged -= m_Changing;
            m_Subscribed.OnEnergyAdded -= m_Added;
            m_Subscribed.OnEnergySpent -= m_Spent;
        }
        m_Subscribed = null;
    }

    public void OnDestroy()
    {
        Unsubscribe();
        StopTokens();
    }

    private static bool CoverScreen(ScreenID id)
    {
        return id == ScreenID.Screen38 || id == ScreenID.Screen41;
    }

    // Which icon a value shows (0 low, 1 normal, 2 full) and with which alpha-table entry.
    public static int IconFor(float v, float[] table, out float alpha)
    {
        if (v > 10f)
        {
            alpha = 1f;
            return 2;
        }
        int i = Mathf.Max(0, Mathf.FloorToInt(v)), j = Mathf.Max(0, Mathf.CeilToInt(v));
        float f = Mathf.Clamp01(v - i);
        alpha = f * table[Mathf.Min(j, 10)] + (1f - f) * table[Mathf.Min(i, 10)];
        return v > 3f ? 1 : 0;
    }

    public void ShowValue(bool show)
    {
        int v = CurrentValue();
        shownValue = v;
        bool a = CoverScreen(UIOverlay.CurrentScreenID()) ? show : true;
        ShowIcon(v, a);
    }

    public void ShowValueBlend(float v)
    {
        shownValue = v;
        ShowIcon(v, true);
    }

    // The number under the icon: the value counted so far, rewritten only when it changes.
    public static int CountFor(float v)
    {
        return Mathf.Max(0, Mathf.RoundToInt(v));
    }

    private void ShowCount(float v)
    {
        if (countLabel == null)
            return;
        int n = CountFor(v);
        if (n == m_CountShown)
            return;
        m_CountShown = n;
        countLabel.Text = n.ToString(System.Globalization.CultureInfo.InvariantCulture);
    }

    private void ShowIcon(float v, bool active)
    {
        ShowCount(v);
        // The number goes with its icon where the cover screens hide it.
        if (countLabel != null && countLabel.gameObject.active != active)
            countLabel.gameObject.active = active;
        float alpha;
        int icon = IconFor(v, alphaTable, out alpha);
        if (fullIcon != null)
            fullIcon.gameObject.active = icon == 2 && active;
        if (normalIcon != null)
            normalIcon.gameObject.active = icon == 1 && active;
        if (lowIcon != null)
            lowIcon.gameObject.active = icon == 0 && active;
        SpriteRoot sprite = icon == 1 ? normalIcon : icon == 0 ? lowIcon : null;
        if (sprite != null)
            sprite.SetColor(new Color(1f, 1f, 1f, alpha));
    }

    public void OnValueChanging()
    {
        // The allowance raises this each second its countdown moves: a value that stays is no change, and the
        // tip stays tappable.
        if (!counting && CurrentValue() == shownValue)
            return;
        if (tip != null)
            tip.Hide();
        counting = true;
        countTarget = CurrentValue();
        countStart = shownValue;
        PlayGlow();
    }

    private void PlayGlowWith(int value, string clip)
    {
        if (glowSprite != null)
            glowSprite.SetColor(value > 3 ? glowColourNormal : glowColourLow);
        if (glowAnimation == null)
            return;
        glowAnimation.gameObject.SetActiveRecursively(true);
        glowAnimation.Rewind(clip);
        glowAnimation.Play(clip);
    }

    public void PlayGlow()
    {
        PlayGlowWith(CurrentValue(), FirstGlowClip);
    }

    public void PlayGlowCached()
    {
        PlayGlowWith(lastValue, SecondGlowClip);
    }

    public static string ChangeText(int d)
    {
        return string.Format(d > 0 ? GainFormat : LossFormat, Mathf.Abs(d));
    }

    public void ShowChange()
    {
        int now = CurrentValue();
        int d = now - lastValue;
        lastValue = now;
        if (d == 0 || !visible)
            return;
        if (changeAnimation != null)
            changeAnimation.gameObject.SetActiveRecursively(true);
        if (changeLabel != null)
        {
            changeLabel.gameObject.SetActiveRecursively(true);
            changeLabel.Text = ChangeText(d);
        }
        changeClock = 0f;
        if (changeAnimation != null)
        {
            changeAnimation.Rewind();
            changeAnimation.Play();
        }
    }

    private static bool DimmerShown()
    {
        UIOverlay overlay = UIServiceRegistry.Instance != null ? UIServiceRegistry.Instance.GetOverlay() : null;
        return overlay != null && overlay.dimmerState == 3;
    }

    public void OnValueAdded()
    {
        if (tip != null)
            tip.Hide();
        OnValueChanging();
        if (!DimmerShown())
        {
            if (CurrentValue() >= MaximumValue())
            {
                TipBubbleSpawner spawner =
                    UIServiceRegistry.Instance != null ? UIServiceRegistry.Instance.GetBubbleSpawner() : null;
                if (spawner != null)
                    spawner.ShowTimed(FullTipKey, false, 0f, FullTipSeconds, null);
            }
            ShowChange();
        }
        PlayGlow();
    }

    public void OnValueSpent()
    {
        counting = false;
        if (!CoverScreen(UIOverlay.CurrentScreenID()))
        {
            Sonority.AudioEventManager manager = Sonority.AudioEventManager.Instance;
            if (manager != null)
                manager.PostEventAction(SpendSound, Sonority.EventAction.Play, null, null);
            rebuildPending = true;
            PlayGlowCached();
        }
        else
        {
            lastValue = CurrentValue();
            RebuildTokens();
        }
    }

    // Unit position of the i-th token (from 1) of a spend from a value: never above 9.
    public static int TokenPosition(int fromValue, int i)
    {
        return Mathf.Min(fromValue - i, 9);
    }

    public void PruneTokens()
    {
        for (int i = tokens.Count - 1; i >= 0; --i)
            if (tokens[i] == null)
                tokens.RemoveAt(i);
    }

    public void DestroyTokens()
    {
        foreach (GaugeToken token in tokens)
            if (token != null)
                VantleEngine.Object.Destroy(token);
        tokens.Clear();
    }

    public void RebuildTokens()
    {
        counting = false;
        ShowValue(false);
        int n = Mathf.Abs(CurrentValue() - lastValue);
        PruneTokens();
        if (n > 0 && gameObject.active && !DimmerShown())
        {
            DestroyTokens();
            for (int i = 1; i <= n; ++i)
            {
                int p = TokenPosition(lastValue, i);
                GameObject prefab = p >= 3 ? tokenPrefabHigh : tokenPrefabLow;
                if (prefab == null)
                    continue;
                var o = (GameObject)VantleEngine.Object.Instantiate(prefab, Vector3.zero, Quaternion.identity);
                if (tokenParent != null)
                    o.transform.parent = tokenParent.transform;
                GaugeToken token = o.GetComponent(typeof(GaugeToken)) as GaugeToken;
                if (token == null)
                {
                    Debug.LogError("ServerValueGauge: the token prefab has no GaugeToken");
                    VantleEngine.Object.Destroy(o);
                    continue;
                }
                token.Place(new Vector3(p * TokenStep, 0f, 0f));
                tokens.Add(token);
            }
            if (tokens.Count > 0)
                tokens[0].Play();
            ShowChange();
        }
        else
            lastValue = CurrentValue();
    }

    public void AdvanceTokenChain()
    {
        bool go = false;
        foreach (GaugeToken token in tokens)
        {
            if (token == null)
                continue;
            if (go)
            {
                token.Play();
                return;
            }
            if (token.TryTriggerNext())
                go = true;
        }
    }

    public void StopTokens()
    {
        foreach (GaugeToken token in tokens)
            if (token != null)
                token.Stop();
    }

    public void Update()
    {
        Step(Time.deltaTime);
    }

    public void Step(float dt)
    {
        AdvanceTokenChain();
        if (rebuildPending && (glowAnimation == null || !glowAnimation.isPlaying))
        {
            RebuildTokens();
            rebuildPending = false;
        }
        if (tipPending)
        {
            tipClock += dt;
            // A list still sliding in takes no bubble: the tip waits for it to come to rest, and for the list to
            // be the current screen again (a panel over it may still be closing).
            if (tipClock >= TipDelay && SlideGroup.IsInstanceAtRest() && UIOverlay.CurrentScreenID() == ScreenID.Screen02)
            {
                tipPending = false;
                tipClock = 0f;
                TipBubbleSpawner spawner =
                    UIServiceRegistry.Instance != null ? UIServiceRegistry.Instance.GetBubbleSpawner() : null;
                if (spawner != null)
                    tip = spawner.ShowOnScreen(TipKey, false, 0f, ScreenID.Screen02, OnTipTapped);
            }
        }
        if (pulsing)
            UpdatePulse(dt);
        UpdateEffects(dt);
        if (counting)
        {
            countClock += dt;
            if (countClock < CountSeconds)
                ShowValueBlend(countStart + countClock / CountSeconds * (countTarget - countStart));
            else
            {
                counting = false;
                countClock = 0f;
                ShowValue(false);
            }
        }
    }

    public void UpdatePulse(float dt)
    {
        pulseClock += dt;
        if (pulseClock < PulseSeconds)
            return;
        pulsing = false;
        if (root != null)
            root.localScale = Vector3.one;
    }

    public void UpdateEffects()
    {
        UpdateEffects(0f);
    }

    public void UpdateEffects(float dt)
    {
        bool glowPlays = glowAnimation != null && glowAnimation.isPlaying;
        bool changePlays = changeAnimation != null && changeAnimation.isPlaying;
        if (glowPlays || changePlays)
        {
            effectsActive = true;
            if (glowSprite != null)
                glowSprite.SetColor(glowSprite.color);
            if (changeLabel != null)
                changeLabel.SetColor(changeLabel.color);
        }
        else if (effectsActive)
        {
            effectsActive = false;
            if (glowAnimation != null)
                glowAnimation.gameObject.SetActiveRecursively(false);
            if (changeAnimation != null)
                changeAnimation.Stop();
            if (changeLabel != null)
                changeLabel.gameObject.SetActiveRecursively(false);
        }
        else if (changeAnimation == null && changeLabel != null && changeLabel.gameObject.active)
        {
            // No animation takes the label off: it goes after its own time.
            changeClock += dt;
            if (changeClock >= ChangeSeconds)
                changeLabel.gameObject.SetActiveRecursively(false);
        }
    }

    // A locked tier's page holds its lock and texts where the tip hangs: the tip goes while such a page is shown
    // and comes again once an open tier is back.
    public void ShowTipOnTier(bool open)
    {
        if (!open)
        {
            tipPending = false;
            if (tip != null)
                tip.Hide();
            tip = null;
            tipHeldOff = true;
        }
        else if (tipHeldOff)
        {
            tipHeldOff = false;
            tipPending = true;
            tipClock = 0f;
        }
    }

    public void OnTipTapped()
    {
        if (!tappable || !InputLock.TryLock("ServerValueGauge.Tip"))
        {
            Debug.Log("ServerValueGauge: the tip's tap was refused (" + (tappable ? "input locked" : "not tappable") + ")");
            return;
        }
        if (root != null)
            root.localScale = new Vector3(0.95f, 0.95f, 1f);
        pulsing = true;
        pulseClock = 0f;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator == null)
            return;
        if (navigator.IsInStack(ScreenID.Screen34))
            navigator.PopToScreen(ScreenID.Screen34);
        else
            navigator.PushScreen(ScreenID.Screen34);
    }
}

// One spawned token of a spend: plays its animation, lets the next token start 0.06 s after it, and destroys
// its own object once the animation has run.
public class GaugeToken : MonoBehaviour
{
    public const float ChainDelay = 0.06f;
    public const string ColourProperty = "_Color";

    public Animation tokenAnimation;
    public List<SpriteRoot> sprites = new List<SpriteRoot>();
    public bool wasAnimating;
    public float clock;
    public bool triggeredNext;

    public void Place(Vector3 localPosition)
    {
        transform.localPosition = localPosition;
        if (tokenAnimation != null)
        {
            tokenAnimation.Rewind();
            tokenAnimation.Stop();
        }
    }

    public void Play()
    {
        if (tokenAnimation != null)
            tokenAnimation.Play();
        triggeredNext = false;
    }

    public bool TryTriggerNext()
    {
        if (triggeredNext || clock < ChainDelay)
            return false;
        triggeredNext = true;
        return true;
    }

    public void Stop()
    {
        foreach (SpriteRoot sprite in sprites)
            if (sprite != null)
                sprite.Hide(true);
        if (tokenAnimation != null)
            tokenAnimation.Stop();
        triggeredNext = true;
        gameObject.SetActiveRecursively(false);
    }

    public void Awake()
    {
        ClearTriggered();
    }

    public void ClearTriggered()
    {
        triggeredNext = false;
    }

    public void Update()
    {
        Step(Time.deltaTime);
    }

    public void Step(float dt)
    {
        if (tokenAnimation != null && tokenAnimation.isPlaying)
        {
            clock += dt;
            wasAnimating = true;
            foreach (SpriteRoot sprite in sprites)
                if (sprite != null && sprite.renderer != null && sprite.renderer.material != null)
                    sprite.renderer.material.SetColor(ColourProperty, sprite.color);
        }
        else if (wasAnimating)
            VantleEngine.Object.Destroy(gameObject);
    }
}
