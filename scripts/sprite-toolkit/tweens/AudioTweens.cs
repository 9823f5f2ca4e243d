using VantleEngine;

// Eases an audio source's volume; the pitch kind below differs only in the property.
public class YQVolumeAnimation : YQValueTween<float>
{
    protected AudioSource subject;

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
        StartWith(mode, start, target, easing, duration, delay, startDel, completedDel);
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
        subject = source;
        StartWithElement(e, e.float1, e.float2);
        return true;
    }

    public override object GetSubject() { return subject; }

    protected override bool HasSubject { get { return subject != null; } }

    protected override float Sum(float a, float b) { return a + b; }

    protected override float Difference(float a, float b) { return a - b; }

    protected override float Eased(float time, float start, float by, float length) { return Ease(time, start, by, length); }

    protected override float Read() { return subject.volume; }

    protected override void Write(float v) { subject.volume = v; }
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
