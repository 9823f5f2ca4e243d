using VantleEngine;

// Row movement and scrolling steps of the race-event presentation; positions are world positions, their offsets
// beside the anchors taken at the cards' scale (target.Scaled).

// A card's item back moves beside the first anchor and its message frame beside the second.
public class SlideSubElementStep : EffectStep
{
    public const float Delay = 0.2f, Duration = 0.6f;

    public int row, element;
    public Vector3 start1, end1, start2, end2;

    public SlideSubElementStep(RaceEventPresentation panel, int row, int element) : base(panel)
    {
        this.row = row;
        this.element = element;
    }

    public override void Begin()
    {
        start1 = Card(row).GetBack(element).transform.position;
        Vector3 e1 = target.GetFirstAnchor().position + target.Scaled(0.6f, 0f, -0.2f);
        end1 = Round(new Vector3(e1.x, start1.y, e1.z));
        start2 = Card(row).GetFrameObject().transform.position;
        end2 = Round(target.GetSecondAnchor().position - target.Scaled(0.88f, 0f, 0f));
    }

    public override bool Advance()
    {
        base.Advance();
        if (elapsed < Delay)
            return false;
        float t = elapsed / Duration - Delay;
        float v = CurveB(Clamp01(t));
        Card(row).GetBack(element).transform.position = Blend(start1, end1, v);
        Card(row).GetFrameObject().transform.position = Blend(start2, end2, v);
        return t > 1f;
    }
}

// The message frames of one or two cards move to the two anchors over one second after the delay.
public class SlideRowsStep : EffectStep
{
    public const float DefaultDelay = 0.8f;

    public int firstRow, secondRow;
    public float delay;
    public Vector3 start1, end1, start2, end2;

    public SlideRowsStep(RaceEventPresentation panel, int firstRow, int secondRow)
        : this(panel, firstRow, secondRow, DefaultDelay)
    {
    }

    public SlideRowsStep(RaceEventPresentation panel, int firstRow, int secondRow, float delay) : base(panel)
    {
        this.firstRow = firstRow;
        this.secondRow = secondRow;
        this.delay = delay;
    }

    public override void Begin()
    {
        start1 = Card(firstRow).GetFrameObject().transform.position;
        end1 = Round(target.GetFirstAnchor().position + target.Scaled(0.8f, -0.04f, 0f));
        end2 = Round(target.GetSecondAnchor().position + target.Scaled(-0.88f, -0.04f, 0f));
        if (secondRow >= 0)
        {
            start2 = Card(secondRow).GetFrameObject().transform.position;
            // A pair stands apart as far as its frames are drawn larger, about the pair's middle: frames at the
            // cards' scale would overlap at the anchors' own spacing.
            Vector3 first = target.GetFirstAnchor().position + new Vector3(0.8f, -0.04f, 0f);
            Vector3 second = target.GetSecondAnchor().position + new Vector3(-0.88f, -0.04f, 0f);
            Vector3 middle = (first + second) * 0.5f;
            float s = target.CardScale();
            end1 = Round(middle + (first - middle) * s);
            end2 = Round(middle + (second - middle) * s);
        }
    }

    public override bool Advance()
    {
        base.Advance();
        if (elapsed < delay)
            return false;
        float t = elapsed - delay;
        float v = CurveB(Clamp01(t));
        Card(firstRow).GetFrameObject().transform.position = Blend(start1, end1, v);
        if (secondRow >= 0)
            Card(secondRow).GetFrameObject().transform.position = Blend(start2, end2, v);
        return t > 1f;
    }
}

// The strip scrolls back to card 0: card 4's header and caption fade out, card 0's fade in.
public class ScrollBackStep : EffectStep
{
    public const float Duration = 1.4f;

    public float start;

    public ScrollBackStep(RaceEventPresentation panel) : base(panel)
    {
    }

    public override void Begin()
    {
        start = target.scrollOffset;
    }

    public override bool Advance()
    {
        base.Advance();
        float b = elapsed / Duration;
        target.scrollOffset = Clamp01(CurveB(1f - b)) * start;
        if (b < 0.5f)
        {
            float a = 1f - Clamp01(10f * b);
            Card(4).SetHeaderAlpha(a);
            Card(4).SetCaptionAlpha(a);
        }
        else
        {
            float a = 1f - Clamp01(5f * (1f - b));
            Card(0).SetHeaderAlpha(a);
            Card(0).SetCaptionAlpha(a);
            Card(0).SetCaptionScale(1f);
        }
        return elapsed > Duration;
    }
}

// The strip jumps to a card and, after 0.4 s, scrolls on by the mode's extra distance.
public class ScrollToRowStep : EffectStep
{
    public const float Delay = 0.4f, Duration = 1f;
    public const int WideScreenPixels = 1000;

    public int rowIndex, mode;
    public float start, goal;

