using VantleEngine;

// Fade steps of the race-event presentation; every alpha is written as the colour (1, 1, 1, alpha).

public class FadeCaptionInStep : EffectStep
{
    public string text;
    public float delay, duration;

    public FadeCaptionInStep(RaceEventPresentation panel, string text, float delay, float duration) : base(panel)
    {
        this.text = text;
        this.delay = delay;
        this.duration = duration;
    }

    public override void Begin()
    {
        target.caption.gameObject.active = true;
        target.caption.SetColor(White(0f));
        target.caption.SetText(text);
    }

    public override bool Advance()
    {
        base.Advance();
        if (elapsed > delay)
            target.caption.SetColor(White(Clamp01((elapsed - delay) / duration)));
        return elapsed > delay + duration;
    }
}

public class FadeCaptionOutStep : EffectStep
{
    public float delay, duration;

    public FadeCaptionOutStep(RaceEventPresentation panel, float delay, float duration) : base(panel)
    {
        this.delay = delay;
        this.duration = duration;
    }

    public override bool Advance()
    {
        base.Advance();
        if (elapsed > delay)
            target.caption.SetColor(White(Clamp01(1f - (elapsed - delay) / duration)));
        if (elapsed > delay + duration)
        {
            target.caption.gameObject.active = false;
            return true;
        }
        return false;
    }
}

// The message of a card's frame fades: its text and the tab it is written on.
public class FadeRowCardOutStep : EffectStep
{
    public const float Duration = 0.4f;

    public int row;

    public FadeRowCardOutStep(RaceEventPresentation panel, int row) : base(panel)
    {
        this.row = row;
    }

    public override bool Advance()
    {
        base.Advance();
        float a = 1f - Clamp01(elapsed / Duration);
        Frame(row).SetTextAlpha(a);
        Frame(row).SetAccentAlpha(a);
        return elapsed > Duration;
    }
}

// The message and the whole frame of a card fade.
public class FadeRowCardAndLastElementStep : EffectStep
{
    public const float Duration = 0.4f;

    public int row;

    public FadeRowCardAndLastElementStep(RaceEventPresentation panel, int row) : base(panel)
    {
        this.row = row;
    }

    public override bool Advance()
    {
        base.Advance();
        float x = elapsed / Duration;
        float a = 1f - Clamp01(x);
        Frame(row).SetAccentAlpha(a);
        Frame(row).SetTextAlpha(a);
        Card(row).SetItemAlpha(GameScreens.EventCard.ItemCount, a);
        return x > 1f;
    }
}

public class FadeRowValueOutStep : EffectStep
{
    public int row;
    public float duration;

    public FadeRowValueOutStep(RaceEventPresentation panel, int row, float duration) : base(panel)
    {
        this.row = row;
        this.duration = duration;
    }

    public override bool Advance()
    {
        base.Advance();
        Card(row).SetCaptionAlpha(Clamp01(1f - elapsed / duration));
        return elapsed > duration;
    }
}

// The card's header fades in; x is not clamped, so the last frame writes an alpha a little above 1.
public class FadeRowTextsInStep : EffectStep
{
    public const float Duration = 0.5f;

    public int row;

    public FadeRowTextsInStep(RaceEventPresentation panel, int row) : base(panel)
    {
        this.row = row;
    }

    protected virtual float Alpha(float x)
    {
        return x;
    }

    public override bool Advance()
    {
        base.Advance();
        float x = elapsed / Duration;
        Card(row).SetHeaderAlpha(Alpha(x));
        return x >= 1f;
    }
}

public class FadeRowTextsOutStep : FadeRowTextsInStep
{
    public FadeRowTextsOutStep(RaceEventPresentation panel, int row) : base(panel, row)
    {
    }

    protected override float Alpha(float x)
    {
        return 1f - x;
    }
}

// The five items of a card fade in one after another; the first frame's time is discarded.
public class StaggeredElementFadeInStep : EffectStep
{
    public const float Duration = 0.6f, Stagger = 0.15f;

    public int row;
    public bool restart;

    public StaggeredElementFadeInStep(RaceEventPresentation panel, int row) : base(panel)
    {
        this.row = row;
    }

    public override void Begin()
    {
        Card(row).SetAllItemsAlpha(0f);
        restart = true;
    }

    public override bool Advance()
    {
        base.Advance();
        if (restart)
        {
            elapsed = 0f;
            restart = false;
        }
        bool done = true;
        for (int i = 0; i <= GameScreens.EventCard.ItemCount; i++)
        {
            float x = elapsed / Duration - i * Stagger;
            Card(row).SetItemAlpha(i, Clamp01(x));
            done &= x >= 1f;
        }
        return done;
    }
}

// Items 0-3 of a card but the kept one (-1 keeps none) fade out one after another and are then hidden.
public class StaggeredElementFadeOutStep : EffectStep
{
    public const float DefaultDuration = 0.6f, DefaultStagger = 0.08f;

