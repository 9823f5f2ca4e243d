using System.Collections.Generic;
using VantleEngine;

// The player's two balances in the menus. A change counts from the old value to the new one in a time that
// grows with the logarithm of the difference; a drop plays a change animation with the amount taken off, a
// gain lights a glow at the left edge of the number.
public class CurrencyBar : MonoBehaviour, IUIService
{
    public const string DropClip = "CurrencyDrop";
    public const string ColourProperty = "_Color";

    public SpriteText primaryText;
    public SpriteText secondaryText;
    public Animation primaryChangeAnim;
    public SpriteText primaryChangeText;
    public Animation secondaryChangeAnim;
    public SpriteText secondaryChangeText;
    public List<SpriteRoot> tintSprites = new List<SpriteRoot>();
    public SpriteRoot secondaryGlow;
    public SpriteRoot primaryGlow;
    public bool secondaryGlowOn;
    public bool primaryGlowOn;
    public int lastPrimary = -1;
    public int lastSecondary = -1;
    public bool followPrimary = true;
    public bool followSecondary = true;
    public int primaryPrev = -1;
    public int secondaryPrev = -1;
    public int primaryTarget = -1;
    public int secondaryTarget = -1;
    public int primaryShown = -1;
    public int secondaryShown = -1;
    public bool animPlaying;
    public bool primaryCounting;
    public float primaryClock;
    public float primaryDuration;
    public int primaryFrom;
    public bool secondaryCounting;
    public float secondaryClock;
    public float secondaryDuration;
    public int secondaryFrom;

    public virtual void OnScreenChanged(ScreenID id)
    {
    }

    public virtual void SetVisible(bool visible)
    {
        gameObject.SetActiveRecursively(visible);
        ChangeObjectsOff();
    }

    private void ChangeObjectsOff()
    {
        if (primaryChangeAnim != null)
            primaryChangeAnim.gameObject.SetActiveRecursively(false);
        if (secondaryChangeAnim != null)
            secondaryChangeAnim.gameObject.SetActiveRecursively(false);
    }

    public void SetPrimaryFrozen(bool frozen)
    {
        followPrimary = !frozen;
    }

    public void SetSecondaryFrozen(bool frozen)
    {
        followSecondary = !frozen;
    }

    public void SetValues(int primary, int secondary)
    {
        primaryTarget = primary;
        secondaryTarget = secondary;
        if (primaryPrev >= 0)
            return;
        primaryShown = primaryPrev = primary;
        secondaryShown = secondaryPrev = secondary;
        WriteText(primaryText, UIUtils.FormatCloseBrace(primary));
        WriteText(secondaryText, UIUtils.FormatOpenBrace(secondary));
    }

    private static void WriteText(SpriteText text, string s)
    {
        if (text != null)
            text.Text = s;
    }

    public Vector3 GetPrimaryPosition()
    {
        return primaryText != null ? primaryText.transform.position : Vector3.zero;
    }

    public Vector3 GetSecondaryPosition()
    {
        return secondaryText != null ? secondaryText.transform.position : Vector3.zero;
    }

    public void SetHeight(float y)
    {
        Vector3 p = transform.localPosition;
        transform.localPosition = new Vector3(p.x, y, p.z);
    }

    public bool IsVisible()
    {
        return gameObject.active;
    }

    public void Start()
    {
        SlideGroup.RegisterWithInstance(gameObject);
    }

    public void OnEnable()
    {
        ChangeObjectsOff();
        Update();
    }

    public void OnDestroy()
    {
        primaryText = null;
        secondaryText = null;
    }

    // Seconds a count of this difference takes: 0.3 s per decade, 0.3 s for a difference of 1.
    public static float CountDuration(int difference)
    {
        return (Mathf.Log10(Mathf.Abs(difference)) + 1f) * 0.3f;
    }

    public static int CountedValue(int from, int target, float clock, float duration)
    {
        float t = clock / duration;
        return (int)(target * t + from * (1f - t));
    }

    // The profile's two balances; false while there is no profile.
    protected virtual bool ReadBalances(out int primary, out int secondary)
    {
        PlayerProfile profile = PlayerProfileManager.Instance != null ? PlayerProfileManager.Instance.Current : null;
        primary = profile != null ? profile.GetPrimaryCurrencyBalance() : 0;
        secondary = profile != null ? profile.GetSecondaryCurrencyBalance() : 0;
        return profile != null;
    }

