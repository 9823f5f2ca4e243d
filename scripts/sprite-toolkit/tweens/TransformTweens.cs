using VantleEngine;

// Moves an object's local position from a start to an end along a curve.
public class YQPositionAnimation : YQValueTween<Vector3>
{
    public const string PositionChangedMessage = "OnTweenedPosition";

    protected GameObject subject;
    protected Transform subjectTransform;

    public YQPositionAnimation()
    {
        type = ANIM_TYPE.Position;
    }

    public static YQPositionAnimation Do(GameObject g, ANIM_MODE mode, Vector3 start, Vector3 target, EasingFunction easing,
        float duration, float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQPositionAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.Position);
        a.Start(g, mode, start, target, easing, duration, delay, startDel, completedDel);
        return a;
    }

    public static YQPositionAnimation Do(GameObject g, ANIM_MODE mode, Vector3 target, EasingFunction easing,
        float duration, float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQPositionAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.Position);
        a.Start(g, mode, target, easing, duration, delay, startDel, completedDel);
        return a;
    }

    public void Start(GameObject g, ANIM_MODE mode, Vector3 start, Vector3 target, EasingFunction easing, float duration,
        float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (g == null)
            return;
        subject = g;
        subjectTransform = g.transform;
        StartWith(mode, start, target, easing, duration, delay, startDel, completedDel);
    }

    public void Start(GameObject g, ANIM_MODE mode, Vector3 target, EasingFunction easing, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (g == null)
            return;
        subjectTransform = g.transform;
        Start(g, mode, Read(), target, easing, duration, delay, startDel, completedDel);
    }

    public override bool Start(GameObject g, TransitionElement e)
    {
        if (g == null)
            return false;
        subject = g;
        subjectTransform = g.transform;
        StartWithElement(e, e.vector1, e.vector2);
        return true;
    }

    public override object GetSubject() { return subject; }

    protected sealed override bool HasSubject { get { return subjectTransform != null; } }

    protected override Vector3 Sum(Vector3 a, Vector3 b) { return a + b; }

    protected override Vector3 Difference(Vector3 a, Vector3 b) { return a - b; }

    protected sealed override Vector3 Eased(float time, Vector3 start, Vector3 by, float length)
    {
        int curve = Curve;
        if (curve == (int)EASING_TYPE.Linear)
            return new Vector3(Linear(time, start.x, by.x, length), Linear(time, start.y, by.y, length),
                Linear(time, start.z, by.z, length));
        return new Vector3(EaseBy(curve, time, start.x, by.x, length), EaseBy(curve, time, start.y, by.y, length),
            EaseBy(curve, time, start.z, by.z, length));
    }

    protected override Vector3 Read() { return subjectTransform.localPosition; }

    protected override void Write(Vector3 v) { subjectTransform.localPosition = v; }

    protected virtual string ChangedMessage { get { return PositionChangedMessage; } }

    protected sealed override void Changed()
    {
        subjectTransform.BroadcastMessage(ChangedMessage, SendMessageOptions.DontRequireReceiver);
    }

    // The value tween's step, with this kind's own subject check, curve and message called directly.
    protected override void Apply()
    {
        if (!HasSubject)
        {
            Finish();
            return;
        }
        currentValue = Eased(elapsed, startValue, change, cycleLength);
        Write(currentValue);
        Changed();
    }
}

// Scales an object's local scale; By multiplies the start by the target.
public class YQScaleAnimation : YQPositionAnimation
{
    public const string ScaleChangedMessage = "OnTweenedScale";

    public YQScaleAnimation()
    {
        type = ANIM_TYPE.Scale;
    }

    public static new YQScaleAnimation Do(GameObject g, ANIM_MODE mode, Vector3 start, Vector3 target, EasingFunction easing,
        float duration, float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQScaleAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.Scale);
        a.Start(g, mode, start, target, easing, duration, delay, startDel, completedDel);
        return a;
    }

    public static new YQScaleAnimation Do(GameObject g, ANIM_MODE mode, Vector3 target, EasingFunction easing,
        float duration, float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQScaleAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.Scale);
        a.Start(g, mode, target, easing, duration, delay, startDel, completedDel);
        return a;
    }

    protected override Vector3 ChangeFor(ANIM_MODE mode, Vector3 start, Vector3 target)
    {
        return mode == ANIM_MODE.By ? Vector3.Scale(start, target) - start : target - start;
    }

    protected override Vector3 Read() { return subjectTransform.localScale; }

    protected override void Write(Vector3 v) { subjectTransform.localScale = v; }

    protected override string ChangedMessage { get { return ScaleChangedMessage; } }
}

// Turns an object's local rotation. Start and target are Euler angles; the four eased numbers are written as
// they are (the transform normalises them), and By turns the start by the target's rotation.
public class YQRotationAnimation : YQAnimation
{
    public const string RotationChangedMessage = "OnTweenedRotation";

