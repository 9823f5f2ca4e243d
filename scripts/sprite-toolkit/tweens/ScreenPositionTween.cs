using VantleEngine;

// Eases a screen placement's offset and places the object after each change.
public class YQScreenPositionAnimation : YQAnimation
{
    protected GameObject subject;
    protected ScreenPlacement placement;
    protected Vector3 startValue;
    protected Vector3 change;
    protected Vector3 endValue;
    protected Vector3 currentValue;

    public YQScreenPositionAnimation()
    {
        type = ANIM_TYPE.ScreenPosition;
    }

    public static YQScreenPositionAnimation Do(GameObject g, ANIM_MODE mode, Vector3 start, Vector3 target,
        EasingFunction easing, float duration, float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQScreenPositionAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.ScreenPosition);
        a.Start(g, mode, start, target, easing, duration, delay, startDel, completedDel);
        return a;
    }

    public static YQScreenPositionAnimation Do(GameObject g, ANIM_MODE mode, Vector3 target, EasingFunction easing,
        float duration, float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQScreenPositionAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.ScreenPosition);
        a.Start(g, mode, target, easing, duration, delay, startDel, completedDel);
        return a;
    }

    // The placement on the object, or null with an error line naming it.
    private static ScreenPlacement PlacementOf(GameObject g)
    {
        var p = (ScreenPlacement)g.GetComponent(typeof(ScreenPlacement));
        if (p == null)
            Debug.LogError("Screen position tween: no ScreenPlacement on " + g.name);
        return p;
    }

    public void Start(GameObject g, ANIM_MODE mode, Vector3 start, Vector3 target, EasingFunction easing, float duration,
        float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (g == null)
            return;
        ScreenPlacement p = PlacementOf(g);
        if (p == null)
            return;
        StartOn(g, p, mode, start, target, easing, duration, delay, startDel, completedDel);
    }

    public void Start(GameObject g, ANIM_MODE mode, Vector3 target, EasingFunction easing, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (g == null)
            return;
        ScreenPlacement p = PlacementOf(g);
        if (p == null)
            return;
        StartOn(g, p, mode, p.screenPos, target, easing, duration, delay, startDel, completedDel);
    }

    public override bool Start(GameObject g, TransitionElement e)
    {
        if (g == null)
            return false;
        ScreenPlacement p = PlacementOf(g);
        if (p == null)
            return false;
        AnimDelegate done = TakeElement(e);
        EasingFunction curve = GetEasing(e.easing);
        if (e.mode == ANIM_MODE.FromTo)
            StartOn(g, p, ANIM_MODE.FromTo, e.vector1, e.vector2, curve, e.duration, e.delay, null, done);
        else
            StartOn(g, p, e.mode, p.screenPos, e.vector1, curve, e.duration, e.delay, null, done);
        return true;
    }

    private void StartOn(GameObject g, ScreenPlacement p, ANIM_MODE mode, Vector3 start, Vector3 target,
        EasingFunction easing, float duration, float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        subject = g;
        placement = p;
        startValue = start;
        this.mode = mode;
        change = mode == ANIM_MODE.By ? target : target - start;
        endValue = startValue + change;
        this.easing = easing;
        this.duration = duration;
        this.delay = delay;
        startDelegate = startDel;
        completedDelegate = completedDel;
        Begin();
        // The object moves at the first step.
        if (mode == ANIM_MODE.FromTo && delay == 0f)
            placement.screenPos = startValue;
        TweenAnimator.instance.AddAnimation(this);
    }

    public void Restart()
    {
        if (subject == null)
            return;
        direction = 1f;
        elapsed = 0f;
        wait = delay;
        if (mode == ANIM_MODE.By && placement != null)
        {
            startValue = placement.screenPos;
            endValue = startValue + change;
        }
        TweenAnimator.instance.AddAnimation(this);
    }

    public override object GetSubject() { return subject; }

    protected override void DelayElapsed()
    {
        if (mode == ANIM_MODE.By && placement != null)
        {
            startValue = placement.screenPos;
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
        if (placement == null)
        {
            Finish();
            return;
        }
        int curve = Curve;
        currentValue.x = EaseBy(curve, elapsed, startValue.x, change.x, cycleLength);
        currentValue.y = EaseBy(curve, elapsed, startValue.y, change.y, cycleLength);
        currentValue.z = EaseBy(curve, elapsed, startValue.z, change.z, cycleLength);
        placement.screenPos = currentValue;
        placement.PositionOnScreen();
        placement.BroadcastMessage(YQPositionAnimation.PositionChangedMessage, SendMessageOptions.DontRequireReceiver);
    }

    public override void End()
    {
        if (placement != null)
        {
            placement.screenPos = endValue;
            placement.RefreshCamera();
            placement.PositionOnScreen();
            placement.BroadcastMessage(YQPositionAnimation.PositionChangedMessage, SendMessageOptions.DontRequireReceiver);
        }
        base.End();
    }
}
