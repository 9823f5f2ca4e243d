using VantleEngine;

// What the oscillating kinds share: they shake a local position, scale or rotation about its rest value
// and put it back at rest when they end.
public abstract class YQShakeTween : YQAnimation
{
    protected GameObject subject;
    protected Transform subjectTransform;
    protected Vector3 startValue;
    protected Vector3 magnitude;
    protected Vector3 currentValue;
    protected float progress;

    // What a kind shakes: the local position (the default), scale or rotation (as Euler angles).
    protected enum Channel
    {
        Position,
        Scale,
        Rotation
    }

    protected Channel channel = Channel.Position;

    protected YQShakeTween(ANIM_TYPE type, Channel channel, bool pingPong)
    {
        this.type = type;
        this.channel = channel;
        this.pingPong = pingPong;
    }

    protected abstract float Offset(int axis, float p);

    // The full start from a transition element's fields, the rest value read from the subject.
    protected abstract void StartFrom(GameObject g, Vector3 rest, TransitionElement e, AnimDelegate completedDel);

    public override bool Start(GameObject g, TransitionElement e)
    {
        if (g == null)
            return false;
        AnimDelegate done = TakeElement(e);
        StartFrom(g, ReadFrom(g), e, done);
        return true;
    }

    // A tween of the kind from the animator's pool, for the kinds' Do.
    protected static T Pooled<T>(ANIM_TYPE type) where T : YQShakeTween
    {
        return (T)TweenAnimator.instance.GetAnimation(type);
    }

    protected Vector3 Read()
    {
        switch (channel)
        {
        case Channel.Scale:
            return subjectTransform.localScale;
        case Channel.Rotation:
            return subjectTransform.localEulerAngles;
        default:
            return subjectTransform.localPosition;
        }
    }

    protected void Write(Vector3 v)
    {
        switch (channel)
        {
        case Channel.Scale:
            subjectTransform.localScale = v;
            break;
        case Channel.Rotation:
            subjectTransform.localRotation = Quaternion.Euler(v);
            break;
        default:
            subjectTransform.localPosition = v;
            break;
        }
    }

    // The rest value goes back as it was read: the rotation kinds write it as Euler angles.
    protected void WriteRest(Vector3 v)
    {
        if (channel == Channel.Rotation)
            subjectTransform.localEulerAngles = v;
        else
            Write(v);
    }

    protected string ChangedMessage
    {
        get
        {
            switch (channel)
            {
            case Channel.Scale:
                return YQScaleAnimation.ScaleChangedMessage;
            case Channel.Rotation:
                return YQRotationAnimation.RotationChangedMessage;
            default:
                return YQPositionAnimation.PositionChangedMessage;
            }
        }
    }

    public override object GetSubject() { return subject; }

    // A negative component becomes a random value between 1 and its size.
    protected static float Drawn(float v)
    {
        return v < 0f ? Random.Range(1f, -v) : v;
    }

    protected static Vector3 Drawn(Vector3 v)
    {
        v.x = Drawn(v.x);
        v.y = Drawn(v.y);
        v.z = Drawn(v.z);
        return v;
    }

    // The full start after the kind has stored its parameters.
    protected void StartShaking(float duration, float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        mode = ANIM_MODE.By;
        this.duration = duration;
        this.delay = delay;
        startDelegate = startDel;
        completedDelegate = completedDel;
        Begin();
        TweenAnimator.instance.Stop(subject, type, true);
        TweenAnimator.instance.AddAnimation(this);
    }

    protected bool Take(GameObject g, Vector3 rest)
    {
        if (g == null)
            return false;
        subject = g;
        subjectTransform = g.transform;
        startValue = rest;
        WriteRest(rest);
        return true;
    }

    protected Vector3 ReadFrom(GameObject g)
    {
        subjectTransform = g.transform;
        return Read();
    }

    protected override void DelayElapsed()
    {
        if (subjectTransform != null)
            startValue = Read();
    }

    protected override void Apply()
    {
        if (subjectTransform == null)
        {
            Finish();
            return;
        }
        progress = elapsed / cycleLength;
        currentValue.x = startValue.x + Offset(0, progress);
        currentValue.y = startValue.y + Offset(1, progress);
        currentValue.z = startValue.z + Offset(2, progress);
        Write(currentValue);
        subjectTransform.BroadcastMessage(ChangedMessage, SendMessageOptions.DontRequireReceiver);
    }

    public override void End()
    {
        if (subjectTransform != null)
        {
            WriteRest(startValue);
            subjectTransform.BroadcastMessage(ChangedMessage, SendMessageOptions.DontRequireReceiver);
        }
        base.End();
    }

    protected static float Axis(Vector3 v, int axis)
    {
        return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
    }
}

