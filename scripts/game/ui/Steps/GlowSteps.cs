using VantleEngine;

// Glow and pop-in marker steps of the race-event presentation.

public class RowCardGlowStep : EffectStep
{
    public const float Duration = 2.5f;

    public int row;

    public RowCardGlowStep(RaceEventPresentation panel, int row) : base(panel)
    {
        this.row = row;
    }

    public override bool Advance()
    {
        base.Advance();
        float x = elapsed / Duration;
        SetGlow(Frame(row).GetBackground(), CurveA(Clamp01(x)));
        return x >= 1f;
    }
}

// The stamp on a card's message frame pulses.
public class RowBadgeGlowStep : EffectStep
{
    public const float DefaultDuration = 2.5f;

    public int row;
    public float duration;

    public RowBadgeGlowStep(RaceEventPresentation panel, int row) : this(panel, row, DefaultDuration)
    {
    }

    public RowBadgeGlowStep(RaceEventPresentation panel, int row, float duration) : base(panel)
    {
        this.row = row;
        this.duration = duration;
    }

    public override void Begin()
    {
        PostSound(RaceEventPresentation.GlowSound);
    }

    public override bool Advance()
    {
        base.Advance();
        float x = elapsed / duration;
        SetGlow(target.GetBadge(row), CurveA(Clamp01(x)));
        return x >= 1f;
    }
}

// A marker made from a prefab that shrinks from 1.6 to 1.0 into place.
public abstract class PopInMarkerStep : EffectStep
{
    public const float Duration = 0.3f, QuickDuration = 0.01f;

    public float duration;
    public GameObject marker;

    protected PopInMarkerStep(RaceEventPresentation panel, float duration) : base(panel)
    {
        this.duration = duration;
    }

    protected GameObject Make(string prefabName, Transform parent)
    {
        var prefab = Resources.Load(prefabName) as GameObject;
        if (prefab == null || parent == null)
        {
            Debug.LogError(GetType().Name + ": no prefab '" + prefabName + "' or no place for it");
            return null;
        }
        var made = (GameObject)Object.Instantiate(prefab);
        made.transform.parent = parent;
        return made;
    }

    protected void SetScale(float s)
    {
        if (marker != null)
            marker.transform.localScale = new Vector3(s, s, 1f);
    }
}

// The stamp on a card's message frame, with the stamp sound.
public class PopInRowMarkerStep : PopInMarkerStep
{
    public int row;

    public PopInRowMarkerStep(RaceEventPresentation panel, int row) : this(panel, row, false)
    {
    }

    public PopInRowMarkerStep(RaceEventPresentation panel, int row, bool quick)
        : base(panel, quick ? QuickDuration : Duration)
    {
        this.row = row;
    }

    public override void Begin()
    {
        Transform root = Card(row).GetFrameObject().transform;
        marker = Make(RaceEventPresentation.StampPrefabName, root);
        if (marker != null)
        {
            marker.name = RaceEventPresentation.MarkerName;
            marker.transform.position = root.position;
        }
        PostSound(RaceEventPresentation.StampSound);
    }

    public override bool Advance()
    {
        base.Advance();
        float x = elapsed / duration;
        float v = CurveA(Clamp01(x));
        SetScale(1f * v + 1.6f * (1f - v));
        return x >= 1f;
    }
}

// A stamp on one of the three dots of a card's message frame; no sound.
public class PopInElementMarkerStep : PopInMarkerStep
{
    public int row, element;

    public PopInElementMarkerStep(RaceEventPresentation panel, int row, int element) : this(panel, row, element, false)
    {
    }

    public PopInElementMarkerStep(RaceEventPresentation panel, int row, int element, bool quick)
        : base(panel, quick ? QuickDuration : Duration)
    {
        this.row = row;
        this.element = element;
    }

    public override void Begin()
    {
        marker = Make(RaceEventPresentation.DotStampPrefabName, Frame(row).GetDot(element).transform);
        if (marker != null)
            marker.transform.localPosition = Vector3.zero;
    }

    public override bool Advance()
    {
        base.Advance();
        float x = elapsed / duration;
        float v = CurveA(Clamp01(x));
        SetScale(1f * v + 1.6f * (1f - v));
        return x >= 1f;
    }
}

// A burst beside an item's badge, linear, while the badge glows in.
public class PopInSubElementMarkerStep : PopInMarkerStep
{
    public int row, element;

    public PopInSubElementMarkerStep(RaceEventPresentation panel, int row, int element) : base(panel, Duration)
    {
        this.row = row;
        this.element = element;
    }

    public override void Begin()
    {
        GameObject badge = Card(row).badges[element];
        marker = Make(RaceEventPresentation.BurstPrefabName, badge.transform.parent);
        if (marker != null)
            marker.transform.localPosition = Vector3.zero;
        PostSound(RaceEventPresentation.StampSound);
    }

    public override bool Advance()
    {
        base.Advance();
        float x = elapsed / duration;
        float c = Clamp01(x);
        SetScale(1f * c + 1.6f * (1f - c));
        SetGlow(Card(row).badges[element], c);
        return x >= 1f;
    }
}