    public int row, skipped;
    public float duration, stagger;

    public StaggeredElementFadeOutStep(RaceEventPresentation panel, int row, int skipped)
        : this(panel, row, skipped, DefaultDuration, DefaultStagger)
    {
    }

    public StaggeredElementFadeOutStep(RaceEventPresentation panel, int row, int skipped, float duration,
                                       float stagger) : base(panel)
    {
        this.row = row;
        this.skipped = skipped;
        this.duration = duration;
        this.stagger = stagger;
    }

    public override bool Advance()
    {
        base.Advance();
        bool done = true;
        for (int i = 0; i < GameScreens.EventCard.ItemCount; i++)
        {
            if (i == skipped)
                continue;
            float x = 1f - elapsed / duration + (4 - i) * stagger;
            Card(row).SetItemAlpha(i, Clamp01(x));
            done &= x <= 0f;
        }
        return done;
    }

    public override void End()
    {
        for (int i = 0; i < GameScreens.EventCard.ItemCount; i++)
            if (i != skipped)
                Card(row).SetItemVisible(i, false);
    }
}

// All five items of a card fade out one after another; done once item 0, the last, is out.
public class StaggeredFadeOutStep : EffectStep
{
    public const float Duration = 0.6f, Stagger = 0.15f;

    public int row;

    public StaggeredFadeOutStep(RaceEventPresentation panel, int row) : base(panel)
    {
        this.row = row;
    }

    public override bool Advance()
    {
        base.Advance();
        bool done = true;
        for (int i = 0; i <= GameScreens.EventCard.ItemCount; i++)
        {
            float x = Clamp01(elapsed / Duration + i * Stagger);
            Card(row).SetItemAlpha(i, 1f - x);
            done &= x >= 1f;
        }
        return done;
    }
}

public class FadeRowBadgeOutStep : EffectStep
{
    public const float DefaultDuration = 2.5f;

    public int row;
    public float duration;

    public FadeRowBadgeOutStep(RaceEventPresentation panel, int row) : this(panel, row, DefaultDuration)
    {
    }

    public FadeRowBadgeOutStep(RaceEventPresentation panel, int row, float duration) : base(panel)
    {
        this.row = row;
        this.duration = duration;
    }

    public override bool Advance()
    {
        base.Advance();
        float x = elapsed / duration;
        GameObject badge = target.GetBadge(row);
        if (badge != null)
        {
            var sprite = (SpriteRoot)badge.GetComponent(typeof(SpriteRoot));
            if (sprite != null)
                sprite.SetColor(White(1f - Clamp01(x)));
        }
        return x >= 1f;
    }
}

// The tip bubble's fades: the frame and its background, and the picture.
public abstract class TipBubbleFadeStep : EffectStep
{
    public float duration;

    protected TipBubbleFadeStep(RaceEventPresentation panel, float duration) : base(panel)
    {
        this.duration = duration;
    }

    protected abstract void Apply(GameScreens.TipBubble bubble, float a);

    public override bool Advance()
    {
        base.Advance();
        float x = elapsed / duration;
        GameScreens.TipBubble bubble = target.GetTipBubble();
        if (bubble != null)
            Apply(bubble, Clamp01(x));
        return x >= 1f;
    }
}

public class FadePictureCardInStep : TipBubbleFadeStep
{
    public FadePictureCardInStep(RaceEventPresentation panel, float duration) : base(panel, duration)
    {
    }

    protected override void Apply(GameScreens.TipBubble bubble, float a)
    {
        bubble.SetFrameAlpha(a, 0f);
        bubble.SetPictureAlpha(a);
    }
}

public class FadePictureCardOutStep : TipBubbleFadeStep
{
    public FadePictureCardOutStep(RaceEventPresentation panel, float duration) : base(panel, duration)
    {
    }

    protected override void Apply(GameScreens.TipBubble bubble, float a)
    {
        bubble.SetFrameAlpha(1f, 1f);
        bubble.SetPictureAlpha(1f - a);
    }
}

public class FadePictureCardPartsOutStep : TipBubbleFadeStep
{
    public FadePictureCardPartsOutStep(RaceEventPresentation panel, float duration) : base(panel, duration)
    {
    }

    protected override void Apply(GameScreens.TipBubble bubble, float a)
    {
        bubble.SetFrameAlpha(1f - a, 1f - a);
    }
}

// The tip bubble's message fades: its text and its tab.
public class FadePictureCardTextOutStep : EffectStep
{
    public const float Duration = 0.4f;

    public FadePictureCardTextOutStep(RaceEventPresentation panel) : base(panel)
    {
    }

    public override bool Advance()
    {
        base.Advance();
        float a = 1f - Clamp01(elapsed / Duration);
        GameScreens.TipBubble bubble = target.GetTipBubble();
        if (bubble != null && bubble.frame != null)
        {
            bubble.frame.SetTextAlpha(a);
            bubble.frame.SetAccentAlpha(a);
        }
        return elapsed > Duration;
    }
}