// A decaying elastic kick.
public abstract class YQPulseTween : YQShakeTween
{
    protected YQPulseTween(ANIM_TYPE type, Channel channel) : base(type, channel, true) { }

    public void Start(GameObject g, Vector3 rest, Vector3 magnitude, float duration, float delay, AnimDelegate startDel,
        AnimDelegate completedDel)
    {
        if (!Take(g, rest))
            return;
        this.magnitude = Drawn(magnitude);
        StartShaking(duration, delay, startDel, completedDel);
    }

    public void Start(GameObject g, Vector3 magnitude, float duration, float delay, AnimDelegate startDel,
        AnimDelegate completedDel)
    {
        if (g == null)
            return;
        Start(g, ReadFrom(g), magnitude, duration, delay, startDel, completedDel);
    }

    protected override void StartFrom(GameObject g, Vector3 rest, TransitionElement e, AnimDelegate completedDel)
    {
        Start(g, rest, e.vector1, e.duration, e.delay, null, completedDel);
    }

    protected static T Do<T>(ANIM_TYPE type, GameObject g, Vector3 magnitude, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel) where T : YQPulseTween
    {
        T a = Pooled<T>(type);
        a.Start(g, magnitude, duration, delay, startDel, completedDel);
        return a;
    }

    protected override float Offset(int axis, float p)
    {
        return PulseCurve(Axis(magnitude, axis), p);
    }
}

public class YQPulsePositionAnimation : YQPulseTween
{
    public YQPulsePositionAnimation() : base(ANIM_TYPE.PulsePosition, Channel.Position) { }

    public static YQPulsePositionAnimation Do(GameObject g, Vector3 magnitude, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        return Do<YQPulsePositionAnimation>(ANIM_TYPE.PulsePosition, g, magnitude, duration, delay, startDel, completedDel);
    }
}

public class YQPulseScaleAnimation : YQPulseTween
{
    public YQPulseScaleAnimation() : base(ANIM_TYPE.PulseScale, Channel.Scale) { }

    public static YQPulseScaleAnimation Do(GameObject g, Vector3 magnitude, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        return Do<YQPulseScaleAnimation>(ANIM_TYPE.PulseScale, g, magnitude, duration, delay, startDel, completedDel);
    }
}

public class YQPulseRotationAnimation : YQPulseTween
{
    public YQPulseRotationAnimation() : base(ANIM_TYPE.PulseRotation, Channel.Rotation) { }

    public static YQPulseRotationAnimation Do(GameObject g, Vector3 magnitude, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        return Do<YQPulseRotationAnimation>(ANIM_TYPE.PulseRotation, g, magnitude, duration, delay, startDel, completedDel);
    }
}

// Random shaking that dies away.
public class YQJitterPositionAnimation : YQShakeTween
{
    protected Vector3 amount;

    public YQJitterPositionAnimation() : base(ANIM_TYPE.JitterPosition, Channel.Position, false) { }

    public static YQJitterPositionAnimation Do(GameObject g, Vector3 magnitude, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        YQJitterPositionAnimation a = Pooled<YQJitterPositionAnimation>(ANIM_TYPE.JitterPosition);
        a.Start(g, magnitude, duration, delay, startDel, completedDel);
        return a;
    }

    public void Start(GameObject g, Vector3 rest, Vector3 magnitude, float duration, float delay, AnimDelegate startDel,
        AnimDelegate completedDel)
    {
        if (!Take(g, rest))
            return;
        this.magnitude = Drawn(magnitude);
        StartShaking(duration, delay, startDel, completedDel);
    }

    public void Start(GameObject g, Vector3 magnitude, float duration, float delay, AnimDelegate startDel,
        AnimDelegate completedDel)
    {
        if (g == null)
            return;
        Start(g, ReadFrom(g), magnitude, duration, delay, startDel, completedDel);
    }

    protected override void StartFrom(GameObject g, Vector3 rest, TransitionElement e, AnimDelegate completedDel)
    {
        Start(g, rest, e.vector1, e.duration, e.delay, null, completedDel);
    }

    protected override float Offset(int axis, float p)
    {
        float m = Axis(magnitude, axis);
        float a = m - p * m;
        if (axis == 0)
            amount.x = a;
        else if (axis == 1)
            amount.y = a;
        else
            amount.z = a;
        return Random.Range(-a, a);
    }
}

// The kinds started with a magnitude and one parameter more (the wobble's oscillations, the sway's count).
public abstract class YQPairedShakeTween<TSecond> : YQShakeTween
{
    protected YQPairedShakeTween(ANIM_TYPE type, Channel channel) : base(type, channel, false) { }

    // Stores the kind's two start parameters.
    protected abstract void Store(Vector3 magnitude, TSecond second);

    // The second parameter as a transition element holds it.
    protected abstract TSecond SecondOf(TransitionElement e);

