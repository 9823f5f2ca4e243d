using VantleEngine;

// What the value kinds share (colours, vectors, single values): a value eased from its start by a change, the
// change given by the mode, the start read again from the subject where a By tween begins or restarts.
public abstract class YQValueTween<T> : YQAnimation where T : struct
{
    protected T startValue;
    protected T change;
    protected T endValue;
    protected T currentValue;

    protected abstract bool HasSubject { get; }
    protected abstract T Read();
    protected abstract void Write(T value);
    protected abstract T Sum(T a, T b);
    protected abstract T Difference(T a, T b);
    // The value the easing gives each component at the time.
    protected abstract T Eased(float time, T start, T by, float length);

    // By moves by the target, the other modes to it.
    protected virtual T ChangeFor(ANIM_MODE mode, T start, T target)
    {
        return mode == ANIM_MODE.By ? target : Difference(target, start);
    }

    // After each written value.
    protected virtual void Changed() { }

    protected void StartWith(ANIM_MODE mode, T start, T target, EasingFunction easing, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        startValue = start;
        this.mode = mode;
        change = ChangeFor(mode, start, target);
        endValue = Sum(startValue, change);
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

    // A transition element's values: FromTo gives both ends, the other modes the target from the subject's value.
    protected void StartWithElement(TransitionElement e, T first, T second)
    {
        AnimDelegate done = TakeElement(e);
        EasingFunction curve = GetEasing(e.easing);
        if (e.mode == ANIM_MODE.FromTo)
            StartWith(ANIM_MODE.FromTo, first, second, curve, e.duration, e.delay, null, done);
        else
            StartWith(e.mode, Read(), first, curve, e.duration, e.delay, null, done);
    }

    public void Restart()
    {
        if (!HasSubject)
            return;
        direction = 1f;
        elapsed = 0f;
        wait = delay;
        if (mode == ANIM_MODE.By)
            StartFromSubject();
        TweenAnimator.instance.AddAnimation(this);
    }

    private void StartFromSubject()
    {
        startValue = Read();
        endValue = Sum(startValue, change);
    }

    protected override void DelayElapsed()
    {
        if (mode == ANIM_MODE.By && HasSubject)
            StartFromSubject();
    }

    protected override void LoopRestarted()
    {
        if (mode == ANIM_MODE.By && !restartOnRepeat)
        {
            startValue = endValue;
            endValue = Sum(startValue, change);
        }
    }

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

    public override void End()
    {
        if (HasSubject)
        {
            Write(endValue);
            Changed();
        }
        base.End();
    }
}