    public ScrollToRowStep(RaceEventPresentation panel, int rowIndex, int mode) : base(panel)
    {
        this.rowIndex = rowIndex;
        this.mode = mode;
    }

    public static float Extra(int mode, int screenWidth)
    {
        bool narrow = screenWidth < WideScreenPixels;
        if (mode == 0)
            return 0f;
        if (mode == 1)
            return narrow ? 0.7f : 0.4f;
        return narrow ? 1.3f : 1f;
    }

    public override void Begin()
    {
        start = target.stripWidth * rowIndex;
        goal = start + Extra(mode, Screen.width);
        target.scrollOffset = -start;
    }

    public override bool Advance()
    {
        base.Advance();
        if (elapsed < Delay)
            return false;
        float t = (elapsed - Delay) / Duration;
        float v = Clamp01(CurveB(t));
        target.scrollOffset = -(goal * v + start * (1f - v));
        return t >= 1f;
    }
}

// A card's message frame slides in from beside one anchor to the middle of the screen.
public class SlideCardStep : EffectStep
{
    public const float Duration = 0.8f;

    public int row;
    public float glowValue;
    public bool fromSecondAnchor;
    public Vector3 start, end;

    public SlideCardStep(RaceEventPresentation panel, int row, float glowValue, bool fromSecondAnchor) : base(panel)
    {
        this.row = row;
        this.glowValue = glowValue;
        this.fromSecondAnchor = fromSecondAnchor;
    }

    public override void Begin()
    {
        float w = UIScale.GetUnitsPerScreenWidth();
        CardMessageFrame frame = Frame(row);
        Transform from = fromSecondAnchor ? target.GetSecondAnchor() : target.GetFirstAnchor();
        Transform to = fromSecondAnchor ? target.GetFirstAnchor() : target.GetSecondAnchor();
        start = from.position + target.Scaled(1f, -0.12f, 0f);
        end = Round(to.position + new Vector3(w * 0.5f, 0f, 0f) + target.Scaled(-(frame.width + 0.32f) * 0.5f, -0.12f, 0f));
        Card(row).SetAllItemsAlpha(0f);
        Card(row).SetItemAlpha(GameScreens.EventCard.ItemCount, 1f);
        SetGlow(frame.GetBackground(), glowValue);
        Card(row).GetFrameObject().transform.position = start;
    }

    public override bool Advance()
    {
        base.Advance();
        float a = elapsed / Duration;
        float v = CurveB(Clamp01(a));
        Card(row).GetFrameObject().transform.position = Blend(start, end, v);
        return a > 1f;
    }
}

public class SlideCardInStep : SlideCardStep
{
    public SlideCardInStep(RaceEventPresentation panel, int row, float glowValue) : base(panel, row, glowValue, true)
    {
    }
}

// The five cards scroll past one after another, each popping as it passes; see the presentation's intro.
public class ScrollRowsStep : EffectStep
{
    public const float RowTime = 4.5f, SwitchPoint = 0.925f, FirstShare = 0.2f, RampTime = 1f;
    public const string FinalRowKey = "PRESENTATION_TOUR_CAPTION";

    public int current;
    public float progress;
    public bool pending;

    public ScrollRowsStep(RaceEventPresentation panel) : base(panel)
    {
    }

    public override bool Advance()
    {
        base.Advance();
        float dt = Time.deltaTime;
        bool ramping = false;
        if (elapsed < RampTime)
        {
            float r = elapsed / RampTime;
            progress += dt * r * r;
            ramping = true;
        }
        float h = Card(0).GetWidth() + target.spacing;
        float p = progress / RowTime;
        GameScreens.EventCard card = Card(current);
        card.SetCaptionScale(1f + 0.4f * p);
        float a = p < 0.5f ? Clamp01(10f * p) : Clamp01(10f * (1f - p));
        card.SetHeaderAlpha(a);
        card.SetCaptionAlpha(a);
        float s;
        if (p < SwitchPoint)
        {
            s = CurveA(p / SwitchPoint) * FirstShare;
            pending = true;
        }
        else
        {
            if (current == 4)
            {
                target.ResetCard(0);
                Finish();
                return true;
            }
            if (pending)
            {
                target.ResetCard(current + 1);
                pending = false;
            }
            s = FirstShare + CurveB((p - SwitchPoint) / (1f - SwitchPoint)) * (1f - FirstShare);
        }
        target.scrollOffset = -(current + Clamp01(s)) * h;
        if (progress > RowTime)
        {
            target.ClearCard(current);
            current += 1;
            progress = -0.1f;
        }
        else if (!ramping)
            progress += Mathf.Clamp(dt, 0f, 0.1f);
        return false;
    }

    private void Finish()
    {
        for (int i = 0; i < 4; i++)
            Card(i).HideCaption();
        Card(4).ShowCaption(LocalisationManager.GetString(FinalRowKey));
    }
}
