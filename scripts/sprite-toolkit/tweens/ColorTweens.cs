using VantleEngine;

// What the three colour kinds share: a colour eased channel by channel, r, g, b, a.
public abstract class YQColorTween : YQAnimation
{
    protected Color startValue;
    protected Color change;
    protected Color endValue;
    protected Color currentValue;

    protected abstract bool HasSubject { get; }
    protected abstract Color Read();
    protected abstract void Write(Color c);

    protected void StartWith(ANIM_MODE mode, Color start, Color target, EasingFunction easing, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        startValue = start;
        this.mode = mode;
        change = mode == ANIM_MODE.By
            ? target
            : new Color(target.r - start.r, target.g - start.g, target.b - start.b, target.a - start.a);
        endValue = startValue + change;
        this.easing = easing;
        this.duration = duration;
        this.delay = delay;
        startDelegate = startDel;
        completedDelegate = completedDel;
        Begin();
        if (mode == ANIM_MODE.FromTo && delay == 0f)
            Write(startValue);
        TweenAnimator.instance.AddAnimation(this);
    }

    // The element's colours: FromTo gives both ends, the other modes the target from the subject's colour.
    protected void StartWithElement(TransitionElement e)
    {
        AnimDelegate done = TakeElement(e);
        EasingFunction curve = GetEasing(e.easing);
        if (e.mode == ANIM_MODE.FromTo)
            StartWith(ANIM_MODE.FromTo, e.color1, e.color2, curve, e.duration, e.delay, null, done);
        else
            StartWith(e.mode, Read(), e.color1, curve, e.duration, e.delay, null, done);
    }

    protected void RestartColor()
    {
        if (!HasSubject)
            return;
        direction = 1f;
        elapsed = 0f;
        wait = delay;
        if (mode == ANIM_MODE.By)
        {
            startValue = Read();
            endValue = startValue + change;
        }
        TweenAnimator.instance.AddAnimation(this);
    }

    protected override void DelayElapsed()
    {
        if (mode == ANIM_MODE.By && HasSubject)
        {
            startValue = Read();
            endValue = startValue + change;
        }
    }

    protected override void LoopRestarted()
    {
        if (mode == ANIM_MODE.By && !restartOnRepeat)
        {
            startValue = endValue;
            endValue = startValue + change;
        }
    }

    protected override void Apply()
    {
        if (!HasSubject)
        {
            Finish();
            return;
        }
        currentValue.r = easing(elapsed, startValue.r, change.r, cycleLength);
        currentValue.g = easing(elapsed, startValue.g, change.g, cycleLength);
        currentValue.b = easing(elapsed, startValue.b, change.b, cycleLength);
        currentValue.a = easing(elapsed, startValue.a, change.a, cycleLength);
        Write(currentValue);
    }

    public override void End()
    {
        if (HasSubject)
            Write(endValue);
        base.End();
    }
}

// Recolours a sprite.
public class YQSpriteColorAnimation : YQColorTween
{
    protected SpriteRoot subject;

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

    public void Start(SpriteRoot s, ANIM_MODE mode, Color start, Color target, EasingFunction easing, float duration,
        float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (s == null)
            return;
        subject = s;
        StartWith(mode, start, target, easing, duration, delay, startDel, completedDel);
    }

    public void Start(SpriteRoot s, ANIM_MODE mode, Color target, EasingFunction easing, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (s == null)
            return;
        Start(s, mode, s.color, target, easing, duration, delay, startDel, completedDel);
    }

    public void Restart() { RestartColor(); }

    public override bool Start(GameObject g, TransitionElement e)
    {
        if (g == null)
            return false;
        var found = (SpriteRoot)g.GetComponent(typeof(SpriteRoot));
        if (found == null)
            return false;
        subject = found;
        StartWithElement(e);
        return true;
    }

    public override object GetSubject() { return subject; }
    protected override bool HasSubject { get { return subject != null; } }
    protected override Color Read() { return subject.color; }
    protected override void Write(Color c) { subject.SetColor(c); }
}

// Recolours a material.
public class YQMaterialColorAnimation : YQColorTween
{
    protected Material subject;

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

    public void Start(Material m, ANIM_MODE mode, Color start, Color target, EasingFunction easing, float duration,
        float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (m == null)
            return;
        subject = m;
        StartWith(mode, start, target, easing, duration, delay, startDel, completedDel);
    }

    public void Start(Material m, ANIM_MODE mode, Color target, EasingFunction easing, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (m == null)
            return;
        Start(m, mode, m.color, target, easing, duration, delay, startDel, completedDel);
    }

    public void Restart() { RestartColor(); }

    public override bool Start(GameObject g, TransitionElement e)
    {
        if (g == null)
            return false;
        Renderer r = g.renderer;
        Material found = r != null ? r.material : null;
        if (found == null)
            return false;
        subject = found;
        StartWithElement(e);
        return true;
    }

    public override object GetSubject() { return subject; }
    protected override bool HasSubject { get { return subject != null; } }
    protected override Color Read() { return subject.color; }
    protected override void Write(Color c) { subject.color = c; }
}

// Recolours a sprite text.
public class YQTextColorAnimation : YQColorTween
{
    protected SpriteText subject;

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

    public void Start(SpriteText t, ANIM_MODE mode, Color start, Color target, EasingFunction easing, float duration,
        float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (t == null)
            return;
        subject = t;
        StartWith(mode, start, target, easing, duration, delay, startDel, completedDel);
    }

    public void Start(SpriteText t, ANIM_MODE mode, Color target, EasingFunction easing, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (t == null)
            return;
        Start(t, mode, t.color, target, easing, duration, delay, startDel, completedDel);
    }

    public override bool Start(GameObject g, TransitionElement e)
    {
        if (g == null)
            return false;
        var found = (SpriteText)g.GetComponent(typeof(SpriteText));
        if (found == null)
            return false;
        subject = found;
        StartWithElement(e);
        return true;
    }

    public override object GetSubject() { return subject; }
    protected override bool HasSubject { get { return subject != null; } }
    protected override Color Read() { return subject.color; }
    protected override void Write(Color c) { subject.SetColor(c); }
}
