using VantleEngine;

// What the three colour kinds share: a colour eased channel by channel, r, g, b, a.
public abstract class YQColorTween : YQValueTween<Color>
{
    protected override Color Sum(Color a, Color b) { return a + b; }

    protected override Color Difference(Color a, Color b) { return new Color(a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a); }

    protected override Color Eased(float time, Color start, Color by, float length)
    {
        int curve = Curve;
        return new Color(EaseBy(curve, time, start.r, by.r, length), EaseBy(curve, time, start.g, by.g, length),
            EaseBy(curve, time, start.b, by.b, length), EaseBy(curve, time, start.a, by.a, length));
    }

    protected void StartWithElement(TransitionElement e) { StartWithElement(e, e.color1, e.color2); }
}

// A colour kind of one subject type: its starts, and the subject's colour read as the start.
public abstract class YQSubjectColorTween<S> : YQColorTween where S : Object
{
    protected S subject;

    protected abstract Color ColorOf(S s);

    public void Start(S s, ANIM_MODE mode, Color start, Color target, EasingFunction easing, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (s == null)
            return;
        subject = s;
        StartWith(mode, start, target, easing, duration, delay, startDel, completedDel);
    }

    public void Start(S s, ANIM_MODE mode, Color target, EasingFunction easing, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (s == null)
            return;
        Start(s, mode, ColorOf(s), target, easing, duration, delay, startDel, completedDel);
    }

    // Starts on the object's subject, when it has one.
    protected bool StartOn(S found, TransitionElement e)
    {
        if (found == null)
            return false;
        subject = found;
        StartWithElement(e);
        return true;
    }

    public override object GetSubject() { return subject; }
    protected override bool HasSubject { get { return subject != null; } }
    protected override Color Read() { return ColorOf(subject); }
}

// Recolours a sprite.
public class YQSpriteColorAnimation : YQSubjectColorTween<SpriteRoot>
{
    public YQSpriteColorAnimation()
    {
        type = ANIM_TYPE.SpriteColor;
    }

    public static YQSpriteColorAnimation Do(SpriteRoot s, ANIM_MODE mode, Color start, Color target, EasingFunction easing,
        float duration, float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQSpriteColorAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.SpriteColor);
        a.Start(s, mode, start, target, easing, duration, delay, startDel, completedDel);
        return a;
    }

    public static YQSpriteColorAnimation Do(SpriteRoot s, ANIM_MODE mode, Color target, EasingFunction easing,
        float duration, float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQSpriteColorAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.SpriteColor);
        a.Start(s, mode, target, easing, duration, delay, startDel, completedDel);
        return a;
    }

    public override bool Start(GameObject g, TransitionElement e)
    {
        if (g == null)
            return false;
        return StartOn((SpriteRoot)g.GetComponent(typeof(SpriteRoot)), e);
    }

    protected override Color ColorOf(SpriteRoot s) { return s.color; }
    protected override void Write(Color c) { subject.SetColor(c); }
}

// Recolours a material.
public class YQMaterialColorAnimation : YQSubjectColorTween<Material>
{
    public YQMaterialColorAnimation()
    {
        type = ANIM_TYPE.MaterialColor;
    }

    public static YQMaterialColorAnimation Do(Material m, ANIM_MODE mode, Color start, Color target, EasingFunction easing,
        float duration, float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQMaterialColorAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.MaterialColor);
        a.Start(m, mode, start, target, easing, duration, delay, startDel, completedDel);
        return a;
    }

    public static YQMaterialColorAnimation Do(Material m, ANIM_MODE mode, Color target, EasingFunction easing,
        float duration, float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQMaterialColorAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.MaterialColor);
        a.Start(m, mode, target, easing, duration, delay, startDel, completedDel);
        return a;
    }

    public override bool Start(GameObject g, TransitionElement e)
    {
        if (g == null)
            return false;
        Renderer r = g.renderer;
        return StartOn(r != null ? r.material : null, e);
    }

    protected override Color ColorOf(Material s) { return s.color; }
    protected override void Write(Color c) { subject.color = c; }
}

// Recolours a sprite text.
public class YQTextColorAnimation : YQSubjectColorTween<SpriteText>
{
    public YQTextColorAnimation()
    {
        type = ANIM_TYPE.TextColor;
    }

    public static YQTextColorAnimation Do(SpriteText t, ANIM_MODE mode, Color start, Color target, EasingFunction easing,
        float duration, float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQTextColorAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.TextColor);
        a.Start(t, mode, start, target, easing, duration, delay, startDel, completedDel);
        return a;
    }

    public static YQTextColorAnimation Do(SpriteText t, ANIM_MODE mode, Color target, EasingFunction easing,
        float duration, float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQTextColorAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.TextColor);
        a.Start(t, mode, target, easing, duration, delay, startDel, completedDel);
        return a;
    }

    public override bool Start(GameObject g, TransitionElement e)
    {
        if (g == null)
            return false;
        return StartOn((SpriteText)g.GetComponent(typeof(SpriteText)), e);
    }

    protected override Color ColorOf(SpriteText s) { return s.color; }
    protected override void Write(Color c) { subject.SetColor(c); }
}