    public void Start(GameObject g, Vector3 rest, Vector3 magnitude, TSecond second, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (!Take(g, rest))
            return;
        Store(magnitude, second);
        StartShaking(duration, delay, startDel, completedDel);
    }

    public void Start(GameObject g, Vector3 magnitude, TSecond second, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (g == null)
            return;
        Start(g, ReadFrom(g), magnitude, second, duration, delay, startDel, completedDel);
    }

    protected override void StartFrom(GameObject g, Vector3 rest, TransitionElement e, AnimDelegate completedDel)
    {
        Start(g, rest, e.vector1, SecondOf(e), e.duration, e.delay, null, completedDel);
    }

    protected static T Do<T>(ANIM_TYPE type, GameObject g, Vector3 magnitude, TSecond second, float duration,
        float delay, AnimDelegate startDel, AnimDelegate completedDel) where T : YQPairedShakeTween<TSecond>
    {
        T a = Pooled<T>(type);
        a.Start(g, magnitude, second, duration, delay, startDel, completedDel);
        return a;
    }
}

// Sine shaking per axis that dies away.
public abstract class YQWobbleTween : YQPairedShakeTween<Vector3>
{
    protected Vector3 oscillations;
    protected float decay;

    protected YQWobbleTween(ANIM_TYPE type, Channel channel) : base(type, channel) { }

    protected override void Store(Vector3 magnitude, Vector3 oscillations)
    {
        this.magnitude = Drawn(magnitude);
        this.oscillations = Drawn(oscillations);
    }

    protected override Vector3 SecondOf(TransitionElement e) { return e.vector2; }

    protected override float Offset(int axis, float p)
    {
        decay = 1f - p;
        p *= kTwoPi;
        return Mathf.Sin(p * Axis(oscillations, axis)) * Axis(magnitude, axis) * decay;
    }
}

public class YQWobblePositionAnimation : YQWobbleTween
{
    public YQWobblePositionAnimation() : base(ANIM_TYPE.WobblePosition, Channel.Position) { }

    public static YQWobblePositionAnimation Do(GameObject g, Vector3 magnitude, Vector3 oscillations, float duration,
        float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        return Do<YQWobblePositionAnimation>(ANIM_TYPE.WobblePosition, g, magnitude, oscillations, duration, delay,
            startDel, completedDel);
    }
}

public class YQWobbleRotationAnimation : YQWobbleTween
{
    public YQWobbleRotationAnimation() : base(ANIM_TYPE.WobbleRotation, Channel.Rotation) { }

    public static YQWobbleRotationAnimation Do(GameObject g, Vector3 magnitude, Vector3 oscillations, float duration,
        float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        return Do<YQWobbleRotationAnimation>(ANIM_TYPE.WobbleRotation, g, magnitude, oscillations, duration, delay,
            startDel, completedDel);
    }
}

// Steady sine motion along one direction.
public abstract class YQSwayTween : YQPairedShakeTween<float>
{
    protected float oscillationCount;
    protected float sineValue;

    protected YQSwayTween(ANIM_TYPE type, Channel channel) : base(type, channel) { }

    // The sway rotation kind takes negative values as they come.
    protected virtual bool DrawsNegatives { get { return true; } }

    protected override void Store(Vector3 magnitude, float oscillationCount)
    {
        this.magnitude = DrawsNegatives ? Drawn(magnitude) : magnitude;
        this.oscillationCount = DrawsNegatives ? Drawn(oscillationCount) : oscillationCount;
    }

    protected override float SecondOf(TransitionElement e) { return e.float1; }

    protected override float Offset(int axis, float p)
    {
        sineValue = Mathf.Sin(p * kTwoPi * oscillationCount);
        return sineValue * Axis(magnitude, axis);
    }
}

public class YQSwayPositionAnimation : YQSwayTween
{
    public YQSwayPositionAnimation() : base(ANIM_TYPE.SwayPosition, Channel.Position) { }

    public static YQSwayPositionAnimation Do(GameObject g, Vector3 magnitude, float oscillationCount, float duration,
        float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        return Do<YQSwayPositionAnimation>(ANIM_TYPE.SwayPosition, g, magnitude, oscillationCount, duration, delay,
            startDel, completedDel);
    }
}

public class YQSwayRotationAnimation : YQSwayTween
{
    public YQSwayRotationAnimation() : base(ANIM_TYPE.SwayRotation, Channel.Rotation) { }

    public static YQSwayRotationAnimation Do(GameObject g, Vector3 magnitude, float oscillationCount, float duration,
        float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        return Do<YQSwayRotationAnimation>(ANIM_TYPE.SwayRotation, g, magnitude, oscillationCount, duration, delay,
            startDel, completedDel);
    }

    protected override bool DrawsNegatives { get { return false; } }
}