    protected GameObject subject;
    protected Transform subjectTransform;
    protected Quaternion currentValue;
    protected Quaternion change;
    protected Quaternion startValue;
    protected Quaternion endValue;
    // The target's own rotation, which a By tween turns by from wherever it starts.
    private Quaternion m_Turn;

    public YQRotationAnimation()
    {
        type = ANIM_TYPE.Rotation;
    }

    public static YQRotationAnimation Do(GameObject g, ANIM_MODE mode, Vector3 start, Vector3 target, EasingFunction easing,
        float duration, float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQRotationAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.Rotation);
        a.Start(g, mode, start, target, easing, duration, delay, startDel, completedDel);
        return a;
    }

    public static YQRotationAnimation Do(GameObject g, ANIM_MODE mode, Vector3 target, EasingFunction easing,
        float duration, float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQRotationAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.Rotation);
        a.Start(g, mode, target, easing, duration, delay, startDel, completedDel);
        return a;
    }

    public void Start(GameObject g, ANIM_MODE mode, Vector3 start, Vector3 target, EasingFunction easing, float duration,
        float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (g == null)
            return;
        subject = g;
        subjectTransform = g.transform;
        this.mode = mode;
        m_Turn = Quaternion.Euler(target);
        if (mode == ANIM_MODE.By)
            Aim(Quaternion.Euler(start), Quaternion.Euler(start) * m_Turn);
        else
            Aim(Quaternion.Euler(start), m_Turn);
        this.easing = easing;
        this.duration = duration;
        this.delay = delay;
        startDelegate = startDel;
        completedDelegate = completedDel;
        Begin();
        if (mode == ANIM_MODE.FromTo && delay == 0f)
            subjectTransform.localRotation = startValue;
        TweenAnimator.instance.AddAnimation(this);
    }

    public void Start(GameObject g, ANIM_MODE mode, Vector3 target, EasingFunction easing, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (g == null)
            return;
        Start(g, mode, g.transform.localEulerAngles, target, easing, duration, delay, startDel, completedDel);
    }

    public override bool Start(GameObject g, TransitionElement e)
    {
        if (g == null)
            return false;
        AnimDelegate done = TakeElement(e);
        EasingFunction curve = GetEasing(e.easing);
        if (e.mode == ANIM_MODE.FromTo)
            Start(g, ANIM_MODE.FromTo, e.vector1, e.vector2, curve, e.duration, e.delay, null, done);
        else
            Start(g, e.mode, e.vector1, curve, e.duration, e.delay, null, done);
        return true;
    }

    public void Restart()
    {
        if (subject == null)
            return;
        direction = 1f;
        elapsed = 0f;
        wait = delay;
        if (mode == ANIM_MODE.By)
            TurnFrom(subjectTransform.localRotation);
        TweenAnimator.instance.AddAnimation(this);
    }

    public override object GetSubject() { return subject; }

    // From start to the end's representation on the start's side, so the way between never passes zero.
    private void Aim(Quaternion start, Quaternion end)
    {
        if (Quaternion.Dot(start, end) < 0f)
            end = new Quaternion(-end.x, -end.y, -end.z, -end.w);
        startValue = start;
        endValue = end;
        change = new Quaternion(end.x - start.x, end.y - start.y, end.z - start.z, end.w - start.w);
    }

    private void TurnFrom(Quaternion start)
    {
        Aim(start, start * m_Turn);
    }

    protected override void DelayElapsed()
    {
        if (mode == ANIM_MODE.By && subjectTransform != null)
            TurnFrom(subjectTransform.localRotation);
    }

    protected override void LoopRestarted()
    {
        if (mode == ANIM_MODE.By && !restartOnRepeat)
            TurnFrom(Normalised(endValue));
    }

    internal static Quaternion Normalised(Quaternion q)
    {
        float length = Mathf.Sqrt(Quaternion.Dot(q, q));
        if (length < 1e-6f)
            return Quaternion.identity;
        return new Quaternion(q.x / length, q.y / length, q.z / length, q.w / length);
    }

    protected override void Apply()
    {
        if (subjectTransform == null)
        {
            Finish();
            return;
        }
        int curve = Curve;
        currentValue.x = EaseBy(curve, elapsed, startValue.x, change.x, cycleLength);
        currentValue.y = EaseBy(curve, elapsed, startValue.y, change.y, cycleLength);
        currentValue.z = EaseBy(curve, elapsed, startValue.z, change.z, cycleLength);
        currentValue.w = EaseBy(curve, elapsed, startValue.w, change.w, cycleLength);
        subjectTransform.localRotation = currentValue;
        subjectTransform.BroadcastMessage(RotationChangedMessage, SendMessageOptions.DontRequireReceiver);
    }

    public override void End()
    {
        if (subjectTransform != null)
        {
            subjectTransform.localRotation = endValue;
            subjectTransform.BroadcastMessage(RotationChangedMessage, SendMessageOptions.DontRequireReceiver);
        }
        base.End();
    }
}
