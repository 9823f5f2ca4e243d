using VantleEngine;

// Eases an audio source's volume; the pitch kind below differs only in the property.
public class YQVolumeAnimation : YQAnimation
{
    protected AudioSource subject;
    protected float startValue;
    protected float change;
    protected float endValue;

    public YQVolumeAnimation()
    {
        type = ANIM_TYPE.AudioVolume;
        pingPong = false;
    }

    public static YQVolumeAnimation Do(AudioSource s, ANIM_MODE mode, float start, float target, EasingFunction easing,
        float duration, float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQVolumeAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.AudioVolume);
        a.Start(s, mode, start, target, easing, duration, delay, startDel, completedDel);
        return a;
    }

    public static YQVolumeAnimation Do(AudioSource s, ANIM_MODE mode, float target, EasingFunction easing,
        float duration, float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQVolumeAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.AudioVolume);
        a.Start(s, mode, target, easing, duration, delay, startDel, completedDel);
        return a;
    }

    public void Start(AudioSource s, ANIM_MODE mode, float start, float target, EasingFunction easing, float duration,
        float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (s == null)
            return;
        subject = s;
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
        if (mode == ANIM_MODE.FromTo && delay == 0f)
            Write(startValue);
        TweenAnimator.instance.AddAnimation(this);
    }

    public void Start(AudioSource s, ANIM_MODE mode, float target, EasingFunction easing, float duration, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        if (s == null)
            return;
        subject = s;
        Start(s, mode, Read(), target, easing, duration, delay, startDel, completedDel);
    }

    public override bool Start(GameObject g, TransitionElement e)
    {
        if (g == null)
            return false;
        var source = (AudioSource)g.GetComponent(typeof(AudioSource));
        if (source == null)
            return false;
        AnimDelegate done = TakeElement(e);
        EasingFunction curve = GetEasing(e.easing);
        if (e.mode == ANIM_MODE.FromTo)
            Start(source, ANIM_MODE.FromTo, e.float1, e.float2, curve, e.duration, e.delay, null, done);
        else
            Start(source, e.mode, e.float1, curve, e.duration, e.delay, null, done);
        return true;
    }

    public override object GetSubject() { return subject; }

    protected virtual float Read() { return subject.volume; }

    protected virtual void Write(float v) { subject.volume = v; }

    protected override void DelayElapsed()
    {
        if (mode == ANIM_MODE.By && subject != null)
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
        if (subject == null)
        {
            Finish();
            return;
        }
        Write(easing(elapsed, startValue, change, cycleLength));
    }

    public override void End()
    {
        if (subject != null)
            Write(endValue);
        base.End();
    }
}

public class YQPitchAnimation : YQVolumeAnimation
{
    public YQPitchAnimation()
    {
        type = ANIM_TYPE.AudioPitch;
    }

    public static new YQPitchAnimation Do(AudioSource s, ANIM_MODE mode, float start, float target, EasingFunction easing,
        float duration, float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQPitchAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.AudioPitch);
        a.Start(s, mode, start, target, easing, duration, delay, startDel, completedDel);
        return a;
    }

    public static new YQPitchAnimation Do(AudioSource s, ANIM_MODE mode, float target, EasingFunction easing,
        float duration, float delay, AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQPitchAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.AudioPitch);
        a.Start(s, mode, target, easing, duration, delay, startDel, completedDel);
        return a;
    }

    protected override float Read() { return subject.pitch; }

    protected override void Write(float v) { subject.pitch = v; }
}
