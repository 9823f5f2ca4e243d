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

    protected abstract float Offset(int axis, float p);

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

    public override bool Start(GameObject g, TransitionElement e)
    {
        if (g == null)
            return false;
        AnimDelegate done = TakeElement(e);
        Start(g, ReadFrom(g), e.vector1, e.duration, e.delay, null, done);
        return true;
    }

    protected override float Offset(int axis, float p)
    {
        return PulseCurve(Axis(magnitude, axis), p);
    }
}

public class YQPulsePositionAnimation : YQPulseTween
{
    public YQPulsePositionAnimation() { type = ANIM_TYPE.PulsePosition; }

    public static YQPulsePositionAnimation Do(GameObject g, Vector3 magnitude, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQPulsePositionAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.PulsePosition);
        a.Start(g, magnitude, duration, delay, startDel, completedDel);
        return a;
    }
}

public class YQPulseScaleAnimation : YQPulseTween
{
    public YQPulseScaleAnimation()
    {
        type = ANIM_TYPE.PulseScale;
        channel = Channel.Scale;
    }

    public static YQPulseScaleAnimation Do(GameObject g, Vector3 magnitude, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQPulseScaleAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.PulseScale);
        a.Start(g, magnitude, duration, delay, startDel, completedDel);
        return a;
    }
}

public class YQPulseRotationAnimation : YQPulseTween
{
    public YQPulseRotationAnimation()
    {
        type = ANIM_TYPE.PulseRotation;
        channel = Channel.Rotation;
    }

    public static YQPulseRotationAnimation Do(GameObject g, Vector3 magnitude, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQPulseRotationAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.PulseRotation);
        a.Start(g, magnitude, duration, delay, startDel, completedDel);
        return a;
    }
}

// Random shaking that dies away.
public class YQJitterPositionAnimation : YQShakeTween
{
    protected Vector3 amount;

    public YQJitterPositionAnimation()
    {
        type = ANIM_TYPE.JitterPosition;
        pingPong = false;
    }

    public static YQJitterPositionAnimation Do(GameObject g, Vector3 magnitude, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQJitterPositionAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.JitterPosition);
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

    public override bool Start(GameObject g, TransitionElement e)
    {
        if (g == null)
            return false;
        AnimDelegate done = TakeElement(e);
        Start(g, ReadFrom(g), e.vector1, e.duration, e.delay, null, done);
        return true;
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

// Sine shaking per axis that dies away.
public abstract class YQWobbleTween : YQShakeTween
{
    protected Vector3 oscillations;
    protected float decay;

    public void Start(GameObject g, Vector3 rest, Vector3 magnitude, Vector3 oscillations, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (!Take(g, rest))
            return;
        this.magnitude = Drawn(magnitude);
        this.oscillations = Drawn(oscillations);
        StartShaking(duration, delay, startDel, completedDel);
    }

    public void Start(GameObject g, Vector3 magnitude, Vector3 oscillations, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (g == null)
            return;
        Start(g, ReadFrom(g), magnitude, oscillations, duration, delay, startDel, completedDel);
    }

    public override bool Start(GameObject g, TransitionElement e)
    {
        if (g == null)
            return false;
        AnimDelegate done = TakeElement(e);
        Start(g, ReadFrom(g), e.vector1, e.vector2, e.duration, e.delay, null, done);
        return true;
    }

    protected override float Offset(int axis, float p)
    {
        decay = 1f - p;
        p *= kTwoPi;
        return Mathf.Sin(p * Axis(oscillations, axis)) * Axis(magnitude, axis) * decay;
    }
}

public class YQWobblePositionAnimation : YQWobbleTween
{
    public YQWobblePositionAnimation()
    {
        type = ANIM_TYPE.WobblePosition;
        pingPong = false;
    }

    public static YQWobblePositionAnimation Do(GameObject g, Vector3 magnitude, Vector3 oscillations, float duration,
        float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQWobblePositionAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.WobblePosition);
        a.Start(g, magnitude, oscillations, duration, delay, startDel, completedDel);
        return a;
    }
}

public class YQWobbleRotationAnimation : YQWobbleTween
{
    public YQWobbleRotationAnimation()
    {
        type = ANIM_TYPE.WobbleRotation;
        channel = Channel.Rotation;
        pingPong = false;
    }

    public static YQWobbleRotationAnimation Do(GameObject g, Vector3 magnitude, Vector3 oscillations, float duration,
        float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQWobbleRotationAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.WobbleRotation);
        a.Start(g, magnitude, oscillations, duration, delay, startDel, completedDel);
        return a;
    }
}

// Steady sine motion along one direction.
public abstract class YQSwayTween : YQShakeTween
{
    protected float oscillationCount;
    protected float sineValue;

    // The sway rotation kind takes negative values as they come.
    protected virtual bool DrawsNegatives { get { return true; } }

    public void Start(GameObject g, Vector3 rest, Vector3 magnitude, float oscillationCount, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (!Take(g, rest))
            return;
        this.magnitude = DrawsNegatives ? Drawn(magnitude) : magnitude;
        this.oscillationCount = DrawsNegatives ? Drawn(oscillationCount) : oscillationCount;
        StartShaking(duration, delay, startDel, completedDel);
    }

    public void Start(GameObject g, Vector3 magnitude, float oscillationCount, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (g == null)
            return;
        Start(g, ReadFrom(g), magnitude, oscillationCount, duration, delay, startDel, completedDel);
    }

    public override bool Start(GameObject g, TransitionElement e)
    {
        if (g == null)
            return false;
        AnimDelegate done = TakeElement(e);
        Start(g, ReadFrom(g), e.vector1, e.float1, e.duration, e.delay, null, done);
        return true;
    }

    protected override float Offset(int axis, float p)
    {
        sineValue = Mathf.Sin(p * kTwoPi * oscillationCount);
        return sineValue * Axis(magnitude, axis);
    }
}

public class YQSwayPositionAnimation : YQSwayTween
{
    public YQSwayPositionAnimation()
    {
        type = ANIM_TYPE.SwayPosition;
        pingPong = false;
    }

    public static YQSwayPositionAnimation Do(GameObject g, Vector3 magnitude, float oscillationCount, float duration,
        float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQSwayPositionAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.SwayPosition);
        a.Start(g, magnitude, oscillationCount, duration, delay, startDel, completedDel);
        return a;
    }
}

public class YQSwayRotationAnimation : YQSwayTween
{
    public YQSwayRotationAnimation()
    {
        type = ANIM_TYPE.SwayRotation;
        channel = Channel.Rotation;
        pingPong = false;
    }

    public static YQSwayRotationAnimation Do(GameObject g, Vector3 magnitude, float oscillationCount, float duration,
        float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQSwayRotationAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.SwayRotation);
        a.Start(g, magnitude, oscillationCount, duration, delay, startDel, completedDel);
        return a;
    }

    protected override bool DrawsNegatives { get { return false; } }
}