    public void Update()
    {
        int primary, secondary;
        if (!ReadBalances(out primary, out secondary))
            return;
        int p = followPrimary ? primary : lastPrimary;
        int s = followSecondary ? secondary : lastSecondary;
        if (p != lastPrimary || s != lastSecondary)
        {
            lastPrimary = p;
            lastSecondary = s;
            SetValues(p, s);
        }
        float dt = Time.deltaTime;
        SyncAnimColours();
        Count(dt, true);
        Count(dt, false);
        FadeGlows(dt);
    }

    private static bool Playing(Animation a)
    {
        return a != null && a.isPlaying;
    }

    public void SyncAnimColours()
    {
        if (Playing(primaryChangeAnim) || Playing(secondaryChangeAnim))
        {
            animPlaying = true;
            foreach (SpriteRoot sprite in tintSprites)
                if (sprite != null)
                    TintMaterial(sprite.renderer, sprite.color);
            if (primaryChangeText != null)
                TintMaterial(primaryChangeText.renderer, primaryChangeText.color);
            if (secondaryChangeText != null)
                TintMaterial(secondaryChangeText.renderer, secondaryChangeText.color);
        }
        else if (animPlaying)
        {
            animPlaying = false;
            ChangeObjectsOff();
        }
    }

    private static void TintMaterial(Renderer r, Color c)
    {
        if (r != null && r.material != null)
            r.material.SetColor(ColourProperty, c);
    }

    public void Count(float dt, bool primary)
    {
        if (primary)
            Count(dt, ref primaryCounting, ref primaryClock, ref primaryDuration, ref primaryFrom, ref primaryShown,
                  ref primaryPrev, primaryTarget, ref primaryGlowOn, primaryText, primaryChangeAnim, primaryChangeText,
                  primaryGlow, true);
        else
            Count(dt, ref secondaryCounting, ref secondaryClock, ref secondaryDuration, ref secondaryFrom,
                  ref secondaryShown, ref secondaryPrev, secondaryTarget, ref secondaryGlowOn, secondaryText,
                  secondaryChangeAnim, secondaryChangeText, secondaryGlow, false);
    }

    private static string Format(int value, bool primary)
    {
        return primary ? UIUtils.FormatCloseBrace(value) : UIUtils.FormatOpenBrace(value);
    }

    private static void Count(float dt, ref bool counting, ref float clock, ref float duration, ref int from,
                              ref int shown, ref int prev, int target, ref bool glowOn, SpriteText text,
                              Animation changeAnim, SpriteText changeText, SpriteRoot glow, bool primary)
    {
        if (counting)
        {
            clock += dt;
            if (clock < duration)
                shown = CountedValue(from, target, clock, duration);
            else
            {
                shown = target;
                counting = false;
                glowOn = false;
            }
            WriteText(text, Format(shown, primary));
        }
        if (target == prev)
            return;
        counting = true;
        clock = 0f;
        duration = CountDuration(shown - target);
        from = shown;
        if (target < prev)
        {
            if (changeAnim != null)
            {
                changeAnim.gameObject.SetActiveRecursively(true);
                changeAnim.Rewind();
                changeAnim.Play(DropClip, PlayMode.StopAll);
            }
            if (changeText != null)
            {
                changeText.Text = Format(prev - target, primary);
                changeText.SetColor(Color.white);
            }
        }
        else
        {
            glowOn = true;
            if (glow != null && text != null)
            {
                Vector3 g = glow.transform.localPosition;
                glow.transform.localPosition =
                    new Vector3(text.transform.localPosition.x - text.TotalWidth / 2f, g.y, g.z);
            }
        }
        prev = target;
    }

    public void FadeGlows(float dt)
    {
        FadeGlow(primaryGlow, primaryGlowOn, dt);
        FadeGlow(secondaryGlow, secondaryGlowOn, dt);
    }

    private static void FadeGlow(SpriteRoot glow, bool on, float dt)
    {
        if (glow == null)
            return;
        Color c = glow.color;
        float a = on ? Mathf.Min(1f, c.a + dt) : Mathf.Max(0f, c.a - dt);
        if (on)
            glow.gameObject.active = true;
        else if (a <= 0f)
            glow.gameObject.active = false;
        if (a != c.a)
            glow.SetColor(new Color(c.r, c.g, c.b, a));
    }
}
